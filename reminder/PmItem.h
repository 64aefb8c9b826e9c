// The reminder's own popup menus: the item tree that the forms declare, the
// viewers that measure and paint one item, the views that lay out an item's
// children in a popup window, the menu loop and the popup menu component.
// Every menu of the reminder is drawn by these, not by the system's menus.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "PmCommon.h"
#include "PmLayout.h"
#include "classlib/ActnList.h"
#include "classlib/Controls.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"

namespace reminder {

class TPmCustomItem;
class TPmItemViewer;
class TPmView;
class TPmPopupWindow;
class TPmCustomItemActionLink;

inline constexpr const char* STBItemIndexOutOfRange = "Toolbar item index out of range";
inline constexpr const char* STBItemAlreadyInserted = "Toolbar item already inserted";

class ETBItemError : public classlib::Exception {
 public:
  using Exception::Exception;
};

// Private messages: a deferred click, an animation step, the animation's end.
constexpr UINT WM_PM_DEFERREDCLICK = 0x500;
constexpr UINT WM_PM_ANIMATIONSTEP = 0x955;
constexpr UINT WM_PM_ANIMATIONDONE = 0x956;

// The change notifications, in the order of their codes.
enum class TPmChangeAction {
  Inserted, Deleting, LinkChanged, BeginUpdate, EndUpdate, Invalidate, InvalidateAndResize, RecreateViewers,
  NameChanged, ImagesChanged
};
using TPmChangeHandler =
    std::function<void(TPmCustomItem* sender, TPmChangeAction action, TPmCustomItem* item, int index)>;

using TPmSelectEvent =
    std::function<void(classlib::TObject* Sender, TPmItemViewer* Viewer, bool Selecting)>;

struct TPmItemStyle {
  bool Selectable = false;
  bool Separator = false;
  bool NoClick = false;
  bool RedrawSelected = false;
  bool RedrawHovered = false;
};

// What the menu loop ended with.
struct TPmMenuLoopResult {
  enum TKind { None, Click, SystemMenu, Help } Kind = None;
  TPmCustomItem* Item = nullptr;
  char Char = 0;
  int HelpContext = 0;
};

// An item of a popup menu, and the parent of the items below it.
class TPmCustomItem : public classlib::TComponent {
  CLASSLIB_CLASS(TPmCustomItem, classlib::TComponent)

 public:
  explicit TPmCustomItem(classlib::TComponent* AOwner);
  ~TPmCustomItem() override;

  // Children.
  void Add(TPmCustomItem* item) { Insert(Count(), item); }
  void Insert(int index, TPmCustomItem* item);
  void Delete(int index);
  void Remove(TPmCustomItem* item);
  int IndexOf(TPmCustomItem* item) const;
  void Move(int from, int to);
  int Count() const { return static_cast<int>(FItems.size()); }
  TPmCustomItem* Items(int index) const;
  TPmCustomItem* Parent() const { return FParent; }

  // Another item whose children show in place of this item's own.
  TPmCustomItem* GetLinkSubitems() const { return FLinkSubitems; }
  void SetLinkSubitems(TPmCustomItem* item);
  // The item whose children a view of this item shows.
  TPmCustomItem* ShownItem() { return FLinkSubitems ? FLinkSubitems : this; }
  bool HasSubmenu();

