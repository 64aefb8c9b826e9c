#include "ab_Info.h"

#include <classlib/SysUtils.h>

namespace dialora {

using classlib::SameText;

const char* const ProgramVersion = "1.2";
std::string LanguageFolder;

const TABOptionsIniStr ABOptionsKeys = {
    "ABOptions", "AutoCollapse", "AutoExpand", "AutoRegisterFileType", "AutoRegisterPrompt",
    "AutoSave", "AutoSaveAlways", "BackupData", "BackupExtAppend", "ConfirmUserAction",
    "ConfirmDLRPORTStart", "ConfirmDelete", "ConfirmExit", "DateIsLong", "Debug",
    "DefaultUserAction", "DisableFolderMon", "DuplicateWarning", "EditLockedAddresses",
    "EnterEdits", "EscapeAction", "FirstNameFirst", "GrayIndexBtns", "HideBlankFields",
    "HiLabels", "HotKey", "HotKeyActivate", "HotKeyWarn", "IconFolder", "IconInTray",
    "IgnoreFieldSet", "LanguageFile", "LanguageFileUse", "LastCopyAction", "LastCopyFields",
    "LastVersion", "LinkMarker", "LVFullRowSelect", "LVGridlines", "LastActiveTab",
    "LastCallNumber", "LastCallName", "LastCopyPath", "LastExportPath", "LastFile",
    "LoadLastFile", "LoadSpecificFile", "MinimizeOnLaunchURL", "MRUCount", "MRUFullPath",
    "MRUSubmenu", "MRUUse", "NoRegistry", "OpenFloppyReadOnly", "OpenNetworkReadOnly",
    "OpenReadOnlyWarn", "PhoneBookToLoad", "ShowIndexToolbar", "ShowCategoryImg",
    "ShowMainToolbar", "ShowTooltips", "SingleInstance", "SortCategories", "StartMinimized",
    "TabbedView", "TabMainOrder", "TabsAreButtons", "TipOfTheDay", "TipLastTip", "TitleHistory",
    "ToolbarFlat", "TVAlphabetBold", "TVAutoScroll", "TVCheckBoxes", "TVFontUpdate", "TotTrack",
    "TVRightSelect", "TVShowHint", "TVSortType", "UserFieldSet",};

const TModemOptionsIniStr ModemOptionsKeys = {
    "ModemOptions", "AnimateIcon", "AutoCloseForm", "BusyRedial", "BusyRedialCount",
    "BusyRedialWait", "ComPort", "DialPrefix", "Enabled", "Method", "Volume", "WaitForTone"};

const TChromeIniStr ChromeKeys = {"BGColor",     "BGHiColor", "FontCharset",     "FontColor",
                                  "FontHiColor", "FontHiUnderline", "FontName", "FontSize",
                                  "FontStyle",   "FontWrap"};

const TFindOptionsIniStr FindOptionsKeys = {
    "FindOptions", "AllCategories", "AllFields", "CategorySet", "EntireScope",
    "FieldSet",    "History",       "HistoryMaxCnt", "MatchCase", "Text",
    "VisibleOnly", "WholeWordsOnly", "Wrap"};

const TClientAppOptionsIniStr ClientAppOptionsKeys = {
    "ClientAppOptions", "FTPApp",         "FTPAppCmd",       "FTPAppSystem",
    "HTTPApp",          "HTTPAppCmd",     "HTTPAppSystem",   "ImageFileApp",
    "ImageFileAppCmd",  "ImageFileSystem", "MailtoApp",      "MailtoAppCmd",
    "MailtoAppSystem",  "TextFileApp",    "TextFileAppCmd",  "TextFileSystem"};

const std::array<const char*, 4> ChromeSections = {"Chrome_Main", "Chrome_Labels", "Chrome_Memo",
                                                   "Chrome_Tabs"};

const std::array<const char*, 4> MergeActionNames = {
    "Skip duplicate address", "Add duplicate address", "Replace existing address",
    "Update existing address (fill blanks)"};
const std::array<const char*, 8> GlobalActionNames = {
    "Lock address",      "Unlock address",  "Set Bold flag ON",
    "Set Bold flag OFF", "Change category", "Change \"Display by\" property",
    "Change Note text",  "Delete address"};
const std::array<const char*, 6> CopyGroupNames = {"First and last names", "Home address",
                                                   "Office address",       "Office information",
                                                   "Contact information",  "All"};
const std::array<const char*, 5> ClientAppNames = {
    "Web browser (HTML files)", "FTP client (file transfer)", "Email client", "Text editor",
    "Image viewer"};
const std::array<const char*, 2> BoolStrings = {"0", "1"};

namespace {

constexpr std::array<const char*, 2> DialMethodNames = {"Tone", "Pulse"};
constexpr std::array<const char*, 4> SpeakerVolumeNames = {"Silent", "Low", "Medium", "High"};

template <std::size_t N>
int IndexOfName(const std::array<const char*, N>& names, const std::string& text, int none) {
  for (std::size_t i = 0; i < N; ++i)
    if (SameText(text, names[i])) return int(i);
  return none;
}

}  // namespace

void DefaultABOptions(TABOptions& options) { options = TABOptions{}; }
void DefaultModemOptions(TModemOptions& options) { options = TModemOptions{}; }
#ifdef _WIN32
void DefaultChrome(TChrome& chrome) { chrome = TChrome{}; }
#endif
void DefaultFindOptions(TFindOptions& options) { options = TFindOptions{}; }
void DefaultClientAppOptions(TClientAppOptions& options) { options = TClientAppOptions{}; }

TComPort StrToComPort(const std::string& text) {
  for (int i = 0; i < 9; ++i)
    if (SameText(text, ComPortToStr(TComPort(i)))) return TComPort(i);
  return cpCOM2;
}

TDialMethod StrToDialMethod(const std::string& text) {
  return TDialMethod(IndexOfName(DialMethodNames, text, dmTone));
}

TSpeakerVolume StrToSpeakerVolume(const std::string& text) {
  return TSpeakerVolume(IndexOfName(SpeakerVolumeNames, text, svMedium));
}

std::string ComPortToStr(TComPort port) { return "COM" + std::to_string(int(port) + 1); }
std::string DialMethodToStr(TDialMethod method) { return DialMethodNames[method & 1]; }
std::string SpeakerVolumeToStr(TSpeakerVolume volume) { return SpeakerVolumeNames[volume & 3]; }

std::uint8_t CheckDefaultUserAction(int value) { return value >= 0 && value <= 8 ? std::uint8_t(value) : 0; }
std::int32_t CheckEscapeAction(int value) { return value >= 0 && value <= 2 ? value : 2; }
std::int32_t CheckLastActiveTab(int value) { return value < 0 ? 0 : value; }
std::uint8_t CheckLastCopyAction(int value) { return value >= 0 && value <= 5 ? std::uint8_t(value) : 0; }
std::int32_t CheckTVSortType(int value) { return value >= 0 && value <= 3 ? value : 0; }

}  // namespace dialora
