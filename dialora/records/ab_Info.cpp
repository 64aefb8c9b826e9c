#include "ab_Info.h"

#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "gen_misc.h"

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

void ReadABOptions(classlib::TCustomIniFile& ini, TABOptions& o) {
  const std::string s = ABOptionsKeys[0];
  o.AutoCollapse = ini.ReadBool(s, "AutoCollapse", o.AutoCollapse);
  o.AutoExpand = ini.ReadBool(s, "AutoExpand", o.AutoExpand);
  o.AutoRegisterFileType = ini.ReadBool(s, "AutoRegisterFileType", o.AutoRegisterFileType);
  o.AutoRegisterPrompt = ini.ReadBool(s, "AutoRegisterPrompt", o.AutoRegisterPrompt);
  o.AutoSave = ini.ReadBool(s, "AutoSave", o.AutoSave);
  o.AutoSaveAlways = ini.ReadBool(s, "AutoSaveAlways", o.AutoSaveAlways);
  o.BackupData = ini.ReadBool(s, "BackupData", o.BackupData);
  o.BackupExtAppend = ini.ReadBool(s, "BackupExtAppend", o.BackupExtAppend);
  o.ConfirmUserAction = ini.ReadBool(s, "ConfirmUserAction", o.ConfirmUserAction);
  o.ConfirmDLRPORTStart = ini.ReadBool(s, "ConfirmDLRPORTStart", o.ConfirmDLRPORTStart);
  o.ConfirmDelete = ini.ReadBool(s, "ConfirmDelete", o.ConfirmDelete);
  o.ConfirmExit = ini.ReadBool(s, "ConfirmExit", o.ConfirmExit);
  o.DateIsLong = ini.ReadBool(s, "DateIsLong", o.DateIsLong);
  o.Debug = ini.ReadBool(s, "Debug", o.Debug);
  o.DefaultUserAction = CheckDefaultUserAction(ini.ReadInteger(s, "DefaultUserAction", 0));
  o.DisableFolderMon = ini.ReadBool(s, "DisableFolderMon", o.DisableFolderMon);
  o.DuplicateWarning = ini.ReadBool(s, "DuplicateWarning", o.DuplicateWarning);
  o.EditLockedAddresses = ini.ReadBool(s, "EditLockedAddresses", o.EditLockedAddresses);
  o.EnterEdits = ini.ReadBool(s, "EnterEdits", o.EnterEdits);
  o.EscapeAction = CheckEscapeAction(ini.ReadInteger(s, "EscapeAction", o.EscapeAction));
  o.FirstNameFirst = ini.ReadBool(s, "FirstNameFirst", o.FirstNameFirst);
  o.GrayIndexBtns = ini.ReadBool(s, "GrayIndexBtns", o.GrayIndexBtns);
  o.HideBlankFields = ini.ReadBool(s, "HideBlankFields", o.HideBlankFields);
  o.HiLabels = ini.ReadBool(s, "HiLabels", o.HiLabels);
  o.HotKeyActivate = ini.ReadBool(s, "HotKeyActivate", o.HotKeyActivate);
  o.HotKeyWarn = ini.ReadBool(s, "HotKeyWarn", o.HotKeyWarn);
  o.IconFolder = NormalizeFolderName(ini.ReadString(s, "IconFolder", ""));
  o.IconInTray = ini.ReadBool(s, "IconInTray", o.IconInTray);
  o.IgnoreFieldSet = ini.ReadBool(s, "IgnoreFieldSet", o.IgnoreFieldSet);
  o.LanguageFile = ini.ReadString(s, "LanguageFile", o.LanguageFile);
  if (!o.LanguageFile.empty()) o.LanguageFile = LanguageFolder + o.LanguageFile;
  o.LanguageFileUse = ini.ReadBool(s, "LanguageFileUse", o.LanguageFileUse);
  o.LastCopyAction = CheckLastCopyAction(ini.ReadInteger(s, "LastCopyAction", o.LastCopyAction));
  o.LastCopyFields = ini.ReadBool(s, "LastCopyFields", o.LastCopyFields);
  o.LastVersion = ini.ReadString(s, "LastVersion", o.LastVersion);
  o.LinkMarker = ini.ReadString(s, "LinkMarker", o.LinkMarker);
  o.LVFullRowSelect = ini.ReadBool(s, "LVFullRowSelect", o.LVFullRowSelect);
  o.LVGridlines = ini.ReadBool(s, "LVGridlines", o.LVGridlines);
  o.LastActiveTab = CheckLastActiveTab(ini.ReadInteger(s, "LastActiveTab", o.LastActiveTab));
  o.LastCallNumber = ini.ReadString(s, "LastCallNumber", o.LastCallNumber);
  o.LastCallName = ini.ReadString(s, "LastCallName", o.LastCallName);
  o.LastCopyPath = ini.ReadString(s, "LastCopyPath", o.LastCopyPath);
  o.LastExportPath = ini.ReadString(s, "LastExportPath", o.LastExportPath);
  o.LastFile = ini.ReadString(s, "LastFile", o.LastFile);
  o.LoadLastFile = ini.ReadBool(s, "LoadLastFile", o.LoadLastFile);
  o.LoadSpecificFile = ini.ReadBool(s, "LoadSpecificFile", o.LoadSpecificFile);
  o.MinimizeOnLaunchURL = ini.ReadBool(s, "MinimizeOnLaunchURL", o.MinimizeOnLaunchURL);
  o.MRUCount = ini.ReadInteger(s, "MRUCount", o.MRUCount);
  o.MRUFullPath = ini.ReadBool(s, "MRUFullPath", o.MRUFullPath);
  o.MRUSubmenu = ini.ReadBool(s, "MRUSubmenu", o.MRUSubmenu);
  o.MRUUse = ini.ReadBool(s, "MRUUse", o.MRUUse);
  o.NoRegistry = ini.ReadBool(s, "NoRegistry", o.NoRegistry);
  o.OpenFloppyReadOnly = ini.ReadBool(s, "OpenFloppyReadOnly", o.OpenFloppyReadOnly);
  o.OpenNetworkReadOnly = ini.ReadBool(s, "OpenNetworkReadOnly", o.OpenNetworkReadOnly);
  o.OpenReadOnlyWarn = ini.ReadBool(s, "OpenReadOnlyWarn", o.OpenReadOnlyWarn);
  o.PhoneBookToLoad = ini.ReadString(s, "PhoneBookToLoad", o.PhoneBookToLoad);
  o.ShowIndexToolbar = ini.ReadBool(s, "ShowIndexToolbar", o.ShowIndexToolbar);
  o.ShowCategoryImg = ini.ReadBool(s, "ShowCategoryImg", o.ShowCategoryImg);
  o.ShowMainToolbar = ini.ReadBool(s, "ShowMainToolbar", o.ShowMainToolbar);
  o.ShowTooltips = ini.ReadBool(s, "ShowTooltips", o.ShowTooltips);
  o.SingleInstance = ini.ReadBool(s, "SingleInstance", o.SingleInstance);
  o.SortCategories = ini.ReadBool(s, "SortCategories", o.SortCategories);
  o.StartMinimized = ini.ReadBool(s, "StartMinimized", o.StartMinimized);
  o.TabbedView = ini.ReadBool(s, "TabbedView", o.TabbedView);
  o.TabMainOrder = ini.ReadString(s, "TabMainOrder", o.TabMainOrder);
  o.TabsAreButtons = ini.ReadBool(s, "TabsAreButtons", o.TabsAreButtons);
  o.TipOfTheDay = ini.ReadBool(s, "TipOfTheDay", o.TipOfTheDay);
  o.TipLastTip = ini.ReadInteger(s, "TipLastTip", o.TipLastTip);
  o.TitleHistory = ini.ReadString(s, "TitleHistory", o.TitleHistory);
  o.ToolbarFlat = ini.ReadBool(s, "ToolbarFlat", o.ToolbarFlat);
  o.TVAlphabetBold = ini.ReadBool(s, "TVAlphabetBold", o.TVAlphabetBold);
  o.TVAutoScroll = ini.ReadBool(s, "TVAutoScroll", o.TVAutoScroll);
  o.TVCheckBoxes = ini.ReadBool(s, "TVCheckBoxes", o.TVCheckBoxes);
  o.TVFontUpdate = ini.ReadBool(s, "TVFontUpdate", o.TVFontUpdate);
  o.TotTrack = ini.ReadBool(s, "TotTrack", o.TotTrack);
  o.TVRightSelect = ini.ReadBool(s, "TVRightSelect", o.TVRightSelect);
  o.TVShowHint = ini.ReadBool(s, "TVShowHint", o.TVShowHint);
  o.TVSortType = CheckTVSortType(ini.ReadInteger(s, "TVSortType", o.TVSortType));
  o.UserFieldSet = ini.ReadString(s, "UserFieldSet", "");
}

