#include "classlib/ActnList.h"

#include <algorithm>

#include "classlib/Controls.h"
#include "classlib/StdCtrls.h"

namespace classlib {

TBasicAction::~TBasicAction() {
  for (TBasicActionLink* link : std::vector<TBasicActionLink*>(FClients)) link->FAction = nullptr;
}

bool TBasicAction::Execute() {
  if (!OnExecute) return false;
  OnExecute(this);
  return true;
}

bool TBasicAction::Update() {
  if (!OnUpdate) return false;
  OnUpdate(this);
  return true;
}

void TBasicAction::Change() {
  for (TBasicActionLink* link : std::vector<TBasicActionLink*>(FClients)) link->ActionChanged();
}

TContainedAction::~TContainedAction() { SetActionList(nullptr); }

void TContainedAction::SetActionList(TCustomActionList* list) {
  if (list == FActionList) return;
  if (FActionList) {
    auto& v = FActionList->FActions;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  FActionList = list;
  if (list) list->FActions.push_back(this);
}

void TContainedAction::SetParentComponent(TComponent* parent) {
  if (auto* list = dynamic_cast<TCustomActionList*>(parent)) SetActionList(list);
}

bool TContainedAction::Execute() {
  bool handled = false;
  if (FActionList && FActionList->OnExecute) FActionList->OnExecute(this, handled);
  return handled || TBasicAction::Execute();
}

bool TContainedAction::Update() {
  bool handled = false;
  if (FActionList && FActionList->OnUpdate) FActionList->OnUpdate(this, handled);
  return handled || TBasicAction::Update();
}

bool TCustomAction::Execute() {
  // A disabled action does nothing, also through its short-cut.
  Update();
  if (!FEnabled) return false;
  return TContainedAction::Execute();
}

#define ACTION_SETTER(Type, Prop, Field)        \
  void TCustomAction::Set##Prop(Type v) {       \
    if (v == Field) return;                     \
    Field = v;                                  \
    Change();                                   \
  }
ACTION_SETTER(const std::string&, Caption, FCaption)
ACTION_SETTER(bool, Checked, FChecked)
ACTION_SETTER(bool, Enabled, FEnabled)
ACTION_SETTER(const std::string&, Hint, FHint)
ACTION_SETTER(int, ImageIndex, FImageIndex)
ACTION_SETTER(TShortCut, ShortCut, FShortCut)
ACTION_SETTER(bool, Visible, FVisible)
#undef ACTION_SETTER

TCustomActionList::~TCustomActionList() {
  for (TContainedAction* a : std::vector<TContainedAction*>(FActions)) a->SetActionList(nullptr);
}

void TCustomActionList::UpdateActions() {
  for (TContainedAction* a : std::vector<TContainedAction*>(FActions)) a->Update();
}

bool TCustomActionList::IsShortCut(TShortCut shortCut) {
  if (!shortCut) return false;
  for (TContainedAction* a : std::vector<TContainedAction*>(FActions)) {
    auto* ca = dynamic_cast<TCustomAction*>(a);
    if (!ca || ca->GetShortCut() != shortCut) continue;
    ca->Update();
    return ca->GetEnabled() && ca->Execute();
  }
  return false;
}

TBasicActionLink::~TBasicActionLink() { SetAction(nullptr); }

void TBasicActionLink::SetAction(TBasicAction* action) {
  if (action == FAction) return;
  if (FAction) {
    auto& v = FAction->FClients;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  FAction = action;
  if (action) action->FClients.push_back(this);
}

bool TBasicActionLink::Execute(TComponent* sender) {
  if (!FAction) return false;
  FAction->ActionComponent = sender;
  bool r = false;
  try {
    r = FAction->Execute();
  } catch (...) {
    if (FAction) FAction->ActionComponent = nullptr;
    throw;
  }
  if (FAction) FAction->ActionComponent = nullptr;
  return r;
}

bool TBasicActionLink::Update() { return FAction && FAction->Update(); }

void TActionLink::ActionChanged() {
  auto* a = dynamic_cast<TCustomAction*>(FAction);
  if (!a) return;
  if (IsCaptionLinked()) SetCaption(a->GetCaption());
  if (IsCheckedLinked()) SetChecked(a->GetChecked());
  if (IsEnabledLinked()) SetEnabled(a->GetEnabled());
  if (IsHelpContextLinked()) SetHelpContext(a->HelpContext);
  if (IsHintLinked()) SetHint(a->GetHint());
  if (IsImageIndexLinked()) SetImageIndex(a->GetImageIndex());
  if (IsShortCutLinked()) SetShortCut(a->GetShortCut());
  if (IsVisibleLinked()) SetVisible(a->GetVisible());
}

bool TControlActionLink::IsCaptionLinked() { return FAction && FClient->GetCaption() == FCaption; }
bool TControlActionLink::IsEnabledLinked() { return FAction && FClient->GetEnabled() == FEnabled; }
bool TControlActionLink::IsHintLinked() { return FAction && FClient->GetHint() == FHint; }
bool TControlActionLink::IsVisibleLinked() { return FAction && FClient->GetVisible() == FVisible; }
bool TControlActionLink::IsHelpContextLinked() { return FAction && FClient->HelpContext == FHelpContext; }
bool TControlActionLink::IsCheckedLinked() {
  auto* b = dynamic_cast<TButtonControl*>(FClient);
  return FAction && b && b->GetChecked() == FChecked;
}

void TControlActionLink::SetCaption(const std::string& v) { FClient->SetCaption(v); }
void TControlActionLink::SetEnabled(bool v) { FClient->SetEnabled(v); }
void TControlActionLink::SetHint(const std::string& v) { FClient->SetHint(v); }
void TControlActionLink::SetVisible(bool v) { FClient->SetVisible(v); }
void TControlActionLink::SetHelpContext(int v) { FClient->HelpContext = v; }
void TControlActionLink::SetChecked(bool v) {
  auto* b = dynamic_cast<TButtonControl*>(FClient);
  if (!b) return;
  // The action's state reaches the box without running the action again.
  b->FClicksDisabled = true;
  try {
    b->SetChecked(v);
  } catch (...) {
    b->FClicksDisabled = false;
    throw;
  }
  b->FClicksDisabled = false;
}

void TControlActionLink::ActionChanged() {
  TActionLink::ActionChanged();
  Remember();
}

void TControlActionLink::Remember() {
  if (auto* a = dynamic_cast<TCustomAction*>(FAction)) {
    FCaption = a->GetCaption();
    FHint = a->GetHint();
    FEnabled = a->GetEnabled();
    FVisible = a->GetVisible();
    FChecked = a->GetChecked();
    FHelpContext = a->HelpContext;
  }
}

}  // namespace classlib

namespace classlib {

CLASSLIB_DESCRIBE(TBasicAction, c) {
  c.Property("OnExecute", &TBasicAction::OnExecute);
  c.Property("OnUpdate", &TBasicAction::OnUpdate);
}
CLASSLIB_DESCRIBE(TContainedAction, c) { c.Property("Category", &TContainedAction::Category); }
CLASSLIB_DESCRIBE(TCustomAction, c) {
  c.Property("Caption", &TCustomAction::GetCaption, &TCustomAction::SetCaption);
  c.Property("Checked", &TCustomAction::GetChecked, &TCustomAction::SetChecked).Default(false);
  c.Property("Enabled", &TCustomAction::GetEnabled, &TCustomAction::SetEnabled).Default(true);
  c.Property("HelpContext", &TCustomAction::HelpContext).Default(0);
  c.Property("Hint", &TCustomAction::GetHint, &TCustomAction::SetHint);
  c.Property("ImageIndex", &TCustomAction::GetImageIndex, &TCustomAction::SetImageIndex).Default(-1);
  c.Property("ShortCut", &TCustomAction::GetShortCut, &TCustomAction::SetShortCut).Default(0);
  c.Property("Visible", &TCustomAction::GetVisible, &TCustomAction::SetVisible).Default(true);
}
CLASSLIB_DESCRIBE(TAction, c) {}
CLASSLIB_DESCRIBE(TCustomActionList, c) {
  c.Property("OnExecute", &TCustomActionList::OnExecute);
  c.Property("OnUpdate", &TCustomActionList::OnUpdate);
}
CLASSLIB_DESCRIBE(TActionList, c) {}
CLASSLIB_DESCRIBE(TBasicActionLink, c) {}
CLASSLIB_DESCRIBE(TActionLink, c) {}
CLASSLIB_DESCRIBE(TControlActionLink, c) {}

}  // namespace classlib
