#include "UMain.h"

#include <shellapi.h>
#include <shlobj.h>

#include <algorithm>

#include "UHWLanguage.h"
#include "ReInit.h"
#include "ProjectRec.h"
#include "UOpenTable.h"
#include "UStatistics.h"
#include "USettingsDlg.h"
#include "WindowSnap.h"
#include "classlib/Registry.h"
#include "classlib/ResourceModule.h"

namespace hourwick {

using namespace classlib;

namespace {

const char* const SettingsKey = "Software\\Brenmark\\Hourwick";
const char* const RunKey = "Software\\Microsoft\\Windows\\CurrentVersion\\Run";
const char* const RunValue = "Hourwick";

constexpr TColor DefaultBackColor = 0x008080;
constexpr TColor DefaultNormalTextColor = 0x000000;
constexpr TColor DefaultHighlightTextColor = 0x00FF00;
constexpr std::uint8_t DefaultAutoSaveInterval = 5;
constexpr LCID LocaleEnglish = 1033;
constexpr LCID LocaleGerman = 1031;

static_assert(NOTIFYICONDATAA_V1_SIZE == 88, "the notification-area record of the oldest shell");

// A registry value of exactly the type and size its field has. A value of
// another type or size (written by hand or by another program) counts as
// missing, so its field keeps its default; `damaged` tells the caller to
// write the settings back.
class TSettingsReader {
 public:
  explicit TSettingsReader(TRegistry& reg) : reg_(reg) {}

  bool Integer(const char* name, int& value) {
    if (!Fits(name, rdInteger, 4)) return false;
    value = reg_.ReadInteger(name);
    return true;
  }
  bool Boolean(const char* name, bool& value) {
    int v = 0;
    if (!Integer(name, v)) return false;
    value = v != 0;
    return true;
  }
  template <class T>
  bool Binary(const char* name, T& value) {
    if (!Fits(name, rdBinary, sizeof(T))) return false;
    T v{};
    reg_.ReadBinaryData(name, &v, sizeof(T));
    value = v;
    return true;
  }

  bool damaged = false;

