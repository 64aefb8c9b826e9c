#include "ToolEdit.h"

#include <shellapi.h>

#include <algorithm>

#include <classlib/Forms.h>

#include "FileUtil.h"
#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

namespace {
// The system's combo-box arrow (OBM_COMBO, which the headers hide behind OEMRESOURCE).
constexpr int kComboArrowBitmap = 32738;
}  // namespace

// --- Button and its container --------------------------------------------------------

TEditButton::TEditButton(TComponent* AOwner) : TGlyphSpeedButton(AOwner) {
  ControlStyle.Exclude(csReplicatable);
}

void TEditButton::Paint() {
  TGlyphSpeedButton::Paint();
  if (GetDown() || State() == sbsDown) return;
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  auto line = [&](int x, TColor colour) {
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(colour));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x, 1, nullptr);
    LineTo(dc, x, GetHeight() - 1);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  line(0, clBtnFace);
  line(1, clBtnHighlight);
}

void TEditButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && Edit && Edit->CanFocus() && !Edit->Focused()) Edit->SetFocus();
  TGlyphSpeedButton::MouseDown(button, shift, x, y);
}

TEditButtonContainer::TEditButtonContainer(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 21;
  FHeight = 17;
  FColor = clBtnFace;
  FParentColor = false;
  FBrush->SetColor(clBtnFace);
}

// --- The edit with a button --------------------------------------------------------------

TCustomComboEdit::TCustomComboEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FHeight = 21;
  AutoSelect = true;
  FContainer = new TEditButtonContainer(this);
  // Aligning asks for the client area, which would make the windows before
  // the edit has a parent: the container aligns once they exist.
  FContainer->DisableAlign();
  FContainer->SetParent(this);
  FButton = new TEditButton(this);
  FButton->Edit = this;
  FButton->SetBounds(0, 0, 21, 17);
  FButton->SetParentShowHint(true);
  FButton->SetParent(FContainer);
  FButton->OnClick = [this](TObject*) { DoClick(); };
}

TCustomComboEdit::~TCustomComboEdit() { FButton->OnClick = nullptr; }

void TCustomComboEdit::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  // Multi-line, so that the formatting rectangle can leave the button room.
  p.Style = (p.Style & ~ES_AUTOVSCROLL) | ES_MULTILINE | WS_CLIPCHILDREN;
}

void TCustomComboEdit::CreateHandleDone() {
  TCustomEdit::CreateHandleDone();
  if (!FContainerAligned) {
    FContainerAligned = true;
    FContainer->EnableAlign();
  }
  UpdateReadOnly();
  UpdateControlsPos();
  SetEditRect();
}

void TCustomComboEdit::UpdateReadOnly() { TCustomEdit::SetReadOnly(!FDirectInput || FReadOnlyValue); }

void TCustomComboEdit::SetDirectInput(bool value) {
  FDirectInput = value;
  UpdateReadOnly();
}

void TCustomComboEdit::SetReadOnly(bool value) {
  FReadOnlyValue = value;
  UpdateReadOnly();
}

void TCustomComboEdit::UpdateControlsPos() {
  const int bw = FButtonWidth;
  if (!HandleAllocated()) {
    // Placed once the edit has its window.
    FContainer->SetWidth(bw);
    FButton->SetWidth(bw);
    return;
  }
  FContainer->SetVisible(bw > 1);
  if (GetBorderStyle() == bsSingle)
    FContainer->SetBounds(FWidth - bw - 4, 0, bw, std::max(FHeight - 4, 0));
  else
    FContainer->SetBounds(FWidth - bw, 0, bw, FHeight);
  FButton->SetBounds(0, 0, bw, FContainer->GetHeight());
}

void TCustomComboEdit::SetEditRect() {
  if (!HandleAllocated()) return;
  RECT client;
  ::GetClientRect(FHandle, &client);
  RECT r{0, 0, client.right - FButtonWidth - 2, client.bottom + 1};
  SendMessageA(FHandle, EM_SETRECTNP, 0, reinterpret_cast<LPARAM>(&r));
}

int TCustomComboEdit::MinHeight() {
  HDC dc = GetDC(nullptr);
  TEXTMETRICA sys{}, own{};
  HGDIOBJ old = SelectObject(dc, GetStockObject(SYSTEM_FONT));
  GetTextMetricsA(dc, &sys);
  SelectObject(dc, Font()->Handle());
  GetTextMetricsA(dc, &own);
  SelectObject(dc, old);
  ReleaseDC(nullptr, dc);
  return 4 * GetSystemMetrics(SM_CYBORDER) + 1 + std::min(sys.tmHeight, own.tmHeight);
}

