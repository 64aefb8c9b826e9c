#include "ab_Main.h"

#include <algorithm>
#include <optional>

#include <classlib/Clipbrd.h>
#include <classlib/IniFiles.h>
#include <classlib/SysUtils.h>

#include "InstanceManager.h"
#include "ToolCmn.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

TDriveTypeFunc DriveTypeOf = [](const std::string& root) { return GetDriveTypeA(root.c_str()); };

std::function<std::string()> MainProgramPath = [] { return ParamStr(0); };
std::function<std::vector<std::string>()> MainArguments = [] {
  std::vector<std::string> args;
  for (int i = 1; i <= ParamCount(); ++i) args.push_back(ParamStr(i));
  return args;
};

namespace {

constexpr char LetterOrder[] = "@ABCDEFGHIJKLMNOPQRSTUVWXYZ";

bool IsIndexLetter(char c) { return c == '@' || (c >= 'A' && c <= 'Z'); }

// The six pages whose order the tab-order setting keeps, and the seventh.
constexpr int StoredTabCount = 6;

// Posted at the end of the start: it arrives once the window shows.
constexpr UINT WM_STARTED = WM_APP + 0x120;

}  // namespace

void SetNodeBold(TTreeExNode* node, bool bold) {
  if (!node) return;
  TTreeExFont font = node->Font();
  font.Style = bold ? (font.Style | 1) : (font.Style & ~1);
  node->SetFont(font);
}

char IndexLetterOf(const std::string& name) {
  if (name.empty()) return '@';
  char c = name[0];
  if (c >= 'a' && c <= 'z') c = char(c - 32);
  if (IsIndexLetter(c)) return c;
  char folded = FoldNationalChar(c);
  if (folded >= 'a' && folded <= 'z') folded = char(folded - 32);
  return IsIndexLetter(folded) ? folded : '@';
}

void RegisterMainWindowClasses() {
  RegisterExtListViewClasses();
  RegisterComboBoxImgClasses();
  RegisterToolbarClasses();
  RegisterComCtrlsExClasses();
}

TForm_Main::TForm_Main(TComponent* AOwner) : TForm(AOwner) {}

TForm_Main::~TForm_Main() = default;

// --- start-up ------------------------------------------------------------------

void TForm_Main::FormCreate(TObject*) {
  Starting = true;
  FolderMon = new TFolderMonitor(this);
  FolderMon->SetMonitorSubtree(false);
  FolderMon->SetActive(false);
  HandOverHandler = [this] { OtherInstanceActivated(); };
  Flags = {};
  SetCaption("Dialora 1.2");
  Application->SetTitle(GetCaption());
  Application->OnException = [this](TObject* sender, Exception& e) { AppException(sender, e); };
  Application->OnMinimize = [this](TObject* sender) { AppMinimize(sender); };
  Application->OnRestore = [this](TObject* sender) { AppRestore(sender); };
  // The notification-area icon is made after the window has shown
  // (WMStarted): nothing the first window shows needs it.
  // The hints of menus and buttons show in the last panel, their short part.
  Application->OnHint = [this](TObject*) {
    const std::string& hint = Application->Hint;
    SetPanel(4, hint.substr(0, hint.find('|')));
  };

  const std::string programPath = MainProgramPath();
  ProgramFolder = ExtractFilePath(programPath);
  LanguageFolder = DirectoryExists(ProgramFolder + "LNG") ? ProgramFolder + "LNG\\" : ProgramFolder;

  try {
    TV = new TTreeEx(this);
    TV->SetName("TV");
  } catch (const Exception& e) {
    Application->MessageBox("Fatal error - Cannot create treeview control: " + e.Message, "Dialora",
                            MB_OK | MB_ICONERROR);
    Application->Terminate();
    return;
  }
  try {
    TV->SetParent(Panel_TV);
    TV->SetAlign(alClient);
    TV->SetPopupMenu(PopupMenu_TV);
    TV->SetSortType(stNone);
    TV->SetOptions(TTreeOptions{toAutoScroll, toCheckSupport, toEvenHeight, toHotTrack, toInfoTip, toReadOnly,
                                toRightClickSelect, toToolTips, toShowButtons, toShowLines, toShowRoot});
    TV->SetTabOrder(0);
    AttachActionKeys();
    for (TWinControl* panel : {static_cast<TWinControl*>(TV), static_cast<TWinControl*>(LV),
                               static_cast<TWinControl*>(Memo_LV)}) {
      panel->OnEnter = [this, panel](TObject*) {
        FocusedPanel = panel;
        if (panel == LV && !LV->GetSelected() && LV->Items()->Count() > 0) LV->SetSelected(LV->Items()->Item(0));
      };
      panel->OnExit = [this](TObject*) { FocusedPanel = nullptr; };
    }
  } catch (const Exception& e) {
    Application->MessageBox("Fatal error - Cannot initialize treeview control: " + e.Message, "Dialora",
                            MB_OK | MB_ICONERROR);
    Application->Terminate();
    return;
  }

  DefaultABOptions(ABOptions);
  DefaultModemOptions(ModemOptions);
  DefaultFindOptions(FindOptions);
  for (TChrome* chrome : {&Chrome_Main, &Chrome_Labels, &Chrome_Memo, &Chrome_Tabs}) DefaultChrome(*chrome);
  Chrome_Main.BGHiColor = clInfoBk;
  Chrome_Tabs.BGColor = clBtnFace;
  Chrome_Tabs.BGHiColor = clWindow;
  Chrome_Labels.BGColor = Chrome_Tabs.BGColor;
  FindFieldSet = TFieldSet{};
  for (int field : {0, 1, 2, 3, 5, 6, 7, 12, 13, 18, 19, 26, 27, 28, 30}) FindFieldSet.Include(field);

  const std::string filter = "Dialora files (*.dlr)|*.dlr|All files (*.*)|*.*";
  OpenDlg->Filter = filter;
  SaveDlg->Filter = filter;

  IniFileName = ChangeFileExt(programPath, ".ini");
  HelpFileName = ChangeFileExt(IniFileName, ".hlp");
  if (FileExists(HelpFileName)) Application->HelpFile = HelpFileName;
  PortModuleName = ProgramFolder + "dlrport.exe";
  if (!FileExists(PortModuleName)) {
    for (TMenuItem* item : {MMImport, MMExport}) {
      item->SetEnabled(false);
      item->Hint = "Feature disabled: Import/Export module not found";
    }
  }
  MakeTabbedView();
  AttachValueLabels();
  FirstRun = !FileExists(IniFileName);

  ParseCommandLine(MainArguments());
  CategoriesFileName = ChangeFileExt(IniFileName, ".ctg");
  IconFileName = ChangeFileExt(IniFileName, ".icn");
  if (Flags.NoRead) Flags.NoSave = true;

  try {
    LoadOptions();
    CheckUpgrade();
    LoadLanguageFile();
  } catch (const Exception& e) {
    MessageDlg("There was a non-fatal error while loading program options or language file: " + e.Message +
                   "\rThe application will now continue.",
               mtInformation, {mbOK});
  }
  DebugMode = Flags.Debug || ABOptions.Debug;
  PositionsInIni = Flags.NoReg || DebugMode || ABOptions.NoRegistry;
  FormStorage = new TFormStorage(this);
  FormStorage->UseRegistry = !PositionsInIni;
  FormStorage->SetIniFileName(PositionsInIni ? ChangeFileExt(IniFileName, ".mru") : "Software\\Varnholt\\Dialora\\FormPos");
  FormStorage->SetIniSection("Main");
  {
    TStringList props;
    props.Add("Memo_LV.Height");
    props.Add("Panel_TV.Width");
    FormStorage->SetStoredProps(&props);
  }
  FormStorage->Loaded();
  FormStorage->RestoreFormPlacement();
  if (PositionsInIni)
    ReadBarPlacesFromIni(this, ChangeFileExt(IniFileName, ".mru"), "TBar");
  else
    ReadBarPlacesFromRegistry(this, "Software\\Varnholt\\Dialora\\FormPos");
  MRU = new TMRUFileList(this);
  // Set up whole before the one read of the stored list and the one filling
  // of both its menus.
  MRU->AutoSave = false;
  MRU->SetSubmenuName("Recent Files");
  MRU->UseRegistry = !PositionsInIni;
  MRU->SetAutoSaveName(PositionsInIni ? ChangeFileExt(IniFileName, ".mru") : "\\Software\\Varnholt\\Dialora");
  MRU->SetAutoSaveKey("MRU");
  MRU->SetFileMenu(MMSepMRU);
  MRU->SetPopupMenu(PopupMenu_MRU);
  MRU->OnMRUItemClick = [this](TObject* sender, const std::string& name) { MRUMRUItemClick(sender, name); };
  MRU->AutoSave = true;
  MRU->LoadFromStorage();

  if (DebugMode) {
    auto* debug = new TMenuItem(MainMenu);
    debug->SetCaption("DEBUG IS ON");
    debug->OnClick = [this](TObject* sender) { MMDebugIsOnClick(sender); };
    MainMenu->Items()->Add(debug);
  }

  if (Flags.SaveIcn) ExportCategoryImages("");
  bool iconsLoaded = false;
  try {
    iconsLoaded = !Flags.NoIcn && LoadCategoryImages(IconFileName);
  } catch (const Exception&) {
    // A damaged icon file is reported and left as it is; the stock pictures
    // stand in for it.
    Application->HandleException(this);
  }
  if (!iconsLoaded) LoadStockCategoryImages(Chest->IMG_Categories);
  if (CategoryList->LoadFromFile(CategoriesFileName) < 2) CategoryList->LoadDefaultCategories();
  FillCategoryCombo();

  ShowEntry(nullptr);
  try {
    RestoreTabOrder();
  } catch (const Exception&) {
  }
  if (ABOptions.LastActiveTab >= 0 && ABOptions.LastActiveTab < Pages->PageCount())
    Pages->SetActivePage(Pages->Pages(ABOptions.LastActiveTab));
  DialerDisabled = Flags.NoDial || !ModemOptions.Enabled;
  RegisterActivationHotKey();

  ApplyOptions();
  DefaultEntries = std::make_unique<TEntryList>();
  LoadDefaultEntry();

  std::string book = CommandLineBook;
  if (book.empty() && FirstRun && FileExists(ProgramFolder + "sample.dlr")) book = ProgramFolder + "sample.dlr";
  if (book.empty() && ABOptions.LoadSpecificFile) book = ABOptions.PhoneBookToLoad;
  if (book.empty() && ABOptions.LoadLastFile) book = ABOptions.LastFile;
  Book = new TEntryList();
  if (!book.empty())
    OpenAddressBook(book);
  else
    NewAddressBook();
  // The file type is checked, and its question asked, once the window shows.
  PostMessageA(Handle(), WM_STARTED, 0, 0);
}

void TForm_Main::MakeTrayIcon() {
  if (TrayIcon) return;
  TrayIcon = new TTrayIcon(this);
  TrayIcon->SetActive(false);
  TrayIcon->SetIcon(Application->Icon());
  TrayIcon->SetPopupMenu(TrayMenu);
  TrayIcon->OnClick = [this](TObject* sender, TMouseButton button, TShiftState, int, int) {
    if (button == mbLeft) TMRestoreClick(sender);
  };
  if (Book) TrayIcon->SetHint(TrayHint());
}

std::string TForm_Main::TrayHint() const { return "Dialora (" + BookName() + ")"; }

void TForm_Main::CheckFileAssociation() {
  auto sameForm = [](const std::string& path) { return AnsiLowerCase(ExpandFileName(GetShortName(path))); };
  const std::string current = GetFileAssociation(".dlr", true);
  if (ABOptions.AutoRegisterFileType && sameForm(current) != sameForm(MainProgramPath())) NeedsRegistration = true;
  if (Flags.Reg) NeedsRegistration = true;
  if (!NeedsRegistration) return;
  if (ABOptions.AutoRegisterPrompt &&
      MessageDlg("Register Dialora data file type?\r\rCurrent association is: \r" + CleanFileName(current),
                 mtConfirmation, mbYesNo) != mrYes)
    return;
  if (RegisterFileType() && ABOptions.AutoRegisterPrompt)
    MessageDlg("Dialora data file type association created:" + GetFileAssociation(".dlr", false), mtInformation,
               {mbOK});
}

