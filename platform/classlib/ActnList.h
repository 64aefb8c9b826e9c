// Actions, action lists and the links that copy an action's state to its
// clients (controls and menu items).
#pragma once

#include <string>
#include <vector>

#include "classlib/Classes.h"
#include "classlib/Components.h"

namespace classlib {

class TBasicActionLink;
class TControl;
class TCustomActionList;

using TShortCut = unsigned short;

class TBasicAction : public TComponent {
  CLASSLIB_CLASS(TBasicAction, TComponent)

 public:
  explicit TBasicAction(TComponent* AOwner) : TComponent(AOwner) {}
  ~TBasicAction() override;
  // Runs OnExecute (or what the list's OnExecute leaves); true when handled.
  virtual bool Execute();
  // Runs OnUpdate; true when handled.
  virtual bool Update();
  TNotifyEvent OnExecute, OnUpdate;
  TComponent* ActionComponent = nullptr;

 protected:
  friend class TBasicActionLink;
  void Change();
  std::vector<TBasicActionLink*> FClients;
};

class TContainedAction : public TBasicAction {
  CLASSLIB_CLASS(TContainedAction, TBasicAction)

 public:
  explicit TContainedAction(TComponent* AOwner) : TBasicAction(AOwner) {}
  ~TContainedAction() override;
  TCustomActionList* GetActionList() const { return FActionList; }
  void SetActionList(TCustomActionList* list);
  std::string Category;
  bool Execute() override;
  bool Update() override;
  void SetParentComponent(TComponent* parent) override;

 private:
  TCustomActionList* FActionList = nullptr;
};

class TCustomAction : public TContainedAction {
  CLASSLIB_CLASS(TCustomAction, TContainedAction)

 public:
  explicit TCustomAction(TComponent* AOwner) : TContainedAction(AOwner) {}

  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v);
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool v);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  std::string GetHint() const { return FHint; }
  void SetHint(const std::string& v);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(TShortCut v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v);
  int HelpContext = 0;
  bool Execute() override;

 private:
  std::string FCaption, FHint;
  bool FChecked = false, FEnabled = true, FVisible = true;
  int FImageIndex = -1;
  TShortCut FShortCut = 0;
};

class TAction : public TCustomAction {
  CLASSLIB_CLASS(TAction, TCustomAction)

 public:
  explicit TAction(TComponent* AOwner) : TCustomAction(AOwner) {}
};

using TActionEvent = std::function<void(TBasicAction* Action, bool& Handled)>;

class TCustomActionList : public TComponent {
  CLASSLIB_CLASS(TCustomActionList, TComponent)

 public:
  explicit TCustomActionList(TComponent* AOwner) : TComponent(AOwner) {}
  ~TCustomActionList() override;
  int ActionCount() const { return static_cast<int>(FActions.size()); }
  TContainedAction* Actions(int i) const { return FActions.at(i); }
  // Runs each action's update (the application does this when idle).
  void UpdateActions();
  // The first enabled action with this short-cut executes; true when one did.
  bool IsShortCut(TShortCut shortCut);
  TActionEvent OnExecute, OnUpdate;

 protected:
  friend class TContainedAction;
  std::vector<TContainedAction*> FActions;
};

class TActionList : public TCustomActionList {
  CLASSLIB_CLASS(TActionList, TCustomActionList)

 public:
  explicit TActionList(TComponent* AOwner) : TCustomActionList(AOwner) {}
};

// A client's side of an action. A property counts as linked while the
// client's value equals the action's; an action's change reaches only linked
// properties.
class TBasicActionLink : public TObject {
  CLASSLIB_CLASS(TBasicActionLink, TObject)

 public:
  ~TBasicActionLink() override;
  TBasicAction* Action() const { return FAction; }
  void SetAction(TBasicAction* action);
  virtual bool Execute(TComponent* sender);
  virtual bool Update();
  virtual void ActionChanged() {}

 protected:
  friend class TBasicAction;
  TBasicAction* FAction = nullptr;
};

class TActionLink : public TBasicActionLink {
  CLASSLIB_CLASS(TActionLink, TBasicActionLink)

 public:
  virtual bool IsCaptionLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsCheckedLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsEnabledLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsHelpContextLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsHintLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsImageIndexLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsShortCutLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsVisibleLinked() { return dynamic_cast<TCustomAction*>(FAction) != nullptr; }
  virtual bool IsOnExecuteLinked() { return FAction != nullptr; }
  // The action's new values, offered to the client one by one.
  virtual void SetCaption(const std::string&) {}
  virtual void SetChecked(bool) {}
  virtual void SetEnabled(bool) {}
  virtual void SetHelpContext(int) {}
  virtual void SetHint(const std::string&) {}
  virtual void SetImageIndex(int) {}
  virtual void SetShortCut(TShortCut) {}
  virtual void SetVisible(bool) {}
  void ActionChanged() override;
};

class TControlActionLink : public TActionLink {
  CLASSLIB_CLASS(TControlActionLink, TActionLink)

 public:
  explicit TControlActionLink(TControl* client) : FClient(client) {}
  bool IsCaptionLinked() override;
  bool IsEnabledLinked() override;
  bool IsHintLinked() override;
  bool IsVisibleLinked() override;
  bool IsHelpContextLinked() override;
  bool IsCheckedLinked() override;
  void SetCaption(const std::string& v) override;
  void SetEnabled(bool v) override;
  void SetHint(const std::string& v) override;
  void SetVisible(bool v) override;
  void SetHelpContext(int v) override;
  void SetChecked(bool v) override;
  void ActionChanged() override;
  // Notes the action's values as the ones the client now follows.
  void Remember();

 protected:
  TControl* FClient;
  // The action's values as last copied, to tell which properties follow it.
  std::string FCaption, FHint;
  bool FEnabled = true, FVisible = true, FChecked = false;
  int FHelpContext = 0;
  friend class TControl;
};

}  // namespace classlib
