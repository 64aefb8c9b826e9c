// The address book's main window: start-up and closing, the book on show
// (tree of letters and addresses, the field list, status bar and caption),
// the file commands and the settings file.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <classlib/ComCtrls.h>
#include <classlib/Dialogs.h>
#include <classlib/ExtCtrls.h>
#include <classlib/Forms.h>
#include <classlib/Menus.h>
#include <classlib/StdCtrls.h>

#include "BrowseDr.h"
#include "ComCtrlsEx.h"
#include "ComboBoxImg.h"
#include "ExtListView.h"
#include "FolderNotify.h"
#include "MRUFList.h"
#include "Placement.h"
#include "TrayShell.h"
#include "ToolCtls.h"
#include "ToolTlbr.h"
#include "TreeEx_win.h"
#include "ab_EntryDef.h"
#include "ab_EntryForm.h"
#include "ab_FileInfo.h"
#include "ab_Options.h"
#include "TipDlg.h"
#include "ab_LanguageSel.h"
#include "ab_Action.h"
#include "ab_AddressActions.h"
#include "ab_DialForm.h"
#include "ab_Info.h"
#include "ab_entry.h"
#include "gen_files.h"
#include "ab_Find.h"
#include "ab_Search.h"
#include "ab_ProcessCommands.h"

namespace dialora {

// The kind of drive a root ("C:\") lies on, as GetDriveTypeA answers; tests
// put their own in place, since no folder here lies on a CD or a network.
using TDriveTypeFunc = std::function<UINT(const std::string& root)>;
extern TDriveTypeFunc DriveTypeOf;

// Where the program lies and what its command line holds (without the
// program): main leaves them to the module and the process; tests put a
// folder and arguments of their own.
extern std::function<std::string()> MainProgramPath;
extern std::function<std::vector<std::string>()> MainArguments;

// The command-line switches.
struct TCommandLineFlags {
  bool Min = false, Setup = false, Debug = false, NoRead = false, NoSave = false, NoDial = false,
       Reg = false, NoReg = false, Retag = false, NoDef = false, SaveIcn = false, NoIcn = false;
};

// Status refresh bits of UpdateStatusInfo.
enum : int {
  usNew = 1,
  usOpened = 2,
  usSaved = 4,
  usChanged = 8,
  usState = 64,
  usFiltered = 256,
};

// The address a tree node stands for; nothing for a letter node.
inline TEntry* EntryOfNode(const TTreeExNode* node) {
  return node ? reinterpret_cast<TEntry*>(node->Data()) : nullptr;
}
// Sets or clears the bold style of a node's own font; nothing without a node.
void SetNodeBold(TTreeExNode* node, bool bold);

class TForm_Main : public classlib::TForm {
  CLASSLIB_CLASS(TForm_Main, classlib::TForm)

 public:
  explicit TForm_Main(classlib::TComponent* AOwner);
  ~TForm_Main() override;

