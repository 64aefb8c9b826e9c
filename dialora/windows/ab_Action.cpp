#include "ab_Action.h"

#include <classlib/TypInfo.h>

#include "ab_EntryDef.h"

namespace dialora {

using namespace classlib;

namespace {
// The fields the first seven rows act on, in row order.
const std::array<const char*, 7> RowFields = {"HP", "OP", "MO", "HE", "OE", "UR", "AF"};
}  // namespace

std::array<TRadioButton*, 8> TForm_Action::Rows() const {
  return {RadioButton_CallHome,    RadioButton_CallOffice, RadioButton_CallMobile, RadioButton_EmailHome,
          RadioButton_EmailOffice, RadioButton_VisitURL,   RadioButton_LocalFile,  RadioButton_CallAnother};
}

std::array<TLabel*, 7> TForm_Action::ValueLabels() const {
  return {Label_HPhone, Label_OPhone, Label_Mobile, Label_HEmail, Label_OEmail, Label_URL, Label_LocalFile};
}

void TForm_Action::CheckCallAnother() {
  RadioButton_CallAnother->SetChecked(true);
  UpdateStates(true);
}

void TForm_Action::FormActivate(TObject*) {
  if (FActivated) return;
  FActivated = true;
  const auto rows = Rows();
  const auto labels = ValueLabels();
  RadioButton_CallAnother->SetEnabled(true);
  Edit_Number->SetText(ActionText);
  if (!Entry) {
    CheckCallAnother();
  } else {
    SetCaption("Action for " + Entry->GetDisplayName(true));
    for (std::size_t row = 0; row < RowFields.size(); ++row) {
      const std::string value = Entry->GetField(FieldIndexOfCode(RowFields[row]));
      if (value.empty()) continue;
      rows[row]->SetEnabled(true);
      labels[row]->SetCaption(value);
      labels[row]->Font()->SetColor(clWindowText);
    }
    TRadioButton* chosen = nullptr;
    if (ActionCode >= acCallHome && ActionCode <= acLocalFile)
      for (int row = ActionCode; row <= acLocalFile && !chosen; ++row)
        if (rows[row]->GetEnabled()) chosen = rows[row];
    if (chosen) {
      chosen->SetChecked(true);
      UpdateStates(false);
      FocusControl(chosen);
    } else {
      CheckCallAnother();
    }
  }
  // Typing counts only from now on: filling the edit above is no user's change.
  Edit_Number->OnChange = [this](TObject* sender) { Edit_NumberChange(sender); };
}

void TForm_Action::UpdateStates(bool focusEdit) {
  const bool another = RadioButton_CallAnother->GetChecked();
  Edit_Number->SetEnabled(another);
  if (another && focusEdit && Showing()) FocusControl(Edit_Number);
  Button_OK->SetEnabled(!another || !Edit_Number->GetText().empty());
}

void TForm_Action::RadioButtonClick(TObject*) {
  if (FActivated) UpdateStates(true);
}

void TForm_Action::RadioButtonDblClick(TObject* Sender) {
  if (!Button_OK->GetEnabled()) return;
  Button_OKClick(Sender);
}

void TForm_Action::Edit_NumberChange(TObject*) {
  Button_OK->SetEnabled(!RadioButton_CallAnother->GetChecked() || !Edit_Number->GetText().empty());
}

void TForm_Action::FormCloseQuery(TObject*, bool&) {
  ActionCode = acNone;
  if (!OKPressed) return;
  const auto rows = Rows();
  for (std::size_t row = 0; row < rows.size(); ++row) {
    if (rows[row]->GetChecked()) {
      ActionCode = static_cast<int>(row);
      break;
    }
  }
  ActionText = Edit_Number->GetText();
}

CLASSLIB_DESCRIBE(TForm_Action, c) {
  c.Field("Group_Actions", &TForm_Action::Group_Actions);
  c.Field("RadioButton_CallHome", &TForm_Action::RadioButton_CallHome);
  c.Field("RadioButton_CallOffice", &TForm_Action::RadioButton_CallOffice);
  c.Field("RadioButton_CallMobile", &TForm_Action::RadioButton_CallMobile);
  c.Field("RadioButton_EmailHome", &TForm_Action::RadioButton_EmailHome);
  c.Field("RadioButton_EmailOffice", &TForm_Action::RadioButton_EmailOffice);
  c.Field("RadioButton_VisitURL", &TForm_Action::RadioButton_VisitURL);
  c.Field("RadioButton_LocalFile", &TForm_Action::RadioButton_LocalFile);
  c.Field("RadioButton_CallAnother", &TForm_Action::RadioButton_CallAnother);
  c.Field("Label_HPhone", &TForm_Action::Label_HPhone);
  c.Field("Label_OPhone", &TForm_Action::Label_OPhone);
  c.Field("Label_Mobile", &TForm_Action::Label_Mobile);
  c.Field("Label_HEmail", &TForm_Action::Label_HEmail);
  c.Field("Label_OEmail", &TForm_Action::Label_OEmail);
  c.Field("Label_URL", &TForm_Action::Label_URL);
  c.Field("Label_LocalFile", &TForm_Action::Label_LocalFile);
  c.Field("Edit_Number", &TForm_Action::Edit_Number);
  c.Field("Button_OK", &TForm_Action::Button_OK);
  c.Field("Button_Cancel", &TForm_Action::Button_Cancel);
  c.Field("Button_Help", &TForm_Action::Button_Help);
  c.Field("FormPlacement", &TForm_Action::FormPlacement);
  c.Method("FormActivate", &TForm_Action::FormActivate);
  c.Method("FormCloseQuery", &TForm_Action::FormCloseQuery);
  c.Method("RadioButtonClick", &TForm_Action::RadioButtonClick);
  c.Method("RadioButtonDblClick", &TForm_Action::RadioButtonDblClick);
}

namespace {
struct TActionRegistration {
  TActionRegistration() { RegisterClass(TForm_Action::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