void TCustomComboEdit::SetBounds(int left, int top, int width, int height) {
  if (!ComponentState.Contains(csLoading)) height = std::max(height, MinHeight());
  TCustomEdit::SetBounds(left, top, width, height);
  if (FContainer) {
    UpdateControlsPos();
    SetEditRect();
  }
}

int TCustomComboEdit::NaturalButtonWidth() {
  switch (FGlyphKind) {
    case gkDefault:
      if (TBitmap* b = DefaultGlyph(); b && !b->Empty()) return std::max(b->GetWidth() + 6, 21);
      return 21;
    case gkDropDown: return GetSystemMetrics(SM_CXVSCROLL);
    default: return 21;
  }
}

void TCustomComboEdit::SetButtonWidth(int value) {
  if (value == FButtonWidth) return;
  if (ComponentState.Contains(csLoading) || !HandleAllocated()) {
    FButtonWidth = value;
  } else {
    if (value >= ClientWidth()) return;
    FButtonWidth = value;
  }
  UpdateControlsPos();
  SetEditRect();
  if (FGlyphKind == gkEllipsis) RecreateGlyph();
}

void TCustomComboEdit::SetGlyph(TBitmap* value) {
  if (!FCustomGlyph) FCustomGlyph = std::make_unique<TBitmap>();
  FCustomGlyph->Assign(value);
  if (FGlyphKind == gkCustom) FButton->SetGlyph(value);
}

void TCustomComboEdit::SetNumGlyphs(int value) {
  if (FGlyphKind == gkDropDown || FGlyphKind == gkEllipsis) value = 1;
  FButton->SetNumGlyphs(value);
}

void TCustomComboEdit::SetGlyphKind(TGlyphKind value) {
  if (value == FGlyphKind) return;
  FGlyphKind = value;
  RecreateGlyph();
}

void TCustomComboEdit::RecreateGlyph() {
  TBitmap empty;
  switch (FGlyphKind) {
    case gkCustom:
      FButton->SetGlyph(FCustomGlyph ? FCustomGlyph.get() : &empty);
      break;
    case gkDefault: {
      TBitmap* b = DefaultGlyph();
      FButton->SetGlyph(b ? b : &empty);
      FButton->SetNumGlyphs(1);
      if (b && !b->Empty()) SetButtonWidth(std::max(b->GetWidth() + 6, FButtonWidth));
      break;
    }
    case gkDropDown: {
      TBitmap arrow;
      if (HBITMAP h = LoadBitmapA(nullptr, MAKEINTRESOURCEA(kComboArrowBitmap))) arrow.SetHandle(h), DeleteObject(h);
      FButton->SetGlyph(&arrow);
      FButton->SetNumGlyphs(1);
      SetButtonWidth(GetSystemMetrics(SM_CXVSCROLL));
      break;
    }
    case gkEllipsis: {
      const int width = std::max(1, FButtonWidth - 6);
      TBitmap dots(width, 4);
      dots.SetMonochrome(true);
      dots.Canvas()->Brush()->SetColor(clWhite);
      dots.Canvas()->FillRect({0, 0, width, 4});
      const int w = std::clamp((width - 6) / 2, 1, 3);
      const int x = (width - 6 - 2 * w) / 2;
      dots.Canvas()->Brush()->SetColor(clBlack);
      for (int left : {x, x + w + 2, x + 2 * w + 4}) dots.Canvas()->FillRect({left, 1, left + 2, 3});
      FButton->SetGlyph(&dots);
      FButton->SetNumGlyphs(1);
      break;
    }
  }
}

void TCustomComboEdit::DoClick() {
  if (FReadOnlyValue) return;
  ButtonClick();
}

void TCustomComboEdit::ButtonClick() {
  if (OnButtonClick) OnButtonClick(this);
}

void TCustomComboEdit::KeyDown(WORD& key, TShiftState shift) {
  TCustomEdit::KeyDown(key, shift);
  if (key == 0) return;
  if (ClickKey != scNone && ShortCut(key, shift) == ClickKey && FButtonWidth > 0) {
    key = 0;
    DoClick();
    return;
  }
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // The edit is multi-line, so the form's default and cancel buttons would
    // never see these keys otherwise.
    if (TCustomForm* form = GetParentForm())
      if (form->Perform(CM_DIALOGKEY, key, 0)) key = 0;
  }
}

