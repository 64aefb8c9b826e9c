// What to do with an address: call one of its numbers, write to one of its
// mail addresses, visit its web page, open its linked file, or call another
// number. Windows only.
#pragma once

#include <array>
#include <string>

#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "Placement.h"
#include "ab_OKDialog.h"
#include "ab_entry.h"

namespace dialora {

// The action codes of the dialog's rows; 8 is "nothing".
enum : int {
  acCallHome = 0, acCallOffice = 1, acCallMobile = 2, acEmailHome = 3, acEmailOffice = 4,
  acVisitURL = 5, acLocalFile = 6, acCallAnother = 7, acNone = 8
};

class TForm_Action : public TOKDialog {
  CLASSLIB_CLASS(TForm_Action, TOKDialog)

 public:
  explicit TForm_Action(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Set by the caller; read back: the code (acNone unless accepted) and the text.
  TEntry* Entry = nullptr;
  int ActionCode = acNone;
  std::string ActionText;

  classlib::TGroupBox* Group_Actions = nullptr;
  classlib::TRadioButton* RadioButton_CallHome = nullptr;
  classlib::TRadioButton* RadioButton_CallOffice = nullptr;
  classlib::TRadioButton* RadioButton_CallMobile = nullptr;
  classlib::TRadioButton* RadioButton_EmailHome = nullptr;
  classlib::TRadioButton* RadioButton_EmailOffice = nullptr;
  classlib::TRadioButton* RadioButton_VisitURL = nullptr;
  classlib::TRadioButton* RadioButton_LocalFile = nullptr;
  classlib::TRadioButton* RadioButton_CallAnother = nullptr;
  classlib::TLabel* Label_HPhone = nullptr;
  classlib::TLabel* Label_OPhone = nullptr;
  classlib::TLabel* Label_Mobile = nullptr;
  classlib::TLabel* Label_HEmail = nullptr;
  classlib::TLabel* Label_OEmail = nullptr;
  classlib::TLabel* Label_URL = nullptr;
  classlib::TLabel* Label_LocalFile = nullptr;
  classlib::TEdit* Edit_Number = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_Help = nullptr;
  TFormPlacement* FormPlacement = nullptr;

  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void RadioButtonClick(classlib::TObject* Sender);
  void RadioButtonDblClick(classlib::TObject* Sender);
  void Edit_NumberChange(classlib::TObject* Sender);

 private:
  std::array<classlib::TRadioButton*, 8> Rows() const;
  std::array<classlib::TLabel*, 7> ValueLabels() const;
  void UpdateStates(bool focusEdit);
  void CheckCallAnother();
  bool FActivated = false;
};

}  // namespace dialora
