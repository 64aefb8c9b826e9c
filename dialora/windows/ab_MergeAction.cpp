#include "ab_MergeAction.h"

#include <memory>

#include <classlib/TypInfo.h>

#include "ab_Info.h"
#include "ab_Merge.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

void TForm_MergeAction::FormCreate(TObject*) {
  Combo_MergeAction->Items()->Clear();
  for (const char* name : MergeActionNames) Combo_MergeAction->Items()->Add(name);
  Combo_MergeAction->SetItemIndex(maSkip);
  Combo_MergeActionChange(nullptr);
}

// Only replacing and filling in change an address that is already there.
void TForm_MergeAction::Combo_MergeActionChange(TObject*) {
  const int action = Combo_MergeAction->GetItemIndex();
  CheckBox_UpdateLocked->SetEnabled(action == maReplace || action == maUpdate);
}

std::uint8_t TForm_MergeAction::GetMergeAction() {
  const int action = Combo_MergeAction->GetItemIndex();
  return action >= maSkip && action <= maUpdate ? static_cast<std::uint8_t>(action) : maSkip;
}

bool TForm_MergeAction::GetUpdateLocked() const {
  return CheckBox_UpdateLocked->GetChecked() && CheckBox_UpdateLocked->GetEnabled();
}

void TMergeCommand::MergeWithFile() {
  if (BookGuard && !BookGuard()) return;
  const std::string chosen = ChooseFile ? ChooseFile() : "";
  if (chosen.empty()) return;
  const std::string name = CleanFileName(chosen);
  if (const std::string refusal = TBookMerge::CheckFileName(name, Book.FileName); !refusal.empty()) {
    ShowRecordsMessage(refusal, TMessageKind::Error, TMessageButtons::OK);
    return;
  }
  std::uint8_t action = maSkip;
  bool updateLocked = false;
  {
    std::unique_ptr<TForm_MergeAction> form(NewForm<TForm_MergeAction>(nullptr));
    if (form->ShowModal() != mrOk || !form->OKPressed) return;
    action = form->GetMergeAction();
    updateLocked = form->GetUpdateLocked();
  }
  TBookMerge merge(Book);
  merge.Action = action;
  merge.UpdateLocked = updateLocked;
  merge.LogFolder = ProgramFolder;
  merge.OnEntryAdded = OnEntryAdded;
  merge.ProcessMessages = [] { Application->ProcessMessages(); };
  if (OnBusy) OnBusy(true);
  if (OnStatus) OnStatus("Merging... Please wait.");
  const TCursor previous = Screen->GetCursor();
  Screen->SetCursor(crHourGlass);
  try {
    merge.Merge(name);
  } catch (...) {
    Screen->SetCursor(previous);
    if (OnBusy) OnBusy(false);
    throw;
  }
  Screen->SetCursor(previous);
  if (OnStatus) OnStatus(merge.StatusText());
  if (OnFinished) OnFinished();
  if (OnBusy) OnBusy(false);
}

CLASSLIB_DESCRIBE(TForm_MergeAction, c) {
  c.Field("Label_Question", &TForm_MergeAction::Label_Question);
  c.Field("Combo_MergeAction", &TForm_MergeAction::Combo_MergeAction);
  c.Field("CheckBox_UpdateLocked", &TForm_MergeAction::CheckBox_UpdateLocked);
  c.Field("Button_OK", &TForm_MergeAction::Button_OK);
  c.Field("Button_Cancel", &TForm_MergeAction::Button_Cancel);
  c.Field("Button_Help", &TForm_MergeAction::Button_Help);
  c.Method("FormCreate", &TForm_MergeAction::FormCreate);
  c.Method("Combo_MergeActionChange", &TForm_MergeAction::Combo_MergeActionChange);
}

namespace {
struct TMergeActionRegistration {
  TMergeActionRegistration() { RegisterClass(TForm_MergeAction::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