 private:
  bool Fits(const char* name, TRegDataType type, int size) {
    if (!reg_.ValueExists(name)) return false;
    TRegDataInfo info{};
    if (!reg_.GetDataInfo(name, info) || info.RegData != type || info.DataSize != size) {
      damaged = true;
      return false;
    }
    return true;
  }
  TRegistry& reg_;
};

}  // namespace

TFMain::TFMain(TComponent* AOwner) : TForm(AOwner) {}

TFMain::~TFMain() { RemoveTrayIcon(); }

// The name is the program's own: a language module never chooses the file.
std::string TFMain::DataFileName() const { return DataFolder + BuiltInText(sDataFileName); }

bool TFMain::FindDataFolder() {
  char path[MAX_PATH] = {};
  if (!SHGetSpecialFolderPathA(nullptr, path, CSIDL_APPDATA, FALSE) || !path[0]) {
    DataFolder = ExtractFilePath(Application->ExeName());
    return true;
  }
  DataFolder = IncludeTrailingPathDelimiter(path) + "Hourwick\\";
  if (!ForceDirectories(DataFolder)) {
    Application->MessageBox("Can't create users application path!", HWText(sCaption), MB_OK | MB_ICONERROR);
    return false;
  }
  MoveOldDataFile();
  return true;
}

void TFMain::MoveOldDataFile() {
  const std::string name = BuiltInText(sDataFileName);
  const std::string oldFile = ExtractFilePath(Application->ExeName()) + name;
  const std::string newFile = DataFolder + name;
  if (FileExists(newFile) || !FileExists(oldFile)) return;
  if (Application->MessageBox(HWText(sOldDataFileQuestion), HWText(sCaption), MB_YESNO | MB_ICONQUESTION) == IDYES)
    MoveFileExA(oldFile.c_str(), newFile.c_str(), MOVEFILE_COPY_ALLOWED);
}

void TFMain::FormCreate(TObject*) {
  if (!FindDataFolder()) {
    Application->Terminate();
    return;
  }
  Language = 0;
  LoadSettings();
  PauseGlyph = std::make_unique<TBitmap>();
  PauseGlyph->SetWidth(15);
  PauseGlyph->SetHeight(15);
  PauseGlyph->Canvas()->Brush()->SetColor(BackColor);
  if (AlwaysOnTop) LoadPinGlyph();
  dayClick(ModeButton());
  DrawRunGlyph();
  RecordIndex = -1;
  Paused = true;
  openprojectClick(this);
}

void TFMain::FormDestroy(TObject*) {
  RemoveTrayIcon();
  // The data file may be held by another instance: the user hears of it,
  // and the settings are saved all the same.
  try {
    if (RecordIndex >= 0) SaveTime();
  } catch (...) {
    Application->HandleException(this);
  }
  try {
    if (FSettingsRead) SaveSettings();
  } catch (...) {
    Application->HandleException(this);
  }
}

void TFMain::SaveTime() {
  if (RecordIndex < 0) return;
  TProjectFile(DataFileName()).Write(RecordIndex, CurrentProject);
}

void TFMain::SpeedButton2Click(TObject*) { ShowStatistics(*this); }

void TFMain::openprojectClick(TObject*) {
  if (RecordIndex >= 0) SaveTime();
  Paused = true;
  int result = mrNone;
  {
    std::unique_ptr<TFOpenTable> table(NewForm<TFOpenTable>(this));
    table->Account = this;
    table->DataFileName = DataFileName();
    result = table->ShowModal();
  }
  if (result == mrOk) {
    Timer2->SetEnabled(false);
    Hours->SetVisible(true);
    Minutes->SetVisible(true);
    SetCaption(HWText(sCaption) + " - " + ProjectName(CurrentProject));
    RollPeriods();
    ShowTime();
  } else {
    Application->Terminate();
  }
  Timer1->SetEnabled(true);
  Paused = false;
  DrawRunGlyph();
}

void TFMain::Timer1Timer(TObject*) {
  if (Paused) return;
  CountMinute();
  ShowTime();
  if (FInTray) {
    NOTIFYICONDATAA icon{};
    FillTrayIcon(icon);
    Shell_NotifyIconA(NIM_MODIFY, &icon);
  }
  // A failed save reaches the application's handler; counting goes on.
  if (AutoSaveDue()) SaveTime();
}

void TFMain::Timer2Timer(TObject*) {
  Hours->SetVisible(!Hours->GetVisible());
  Minutes->SetVisible(Hours->GetVisible());
}

void TFMain::ShowTime() {
  const std::uint32_t m = ShownMinutes();
  const std::uint32_t h = MinutesToHours(m), rest = MinutesRemainder(m);
  Hours->SetCaption(Format("%.3d", {h}));
  Minutes->SetCaption(Format("%.2d", {rest}));
  Application->SetTitle(Format(HWText(sAppTitle), {h, rest}));
}

std::string TFMain::TrayTip() {
  const std::uint32_t m = ShownMinutes();
  return Format(HWText(sTrayTip), {ProjectName(CurrentProject), MinutesToHours(m), MinutesRemainder(m)});
}

TSpeedButton* TFMain::ModeButton() const {
  TSpeedButton* const buttons[] = {total, month, week, day};
  // A stored mode beyond the four shows the total.
  return buttons[DisplayMode <= dmDay ? DisplayMode : 0];
}

void TFMain::SetModeButtonColors() {
  for (TSpeedButton* b : {day, week, month, total}) b->Font()->SetColor(NormalTextColor);
  ModeButton()->Font()->SetColor(HighlightTextColor);
}

void TFMain::dayClick(TObject* Sender) {
  auto* button = static_cast<TSpeedButton*>(Sender);
  // Tags 1 day, 2 week, 3 month, 4 total; modes run the other way round.
  const int tag = button->Tag;
  if (tag < 1 || tag > 4) return;
  DisplayMode = static_cast<std::uint8_t>(4 - tag);
  SetModeButtonColors();
  ShowTime();
}

void TFMain::ApplyColors() {
  Panel1->SetColor(BackColor);
  for (TControl* c : std::initializer_list<TControl*>{Label4, Label5, Hours, Minutes, SpeedButton2})
    c->Font()->SetColor(NormalTextColor);
  SetModeButtonColors();
}

void TFMain::DrawRunGlyph() {
  TCanvas* canvas = PauseGlyph->Canvas();
  canvas->Brush()->SetColor(BackColor);
  canvas->FillRect({0, 0, 15, 15});
  canvas->Pen()->SetColor(HighlightTextColor);
  for (int i = 0; i <= 4; ++i) {
    canvas->MoveTo(5 + i, 2 + i);
    canvas->LineTo(5 + i, 13 - i);
  }
  canvas->SetPixels(10, 7, HighlightTextColor);
  break_->Glyph()->Assign(PauseGlyph.get());
}

void TFMain::DrawPauseGlyph() {
  TCanvas* canvas = PauseGlyph->Canvas();
  canvas->Brush()->SetColor(BackColor);
  canvas->FillRect({0, 0, 15, 15});
  canvas->Brush()->SetColor(0x0000FF);
  canvas->FillRect({3, 3, 6, 13});
  canvas->FillRect({8, 3, 11, 13});
  break_->Glyph()->Assign(PauseGlyph.get());
}

void TFMain::BreakClick(TObject*) {
  if (Paused) {
    DrawRunGlyph();
    Paused = false;
    Timer2->SetEnabled(false);
    Hours->SetVisible(true);
    Minutes->SetVisible(true);
  } else {
    DrawPauseGlyph();
    Paused = true;
    Timer2->SetEnabled(true);
  }
}

void TFMain::PlaceTopmost() {
  SetWindowPos(Handle(), AlwaysOnTop ? HWND_TOPMOST : HWND_NOTOPMOST, 0, 0, 0, 0,
               SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

void TFMain::LoadPinGlyph() { BPin->Glyph()->LoadFromResourceName(HInstance(), AlwaysOnTop ? "PIN_ON" : "PIN_OFF"); }

void TFMain::Alwaysontop1Click(TObject*) {
  AlwaysOnTop = !AlwaysOnTop;
  PlaceTopmost();
  LoadPinGlyph();
}

void TFMain::FormKeyUp(TObject*, WORD& Key, TShiftState Shift) {
  if (Shift == TShiftState{ssCtrl}) {
    switch (Key) {
      case 'O': openproject->Click(); break;
      case 'S': Settings1Click(this); break;
      case VK_F4: Minimize1Click(this); break;
    }
  } else if (Shift == TShiftState{} && Key == VK_SPACE) {
    break_->Click();
  }
}

void TFMain::RightClick(TObject*, TMouseButton Button, TShiftState Shift, int, int) {
  if (Button != mbRight || Shift != TShiftState{}) return;
  POINT p;
  GetCursorPos(&p);
  PopupMenu1->Popup(p.x, p.y);
}

void TFMain::Minimize1Click(TObject*) { MinimizeToTray(); }
void TFMain::Show1Click(TObject*) { RestoreFromTray(); }
void TFMain::Exit1Click(TObject*) { Close(); }

void TFMain::FillTrayIcon(NOTIFYICONDATAA& icon) {
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = Handle();
  icon.uID = 1;
  icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  icon.uCallbackMessage = WM_TRAYNOTIFY;
  icon.hIcon = Application->Icon()->Handle();
  lstrcpynA(icon.szTip, TrayTip().c_str(), sizeof icon.szTip);
}

void TFMain::MinimizeToTray() {
  NOTIFYICONDATAA icon{};
  FillTrayIcon(icon);
  FInTray = Shell_NotifyIconA(NIM_ADD, &icon) != FALSE;
  ShowWindow(Application->Handle(), SW_HIDE);
  Hide();
}

void TFMain::RemoveTrayIcon() {
  if (!FInTray) return;
  NOTIFYICONDATAA icon{};
  icon.cbSize = NOTIFYICONDATAA_V1_SIZE;
  icon.hWnd = Handle();
  icon.uID = 1;
  Shell_NotifyIconA(NIM_DELETE, &icon);
  FInTray = false;
}

void TFMain::RestoreFromTray() {
  RemoveTrayIcon();
  ShowWindow(Application->Handle(), SW_SHOW);
  Show();
}

void TFMain::WndProc(TMessage& Message) {
  switch (Message.Msg) {
    case WM_TRAYNOTIFY: WMTrayNotify(Message); return;
    case WM_WINDOWPOSCHANGING: WMWindowPosChanging(Message); break;
  }
  TForm::WndProc(Message);
}

void TFMain::WMTrayNotify(TMessage& Message) {
  Message.Result = 0;
  // A dialog of this program waits for its answer: it comes to the front
  // instead of a second way in beside it.
  if ((Message.LParam == WM_LBUTTONDBLCLK || Message.LParam == WM_RBUTTONUP) && Application->RefuseWhileModal())
    return;
  switch (Message.LParam) {
    case WM_LBUTTONDBLCLK: RestoreFromTray(); break;
    case WM_RBUTTONUP: {
      SetForegroundWindow(Handle());
      POINT p;
      GetCursorPos(&p);
      PopupMenu2->Popup(p.x, p.y);
      break;
    }
  }
  Message.Result = 0;
}

void TFMain::WMWindowPosChanging(TMessage& Message) {
  auto* pos = reinterpret_cast<WINDOWPOS*>(Message.LParam);
  if (pos->flags & SWP_NOMOVE) return;
  RECT work{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  const TSnapPos snapped =
      SnapToWorkArea({work.left, work.top, work.right, work.bottom}, pos->x, pos->y, GetWidth(), GetHeight());
  pos->x = snapped.X;
  pos->y = snapped.Y;
}

void TFMain::FormShow(TObject*) {
  const TSnapPos p = KeepOnDesktop(GetLeft(), GetTop(), GetWidth(), GetHeight(), Screen->Width(), Screen->Height());
  if (p.X != GetLeft() || p.Y != GetTop()) SetBounds(p.X, p.Y, GetWidth(), GetHeight());
}

void TFMain::LoadSettings() {
  FSettingsRead = true;
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  TSettingsReader read(reg);
  // The defaults hold also when the key cannot be opened.
  DisplayMode = dmTotal;
  BackColor = DefaultBackColor;
  NormalTextColor = DefaultNormalTextColor;
  HighlightTextColor = DefaultHighlightTextColor;
  AutoSaveInterval = DefaultAutoSaveInterval;
  if (reg.OpenKey(SettingsKey, true)) {
    int v = 0;
    if (read.Integer("x", v)) SetLeft(v);
    if (read.Integer("y", v)) SetTop(v);
    if (read.Boolean("AlwaysOnTop", AlwaysOnTop)) PlaceTopmost();
    read.Boolean("ShowGrid", ShowGrid);
    read.Boolean("ShowBars", ShowBars);
    read.Boolean("ShowLines", ShowLines);
    read.Binary("DisplayMode", DisplayMode);
    read.Binary("BackColor", BackColor);
    read.Binary("NormalTextColor", NormalTextColor);
    read.Binary("HighlightTextColor", HighlightTextColor);
    read.Binary("AutoSaveInterval", AutoSaveInterval);
    read.Binary("Language", Language);
    reg.CloseKey();
  }
  ApplyColors();
  AutoStart = reg.OpenKeyReadOnly(RunKey) && reg.ValueExists(RunValue);
  reg.CloseKey();
  if (read.damaged) SaveSettings();
  ApplyLanguage(true);
}

void TFMain::SaveSettings() {
  TRegistry reg;
  reg.SetRootKey(HKEY_CURRENT_USER);
  if (reg.OpenKey(SettingsKey, true)) {
    reg.WriteInteger("x", GetLeft());
    reg.WriteInteger("y", GetTop());
    reg.WriteBool("AlwaysOnTop", AlwaysOnTop);
    reg.WriteBool("ShowGrid", ShowGrid);
    reg.WriteBool("ShowBars", ShowBars);
    reg.WriteBool("ShowLines", ShowLines);
    reg.WriteBinaryData("DisplayMode", &DisplayMode, 1);
    const std::uint32_t colors[] = {ColorToRGB(BackColor), ColorToRGB(NormalTextColor), ColorToRGB(HighlightTextColor)};
    reg.WriteBinaryData("BackColor", &colors[0], 4);
    reg.WriteBinaryData("NormalTextColor", &colors[1], 4);
    reg.WriteBinaryData("HighlightTextColor", &colors[2], 4);
    reg.WriteBinaryData("AutoSaveInterval", &AutoSaveInterval, 1);
    reg.WriteBinaryData("Language", &Language, 1);
    reg.CloseKey();
  }
  if (reg.OpenKey(RunKey, true)) {
    // Quoted, so that a path with blanks starts this program and no other.
    if (AutoStart)
      reg.WriteString(RunValue, "\"" + Application->ExeName() + "\"");
    else if (reg.ValueExists(RunValue))
      reg.DeleteValue(RunValue);
    reg.CloseKey();
  }
}

void TFMain::ApplyLanguage(bool starting) {
  const int left = GetLeft(), top = GetTop();
  const bool hidden = !GetVisible();
  // The forms' resources switch the timers off, as they are at creation:
  // counting and blinking go on as they were.
  const bool counting = Timer1->GetEnabled(), blinking = Timer2->GetEnabled();
  Hide();
  // At the start the window is as the program's own form made it; a module
  // that describes it the same way (the English one) is not read into it
  // a second time.
  const bool asReadFromProgram = starting && FindLibModule(HInstance()).ResInstance == HInstance();
  if (LoadLanguageModule(Language != 0 ? LocaleGerman : LocaleEnglish)) ReloadAllForms(asReadFromProgram);
  Timer1->SetEnabled(counting);
  Timer2->SetEnabled(blinking);
  SetBounds(left, top, GetWidth(), GetHeight());
  ApplyColors();
  // The resource names the pin's picture of a window that is not pinned.
  LoadPinGlyph();
  if (hidden) return;
  AlwaysOnTop = !AlwaysOnTop;
  Alwaysontop1Click(this);
  ShowTime();
  SetCaption(HWText(sCaption) + " - " + ProjectName(CurrentProject));
  Show();
}

void TFMain::Settings1Click(TObject*) {
  if (FSettingsDlg) return;
  std::unique_ptr<TFSettingsDlg> dlg(NewForm<TFSettingsDlg>(this));
  FSettingsDlg = dlg.get();
  struct Clear {
    TFSettingsDlg*& p;
    ~Clear() { p = nullptr; }
  } clear{FSettingsDlg};
  dlg->Background->SetColor(BackColor);
  dlg->ntext->Font()->SetColor(NormalTextColor);
  dlg->htext->Font()->SetColor(HighlightTextColor);
  dlg->chbAutoStart->SetChecked(AutoStart);
  dlg->chbAlwaysOnTop->SetChecked(AlwaysOnTop);
  dlg->seAutoSave->SetValue(AutoSaveInterval);
  // Every stored value but 0 is German, the list's second entry.
  const int shownLanguage = Language != 0 ? 1 : 0;
  dlg->cbLanguage->SetItemIndex(shownLanguage);
  if (dlg->ShowModal() != mrOk) return;
  BackColor = dlg->Background->GetColor();
  NormalTextColor = dlg->ntext->Font()->GetColor();
  HighlightTextColor = dlg->htext->Font()->GetColor();
  ApplyColors();
  if (Paused)
    DrawPauseGlyph();
  else
    DrawRunGlyph();
  AutoSaveInterval = static_cast<std::uint8_t>(std::clamp(dlg->seAutoSave->GetValue(), 1, 60));
  AutoStart = dlg->chbAutoStart->GetChecked();
  if (dlg->chbAlwaysOnTop->GetChecked() != AlwaysOnTop) Alwaysontop1Click(this);
  // The stored value stays as it is unless the user chose another entry.
  const int language = dlg->cbLanguage->GetItemIndex();
  if (language >= 0 && language != shownLanguage) {
    if (FInTray) RestoreFromTray();
    Language = static_cast<std::uint8_t>(language);
    ApplyLanguage();
  }
  SaveSettings();
}

CLASSLIB_DESCRIBE(TFMain, c) {
  c.Field("Panel1", &TFMain::Panel1);
  c.Field("Hours", &TFMain::Hours);
  c.Field("Minutes", &TFMain::Minutes);
  c.Field("Label4", &TFMain::Label4);
  c.Field("Label5", &TFMain::Label5);
  c.Field("day", &TFMain::day);
  c.Field("week", &TFMain::week);
  c.Field("month", &TFMain::month);
  c.Field("total", &TFMain::total);
  c.Field("SpeedButton2", &TFMain::SpeedButton2);
  c.Field("break", &TFMain::break_);
  c.Field("BPin", &TFMain::BPin);
  c.Field("openproject", &TFMain::openproject);
  c.Field("Timer1", &TFMain::Timer1);
  c.Field("Timer2", &TFMain::Timer2);
  c.Field("PopupMenu1", &TFMain::PopupMenu1);
  c.Field("PopupMenu2", &TFMain::PopupMenu2);
  c.Method("FormCreate", &TFMain::FormCreate);
  c.Method("FormDestroy", &TFMain::FormDestroy);
  c.Method("FormShow", &TFMain::FormShow);
  c.Method("FormKeyUp", &TFMain::FormKeyUp);
  c.Method("RightClick", &TFMain::RightClick);
  c.Method("dayClick", &TFMain::dayClick);
  c.Method("BreakClick", &TFMain::BreakClick);
  c.Method("Alwaysontop1Click", &TFMain::Alwaysontop1Click);
  c.Method("openprojectClick", &TFMain::openprojectClick);
  c.Method("SpeedButton2Click", &TFMain::SpeedButton2Click);
  c.Method("Timer1Timer", &TFMain::Timer1Timer);
  c.Method("Timer2Timer", &TFMain::Timer2Timer);
  c.Method("Settings1Click", &TFMain::Settings1Click);
  c.Method("Minimize1Click", &TFMain::Minimize1Click);
  c.Method("Show1Click", &TFMain::Show1Click);
  c.Method("Exit1Click", &TFMain::Exit1Click);
}

}  // namespace hourwick