bool TForm_Main::RegisterFileType() {
  if (SetFileAssociation(".dlr", CleanFileName(MainProgramPath()), "", 0)) {
    NeedsRegistration = false;
    return true;
  }
  // Writing the classes root needs rights a user may not have.
  MessageDlg("The Dialora data file type could not be registered.", mtWarning, {mbOK});
  return false;
}

void TForm_Main::ParseCommandLine(const std::vector<std::string>& args) {
  struct Switch {
    const char* name;
    bool TCommandLineFlags::*flag;
  };
  static const Switch switches[] = {
      {"min", &TCommandLineFlags::Min},       {"setup", &TCommandLineFlags::Setup},
      {"debug", &TCommandLineFlags::Debug},   {"nro", &TCommandLineFlags::NoRead},
      {"nso", &TCommandLineFlags::NoSave},    {"nodial", &TCommandLineFlags::NoDial},
      {"reg", &TCommandLineFlags::Reg},       {"noreg", &TCommandLineFlags::NoReg},
      {"retag", &TCommandLineFlags::Retag},   {"nodef", &TCommandLineFlags::NoDef},
      {"saveicn", &TCommandLineFlags::SaveIcn}, {"noicn", &TCommandLineFlags::NoIcn},
  };
  std::string invalid;
  for (const std::string& arg : args) {
    if (!arg.empty() && (arg[0] == '-' || arg[0] == '/')) {
      bool known = false;
      for (const Switch& s : switches)
        if (SameText(arg.substr(1), s.name)) {
          Flags.*s.flag = true;
          known = true;
        }
      if (!known) invalid += "\r" + arg;
      continue;
    }
    const std::string name = CleanFileName(AnsiLowerCase(arg));
    const std::string ext = ExtractFileExt(name);
    if (ext == ".dlr")
      CommandLineBook = name;
    else if (ext == ".ini")
      IniFileName = name;
    else
      invalid += "\rInvalid file: " + arg;
  }
  if (!invalid.empty())
    MessageDlg("Invalid command-line parameters found:" + invalid, mtWarning, {mbOK});
}

void TForm_Main::CheckUpgrade() {
  // Compared as text by character codes, as the versions were always written.
  if (ABOptions.LastVersion.compare(ProgramVersion) >= 0) return;
  ABOptions.TipOfTheDay = true;
  ABOptions.TipLastTip = -1;
  MessageDlg(Format("You seem to have upgraded Dialora from version %s to %s.\rPlease look at the file "
                    "\"history.txt\" in \"\\doc\" subdirectory to read about the latest changes and additions. "
                    "Thank you.",
                    {ABOptions.LastVersion, std::string(ProgramVersion)}),
             mtInformation, {mbOK});
}

void TForm_Main::LoadDefaultEntry() {
  if (Flags.NoDef) return;
  DefaultEntries->FileName = ProgramFolder + "default.dcd";
  if (FileExists(DefaultEntries->FileName)) DefaultEntries->LoadFromFile(DefaultEntries->FileName);
  if (DefaultEntries->Count() == 0) DefaultEntries->AddEntry(new TEntry());
}

// The six pages before Custom keep their places in one digit each; only a
// stored order whose digits are all valid and different is applied, anything
// else would put two pages in one place. Custom goes where they leave it.
void TForm_Main::RestoreTabOrder() {
  const std::string& order = ABOptions.TabMainOrder;
  if (order.size() != StoredTabCount) return;
  bool seen[StoredTabCount] = {};
  for (char c : order) {
    const int position = c - '0';
    if (position < 0 || position >= StoredTabCount || seen[position]) return;
    seen[position] = true;
  }
  TTabExSheet* const sheets[StoredTabCount] = {Tab_Main, Tab_Contact, Tab_Home, Tab_Office, Tab_Misc, Tab_Memo};
  for (int i = 0; i < StoredTabCount; ++i) sheets[i]->SetPageIndex(order[i] - '0');
}

void TForm_Main::SaveTabOrder() {
  TTabExSheet* const sheets[StoredTabCount] = {Tab_Main, Tab_Contact, Tab_Home, Tab_Office, Tab_Misc, Tab_Memo};
  std::string order;
  for (TTabExSheet* sheet : sheets) order += char('0' + std::clamp(sheet->GetPageIndex(), 0, 9));
  ABOptions.TabMainOrder = order;
  if (TTabExSheet* active = Pages->GetActivePage()) ABOptions.LastActiveTab = active->GetPageIndex();
}

void TForm_Main::FormActivate(TObject*) {
  if (!FActivated) {
    FActivated = true;
    Starting = false;
    TV->OnChange = [this](TObject* sender, TTreeExNode* node) { TVChange(sender, node); };
    ConnectMarkHandlers();
    if (TV->CanFocus()) TV->SetFocus();
    if (Flags.Min || ABOptions.StartMinimized) Application->Minimize();
    Application->ProcessMessages();
    if (ABOptions.TipOfTheDay && TipAtFirstActivation) ShowTipOfTheDay();
    Application->OnDeactivate = [this](TObject* sender) { AutoSaveCheck(sender); };
    FolderMon->OnChange = [this](TObject* sender) { FolderMonChange(sender); };
    Splitter_MainMoved(this);
    SelectionChanged();
    return;
  }
  Closing = false;
}

void TForm_Main::FormCloseQuery(TObject*, bool& CanClose) {
  CanClose = !BookLocked();
  if (!CanClose) return;
  if (!NoConfirmClose && ABOptions.ConfirmExit &&
      MessageDlg("OK to exit Dialora?", mtConfirmation, mbYesNo) != mrYes) {
    CanClose = false;
    return;
  }
  try {
    CanClose = QuerySaveChanges(!ABOptions.AutoSave);
  } catch (const Exception& e) {
    MessageDlg("Unexpected error while closing the program: " + e.Message, mtError, {mbOK});
    CanClose = false;
  }
  if (CanClose) {
    try {
      SaveTabOrder();
      SaveOptions();
      if (!Flags.NoDef && DefaultEntries && !DefaultEntries->FileName.empty())
        DefaultEntries->SaveToFile(DefaultEntries->FileName);
    } catch (...) {
      Closing = true;
      NoConfirmClose = false;
      throw;
    }
    Closing = true;
  }
  NoConfirmClose = false;
}

void TForm_Main::FormClose(TObject*, TCloseAction&) {
  if (HotKeyRegistered) UnregisterHotKey(Handle(), 1);
  HotKeyRegistered = false;
  if (WriteDefaultLanguage) {
    InitFieldTables();
    SaveDefaultLanguageFile();
  }
}

void TForm_Main::FormDestroy(TObject*) {
  if (FormStorage) {
    FormStorage->SaveFormPlacement();
    // The tool bars go back to the store they came from.
    if (PositionsInIni)
      WriteBarPlacesToIni(this, ChangeFileExt(IniFileName, ".mru"), "TBar");
    else
      WriteBarPlacesToRegistry(this, "Software\\Varnholt\\Dialora\\FormPos");
  }
  // A hand-over or an error that comes after this window must not reach it.
  HandOverHandler = nullptr;
  Application->OnException = nullptr;
  Application->OnHint = nullptr;
  Application->OnMinimize = nullptr;
  Application->OnRestore = nullptr;
  if (TrayIcon) TrayIcon->SetActive(false);
  if (HotKeyRegistered) UnregisterHotKey(Handle(), 1);
  HotKeyRegistered = false;
  Application->OnDeactivate = nullptr;
  if (FolderMon) {
    FolderMon->OnChange = nullptr;
    FolderMon->SetActive(false);
  }
  if (TV) TV->OnChange = nullptr;
  if (TV) TV->OnChecked = nullptr;
  delete Book;
  Book = nullptr;
  DefaultEntries.reset();
  // The pages go while the windows around them still stand: a page leaving
  // its control takes its tab away, which needs the control's window.
  ValueLabels.clear();
  for (TTabExSheet** sheet : {&Tab_Custom, &Tab_Memo, &Tab_Misc, &Tab_Office, &Tab_Home, &Tab_Contact, &Tab_Main}) {
    delete *sheet;
    *sheet = nullptr;
  }
  Entry_Memo = nullptr;
}

// --- settings file ----------------------------------------------------------------

namespace {

// The colours of a chrome section. A text that is no colour keeps in the main
// section what was not read yet; the others go back to fixed colours.
void ReadChrome(TCustomIniFile& ini, const std::string& section, TChrome& chrome, bool main) {
  const TChrome before = chrome;
  try {
    auto colour = [&](const char* key, TColor current) {
      return StringToColor(ini.ReadString(section, key, ColorToString(current)));
    };
    chrome.BGColor = colour("BGColor", chrome.BGColor);
    chrome.BGHiColor = colour("BGHiColor", chrome.BGHiColor);
    if (main) {
      chrome.FontHiColor = colour("FontHiColor", chrome.FontHiColor);
      chrome.FontColor = colour("FontColor", chrome.FontColor);
    } else {
      chrome.FontColor = colour("FontColor", chrome.FontColor);
      chrome.FontHiColor = colour("FontHiColor", chrome.FontHiColor);
    }
  } catch (const Exception&) {
    if (!main) {
      struct Fixed {
        const char* section;
        TColor bg, bgHi, font, fontHi;
      };
      static const Fixed fixed[] = {
          {"Chrome_Labels", clBtnFace, clHighlight, clWindowText, clHighlightText},
          {"Chrome_Memo", clWindow, clHighlight, clWindowText, clHighlightText},
          {"Chrome_Tabs", clBtnFace, clBtnFace, clWindowText, clWindowText},
      };
      for (const Fixed& f : fixed)
        if (section == f.section) {
          chrome.BGColor = f.bg;
          chrome.BGHiColor = f.bgHi;
          chrome.FontColor = f.font;
          chrome.FontHiColor = f.fontHi;
        }
    }
    (void)before;
  }
  chrome.FontCharset = std::uint8_t(ini.ReadInteger(section, "FontCharset", chrome.FontCharset));
  chrome.FontName = ini.ReadString(section, "FontName", chrome.FontName);
  chrome.FontSize = ini.ReadInteger(section, "FontSize", chrome.FontSize);
  chrome.FontStyle = StrToFontStyles(ini.ReadString(section, "FontStyle", "[]"));
  chrome.FontWrap = ini.ReadBool(section, "FontWrap", chrome.FontWrap);
  chrome.FontHiUnderline = ini.ReadBool(section, "FontHiUnderline", chrome.FontHiUnderline);
}

void WriteChrome(TCustomIniFile& ini, const std::string& section, const TChrome& chrome) {
  ini.WriteString(section, "BGColor", ColorToString(chrome.BGColor));
  ini.WriteString(section, "BGHiColor", ColorToString(chrome.BGHiColor));
  ini.WriteInteger(section, "FontCharset", chrome.FontCharset);
  ini.WriteString(section, "FontColor", ColorToString(chrome.FontColor));
  ini.WriteString(section, "FontHiColor", ColorToString(chrome.FontHiColor));
  ini.WriteString(section, "FontName", "\"" + chrome.FontName + "\"");
  ini.WriteInteger(section, "FontSize", chrome.FontSize);
  ini.WriteString(section, "FontStyle", "\"" + FontStylesToStr(chrome.FontStyle) + "\"");
  ini.WriteBool(section, "FontWrap", chrome.FontWrap);
  ini.WriteBool(section, "FontHiUnderline", chrome.FontHiUnderline);
}

}  // namespace

void TForm_Main::LoadOptions() {
  if (Flags.NoRead || !FileExists(IniFileName)) return;
  TIniFile ini(IniFileName);
  ReadABOptions(ini, ABOptions);
  const std::string hotKey = ini.ReadString("ABOptions", "HotKey", ShortCutToText(ABOptions.HotKey));
  try {
    ABOptions.HotKey = TextToShortCut(hotKey);
  } catch (const Exception&) {
    ABOptions.HotKey = 0x607A;
  }
  ReadModemOptions(ini, ModemOptions);
  ReadChrome(ini, "Chrome_Main", Chrome_Main, true);
  ReadChrome(ini, "Chrome_Labels", Chrome_Labels, false);
  ReadChrome(ini, "Chrome_Memo", Chrome_Memo, false);
  ReadChrome(ini, "Chrome_Tabs", Chrome_Tabs, false);
  ReadFindOptions(ini, FindOptions);
  if (!FindOptions.FieldSet.empty()) FindFieldSet = StrToFieldSet(FindOptions.FieldSet);
}