void TCustomComboEdit::KeyPress(char& key) {
  TCustomEdit::KeyPress(key);
  if (key == '\r') key = 0;
}

void TCustomComboEdit::DoEnter() {
  if (AutoSelect && FDirectInput && !(GetKeyState(VK_LBUTTON) & 0x8000)) SelectAll();
  TWinControl::DoEnter();
}

void TCustomComboEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_PASTE:
    case WM_CUT:
      if (!FDirectInput || FReadOnlyValue) return;
      break;
    case WM_SETFOCUS: {
      FFocused = true;
      TCustomEdit::WndProc(m);
      const bool bold = Font()->GetStyle().Contains(fsBold);
      CreateCaret(FHandle, nullptr, bold ? 2 : 1, MinHeight() - 4 * GetSystemMetrics(SM_CYBORDER) - 1);
      ShowCaret(FHandle);
      return;
    }
    case WM_KILLFOCUS:
      FFocused = false;
      break;
    case WM_SIZE:
      TCustomEdit::WndProc(m);
      UpdateControlsPos();
      SetEditRect();
      return;
    case CN_CTLCOLOREDIT:
    case CN_CTLCOLORSTATIC:
      TCustomEdit::WndProc(m);
      SetTextColor(reinterpret_cast<HDC>(m.WParam),
                   ColorToRGB(!FEnabled && GetColor() != clGrayText ? clGrayText : Font()->GetColor()));
      return;
    case CM_BORDERCHANGED:
    case CM_CTL3DCHANGED:
      TCustomEdit::WndProc(m);
      UpdateControlsPos();
      SetEditRect();
      return;
  }
  TCustomEdit::WndProc(m);
}

// --- File and folder edits ----------------------------------------------------------------

namespace {
std::unique_ptr<TBitmap> g_fileEditGlyph;  // "FEDITBMP", loaded once
}

TFileDirEdit::TFileDirEdit(TComponent* AOwner) : TCustomComboEdit(AOwner) {
  FGlyphKind = gkDefault;
  RecreateGlyph();
}

TBitmap* TFileDirEdit::DefaultGlyph() {
  if (!g_fileEditGlyph) {
    g_fileEditGlyph = std::make_unique<TBitmap>();
    try {
      g_fileEditGlyph->LoadFromResourceName("FEDITBMP");
    } catch (const Exception&) {
      // A program without the support resources still gets a working button.
    }
  }
  return g_fileEditGlyph->Empty() ? nullptr : g_fileEditGlyph.get();
}

void TFileDirEdit::CreateParams(TCreateParams& p) {
  TCustomComboEdit::CreateParams(p);
  p.Style |= ES_OEMCONVERT;
}

void TFileDirEdit::CreateHandleDone() {
  TCustomComboEdit::CreateHandleDone();
  if (FAcceptFiles) DragAcceptFiles(FHandle, TRUE);
}

void TFileDirEdit::DestroyWnd() {
  if (FAcceptFiles && FHandle) DragAcceptFiles(FHandle, FALSE);
  TCustomComboEdit::DestroyWnd();
}

void TFileDirEdit::SetAcceptFiles(bool value) {
  if (value == FAcceptFiles) return;
  FAcceptFiles = value;
  if (HandleAllocated()) DragAcceptFiles(FHandle, value ? TRUE : FALSE);
}

std::string TFileDirEdit::GetLongName() { return GetLongFileName(EditFileName()); }
std::string TFileDirEdit::GetShortName() { return GetShortFileName(EditFileName()); }

bool TFileDirEdit::ExecuteDialog(TCommonDialog* dialog) {
  const UINT saved = SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOOPENFILEERRORBOX);
  bool result;
  try {
    result = dialog->Execute();
  } catch (...) {
    SetErrorMode(saved);
    throw;
  }
  SetErrorMode(saved);
  return result;
}

