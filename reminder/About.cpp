#include "About.h"

#include <shellapi.h>

#include <memory>
#include <vector>

#include "ReminderVersion.h"
#include "classlib/SysUtils.h"

namespace reminder {

using namespace classlib;

namespace {

// The day the program was built, from the compiler's own date.
TDateTime BuildDate() {
  static const char* months = "JanFebMarAprMayJunJulAugSepOctNovDec";
  const std::string date = __DATE__;  // "Mmm dd yyyy"
  const int month = static_cast<int>(std::string(months).find(date.substr(0, 3))) / 3 + 1;
  const int day = std::stoi(date.substr(4, 2));
  const int year = std::stoi(date.substr(7, 4));
  return EncodeDate(static_cast<unsigned short>(year), static_cast<unsigned short>(month), static_cast<unsigned short>(day));
}

}  // namespace

TFileVersion GetFileVersion(const std::string& file) {
  DWORD ignored = 0;
  const DWORD size = GetFileVersionInfoSizeA(file.c_str(), &ignored);
  std::vector<char> data(size);
  VS_FIXEDFILEINFO* info = nullptr;
  UINT infoSize = 0;
  if (size == 0 || !GetFileVersionInfoA(file.c_str(), 0, size, data.data()) ||
      !VerQueryValueA(data.data(), "\\", reinterpret_cast<void**>(&info), &infoSize) || !info)
    throw Exception("Can't get file version information for " + file);
  return {static_cast<int>(HIWORD(info->dwFileVersionMS)), static_cast<int>(LOWORD(info->dwFileVersionMS)),
          static_cast<int>(HIWORD(info->dwFileVersionLS)), static_cast<int>(LOWORD(info->dwFileVersionLS))};
}

std::string GetVersionText() {
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  try {
    const TFileVersion v = GetFileVersion(path);
    return VersionValueText(v.Major, v.Minor, v.Release, v.Build);
  } catch (const Exception&) {
    return VersionValueText(0, 0, 0, 0);
  }
}

std::string CommonControlsPath() {
  char path[MAX_PATH] = {};
  GetSystemDirectoryA(path, MAX_PATH);
  return IncludeTrailingPathDelimiter(path) + "comctl32.dll";
}

std::string GetCommCtrlVersionText() {
  const TFileVersion v = GetFileVersion(CommonControlsPath());
  return "Version: " + std::to_string(v.Major) + "." + std::to_string(v.Minor) + "." + std::to_string(v.Release);
}

std::string GetOSText() {
  OSVERSIONINFOA info{};
  info.dwOSVersionInfoSize = sizeof info;
  GetVersionExA(&info);
  return OSText(static_cast<int>(info.dwPlatformId), static_cast<int>(info.dwMajorVersion),
                static_cast<int>(info.dwMinorVersion), static_cast<int>(info.dwBuildNumber), info.szCSDVersion);
}

std::string GetCurrentUserName() {
  char name[256] = {};
  DWORD size = sizeof name;
  if (!GetUserNameA(name, &size)) return "Data";
  return name;
}

HICON LoadIconFromFile(const std::string& file, int index) {
  HICON large = nullptr, small = nullptr;
  if (ExtractIconExA(file.c_str(), index, &large, &small, 1) == 0) return nullptr;
  if (large && small) DestroyIcon(large);
  return small ? small : large;
}

void TAboutBox::FillSystemInfo() {
  Version->SetCaption(GetVersionText());
  OS->SetCaption("Operating System: " + GetOSText());
  MEMORYSTATUS memory{};
  memory.dwLength = sizeof memory;
  GlobalMemoryStatus(&memory);
  PhysMem->SetCaption("Total Memory: " + ThousandsText(memory.dwTotalPhys / 1024) + " KB");
  FreeRes->SetCaption("Memory Utilization: " + std::to_string(memory.dwMemoryLoad) + " %");
}

void TAboutBox::FormCreate(TObject*) {
  FillSystemInfo();
  char path[MAX_PATH] = {};
  GetModuleFileNameA(nullptr, path, MAX_PATH);
  if (HICON icon = LoadIconFromFile(path, 0)) Image1->Picture()->Icon()->SetHandle(icon);
  LblCompileDate->SetCaption("Compiled on " + FormatDateTime("dddd, mmmm dd, yyyy", BuildDate()));
  LabelURL->SetCursor(crHandPoint);
}

void TAboutBox::FormShow(TObject*) {
  UserName->SetCaption("User Name: " + GetCurrentUserName());
  Company->SetCaption("Made by Orvi Solution");
  MoreInfo->SetCaption("For more information, please visit:");
  try {
    CommCtrlVer->SetCaption("Comctl32.dll " + GetCommCtrlVersionText());
  } catch (const Exception& e) {
    CommCtrlVer->SetCaption(e.Message);
  }
}

void TAboutBox::LabelURLClick(TObject*) {
  if (OpenLink) OpenLink(LabelURL->GetCaption());
}

CLASSLIB_DESCRIBE(TAboutBox, c) {
  c.Field("Image1", &TAboutBox::Image1);
  c.Field("ApplicationName", &TAboutBox::ApplicationName);
  c.Field("Version", &TAboutBox::Version);
  c.Field("Company", &TAboutBox::Company);
  c.Field("MoreInfo", &TAboutBox::MoreInfo);
  c.Field("LabelURL", &TAboutBox::LabelURL);
  c.Field("UserName", &TAboutBox::UserName);
  c.Field("OS", &TAboutBox::OS);
  c.Field("PhysMem", &TAboutBox::PhysMem);
  c.Field("FreeRes", &TAboutBox::FreeRes);
  c.Field("CommCtrlVer", &TAboutBox::CommCtrlVer);
  c.Field("LblCompileDate", &TAboutBox::LblCompileDate);
  c.Method("FormCreate", &TAboutBox::FormCreate);
  c.Method("FormShow", &TAboutBox::FormShow);
  c.Method("LabelURLClick", &TAboutBox::LabelURLClick);
}

void RegisterAboutClasses() {
  static const bool registered = [] {
    RegisterClass(TAboutBox::StaticClass());
    return true;
  }();
  (void)registered;
}

}  // namespace reminder
