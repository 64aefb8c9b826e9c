#include "classlib/Dialogs.h"

#include <commdlg.h>

#include <algorithm>

#include "classlib/ExtCtrls.h"
#include "classlib/Forms.h"
#include "classlib/Printers.h"
#include "classlib/StdCtrls.h"

namespace classlib {

namespace {

TPromptHandler& Handler() {
  static TPromptHandler handler;
  return handler;
}

struct ButtonInfo {
  TMsgDlgBtn button;
  const char* name;
  const char* caption;
  int result;
};
const ButtonInfo kButtons[] = {
    {mbYes, "Yes", "&Yes", mrYes},          {mbNo, "No", "&No", mrNo},
    {mbOK, "OK", "OK", mrOk},               {mbCancel, "Cancel", "Cancel", mrCancel},
    {mbAbort, "Abort", "&Abort", mrAbort},  {mbRetry, "Retry", "&Retry", mrRetry},
    {mbIgnore, "Ignore", "&Ignore", mrIgnore}, {mbAll, "All", "&All", mrAll},
    {mbNoToAll, "NoToAll", "N&o to All", mrNoToAll}, {mbYesToAll, "YesToAll", "Yes to &All", mrYesToAll},
    {mbHelp, "Help", "&Help", 0},
};

HWND ActiveOwner() {
  TCustomForm* f = Screen->ActiveForm();
  if (f && f->HandleAllocated() && IsWindowVisible(f->Handle())) return f->Handle();
  return Application->Handle();
}

// The real dialogs, used while no handler is installed.
TPromptAnswer RunMessageBox(const TPromptRequest& r) {
  TPromptAnswer a;
  a.Result = MessageBoxA(r.Owner, r.Text.c_str(), r.Caption.c_str(), r.Flags);
  return a;
}

TPromptAnswer RunMessageDlg(const TPromptRequest& r) {
  std::unique_ptr<TForm> form(CreateMessageDialog(r.Text, r.DlgType, r.Buttons, r.DefaultButton));
  TPromptAnswer a;
  a.Result = form->ShowModal();
  return a;
}

TPromptAnswer RunInputQuery(const TPromptRequest& r) {
  std::unique_ptr<TForm> form(new TForm(Application));
  form->FinishCreate();
  form->SetBorderStyle(bsDialog);
  form->SetCaption(r.Caption);
  form->SetPosition(poScreenCenter);
  form->SetClientWidth(260);
  form->SetClientHeight(96);
  auto* prompt = new TLabel(form.get());
  prompt->SetParent(form.get());
  prompt->SetBounds(8, 8, 244, 13);
  prompt->SetCaption(r.Text);
  auto* edit = new TEdit(form.get());
  edit->SetParent(form.get());
  edit->SetBounds(8, 26, 244, 21);
  edit->SetText(r.Value);
  edit->SetMaxLength(255);
  auto* ok = new TButton(form.get());
  ok->SetParent(form.get());
  ok->SetBounds(96, 62, 75, 25);
  ok->SetCaption("OK");
  ok->ModalResult = mrOk;
  ok->SetDefault(true);
  auto* cancel = new TButton(form.get());
  cancel->SetParent(form.get());
  cancel->SetBounds(177, 62, 75, 25);
  cancel->SetCaption("Cancel");
  cancel->ModalResult = mrCancel;
  cancel->Cancel = true;
  form->SetActiveControl(edit);
  TPromptAnswer a;
  a.Result = form->ShowModal();
  a.Value = edit->GetText();
  return a;
}

std::vector<char> FilterBuffer(const std::string& filter) {
  std::vector<char> buf(filter.begin(), filter.end());
  for (char& c : buf)
    if (c == '|') c = '\0';
  buf.push_back('\0');
  buf.push_back('\0');
  return buf;
}

}  // namespace

TPromptHandler SetPromptHandler(TPromptHandler handler) {
  TPromptHandler previous = std::move(Handler());
  Handler() = std::move(handler);
  return previous;
}

bool PromptHandlerInstalled() { return static_cast<bool>(Handler()); }

TPromptAnswer Prompt(const TPromptRequest& request) {
  if (Handler()) return Handler()(request);
  switch (request.Kind) {
    case pkMessageBox: return RunMessageBox(request);
    case pkMessageDlg: return RunMessageDlg(request);
    case pkInputQuery: return RunInputQuery(request);
    default: return {};  // the common dialogs run their own system dialogs
  }
}

TPromptScript::TPromptScript() {
  FPrevious = SetPromptHandler([this](const TPromptRequest& r) {
    Requests.push_back(r);
    if (FAnswers.empty()) {
      ++Unexpected;
      TPromptAnswer a;
      a.Result = r.Kind == pkMessageBox || r.Kind == pkMessageDlg || r.Kind == pkInputQuery ? IDCANCEL : 0;
      return a;
    }
    auto answer = std::move(FAnswers.front());
    FAnswers.pop_front();
    return answer(r);
  });
}

TPromptScript::~TPromptScript() { SetPromptHandler(std::move(FPrevious)); }

TPromptScript& TPromptScript::Then(std::function<TPromptAnswer(const TPromptRequest&)> answer) {
  FAnswers.push_back(std::move(answer));
  return *this;
}

TPromptScript& TPromptScript::Answer(int result, const std::string& value) {
  return Then([result, value](const TPromptRequest& r) {
    TPromptAnswer a;
    a.Result = result;
    a.Value = value.empty() && r.Kind == pkInputQuery ? r.Value : value;
    if (!value.empty()) a.Files = {value};
    a.FilterIndex = r.FilterIndex;
    a.Color = r.Color;
    return a;
  });
}

TPromptScript& TPromptScript::AnswerFiles(std::vector<std::string> files, int filterIndex) {
  return Then([files = std::move(files), filterIndex](const TPromptRequest&) {
    TPromptAnswer a;
    a.Result = IDOK;
    a.Files = files;
    if (!files.empty()) a.Value = files.front();
    a.FilterIndex = filterIndex;
    return a;
  });
}

TPromptScript& TPromptScript::AnswerColor(TColor color) {
  return Then([color](const TPromptRequest&) {
    TPromptAnswer a;
    a.Result = IDOK;
    a.Color = color;
    return a;
  });
}

std::string MsgDlgCaption(TMsgDlgType type) {
  switch (type) {
    case mtWarning: return "Warning";
    case mtError: return "Error";
    case mtInformation: return "Information";
    case mtConfirmation: return "Confirm";
    default: return Application->GetTitle();
  }
}

int MessageDlgDef(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, TMsgDlgBtn defaultButton,
                  int helpContext) {
  TPromptRequest r;
  r.Kind = pkMessageDlg;
  r.Caption = MsgDlgCaption(type);
  r.Text = msg;
  r.DlgType = type;
  r.Buttons = buttons;
  r.HelpContext = helpContext;
  r.Owner = ActiveOwner();
  r.DefaultButton = defaultButton;
  return Prompt(r).Result;
}

int MessageDlg(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons, int helpContext) {
  TMsgDlgBtn def = buttons.Contains(mbOK) ? mbOK : buttons.Contains(mbYes) ? mbYes : mbOK;
  if (!buttons.Contains(def))
    for (const auto& b : kButtons)
      if (buttons.Contains(b.button)) {
        def = b.button;
        break;
      }
  return MessageDlgDef(msg, type, buttons, def, helpContext);
}

void ShowMessage(const std::string& msg) {
  TPromptRequest r;
  r.Kind = pkMessageDlg;
  r.Caption = Application->GetTitle();
  r.Text = msg;
  r.DlgType = mtCustom;
  r.Buttons = {mbOK};
  r.Owner = ActiveOwner();
  Prompt(r);
}

bool InputQuery(const std::string& caption, const std::string& prompt, std::string& value) {
  TPromptRequest r;
  r.Kind = pkInputQuery;
  r.Caption = caption;
  r.Text = prompt;
  r.Value = value;
  r.Owner = ActiveOwner();
  TPromptAnswer a = Prompt(r);
  if (a.Result != mrOk) return false;
  value = a.Value;
  return true;
}

std::string InputBox(const std::string& caption, const std::string& prompt, const std::string& defaultValue) {
  std::string value = defaultValue;
  return InputQuery(caption, prompt, value) ? value : defaultValue;
}

TForm* CreateMessageDialog(const std::string& msg, TMsgDlgType type, TMsgDlgButtons buttons,
                           TMsgDlgBtn defaultButton) {
  auto* form = new TForm(Application);
  try {
    form->FinishCreate();
    form->SetBorderStyle(bsDialog);
    form->SetPosition(poScreenCenter);
    form->SetCaption(MsgDlgCaption(type));
    form->Font()->SetName("MS Sans Serif");
    form->Font()->SetHeight(-11);
    const int margin = 10, spacing = 8;
    int textLeft = margin;
    if (type != mtCustom) {
      auto* image = new TImage(form);
      image->SetName("Image");
      image->SetParent(form);
      static const LPCSTR icons[] = {IDI_EXCLAMATION, IDI_HAND, IDI_ASTERISK, IDI_QUESTION};
      image->Picture()->Icon()->SetHandle(CopyIcon(LoadIconA(nullptr, icons[type])));
      image->SetBounds(margin, margin, 32, 32);
      textLeft = margin + 32 + spacing * 2;
    }
    auto* text = new TLabel(form);
    text->SetName("Message");
    text->SetParent(form);
    text->SetWordWrap(true);
    text->SetCaption(msg);
    // The text wraps at a third of the screen.
    RECT r{0, 0, Screen->Width() / 3, 0};
    HDC dc = GetDC(nullptr);
    HGDIOBJ old = SelectObject(dc, form->Font()->Handle());
    DrawTextA(dc, msg.c_str(), -1, &r, DT_CALCRECT | DT_WORDBREAK | DT_EXPANDTABS);
    TEXTMETRICA tm;
    GetTextMetricsA(dc, &tm);
    SelectObject(dc, old);
    ReleaseDC(nullptr, dc);
    text->SetBounds(textLeft, margin, r.right, r.bottom);
    const int buttonW = 75, buttonH = 25;
    int count = 0;
    for (const auto& b : kButtons)
      if (buttons.Contains(b.button)) ++count;
    const int buttonsW = count * buttonW + (count - 1) * spacing;
    const int clientW = std::max(textLeft + static_cast<int>(r.right) + margin, buttonsW + 2 * margin);
    const int textBottom = std::max(margin + static_cast<int>(r.bottom), type != mtCustom ? margin + 32 : 0);
    form->SetClientWidth(clientW);
    form->SetClientHeight(textBottom + spacing * 2 + buttonH + margin);
    int x = (clientW - buttonsW) / 2;
    const bool hasCancel = buttons.Contains(mbCancel) || buttons.Contains(mbNo);
    for (const auto& b : kButtons) {
      if (!buttons.Contains(b.button)) continue;
      auto* button = new TButton(form);
      button->SetName(b.name);
      button->SetParent(form);
      button->SetCaption(b.caption);
      button->ModalResult = b.result;
      button->SetBounds(x, textBottom + spacing * 2, buttonW, buttonH);
      if (b.button == defaultButton) {
        button->SetDefault(true);
        form->SetActiveControl(button);
      }
      if (b.button == mbCancel || (b.button == mbNo && !buttons.Contains(mbCancel)) ||
          (!hasCancel && b.button == mbOK))
        button->Cancel = true;
      x += buttonW + spacing;
    }
    (void)tm;
  } catch (...) {
    delete form;
    throw;
  }
  return form;
}

// --- common dialogs -------------------------------------------------------------

HWND TCommonDialog::OwnerWindow() const { return ActiveOwner(); }

TOpenDialog::TOpenDialog(TComponent* AOwner)
    : TCommonDialog(AOwner), FFiles(new TStringList), FHistoryList(new TStringList) {}
TOpenDialog::~TOpenDialog() = default;

DWORD TOpenDialog::OptionFlags() const {
  static const DWORD flags[] = {OFN_READONLY, OFN_OVERWRITEPROMPT, OFN_HIDEREADONLY, OFN_NOCHANGEDIR, OFN_SHOWHELP,
                                OFN_NOVALIDATE, OFN_ALLOWMULTISELECT, OFN_EXTENSIONDIFFERENT, OFN_PATHMUSTEXIST,
                                OFN_FILEMUSTEXIST, OFN_CREATEPROMPT, OFN_SHAREAWARE, OFN_NOREADONLYRETURN,
                                OFN_NOTESTFILECREATE, OFN_NONETWORKBUTTON, OFN_NOLONGNAMES, 0,
                                OFN_NODEREFERENCELINKS, OFN_ENABLEINCLUDENOTIFY, OFN_ENABLESIZING};
  DWORD r = 0;
  for (int i = 0; i < static_cast<int>(sizeof flags / sizeof flags[0]); ++i)
    if (Options.Contains(static_cast<TOpenOption>(i))) r |= flags[i];
  if (!Options.Contains(ofOldStyleDialog)) r |= OFN_EXPLORER;
  return r;
}

bool TOpenDialog::RunSystemDialog(TPromptAnswer& answer) {
  std::vector<char> filter = FilterBuffer(Filter);
  std::vector<char> file(Options.Contains(ofAllowMultiSelect) ? 32768 : MAX_PATH + 1, '\0');
  lstrcpynA(file.data(), FileName.c_str(), static_cast<int>(file.size()));
  OPENFILENAMEA ofn{};
  ofn.lStructSize = sizeof ofn;
  ofn.hwndOwner = OwnerWindow();
  ofn.lpstrFilter = Filter.empty() ? nullptr : filter.data();
  ofn.nFilterIndex = FilterIndex;
  ofn.lpstrFile = file.data();
  ofn.nMaxFile = static_cast<DWORD>(file.size());
  ofn.lpstrInitialDir = InitialDir.empty() ? nullptr : InitialDir.c_str();
  ofn.lpstrTitle = Title.empty() ? nullptr : Title.c_str();
  ofn.lpstrDefExt = DefaultExt.empty() ? nullptr : DefaultExt.c_str();
  ofn.Flags = OptionFlags();
  PrepareDialogRecord(ofn);
  const BOOL ok = IsSave() ? GetSaveFileNameA(&ofn) : GetOpenFileNameA(&ofn);
  if (!ok) return false;
  answer.Result = IDOK;
  answer.FilterIndex = static_cast<int>(ofn.nFilterIndex);
  answer.ReadOnly = (ofn.Flags & OFN_READONLY) != 0;
  // Several files come as the folder, then the names, each NUL-ended.
  const char* p = file.data();
  std::string first = p;
  p += first.size() + 1;
  if (Options.Contains(ofAllowMultiSelect) && *p) {
    std::string dir = first;
    if (!dir.empty() && dir.back() != '\\') dir += '\\';
    while (*p) {
      std::string name = p;
      answer.Files.push_back(dir + name);
      p += name.size() + 1;
    }
  } else {
    answer.Files.push_back(first);
  }
  answer.Value = answer.Files.front();
  return true;
}

bool TOpenDialog::Execute() {
  TPromptRequest r;
  r.Kind = IsSave() ? pkSaveDialog : pkOpenDialog;
  r.Caption = Title;
  r.Value = FileName;
  r.Filter = Filter;
  r.FilterIndex = FilterIndex;
  r.DefaultExt = DefaultExt;
  r.InitialDir = InitialDir;
  r.Options = OptionFlags();
  r.HelpContext = HelpContext;
  r.Owner = OwnerWindow();
  TPromptAnswer a;
  if (OnShow) OnShow(this);
  bool ok;
  if (PromptHandlerInstalled()) {
    a = Prompt(r);
    ok = a.Result == IDOK && !a.Files.empty();
  } else {
    ok = RunSystemDialog(a);
  }
  if (OnClose) OnClose(this);
  if (!ok) return false;
  FFiles->Clear();
  for (const auto& f : a.Files) FFiles->Add(f);
  FileName = a.Files.front();
  FilterIndex = a.FilterIndex;
  if (a.ReadOnly)
    Options.Include(ofReadOnly);
  else
    Options.Exclude(ofReadOnly);
  return true;
}

TColorDialog::TColorDialog(TComponent* AOwner) : TCommonDialog(AOwner), FCustomColors(new TStringList) {}
TColorDialog::~TColorDialog() = default;

bool TColorDialog::Execute() {
  TPromptRequest r;
  r.Kind = pkColorDialog;
  r.Color = Color;
  r.Owner = OwnerWindow();
  if (PromptHandlerInstalled()) {
    TPromptAnswer a = Prompt(r);
    if (a.Result != IDOK) return false;
    Color = a.Color;
    return true;
  }
  static COLORREF custom[16];
  for (int i = 0; i < 16; ++i) {
    const std::string v = FCustomColors->Values(std::string("Color") + static_cast<char>('A' + i));
    custom[i] = v.empty() ? 0xFFFFFF : static_cast<COLORREF>(strtoul(v.c_str(), nullptr, 16));
  }
  CHOOSECOLORA cc{};
  cc.lStructSize = sizeof cc;
  cc.hwndOwner = r.Owner;
  cc.rgbResult = ColorToRGB(Color);
  cc.lpCustColors = custom;
  cc.Flags = CC_RGBINIT | CC_FULLOPEN;
  if (!ChooseColorA(&cc)) return false;
  Color = static_cast<TColor>(cc.rgbResult);
  FCustomColors->Clear();
  for (int i = 0; i < 16; ++i) {
    char buf[32];
    snprintf(buf, sizeof buf, "Color%c=%.6lX", 'A' + i, static_cast<unsigned long>(custom[i]));
    FCustomColors->Add(buf);
  }
  return true;
}

TFontDialog::TFontDialog(TComponent* AOwner) : TCommonDialog(AOwner), FFont(new TFont) {}
TFontDialog::~TFontDialog() = default;

bool TFontDialog::Execute() {
  TPromptRequest r;
  r.Kind = pkFontDialog;
  r.Value = FFont->GetName();
  r.Color = FFont->GetColor();
  r.Owner = OwnerWindow();
  if (PromptHandlerInstalled()) {
    TPromptAnswer a = Prompt(r);
    if (a.Result != IDOK) return false;
    if (!a.Value.empty()) FFont->SetName(a.Value);
    FFont->SetColor(a.Color);
    return true;
  }
  LOGFONTA lf = FFont->LogFont();
  CHOOSEFONTA cf{};
  cf.lStructSize = sizeof cf;
  cf.hwndOwner = r.Owner;
  cf.lpLogFont = &lf;
  cf.rgbColors = ColorToRGB(FFont->GetColor());
  cf.Flags = CF_SCREENFONTS | CF_EFFECTS | CF_INITTOLOGFONTSTRUCT;
  if (!ChooseFontA(&cf)) return false;
  HFONT font = CreateFontIndirectA(&lf);
  FFont->SetHandle(font);
  DeleteObject(font);
  FFont->SetColor(static_cast<TColor>(cf.rgbColors));
  return true;
}

}  // namespace classlib

