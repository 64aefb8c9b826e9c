// The editor of one address: seven pages of fields, the checks before OK,
// the title history and the field swaps. The caller owns the entry and does
// everything else (adding, saving, marking). Windows only.
#pragma once

#include <functional>
#include <string>

#include <classlib/ComCtrls.h>
#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ComCtrlsEx.h"
#include "ComboBoxImg.h"
#include "Placement.h"
#include "ToolEdit.h"
#include "ab_OKDialog.h"
#include "ab_entry.h"

namespace dialora {

inline constexpr const char* sFactoryTitles = "Mr.|Miss|Mrs.|Ms.|Dr.|Prof.";
inline constexpr const char* sSwapHint = "F2/F3 to swap fields";
inline constexpr const char* sCannotSwap = "Cannot swap here!";

// Set by the main window once a language file has been applied in this run:
// only then do the editor's labels take the field captions.
extern bool LanguageFileApplied;

// The page captions of the language by the pages' names; the main window's
// tabbed view takes them the same way.
void LocalizeTabCaptions(TPageExControl* pages);

// A category combo's items: `first` with the picture of icon 0, then every
// category after the first with its own picture; the first item selected.
void FillCategoryCombo(TComboBoxImg* combo, const std::string& first);

class TForm_Entry : public TOKDialog {
  CLASSLIB_CLASS(TForm_Entry, TOKDialog)

 public:
  explicit TForm_Entry(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Set by the caller before showing.
  TEntry* Entry = nullptr;
  std::string TabOrder;
  int StartPageIndex = 0;
  std::string TitleHistory = sFactoryTitles;
  bool CheckDisplayBy = true;
  std::string CaptionPrefix = "Address: ";
  classlib::TCustomEdit* SwapEdit = nullptr;

  TPageExControl* Pages = nullptr;
  TTabExSheet* Tab_Main = nullptr;
  TTabExSheet* Tab_Contact = nullptr;
  TTabExSheet* Tab_Home = nullptr;
  TTabExSheet* Tab_Office = nullptr;
  TTabExSheet* Tab_Misc = nullptr;
  TTabExSheet* Tab_Memo = nullptr;
  TTabExSheet* Tab_Custom = nullptr;

  classlib::TEdit* Edit_NameFirst = nullptr;
  classlib::TEdit* Edit_NameLast = nullptr;
  classlib::TEdit* Edit_NameMiddle = nullptr;
  classlib::TEdit* Edit_NameNick = nullptr;
  classlib::TComboBox* Combo_Title = nullptr;
  classlib::TEdit* Edit_Note = nullptr;
  TComboBoxImg* Combo_Category = nullptr;
  classlib::TComboBox* Combo_DisplayBy = nullptr;

  classlib::TEdit* Edit_PhoneHome = nullptr;
  classlib::TEdit* Edit_PhoneFax = nullptr;
  classlib::TEdit* Edit_PhoneOffice = nullptr;
  classlib::TEdit* Edit_OFax = nullptr;
  classlib::TEdit* Edit_PhoneMobile = nullptr;
  classlib::TEdit* Edit_PhonePager = nullptr;
  classlib::TEdit* Edit_OEmail = nullptr;
  classlib::TEdit* Edit_HEmail = nullptr;
  classlib::TEdit* Edit_NetURL = nullptr;
  classlib::TEdit* Edit_NetICQ = nullptr;

  classlib::TEdit* Edit_AddrLine1 = nullptr;
  classlib::TEdit* Edit_AddrLine2 = nullptr;
  classlib::TEdit* Edit_AddrCity = nullptr;
  classlib::TEdit* Edit_State = nullptr;
  classlib::TEdit* Edit_AddrZipCode = nullptr;
  classlib::TEdit* Edit_AddrCountry = nullptr;

  classlib::TEdit* Edit_Company = nullptr;
  classlib::TEdit* Edit_Position = nullptr;
  classlib::TEdit* Edit_OAddr1 = nullptr;
  classlib::TEdit* Edit_Oaddr2 = nullptr;
  classlib::TEdit* Edit_OCity = nullptr;
  classlib::TEdit* Edit_OState = nullptr;
  classlib::TEdit* Edit_OZip = nullptr;
  classlib::TEdit* Edit_OCountry = nullptr;

  classlib::TCheckBox* CheckBox_HasBirthday = nullptr;
  classlib::TDateTimePicker* DT_DateBirth = nullptr;
  classlib::TCheckBox* CheckBox_HasAnniversary = nullptr;
  classlib::TDateTimePicker* DT_DateAnniversary = nullptr;
  TFilenameEdit* Edit_AssocFile = nullptr;
  classlib::TEdit* Edit_LinkName = nullptr;
  classlib::TCheckBox* CheckBox_Locked = nullptr;

  classlib::TMemo* Entry_Memo = nullptr;

  classlib::TEdit* Edit_Cst1 = nullptr;
  classlib::TEdit* Edit_Cst2 = nullptr;
  classlib::TEdit* Edit_Cst3 = nullptr;
  classlib::TEdit* Edit_Cst4 = nullptr;
  classlib::TEdit* Edit_Cst5 = nullptr;
  classlib::TLabel* Label_Cst1L = nullptr;
  classlib::TLabel* Label_Cst2L = nullptr;
  classlib::TLabel* Label_Cst3L = nullptr;
  classlib::TLabel* Label_Cst4L = nullptr;
  classlib::TLabel* Label_Cst5L = nullptr;

  classlib::TLabel* Label_DisplayByL = nullptr;
  classlib::TLabel* Label_LinkNameL = nullptr;
  classlib::TLabel* Label_AssocFileL = nullptr;
  classlib::TLabel* Label_CategoryL = nullptr;
  classlib::TLabel* Label_NoSwap = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  TFormPlacement* FormPlacement = nullptr;

  void SetFieldLabels();
  void ClearControls();
  void RestoreTabOrder();
  void EntryToControls();
  void ControlsToEntry();
  bool ValidateDisplayBy();
  void FillTitleHistory();
  void AddTitleToHistory();
  void SwapFields(bool forward);
  void ExchangeEditTexts(classlib::TCustomEdit* a, classlib::TCustomEdit* b);
  void ShowCannotSwap();

  void FormCreate(classlib::TObject* Sender);
  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void FormDestroy(classlib::TObject*) {}
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Edit_NameFirstEnter(classlib::TObject* Sender);
  void Edit_NameFirstExit(classlib::TObject* Sender);
  void Edit_NameFirstChange(classlib::TObject* Sender);
  void CheckBox_HasBirthdayClick(classlib::TObject* Sender);
  void CheckBox_HasAnniversaryClick(classlib::TObject* Sender);
  void Entry_MemoKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);

 protected:
  bool ListDroppedDown() const override { return DroppedDown(Combo_Title) || DroppedDown(Combo_Category); }

 private:
  // The label of each field a language may rename, beside its field.
  void LabelFields(const std::function<void(classlib::TControl*, int)>& each);
  void UpdateCaption();
  bool FFirstActivation = true;
  // A swap waits with the messages running: a second F2 meanwhile is not
  // started on top of the first.
  bool FSwapping = false;
};

}  // namespace dialora