  // --- components of the form resource
  classlib::TMainMenu* MainMenu = nullptr;
  classlib::TMenuItem *MMSave = nullptr, *MMAutoSave = nullptr, *MMEditEntry = nullptr, *MMDeleteentry = nullptr,
                      *MMLockAddress = nullptr, *MMBoldflag = nullptr, *MMTagged = nullptr, *MMClone = nullptr,
                      *MMShortcutlink = nullptr, *MMAddToQD = nullptr, *MMAddToQE = nullptr, *MMJumptoLink = nullptr,
                      *MMCopy = nullptr, *MMHideemptyfields = nullptr, *MMIgnorefieldselection = nullptr,
                      *MMImport = nullptr, *MMExport = nullptr, *MMGivenNameFirst = nullptr;
  classlib::TMenuItem *TMEditAddress = nullptr, *TMDeleteAddress = nullptr, *TMLocked = nullptr, *TMBold = nullptr,
                      *TMTagged = nullptr, *TMAddToQD = nullptr, *TMAddToQE = nullptr;
  classlib::TPopupMenu *PopupMenu_TV = nullptr, *PopupMenu_LV = nullptr;
  classlib::TOpenDialog* OpenDlg = nullptr;
  classlib::TSaveDialog* SaveDlg = nullptr;
  classlib::TStatusBar* StatusBar = nullptr;
  classlib::TPanel *Panel_TV = nullptr, *Panel_Main = nullptr;
  classlib::TSplitter *Splitter_Main = nullptr, *Splitter_LV = nullptr;
  classlib::TMemo* Memo_LV = nullptr;
  TExtListView* LV = nullptr;
  TDock *Dock_Main = nullptr, *Dock_Left = nullptr, *Dock_IDX = nullptr;
  TToolbar *ToolBar_Main = nullptr, *ToolBar_IDX = nullptr;
  TToolbarButton *TB_EntryEdit = nullptr, *TB_EntryDelete = nullptr;
  classlib::TMenuItem *MMShowMaintoolbar = nullptr, *MMAlphabetindexbuttons = nullptr;
  classlib::TNotebook* Notebook = nullptr;
  TPageExControl* Pages = nullptr;
  TTabExSheet *Tab_Main = nullptr, *Tab_Contact = nullptr, *Tab_Home = nullptr, *Tab_Office = nullptr,
              *Tab_Misc = nullptr, *Tab_Memo = nullptr, *Tab_Custom = nullptr;
  classlib::TMemo* Entry_Memo = nullptr;
  classlib::TMenuItem* MMTabbedview = nullptr;
  // The tabbed view's value labels with the field each shows, and the
  // caption label beside each.
  struct TValueLabel {
    classlib::TLabel* Value;
    classlib::TLabel* Caption;
    int Field;
  };
  std::vector<TValueLabel> ValueLabels;
  void MakeTabbedView();
  void ShowViewPage();
  void MMTabbedviewClick(classlib::TObject* Sender);
  // Made at start inside Panel_TV.
  TTreeEx* TV = nullptr;
  classlib::TMenuItem* MMSepMRU = nullptr;
  classlib::TPopupMenu* TrayMenu = nullptr;
  classlib::TMenuItem* TMRestore = nullptr;
  // The notification-area icon, shown while IconInTray is on.
  TTrayIcon* TrayIcon = nullptr;
  void AppMinimize(classlib::TObject* Sender);
  void AppRestore(classlib::TObject* Sender);
  void TMRestoreClick(classlib::TObject* Sender);
  // The window's place and the sizes of its panels.
  TFormStorage* FormStorage = nullptr;
  // The recent books, in the File menu before the separator after Close.
  TMRUFileList* MRU = nullptr;
  // Window, tool-bar and recent-file positions go to the ".mru" file rather
  // than the registry.
  bool PositionsInIni = false;
  void MRUMRUItemClick(classlib::TObject* Sender, const std::string& FileName);
  // Watches the open book's folder for another program's changes.
  TFolderMonitor* FolderMon = nullptr;

  // --- settings
  TABOptions ABOptions;
  TModemOptions ModemOptions;
  TFindOptions FindOptions;
  TChrome Chrome_Main, Chrome_Labels, Chrome_Memo, Chrome_Tabs;
  TFieldSet FindFieldSet;

  // --- fixed file names
  std::string ProgramFolder;  // with its trailing backslash
  std::string IniFileName, HelpFileName, PortModuleName, CategoriesFileName, IconFileName;

  // --- command line and run state
  TCommandLineFlags Flags;
  std::string CommandLineBook;
  bool FirstRun = false;
  bool NeedsRegistration = false;
  bool HotKeyRegistered = false;
  bool NoConfirmClose = false;
  bool Closing = false;
  bool WriteDefaultLanguage = false;
  bool Starting = true;
  bool Busy = false;
  bool DialerDisabled = false;
  bool DebugMode = false;

  // --- the book
  TEntryList* Book = nullptr;  // always exists after start-up
  std::unique_ptr<TEntryList> DefaultEntries;
  TFileState FileState;
  bool ReloadPending = false;
  bool FilterActive = false;
  int ShownCount = 0;