void TForm_Main::SaveOptions() {
  if (Flags.NoSave || Flags.NoRead) return;
  TIniFile ini(IniFileName);
  WriteABOptions(ini, ABOptions, ShortCutToText(ABOptions.HotKey));
  WriteModemOptions(ini, ModemOptions);
  WriteChrome(ini, "Chrome_Main", Chrome_Main);
  WriteChrome(ini, "Chrome_Labels", Chrome_Labels);
  WriteChrome(ini, "Chrome_Memo", Chrome_Memo);
  WriteChrome(ini, "Chrome_Tabs", Chrome_Tabs);
  WriteFindOptions(ini, FindOptions);
}

namespace {

// The labels a language file may translate, each with its key there: the
// factory text without its accelerator.
std::vector<std::pair<std::string*, std::string>> LanguageLabels() {
  auto key = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    return text;
  };
  const TLocLabels& f = FactoryLocLabels;
  return {{&LocLabels.Display, key(f.Display)},       {&LocLabels.LinkName, key(f.LinkName)},
          {&LocLabels.AddressLocked, key(f.AddressLocked)}, {&LocLabels.ByRealName, f.ByRealName},
          {&LocLabels.ByNickname, f.ByNickname},       {&LocLabels.ByCompany, f.ByCompany}};
}

std::vector<std::pair<std::string*, std::string>> LanguageTabs() {
  const TLocTabs& f = FactoryLocTabs;
  return {{&LocTabs.General, f.General}, {&LocTabs.Contact, f.Contact}, {&LocTabs.HomeAddress, f.HomeAddress},
          {&LocTabs.OfficeAddress, f.OfficeAddress}, {&LocTabs.Other, f.Other}, {&LocTabs.Memo, f.Memo},
          {&LocTabs.Custom, f.Custom}};
}

constexpr char FieldNamesSection[] = "Field names";

}  // namespace

void TForm_Main::LoadLanguageFile() {
  if (!ABOptions.LanguageFileUse || ABOptions.LanguageFile.empty()) return;
  if (!FileExists(ABOptions.LanguageFile)) {
    MessageDlgRestored(Format("Language file \"%s\" not found.", {ABOptions.LanguageFile}), mtInformation, {mbOK});
    ABOptions.LanguageFile.clear();
    return;
  }
  TIniFile ini(ABOptions.LanguageFile);
  for (int i = 0; i < FieldCount; ++i)
    FieldCaptions[i] = ini.ReadString(FieldNamesSection, FieldKeyNames[i], FieldCaptions[i]);
  for (auto& [tab, key] : LanguageTabs()) *tab = ini.ReadString(FactoryLocTabs.Section, key, key);
  for (auto& [label, key] : LanguageLabels()) *label = ini.ReadString(FactoryLocLabels.Section, key, *label);
  FieldNames = FieldCaptions;
  StripFieldAccelerators(FieldNames);
  // At the start the field list stays empty until an address shows.
  if (!Starting) InitFieldList();
  LanguageApplied = true;
}

void TForm_Main::SaveDefaultLanguageFile() {
  const std::string name = ProgramFolder + "default.lng";
  DeleteFile(name);
  TIniFile ini(name);
  auto quoted = [](const std::string& text) { return "\"" + text + "\""; };
  for (int i = 0; i < FieldCount; ++i) ini.WriteString(FieldNamesSection, FieldKeyNames[i], quoted(FieldCaptions[i]));
  // The factory texts, whatever this run shows: the file is the pattern of a
  // translation.
  for (auto& [tab, key] : LanguageTabs()) ini.WriteString(FactoryLocTabs.Section, key, quoted(key));
  const TLocLabels& f = FactoryLocLabels;
  const std::string labels[] = {f.Display, f.LinkName, f.AddressLocked, f.ByRealName, f.ByNickname, f.ByCompany};
  int i = 0;
  for (auto& [label, key] : LanguageLabels()) ini.WriteString(f.Section, key, quoted(labels[i++]));
  MessageDlg(Format("Saved a default language file to \"%s\".", {name}), mtInformation, {mbOK});
}

void TForm_Main::AppMinimize(TObject*) {
  TMRestore->SetEnabled(true);
  // In the notification area the program needs no task-bar button.
  if (ABOptions.IconInTray) ShowWindow(Application->Handle(), SW_HIDE);
}

void TForm_Main::AppRestore(TObject*) {
  TMRestore->SetEnabled(false);
  ShowWindow(Application->Handle(), SW_SHOW);
  Application->BringToFront();
}

void TForm_Main::TMRestoreClick(TObject*) {
  Application->Restore();
  Application->BringToFront();
}

// The tabbed view's pages hold a caption label (tag 255) and a value label
// for each of their fields; the memo page holds the memo.
void TForm_Main::MakeTabbedView() {
  struct TPageDesign {
    const char* name;
    const char* caption;
    std::vector<std::pair<const char*, const char*>> labels;
  };
  const TPageDesign design[] = {
      {"Tab_Main", "General",
       {{"Label_NameFirst", "NF"}, {"Label_NameLast", "NL"}, {"Label_NameMiddle", "NM"}, {"Label_Title", "TI"},
        {"Label_NameNick", "NI"}, {"Label_Category", "CA"}, {"Label_Note", "NO"}, {"Label_AssocFile", "AF"}}},
      {"Tab_Contact", "Contact Information",
       {{"Label_HPhone", "HP"}, {"Label_OPhone", "OP"}, {"Label_HFax", "HF"}, {"Label_OFax", "OF"},
        {"Label_Mobile", "MO"}, {"Label_Pager", "PA"}, {"Label_HEmail", "HE"}, {"Label_OEmail", "OE"},
        {"Label_URL", "UR"}, {"Label_ICQ", "IC"}}},
      {"Tab_Home", "Home Address",
       {{"Label_AddrLine1", "H1"}, {"Label_AddrLine2", "H2"}, {"Label_AddrCity", "HC"}, {"Label_AddrState", "HS"},
        {"Label_AddrZip", "HZ"}, {"Label_AddrCountry", "HY"}}},
      {"Tab_Office", "Office Address",
       {{"Label_Position", "PO"}, {"Label_Company", "CO"}, {"Label_OAddr1", "O1"}, {"Label_OAddr2", "O2"},
        {"Label_OCity", "OC"}, {"Label_OState", "OS"}, {"Label_OZip", "OZ"}, {"Label_OCountry", "OY"}}},
      {"Tab_Misc", "Other", {{"Label_Birthday", "BI"}, {"Label_Anniversary", "AN"}}},
      {"Tab_Memo", "Memo", {}},
      {"Tab_Custom", "Custom", {}},
  };
  // The pages wait for their windows until the page control makes its own
  // (a page's window, and what is on it, first when the page shows): made
  // here, every control of every page would get its window before the
  // main window shows.
  TTabExSheet** const sheets[] = {&Tab_Main, &Tab_Contact, &Tab_Home, &Tab_Office, &Tab_Misc, &Tab_Memo, &Tab_Custom};
  int index = 0;
  for (const TPageDesign& page : design) {
    auto* sheet = new TTabExSheet(this);
    sheet->SetName(page.name);
    sheet->SetPageControl(Pages);
    sheet->SetCaption(page.caption);
    *sheets[index++] = sheet;
    int top = 10;
    for (auto [name, code] : page.labels) {
      auto* caption = new TLabel(sheet);
      caption->SetName(std::string(name) + "L");
      caption->SetParent(sheet);
      caption->Tag = 255;
      caption->SetBounds(10, top, 105, 16);
      caption->SetCaption(std::string(name) == "Label_AssocFile" ? "Att. File:" : "");
      auto* value = new TLabel(sheet);
      value->SetName(name);
      value->SetParent(sheet);
      value->Tag = 1;
      value->SetBounds(120, top, 360, 16);
      value->SetCaption("________");
      ValueLabels.push_back({value, caption, FieldIndexOfCode(code)});
      top += 20;
    }
  }
  Entry_Memo = new TMemo(Tab_Memo);
  Entry_Memo->SetName("Entry_Memo");
  Entry_Memo->SetParent(Tab_Memo);
  Entry_Memo->SetAlign(alClient);
  Entry_Memo->SetReadOnly(true);
  Entry_Memo->SetScrollBars(ssBoth);
  Entry_Memo->SetWordWrap(false);
  Pages->SetActivePage(Tab_Main);
}

void TForm_Main::ShowViewPage() {
  MMTabbedview->SetChecked(ABOptions.TabbedView);
  Notebook->SetPageIndex(ABOptions.TabbedView ? 1 : 0);
}

void TForm_Main::MMTabbedviewClick(TObject*) {
  ABOptions.TabbedView = !ABOptions.TabbedView;
  ShowViewPage();
}

void TForm_Main::ApplyOptions() {
  // Until the window has shown there is no icon yet (WMStarted makes it).
  if (TrayIcon) TrayIcon->SetActive(ABOptions.IconInTray);
  for (const TValueLabel& label : ValueLabels)
    if (label.Value->GetName() != "Label_AssocFile") label.Caption->SetCaption(FieldNames[label.Field] + ":");
  ToolBar_IDX->SetVisible(ABOptions.ShowIndexToolbar);
  ToolBar_Main->SetVisible(ABOptions.ShowMainToolbar);
  MMShowMaintoolbar->SetChecked(ABOptions.ShowMainToolbar);
  MMAlphabetindexbuttons->SetChecked(ABOptions.ShowIndexToolbar);
  SetShowHint(ABOptions.ShowTooltips);
  MMHideemptyfields->SetChecked(ABOptions.HideBlankFields);
  MMIgnorefieldselection->SetChecked(ABOptions.IgnoreFieldSet);
  MMAutoSave->SetChecked(ABOptions.AutoSave);
  MMGivenNameFirst->SetChecked(ABOptions.FirstNameFirst);
  FirstNameFirst = ABOptions.FirstNameFirst;
  DateIsLong = ABOptions.DateIsLong;
  ApplyChrome();
  ShowViewPage();
  LayoutTabLabels();
  ApplyToolbarFlat();
  if (ABOptions.MRUUse) {
    MRU->SetMaximum(std::uint8_t(std::clamp(ABOptions.MRUCount, 0, 255)));
    MRU->SetUseSubmenu(ABOptions.MRUSubmenu);
    MRU->SetMRUDisplay(ABOptions.MRUFullPath ? mdFullPath : mdFileNameExt);
  } else {
    MRU->SetMaximum(0);
    MRU->ClearAllItems();
  }
  UpdateRedialCaptions();
  if (!Starting) ApplyRunningOptions();
}

void TForm_Main::MRUMRUItemClick(TObject*, const std::string& FileName) {
  if (!Busy) OpenAddressBook(FileName);
}

// --- display -----------------------------------------------------------------------

void TForm_Main::InitFieldList() {
  LV->Items()->BeginUpdate();
  LV->Items()->Clear();
  for (int i = 0; i < FieldCount; ++i) {
    TListItem* item = LV->Items()->Add();
    item->SetCaption(FieldNames[i]);
    item->SubItems()->Add("");
  }
  LV->Items()->EndUpdate();
}

void TForm_Main::CreateIndexNodes() {
  LastLetterNode = nullptr;
  TTreeExNodes& nodes = TV->Items();
  nodes.BeginUpdate();
  // The old book's nodes go with the window's items in one call.
  nodes.Clear();
  for (const char* c = LetterOrder; *c; ++c) {
    TTreeExNode* node = nodes.AddChild(nullptr, std::string(1, *c));
    node->SetImageIndex(0);
    node->SetSelectedIndex(1);
    if (ABOptions.TVAlphabetBold) SetNodeBold(node, true);
    node->SetCheckType(ABOptions.TVCheckBoxes ? ctCheckBox : ctNone);
  }
  nodes.EndUpdate();
  FilterActive = false;
  ShownCount = 0;
  ResetCategoryFilter();
}

