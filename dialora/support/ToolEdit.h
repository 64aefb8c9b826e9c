// A single-line edit with a small button at its right edge, the base of
// edits holding a file or folder name that take files dropped from the
// shell, and the file-name edit whose button runs the open or save dialog.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <classlib/Dialogs.h>
#include <classlib/Menus.h>
#include <classlib/StdCtrls.h>
#include <classlib/SysUtils.h>

#include "SpeedCtrls.h"

namespace dialora {

class EComboEditError : public classlib::Exception {
 public:
  using Exception::Exception;
};

CLASSLIB_ENUM(TGlyphKind, gkCustom, gkDefault, gkDropDown, gkEllipsis)
CLASSLIB_ENUM(TFileDialogKind, dkOpen, dkSave, dkOpenPicture, dkSavePicture)

// Before and after the dialog: the name may be changed, the action cleared.
using TExecOpenDialogEvent = std::function<void(classlib::TObject* Sender, std::string& Name, bool& Action)>;

class TCustomComboEdit;

class TEditButton : public TGlyphSpeedButton {
  CLASSLIB_CLASS(TEditButton, TGlyphSpeedButton)

 public:
  explicit TEditButton(classlib::TComponent* AOwner);
  TCustomComboEdit* Edit = nullptr;

 protected:
  void Paint() override;
  void MouseDown(classlib::TMouseButton button, classlib::TShiftState shift, int x, int y) override;
};

// The window inside the edit that holds the button, so that the edit's own
// painting never covers it.
class TEditButtonContainer : public classlib::TWinControl {
  CLASSLIB_CLASS(TEditButtonContainer, classlib::TWinControl)

 public:
  explicit TEditButtonContainer(classlib::TComponent* AOwner);
};

class TCustomComboEdit : public classlib::TCustomEdit {
  CLASSLIB_CLASS(TCustomComboEdit, classlib::TCustomEdit)

 public:
  explicit TCustomComboEdit(classlib::TComponent* AOwner);
  ~TCustomComboEdit() override;

  classlib::TShortCut ClickKey = classlib::scAlt + VK_DOWN;
  bool GetDirectInput() const { return FDirectInput; }
  void SetDirectInput(bool value);
  bool GetReadOnly() const { return FReadOnlyValue; }
  void SetReadOnly(bool value);
  TGlyphKind GetGlyphKind() const { return FGlyphKind; }
  void SetGlyphKind(TGlyphKind value);
  classlib::TBitmap* Glyph() const { return FButton->Glyph(); }
  void SetGlyph(classlib::TBitmap* value);
  int GetNumGlyphs() const { return FButton->GetNumGlyphs(); }
  void SetNumGlyphs(int value);
  int GetButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int value);
  std::string GetButtonHint() const { return FButton->GetHint(); }
  void SetButtonHint(const std::string& value) { FButton->SetHint(value); }
  classlib::TNotifyEvent OnButtonClick;

  TEditButton* Button() const { return FButton; }
  TEditButtonContainer* ButtonContainer() const { return FContainer; }
  bool HasFocus() const { return FFocused; }
  // The button's action: nothing when read-only.
  void DoClick();
  // The natural button width of the picture in use (what is not stored).
  int NaturalButtonWidth();

  void SetBounds(int left, int top, int width, int height) override;
  void WndProc(classlib::TMessage& message) override;

 protected:
  // The class's own part of the button action.
  virtual void ButtonClick();
  // The picture of gkDefault; none in the base.
  virtual classlib::TBitmap* DefaultGlyph() { return nullptr; }
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateHandleDone() override;
  void KeyDown(WORD& key, classlib::TShiftState shift) override;
  void KeyPress(char& key) override;
  void DoEnter() override;
  void UpdateControlsPos();
  void SetEditRect();
  void RecreateGlyph();
  void UpdateReadOnly();
  int MinHeight();

