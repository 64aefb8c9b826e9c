// The main dialog's settings: text values under the program's registry key,
// read at start and written at exit once the user allowed it; start with
// Windows; the association of .bdf files; the options dialog.
#include <functional>

#include "BirthdayDlg.h"
#include "OptionsDlg.h"
#include "RegistryKey.h"

namespace {

CString Lower(CString text) {
  text.MakeLower();
  return text;
}

CString ReadValue(HKEY root, const char* path, const char* name, bool* exists = nullptr) {
  CRegistryKey key;
  CString value;
  const bool found = key.Open(root, path, KEY_READ) && key.QueryString(value, name);
  if (exists) *exists = found;
  return value;
}

constexpr const char* kAssociationKeys[] = {
    "birthdayfile\\shell\\open\\command", "birthdayfile\\shell\\open", "birthdayfile\\shell",
    "birthdayfile\\DefaultIcon", "birthdayfile", ".bdf"};

}  // namespace

CString CBirthdayDlg::AutorunValue() const { return "\"" + Lower(ProgramFile()) + "\" /autostart"; }

// The program and the document in quotes, so that a blank in either path
// cannot make the shell start another program or split the file's name.
CString CBirthdayDlg::OpenCommandValue() const { return "\"" + Lower(ProgramFile()) + "\" \"%1\""; }

