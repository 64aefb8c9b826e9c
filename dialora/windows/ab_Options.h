// The options dialog: five pages of the address book's settings, the editor
// of the main window's colours and fonts, and the door to the template that
// prefills every new address. It edits copies; the caller takes them back on
// OK. Windows only.
#pragma once

#include <array>
#include <functional>
#include <string>

#include <classlib/ComCtrls.h>
#include <classlib/Dialogs.h>
#include <classlib/Forms.h>
#include <classlib/Spin.h>
#include <classlib/StdCtrls.h>

#include "ComCtrlsEx.h"
#include "ToolEdit.h"
#include "ab_Info.h"
#include "ab_OKDialog.h"
#include "ab_entry.h"

namespace dialora {

inline constexpr const char* sModemRestartNotice = "This setting will take effect after you have restarted the program.";
inline constexpr const char* sResetChromeQuery = "OK to reset all fonts and colors to default values?";
inline constexpr const char* sNoDefaultEntry = "Default Entry not assigned. You've found a bug!";

// The four chromes in the order the dialog and the main window keep them.
enum TChromeIndex { chLabels, chMain, chMemo, chTabs };
using TChromes = std::array<TChrome, 4>;

// The nine parts of the main window the chrome page edits.
enum TChromeItem {
  ciMainFont,
  ciMainBackground,
  ciMemoFont,
  ciMemoBackground,
  ciTabColor,
  ciInactiveTabColor,
  ciLabelsFont,
  ciLabelsHoverColor,
  ciLabelsHoverBackground
};
extern const std::array<const char*, 9> ChromeItemNames;
bool ChromeItemIsFont(int item);

class TForm_Options;
// Edits the template entry modally; true when it was closed with OK.
using TTemplateEditor = std::function<bool(TForm_Options& owner, TEntry& entry)>;
// The address editor on the template: no name is required of it, and it
// keeps no window position of its own.
bool EditTemplateEntry(TForm_Options& owner, TEntry& entry);

class TForm_Options : public TOKDialog {
  CLASSLIB_CLASS(TForm_Options, TOKDialog)

 public:
  explicit TForm_Options(classlib::TComponent* AOwner) : TOKDialog(AOwner) {}

  // The copies the dialog edits: handed in before it shows, read back after
  // OK.
  TABOptions Options;
  TModemOptions ModemOptions;
  TChromes Chromes;
  // The client programs: not in the settings file, so the dialog starts
  // from the factory slots unless the caller hands its own.
  TClientAppOptions ClientAppOptions;
  // The template list that prefills new addresses and the file it is kept
  // in; without a list "&Prefill fields..." can only say so.
  TEntryList* DefaultEntries = nullptr;
  std::string DefaultEntriesFile;
  TTemplateEditor TemplateEditor = EditTemplateEntry;

  int CurrentChromeItem() const { return FChromeItem; }

  classlib::TButton* Button_OK = nullptr;
  classlib::TButton* Button_Cancel = nullptr;
  classlib::TButton* Button1 = nullptr;
  TPageExControl* Pages = nullptr;
  TTabExSheet* Page_Main = nullptr;
  TTabExSheet* Page_Actions = nullptr;
  TTabExSheet* Page_Modem = nullptr;
  TTabExSheet* Page_Settings = nullptr;
  TTabExSheet* Page_Chrome = nullptr;
  classlib::TFontDialog* FontDialog = nullptr;
  classlib::TColorDialog* ColorDialog = nullptr;