  classlib::TBasicAction* GetAction() const;
  void SetAction(classlib::TBasicAction* action);
  bool AutoCheck = false;
  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& v);
  bool GetChecked() const { return FChecked; }
  void SetChecked(bool v);
  TPmItemDisplayMode GetDisplayMode() const { return FDisplayMode; }
  void SetDisplayMode(TPmItemDisplayMode v);
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool v);
  int GetGroupIndex() const { return FGroupIndex; }
  void SetGroupIndex(int v);
  int HelpContext = 0;
  std::string Hint;
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int v);
  // The image list of this item's children's pictures.
  classlib::TCustomImageList* GetImages() const { return FImages; }
  void SetImages(classlib::TCustomImageList* images);
  bool GetInheritOptions() const { return FInheritOptions; }
  void SetInheritOptions(bool v);
  TPmItemOptions GetMaskOptions() const { return FMaskOptions; }
  void SetMaskOptions(TPmItemOptions v);
  TPmItemOptions GetOptions() const { return FOptions; }
  void SetOptions(TPmItemOptions v);
  TPmItemOptions EffectiveOptions() const { return FEffectiveOptions; }
  classlib::TShortCut GetShortCut() const { return FShortCut; }
  void SetShortCut(classlib::TShortCut v);
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool v);
  classlib::TNotifyEvent OnClick;
  TPmSelectEvent OnSelect;
  // Set in code: runs before the item's children are shown.
  classlib::TNotifyEvent OnPopup;

  // The image list that holds this item's picture: the parent's, or the
  // nearest one further up.
  classlib::TCustomImageList* PictureImages() const;
  virtual TPmItemStyle ItemStyle() const;

  // Virtual operations.
  virtual void RequestChange(bool resize);
  virtual TPmPopupWindow* OpenChildPopup(TPmView* parentView, TPmItemViewer* parentViewer, TPmAlign align,
                                         POINT point, bool selectFirst);
  virtual void RunPopupEvent(TPmCustomItem* sender, bool fromLink);
  virtual TPmItemViewer* CreateViewer(TPmView* view);
  virtual TPmPopupWindow* CreatePopupWindow(TPmView* parentView);
  virtual void ClickItem();
  virtual void InitiateAction();

  void SendChange(TPmChangeAction action, TPmCustomItem* item, int index);
  void AddListener(TPmChangeHandler handler, TPmView* view);
  void RemoveListener(TPmView* view);
  // Finds the item with this short-cut below this one and clicks it.
  bool FindAndClickShortCut(WORD key, classlib::TShiftState shift);
  // Shows this item's children at a screen point and returns when the menu
  // has closed; a chosen item is clicked afterwards (deferred).
  void PopupAt(POINT point, TPmAlign align, bool trackRight);

  void SetParentComponent(classlib::TComponent* parent) override;
  classlib::TComponent* GetParentComponent() const override;
  bool HasParent() const override { return true; }
  void GetChildren(const classlib::TGetChildProc& proc, classlib::TComponent* root) override;

 protected:
  friend class TPmCustomItemActionLink;
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  void Loaded() override;
  void RecomputeOptions();
  void UncheckGroup();

 private:
  bool FindShortCut(classlib::TShortCut shortCut, std::vector<TPmCustomItem*>& path, int depth);
  struct TListener {
    TPmChangeHandler Handler;
    TPmView* View;
    int Refs;
  };
  std::vector<TPmCustomItem*> FItems;
  TPmCustomItem* FParent = nullptr;
  TPmCustomItem* FLinkSubitems = nullptr;
  std::vector<TPmCustomItem*> FLinkedBy;
  classlib::TCustomImageList* FImages = nullptr;
  std::string FCaption;
  bool FChecked = false, FEnabled = true, FVisible = true, FInheritOptions = true;
  TPmItemDisplayMode FDisplayMode = nbdmDefault;
  int FGroupIndex = 0, FImageIndex = -1;
  TPmItemOptions FMaskOptions, FOptions, FEffectiveOptions;
  classlib::TShortCut FShortCut = 0;
  std::vector<TListener> FListeners;
  std::unique_ptr<TPmCustomItemActionLink> FActionLink;
  classlib::TChangeLink FImagesLink;
};

class TPmItem : public TPmCustomItem {
  CLASSLIB_CLASS(TPmItem, TPmCustomItem)

 public:
  explicit TPmItem(classlib::TComponent* AOwner) : TPmCustomItem(AOwner) {}
};