  // --- start-up and closing
  void FormCreate(classlib::TObject* Sender);
  void FormActivate(classlib::TObject* Sender);
  void FormCloseQuery(classlib::TObject* Sender, bool& CanClose);
  void FormClose(classlib::TObject* Sender, classlib::TCloseAction& Action);
  void FormDestroy(classlib::TObject* Sender);
  void FormKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  // Parses these arguments (the program's own is not among them).
  void ParseCommandLine(const std::vector<std::string>& args);
  void CheckUpgrade();
  void LoadDefaultEntry();
  void RestoreTabOrder();
  void SaveTabOrder();

  // --- hand-over from a later copy and errors
  void OtherInstanceActivated();
  // Opens the book a later copy's command line names (the whole line, its
  // program first).
  void OpenFromCommandLine(const std::string& text);
  void AppException(classlib::TObject* Sender, classlib::Exception& E);
  // Makes ".dlr" open with this program; false (and told) when the
  // registry could not be written.
  bool RegisterFileType();
  void CheckFileAssociation();
  void MakeTrayIcon();
  std::string TrayHint() const;

  // --- settings file
  void LoadOptions();
  void SaveOptions();
  void ApplyOptions();
  // The options dialog, applied and saved at once on OK.
  void ShowOptions();
  void MMOptionsClick(classlib::TObject* Sender);
  // The settings last applied came from the options dialog.
  bool OptionsChanged = false;
  void ShowTipOfTheDay();
  void MMTipoftheDayClick(classlib::TObject* Sender);
  // Whoever embeds the window without a person before it (the tests) may
  // keep the tip from holding up the first activation.
  bool TipAtFirstActivation = true;
  void LoadLanguageFile();
  void SaveDefaultLanguageFile();
  void SelectLanguage();
  // The field actions: dialling through the dial window, the shell's
  // targets and the quick lists.
  TAddressActions& AddressActions();
  void ShowDialWindow(const std::string& number, const std::string& name);
  void DialClick(classlib::TObject* Sender);
  void MMRedialClick(classlib::TObject* Sender);
  void AddToQuickDialClick(classlib::TObject* Sender);
  void AddToQuickEmailClick(classlib::TObject* Sender);
  void RemoveQuickDialClick(classlib::TObject* Sender);
  void RemoveQuickEmailClick(classlib::TObject* Sender);
  void QuickDialClick(classlib::TObject* Sender);
  void QuickEmailClick(classlib::TObject* Sender);
  void MMSelectLanguageClick(classlib::TObject* Sender);
  // A language file relabelled the window in this run.
  bool LanguageApplied = false;

  // --- find, merge, help, about and the process-level commands (ab_MainFind.cpp)
  classlib::TMenuItem *MMFind = nullptr, *MMFindAgain = nullptr, *MMMerge = nullptr;
  TToolbarButton *TB_Find = nullptr, *TB_FindNext = nullptr;
  // Set while a merge runs; the debug box shows it.
  bool FileBusy = false;
  bool SearchRunning = false;
  // The field choice of the find dialog's "Fields..." button: the main
  // window's field dialog fills it; without one the button stays off.
  std::function<bool(std::string& fieldOrder)> FindFieldChoice;
  TFindCommand& FindCommand();
  TProcessCommands& ProcessCommands();
  void FindEntry();
  void FindAgain();
  void MergeWithFile();
  // While a search or a merge lets messages through, nothing may change the
  // book: its commands are refused and the window takes no input.
  bool BookLocked() const { return FileBusy || SearchRunning; }
  void SetBookBusy(bool busy);
  void RunWaitingHandOvers();
  TDebugInfo DebugInfo() const;
  void MMFindClick(classlib::TObject* Sender);
  void MMFindAgainClick(classlib::TObject* Sender);
  void MMMergeClick(classlib::TObject* Sender);
  void MMImportClick(classlib::TObject* Sender);
  void MMExportClick(classlib::TObject* Sender);
  void MMHelpContentsClick(classlib::TObject* Sender);
  void MMGeneralhelpClick(classlib::TObject* Sender);
  void MMKeyboardClick(classlib::TObject* Sender);
  void MMAboutClick(classlib::TObject* Sender);
  void MMDebugIsOnClick(classlib::TObject* Sender);
  // Enter, Space and double clicks in the tree and the field list: editing
  // or the address's action, as EnterEdits decides.
  void AttachActionKeys();
  void TVKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void LVKeyDown(classlib::TObject* Sender, WORD& Key, classlib::TShiftState Shift);
  void TVDblClick(classlib::TObject* Sender);
  void LVDblClick(classlib::TObject* Sender);
  // The tabbed view's value labels: the one under the mouse is highlighted,
  // and its menu or a double click performs its field's action or copies it.
  classlib::TLabel* HotLabel = nullptr;
  classlib::TPopupMenu* PopupMenu_Labels = nullptr;
  classlib::TMenuItem *LMLabelActivate = nullptr, *LMLabelCopy = nullptr;
  void AttachValueLabels();
  void HighlightLabel(classlib::TLabel* label);
  void UnhighlightLabel();
  void ActivateHotLabel();
  void CopyHotLabel();
  static void RegisterFindMethods(classlib::TClassBuilder<TForm_Main>& c);