TTreeExNode* TForm_Main::FindIndexNode(char letter) {
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNextSibling())
    if (node->Text().size() == 1 && node->Text()[0] == letter) return node;
  return nullptr;
}

TTreeExNode* TForm_Main::AddEntryNode(TEntry* entry) {
  if (!entry) return nullptr;
  TEntryNodePlace places[2];
  const int count = EntryNodePlaces(*entry, [this](char letter) { return FindIndexNode(letter); }, places);
  if (count == 0) return nullptr;
  // The marks come from the address: setting them raises no check event.
  const TTVCheckedEvent checked = TV->OnChecked;
  TV->OnChecked = nullptr;
  const int image = EntryImage(*entry);
  TTreeExNode* own = nullptr;
  for (int i = 0; i < count; ++i) {
    TTreeExNode* node = PlaceEntryNode(places[i].Parent, places[i].Text, entry, image, places[i].Link);
    if (!places[i].Link) own = node;
  }
  TV->OnChecked = checked;
  return own;
}

void TForm_Main::FillTree() {
  if (!Book) return;
  const TSortType sort = TV->GetSortType();
  TV->SetSortType(stNone);
  TV->Items().BeginUpdate();
  Screen->SetCursor(crHourGlass);
  Busy = true;
  if (!FillTreeInOrder(sort)) {
    for (int i = 0; i < Book->Count(); ++i) {
      TEntry* entry = Book->GetEntry(i);
      if (!FilterActive || entry->Shown) AddEntryNode(entry);
    }
    TV->SetSortType(sort);
  }
  TV->Items().EndUpdate();
  Screen->SetCursor(crDefault);
  Busy = false;
}

void TForm_Main::RemoveEntryNodes(TEntry* entry) {
  TTreeExNodes& nodes = TV->Items();
  for (int pass = 0; pass < 2; ++pass)
    for (TTreeExNode* node = nodes.GetFirstNode(); node; node = node->GetNext())
      if (EntryOfNode(node) == entry) {
        if (LastLetterNode == node) LastLetterNode = nullptr;
        nodes.Delete(node);
        break;
      }
}

TEntry* TForm_Main::SelectedEntry() { return EntryOfNode(TV ? TV->GetSelected() : nullptr); }

void TForm_Main::GoToLetter(char letter) {
  TTreeExNode* node = FindIndexNode(letter);
  if (!node) return;
  if (node->Count() > 0) node = node->GetFirstChild();
  TV->SetSelected(node);
  if (TV->CanFocus()) TV->SetFocus();
}

void TForm_Main::TVChange(TObject*, TTreeExNode* node) {
  if (node) SelectionChanged();
}

void TForm_Main::SelectionChanged() {
  TTreeExNode* node = TV->GetSelected();
  if (!node) return;
  ++SelectionShows;
  if (TEntry* entry = EntryOfNode(node)) {
    ShowEntry(entry);
    TTreeExNode* parent = node->Parent();
    if (ABOptions.AutoCollapse && LastLetterNode && LastLetterNode != parent) LastLetterNode->Collapse(false);
    LastLetterNode = parent;
  } else {
    if (ABOptions.AutoExpand) node->Expand(false);
    ShowEntry(nullptr);
  }
  UpdateEntryCommands(node);
}

void TForm_Main::UpdateEntryCommands(TTreeExNode* node) {
  TEntry* entry = EntryOfNode(node);
  const bool on = entry != nullptr;
  for (TMenuItem* item : {TMEditAddress, TMDeleteAddress, TMAddToQD, TMAddToQE, TMLocked, MMEditEntry, MMDeleteentry,
                          MMLockAddress, MMClone, MMShortcutlink, MMAddToQD, MMAddToQE, MMJumptoLink, MMCopy})
    item->SetEnabled(on);
  TB_EntryEdit->SetEnabled(on);
  TB_EntryDelete->SetEnabled(on);
  for (TMenuItem* item : {MMBoldflag, TMBold}) {
    item->SetEnabled(on);
    item->SetChecked(on && entry->Bold);
  }
  for (TMenuItem* item : {MMTagged, TMTagged}) {
    item->SetEnabled(on && ABOptions.TVCheckBoxes);
    item->SetChecked(on && entry->Checked);
  }
}

namespace {

// A shown view counts as hidden while its contents change, and is drawn
// whole with the next paint: under Wine a visible memo or list draws its
// scroll bars at once, more than once, for each change of its text or rows
// (milliseconds each time).
class TUndrawn {
 public:
  explicit TUndrawn(TWinControl* control)
      : Wnd(control->HandleAllocated() && (GetWindowLongPtrA(control->Handle(), GWL_STYLE) & WS_VISIBLE)
                ? control->Handle()
                : nullptr) {
    if (Wnd) DefWindowProcA(Wnd, WM_SETREDRAW, FALSE, 0);
  }
  ~TUndrawn() {
    if (!Wnd) return;
    DefWindowProcA(Wnd, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(Wnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN);
  }
  TUndrawn(const TUndrawn&) = delete;
  TUndrawn& operator=(const TUndrawn&) = delete;

 private:
  HWND Wnd;
};

// One change of the memo's text, none when it holds these lines already.
void SetMemoLines(TMemo* memo, const TStrings* lines) {
  std::string text;
  for (int i = 0, n = lines ? lines->Count() : 0; i < n; ++i) {
    if (i) text += "\r\n";
    text += lines->Get(i);
  }
  if (memo->GetText() == text) return;
  const TUndrawn undrawn(memo);
  memo->SetText(text);
}

}  // namespace

void TForm_Main::FillEntryViews(TEntry* entry) {
  std::vector<std::pair<std::string, std::string>> wanted;
  if (entry) {
    const std::string order = ABOptions.IgnoreFieldSet || !Book ? DefaultFieldOrder : Book->FieldOrder;
    for (std::size_t i = 0; i + 1 < order.size(); i += 2) {
      const std::string code = order.substr(i, 2);
      // A code in lower case keeps its place but is hidden.
      if (code[0] < 'A' || code[0] > 'Z') continue;
      std::string text;
      try {
        text = entry->GetFieldText(code);
      } catch (const Exception&) {
        continue;
      }
      if (text.empty() && ABOptions.HideBlankFields) continue;
      wanted.emplace_back(FieldNameOfCode(code), std::move(text));
    }
  }
  FillFieldRows(wanted);
  for (const TValueLabel& label : ValueLabels) {
    std::string text;
    if (entry) {
      const std::string& code = FieldCodes[label.Field];
      if (code == "CA")
        text = CategoryList->GetCategoryName(entry->CategoryID);
      else if (code == "AF")
        text = entry->LinkedFile;
      else if (code == "BI" || code == "AN") {
        const bool has = code == "BI" ? entry->HasBirthday : entry->HasAnniversary;
        text = has ? FormatDateTime("dddddd", code == "BI" ? entry->Birthday : entry->Anniversary) : "_None_";
      } else
        text = entry->GetField(label.Field);
    }
    label.Value->SetCaption(text);
  }
  SetMemoLines(Memo_LV, entry ? &entry->Memo : nullptr);
  SetMemoLines(Entry_Memo, entry ? &entry->Memo : nullptr);
}

// The rows change in place when there are as many as before: adding or
// deleting rows, or ending an update of them, makes the list show or hide
// its scroll bar, which costs milliseconds a row under Wine. What the user
// sees is what emptying and filling it gives: no row selected or focused,
// the first row at the top.
void TForm_Main::FillFieldRows(const std::vector<std::pair<std::string, std::string>>& wanted) {
  TListItems* rows = LV->Items();
  if (rows->Count() != static_cast<int>(wanted.size())) {
    const TUndrawn undrawn(LV);
    rows->BeginUpdate();
    rows->Clear();
    for (const auto& [caption, text] : wanted) {
      TListItem* row = rows->Add();
      row->SetCaption(caption);
      row->SubItems()->Add(text);
    }
    rows->EndUpdate();
    return;
  }
  for (int i = 0; i < rows->Count(); ++i) {
    TListItem* row = rows->Item(i);
    const auto& [caption, text] = wanted[static_cast<std::size_t>(i)];
    if (row->GetSelected()) row->SetSelected(false);
    if (row->GetFocused()) row->SetFocused(false);
    row->SetCaption(caption);
    TStrings* sub = row->SubItems();
    if (sub->Count() != 1) {
      sub->Clear();
      sub->Add(text);
    } else if (sub->Get(0) != text) {
      sub->Put(0, text);
    }
  }
  if (rows->Count() > 0) rows->Item(0)->MakeVisible(false);
}

TForm_Main::TEntryViewsHold::TEntryViewsHold(TForm_Main& form) : Form(form), Outer(form.EntryViewsHeld) {
  if (!Outer) {
    Form.EntryViewsHeld = true;
    Form.HeldEntry = nullptr;
    Form.HeldShow = false;
  }
}

TForm_Main::TEntryViewsHold::~TEntryViewsHold() {
  if (Outer) return;
  Form.EntryViewsHeld = false;
  if (Form.HeldShow) Form.FillEntryViews(Form.HeldEntry);
}

void TForm_Main::ShowEntry(TEntry* entry) {
  DateIsLong = ABOptions.DateIsLong;
  if (EntryViewsHeld) {
    HeldEntry = entry;
    HeldShow = true;
  } else
    FillEntryViews(entry);
  if (entry) {
    MMLockAddress->SetChecked(entry->Locked);
    TMLocked->SetChecked(entry->Locked);
    SetPanel(4, entry->Locked ? " Locked" : "");
    MMShortcutlink->SetCaption(entry->LinkName.empty() ? "Add shortcut &Link" : "Edit shortcut &Link");
  } else {
    MMLockAddress->SetChecked(false);
    TMLocked->SetChecked(false);
    SetPanel(3, "");
    SetPanel(4, "");
  }
}

std::string TForm_Main::BookName() const { return Book ? ExtractFileName(Book->FileName) : std::string(); }

void TForm_Main::SetPanel(int index, const std::string& text) { StatusBar->Panels()->Items(index)->SetText(text); }

void TForm_Main::UpdateStatusInfo(int flags) {
  if (!Book) return;
  const std::string name = BookName();
  if (TrayIcon && (flags & (usNew | usOpened | usSaved))) TrayIcon->SetHint(TrayHint());
  if (flags & usNew) {
    SetCaption("Dialora 1.2 - (untitled)");
    SetPanel(0, " " + name);
    SetPanel(1, " 0");
    StatusBar->SetHint(" (new file has not been saved)");
  }
  if (flags & (usOpened | usSaved)) {
    SetCaption("Dialora 1.2 - " + (Book->ReadOnly ? "[" + name + "]" : name));
    SetPanel(0, " " + name);
    SetPanel(1, " " + IntToStr(Book->Count()));
    StatusBar->SetHint(Book->FileName);
  }
  if (flags & (usChanged | 16 | 32 | usFiltered)) {
    if (FilterActive) ShownCount = CountShownAddresses();
    SetPanel(1, FilterActive ? " [" + IntToStr(ShownCount) + " of " + IntToStr(Book->Count()) + "]"
                             : " " + IntToStr(Book->Count()));
  }
  if (flags & usState) {
    SetPanel(3, Book->ReadOnly ? " RO" : "");
    SetPanel(2, Book->FileName.empty() ? " New"
                : ABOptions.AutoSave   ? " Auto"
                : Book->IsModified     ? " MOD"
                                       : " Saved");
  }
  Application->SetTitle(GetCaption());
}

void TForm_Main::ApplyTreeOptions() {
  TV->Items().BeginUpdate();
  TV->SetImages(ABOptions.ShowCategoryImg ? Chest->IMG_Categories : nullptr);
  const std::uint8_t wanted = ABOptions.TVCheckBoxes ? ctCheckBox : ctNone;
  TTreeExNode* first = TV->Items().GetFirstNode();
  if (first && first->CheckType() != wanted)
    for (TTreeExNode* node = first; node; node = node->GetNextSibling()) node->SetCheckType(wanted);
  TTreeOptions options = TV->GetOptions();
  options = ABOptions.TotTrack ? options + TTreeOptions{toHotTrack} : options - TTreeOptions{toHotTrack};
  options = ABOptions.TVAutoScroll ? options + TTreeOptions{toAutoScroll} : options - TTreeOptions{toAutoScroll};
  TV->SetOptions(options);
  TV->Items().EndUpdate();
  UpdateTreeSwitchMenus();
}

// --- navigation ------------------------------------------------------------------

void TForm_Main::MoveToAddress(bool forward) {
  // A move the tree reports has shown the address already.
  const int shown = SelectionShows;
  if (!CheckBookLoaded(false, true)) {
    // Without addresses the keys move as the arrows do.
    SendMessageA(TV->Handle(), WM_KEYDOWN, forward ? VK_DOWN : VK_UP, 0);
  } else {
    // With nothing selected the walk starts from the first node.
    TTreeExNode* node = TV->GetSelected() ? TV->GetSelected() : TV->Items().GetFirstNode();
    TTreeExNode* found = nullptr;
    for (TTreeExNode* next = node; next && !found;) {
      next = forward ? next->GetNext() : next->GetPrev();
      if (next && EntryOfNode(next)) found = next;
    }
    if (found) TV->SetSelected(found);
  }
  if (SelectionShows == shown) SelectionChanged();
}

void TForm_Main::MoveToFirstAddress() {
  SendMessageA(TV->Handle(), WM_KEYDOWN, VK_HOME, 0);
  MoveToAddress(true);
}

void TForm_Main::MoveToLastAddress() {
  SendMessageA(TV->Handle(), WM_KEYDOWN, VK_END, 0);
  SelectionChanged();
}

void TForm_Main::EditShortcutLink() {
  if (!CheckBookLoaded(true, true)) return;
  TEntry* entry = SelectedEntry();
  if (!entry) return;
  const std::string display = entry->GetDisplayName(ABOptions.FirstNameFirst);
  std::string name = entry->LinkName;
  if (!InputQuery("Link to: " + display, "Link name:", name)) return;
  std::string notice;
  if (!name.empty() && name != display) {
    RemoveEntryNodes(entry);
    entry->SetLinkName(name);
    AddEntryNode(entry);
    for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (EntryOfNode(node) == entry && node->OverlayIndex() == 0) TV->SetSelected(node);
    Book->SetModified(true);
  } else if (name.empty() && !entry->LinkName.empty()) {
    RemoveEntryNodes(entry);
    entry->SetLinkName("");
    if (TTreeExNode* own = AddEntryNode(entry)) TV->SetSelected(own);
    Book->SetModified(true);
    notice = "Existing link was deleted.";
  } else {
    Application->MessageBox("Link name was blank or identical with current entry text.\rLink was not added.",
                            Application->GetTitle(), MB_OK);
    return;
  }
  UpdateIndexButtons();
  SelectionChanged();
  UpdateStatusInfo(usState);
  if (!notice.empty()) ShowNotice(notice);
}

void TForm_Main::JumpToLink() {
  if (!CheckBookLoaded(true, true)) return;
  TTreeExNode* from = TV->GetSelected();
  TEntry* entry = EntryOfNode(from);
  if (!entry) return;
  if (entry->LinkName.empty()) {
    Application->MessageBox("This entry does not have a link assigned.", Application->GetTitle(), MB_OK);
    return;
  }
  const bool toLink = from->OverlayIndex() < 0;
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext())
    if (EntryOfNode(node) == entry && node != from && (node->OverlayIndex() >= 0) == toLink) {
      TV->SetSelected(node);
      break;
    }
  SelectionChanged();
}

