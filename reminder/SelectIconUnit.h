// The icon picker ("Select Icon"): lists the icons of a file and hands back
// the file and the chosen icon's number.
#pragma once

#include <string>

#include "OpenDialogEx.h"
#include "classlib/Buttons.h"
#include "classlib/ComCtrls.h"
#include "classlib/Forms.h"
#include "classlib/ImgList.h"
#include "classlib/StdCtrls.h"

namespace reminder {

inline constexpr const char* SNoIconInFile = "No icon is detected in the selected file. Please select other files.";
inline constexpr const char* SNoIconFile = "No icon file is selected";
inline constexpr const char* SNoIconSelected = "No icon is selected";

class TSelectIconForm : public classlib::TForm {
  CLASSLIB_CLASS(TSelectIconForm, classlib::TForm)

 public:
  explicit TSelectIconForm(classlib::TComponent* AOwner) : TForm(AOwner) {}

  classlib::TEdit* FileNameEB = nullptr;
  classlib::TSpeedButton* OpenFileBtn = nullptr;
  classlib::TListView* ListView = nullptr;
  classlib::TCheckBox* ShowSmallIcon = nullptr;
  classlib::TEdit* IconSelEB = nullptr;
  classlib::TButton* OKBtn = nullptr;
  classlib::TButton* CancelBtn = nullptr;
  classlib::TImageList* IconImages = nullptr;
  TOpenDialogEx* OpenDialog = nullptr;

  // In and out: the icon file and the icon's number in it.
  std::string IconFile;
  int IconIndex = 0;

  void FormShow(classlib::TObject* Sender);
  void LoadIcons();
  void OKBtnClick(classlib::TObject* Sender);
  void CancelBtnClick(classlib::TObject* Sender);
  void OpenFileBtnClick(classlib::TObject* Sender);
  void ListViewClick(classlib::TObject* Sender);
  void ListViewDblClick(classlib::TObject* Sender);
  void ShowSmallIconClick(classlib::TObject* Sender);
  void FileNameEBChange(classlib::TObject* Sender);
  void FileNameEBClick(classlib::TObject* Sender);
  void FileNameEBKeyPress(classlib::TObject* Sender, char& Key);
};

void RegisterSelectIconClasses();

}  // namespace reminder