void ReadModemOptions(classlib::TCustomIniFile& ini, TModemOptions& o) {
  const std::string s = ModemOptionsKeys[0];
  o.AnimateIcon = ini.ReadBool(s, "AnimateIcon", o.AnimateIcon);
  o.AutoCloseForm = ini.ReadBool(s, "AutoCloseForm", o.AutoCloseForm);
  o.BusyRedial = ini.ReadBool(s, "BusyRedial", o.BusyRedial);
  o.BusyRedialCount = ini.ReadInteger(s, "BusyRedialCount", o.BusyRedialCount);
  o.BusyRedialWait = ini.ReadInteger(s, "BusyRedialWait", o.BusyRedialWait);
  o.ComPort = StrToComPort(ini.ReadString(s, "ComPort", ComPortToStr(o.ComPort)));
  o.DialPrefix = ini.ReadString(s, "DialPrefix", o.DialPrefix);
  o.Enabled = ini.ReadBool(s, "Enabled", o.Enabled);
  o.Method = StrToDialMethod(ini.ReadString(s, "Method", DialMethodToStr(o.Method)));
  o.Volume = StrToSpeakerVolume(ini.ReadString(s, "Volume", SpeakerVolumeToStr(o.Volume)));
  o.WaitForTone = ini.ReadBool(s, "WaitForTone", o.WaitForTone);
}