void TFileDirEdit::WMDropFiles(WPARAM wParam) {
  const auto drop = reinterpret_cast<HDROP>(wParam);
  try {
    ClearFileList();
    const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
    for (UINT i = 0; i < count; ++i) {
      const UINT length = DragQueryFileA(drop, i, nullptr, 0);
      std::string name(length + 1, '\0');
      DragQueryFileA(drop, i, name.data(), length + 1);
      name.resize(length);
      ReceptFileDir(name);
    }
    if (OnDropFiles) OnDropFiles(this);
  } catch (...) {
    DragFinish(drop);
    throw;
  }
  DragFinish(drop);
}

void TFileDirEdit::WndProc(TMessage& m) {
  if (m.Msg == WM_DROPFILES) {
    WMDropFiles(m.WParam);
    m.Result = 0;
    return;
  }
  TCustomComboEdit::WndProc(m);
}

// --- The file-name edit -------------------------------------------------------------------

namespace {

std::unique_ptr<TOpenDialog> NewFileDialog(TFileDialogKind kind) {
  // Both picture kinds run the plain dialogs: the layer has no preview.
  if (kind == dkSave || kind == dkSavePicture) return std::make_unique<TSaveDialog>(nullptr);
  return std::make_unique<TOpenDialog>(nullptr);
}

const char kDefaultFilter[] = "All files (*.*)|*.*";
const char kDefaultTitle[] = "Browse";

}  // namespace

std::string QuotedFileName(const std::string& name) {
  if (name.find(' ') != std::string::npos && (name.empty() || name[0] != '"')) return '"' + name + '"';
  return name;
}

TFilenameEdit::TFilenameEdit(TComponent* AOwner) : TFileDirEdit(AOwner), FDialog(NewFileDialog(dkOpen)) {
  FDialog->Filter = kDefaultFilter;
  FDialog->Title = kDefaultTitle;
  FDialog->Options = TOpenOptions{ofHideReadOnly};
}

TFilenameEdit::~TFilenameEdit() = default;

void TFilenameEdit::SetDialogKind(TFileDialogKind value) {
  if (value == FDialogKind) return;
  auto next = NewFileDialog(value);
  next->DefaultExt = FDialog->DefaultExt;
  next->FileEditStyle = FDialog->FileEditStyle;
  next->FileName = FDialog->FileName;
  next->Filter = FDialog->Filter;
  next->FilterIndex = FDialog->FilterIndex;
  next->InitialDir = FDialog->InitialDir;
  next->HistoryList()->Assign(FDialog->HistoryList());
  next->Options = FDialog->Options;
  next->Title = FDialog->Title;
  FDialog = std::move(next);
  FDialogKind = value;
}

std::string TFilenameEdit::GetFileName() {
  const std::string text = GetText();
  if (!text.empty() && FileExists(text)) return text;
  return NthCommandWord(text, 0);
}

void TFilenameEdit::SetFileName(const std::string& value) {
  if (!value.empty() && !IsValidFileName(value)) throw EComboEditError("Invalid file name - " + value);
  SetText(QuotedFileName(value));
  FDialog->Files()->Clear();
}

void TFilenameEdit::ClearFileList() {
  FDialog->Files()->Clear();
  FReceived = 0;
}

void TFilenameEdit::ReceptFileDir(const std::string& name) {
  if (FDialog->Options.Contains(ofAllowMultiSelect)) {
    if (FDialog->Files()->Count() == 0) SetFileName(name);
    FDialog->Files()->Add(name);
  } else if (FReceived == 0) {
    SetFileName(name);
  }
  ++FReceived;
}

void TFilenameEdit::ButtonClick() {
  TFileDirEdit::ButtonClick();
  std::string name = GetFileName();
  bool action = true;
  if (OnBeforeDialog) OnBeforeDialog(this, name, action);
  if (action) {
    if (IsValidFileName(name)) {
      const std::string folder = ExtractFilePath(name);
      if (!folder.empty() && FolderExists(folder)) FDialog->InitialDir = folder;
      const std::string part = ExtractFileName(name);
      if (part.empty() || !IsValidFileName(part)) name.clear();
    } else {
      name.clear();
    }
    FDialog->FileName = name;
    FDialog->HelpContext = HelpContext;
    action = ExecuteDialog(FDialog.get());
    if (action) name = FDialog->FileName;
    if (CanFocus()) SetFocus();
  }
  if (OnAfterDialog) OnAfterDialog(this, name, action);
  if (action) {
    SetText(QuotedFileName(name));
    FDialog->InitialDir = ExtractFilePath(FDialog->FileName);
  }
}

