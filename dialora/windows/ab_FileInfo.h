// The book's file properties: what the file is, its comment, its area code
// and the names of its five custom fields. Windows only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include <classlib/ComCtrls.h>
#include <classlib/Forms.h>
#include <classlib/StdCtrls.h>

#include "ab_OKDialog.h"
#include "ab_entry.h"

namespace dialora {

inline constexpr const char* sFileProperties = "File properties: ";
inline constexpr const char* sInvalidAreaCode = "Invalid area code.";

// "1023 bytes", "1 Kb": the size as the file properties show it.
std::string FileSizeText(std::int64_t size);
// Empty, or digits only once trimmed.
bool ValidAreaCode(const std::string& areaCode);

class TForm_FileInfo : public TOKDialog {
  CLASSLIB_CLASS(TForm_FileInfo, TOKDialog)

 public:
  explicit TForm_FileInfo(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // Set by the caller before showing; may be null.
  TEntryList* Book = nullptr;

  classlib::TPageControl* PageControl = nullptr;
  classlib::TTabSheet* Page_Info = nullptr;
  classlib::TTabSheet* Page_Misc = nullptr;
  classlib::TTabSheet* Page_Security = nullptr;
  classlib::TTabSheet* Page_Custom = nullptr;
  classlib::TLabel* Label_FileName = nullptr;
  classlib::TLabel* Label_Count = nullptr;
  classlib::TLabel* Label_Created = nullptr;
  classlib::TLabel* Label_Modified = nullptr;
  classlib::TLabel* Label_FileSize = nullptr;
  classlib::TLabel* Label_Encrypted = nullptr;
  classlib::TLabel* Label_FileNotFound = nullptr;
  classlib::TEdit* Edit_Comment = nullptr;
  classlib::TEdit* Edit_AreaCode = nullptr;
  classlib::TCheckBox* CheckBox_Encrypt = nullptr;
  classlib::TComboBox* Combo_Method = nullptr;
  classlib::TLabel* Label_Method = nullptr;
  classlib::TLabel* Label_Pass = nullptr;
  classlib::TLabel* Label_Verify = nullptr;
  classlib::TEdit* Edit_Pass = nullptr;
  classlib::TEdit* Edit_Verify = nullptr;
  classlib::TEdit* Edit_Cst1 = nullptr;
  classlib::TEdit* Edit_Cst2 = nullptr;
  classlib::TEdit* Edit_Cst3 = nullptr;
  classlib::TEdit* Edit_Cst4 = nullptr;
  classlib::TEdit* Edit_Cst5 = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_Help = nullptr;

  std::array<classlib::TEdit*, 5> CustomEdits() const { return {Edit_Cst1, Edit_Cst2, Edit_Cst3, Edit_Cst4, Edit_Cst5}; }

  void FormCreate(classlib::TObject* Sender);
  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void CheckBox_EncryptClick(classlib::TObject* Sender);

 protected:
  bool ListDroppedDown() const override { return DroppedDown(Combo_Method); }

 private:
  bool FActivated = false;
  void UpdateEncryptionControls();
};

}  // namespace dialora