namespace classlib {

namespace {

// The printer dialogs' common run: through the seam, or PrintDlgA; the chosen
// printer becomes the printer object's current one.
bool RunPrinterDialog(TPromptKind kind, int& copies) {
  TPrinter* printer = Printer();
  if (!printer->HasPrinters()) {
    Application->MessageBox("No printer is installed.", Application->GetTitle(), MB_OK | MB_ICONWARNING);
    return false;
  }
  TPromptRequest r;
  r.Kind = kind;
  r.Value = printer->PrinterName();
  r.Copies = copies;
  r.Owner = ActiveOwner();
  std::string chosen;
  if (PromptHandlerInstalled()) {
    TPromptAnswer a = Prompt(r);
    if (a.Result != IDOK) return false;
    chosen = a.Value.empty() ? r.Value : a.Value;
    copies = a.Copies;
  } else {
    PRINTDLGA pd{};
    pd.lStructSize = sizeof pd;
    pd.hwndOwner = r.Owner;
    pd.Flags = kind == pkPrinterSetupDialog ? PD_PRINTSETUP
                                            : PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_NOPAGENUMS;
    pd.nCopies = static_cast<WORD>(std::max(1, copies));
    if (!PrintDlgA(&pd)) return false;
    if (pd.hDevNames) {
      auto* names = static_cast<DEVNAMES*>(GlobalLock(pd.hDevNames));
      chosen = reinterpret_cast<const char*>(names) + names->wDeviceOffset;
      GlobalUnlock(pd.hDevNames);
      GlobalFree(pd.hDevNames);
    }
    if (pd.hDevMode) {
      auto* mode = static_cast<DEVMODEA*>(GlobalLock(pd.hDevMode));
      if (mode->dmFields & DM_COPIES) copies = mode->dmCopies;
      GlobalUnlock(pd.hDevMode);
      GlobalFree(pd.hDevMode);
    }
  }
  const int index = printer->Printers()->IndexOf(chosen);
  if (index >= 0) printer->SetPrinterIndex(index);
  return true;
}

}  // namespace

bool TPrinterSetupDialog::Execute() {
  int copies = Printer()->Copies;
  if (!RunPrinterDialog(pkPrinterSetupDialog, copies)) return false;
  return true;
}

bool TPrintDialog::Execute() {
  if (!RunPrinterDialog(pkPrintDialog, Copies)) return false;
  Printer()->Copies = Copies;
  return true;
}

CLASSLIB_DESCRIBE(TPrinterSetupDialog, c) {}
CLASSLIB_DESCRIBE(TPrintDialog, c) { c.Property("Copies", &TPrintDialog::Copies).Default(1); }

CLASSLIB_DESCRIBE(TCommonDialog, c) {
  c.Property("HelpContext", &TCommonDialog::HelpContext).Default(0);
  c.Property("OnShow", &TCommonDialog::OnShow);
  c.Property("OnClose", &TCommonDialog::OnClose);
}
CLASSLIB_DESCRIBE(TOpenDialog, c) {
  c.Property("DefaultExt", &TOpenDialog::DefaultExt);
  c.Property("FileName", &TOpenDialog::FileName);
  c.Property("Filter", &TOpenDialog::Filter);
  c.Property("FilterIndex", &TOpenDialog::FilterIndex).Default(1);
  c.Property("InitialDir", &TOpenDialog::InitialDir);
  c.Property("Title", &TOpenDialog::Title);
  c.Property("Options", &TOpenDialog::Options).Default(TOpenOptions{ofHideReadOnly, ofEnableSizing});
  c.Property("FileEditStyle", &TOpenDialog::FileEditStyle).Default(fsEdit);
}
CLASSLIB_DESCRIBE(TSaveDialog, c) {}
CLASSLIB_DESCRIBE(TColorDialog, c) {
  c.Property("Color", &TColorDialog::Color).Default(clBlack).Type(ColorTypeInfo());
}
CLASSLIB_DESCRIBE(TFontDialog, c) { c.Property("Font", &TFontDialog::Font); }

}  // namespace classlib