CLASSLIB_DESCRIBE(TEditButton, c) {}
CLASSLIB_DESCRIBE(TEditButtonContainer, c) {}

CLASSLIB_DESCRIBE(TCustomComboEdit, c) {
  c.Property("ClickKey", &TCustomComboEdit::ClickKey).Default(scAlt + VK_DOWN);
  c.Property("DirectInput", &TCustomComboEdit::GetDirectInput, &TCustomComboEdit::SetDirectInput).Default(true);
  c.Property("ReadOnly", &TCustomComboEdit::GetReadOnly, &TCustomComboEdit::SetReadOnly).Default(false);
  c.Property("GlyphKind", &TCustomComboEdit::GetGlyphKind, &TCustomComboEdit::SetGlyphKind).Default(gkCustom);
  c.Property("Glyph", &TCustomComboEdit::Glyph, &TCustomComboEdit::SetGlyph)
      .Stored([](TObject* o) { return static_cast<TCustomComboEdit*>(o)->GetGlyphKind() == gkCustom; });
  c.Property("NumGlyphs", &TCustomComboEdit::GetNumGlyphs, &TCustomComboEdit::SetNumGlyphs).Default(1);
  c.Property("ButtonWidth", &TCustomComboEdit::GetButtonWidth, &TCustomComboEdit::SetButtonWidth)
      .NoDefault()
      .Stored([](TObject* o) {
        auto* e = static_cast<TCustomComboEdit*>(o);
        return e->GetButtonWidth() != e->NaturalButtonWidth();
      });
  c.Property("ButtonHint", &TCustomComboEdit::GetButtonHint, &TCustomComboEdit::SetButtonHint);
  c.Property("AutoSelect", &TCustomComboEdit::AutoSelect).Default(true);
  c.Property("OnButtonClick", &TCustomComboEdit::OnButtonClick);
}

CLASSLIB_DESCRIBE(TFileDirEdit, c) {
  c.Property("GlyphKind", &TFileDirEdit::GetGlyphKind, &TFileDirEdit::SetGlyphKind).Default(gkDefault);
  c.Property("AcceptFiles", &TFileDirEdit::GetAcceptFiles, &TFileDirEdit::SetAcceptFiles).Default(false);
  c.Property("OnBeforeDialog", &TFileDirEdit::OnBeforeDialog);
  c.Property("OnAfterDialog", &TFileDirEdit::OnAfterDialog);
  c.Property("OnDropFiles", &TFileDirEdit::OnDropFiles);
}

CLASSLIB_DESCRIBE(TFilenameEdit, c) {
  c.Property("DialogKind", &TFilenameEdit::GetDialogKind, &TFilenameEdit::SetDialogKind).Default(dkOpen);
  c.Property("DefaultExt", &TFilenameEdit::GetDefaultExt, &TFilenameEdit::SetDefaultExt);
  c.Property("FileEditStyle", &TFilenameEdit::GetFileEditStyle, &TFilenameEdit::SetFileEditStyle).Default(fsEdit);
  c.Property("FileName", &TFilenameEdit::GetFileName, &TFilenameEdit::SetFileName).Stored(false);
  c.Property("Filter", &TFilenameEdit::GetFilter, &TFilenameEdit::SetFilter).Stored([](TObject* o) {
    return static_cast<TFilenameEdit*>(o)->GetFilter() != kDefaultFilter;
  });
  c.Property("FilterIndex", &TFilenameEdit::GetFilterIndex, &TFilenameEdit::SetFilterIndex).Default(1);
  c.Property("InitialDir", &TFilenameEdit::GetInitialDir, &TFilenameEdit::SetInitialDir);
  c.Property("HistoryList", &TFilenameEdit::HistoryList, &TFilenameEdit::SetHistoryList);
  c.Property("DialogOptions", &TFilenameEdit::GetDialogOptions, &TFilenameEdit::SetDialogOptions)
      .Default(TOpenOptions{ofHideReadOnly});
  c.Property("DialogTitle", &TFilenameEdit::GetDialogTitle, &TFilenameEdit::SetDialogTitle).Stored([](TObject* o) {
    return static_cast<TFilenameEdit*>(o)->GetDialogTitle() != kDefaultTitle;
  });
}

void RegisterToolEditClasses() {
  RegisterSpeedCtrlsClasses();
  RegisterClasses({&TFilenameEdit::StaticClass()});
}

}  // namespace dialora
