#include "ab_Find.h"

#include <vector>

#include <classlib/TypInfo.h>

#include "ab_EntryDef.h"
#include "ab_FormStore.h"
#include "ab_Search.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

void TForm_Find::FormActivate(TObject*) {
  if (FActivated) return;
  FActivated = true;
  // The combo is disabled while its list is rebuilt, so that no change
  // event sees half a history.
  Combo_Text->SetEnabled(false);
  TStrings* items = Combo_Text->Items();
  items->BeginUpdate();
  items->Clear();
  for (const auto& item : SplitFindHistory(FindOptions.History)) items->Add(item);
  items->EndUpdate();
  Combo_Text->SetEnabled(true);
  Combo_Text->SetText(FindOptions.Text);
  CheckBox_MatchCase->SetChecked(FindOptions.MatchCase);
  CheckBox_Wrap->SetChecked(FindOptions.Wrap);
  CheckBox_EntireScope->SetChecked(FindOptions.EntireScope);
  CheckBox_WholeWordsOnly->SetChecked(FindOptions.WholeWordsOnly);
  CheckBox_AllFields->SetChecked(FindOptions.AllFields);
  CheckBox_AllCategories->SetChecked(FindOptions.AllCategories);
  CheckBox_AllFieldsClick(nullptr);
  CheckBox_AllCategoriesClick(nullptr);
  UpdatePatternStates();
  FocusControl(Combo_Text);
}

void TForm_Find::UpdatePatternStates() {
  const std::string pattern = Combo_Text->GetText();
  Button_Find->SetEnabled(!pattern.empty());
  CheckBox_WholeWordsOnly->SetEnabled(IsAlphaText(pattern));
}

void TForm_Find::Combo_TextChange(TObject*) {
  if (FActivated) UpdatePatternStates();
}

// Enter in the pattern only finds while there is something to find; Esc is
// the shared dialogs' Cancel.
void TForm_Find::FindKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_RETURN && GetActiveControl() == Combo_Text && !ListDroppedDown()) {
    Key = 0;
    if (Button_Find->GetEnabled()) Button_OKClick(Sender);
    return;
  }
  FormKeyDown(Sender, Key, Shift);
}

void TForm_Find::CheckBox_AllFieldsClick(TObject*) {
  Button_Fields->SetEnabled(!CheckBox_AllFields->GetChecked() && OnChooseFields != nullptr);
}

void TForm_Find::CheckBox_AllCategoriesClick(TObject*) {
  Button_Categories->SetEnabled(!CheckBox_AllCategories->GetChecked() && OnChooseCategories != nullptr);
}

void TForm_Find::Button_FieldsClick(TObject*) {
  if (!OnChooseFields) return;
  std::string fields = FindOptions.FieldSet.empty() ? DefaultFieldOrder : FindOptions.FieldSet;
  if (OnChooseFields(fields)) FindOptions.FieldSet = fields;
}

void TForm_Find::Button_CategoriesClick(TObject*) {
  if (OnChooseCategories) OnChooseCategories();
}

void TForm_Find::FormCloseQuery(TObject*, bool&) {
  if (!OKPressed) return;
  FindOptions.MatchCase = CheckBox_MatchCase->GetChecked();
  FindOptions.Wrap = CheckBox_Wrap->GetChecked();
  FindOptions.EntireScope = CheckBox_EntireScope->GetChecked();
  // A box the pattern has disabled does not apply to it.
  FindOptions.WholeWordsOnly = CheckBox_WholeWordsOnly->GetChecked() && CheckBox_WholeWordsOnly->GetEnabled();
  FindOptions.AllFields = CheckBox_AllFields->GetChecked();
  FindOptions.AllCategories = CheckBox_AllCategories->GetChecked();
  FindOptions.Text = Combo_Text->GetText();
  std::vector<std::string> earlier;
  TStrings* items = Combo_Text->Items();
  for (int i = 0; i < items->Count(); ++i) earlier.push_back(items->Strings(i));
  if (!FindOptions.Text.empty())
    FindOptions.History = BuildFindHistory(FindOptions.Text, earlier, FindOptions.HistoryMaxCnt);
}

TFindCommand::TFindCommand(TFindOptions& options, TSearchTree& tree)
    : FindOptions(options), Tree(tree), FSearch(std::make_unique<TEntrySearch>(options, tree)) {
  FSearch->Prepare();
}

void TFindCommand::FindEntry() {
  if (!Guarded()) return;
  // The fields searched so far, with the others in lower case; a first
  // search leaves the choice empty, so the field dialog starts from the default.
  if (!FSearch->SearchFieldSet.Empty()) FindOptions.FieldSet = FieldSetToStr(FSearch->SearchFieldSet, true);
  std::unique_ptr<TForm_Find> form(NewForm<TForm_Find>(nullptr));
  form->SetShowHint(ShowTooltips);
  UsePlacementStore(form->FormPlacement, DialogStore, DialogStoreIsRegistry);
  form->FindOptions = FindOptions;
  form->OnChooseFields = OnChooseFields;
  form->OnChooseCategories = OnChooseCategories;
  if (form->ShowModal() != mrOk || !form->OKPressed) return;
  FindOptions = form->FindOptions;
  FindOptions.FindPending = true;
  FSearch->Prepare();
  FSearch->FindNextMatch();
}

void TFindCommand::FindAgain() {
  if (FindOptions.FindPending || FindOptions.Text.empty()) {
    FindEntry();
    return;
  }
  if (!Guarded()) return;
  FSearch->FindNextMatch();
}

CLASSLIB_DESCRIBE(TForm_Find, c) {
  c.Field("Combo_Text", &TForm_Find::Combo_Text);
  c.Field("Button_Find", &TForm_Find::Button_Find);
  c.Field("Button_Cancel", &TForm_Find::Button_Cancel);
  c.Field("Group_Options", &TForm_Find::Group_Options);
  c.Field("CheckBox_MatchCase", &TForm_Find::CheckBox_MatchCase);
  c.Field("CheckBox_Wrap", &TForm_Find::CheckBox_Wrap);
  c.Field("CheckBox_EntireScope", &TForm_Find::CheckBox_EntireScope);
  c.Field("CheckBox_WholeWordsOnly", &TForm_Find::CheckBox_WholeWordsOnly);
  c.Field("Group_Fields", &TForm_Find::Group_Fields);
  c.Field("CheckBox_AllFields", &TForm_Find::CheckBox_AllFields);
  c.Field("Button_Fields", &TForm_Find::Button_Fields);
  c.Field("CheckBox_AllCategories", &TForm_Find::CheckBox_AllCategories);
  c.Field("Button_Categories", &TForm_Find::Button_Categories);
  c.Field("FormPlacement", &TForm_Find::FormPlacement);
  c.Method("FormActivate", &TForm_Find::FormActivate);
  c.Method("FormCloseQuery", &TForm_Find::FormCloseQuery);
  c.Method("FindKeyDown", &TForm_Find::FindKeyDown);
  c.Method("Combo_TextChange", &TForm_Find::Combo_TextChange);
  c.Method("CheckBox_AllFieldsClick", &TForm_Find::CheckBox_AllFieldsClick);
  c.Method("CheckBox_AllCategoriesClick", &TForm_Find::CheckBox_AllCategoriesClick);
  c.Method("Button_FieldsClick", &TForm_Find::Button_FieldsClick);
  c.Method("Button_CategoriesClick", &TForm_Find::Button_CategoriesClick);
}

namespace {
struct TFindRegistration {
  TFindRegistration() { RegisterClass(TForm_Find::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