  // --- display
  void InitFieldList();
  void CreateIndexNodes();
  void FillTree();
  TTreeExNode* AddEntryNode(TEntry* entry);
  TTreeExNode* FindIndexNode(char letter);
  void GoToLetter(char letter);
  void TVChange(classlib::TObject* Sender, TTreeExNode* Node);
  void SelectionChanged();
  // How many times the selection has been shown (a move the tree reports
  // shows it once, and nothing shows it again).
  int SelectionShows = 0;
  void ShowEntry(TEntry* entry);
  void UpdateEntryCommands(TTreeExNode* node);
  void UpdateStatusInfo(int flags);
  void ApplyTreeOptions();
  void RemoveEntryNodes(TEntry* entry);
  TEntry* SelectedEntry();
  // The next (or previous) address in the flat order of the tree.
  void MoveToAddress(bool forward);
  void MoveToFirstAddress();
  void MoveToLastAddress();
  // The panel that last took the focus: the tree, the field list, the memo,
  // or none.
  classlib::TWinControl* FocusedPanel = nullptr;
  void EditShortcutLink();
  void JumpToLink();
  void CopyToClipboard();
  void MMShortcutlinkClick(classlib::TObject* Sender);
  void MMJumptoLinkClick(classlib::TObject* Sender);
  void MMCopyClick(classlib::TObject* Sender);

  // --- file and address commands
  bool CheckBookLoaded(bool showMessages, bool addressesNeeded);
  bool QuerySaveChanges(bool ask);
  void NewAddressBook();
  void CloseAddressBook() { NewAddressBook(); }
  int OpenAddressBook(const std::string& fileName);
  int SaveAddressBook(const std::string& fileName);
  void ApplyCustomFieldNames();
  void EditFileProperties();
  void DeleteEntry(bool askFirst);
  // Opens the editor on a new address, filled from the template or else
  // from the default address.
  void AddEntry(TEntry* templ);
  void EditEntry();
  void AutoSaveCheck(classlib::TObject* Sender);
  void FolderMonChange(classlib::TObject* Sender);
  void CheckFileChanged();
  void ReloadChangedFile();
  // The monitor watches the book's folder unless the settings switch it off.
  void WatchBookFolder();
  void RegisterActivationHotKey();

  // --- menu commands
  void MMNewClick(classlib::TObject* Sender);
  void MMOpenClick(classlib::TObject* Sender);
  void MMSaveClick(classlib::TObject* Sender);
  void MMSaveasClick(classlib::TObject* Sender);
  void MMCloseClick(classlib::TObject* Sender);
  void MMAutoSaveClick(classlib::TObject* Sender);
  void MMPropertiesClick(classlib::TObject* Sender);
  void MMExitClick(classlib::TObject* Sender);
  void MMAddentryClick(classlib::TObject* Sender);
  void MMEditEntryClick(classlib::TObject* Sender);
  void MMDeleteentryClick(classlib::TObject* Sender);
  void MMFirstClick(classlib::TObject* Sender);
  void MMPreviousClick(classlib::TObject* Sender);
  void MMNextClick(classlib::TObject* Sender);
  void MMLastClick(classlib::TObject* Sender);
  void MMFocusCategoryselectorClick(classlib::TObject* Sender);
  void MMHideemptyfieldsClick(classlib::TObject* Sender);
  void MMIgnorefieldselectionClick(classlib::TObject* Sender);
  void MMExpandallClick(classlib::TObject* Sender);
  void MMShowMaintoolbarClick(classlib::TObject* Sender);
  void MMAlphabetindexbuttonsClick(classlib::TObject* Sender);
  void ToolBar_MainVisibleChanged(classlib::TObject* Sender);
  void ToolBar_IDXVisibleChanged(classlib::TObject* Sender);
  void IdxBtn_0Click(classlib::TObject* Sender);
  // A letter button is enabled only while its letter holds addresses, when
  // the settings ask for grey buttons.
  void UpdateIndexButtons();
  void MMCollapseallClick(classlib::TObject* Sender);
  // --- modify addresses: one action on the addresses checked in its dialog
  void ModifyAddresses();
  void MMModifyClick(classlib::TObject* Sender);
  static void RegisterModifyMethods(classlib::TClassBuilder<TForm_Main>& c);

