// The category editor: renames, adds, deletes and reorders the categories
// and changes their icons, on copies of the list and of the images, so that
// Cancel leaves everything as it was. Windows only.
#pragma once

#include <memory>
#include <string>

#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/ImgList.h>
#include <classlib/StdCtrls.h>

#include "ImageListBox.h"
#include "ab_CategoryObj.h"
#include "ab_OKDialog.h"

namespace dialora {

// The first icon of a program or library, read from its resources as data:
// no code of the file is run. Raises an exception naming the file when it
// has no icon or cannot be read.
void ExtractFirstIcon(const std::string& fileName, classlib::TIcon* icon);

class TForm_CatDef : public TOKDialog {
  CLASSLIB_CLASS(TForm_CatDef, TOKDialog)

 public:
  explicit TForm_CatDef(classlib::TComponent* AOwner);
  ~TForm_CatDef() override;

  // Set by the caller before showing; Modified and IconFolder read after.
  bool IconsLocked = false;
  std::string IconFolder;
  std::string CategoriesFile;
  bool Modified = false;
  bool CancelledAfterChanges = false;

  TImageListBox* ImageListBox = nullptr;
  classlib::TLabel* Label_List = nullptr;
  classlib::TLabel* Label_Name = nullptr;
  classlib::TEdit* Edit_CatName = nullptr;
  classlib::TLabel* Label_ICN = nullptr;
  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button_Rename = nullptr;
  classlib::TButton* Button_ICNAdd = nullptr;
  classlib::TButton* Button_ICNDelete = nullptr;
  classlib::TButton* Button_ICNReset = nullptr;
  classlib::TButton* Button_Change = nullptr;
  classlib::TButton* Button_Up = nullptr;
  classlib::TButton* Button_Down = nullptr;
  classlib::TButton* Button_Help = nullptr;
  classlib::TOpenDialog* IconDlg = nullptr;

  // The dialog's own copies.
  TCategoryList* Categories() const { return FCategories.get(); }
  classlib::TImageList* Images() const { return FImages; }

  void FormCreate(classlib::TObject* Sender);
  void FormShow(classlib::TObject* Sender);
  void FormClose(classlib::TObject* Sender, classlib::TCloseAction& Action);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void ImageListBoxClick(classlib::TObject* Sender);
  void Edit_CatNameEnter(classlib::TObject* Sender);
  void Edit_CatNameExit(classlib::TObject* Sender);
  void Button_RenameClick(classlib::TObject* Sender);
  void Button_ICNAddClick(classlib::TObject* Sender);
  void Button_ChangeClick(classlib::TObject* Sender);
  void Button_ICNDeleteClick(classlib::TObject* Sender);
  void Button_ICNResetClick(classlib::TObject* Sender);
  void Button_UpClick(classlib::TObject* Sender);
  void Button_DownClick(classlib::TObject* Sender);
  void Button_CancelClick(classlib::TObject* Sender);
  void SaveIconToFile();

 private:
  void FillList();
  void SelectItem(int index);
  void UpdateSelection();
  TCategory* SelectedCategory();
  void LockIcons();
  void AddOrChangeIcon(bool add);
  void MoveSelected(int delta);
  std::unique_ptr<TCategoryList> FCategories;
  classlib::TImageList* FImages = nullptr;  // owned by the form
  bool FFirstShow = true;
};

}  // namespace dialora