  // Main
  classlib::TCheckBox* checkbox_ConfirmExit = nullptr;
  classlib::TCheckBox* checkbox_ConfirmDelete = nullptr;
  classlib::TCheckBox* checkbox_IconInTray = nullptr;
  classlib::TCheckBox* checkbox_StartMinimized = nullptr;
  classlib::TCheckBox* checkbox_AutoSave = nullptr;
  classlib::TCheckBox* checkbox_AutoSaveAlways = nullptr;
  classlib::TCheckBox* checkbox_MakeBackup = nullptr;
  classlib::TCheckBox* CheckBox_SingleInstance = nullptr;
  classlib::TCheckBox* CheckBox_EditLockedAddresses = nullptr;
  classlib::TCheckBox* CheckBox_MinimizeOnURL = nullptr;
  classlib::TGroupBox* Group_Startup = nullptr;
  classlib::TCheckBox* checkbox_LoadLastFile = nullptr;
  classlib::TCheckBox* checkbox_LoadSpecificFile = nullptr;
  TFilenameEdit* edit_PhoneBookToLoad = nullptr;
  // Actions
  classlib::TComboBox* Combo_UserAction = nullptr;
  classlib::TComboBox* Combo_Enter = nullptr;
  classlib::TCheckBox* checkbox_ConfirmUserAction = nullptr;
  classlib::TComboBox* Combo_EscapeAction = nullptr;
  classlib::TCheckBox* CheckBox_HotKey = nullptr;
  classlib::THotKey* Edit_HotKey = nullptr;
  classlib::TCheckBox* CheckBox_OpenNetworkReadOnly = nullptr;
  classlib::TCheckBox* CheckBox_OpenFloppyReadOnly = nullptr;
  // Modem
  classlib::TCheckBox* CheckBox_EnableModem = nullptr;
  classlib::TRadioButton* Radio_DialPulse = nullptr;
  classlib::TRadioButton* Radio_DialTone = nullptr;
  classlib::TCheckBox* CheckBox_WaitForTone = nullptr;
  classlib::TLabel* Label_ModemDialPrefix = nullptr;
  classlib::TEdit* Edit_ModemDialPrefix = nullptr;
  classlib::TLabel* Label_ComPort = nullptr;
  classlib::TComboBox* Combo_ComPort = nullptr;
  classlib::TLabel* Label_Volume = nullptr;
  classlib::TComboBox* Combo_Volume = nullptr;
  classlib::TCheckBox* CheckBox_DialIconAnimate = nullptr;
  classlib::TCheckBox* CheckBox_DialFormAutoClose = nullptr;
  classlib::TCheckBox* CheckBox_BusyRedial = nullptr;
  classlib::TSpinEdit* Spin_BusyRedialCount = nullptr;
  classlib::TLabel* Label_BusyRedialTimes = nullptr;
  // Settings
  classlib::TCheckBox* CheckBox_MRUUse = nullptr;
  classlib::TSpinEdit* spin_MRUCount = nullptr;
  classlib::TCheckBox* CheckBox_MRUSubmenu = nullptr;
  classlib::TEdit* Edit_LinkMarker = nullptr;
  classlib::TCheckBox* CheckBox_MemoWrap = nullptr;
  classlib::TCheckBox* CheckBox_Tooltips = nullptr;
  classlib::TCheckBox* checkbox_AutoExpand = nullptr;
  classlib::TCheckBox* CheckBox_AutoCollapse = nullptr;
  classlib::TCheckBox* CheckBox_TVAutoScroll = nullptr;
  classlib::TCheckBox* CheckBox_AutoRegisterFileType = nullptr;
  classlib::TCheckBox* CheckBox_AutoRegisterPrompt = nullptr;
  classlib::TCheckBox* checkbox_ToolbarFlat = nullptr;
  classlib::TButton* Button_EditApps = nullptr;
  classlib::TButton* Button_PrefillFields = nullptr;
  // Chrome
  classlib::TComboBox* Combo_ChromeItem = nullptr;
  classlib::TButton* BTN_Font = nullptr;
  classlib::TButton* BTN_Color = nullptr;
  classlib::TEdit* Edit_Sample = nullptr;
  classlib::TLabel* Label_Label = nullptr;
  classlib::TLabel* Label_LabelHi = nullptr;
  classlib::TCheckBox* CheckBox_HighlightControlLabels = nullptr;
  classlib::TCheckBox* CheckBox_FontHiUnderline = nullptr;
  classlib::TCheckBox* checkbox_MultilineTabs = nullptr;
  classlib::TCheckBox* CheckBox_TabsAreButtons = nullptr;
  classlib::TCheckBox* checkbox_LVFullRowSelect = nullptr;
  classlib::TCheckBox* checkbox_LVGridlines = nullptr;
  classlib::TCheckBox* CheckBox_GrayIndexBtns = nullptr;
  classlib::TButton* Button_Defaults = nullptr;

  void FormCreate(classlib::TObject* Sender);
  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void Button_OKClick(classlib::TObject* Sender);
  void Button_CancelClick(classlib::TObject* Sender);
  void Button1Click(classlib::TObject* Sender);
  void CheckBox_MRUUseClick(classlib::TObject* Sender);
  void checkbox_LoadSpecificFileClick(classlib::TObject* Sender);
  void checkbox_LoadLastFileClick(classlib::TObject* Sender);
  void checkbox_AutoSaveClick(classlib::TObject* Sender);
  void CheckBox_HotKeyClick(classlib::TObject* Sender);
  void CheckBox_AutoRegisterFileTypeClick(classlib::TObject* Sender);
  void CheckBox_EnableModemClick(classlib::TObject* Sender);
  void CheckBox_BusyRedialClick(classlib::TObject* Sender);
  void CheckBox_TooltipsClick(classlib::TObject* Sender);
  void Combo_ChromeItemChange(classlib::TObject* Sender);
  void BTN_FontClick(classlib::TObject* Sender);
  void BTN_ColorClick(classlib::TObject* Sender);
  void CheckBox_HighlightControlLabelsClick(classlib::TObject* Sender);
  void CheckBox_FontHiUnderlineClick(classlib::TObject* Sender);
  void Button_DefaultsClick(classlib::TObject* Sender);
  void Button_PrefillFieldsClick(classlib::TObject* Sender);

 protected:
  bool ListDroppedDown() const override;

 private:
  void ResetChromes();
  void SelectChromeItem(int item, bool storePrevious);
  void StoreChromeItem();
  void DrawSamples();
  void DrawLabelSamples();
  void SetModemControls(bool enabled);
  void UpdateBusyRedial(bool focus);
  void UpdateMRU(bool focus);
  void ControlsToRecords();
  void RecordsToControls();

  int FChromeItem = -1;
  bool FFirstActivation = true;
  bool FModemNoticeShown = false;
};

// What the options command hands the dialog and takes back.
struct TOptionsSettings {
  TABOptions& Options;
  TModemOptions& ModemOptions;
  TChrome& LabelsChrome;
  TChrome& MainChrome;
  TChrome& MemoChrome;
  TChrome& TabsChrome;
  TEntryList* DefaultEntries = nullptr;
  std::string DefaultEntriesFile;
  // Started without a template (the nodef switch): no prefilling.
  bool NoDefaultEntry = false;
  // Empty: the address editor.
  TTemplateEditor TemplateEditor;
  TClientAppOptions* ClientAppOptions = nullptr;
};

// Copies the settings into a new dialog, shows it modally and, on OK, copies
// the dialog's records back; true then, and the caller applies and saves
// them. Cancel leaves the settings as they were.
bool ShowOptionsDialog(classlib::TComponent* owner, TOptionsSettings& settings);

}  // namespace dialora
