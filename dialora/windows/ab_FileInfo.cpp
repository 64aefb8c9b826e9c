#include "ab_FileInfo.h"

#include <classlib/Dialogs.h>
#include <classlib/SysUtils.h>
#include <classlib/TypInfo.h>

#include "ab_EntryDef.h"
#include "gen_files.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

std::string FileSizeText(std::int64_t size) {
  if (size >= 1024) return std::to_string(size / 1024) + " Kb";
  return std::to_string(size) + " bytes";
}

bool ValidAreaCode(const std::string& areaCode) {
  for (char c : Trim(areaCode))
    if (c < '0' || c > '9') return false;
  return true;
}

void TForm_FileInfo::FormCreate(TObject*) {
  // No encryption is offered: the page stays out of the tabs for good, so
  // no pass-phrase is ever typed here.
  Page_Security->SetPageControl(nullptr);
  PageControl->SetActivePage(Page_Info);
  Combo_Method->Items()->Clear();
  for (const char* name : EncryptMethodNames) Combo_Method->Items()->Add(name);
  Combo_Method->SetItemIndex(0);
}

void TForm_FileInfo::FormActivate(TObject*) {
  // Once: coming back from a message box or another window keeps what the user changed.
  if (FActivated) return;
  FActivated = true;
  if (Book) {
    SetCaption(sFileProperties + ExtractFileName(Book->FileName));
    Label_FileName->SetCaption(Book->FileName);
    Label_Count->SetCaption(IntToStr(Book->Count()));
    Edit_Comment->SetText(Trim(Book->Comment));
    Label_Created->SetCaption(DateTimeToStr(Book->Created));
    Label_Modified->SetCaption(DateTimeToStr(Book->Modified));
    Label_Encrypted->SetCaption(YesNoStrings[Book->Encrypted ? 1 : 0]);
    Edit_AreaCode->SetText(Book->AreaCode);
    const TFileState state = GetFileState(Book->FileName);
    const bool exists = state.Size >= 0;
    Label_FileSize->SetCaption(exists ? FileSizeText(state.Size) : "(unknown)");
    Label_FileNotFound->SetVisible(!exists);
    CheckBox_Encrypt->SetChecked(Book->Encrypted);
    Combo_Method->SetItemIndex(Book->EncryptMethod < EncryptMethodNames.size() ? Book->EncryptMethod : 0);
    const auto edits = CustomEdits();
    for (std::size_t i = 0; i < edits.size(); ++i) edits[i]->SetText(Book->CustomFieldNames[i]);
  } else {
    Label_FileName->SetCaption("(none)");
    Label_Count->SetCaption("0");
    Edit_Comment->SetText("");
    Label_Created->SetCaption("never");
    Label_Modified->SetCaption("never");
    Label_Encrypted->SetCaption("");
    Label_FileSize->SetCaption("");
    CheckBox_Encrypt->SetChecked(false);
    Combo_Method->SetItemIndex(0);
  }
  UpdateEncryptionControls();
  FocusControl(Edit_Comment);
  Edit_Comment->SelectAll();
}

void TForm_FileInfo::UpdateEncryptionControls() {
  const bool on = CheckBox_Encrypt->GetChecked();
  for (TControl* c : std::initializer_list<TControl*>{Combo_Method, Label_Method, Edit_Pass, Edit_Verify, Label_Pass,
                                                      Label_Verify})
    c->SetEnabled(on);
}

void TForm_FileInfo::CheckBox_EncryptClick(TObject*) {
  if (CheckBox_Encrypt->GetChecked() && Combo_Method->GetItemIndex() == 0) Combo_Method->SetItemIndex(1);
  UpdateEncryptionControls();
}

void TForm_FileInfo::FormCloseQuery(TObject*, bool& CanClose) {
  if (!OKPressed) return;
  if (!ValidAreaCode(Edit_AreaCode->GetText())) {
    PageControl->SetActivePage(Page_Misc);
    FocusControl(Edit_AreaCode);
    MessageDlg(sInvalidAreaCode, mtError, {mbOK});
    OKPressed = false;
    CanClose = false;
  }
}

CLASSLIB_DESCRIBE(TForm_FileInfo, c) {
  c.Field("PageControl", &TForm_FileInfo::PageControl);
  c.Field("Page_Info", &TForm_FileInfo::Page_Info);
  c.Field("Page_Misc", &TForm_FileInfo::Page_Misc);
  c.Field("Page_Security", &TForm_FileInfo::Page_Security);
  c.Field("Page_Custom", &TForm_FileInfo::Page_Custom);
  c.Field("Label_FileName", &TForm_FileInfo::Label_FileName);
  c.Field("Label_Count", &TForm_FileInfo::Label_Count);
  c.Field("Label_Created", &TForm_FileInfo::Label_Created);
  c.Field("Label_Modified", &TForm_FileInfo::Label_Modified);
  c.Field("Label_FileSize", &TForm_FileInfo::Label_FileSize);
  c.Field("Label_Encrypted", &TForm_FileInfo::Label_Encrypted);
  c.Field("Label_FileNotFound", &TForm_FileInfo::Label_FileNotFound);
  c.Field("Edit_Comment", &TForm_FileInfo::Edit_Comment);
  c.Field("Edit_AreaCode", &TForm_FileInfo::Edit_AreaCode);
  c.Field("CheckBox_Encrypt", &TForm_FileInfo::CheckBox_Encrypt);
  c.Field("Combo_Method", &TForm_FileInfo::Combo_Method);
  c.Field("Label_Method", &TForm_FileInfo::Label_Method);
  c.Field("Label_Pass", &TForm_FileInfo::Label_Pass);
  c.Field("Label_Verify", &TForm_FileInfo::Label_Verify);
  c.Field("Edit_Pass", &TForm_FileInfo::Edit_Pass);
  c.Field("Edit_Verify", &TForm_FileInfo::Edit_Verify);
  c.Field("Edit_Cst1", &TForm_FileInfo::Edit_Cst1);
  c.Field("Edit_Cst2", &TForm_FileInfo::Edit_Cst2);
  c.Field("Edit_Cst3", &TForm_FileInfo::Edit_Cst3);
  c.Field("Edit_Cst4", &TForm_FileInfo::Edit_Cst4);
  c.Field("Edit_Cst5", &TForm_FileInfo::Edit_Cst5);
  c.Field("Button_OK", &TForm_FileInfo::Button_OK);
  c.Field("Button_Cancel", &TForm_FileInfo::Button_Cancel);
  c.Field("Button_Help", &TForm_FileInfo::Button_Help);
  c.Method("FormCreate", &TForm_FileInfo::FormCreate);
  c.Method("FormActivate", &TForm_FileInfo::FormActivate);
  c.Method("FormCloseQuery", &TForm_FileInfo::FormCloseQuery);
  c.Method("CheckBox_EncryptClick", &TForm_FileInfo::CheckBox_EncryptClick);
}

namespace {
struct TFileInfoRegistration {
  TFileInfoRegistration() { RegisterClass(TForm_FileInfo::StaticClass()); }
} registration;
}  // namespace

}  // namespace dialora