class TPmSeparatorItem : public TPmCustomItem {
  CLASSLIB_CLASS(TPmSeparatorItem, TPmCustomItem)

 public:
  explicit TPmSeparatorItem(classlib::TComponent* AOwner) : TPmCustomItem(AOwner) {}
  bool GetBlank() const { return FBlank; }
  void SetBlank(bool v);
  TPmItemStyle ItemStyle() const override;
  TPmItemViewer* CreateViewer(TPmView* view) override;

 private:
  bool FBlank = false;
};

// An item that hosts a control (no form of the reminder has one).
class TPmControlItem : public TPmCustomItem {
  CLASSLIB_CLASS(TPmControlItem, TPmCustomItem)

 public:
  explicit TPmControlItem(classlib::TComponent* AOwner) : TPmCustomItem(AOwner) {}
  ~TPmControlItem() override;
  classlib::TControl* GetControl() const { return FControl; }
  void SetControl(classlib::TControl* control);
  TPmItemStyle ItemStyle() const override;

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;

 private:
  classlib::TControl* FControl = nullptr;
};

// The invisible root that a popup menu owns.
class TPmRootItem : public TPmCustomItem {
  CLASSLIB_CLASS(TPmRootItem, TPmCustomItem)

 public:
  explicit TPmRootItem(classlib::TComponent* AOwner) : TPmCustomItem(AOwner) {}
};

class TPmCustomItemActionLink : public classlib::TActionLink {
 public:
  explicit TPmCustomItemActionLink(TPmCustomItem* client) : FClient(client) {}
  bool IsCaptionLinked() override;
  bool IsCheckedLinked() override;
  bool IsEnabledLinked() override;
  bool IsHelpContextLinked() override;
  bool IsHintLinked() override;
  bool IsImageIndexLinked() override;
  bool IsShortCutLinked() override;
  bool IsVisibleLinked() override;
  bool IsOnExecuteLinked() override;
  void SetCaption(const std::string& v) override { FClient->SetCaption(v); }
  void SetChecked(bool v) override { FClient->SetChecked(v); }
  void SetEnabled(bool v) override { FClient->SetEnabled(v); }
  void SetHelpContext(int v) override { FClient->HelpContext = v; }
  void SetHint(const std::string& v) override { FClient->Hint = v; }
  void SetImageIndex(int v) override { FClient->SetImageIndex(v); }
  void SetShortCut(classlib::TShortCut v) override { FClient->SetShortCut(v); }
  void SetVisible(bool v) override { FClient->SetVisible(v); }
  void ActionChanged() override;
  // Notes the action's values as the ones the item now follows.
  void Remember();

 private:
  TPmCustomItem* FClient;
  std::string FCaption, FHint;
  bool FChecked = false, FEnabled = true, FVisible = true;
  int FHelpContext = 0, FImageIndex = -1;
  classlib::TShortCut FShortCut = 0;
};

// Texts of an item: the short-cut text (after the caption's tab, else the
// short-cut's name) and the hint.
std::string ItemShortCutText(TPmCustomItem* item);
std::string ItemHint(TPmCustomItem* item);

// An image list whose images come from one bitmap masked with fuchsia, with
// further lists for the disabled, hot and checked forms of a picture.
class TPmCustomImageList : public classlib::TImageList {
  CLASSLIB_CLASS(TPmCustomImageList, classlib::TImageList)

 public:
  explicit TPmCustomImageList(classlib::TComponent* AOwner);
  ~TPmCustomImageList() override;
  classlib::TBitmap* GetBitmap() const { return FBitmap.get(); }
  void SetBitmap(classlib::TBitmap* bitmap);
  classlib::TCustomImageList* DisabledImages = nullptr;
  classlib::TCustomImageList* HotImages = nullptr;
  classlib::TCustomImageList* CheckedImages = nullptr;
  // The picture in its state, from the matching list when there is one.
  void DrawState(classlib::TCanvas* canvas, int x, int y, int index, bool enabled, bool hot, bool checked);