void ReadFindOptions(classlib::TCustomIniFile& ini, TFindOptions& o) {
  const std::string s = FindOptionsKeys[0];
  o.AllCategories = ini.ReadBool(s, "AllCategories", o.AllCategories);
  o.AllFields = ini.ReadBool(s, "AllFields", o.AllFields);
  o.EntireScope = ini.ReadBool(s, "EntireScope", o.EntireScope);
  o.FieldSet = ini.ReadString(s, "FieldSet", o.FieldSet);
  o.History = ini.ReadString(s, "History", o.History);
  o.HistoryMaxCnt = ini.ReadInteger(s, "HistoryMaxCnt", o.HistoryMaxCnt);
  o.MatchCase = ini.ReadBool(s, "MatchCase", o.MatchCase);
  o.VisibleOnly = ini.ReadBool(s, "VisibleOnly", o.VisibleOnly);
  o.WholeWordsOnly = ini.ReadBool(s, "WholeWordsOnly", o.WholeWordsOnly);
  o.Wrap = ini.ReadBool(s, "Wrap", o.Wrap);
}


// Strings go between double quotes: the profile reader takes one pair off
// again, so leading and trailing blanks (" >") survive the round trip.
namespace {
void WriteQuoted(classlib::TCustomIniFile& ini, const std::string& section, const std::string& key,
                 const std::string& value) {
  ini.WriteString(section, key, "\"" + value + "\"");
}
}  // namespace