  // --- the window's look, the tool bars' drop-downs, the redial command and the splitter (ab_MainView.cpp)
  static void RegisterViewMembers(classlib::TClassBuilder<TForm_Main>& c);
  classlib::TPopupMenu *PopupMenu_MRU = nullptr, *QDMenu = nullptr, *QEMenu = nullptr;
  classlib::TMenuItem* MMRedial = nullptr;
  TToolbarButton *TB_Open = nullptr, *TB_Redial = nullptr, *TB_QuickDial = nullptr, *TB_QuickEmail = nullptr;
  // The chrome's fonts and colours on the tab control, the field list, the
  // tree and both memos.
  void ApplyChrome();
  // Every node with a font of its own (the bold ones) takes the tree's font
  // again, keeping its style.
  void ApplyTreeFont();
  void LayoutTabLabels();
  void ApplyToolbarFlat();
  void UpdateRedialCaptions();
  // What start-up sets once and a change of the options must set again: the
  // hot key, the tree's options and the index buttons.
  void ApplyRunningOptions();
  void BuildQuickMenus();
  void TB_OpenDropdown(classlib::TObject* Sender, bool& ShowMenu, bool& RemoveClicks);
  void Splitter_MainMoved(classlib::TObject* Sender);
  // The category filter's combo box once the window has one.
  classlib::TControl* CategoryCombo();
  // --- address marks, category filter, field choice and book copy (ab_MainEdit.cpp)
  classlib::TPanel* Panel_Combo = nullptr;
  TComboBoxImg* Combo_Category = nullptr;
  classlib::TMenuItem *MMTagstate = nullptr, *MMShowCheckboxes = nullptr, *MMShowIcons = nullptr;
  classlib::TMenuItem *LMCopy = nullptr, *LMActivate = nullptr;
  TBrowseDirectoryDlg* DirDlg = nullptr;
  std::int32_t FilterCategoryID = 0;
  bool CategoryListOpen = false;
  bool InTagSync = false;
  void ToggleLock();
  void ToggleBold();
  void ToggleTag();
  void SetAllTags(int mode);
  void UpdateEntryNodeStyle(TEntry* entry);
  TTreeExNode* MainNodeOfEntry(TEntry* entry);
  TTreeExNode* LinkNodeOfEntry(TEntry* entry);
  void TVChecked(classlib::TObject* Sender, TTreeExNode* Node);
  void ConnectMarkHandlers();
  // The tag keys of the window's key table; true when the key was used.
  bool MarkKeyDown(WORD& Key, classlib::TShiftState Shift);
  void UpdateTreeSwitchMenus();
  void FillCategoryCombo();
  void ResetCategoryFilter();
  void ApplyCategoryFilter();
  // Addresses added or deleted under the filter change what it shows.
  int CountShownAddresses() const;
  void RebuildTree();
  void Combo_CategoryChange(classlib::TObject* Sender);
  void Combo_CategoryDropDown(classlib::TObject* Sender);
  void Combo_CategoryClick(classlib::TObject* Sender);
  void EditCategories();
  void CloneEntry();
  void CopyBookTo();
  void SelectFields();
  // The field list's selected row: its value in the last panel and the
  // pop-up's commands for it.
  void ListSelectionChanged();
  void ActivateListItem();
  void LMActivateClick(classlib::TObject* Sender);
  void MMLockAddressClick(classlib::TObject* Sender);
  void MMBoldflagClick(classlib::TObject* Sender);
  void MMTaggedClick(classlib::TObject* Sender);
  void MMTagAllClick(classlib::TObject* Sender);
  void MMUntagAllClick(classlib::TObject* Sender);
  void MMInvertTagsClick(classlib::TObject* Sender);
  void MMShowCheckboxesintreeClick(classlib::TObject* Sender);
  void MMShowIconsClick(classlib::TObject* Sender);
  void MMGivenNameFirstClick(classlib::TObject* Sender);
  void MMCategoriesClick(classlib::TObject* Sender);
  void MMCloneClick(classlib::TObject* Sender);
  void MMCopytoClick(classlib::TObject* Sender);
  void MMSelectfieldsClick(classlib::TObject* Sender);
  static void RegisterEditMethods(classlib::TClassBuilder<TForm_Main>& c);