 protected:
  void Notification(classlib::TComponent* component, classlib::TOperation operation) override;
  // A form resource loads the picture into the bitmap in place: the images
  // are cut from it when they are first asked for.
  void Loaded() override;

 private:
  void MakePendingImages() override;
  void CutImages();
  std::unique_ptr<classlib::TBitmap> FBitmap;
};

// ---- viewers ---------------------------------------------------------------

// One item shown in a view.
class TPmItemViewer : public classlib::TObject {
 public:
  TPmItemViewer(TPmCustomItem* item, TPmView* view) : Item(item), View(view) {}
  ~TPmItemViewer() override = default;
  TPmCustomItem* Item;
  TPmView* View;
  RECT BoundsRect{0, 0, 0, 0};
  bool Show = false;
  bool NeedsFullRepaint = true;
  bool Clipped = false;

  virtual SIZE ComputeSize(classlib::TCanvas* canvas);
  virtual void PaintItem(classlib::TCanvas* canvas, const RECT& r, bool enabledLook, bool selected, bool mouseOver);
  virtual void DrawCaptionText(classlib::TCanvas* canvas, RECT r, UINT flags, const std::string& text);
  virtual std::string CaptionWithoutShortCut();
  virtual classlib::TCursor GetCursor(POINT p);
  // A press (double click when dbl); returns true when it ended the menu.
  virtual void HandleMouseDown(classlib::TShiftState shift, POINT p, bool dbl);
  virtual void HandleMouseUp(POINT p, bool mouseWasDown);
  virtual void MouseMove(POINT p);
  virtual void MouseWheel(int delta);
  virtual bool KeyDown(WORD& key, classlib::TShiftState shift);
  virtual void Entering();
  virtual void Leaving();
  virtual bool IsPtInButtonPart(POINT p);
  virtual void Invalidate();

  // The width of the picture column, and whether the item shows a picture.
  int PictureColumn(classlib::TCanvas* canvas);
  bool HasPicture() const;

 protected:
  int RowHeight(classlib::TCanvas* canvas);
};

class TPmSeparatorItemViewer : public TPmItemViewer {
 public:
  using TPmItemViewer::TPmItemViewer;
  SIZE ComputeSize(classlib::TCanvas* canvas) override;
  void PaintItem(classlib::TCanvas* canvas, const RECT& r, bool enabledLook, bool selected, bool mouseOver) override;
};

// ---- views, popup window and the menu ------------------------------------

class TPmView : public classlib::TComponent {
  CLASSLIB_CLASS(TPmView, classlib::TComponent)

 public:
  TPmView(classlib::TComponent* AOwner, TPmPopupWindow* window, TPmView* parentView, TPmCustomItem* item);
  ~TPmView() override;

  TPmCustomItem* ParentItem;
  TPmPopupWindow* Window;
  TPmView* ParentView;
  TPmPopupWindow* OpenPopup = nullptr;
  TPmItemViewer* OpenViewer = nullptr;
  TPmItemViewer* Selected = nullptr;
  bool MouseOverSelected = false;
  TPmItemViewer* MouseHolder = nullptr;
  std::vector<std::unique_ptr<TPmItemViewer>> Viewers;
  std::vector<TPmItemViewer*> MostRecentlyUsed;
  bool Tracking = false, OpenedLeft = false, IgnoreNextRelease = false, KeyboardMode = false;
  bool PositionsValid = false;
  TPmRect Area;

  virtual void ResizeWindow(int clientWidth, int clientHeight);
  virtual void LayOutViewers();
  virtual classlib::TFont* GetFont();
  virtual bool HandleKey(WORD key, classlib::TShiftState shift);
  virtual void InvalidatePositions();