void WriteABOptions(classlib::TCustomIniFile& ini, const TABOptions& o, const std::string& hotKeyText) {
  const std::string s = ABOptionsKeys[0];
  auto quoted = [&](const char* key, const std::string& value) { WriteQuoted(ini, s, key, value); };
  ini.WriteBool(s, "AutoCollapse", o.AutoCollapse);
  ini.WriteBool(s, "AutoExpand", o.AutoExpand);
  ini.WriteBool(s, "AutoRegisterFileType", o.AutoRegisterFileType);
  ini.WriteBool(s, "AutoRegisterPrompt", o.AutoRegisterPrompt);
  ini.WriteBool(s, "AutoSave", o.AutoSave);
  ini.WriteBool(s, "AutoSaveAlways", o.AutoSaveAlways);
  ini.WriteBool(s, "BackupData", o.BackupData);
  ini.WriteBool(s, "BackupExtAppend", o.BackupExtAppend);
  ini.WriteBool(s, "ConfirmUserAction", o.ConfirmUserAction);
  ini.WriteBool(s, "ConfirmDLRPORTStart", o.ConfirmDLRPORTStart);
  ini.WriteBool(s, "ConfirmDelete", o.ConfirmDelete);
  ini.WriteBool(s, "ConfirmExit", o.ConfirmExit);
  ini.WriteBool(s, "DateIsLong", o.DateIsLong);
  ini.WriteBool(s, "Debug", o.Debug);
  ini.WriteInteger(s, "DefaultUserAction", o.DefaultUserAction);
  ini.WriteBool(s, "DisableFolderMon", o.DisableFolderMon);
  ini.WriteBool(s, "DuplicateWarning", o.DuplicateWarning);
  ini.WriteBool(s, "EditLockedAddresses", o.EditLockedAddresses);
  ini.WriteBool(s, "EnterEdits", o.EnterEdits);
  ini.WriteInteger(s, "EscapeAction", o.EscapeAction);
  ini.WriteBool(s, "FirstNameFirst", o.FirstNameFirst);
  ini.WriteBool(s, "GrayIndexBtns", o.GrayIndexBtns);
  ini.WriteString(s, "HotKey", hotKeyText);
  ini.WriteBool(s, "HotKeyActivate", o.HotKeyActivate);
  ini.WriteBool(s, "HotKeyWarn", o.HotKeyWarn);
  quoted("IconFolder", o.IconFolder);
  ini.WriteBool(s, "IconInTray", o.IconInTray);
  ini.WriteBool(s, "IgnoreFieldSet", o.IgnoreFieldSet);
  quoted("LanguageFile", classlib::ExtractFileName(o.LanguageFile));
  ini.WriteBool(s, "LanguageFileUse", o.LanguageFileUse);
  ini.WriteInteger(s, "LastCopyAction", o.LastCopyAction);
  ini.WriteBool(s, "LastCopyFields", o.LastCopyFields);
  quoted("LinkMarker", o.LinkMarker);
  quoted("LastVersion", ProgramVersion);
  ini.WriteBool(s, "LVFullRowSelect", o.LVFullRowSelect);
  ini.WriteBool(s, "LVGridlines", o.LVGridlines);
  ini.WriteInteger(s, "LastActiveTab", o.LastActiveTab);
  quoted("LastCallNumber", o.LastCallNumber);
  quoted("LastCallName", o.LastCallName);
  quoted("LastCopyPath", o.LastCopyPath);
  quoted("LastExportPath", o.LastExportPath);
  quoted("LastFile", o.LastFile);
  ini.WriteBool(s, "LoadLastFile", o.LoadLastFile);
  ini.WriteBool(s, "LoadSpecificFile", o.LoadSpecificFile);
  ini.WriteBool(s, "MinimizeOnLaunchURL", o.MinimizeOnLaunchURL);
  ini.WriteInteger(s, "MRUCount", o.MRUCount);
  ini.WriteBool(s, "MRUFullPath", o.MRUFullPath);
  ini.WriteBool(s, "MRUSubmenu", o.MRUSubmenu);
  ini.WriteBool(s, "MRUUse", o.MRUUse);
  ini.WriteBool(s, "NoRegistry", o.NoRegistry);
  ini.WriteBool(s, "OpenFloppyReadOnly", o.OpenFloppyReadOnly);
  ini.WriteBool(s, "OpenNetworkReadOnly", o.OpenNetworkReadOnly);
  ini.WriteBool(s, "OpenReadOnlyWarn", o.OpenReadOnlyWarn);
  quoted("PhoneBookToLoad", o.PhoneBookToLoad);
  ini.WriteBool(s, "ShowTooltips", o.ShowTooltips);
  ini.WriteBool(s, "SingleInstance", o.SingleInstance);
  ini.WriteBool(s, "SortCategories", o.SortCategories);
  ini.WriteBool(s, "StartMinimized", o.StartMinimized);
  ini.WriteBool(s, "TabbedView", o.TabbedView);
  quoted("TabMainOrder", o.TabMainOrder);
  ini.WriteBool(s, "TabsAreButtons", o.TabsAreButtons);
  ini.WriteBool(s, "TipOfTheDay", o.TipOfTheDay);
  ini.WriteInteger(s, "TipLastTip", o.TipLastTip);
  quoted("TitleHistory", o.TitleHistory);
  ini.WriteBool(s, "ToolbarFlat", o.ToolbarFlat);
  ini.WriteBool(s, "TVAlphabetBold", o.TVAlphabetBold);
  ini.WriteBool(s, "TVAutoScroll", o.TVAutoScroll);
  ini.WriteBool(s, "TVCheckBoxes", o.TVCheckBoxes);
  ini.WriteBool(s, "TVFontUpdate", o.TVFontUpdate);
  ini.WriteBool(s, "TotTrack", o.TotTrack);
  ini.WriteBool(s, "TVRightSelect", o.TVRightSelect);
  ini.WriteBool(s, "HideBlankFields", o.HideBlankFields);
  ini.WriteBool(s, "HiLabels", o.HiLabels);
  quoted("UserFieldSet", o.UserFieldSet);
  ini.WriteBool(s, "TVShowHint", o.TVShowHint);
  ini.WriteInteger(s, "TVSortType", o.TVSortType);
  ini.WriteBool(s, "ShowIndexToolbar", o.ShowIndexToolbar);
  ini.WriteBool(s, "ShowCategoryImg", o.ShowCategoryImg);
  ini.WriteBool(s, "ShowMainToolbar", o.ShowMainToolbar);
}

