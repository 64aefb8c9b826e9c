// A quick list as ten buttons: pick the number to dial, the address to write
// to, or the item to remove. Windows only.
#pragma once

#include <array>
#include <string>

#include <classlib/Buttons.h>
#include <classlib/Forms.h>
#include <classlib/ImgList.h>
#include <classlib/StdCtrls.h>

#include "Placement.h"
#include "ab_AddQI.h"
#include "ab_OKDialog.h"
#include "ab_entry.h"

namespace dialora {

class TForm_QuickDial : public TOKDialog {
  CLASSLIB_CLASS(TForm_QuickDial, TOKDialog)

 public:
  explicit TForm_QuickDial(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Set by the caller.
  TQuickItemList* List = nullptr;
  TQuickListKind Kind = TQuickListKind::Dial;
  bool RemoveMode = false;
  // The category pictures; without them the buttons show none.
  classlib::TCustomImageList* Images = nullptr;
  // Read on the modal result OK: 1 to 10, item ChosenNumber - 1 of the list.
  int ChosenNumber = -1;
  std::string ChosenCaption;

  classlib::TLabel* Label_Remove = nullptr;
  classlib::TGroupBox* Group_QuickButtons = nullptr;
  classlib::TBitBtn* BitBtn1 = nullptr;
  classlib::TBitBtn* BitBtn2 = nullptr;
  classlib::TBitBtn* BitBtn3 = nullptr;
  classlib::TBitBtn* BitBtn4 = nullptr;
  classlib::TBitBtn* BitBtn5 = nullptr;
  classlib::TBitBtn* BitBtn6 = nullptr;
  classlib::TBitBtn* BitBtn7 = nullptr;
  classlib::TBitBtn* BitBtn8 = nullptr;
  classlib::TBitBtn* BitBtn9 = nullptr;
  classlib::TBitBtn* BitBtn10 = nullptr;
  classlib::TButton* Button_Close = nullptr;
  TFormPlacement* FormPlacement = nullptr;

  std::array<classlib::TBitBtn*, 10> Buttons() const;

  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void QuickKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void QuickButtonClick(classlib::TObject* Sender);
  void Button_CloseClick(classlib::TObject* Sender);

 private:
  void SetImage(classlib::TBitBtn* button, int index);
  bool FActivated = false;
};

}  // namespace dialora
