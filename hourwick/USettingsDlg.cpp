#include "USettingsDlg.h"

#include "UHWLanguage.h"
#include "classlib/Dialogs.h"

namespace hourwick {

using namespace classlib;

namespace {

// The file version text of this program's version resource, or empty.
std::string FileVersionString() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(path, &ignored);
  if (size == 0) return {};
  std::string data(size, '\0');
  if (!GetFileVersionInfoA(path, 0, size, data.data())) return {};
  char* text = nullptr;
  UINT length = 0;
  if (!VerQueryValueA(data.data(), "\\StringFileInfo\\040704E4\\FileVersion", reinterpret_cast<void**>(&text),
                      &length) ||
      !text || length == 0)
    return {};
  return std::string(text, strnlen(text, length));
}

std::string UserName() {
  char name[201] = {};
  DWORD size = sizeof name;
  if (!GetUserNameA(name, &size)) return {};
  return name;
}

}  // namespace

std::string VersionText(const std::string& fileVersion) {
  const int dot = LastDelimiter(".", fileVersion);
  return Format("Version: %s  ( Build: %s )", {Copy(fileVersion, 1, dot - 1), Copy(fileVersion, dot + 1, Length(fileVersion))});
}

std::string OSText(const OSVERSIONINFOA& v) {
  std::string name;
  if (v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS && v.dwMajorVersion == 4) {
    if (v.dwMinorVersion == 0) name = "95 ";
    else if (v.dwMinorVersion == 10) name = "98 ";
    else if (v.dwMinorVersion == 90) name = "ME ";
  } else if (v.dwPlatformId == VER_PLATFORM_WIN32_NT) {
    if (v.dwMajorVersion == 3 || v.dwMajorVersion == 4) name = "NT ";
    else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 0) name = "2000 ";
    else if (v.dwMajorVersion == 5 && v.dwMinorVersion == 1) name = "Whistler";
  }
  const DWORD build = v.dwPlatformId == VER_PLATFORM_WIN32_WINDOWS ? (v.dwBuildNumber & 0xFFFF) : v.dwBuildNumber;
  return "running Windows " + name + IntToStr(static_cast<int>(v.dwMajorVersion)) + "." +
         IntToStr(static_cast<int>(v.dwMinorVersion)) + " build:" + IntToStr(static_cast<int>(build)) + "\r\n" +
         v.szCSDVersion;
}

void TFSettingsDlg::FormShow(TObject*) {
  ProgramIcon->Picture()->Icon()->Assign(Application->Icon());
  const std::string version = FileVersionString();
  if (!version.empty()) Version->SetCaption(VersionText(version));
  OSVERSIONINFOA v{};
  v.dwOSVersionInfoSize = sizeof v;
  if (GetVersionExA(&v))
    OS->SetCaption(OSText(v));
  else
    Application->MessageBox("Error while getting OS Informations!", HWText(sCaption), MB_OK);
  User->SetCaption(UserName().empty() ? std::string() : "current user: " + UserName());
}

bool TFSettingsDlg::ChooseColor(TColor& color) {
  TColorDialog dialog(this);
  dialog.Color = color;
  if (!dialog.Execute()) return false;
  color = dialog.Color;
  return true;
}

void TFSettingsDlg::BackgroundClick(TObject*) {
  TColor color = Background->GetColor();
  if (ChooseColor(color)) Background->SetColor(color);
}

void TFSettingsDlg::ntextClick(TObject* Sender) {
  auto* label = static_cast<TLabel*>(Sender);
  TColor color = label->Font()->GetColor();
  if (ChooseColor(color)) label->Font()->SetColor(color);
}

CLASSLIB_DESCRIBE(TFSettingsDlg, c) {
  c.Field("PageControl1", &TFSettingsDlg::PageControl1);
  c.Field("Background", &TFSettingsDlg::Background);
  c.Field("ntext", &TFSettingsDlg::ntext);
  c.Field("htext", &TFSettingsDlg::htext);
  c.Field("seAutoSave", &TFSettingsDlg::seAutoSave);
  c.Field("cbLanguage", &TFSettingsDlg::cbLanguage);
  c.Field("chbAutoStart", &TFSettingsDlg::chbAutoStart);
  c.Field("chbAlwaysOnTop", &TFSettingsDlg::chbAlwaysOnTop);
  c.Field("ProgramIcon", &TFSettingsDlg::ProgramIcon);
  c.Field("Version", &TFSettingsDlg::Version);
  c.Field("OS", &TFSettingsDlg::OS);
  c.Field("User", &TFSettingsDlg::User);
  c.Field("BOK", &TFSettingsDlg::BOK);
  c.Field("BCancel", &TFSettingsDlg::BCancel);
  c.Method("FormShow", &TFSettingsDlg::FormShow);
  c.Method("BackgroundClick", &TFSettingsDlg::BackgroundClick);
  c.Method("ntextClick", &TFSettingsDlg::ntextClick);
}

}  // namespace hourwick