  void RunMenuLoop(bool startedByMouse, bool keyboardMode, TPmMenuLoopResult& result, bool trackRight);
  void SelectViewer(TPmItemViewer* viewer);
  TPmItemViewer* StepSelection(TPmItemViewer* from, bool forward);
  TPmItemViewer* FindByAccelerator(TPmItemViewer* from, char ch, bool& only);
  void OpenSelectedSubmenu(bool selectFirst);
  void CloseSubmenus();
  void DrawAll(classlib::TCanvas* canvas);
  void InvalidateViewer(TPmItemViewer* viewer);

  TPmItemViewer* ViewerAt(POINT client);
  // The view of the deepest open popup below this one.
  TPmView* DeepestView();
  TPmView* RootView();
  // Ends the menu loop with this result.
  void EndModal(const TPmMenuLoopResult& result);
  bool IsSelectable(const TPmItemViewer* v) const;
  // The timers that open or close a submenu after the menu show delay.
  void StartTimer(bool open);
  void StopTimers();
  void TimerExpired(bool open);

 private:
  void ItemChanged(TPmCustomItem* sender, TPmChangeAction action, TPmCustomItem* item, int index);
  // The items whose notifications the view follows: its item, and the item
  // whose children it shows through a link.
  void Listen();
  void Unlisten();
  void BuildViewers();
  std::vector<TPmCustomItem*> FListening;
  void PaintViewer(classlib::TCanvas* canvas, TPmItemViewer* v);
  int FTimerId = 0;
  bool FOpenTimer = false, FCloseTimer = false;
};

class TPmPopupView : public TPmView {
  CLASSLIB_CLASS(TPmPopupView, TPmView)

 public:
  using TPmView::TPmView;
  classlib::TFont* GetFont() override;
};

class TPmPopupWindow : public classlib::TCustomControl {
  CLASSLIB_CLASS(TPmPopupWindow, classlib::TCustomControl)

 public:
  TPmPopupWindow(classlib::TComponent* AOwner, TPmView* parentView, TPmCustomItem* item);
  ~TPmPopupWindow() override;
  TPmView* View() const { return FView; }
  int Directions = 0;
  void WndProc(classlib::TMessage& message) override;
  // Shows the window, animated when the system animates menus.
  void ShowPopup(bool animate);

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
  void Paint() override;

 private:
  void WMNCPaint(classlib::TMessage& m);
  void WMPrint(classlib::TMessage& m);
  void DrawFrame(HDC dc);
  TPmView* FView;
};

// The popup menu of the reminder's forms.
class TPmPopupMenu : public classlib::TPopupMenu {
  CLASSLIB_CLASS(TPmPopupMenu, classlib::TPopupMenu)

 public:
  explicit TPmPopupMenu(classlib::TComponent* AOwner);
  ~TPmPopupMenu() override;
  TPmRootItem* GetItems() const { return FRoot; }
  classlib::TCustomImageList* GetImages() const { return FRoot->GetImages(); }
  void SetImages(classlib::TCustomImageList* images) { FRoot->SetImages(images); }
  TPmCustomItem* GetLinkSubitems() const { return FRoot->GetLinkSubitems(); }
  void SetLinkSubitems(TPmCustomItem* item) { FRoot->SetLinkSubitems(item); }
  TPmItemOptions GetOptions() const { return FRoot->GetOptions(); }
  void SetOptions(TPmItemOptions v) { FRoot->SetOptions(v); }
  // Shows the menu and returns when it has closed.
  void Popup(int x, int y) override;
  bool IsShortCut(WORD key, classlib::TShiftState shift);
  void GetChildren(const classlib::TGetChildProc& proc, classlib::TComponent* root) override;

 private:
  TPmRootItem* FRoot;
};

// A click chosen in a menu runs once the menu has closed: the command sound
// plays and a message is posted; the click runs when it arrives (an item
// freed meanwhile is not clicked).
void PostDeferredClick(TPmCustomItem* item);
// Runs the clicks whose messages are waiting now.
void ProcessDeferredClicks();

void RegisterPmClasses();

}  // namespace reminder