namespace {

// The whole address as it goes to the clipboard: lines end in a carriage
// return alone, as other programs have always been given it.
std::string AddressText(const TEntry& e) {
  std::string out;
  auto value = [&](const char* code) { return e.GetField(FieldIndexOfCode(code)); };
  auto line = [&](const char* code) {
    const std::string v = value(code);
    if (!v.empty()) out += v + "\r";
  };
  auto named = [&](const char* code) {
    const std::string v = value(code);
    if (v.empty()) return;
    std::string caption = FieldNames[FieldIndexOfCode(code)];
    if (const std::size_t amp = caption.find('&'); amp != std::string::npos) caption.erase(amp, 1);
    out += caption + ": " + v + "\r";
  };
  auto part = [&](std::string& to, const char* code, const char* after) {
    const std::string v = value(code);
    if (!v.empty()) to += v + after;
  };
  // The lines of one address block: streets, the city line (always there,
  // empty or not), the country and the named numbers.
  auto block = [&](std::initializer_list<const char*> lines, const char* city, const char* state, const char* zip,
                   const char* country, std::initializer_list<const char*> numbers) {
    for (const char* code : lines) line(code);
    std::string where;
    part(where, city, " ");
    part(where, state, " ");
    part(where, zip, "");
    out += where + "\r";
    line(country);
    for (const char* code : numbers) named(code);
  };
  std::string name;
  part(name, "TI", " ");
  part(name, "NF", " ");
  part(name, "NM", " ");
  part(name, "NL", "");
  if (!name.empty()) out += name + "\r";
  block({"PO", "CO", "NI", "H1", "H2"}, "HC", "HS", "HZ", "HY", {"HP", "HF", "HE", "MO", "PA"});
  block({"O1", "O2"}, "OC", "OS", "OZ", "OY", {"OP", "OF", "OE", "UR", "IC"});
  if (e.HasBirthday) named("BI");
  if (e.HasAnniversary) named("AN");
  line("NO");
  return out;
}

}  // namespace

void TForm_Main::CopyToClipboard() {
  const bool shift = IsShiftDown();
  if (!CheckBookLoaded(true, true)) return;
  TEntry* entry = SelectedEntry();
  if (!entry) return;
  if (FocusedPanel == TV) {
    Clipboard()->SetAsText(AddressText(*entry));
    ShowNotice("Copied ALL account information");
  } else if (FocusedPanel == LV) {
    std::string text;
    for (int i = 0; i < LV->Items()->Count(); ++i) {
      TListItem* row = LV->Items()->Item(i);
      if (!row->GetSelected() || row->SubItems()->Count() == 0) continue;
      if (shift) text += row->GetCaption() + ": ";
      text += (*row->SubItems())[0] + "\r";
    }
    Clipboard()->SetAsText(text);
    ShowNotice("Copied selected field(s)");
  } else if (FocusedPanel == Memo_LV) {
    if (Memo_LV->GetSelLength() > 0)
      Memo_LV->CopyToClipboard();
    else
      Clipboard()->SetAsText(Memo_LV->GetText());
    ShowNotice("Copy: done");
  } else {
    ShowNotice("Nothing to copy!");
  }
}

void TForm_Main::MMShortcutlinkClick(TObject*) { EditShortcutLink(); }
void TForm_Main::MMJumptoLinkClick(TObject*) { JumpToLink(); }
void TForm_Main::MMCopyClick(TObject*) { CopyToClipboard(); }

// --- the book guard and the save question --------------------------------------------

bool TForm_Main::CheckBookLoaded(bool showMessages, bool addressesNeeded) {
  if (!Book) {
    if (showMessages)
      MessageDlg("This operation cannot be performed: Address book has not been loaded.", mtWarning, {mbOK});
    return false;
  }
  if (addressesNeeded && Book->Count() == 0) {
    if (showMessages) MessageDlg("This operation cannot be performed: Address book is empty.", mtWarning, {mbOK});
    return false;
  }
  return true;
}

bool TForm_Main::QuerySaveChanges(bool ask) {
  Busy = true;
  bool result = true;
  if (Book && Book->IsModified) {
    bool save = true;
    if (ask) {
      switch (MessageDlg("Save address book before continuing? If you answer No, you will lose all changes made "
                         "since last save.",
                         mtConfirmation, mbYesNoCancel)) {
        case mrYes: break;
        case mrNo: save = false; break;
        default:
          Busy = false;
          return false;
      }
    }
    if (save && SaveAddressBook(Book->FileName) != 0)
      result = MessageDlg("There was an error while saving " + Book->FileName + "\rProceed anyway and lose changes?",
                          mtWarning, mbYesNo) == mrYes;
  }
  Busy = false;
  return result;
}

// --- New, Open, Save ------------------------------------------------------------

void TForm_Main::NewAddressBook() {
  if (!QuerySaveChanges(!ABOptions.AutoSave)) return;
  FolderMon->SetActive(false);
  FolderMon->SetFolderName("");
  FileState = TFileState{};
  Busy = true;
  delete Book;
  Book = new TEntryList();
  if (!ABOptions.UserFieldSet.empty()) Book->SetFieldOrder(ABOptions.UserFieldSet);
  Book->IsModified = false;
  Screen->SetCursor(crHourGlass);
  CreateIndexNodes();
  ApplyTreeOptions();
  UpdateIndexButtons();
  BuildQuickMenus();
  ApplyCustomFieldNames();
  Screen->SetCursor(crDefault);
  UpdateStatusInfo(usNew | usState);
  if (TTreeExNode* first = TV->Items().GetFirstNode()) TV->SetSelected(first);
  ShowEntry(nullptr);
  Busy = false;
  ShowNotice(" New address book.");
  if (ABOptions.AutoSave && !Starting &&
      MessageDlg("A new addressbook was created. Would you like to save the file now?\r\rThe AutoSave feature will "
                 "be disabled until the file is given a name and saved manually first.",
                 mtConfirmation, mbYesNo) == mrYes)
    SaveAddressBook("");
}