void WriteModemOptions(classlib::TCustomIniFile& ini, const TModemOptions& o) {
  const std::string s = ModemOptionsKeys[0];
  ini.WriteBool(s, "AnimateIcon", o.AnimateIcon);
  ini.WriteBool(s, "AutoCloseForm", o.AutoCloseForm);
  ini.WriteBool(s, "BusyRedial", o.BusyRedial);
  ini.WriteInteger(s, "BusyRedialCount", o.BusyRedialCount);
  ini.WriteInteger(s, "BusyRedialWait", o.BusyRedialWait);
  WriteQuoted(ini, s, "ComPort", ComPortToStr(o.ComPort));
  WriteQuoted(ini, s, "DialPrefix", o.DialPrefix);
  ini.WriteBool(s, "Enabled", o.Enabled);
  WriteQuoted(ini, s, "Method", DialMethodToStr(o.Method));
  WriteQuoted(ini, s, "Volume", SpeakerVolumeToStr(o.Volume));
  ini.WriteBool(s, "WaitForTone", o.WaitForTone);
}

// The category set and the search text stay with the session: never written.
void WriteFindOptions(classlib::TCustomIniFile& ini, const TFindOptions& o) {
  const std::string s = FindOptionsKeys[0];
  ini.WriteBool(s, "AllCategories", o.AllCategories);
  ini.WriteBool(s, "AllFields", o.AllFields);
  ini.WriteBool(s, "EntireScope", o.EntireScope);
  WriteQuoted(ini, s, "FieldSet", o.FieldSet);
  WriteQuoted(ini, s, "History", o.History);
  ini.WriteInteger(s, "HistoryMaxCnt", o.HistoryMaxCnt);
  ini.WriteBool(s, "MatchCase", o.MatchCase);
  ini.WriteBool(s, "VisibleOnly", o.VisibleOnly);
  ini.WriteBool(s, "WholeWordsOnly", o.WholeWordsOnly);
  ini.WriteBool(s, "Wrap", o.Wrap);
}

}  // namespace dialora