void CBirthdayDlg::ReadSettings() {
  if (ReadValue(HKEY_CURRENT_USER, "Control Panel\\Desktop", "DragFullWindows") == "0" && MagnetEnabled)
    ToggleMagnetBorder();

  if (ReadValue(HKEY_CURRENT_USER, kProgramKey, "RegAllowed") != "1") {
    RegAllowed = AssociationSet = AutorunSet = SaveTopAndMagnet = SavePosition = SaveStandardFile =
        CloseOnAutoRun = RunOnlyOnce = OkToTray = JustLookOption = false;
    RunOnceDate.Empty();
    return;
  }
  RegAllowed = true;
  CRegistryKey key;
  key.Open(HKEY_CURRENT_USER, kProgramKey, KEY_READ);
  CString value;

  key.QueryString(value, "Magnetborder");
  if (!value.IsEmpty()) {
    SaveTopAndMagnet = true;
    if (MagnetEnabled != (value == "1")) ToggleMagnetBorder();
    key.QueryString(value, "AlwaysOnTop");
    if (StayOnTop != (value == "1")) ToggleAlwaysOnTop();
  }
  key.QueryString(value, "BirthdayFile");
  if (!value.IsEmpty()) SaveStandardFile = true;
  key.QueryString(value, "CloseonAutoRun");
  if (!value.IsEmpty()) CloseOnAutoRun = true;
  if (key.QueryString(value, "RunOnlyOnce")) {
    RunOnlyOnce = true;
    RunOnceDate = value;
  }
  if (key.QueryString(value, "OK2Tray")) OkToTray = true;
  if (key.QueryString(value, "JustLook")) JustLookOption = true;

  CString x, y;
  key.QueryString(x, "WindowPosX");
  key.QueryString(y, "WindowPosY");
  if (!x.IsEmpty()) {
    SavePosition = true;
    RECT work{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    CRect window;
    GetWindowRect(&window);
    int left = LeadingInt(x.Str()), top = window.top;
    if (left < 0 || left >= work.right - work.left) left = window.left;
    if (!y.IsEmpty()) {
      const int wanted = LeadingInt(y.Str());
      if (wanted >= 0 && wanted < work.bottom - work.top) top = wanted;
    }
    ::SetWindowPos(m_hWnd, HWND_NOTOPMOST, left, top, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE);
    ToggleAlwaysOnTop();
    ToggleAlwaysOnTop();
  } else {
    SavePosition = false;
  }
  CheckAutorun();
  CheckAssociation();
}

void CBirthdayDlg::SaveSettings() {
  CRegistryKey key;
  if (key.Open(HKEY_CURRENT_USER, kProgramKey)) {
    if (SaveTopAndMagnet) {
      key.SetString(MagnetEnabled ? "1" : "0", "Magnetborder");
      key.SetString(StayOnTop ? "1" : "0", "AlwaysOnTop");
    }
    if (SavePosition) {
      CRect window;
      GetWindowRect(&window);
      CString text;
      text.Format("%d", window.left);
      key.SetString(text, "WindowPosX");
      text.Format("%d", window.top);
      key.SetString(text, "WindowPosY");
    }
  }
  if (RunOnlyOnce) WriteSettingValue("RunOnlyOnce", CString());
}

bool CBirthdayDlg::WriteSettingValue(const CString& name, const CString& text) {
  CRegistryKey key;
  if (!key.Open(HKEY_CURRENT_USER, kProgramKey)) return false;
  return key.SetString(name == "RunOnlyOnce" ? CTime::GetCurrentTime().Format("%d.%m.%Y") : text, name);
}

bool CBirthdayDlg::DeleteSettingValue(const CString& name) {
  CRegistryKey key;
  if (!key.Open(HKEY_CURRENT_USER, kProgramKey, KEY_SET_VALUE)) {
    CString format, text;
    format.LoadString(149);
    text.Format(format.GetString(), name.GetString());
    StopMessage(text);
    return false;
  }
  key.DeleteValue(name);
  return true;
}

namespace {

// Deletes fixed values of the program key, or says (string `message`) that
// the key could not be opened.
void DeleteValues(CBirthdayDlg& dlg, std::initializer_list<const char*> names, unsigned message) {
  CRegistryKey key;
  if (!key.Open(HKEY_CURRENT_USER, kProgramKey, KEY_SET_VALUE)) {
    CString text;
    text.LoadString(message);
    AfxShowPrompt(text, kBirthdayCaption, PromptIconStop, PromptOwner::Window, dlg.m_hWnd);
    return;
  }
  for (const char* name : names) key.DeleteValue(name);
}

}  // namespace

void CBirthdayDlg::DeleteTopAndMagnet() { DeleteValues(*this, {"AlwaysOnTop", "Magnetborder"}, 129); }
void CBirthdayDlg::DeleteCloseOnAutoRun() { DeleteValues(*this, {"CloseonAutoRun"}, 142); }
void CBirthdayDlg::DeleteRegAllowed() { DeleteValues(*this, {"RegAllowed"}, 130); }
void CBirthdayDlg::DeleteWindowPos() { DeleteValues(*this, {"WindowPosX", "WindowPosY"}, 131); }
void CBirthdayDlg::DeleteStandardFile() { DeleteValues(*this, {"BirthdayFile"}, 132); }
void CBirthdayDlg::WriteCloseOnAutoRun() { WriteSettingValue("CloseonAutoRun", "1"); }
void CBirthdayDlg::WriteRegAllowed() { WriteSettingValue("RegAllowed", "1"); }

void CBirthdayDlg::CreateProgramKeys() {
  CRegistryKey key;
  key.Create(HKEY_CURRENT_USER, kProgramKey);
  key.Create(HKEY_CURRENT_USER, kProgramsKey);
}

void CBirthdayDlg::SetAutorun() {
  CRegistryKey key;
  if (key.Create(HKEY_CURRENT_USER, kRunKey)) key.SetString(AutorunValue(), kRunValue);
}

void CBirthdayDlg::RemoveAutorun() {
  CRegistryKey key;
  if (!key.Open(HKEY_CURRENT_USER, kRunKey, KEY_SET_VALUE)) {
    StopMessage([] {
      CString text;
      text.LoadString(128);
      return text;
    }());
    return;
  }
  key.DeleteValue(kRunValue);
}

void CBirthdayDlg::CheckAutorun() {
  AutorunSet = Lower(ReadValue(HKEY_CURRENT_USER, kRunKey, kRunValue)) == Lower(AutorunValue());
}

void CBirthdayDlg::RegisterFileType() {
  CString type;
  type.LoadString(135);
  CRegistryKey key;
  if (key.Create(HKEY_CLASSES_ROOT, ".bdf")) {
    key.SetString(type, "");
    key.SetString("text/xml", "Content Type");
  }
  if (key.Create(HKEY_CLASSES_ROOT, "birthdayfile")) key.SetString("birthday file", "");
  if (key.Create(HKEY_CLASSES_ROOT, "birthdayfile\\DefaultIcon")) key.SetString(Lower(ProgramFile()) + ",0", "");
  if (key.Create(HKEY_CLASSES_ROOT, "birthdayfile\\shell\\open\\command")) key.SetString(OpenCommandValue(), "");
}

void CBirthdayDlg::UnregisterFileType() {
  bool failed = false;
  for (const char* path : kAssociationKeys) {
    HKEY key;
    const LONG opened = RegOpenKeyExA(HKEY_CLASSES_ROOT, path, 0, KEY_SET_VALUE, &key);
    // A key that is not there is as good as deleted.
    if (opened == ERROR_FILE_NOT_FOUND) continue;
    if (opened != ERROR_SUCCESS) {
      failed = true;
      continue;
    }
    RegCloseKey(key);
    if (RegDeleteKeyA(HKEY_CLASSES_ROOT, path) != ERROR_SUCCESS) failed = true;
  }
  if (failed) {
    CString text;
    text.LoadString(125);
    StopMessage(text);
  }
}

void CBirthdayDlg::CheckAssociation() {
  const CString command = Lower(ReadValue(HKEY_CLASSES_ROOT, "birthdayfile\\shell\\open\\command", ""));
  // The older unquoted form written by earlier versions counts too.
  AssociationSet = command == OpenCommandValue() || command == Lower(ProgramFile()) + " %1";
}

void CBirthdayDlg::OnOptions() {
  COptionsDlg dlg(this);
  dlg.RegAllowed = RegAllowed;
  dlg.AssociationSet = AssociationSet;
  dlg.AutorunSet = AutorunSet;
  dlg.SaveTopAndMagnet = SaveTopAndMagnet;
  dlg.SavePosition = SavePosition;
  dlg.SaveStandardFile = SaveStandardFile;
  dlg.CloseOnAutoRun = CloseOnAutoRun;
  dlg.RunOnlyOnce = RunOnlyOnce;
  dlg.OkToTray = OkToTray;
  dlg.JustLookOption = JustLookOption;
  dlg.RunOnceDate = RunOnceDate;
  dlg.HelpPath = HelpPath;
  dlg.MagnetEnabled = MagnetEnabled;
  dlg.StayOnTop = StayOnTop;
  dlg.SnapDistance = SnapDistance;
  if (dlg.DoModal() != IDOK) return;

  // The values an option writes need the key; made first, so that switching
  // the registry on together with an option keeps the option.
  if (dlg.RegAllowed) CreateProgramKeys();
  // Each change of a flag, old -> new, then the flag takes its new value.
  auto change = [](bool& flag, bool now, const std::function<void()>& on, const std::function<void()>& off) {
    if (!flag && now && on) on();
    if (flag && !now && off) off();
    flag = now;
  };
  change(AutorunSet, dlg.AutorunSet, [&] { SetAutorun(); }, [&] { RemoveAutorun(); });
  change(SaveTopAndMagnet, dlg.SaveTopAndMagnet, nullptr, [&] { DeleteTopAndMagnet(); });
  change(CloseOnAutoRun, dlg.CloseOnAutoRun, [&] { WriteCloseOnAutoRun(); }, [&] { DeleteCloseOnAutoRun(); });
  RunOnceDate = dlg.RunOnceDate;
  change(RunOnlyOnce, dlg.RunOnlyOnce, [&] { WriteSettingValue("RunOnlyOnce", CString()); },
         [&] { DeleteSettingValue("RunOnlyOnce"); });
  change(OkToTray, dlg.OkToTray, [&] { WriteSettingValue("OK2Tray", "1"); }, [&] { DeleteSettingValue("OK2Tray"); });
  change(JustLookOption, dlg.JustLookOption, [&] { WriteSettingValue("JustLook", "1"); },
         [&] { DeleteSettingValue("JustLook"); });
  change(RegAllowed, dlg.RegAllowed, nullptr, [&] {
    DeleteRegAllowed();
    DeleteTopAndMagnet();
    DeleteCloseOnAutoRun();
    DeleteSettingValue("RunOnlyOnce");
    DeleteSettingValue("OK2Tray");
    DeleteSettingValue("JustLook");
    RemoveAutorun();
    DeleteStandardFile();
    DeleteWindowPos();
    UnregisterFileType();
  });
  if (RegAllowed) {
    CreateProgramKeys();
    WriteRegAllowed();
  }
  change(SaveStandardFile, dlg.SaveStandardFile, nullptr, [&] { DeleteStandardFile(); });
  change(SavePosition, dlg.SavePosition, nullptr, [&] { DeleteWindowPos(); });
  change(AssociationSet, dlg.AssociationSet, [&] { RegisterFileType(); }, [&] { UnregisterFileType(); });
}