 protected:
  void WndProc(classlib::TMessage& Message) override;
  // Other programs find the running address book by its window class.
  void CreateParams(classlib::TCreateParams& params) override;

 private:
  void WMQueryEndSession(classlib::TMessage& Message);
  void WMActivate(classlib::TMessage& Message);
  void WMHotKey(classlib::TMessage& Message);
  // What the first sight of the window does not need, done once it has
  // painted: the icon in the notification area and the file type's check
  // (whose question then comes with the window on screen).
  void WMStarted(classlib::TMessage& Message);
  void ShowNotice(const std::string& text) { SetPanel(4, text); }
  void SetPanel(int index, const std::string& text);
  // The field list, the memo boxes and the tabbed view's labels: what a
  // show writes over whole. While `EntryViewsHeld`, a show leaves them to
  // the one that ends the hold, for the address shown last.
  void FillEntryViews(TEntry* entry);
  void FillFieldRows(const std::vector<std::pair<std::string, std::string>>& wanted);
  struct TEntryViewsHold {
    explicit TEntryViewsHold(TForm_Main& form);
    ~TEntryViewsHold();
    TEntryViewsHold(const TEntryViewsHold&) = delete;
    TEntryViewsHold& operator=(const TEntryViewsHold&) = delete;
    TForm_Main& Form;
    bool Outer;
  };
  bool EntryViewsHeld = false;
  bool HeldShow = false;
  TEntry* HeldEntry = nullptr;
  std::string BookName() const;
  std::unique_ptr<TForm_Entry> MakeEntryEditor(TEntry* entry);
  void EntryStored(TTreeExNode* node);
  TTreeExNode* LastLetterNode = nullptr;
  bool FActivated = false;
  std::unique_ptr<TAddressActions> FActions;
  std::unique_ptr<TSearchTree> FSearchTree;
  std::unique_ptr<TFindCommand> FFind;
  std::unique_ptr<TProcessCommands> FProcess;
  int FBusyDepth = 0;
  bool FBusyBefore = false;
  HWND FFocusBeforeBusy = nullptr;
  std::vector<std::string> FHandOversWaiting;
  bool FHotLabelTransparent = false;

  // --- the tree filled in its own order (ab_MainFill.cpp)
  // Where an address's nodes go: its own under its letter and, for a link,
  // one under the link's letter. `letterNode` finds a letter's node. None
  // when its own letter has no node (the user is told).
  struct TEntryNodePlace {
    TTreeExNode* Parent = nullptr;
    std::string Text;
    bool Link = false;
  };
  int EntryNodePlaces(const TEntry& entry, const std::function<TTreeExNode*(char)>& letterNode,
                      TEntryNodePlace (&places)[2]) const;
  // The picture of an address's nodes, from its category.
  int EntryImage(const TEntry& entry) const;
  TTreeExNode* PlaceEntryNode(TTreeExNode* parent, const std::string& text, TEntry* entry, int image, bool link);
  bool FillTreeInOrder(TSortType sort);
};

// The control classes the main window's form resource names.
void RegisterMainWindowClasses();

// Reads the letter under which a name stands in the tree: "A".."Z" or "@".
char IndexLetterOf(const std::string& name);

}  // namespace dialora
