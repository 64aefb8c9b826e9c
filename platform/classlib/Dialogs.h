// Message dialogs, input boxes and the common dialogs. Every modal prompt of
// the layer goes through one seam (Prompt): off by default, a test installs a
// handler that answers from a script and records what was asked.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "classlib/Controls.h"

// The system's open-file record (commdlg.h).
struct tagOFNA;

namespace classlib {

class TForm;

CLASSLIB_ENUM(TMsgDlgType, mtWarning, mtError, mtInformation, mtConfirmation, mtCustom)
CLASSLIB_ENUM(TMsgDlgBtn, mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp)
using TMsgDlgButtons = TSet<TMsgDlgBtn>;
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbYesNo{mbYes, mbNo};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

CLASSLIB_ENUM(TPromptKind, pkMessageBox, pkMessageDlg, pkInputQuery, pkOpenDialog, pkSaveDialog, pkColorDialog, pkFontDialog, pkPrintDialog, pkPrinterSetupDialog, pkBrowseFolder)

// What a prompt asks. Message boxes carry their MB_* flags; message dialogs
// their type and buttons; file dialogs their filter, folder and options.
struct TPromptRequest {
  TPromptKind Kind = pkMessageBox;
  std::string Caption;
  std::string Text;
  UINT Flags = 0;
  TMsgDlgType DlgType = mtCustom;
  TMsgDlgButtons Buttons;
  TMsgDlgBtn DefaultButton = mbOK;
  int HelpContext = 0;
  HWND Owner = nullptr;
  std::string Value;  // input: the default text; file dialogs: the file name; folder browser: the selection
  std::string Filter, DefaultExt, InitialDir;
  int FilterIndex = 1;
  DWORD Options = 0;  // OFN_* of file dialogs, BIF_* of the folder browser
  TColor Color = clBlack;
  int Copies = 1;  // print dialogs; Value holds the printer's name
};

// The answer: an ID*/mr* result (IDOK or 0 for the common dialogs) and the
// text, file names or colour chosen.
struct TPromptAnswer {
  int Result = 0;
  std::string Value;
  std::vector<std::string> Files;
  int FilterIndex = 1;
  TColor Color = clBlack;
  bool ReadOnly = false;
  int Copies = 1;
};

using TPromptHandler = std::function<TPromptAnswer(const TPromptRequest&)>;
// Installs a handler (an empty one restores the real dialogs); returns the
// previous one.
TPromptHandler SetPromptHandler(TPromptHandler handler);
bool PromptHandlerInstalled();
// Through the handler, or the real dialog when none is installed.
TPromptAnswer Prompt(const TPromptRequest& request);

// A scripted seam for tests: answers in order, records every request; a
// prompt beyond the script is answered with Cancel (0 for dialogs) and
// counted in Unexpected.
class TPromptScript {
 public:
  TPromptScript();
  ~TPromptScript();
  TPromptScript(const TPromptScript&) = delete;
  TPromptScript& operator=(const TPromptScript&) = delete;
  TPromptScript& Answer(int result, const std::string& value = {});
  TPromptScript& AnswerFiles(std::vector<std::string> files, int filterIndex = 1);
  TPromptScript& AnswerColor(TColor color);
  TPromptScript& Then(std::function<TPromptAnswer(const TPromptRequest&)> answer);
  std::vector<TPromptRequest> Requests;
  int Unexpected = 0;
  size_t Pending() const { return FAnswers.size(); }

 private:
  std::deque<std::function<TPromptAnswer(const TPromptRequest&)>> FAnswers;
  TPromptHandler FPrevious;
};

// The standard captions of the message dialog types.
std::string MsgDlgCaption(TMsgDlgType type);

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext = 0);
// With the default button given (otherwise: OK, Yes, or the first).
int MessageDlgDef(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                  int helpContext = 0);
void ShowMessage(const std::string& msg);
bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value);
std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue);

// The message dialog as a form before it is shown: its picture is the
// component "Image", its text "Message", its buttons are named after their
// kinds ("Yes", "OK", ...). The caller owns it.
TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton = mbOK);

