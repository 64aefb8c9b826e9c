#include "SelectIconUnit.h"

#include <shellapi.h>

#include <memory>

#include "classlib/SysUtils.h"

namespace reminder {

using namespace classlib;

void TSelectIconForm::FormShow(TObject*) {
  FileNameEB->SetText(IconFile);
  LoadIcons();
  if (ListView->CanFocus()) ListView->SetFocus();
}

void TSelectIconForm::LoadIcons() {
  const std::string file = FileNameEB->GetText();
  if (FileExists(file)) {
    ListView->Items()->Clear();
    IconImages->Clear();
    IconSelEB->SetText("");
    const UINT count = ExtractIconExA(file.c_str(), -1, nullptr, nullptr, 0);
    if (count == 0 || count == UINT(-1)) {
      MessageBeep(MB_ICONEXCLAMATION);
      MessageDlg(SNoIconInFile, mtError, {mbOK});
    } else {
      const bool small = ShowSmallIcon->GetChecked();
      IconImages->SetWidth(GetSystemMetrics(small ? SM_CXSMICON : SM_CXICON));
      IconImages->SetHeight(GetSystemMetrics(small ? SM_CYSMICON : SM_CYICON));
      ListView->SetViewStyle(small ? vsSmallIcon : vsIcon);
      ListView->Items()->BeginUpdate();
      for (UINT i = 0; i < count; ++i) {
        HICON large = nullptr, smallIcon = nullptr;
        ExtractIconExA(file.c_str(), static_cast<int>(i), &large, &smallIcon, 1);
        TIcon icon;
        icon.SetHandle(small ? smallIcon : large);
        if (small ? large : smallIcon) DestroyIcon(small ? large : smallIcon);
        TListItem* item = ListView->Items()->Add();
        item->SetCaption("Icon " + std::to_string(i));
        item->SetImageIndex(IconImages->AddIcon(&icon));
      }
      ListView->Items()->EndUpdate();
      const int selected = IconIndex >= 0 && IconIndex < static_cast<int>(count) ? IconIndex : 0;
      TListItem* item = ListView->Items()->Item(selected);
      item->SetSelected(true);
      item->SetFocused(true);
      IconSelEB->SetText(item->GetCaption());
      if (Showing() && ListView->CanFocus()) ListView->SetFocus();
    }
  }
  OKBtn->SetDefault(true);
}

void TSelectIconForm::OKBtnClick(TObject*) {
  if (FileNameEB->GetText().empty()) {
    MessageBeep(MB_ICONASTERISK);
    MessageDlg(SNoIconFile, mtError, {mbOK});
    return;
  }
  TListItem* item = ListView->GetSelected();
  if (!item) {
    MessageBeep(MB_ICONASTERISK);
    MessageDlg(SNoIconSelected, mtError, {mbOK});
    return;
  }
  IconFile = FileNameEB->GetText();
  IconIndex = item->Index();
  ModalResult = mrOk;
}

void TSelectIconForm::CancelBtnClick(TObject*) { ModalResult = mrCancel; }

void TSelectIconForm::OpenFileBtnClick(TObject*) {
  OpenDialog->DefaultExt = "ico";
  OpenDialog->Filter =
      "Icon Files (*.ico)|*.ico|Icon Resources (*.icl; *.dll)|*.icl; *.dll|Executable Files (*.exe)|*.exe|All "
      "Files (*.*)|*.*";
  OpenDialog->Options = {ofHideReadOnly, ofFileMustExist, ofEnableSizing};
  OpenDialog->InitialDir = ExtractFilePath(FileNameEB->GetText());
  if (!OpenDialog->Execute()) return;
  FileNameEB->SetText(OpenDialog->FileName);
  LoadIcons();
}

void TSelectIconForm::ListViewClick(TObject*) {
  TListItem* item = ListView->GetSelected();
  IconSelEB->SetText(item && ListView->SelCount() == 1 ? item->GetCaption() : "");
}

void TSelectIconForm::ListViewDblClick(TObject*) { OKBtnClick(this); }

void TSelectIconForm::ShowSmallIconClick(TObject*) { LoadIcons(); }

void TSelectIconForm::FileNameEBChange(TObject*) { OKBtn->SetDefault(false); }

void TSelectIconForm::FileNameEBClick(TObject*) { OKBtn->SetDefault(false); }

void TSelectIconForm::FileNameEBKeyPress(TObject*, char& Key) {
  if (Key != '\r') return;
  Key = 0;
  LoadIcons();
}

CLASSLIB_DESCRIBE(TSelectIconForm, c) {
  c.Field("FileNameEB", &TSelectIconForm::FileNameEB);
  c.Field("OpenFileBtn", &TSelectIconForm::OpenFileBtn);
  c.Field("ListView", &TSelectIconForm::ListView);
  c.Field("ShowSmallIcon", &TSelectIconForm::ShowSmallIcon);
  c.Field("IconSelEB", &TSelectIconForm::IconSelEB);
  c.Field("OKBtn", &TSelectIconForm::OKBtn);
  c.Field("CancelBtn", &TSelectIconForm::CancelBtn);
  c.Field("IconImages", &TSelectIconForm::IconImages);
  c.Field("OpenDialog", &TSelectIconForm::OpenDialog);
  c.Method("FormShow", &TSelectIconForm::FormShow);
  c.Method("OKBtnClick", &TSelectIconForm::OKBtnClick);
  c.Method("CancelBtnClick", &TSelectIconForm::CancelBtnClick);
  c.Method("OpenFileBtnClick", &TSelectIconForm::OpenFileBtnClick);
  c.Method("ListViewClick", &TSelectIconForm::ListViewClick);
  c.Method("ListViewDblClick", &TSelectIconForm::ListViewDblClick);
  c.Method("ShowSmallIconClick", &TSelectIconForm::ShowSmallIconClick);
  c.Method("FileNameEBChange", &TSelectIconForm::FileNameEBChange);
  c.Method("FileNameEBClick", &TSelectIconForm::FileNameEBClick);
  c.Method("FileNameEBKeyPress", &TSelectIconForm::FileNameEBKeyPress);
}

void RegisterSelectIconClasses() {
  static const bool registered = [] {
    RegisterOpenDialogExClasses();
    RegisterClass(TSelectIconForm::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