  TEditButtonContainer* FContainer = nullptr;
  TEditButton* FButton = nullptr;
  std::unique_ptr<classlib::TBitmap> FCustomGlyph;
  bool FDirectInput = true, FReadOnlyValue = false, FFocused = false, FContainerAligned = false;
  TGlyphKind FGlyphKind = gkCustom;
  int FButtonWidth = 21;
};

class TFileDirEdit : public TCustomComboEdit {
  CLASSLIB_CLASS(TFileDirEdit, TCustomComboEdit)

 public:
  explicit TFileDirEdit(classlib::TComponent* AOwner);
  bool GetAcceptFiles() const { return FAcceptFiles; }
  void SetAcceptFiles(bool value);
  TExecOpenDialogEvent OnBeforeDialog, OnAfterDialog;
  classlib::TNotifyEvent OnDropFiles;

  virtual std::string GetLongName();
  virtual std::string GetShortName();
  void WndProc(classlib::TMessage& message) override;

 protected:
  virtual void ReceptFileDir(const std::string& name) { (void)name; }
  virtual void ClearFileList() {}
  // The name the long and short forms are taken of.
  virtual std::string EditFileName() { return GetText(); }
  classlib::TBitmap* DefaultGlyph() override;
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  // Runs the dialog with the system's error boxes for missing media off.
  bool ExecuteDialog(classlib::TCommonDialog* dialog);
  void WMDropFiles(WPARAM drop);

 private:
  bool FAcceptFiles = false;
};

class TFilenameEdit : public TFileDirEdit {
  CLASSLIB_CLASS(TFilenameEdit, TFileDirEdit)

 public:
  explicit TFilenameEdit(classlib::TComponent* AOwner);
  ~TFilenameEdit() override;

  TFileDialogKind GetDialogKind() const { return FDialogKind; }
  void SetDialogKind(TFileDialogKind value);
  classlib::TOpenDialog* Dialog() const { return FDialog.get(); }
  std::string GetDefaultExt() const { return FDialog->DefaultExt; }
  void SetDefaultExt(const std::string& v) { FDialog->DefaultExt = v; }
  classlib::TFileEditStyle GetFileEditStyle() const { return FDialog->FileEditStyle; }
  void SetFileEditStyle(classlib::TFileEditStyle v) { FDialog->FileEditStyle = v; }
  std::string GetFileName();
  void SetFileName(const std::string& value);
  std::string GetFilter() const { return FDialog->Filter; }
  void SetFilter(const std::string& v) { FDialog->Filter = v; }
  int GetFilterIndex() const { return FDialog->FilterIndex; }
  void SetFilterIndex(int v) { FDialog->FilterIndex = v; }
  std::string GetInitialDir() const { return FDialog->InitialDir; }
  void SetInitialDir(const std::string& v) { FDialog->InitialDir = v; }
  classlib::TStrings* HistoryList() const { return FDialog->HistoryList(); }
  void SetHistoryList(classlib::TStrings* v) { FDialog->HistoryList()->Assign(v); }
  classlib::TOpenOptions GetDialogOptions() const { return FDialog->Options; }
  void SetDialogOptions(classlib::TOpenOptions v) { FDialog->Options = v; }
  std::string GetDialogTitle() const { return FDialog->Title; }
  void SetDialogTitle(const std::string& v) { FDialog->Title = v; }
  classlib::TStrings* DialogFiles() const { return FDialog->Files(); }

 protected:
  void ButtonClick() override;
  void ReceptFileDir(const std::string& name) override;
  void ClearFileList() override;
  std::string EditFileName() override { return GetFileName(); }

 private:
  friend class TFileDirEdit;
  std::unique_ptr<classlib::TOpenDialog> FDialog;
  TFileDialogKind FDialogKind = dkOpen;
  int FReceived = 0;
};

// The text an edit shows for a file name: in double quotes when it holds a
// blank and is not quoted yet.
std::string QuotedFileName(const std::string& name);

void RegisterToolEditClasses();

}  // namespace dialora