class TCommonDialog : public TComponent {
  CLASSLIB_CLASS(TCommonDialog, TComponent)

 public:
  explicit TCommonDialog(TComponent* AOwner) : TComponent(AOwner) {}
  virtual bool Execute() = 0;
  int HelpContext = 0;
  bool Ctl3D = true;
  TNotifyEvent OnShow, OnClose;

 protected:
  HWND OwnerWindow() const;
};

CLASSLIB_ENUM(TOpenOption, ofReadOnly, ofOverwritePrompt, ofHideReadOnly, ofNoChangeDir, ofShowHelp, ofNoValidate, ofAllowMultiSelect, ofExtensionDifferent, ofPathMustExist, ofFileMustExist, ofCreatePrompt, ofShareAware, ofNoReadOnlyReturn, ofNoTestFileCreate, ofNoNetworkButton, ofNoLongNames, ofOldStyleDialog, ofNoDereferenceLinks, ofEnableIncludeNotify, ofEnableSizing)
using TOpenOptions = TSet<TOpenOption>;
CLASSLIB_ENUM(TFileEditStyle, fsEdit, fsComboBox)

class TOpenDialog : public TCommonDialog {
  CLASSLIB_CLASS(TOpenDialog, TCommonDialog)

 public:
  explicit TOpenDialog(TComponent* AOwner);
  ~TOpenDialog() override;
  bool Execute() override;

  std::string DefaultExt;
  std::string FileName;
  TStrings* Files() const { return FFiles.get(); }
  std::string Filter;  // "text|mask|text|mask"
  int FilterIndex = 1;
  std::string InitialDir;
  std::string Title;
  TOpenOptions Options{ofHideReadOnly, ofEnableSizing};
  TStrings* HistoryList() const { return FHistoryList.get(); }
  TFileEditStyle FileEditStyle = fsEdit;

  // The OFN_* flags of Options.
  DWORD OptionFlags() const;

 protected:
  virtual bool IsSave() const { return false; }
  // Runs the system dialog; a descendant may build its own record.
  virtual bool RunSystemDialog(TPromptAnswer& answer);
  // Lets a descendant change the record (its size, the extra flags) just
  // before the system dialog runs.
  virtual void PrepareDialogRecord(tagOFNA& record) { (void)record; }

 private:
  std::unique_ptr<TStringList> FFiles, FHistoryList;
};

class TSaveDialog : public TOpenDialog {
  CLASSLIB_CLASS(TSaveDialog, TOpenDialog)

 public:
  explicit TSaveDialog(TComponent* AOwner) : TOpenDialog(AOwner) {}

 protected:
  bool IsSave() const override { return true; }
};

class TColorDialog : public TCommonDialog {
  CLASSLIB_CLASS(TColorDialog, TCommonDialog)

 public:
  explicit TColorDialog(TComponent* AOwner);
  ~TColorDialog() override;
  bool Execute() override;
  TColor Color = clBlack;
  // "ColorA=808022" .. "ColorP=..."
  TStrings* CustomColors() const { return FCustomColors.get(); }

 private:
  std::unique_ptr<TStringList> FCustomColors;
};

class TFontDialog : public TCommonDialog {
  CLASSLIB_CLASS(TFontDialog, TCommonDialog)

 public:
  explicit TFontDialog(TComponent* AOwner);
  ~TFontDialog() override;
  bool Execute() override;
  TFont* Font() const { return FFont.get(); }

 private:
  std::unique_ptr<TFont> FFont;
};

// The printer setup and print dialogs choose the printer object's current
// printer (Printer()). Without any printer they say so and answer false.
class TPrinterSetupDialog : public TCommonDialog {
  CLASSLIB_CLASS(TPrinterSetupDialog, TCommonDialog)

 public:
  explicit TPrinterSetupDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  bool Execute() override;
};

class TPrintDialog : public TCommonDialog {
  CLASSLIB_CLASS(TPrintDialog, TCommonDialog)

 public:
  explicit TPrintDialog(TComponent* AOwner) : TCommonDialog(AOwner) {}
  bool Execute() override;
  int Copies = 1;
};

}  // namespace classlib
