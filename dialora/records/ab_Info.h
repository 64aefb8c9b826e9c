// The settings of the address book as plain records, one per section of the
// settings file, with their factory defaults, key tables and name converters.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#ifdef _WIN32
#include <classlib/Graphics.h>
#endif

namespace classlib {
class TCustomIniFile;
}

namespace dialora {

extern const char* const ProgramVersion;  // "1.2"

// General options, section "ABOptions"; every field's key is its name.
struct TABOptions {
  bool AutoCollapse = false;
  bool AutoExpand = true;
  bool AutoRegisterFileType = true;
  bool AutoRegisterPrompt = false;
  bool AutoSave = true;
  bool AutoSaveAlways = false;
  bool BackupData = true;
  bool BackupExtAppend = false;
  bool ConfirmUserAction = true;
  bool ConfirmDLRPORTStart = true;
  bool ConfirmDelete = true;
  bool ConfirmExit = false;
  bool DateIsLong = true;
  bool Debug = false;
  std::uint8_t DefaultUserAction = 0;
  bool DisableFolderMon = false;
  bool DuplicateWarning = false;
  bool EditLockedAddresses = true;
  bool EnterEdits = true;
  std::int32_t EscapeAction = 2;
  bool FirstNameFirst = true;
  bool GrayIndexBtns = true;
  bool HideBlankFields = true;
  bool HiLabels = true;
  std::uint16_t HotKey = 0x607A;  // the class library's shortcut value: Ctrl+Shift+F11
  bool HotKeyActivate = true;
  bool HotKeyWarn = true;
  std::string IconFolder = "";
  bool IconInTray = true;
  bool IgnoreFieldSet = false;
  std::string LanguageFile = "";
  bool LanguageFileUse = false;
  std::uint8_t LastCopyAction = 0;
  bool LastCopyFields = false;
  std::string LastVersion = "1.2";
  std::string LinkMarker = " >";
  bool LVFullRowSelect = true;
  bool LVGridlines = true;
  std::int32_t LastActiveTab = 0;
  std::string LastCallNumber = "";
  std::string LastCallName = "";
  std::string LastCopyPath = "";
  std::string LastExportPath = "";
  std::string LastFile = "";
  bool LoadLastFile = true;
  bool LoadSpecificFile = false;
  bool MinimizeOnLaunchURL = false;
  std::int32_t MRUCount = 5;
  bool MRUFullPath = true;
  bool MRUSubmenu = true;
  bool MRUUse = true;
  bool NoRegistry = false;
  bool OpenFloppyReadOnly = false;
  bool OpenNetworkReadOnly = false;
  bool OpenReadOnlyWarn = true;
  std::string PhoneBookToLoad = "";
  bool ShowIndexToolbar = true;
  bool ShowCategoryImg = true;
  bool ShowMainToolbar = true;
  bool ShowTooltips = true;
  bool SingleInstance = true;
  bool SortCategories = false;
  bool StartMinimized = false;
  bool TabbedView = false;
  std::string TabMainOrder = "";
  bool TabsAreButtons = false;
  bool TipOfTheDay = true;
  std::int32_t TipLastTip = -1;
  std::string TitleHistory = "Mr.|Miss|Mrs.|Ms.|Dr.|Prof.";
  bool ToolbarFlat = true;
  bool TVAlphabetBold = false;
  bool TVAutoScroll = true;
  bool TVCheckBoxes = false;
  bool TVFontUpdate = false;
  bool TotTrack = true;
  bool TVRightSelect = true;
  bool TVShowHint = false;
  std::int32_t TVSortType = 1;
  std::string UserFieldSet = "";};

enum TComPort : std::uint8_t { cpCOM1, cpCOM2, cpCOM3, cpCOM4, cpCOM5, cpCOM6, cpCOM7, cpCOM8, cpCOM9 };
enum TDialMethod : std::uint8_t { dmTone, dmPulse };
enum TSpeakerVolume : std::uint8_t { svSilent, svLow, svMedium, svHigh };

// The dialer, section "ModemOptions".
struct TModemOptions {
  bool AnimateIcon = true;
  bool AutoCloseForm = true;
  bool BusyRedial = true;
  std::int32_t BusyRedialCount = 5;
  std::int32_t BusyRedialWait = 5;  // seconds
  TComPort ComPort = cpCOM2;
  std::string DialPrefix;
  bool Enabled = false;
  TDialMethod Method = dmTone;
  TSpeakerVolume Volume = svMedium;
  bool WaitForTone = false;
};

#ifdef _WIN32
// Colours and font of one part of the main window; the main window keeps four,
// in sections of their own. Windows only: it uses the class library's colour
// and font types.
struct TChrome {
  classlib::TColor BGColor = classlib::clWindow;
  classlib::TColor BGHiColor = classlib::clHighlight;
  std::uint8_t FontCharset = 1;  // the default character set
  classlib::TColor FontColor = classlib::clWindowText;
  classlib::TColor FontHiColor = classlib::clHighlightText;
  bool FontHiUnderline = true;
  std::string FontName = "MS Sans Serif";
  std::int32_t FontSize = 8;
  classlib::TFontStyles FontStyle;
  bool FontWrap = true;
};
void DefaultChrome(TChrome& chrome);
#endif

// The find dialog and find-next; FindPending, FindPosition and Text are not stored.
struct TFindOptions {
  bool AllCategories = true;
  bool AllFields = true;
  bool EntireScope = false;
  std::string FieldSet;
  bool FindPending = true;
  std::string History;
  std::int32_t HistoryMaxCnt = 9;
  std::int32_t FindPosition = 0;
  bool MatchCase = false;
  std::string Text;
  bool VisibleOnly = false;
  bool WholeWordsOnly = false;
  bool Wrap = false;
};

struct TClientApp {
  std::string Program;
  std::string Command;
  bool UseSystem = true;
};

// Client programs, one slot per kind of ClientAppNames.
struct TClientAppOptions {
  std::array<TClientApp, 5> Apps;
};

using TABOptionsIniStr = std::array<const char*, 80>;
using TModemOptionsIniStr = std::array<const char*, 12>;
using TChromeIniStr = std::array<const char*, 10>;
using TFindOptionsIniStr = std::array<const char*, 13>;
using TClientAppOptionsIniStr = std::array<const char*, 16>;

// First string: the section name (TChrome has none).
extern const TABOptionsIniStr ABOptionsKeys;
extern const TModemOptionsIniStr ModemOptionsKeys;
extern const TChromeIniStr ChromeKeys;
extern const TFindOptionsIniStr FindOptionsKeys;
extern const TClientAppOptionsIniStr ClientAppOptionsKeys;
extern const std::array<const char*, 4> ChromeSections;

extern const std::array<const char*, 4> MergeActionNames;
extern const std::array<const char*, 8> GlobalActionNames;
extern const std::array<const char*, 6> CopyGroupNames;
extern const std::array<const char*, 5> ClientAppNames;
extern const std::array<const char*, 2> BoolStrings;
extern std::string LanguageFolder;

void DefaultABOptions(TABOptions& options);
void DefaultModemOptions(TModemOptions& options);
void DefaultFindOptions(TFindOptions& options);
void DefaultClientAppOptions(TClientAppOptions& options);

// Whole-text matches without regard to case; no match gives COM2, Tone, Medium.
TComPort StrToComPort(const std::string& text);
TDialMethod StrToDialMethod(const std::string& text);
TSpeakerVolume StrToSpeakerVolume(const std::string& text);

// The names the settings file stores for these values.
std::string ComPortToStr(TComPort port);
std::string DialMethodToStr(TDialMethod method);
std::string SpeakerVolumeToStr(TSpeakerVolume volume);

// The ranges the settings file's reader keeps its values in.
std::uint8_t CheckDefaultUserAction(int value);  // 0..8, else 0
std::int32_t CheckEscapeAction(int value);       // 0..2, else 2
std::int32_t CheckLastActiveTab(int value);      // negative gives 0
std::uint8_t CheckLastCopyAction(int value);     // 0..5, else 0
std::int32_t CheckTVSortType(int value);         // 0..3, else 0

// Read the settings file's sections into the records: each key with the
// record's value as its default, except where the value read is kept in its
// range or takes a fixed default (DefaultUserAction, IconFolder and
// UserFieldSet). HotKey is the caller's: its text converts through the
// class library's shortcut names.
void ReadABOptions(classlib::TCustomIniFile& ini, TABOptions& options);
void ReadModemOptions(classlib::TCustomIniFile& ini, TModemOptions& options);
// The write side, in the settings file's key order; the hot key comes as the
// shortcut text the caller makes of it.
void WriteABOptions(classlib::TCustomIniFile& ini, const TABOptions& options, const std::string& hotKeyText);
void WriteModemOptions(classlib::TCustomIniFile& ini, const TModemOptions& options);
void WriteFindOptions(classlib::TCustomIniFile& ini, const TFindOptions& options);
void ReadFindOptions(classlib::TCustomIniFile& ini, TFindOptions& options);

}  // namespace dialora