int TForm_Main::OpenAddressBook(const std::string& fileName) {
  if (!QuerySaveChanges(!ABOptions.AutoSave)) return 0;
  bool forcedReadOnly = false;
  Busy = true;
  std::string name = fileName;
  if (name.empty()) {
    OpenDlg->InitialDir = Book && !Book->FileName.empty() ? ExtractFilePath(Book->FileName) : ProgramFolder;
    OpenDlg->FileName = Book ? ExtractFileName(Book->FileName) : "";
    if (!OpenDlg->Execute()) {
      Busy = false;
      return 0;
    }
    forcedReadOnly = OpenDlg->Options.Contains(ofReadOnly);
    name = OpenDlg->FileName;
  }
  name = CleanFileName(name);
  if (!FileExists(name)) {
    MessageDlg("Cannot load address book: " + name + "\rFile not found.", mtError, {mbOK});
    Busy = false;
    if (!Book) {
      Book = new TEntryList();
      CreateIndexNodes();
      UpdateStatusInfo(usNew | usState);
    }
    return -1;
  }
  // Nothing in an open but its dialogs pumps messages, so no activation or
  // move of the form can come that the tool bars' hook would have to see;
  // it stands aside meanwhile, and each dialog brings it back.
  std::optional<THookPause> hookPause(std::in_place);
  delete Book;
  Book = new TEntryList();
  if (!ABOptions.UserFieldSet.empty()) Book->SetFieldOrder(ABOptions.UserFieldSet);
  CreateIndexNodes();
  ApplyTreeOptions();
  Screen->SetCursor(crHourGlass);
  int result = 2;
  std::string notice;
  try {
    Book->FileName = name;
    result = Book->LoadFromFile(name);
    if (result == 0) {
      notice = " Address book opened.";
    } else {
      notice = " Address book COULD NOT be opened.";
      Book->FileName.clear();
    }
  } catch (const Exception& e) {
    notice = " ERROR";
    ShowNotice(notice);
    hookPause.reset();
    MessageDlg("Unexpected error while opening address book: " + e.Message, mtError, {mbOK});
    hookPause.emplace();
  }

  // Books on removable, network and read-only media open read-only.
  const std::string drive = ExtractFileDrive(Book->FileName);
  std::string kind;
  if (!Book->FileName.empty()) {
    switch (drive.empty() ? DRIVE_NO_ROOT_DIR : DriveTypeOf(drive + "\\")) {
      case DRIVE_UNKNOWN:
      case DRIVE_NO_ROOT_DIR: kind = " <unknown> "; break;
      case DRIVE_REMOVABLE:
        if (ABOptions.OpenFloppyReadOnly) kind = " diskette ";
        break;
      case DRIVE_REMOTE:
        if (ABOptions.OpenNetworkReadOnly) kind = " network ";
        break;
      case DRIVE_CDROM: kind = " CD-ROM "; break;
      case DRIVE_RAMDISK: kind = " RAM "; break;
      default: break;
    }
  }
  if (!kind.empty()) {
    forcedReadOnly = true;
    if (ABOptions.OpenReadOnlyWarn) {
      hookPause.reset();
      MessageDlgRestored(Format("Address book \"%s\" was opened in Read-Only mode, because it resides on a %s drive "
                                "\"%s\".",
                                {ExtractFileName(Book->FileName), kind, drive}),
                         mtInformation, {mbOK});
      hookPause.emplace();
    }
  }
  Book->ReadOnly = forcedReadOnly || Book->ReadOnly;
  ApplyCustomFieldNames();
  FillTree();
  Screen->SetCursor(crDefault);

  TV->Items().BeginUpdate();
  if (result == 0) {
    ABOptions.LastFile = name;
    if (ABOptions.MRUUse) MRU->AddItem(name);
    if (ABOptions.AutoExpand) TV->FullExpand();
  }
  FileState = GetFileState(Book->FileName);
  UpdateIndexButtons();
  BuildQuickMenus();
  try {
    WatchBookFolder();
  } catch (const Exception& e) {
    hookPause.reset();
    Application->MessageBox("Error in Folder Monitor: " + e.Message, "Dialora", MB_OK);
    hookPause.emplace();
  }
  TV->Items().EndUpdate();
  UpdateStatusInfo(usOpened | usState);
  {
    // The first letter is selected and then, with the letters open, the
    // first address: the views are filled once, for the node selected last.
    TEntryViewsHold hold(*this);
    if (TTreeExNode* first = TV->Items().GetFirstNode()) TV->SetSelected(first);
    if (ABOptions.AutoExpand) MoveToAddress(true);
  }
  Busy = false;
  // Selecting the first node empties the notices; the outcome of the open
  // stays in view unless the address shown has one of its own.
  if (StatusBar->Panels()->Items(4)->GetText().empty()) ShowNotice(notice);
  // The opened book is drawn before the hook comes back: a paint takes no
  // activation or move the hook would have to see, and each message it
  // sends would pass the hook, which Wine asks its server about every time.
  if (HandleAllocated() && IsWindowVisible(Handle()))
    RedrawWindow(Handle(), nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  hookPause.reset();

  if (Book->Warnings.Count() > 0) {
    try {
      Book->Warnings.SaveToFile(ProgramFolder + "warnings.txt");
    } catch (const Exception&) {
    }
    if (DebugMode)
      MessageDlg("Warning messages were generated while opening data file. They were saved to file "
                 "\"WARNINGS.TXT\".",
                 mtWarning, {mbOK});
    Book->Warnings.Clear();
  }
  return result;
}

int TForm_Main::SaveAddressBook(const std::string& fileName) {
  int result = 0;
  if (!Book) return result;
  if (Book->Count() == 0 &&
      MessageDlg("The addressbook does not contain any addresses. Save anyway?", mtWarning, mbYesNo) != mrYes)
    return 0;
  result = -1;
  Busy = true;
  std::string name = fileName;
  if (name.empty()) {
    SaveDlg->InitialDir = Book->FileName.empty() ? ProgramFolder : ExtractFilePath(Book->FileName);
    SaveDlg->FileName = ExtractFileName(Book->FileName);
    if (!SaveDlg->Execute()) {
      Busy = false;
      return -1;
    }
    name = SaveDlg->FileName;
    Book->ReadOnly = false;
  }
  name = CleanFileName(name);
  if (Book->ReadOnly) {
    MessageDlgRestored(Format("Cannot save address book \"%s\", because it was opened in Read-Only mode. Choose "
                              "\"Save as...\" from the File menu to save the file with a different name.",
                              {name}),
                       mtWarning, {mbOK});
    Busy = false;
    return -1;
  }
  if (ExtractFileExt(name).empty()) name += ".dlr";
  Book->FileName = name;
  if (ABOptions.BackupData && FileExists(name)) {
    result = -2;
    const std::string backup = ABOptions.BackupExtAppend ? name + ".bak" : ChangeFileExt(name, ".bak");
    if (!CopyFileA(name.c_str(), backup.c_str(), FALSE) &&
        MessageDlg("Cannot create a backup file. If you proceed with saving, your current address book will not be "
                   "backed up. Proceed anyway?",
                   mtWarning, mbYesNo) != mrYes) {
      Busy = false;
      return -2;
    }
  }
  Screen->SetCursor(crHourGlass);
  Application->ProcessMessages();
  bool reached = false;
  try {
    result = Book->SaveToFile(name);
    reached = true;
    ShowNotice(" Address book saved.");
    FileState = GetFileState(Book->FileName);
    WatchBookFolder();
  } catch (const Exception&) {
    ShowNotice("ERROR.");
  }
  Screen->SetCursor(crDefault);
  UpdateStatusInfo(usSaved | usState);
  Busy = false;
  if (reached) {
    if (result == 0) {
      ABOptions.LastFile = name;
      if (ABOptions.MRUUse) MRU->AddItem(name);
    } else
      MessageDlg("There was an error saving address book file. Error code: " + IntToStr(result), mtWarning, {mbOK});
  }
  return result;
}

void TForm_Main::ApplyCustomFieldNames() {
  for (int i = 0; i < CustomFieldCount; ++i) {
    const int field = 31 + i;
    const std::string custom = Book ? Book->CustomFieldNames[i] : std::string();
    FieldCaptions[field] = custom.empty() ? FieldKeyNames[field] : custom;
  }
  FieldNames = FieldCaptions;
  StripFieldAccelerators(FieldNames);
}

// Books change only between commands: while one runs, nothing else may.
void TForm_Main::DeleteEntry(bool askFirst) {
  if (Busy || !CheckBookLoaded(true, true)) return;
  TEntry* entry = SelectedEntry();
  if (!entry) return;
  const std::string name = entry->GetRealName();
  if (entry->Locked) {
    MessageDlg("\"" + name + "\"\r\rThis address is LOCKED and cannot be deleted.\r(Unlock the address first.)",
               mtInformation, {mbOK});
    return;
  }
  if (askFirst && MessageDlg("OK to delete entry for \"" + name + "\"?", mtConfirmation, mbYesNo) != mrYes) return;
  TTreeExNode* next = TV->GetSelected()->GetNext();
  while (next && EntryOfNode(next) == entry) next = next->GetNext();
  RemoveEntryNodes(entry);
  Book->DeleteEntry(Book->IndexOf(entry));
  UpdateIndexButtons();
  Book->SetModified(true);
  if (next) TV->SetSelected(next);
  SelectionChanged();
  ShowNotice(" Address deleted.");
  UpdateStatusInfo(usChanged | usState);
}

// An unnamed book is never saved behind the user's back: it would need the
// save dialog.
void TForm_Main::AutoSaveCheck(TObject*) {
  if (ReloadPending || Closing || Starting || Busy || !Book || !ABOptions.AutoSave) return;
  if (!Book->IsModified || Book->FileName.empty() || Book->ReadOnly) return;
  SaveAddressBook(Book->FileName);
}

void TForm_Main::WatchBookFolder() {
  const std::string folder = ExcludeTrailingBackslash(ExtractFilePath(Book ? Book->FileName : ""));
  if (folder.empty()) return;
  FolderMon->SetFolderName(folder);
  FolderMon->SetActive(!ABOptions.DisableFolderMon);
}

void TForm_Main::FolderMonChange(TObject*) { CheckFileChanged(); }

void TForm_Main::CheckFileChanged() {
  if (Busy || !Book || FileState.Name.empty()) return;
  const TFileState now = GetFileState(FileState.Name);
  if (now.Size != -1) {
    if (now.Date != FileState.Date || now.Size != FileState.Size) {
      ReloadPending = true;
      FileState = now;
    }
  } else {
    // Deleted by someone else: the next save writes it again.
    Book->SetModified(true);
    UpdateStatusInfo(usState);
  }
}

void TForm_Main::ReloadChangedFile() {
  // Not under a search or merge that holds the book: the next activation asks.
  if (BookLocked()) {
    ReloadPending = true;
    return;
  }
  FolderMon->SetActive(false);
  if (MessageDlg("Another application has modified the addressbook file " + FileState.Name +
                     ". Reload the file from disk?",
                 mtWarning, mbYesNo) == mrYes) {
    Book->IsModified = false;
    OpenAddressBook(Book->FileName.empty() ? FileState.Name : Book->FileName);
  } else {
    Book->SetModified(true);
    UpdateStatusInfo(usState);
  }
  FolderMon->SetActive(!ABOptions.DisableFolderMon && !FolderMon->GetFolderName().empty());
}

void TForm_Main::RegisterActivationHotKey() {
  if (!ABOptions.HotKeyActivate || ABOptions.HotKey == 0) return;
  WORD key = 0;
  TShiftState shift;
  ShortCutToKey(ABOptions.HotKey, key, shift);
  const std::string text = ShortCutToText(ABOptions.HotKey);
  if (RegisterHotKey(Handle(), 1, UINT(ShiftStateToHotKeyMods(shift)), key)) {
    HotKeyRegistered = true;
    TMRestore->SetCaption("&Restore (" + text + ")");
  } else if (ABOptions.HotKeyWarn && ABOptions.SingleInstance) {
    MessageDlg("Unable to assign " + text + " as activation hotkey.", mtWarning, {mbOK});
  }
}

// --- commands -------------------------------------------------------------------------

void TForm_Main::MMNewClick(TObject*) {
  if (!Busy) NewAddressBook();
}
void TForm_Main::MMCloseClick(TObject*) {
  if (!Busy) CloseAddressBook();
}
void TForm_Main::MMOpenClick(TObject*) {
  if (!Busy) OpenAddressBook("");
}
void TForm_Main::MMSaveasClick(TObject*) {
  if (!Busy && CheckBookLoaded(true, false)) SaveAddressBook("");
}
void TForm_Main::MMSaveClick(TObject*) {
  if (Busy || !CheckBookLoaded(true, false)) return;
  SaveAddressBook(IsShiftDown() ? std::string() : Book->FileName);
}
void TForm_Main::MMAutoSaveClick(TObject*) {
  if (!BookLocked()) ProcessCommands().MMAutosaveClick();
}
void TForm_Main::MMPropertiesClick(TObject*) {
  if (!Busy) EditFileProperties();
}

TAddressActions& TForm_Main::AddressActions() {
  if (!FActions) {
    FActions = std::make_unique<TAddressActions>(ABOptions);
    FActions->SelectedEntry = [this] { return SelectedEntry(); };
    FActions->BookGuard = [this] { return CheckBookLoaded(true, false); };
    FActions->OnDial = [this](const std::string& number, const std::string& name) { ShowDialWindow(number, name); };
    FActions->OnMinimize = [] { Application->Minimize(); };
    FActions->OnRedialChanged = [this] { UpdateRedialCaptions(); };
    FActions->OnQuickListChanged = [this](TQuickKind) { BuildQuickMenus(); };
  }
  FActions->DialogStore = FormStorage->GetIniFileName();
  FActions->DialogStoreIsRegistry = FormStorage->UseRegistry;
  // New and Open replace the book, and the setting is taken once at start.
  FActions->Book = Book;
  FActions->DialerDisabled = DialerDisabled;
  return *FActions;
}

// The dial window works on its own copy of the modem settings: what it
// changes while dialling (a redial count run down) is not kept.
void TForm_Main::ShowDialWindow(const std::string& number, const std::string& name) {
  std::unique_ptr<TForm_Dial> dial(NewForm<TForm_Dial>(this));
  dial->ModemOptions = ModemOptions;
  dial->CallName = name;
  dial->CallNumber = number;
  if (Book) dial->AreaCode = Book->AreaCode;
  dial->SetShowHint(ABOptions.ShowTooltips);
  dial->ShowModal();
}

void TForm_Main::DialClick(TObject*) { AddressActions().PerformAction(nullptr, acNone); }
void TForm_Main::MMRedialClick(TObject*) { AddressActions().RedialLastNumber(); }

void TForm_Main::AddToQuickDialClick(TObject*) { AddressActions().AddToQuickList(TQuickKind::Dial); }
void TForm_Main::AddToQuickEmailClick(TObject*) { AddressActions().AddToQuickList(TQuickKind::Email); }
void TForm_Main::RemoveQuickDialClick(TObject*) { AddressActions().RemoveFromQuickList(TQuickKind::Dial); }
void TForm_Main::RemoveQuickEmailClick(TObject*) { AddressActions().RemoveFromQuickList(TQuickKind::Email); }
void TForm_Main::QuickDialClick(TObject*) { AddressActions().ShowQuickList(TQuickKind::Dial); }
void TForm_Main::QuickEmailClick(TObject*) { AddressActions().ShowQuickList(TQuickKind::Email); }

void TForm_Main::MMSelectLanguageClick(TObject*) { SelectLanguage(); }

// The window is labelled once, at start: a new choice waits for the next one.
void TForm_Main::SelectLanguage() {
  std::unique_ptr<TForm_LNG> dialog(NewForm<TForm_LNG>(this));
  dialog->LanguageFile = ABOptions.LanguageFile;
  dialog->UseLanguageFile = ABOptions.LanguageFileUse;
  dialog->WriteDefaultFile = false;
  dialog->ShowModal();
  if (!dialog->OKPressed) return;
  ABOptions.LanguageFile = dialog->LanguageFile;
  ABOptions.LanguageFileUse = dialog->UseLanguageFile;
  WriteDefaultLanguage = dialog->WriteDefaultFile;
  MessageDlg("Changes will take effect after you have restarted the program.", mtInformation, {mbOK});
}

void TForm_Main::MMTipoftheDayClick(TObject*) { ShowTipOfTheDay(); }

void TForm_Main::ShowTipOfTheDay() {
  std::unique_ptr<TTipDlg> tips(new TTipDlg(this));
  tips->ShowAtStartup = ABOptions.TipOfTheDay;
  tips->TipFile = CleanFileName(ChangeFileExt(MainProgramPath(), ".tip"));
  tips->DlgCaption = "Dialora: Tip of the Day";
  tips->PanelColor = TColor(0xD0D0D0);
  tips->GetTipFont()->SetSize(10);
  tips->GetTipTitleFont()->SetSize(12);
  tips->SelectedTip = ABOptions.TipLastTip;
  const bool again = tips->Execute();
  ABOptions.TipLastTip = tips->SelectedTip;
  ABOptions.TipOfTheDay = again;
}

void TForm_Main::MMOptionsClick(TObject*) { ShowOptions(); }

void TForm_Main::ShowOptions() {
  SaveTabOrder();
  TOptionsSettings settings{ABOptions, ModemOptions, Chrome_Labels, Chrome_Main, Chrome_Memo, Chrome_Tabs};
  settings.DefaultEntries = DefaultEntries.get();
  settings.DefaultEntriesFile = DefaultEntries ? DefaultEntries->FileName : std::string();
  settings.NoDefaultEntry = Flags.NoDef;
  if (!ShowOptionsDialog(this, settings)) return;
  const TCursor saved = Screen->GetCursor();
  Screen->SetCursor(crHourGlass);
  OptionsChanged = true;
  ApplyOptions();
  SaveOptions();
  Screen->SetCursor(saved);
}

void TForm_Main::EditFileProperties() {
  if (!CheckBookLoaded(true, false)) return;
  std::unique_ptr<TForm_FileInfo> dialog(NewForm<TForm_FileInfo>(this));
  dialog->Book = Book;
  dialog->SetShowHint(ABOptions.ShowTooltips);
  Busy = true;
  dialog->ShowModal();
  if (dialog->OKPressed) {
    Book->SetComment(Trim(dialog->Edit_Comment->GetText()));
    Book->SetEncrypted(dialog->CheckBox_Encrypt->GetChecked());
    Book->SetEncryptMethod(std::uint8_t(std::max(0, dialog->Combo_Method->GetItemIndex())));
    Book->PassPhrase = dialog->Edit_Pass->GetText();
    Book->SetModified(true);
    Book->AreaCode = dialog->Edit_AreaCode->GetText();
    const auto edits = dialog->CustomEdits();
    for (int i = 0; i < CustomFieldCount; ++i) Book->SetCustomFieldName(i, edits[i]->GetText());
    ApplyCustomFieldNames();
    SelectionChanged();
  }
  dialog.reset();
  Busy = false;
  UpdateStatusInfo(usState);
}
void TForm_Main::MMExitClick(TObject*) { Close(); }
void TForm_Main::MMAddentryClick(TObject*) {
  if (!Busy) AddEntry(nullptr);
}
void TForm_Main::MMEditEntryClick(TObject*) {
  if (!Busy) EditEntry();
}

std::unique_ptr<TForm_Entry> TForm_Main::MakeEntryEditor(TEntry* entry) {
  std::unique_ptr<TForm_Entry> editor(NewForm<TForm_Entry>(this));
  SaveTabOrder();
  editor->TabOrder = ABOptions.TabMainOrder;
  editor->SetFieldLabels();
  // The editor keeps its place where the main window keeps its own.
  editor->FormPlacement->UseRegistry = FormStorage->UseRegistry;
  editor->FormPlacement->SetIniFileName(FormStorage->GetIniFileName());
  editor->Entry = entry;
  editor->SetShowHint(ABOptions.ShowTooltips);
  editor->TitleHistory = ABOptions.TitleHistory;
  for (TDateTimePicker* date : {editor->DT_DateBirth, editor->DT_DateAnniversary})
    date->SetDateFormat(ABOptions.DateIsLong ? dfLong : dfShort);
  TMemo* memo = editor->Entry_Memo;
  memo->Font()->SetName(Chrome_Memo.FontName);
  memo->Font()->SetSize(Chrome_Memo.FontSize);
  memo->Font()->SetColor(Chrome_Memo.FontColor);
  memo->Font()->SetCharset(Chrome_Memo.FontCharset);
  memo->SetColor(Chrome_Memo.BGColor);
  memo->SetWordWrap(Chrome_Memo.FontWrap);
  memo->SetScrollBars(Chrome_Memo.FontWrap ? ssVertical : ssBoth);
  return editor;
}

// After an address was added or changed: the tree keeps its order, and with
// saving after every change the book goes to disk at once.
void TForm_Main::EntryStored(TTreeExNode* node) {
  if (ABOptions.TVSortType != 0) TV->AlphaSort();
  if (ABOptions.AutoSave && ABOptions.AutoSaveAlways && !Book->ReadOnly) SaveAddressBook(Book->FileName);
  UpdateIndexButtons();
  if (node) {
    TV->SetSelected(node);
    node->MakeVisible();
  }
  SelectionChanged();
}

void TForm_Main::AddEntry(TEntry* templ) {
  if (!CheckBookLoaded(true, false)) return;
  auto entry = std::make_unique<TEntry>();
  if (templ)
    entry->Assign(templ);
  else if (DefaultEntries && DefaultEntries->Count() > 0)
    entry->Assign(DefaultEntries->GetEntry(0));
  std::unique_ptr<TForm_Entry> editor = MakeEntryEditor(entry.get());
  editor->ShowModal();
  if (editor->OKPressed) {
    TEntry* added = entry.release();
    Book->AddEntry(added);
    TTreeExNode* node = AddEntryNode(added);
    ShowNotice(" Entry added.");
    ABOptions.TitleHistory = editor->TitleHistory;
    EntryStored(node);
  }
  editor.reset();
  UpdateStatusInfo(usChanged | usState);
}

void TForm_Main::EditEntry() {
  if (!CheckBookLoaded(true, true)) return;
  TEntry* entry = SelectedEntry();
  if (!entry) return;
  if (entry->Locked && !ABOptions.EditLockedAddresses) {
    MessageDlg("\"" + entry->GetDisplayName(true) +
                   "\"\r\rThis address is LOCKED and cannot be edited.\r(Unlock the address first.)",
               mtInformation, {mbOK});
    return;
  }
  std::unique_ptr<TForm_Entry> editor = MakeEntryEditor(entry);
  if (ABOptions.TabbedView) editor->StartPageIndex = ABOptions.LastActiveTab;
  editor->ShowModal();
  if (editor->OKPressed) {
    RemoveEntryNodes(entry);
    TTreeExNode* node = AddEntryNode(entry);
    ShowNotice(" Entry modified.");
    ABOptions.TitleHistory = editor->TitleHistory;
    Book->SetModified(true);
    EntryStored(node);
  }
  editor.reset();
  UpdateStatusInfo(usChanged | usState);
}
void TForm_Main::MMDeleteentryClick(TObject*) { DeleteEntry(ABOptions.ConfirmDelete); }
void TForm_Main::MMFirstClick(TObject*) { MoveToFirstAddress(); }
void TForm_Main::MMPreviousClick(TObject*) { MoveToAddress(false); }
void TForm_Main::MMNextClick(TObject*) { MoveToAddress(true); }
void TForm_Main::MMLastClick(TObject*) { MoveToLastAddress(); }
void TForm_Main::MMFocusCategoryselectorClick(TObject* Sender) {
  auto* item = dynamic_cast<TMenuItem*>(Sender);
  switch (item ? item->Tag : 0) {
    case 1:
      if (TV->CanFocus()) TV->SetFocus();
      if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
      break;
    case 2:
      ABOptions.TabbedView = false;
      ShowViewPage();
      if (LV->CanFocus()) LV->SetFocus();
      if (TListItem* row = LV->GetSelected()) row->MakeVisible(false);
      break;
    case 3:
      ABOptions.TabbedView = false;
      ShowViewPage();
      if (Memo_LV->CanFocus()) Memo_LV->SetFocus();
      break;
    case 4:
      ABOptions.TabbedView = true;
      ShowViewPage();
      if (Pages->CanFocus()) Pages->SetFocus();
      break;
    case 5:
      if (Combo_Category->CanFocus()) Combo_Category->SetFocus();
      break;
    default: ShowNotice("Command not assigned."); break;
  }
}

void TForm_Main::MMHideemptyfieldsClick(TObject*) {
  ABOptions.HideBlankFields = !ABOptions.HideBlankFields;
  MMHideemptyfields->SetChecked(ABOptions.HideBlankFields);
  SelectionChanged();
}
void TForm_Main::MMIgnorefieldselectionClick(TObject*) {
  ABOptions.IgnoreFieldSet = !ABOptions.IgnoreFieldSet;
  MMIgnorefieldselection->SetChecked(ABOptions.IgnoreFieldSet);
  SelectionChanged();
}
void TForm_Main::MMExpandallClick(TObject*) {
  TV->Items().BeginUpdate();
  TV->FullExpand();
  if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
  TV->Items().EndUpdate();
}
void TForm_Main::MMCollapseallClick(TObject*) {
  TV->Items().BeginUpdate();
  TV->FullCollapse();
  if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
  TV->Items().EndUpdate();
}

void TForm_Main::MMShowMaintoolbarClick(TObject*) { ToolBar_Main->SetVisible(!ToolBar_Main->GetVisible()); }
void TForm_Main::MMAlphabetindexbuttonsClick(TObject*) { ToolBar_IDX->SetVisible(!ToolBar_IDX->GetVisible()); }
void TForm_Main::ToolBar_MainVisibleChanged(TObject*) {
  ABOptions.ShowMainToolbar = ToolBar_Main->GetVisible();
  MMShowMaintoolbar->SetChecked(ABOptions.ShowMainToolbar);
}
void TForm_Main::ToolBar_IDXVisibleChanged(TObject*) {
  ABOptions.ShowIndexToolbar = ToolBar_IDX->GetVisible();
  MMAlphabetindexbuttons->SetChecked(ABOptions.ShowIndexToolbar);
}

void TForm_Main::IdxBtn_0Click(TObject* Sender) {
  auto* button = dynamic_cast<TToolbarButton*>(Sender);
  if (!button || button->GetCaption().empty()) return;
  char letter = button->GetCaption()[0];
  if (letter >= 'a' && letter <= 'z') letter = char(letter - 32);
  GoToLetter(letter);
}

void TForm_Main::UpdateIndexButtons() {
  for (int i = 0; i < ToolBar_IDX->ControlCount(); ++i) {
    auto* button = dynamic_cast<TToolbarButton*>(ToolBar_IDX->Controls(i));
    if (!button || button->GetCaption().size() != 1 || !IsIndexLetter(button->GetCaption()[0])) continue;
    TTreeExNode* node = FindIndexNode(button->GetCaption()[0]);
    button->SetEnabled(!ABOptions.GrayIndexBtns || (node && node->Count() > 0));
  }
}

void TForm_Main::FormKeyDown(TObject*, WORD& Key, TShiftState Shift) {
  if (MarkKeyDown(Key, Shift)) return;
  const TShiftState none;
  if ((Key == VK_ADD || Key == VK_SUBTRACT) && Shift == TShiftState{ssShift}) {
    TV->Items().BeginUpdate();
    if (Key == VK_ADD)
      TV->FullExpand();
    else
      TV->FullCollapse();
    if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
    TV->Items().EndUpdate();
    Key = 0;
  } else if ((Key == VK_MULTIPLY || Key == VK_BACK) && Shift == none) {
    if (TV->CanFocus()) TV->SetFocus();
    if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
    Key = 0;
  } else if (Key == VK_ESCAPE && Shift == none && !Combo_Category->GetDroppedDown()) {
    switch (ABOptions.EscapeAction) {
      case 0: Application->Minimize(); break;
      case 1: Close(); break;
      case 2: {
        TWinControl* next = GetActiveControl() == TV                ? static_cast<TWinControl*>(Combo_Category)
                            : GetActiveControl() != Combo_Category ? static_cast<TWinControl*>(TV)
                            : ABOptions.TabbedView                  ? static_cast<TWinControl*>(TV)
                                                                    : static_cast<TWinControl*>(LV);
        if (next->CanFocus()) next->SetFocus();
        break;
      }
      default: break;
    }
    Key = 0;
  } else if (Key >= '1' && Key <= '9' && Shift == TShiftState{ssAlt}) {
    const int page = Key - '1';
    if (ABOptions.TabbedView && page < Pages->PageCount()) Pages->SetActivePage(Pages->Pages(page));
    Key = 0;  // swallowed in either view
  } else if (Key >= 'A' && Key <= 'Z' && Shift == TShiftState{ssCtrl, ssAlt}) {
    GoToLetter(char(Key));
    if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
    Key = 0;
  }
}

void TForm_Main::WndProc(TMessage& Message) {
  if (Message.Msg == WM_QUERYENDSESSION) {
    WMQueryEndSession(Message);
    return;
  }
  if (Message.Msg == WM_HOTKEY) {
    WMHotKey(Message);
    return;
  }
  if (Message.Msg == WM_STARTED) {
    WMStarted(Message);
    return;
  }
  if (Message.Msg == WM_ACTIVATE) WMActivate(Message);
  // The import/export module asks the address book to close with 0x1000; it
  // goes the way of every close, so unsaved changes are saved or asked about.
  if (Message.Msg == 0x1000) {
    NoConfirmClose = true;
    Close();
    Message.Result = 0;
    return;
  }
  TForm::WndProc(Message);
}

void TForm_Main::WMActivate(TMessage& Message) {
  if (LOWORD(Message.WParam) == WA_INACTIVE) return;
  if (ReloadPending) {
    ReloadPending = false;
    ReloadChangedFile();
  }
  Closing = false;
}

void TForm_Main::WMStarted(TMessage&) {
  UpdateWindow(Handle());
  MakeTrayIcon();
  TrayIcon->SetActive(ABOptions.IconInTray);
  CheckFileAssociation();
}

void TForm_Main::WMHotKey(TMessage& Message) {
  if (Message.WParam != 1) return;
  if (Application->IsMinimized()) Application->Restore();
  Application->BringToFront();
}

void TForm_Main::WMQueryEndSession(TMessage& Message) {
  NoConfirmClose = true;
  bool canClose = true;
  FormCloseQuery(this, canClose);
  Message.Result = canClose ? 1 : 0;
}

CLASSLIB_DESCRIBE(TForm_Main, c) {
  TForm_Main::RegisterViewMembers(c);
  c.Field("MainMenu", &TForm_Main::MainMenu);
  c.Field("MMSave", &TForm_Main::MMSave);
  c.Field("MMAutoSave", &TForm_Main::MMAutoSave);
  c.Field("MMEditEntry", &TForm_Main::MMEditEntry);
  c.Field("MMDeleteentry", &TForm_Main::MMDeleteentry);
  c.Field("MMLockAddress", &TForm_Main::MMLockAddress);
  c.Field("MMBoldflag", &TForm_Main::MMBoldflag);
  c.Field("MMTagged", &TForm_Main::MMTagged);
  c.Field("MMClone", &TForm_Main::MMClone);
  c.Field("MMShortcutlink", &TForm_Main::MMShortcutlink);
  c.Field("MMAddToQD", &TForm_Main::MMAddToQD);
  c.Field("MMAddToQE", &TForm_Main::MMAddToQE);
  c.Field("MMJumptoLink", &TForm_Main::MMJumptoLink);
  c.Field("MMCopy", &TForm_Main::MMCopy);
  c.Field("MMHideemptyfields", &TForm_Main::MMHideemptyfields);
  c.Field("MMIgnorefieldselection", &TForm_Main::MMIgnorefieldselection);
  c.Field("MMImport", &TForm_Main::MMImport);
  c.Field("MMExport", &TForm_Main::MMExport);
  c.Field("MMGivenNameFirst", &TForm_Main::MMGivenNameFirst);
  c.Field("TMEditAddress", &TForm_Main::TMEditAddress);
  c.Field("TMDeleteAddress", &TForm_Main::TMDeleteAddress);
  c.Field("TMLocked", &TForm_Main::TMLocked);
  c.Field("TMBold", &TForm_Main::TMBold);
  c.Field("TMTagged", &TForm_Main::TMTagged);
  c.Field("TMAddToQD", &TForm_Main::TMAddToQD);
  c.Field("TMAddToQE", &TForm_Main::TMAddToQE);
  c.Field("PopupMenu_TV", &TForm_Main::PopupMenu_TV);
  c.Field("PopupMenu_LV", &TForm_Main::PopupMenu_LV);
  c.Field("OpenDlg", &TForm_Main::OpenDlg);
  c.Field("SaveDlg", &TForm_Main::SaveDlg);
  c.Field("StatusBar", &TForm_Main::StatusBar);
  c.Field("Panel_TV", &TForm_Main::Panel_TV);
  c.Field("Panel_Main", &TForm_Main::Panel_Main);
  c.Field("Splitter_Main", &TForm_Main::Splitter_Main);
  c.Field("Splitter_LV", &TForm_Main::Splitter_LV);
  c.Field("Memo_LV", &TForm_Main::Memo_LV);
  c.Field("LV", &TForm_Main::LV);
  c.Field("MMSepMRU", &TForm_Main::MMSepMRU);
  c.Field("Notebook", &TForm_Main::Notebook);
  c.Field("Pages", &TForm_Main::Pages);
  c.Field("MMTabbedview", &TForm_Main::MMTabbedview);
  c.Method("MMTabbedviewClick", &TForm_Main::MMTabbedviewClick);
  c.Field("TrayMenu", &TForm_Main::TrayMenu);
  c.Field("TMRestore", &TForm_Main::TMRestore);
  c.Method("TMRestoreClick", &TForm_Main::TMRestoreClick);
  c.Field("Dock_Main", &TForm_Main::Dock_Main);
  c.Field("Dock_Left", &TForm_Main::Dock_Left);
  c.Field("Dock_IDX", &TForm_Main::Dock_IDX);
  c.Field("ToolBar_Main", &TForm_Main::ToolBar_Main);
  c.Field("ToolBar_IDX", &TForm_Main::ToolBar_IDX);
  c.Field("TB_EntryEdit", &TForm_Main::TB_EntryEdit);
  c.Field("TB_EntryDelete", &TForm_Main::TB_EntryDelete);
  c.Field("MMShowMaintoolbar", &TForm_Main::MMShowMaintoolbar);
  c.Field("MMAlphabetindexbuttons", &TForm_Main::MMAlphabetindexbuttons);
  c.Method("MMShowMaintoolbarClick", &TForm_Main::MMShowMaintoolbarClick);
  c.Method("MMAlphabetindexbuttonsClick", &TForm_Main::MMAlphabetindexbuttonsClick);
  c.Method("ToolBar_MainVisibleChanged", &TForm_Main::ToolBar_MainVisibleChanged);
  c.Method("ToolBar_IDXVisibleChanged", &TForm_Main::ToolBar_IDXVisibleChanged);
  c.Method("IdxBtn_0Click", &TForm_Main::IdxBtn_0Click);
  c.Method("MMShortcutlinkClick", &TForm_Main::MMShortcutlinkClick);
  c.Method("MMJumptoLinkClick", &TForm_Main::MMJumptoLinkClick);
  c.Method("MMCopyClick", &TForm_Main::MMCopyClick);
  c.Method("FormCreate", &TForm_Main::FormCreate);
  c.Method("FormActivate", &TForm_Main::FormActivate);
  c.Method("FormCloseQuery", &TForm_Main::FormCloseQuery);
  c.Method("FormClose", &TForm_Main::FormClose);
  c.Method("FormDestroy", &TForm_Main::FormDestroy);
  c.Method("FormKeyDown", &TForm_Main::FormKeyDown);
  c.Method("MMNewClick", &TForm_Main::MMNewClick);
  c.Method("MMOpenClick", &TForm_Main::MMOpenClick);
  c.Method("MMSaveClick", &TForm_Main::MMSaveClick);
  c.Method("MMSaveasClick", &TForm_Main::MMSaveasClick);
  c.Method("MMCloseClick", &TForm_Main::MMCloseClick);
  c.Method("MMAutoSaveClick", &TForm_Main::MMAutoSaveClick);
  c.Method("MMPropertiesClick", &TForm_Main::MMPropertiesClick);
  c.Method("MMOptionsClick", &TForm_Main::MMOptionsClick);
  c.Method("DialClick", &TForm_Main::DialClick);
  c.Method("AddToQuickDialClick", &TForm_Main::AddToQuickDialClick);
  c.Method("AddToQuickEmailClick", &TForm_Main::AddToQuickEmailClick);
  c.Method("RemoveQuickDialClick", &TForm_Main::RemoveQuickDialClick);
  c.Method("RemoveQuickEmailClick", &TForm_Main::RemoveQuickEmailClick);
  c.Method("QuickDialClick", &TForm_Main::QuickDialClick);
  c.Method("QuickEmailClick", &TForm_Main::QuickEmailClick);
  c.Method("MMRedialClick", &TForm_Main::MMRedialClick);
  c.Method("MMSelectLanguageClick", &TForm_Main::MMSelectLanguageClick);
  c.Method("MMTipoftheDayClick", &TForm_Main::MMTipoftheDayClick);
  c.Method("MMExitClick", &TForm_Main::MMExitClick);
  c.Method("MMAddentryClick", &TForm_Main::MMAddentryClick);
  c.Method("MMEditEntryClick", &TForm_Main::MMEditEntryClick);
  c.Method("MMDeleteentryClick", &TForm_Main::MMDeleteentryClick);
  c.Method("MMFirstClick", &TForm_Main::MMFirstClick);
  c.Method("MMPreviousClick", &TForm_Main::MMPreviousClick);
  c.Method("MMNextClick", &TForm_Main::MMNextClick);
  c.Method("MMLastClick", &TForm_Main::MMLastClick);
  c.Method("MMFocusCategoryselectorClick", &TForm_Main::MMFocusCategoryselectorClick);
  c.Method("MMHideemptyfieldsClick", &TForm_Main::MMHideemptyfieldsClick);
  c.Method("MMIgnorefieldselectionClick", &TForm_Main::MMIgnorefieldselectionClick);
  c.Method("MMExpandallClick", &TForm_Main::MMExpandallClick);
  c.Method("MMCollapseallClick", &TForm_Main::MMCollapseallClick);
  TForm_Main::RegisterEditMethods(c);
  TForm_Main::RegisterFindMethods(c);
  TForm_Main::RegisterModifyMethods(c);
}

}  // namespace dialora
