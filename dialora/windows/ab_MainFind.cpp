// The main window's find and merge commands, the help and about commands,
// the import/export hand-over and what comes from outside the window (a
// later copy's command line, the window class other programs look for).

#include <functional>
#include <unordered_map>

#include <classlib/Clipbrd.h>
#include <classlib/SysUtils.h>

#include "ab_CatSelect.h"
#include "ab_Fields.h"
#include "ab_Main.h"
#include "ab_MergeAction.h"
#include "InstanceManager.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {

// The letter tree as the search walks it. The nodes are taken once before
// each search: while it runs the book is locked, so the tree stays as taken.
class TMainSearchTree : public TSearchTree {
 public:
  explicit TMainSearchTree(TForm_Main& form) : form_(form) {}

  void Take() {
    nodes_.clear();
    index_.clear();
    for (TTreeExNode* node = form_.TV->Items().GetFirstNode(); node; node = node->GetNext()) {
      index_.emplace(node, static_cast<int>(nodes_.size()));
      nodes_.push_back(node);
    }
  }
  int NodeCount() const override { return static_cast<int>(nodes_.size()); }
  TEntry* NodeEntry(int node) const override { return EntryOfNode(nodes_[node]); }
  // An address's second node, under its link name's letter, carries the
  // link overlay.
  bool IsLinkNode(int node) const override { return nodes_[node]->OverlayIndex() == 0; }
  int SelectedNode() const override {
    const auto found = index_.find(form_.TV->GetSelected());
    return found == index_.end() ? -1 : found->second;
  }
  void SelectEntry(TEntry* entry) override {
    for (TTreeExNode* node : nodes_)
      if (EntryOfNode(node) == entry && node->OverlayIndex() != 0) {
        form_.TV->SetSelected(node);
        node->MakeVisible();
        form_.SelectionChanged();
        return;
      }
  }
  void ProcessMessages() override { Application->ProcessMessages(); }
  void SearchBusy(bool busy) override {
    form_.SearchRunning = busy;
    form_.SetBookBusy(busy);
    for (TToolbarButton* button : {form_.TB_Find, form_.TB_FindNext})
      if (button) button->SetEnabled(!busy);
    if (busy) {
      cursor_ = Screen->GetCursor();
      Screen->SetCursor(crHourGlass);
    } else {
      Screen->SetCursor(cursor_);
    }
  }

 private:
  TForm_Main& form_;
  std::vector<TTreeExNode*> nodes_;
  std::unordered_map<const TTreeExNode*, int> index_;
  TCursor cursor_ = crDefault;
};

}  // namespace

// --- find ------------------------------------------------------------------------

TFindCommand& TForm_Main::FindCommand() {
  if (!FFind) {
    // The fields searched so far stand in the settings as a field-order string.
    if (FindOptions.FieldSet.empty()) FindOptions.FieldSet = FieldSetToStr(FindFieldSet, true);
    FSearchTree = std::make_unique<TMainSearchTree>(*this);
    FFind = std::make_unique<TFindCommand>(FindOptions, *FSearchTree);
    FFind->BookGuard = [this] { return !BookLocked() && CheckBookLoaded(true, true); };
    FFind->OnChooseCategories = [this] {
      std::unique_ptr<TForm_Categories> form(NewForm<TForm_Categories>(this));
      form->SetShowHint(ABOptions.ShowTooltips);
      form->ShowModal();
    };
    // The find keeps the book's order: only which fields are searched is chosen.
    if (!FindFieldChoice)
      FindFieldChoice = [this](std::string& fieldOrder) {
        std::unique_ptr<TForm_Fields> dialog(NewForm<TForm_Fields>(this));
        dialog->FieldOrder = fieldOrder;
        dialog->SetShowHint(ABOptions.ShowTooltips);
        dialog->Button_Up->SetEnabled(false);
        dialog->Button_Down->SetEnabled(false);
        dialog->CheckBox_AsDefault->SetEnabled(false);
        dialog->ShowModal();
        if (!dialog->OKPressed) return false;
        fieldOrder = dialog->FieldOrder;
        return true;
      };
  }
  FFind->ShowTooltips = ABOptions.ShowTooltips;
  FFind->DialogStore = FormStorage->GetIniFileName();
  FFind->DialogStoreIsRegistry = FormStorage->UseRegistry;
  FFind->OnChooseFields = FindFieldChoice;
  static_cast<TMainSearchTree&>(*FSearchTree).Take();
  return *FFind;
}

void TForm_Main::FindEntry() {
  FindCommand().FindEntry();
  FindFieldSet = StrToFieldSet(FindOptions.FieldSet);
  RunWaitingHandOvers();
}

void TForm_Main::FindAgain() {
  FindCommand().FindAgain();
  FindFieldSet = StrToFieldSet(FindOptions.FieldSet);
  RunWaitingHandOvers();
}

void TForm_Main::MMFindClick(TObject*) { FindEntry(); }
void TForm_Main::MMFindAgainClick(TObject*) { FindAgain(); }

// --- the book locked while messages go through ------------------------------------

void TForm_Main::SetBookBusy(bool busy) {
  if (busy) {
    if (FBusyDepth++ > 0) return;
    FBusyBefore = Busy;
    Busy = true;
    // Menus, keys, clicks and the tool bars all come through the window;
    // the system takes the focus away with its input, so it is given back.
    FFocusBeforeBusy = GetFocus();
    if (HandleAllocated()) EnableWindow(Handle(), FALSE);
    return;
  }
  if (FBusyDepth == 0 || --FBusyDepth > 0) return;
  Busy = FBusyBefore;
  if (HandleAllocated()) EnableWindow(Handle(), TRUE);
  if (FFocusBeforeBusy && IsWindow(FFocusBeforeBusy) && GetActiveWindow() == Handle()) ::SetFocus(FFocusBeforeBusy);
  FFocusBeforeBusy = nullptr;
}

// A later copy's book waited for the book to be free; it opens once the
// command that held the book has left it entirely.
void TForm_Main::RunWaitingHandOvers() {
  if (BookLocked()) return;
  std::vector<std::string> waiting;
  waiting.swap(FHandOversWaiting);
  for (const std::string& text : waiting) OpenFromCommandLine(text);
}

// --- merge -----------------------------------------------------------------------

void TForm_Main::MergeWithFile() {
  if (BookLocked() || Busy || !Book) return;
  TMergeCommand merge(*Book);
  merge.ProgramFolder = ProgramFolder;
  merge.BookGuard = [this] { return CheckBookLoaded(true, false); };
  merge.ChooseFile = [this]() -> std::string {
    OpenDlg->InitialDir = !Book->FileName.empty() ? ExtractFilePath(Book->FileName) : ProgramFolder;
    OpenDlg->FileName = "";
    return OpenDlg->Execute() ? OpenDlg->FileName : "";
  };
  merge.OnEntryAdded = [this](TEntry* entry) { AddEntryNode(entry); };
  // The tree is neither redrawn nor sorted while addresses come in (a sort
  // per address would cost the square of their number), and the address on
  // show is not shown again for every node the tree reports as new; all
  // come back before the first address is selected at the end.
  bool treeHeld = false;
  TSortType sort = TV->GetSortType();
  TTVChangedEvent onChange;
  auto releaseTree = [this, &treeHeld, &sort, &onChange] {
    if (!treeHeld) return;
    treeHeld = false;
    TV->SetSortType(sort);
    TV->Items().EndUpdate();
    TV->OnChange = onChange;
  };
  merge.OnBusy = [this, &treeHeld, &sort, &onChange, releaseTree](bool busy) {
    FileBusy = busy;
    SetBookBusy(busy);
    if (busy) {
      sort = TV->GetSortType();
      TV->SetSortType(stNone);
      TV->Items().BeginUpdate();
      onChange = TV->OnChange;
      TV->OnChange = nullptr;
      treeHeld = true;
    } else {
      releaseTree();
    }
  };
  std::string status;
  merge.OnStatus = [this, &status](const std::string& text) {
    status = text;
    SetPanel(4, text);
  };
  merge.OnFinished = [this, &status, releaseTree] {
    releaseTree();
    UpdateIndexButtons();
    UpdateStatusInfo(usChanged | usState);
    if (TV->Items().GetFirstNode()) MoveToFirstAddress();
    // Showing the first address writes its own notice; the merge's stays.
    SetPanel(4, status);
  };
  merge.MergeWithFile();
  RunWaitingHandOvers();
}

void TForm_Main::MMMergeClick(TObject*) { MergeWithFile(); }

// --- import/export, help, about, debug -----------------------------------------------

TProcessCommands& TForm_Main::ProcessCommands() {
  if (!FProcess) {
    FProcess = std::make_unique<TProcessCommands>(ABOptions);
    FProcess->SaveOptions = [this] { SaveOptions(); };
    FProcess->QuerySaveChanges = [this] { return QuerySaveChanges(!ABOptions.AutoSave); };
    FProcess->CloseMainWindow = [this] { Close(); };
    FProcess->OpenAddressBook = [this](const std::string& name) { OpenAddressBook(name); };
    FProcess->ConfirmOKCancel = [](const std::string& text) {
      return MessageDlg(text, mtInformation, {mbOK, mbCancel}) == mrOk;
    };
    // Switching Auto Save on saves a book that has a name of its own; a new
    // one waits for its first save.
    FProcess->SaveAddressBook = [this] {
      if (!Book->FileName.empty()) SaveAddressBook(Book->FileName);
    };
    FProcess->RefreshStatus = [this] { UpdateStatusInfo(usState); };
  }
  FProcess->MMAutosave = MMAutoSave;
  // New and Open replace the book.
  FProcess->Book = Book;
  FProcess->ModulePath = PortModuleName;
  return *FProcess;
}

void TForm_Main::MMImportClick(TObject*) {
  if (!BookLocked()) ProcessCommands().RunPortModule(true);
}
void TForm_Main::MMExportClick(TObject*) {
  if (!BookLocked()) ProcessCommands().RunPortModule(false);
}
void TForm_Main::MMHelpContentsClick(TObject*) { ProcessCommands().HelpContents(); }
void TForm_Main::MMGeneralhelpClick(TObject*) { ProcessCommands().GeneralHelp(); }
void TForm_Main::MMKeyboardClick(TObject*) { ProcessCommands().KeyboardReference(); }
void TForm_Main::MMAboutClick(TObject*) { ProcessCommands().MMAboutClick(); }

TDebugInfo TForm_Main::DebugInfo() const {
  TDebugInfo info;
  info.HasBook = Book != nullptr;
  if (Book) {
    info.Modified = Book->IsModified;
    info.FileName = Book->FileName;
    info.Entries = Book->Count();
    info.ReadOnly = Book->ReadOnly;
  }
  info.FileBusy = FileBusy;
  if (FolderMon) {
    info.MonitorFolder = FolderMon->GetFolderName();
    info.MonitorActive = FolderMon->GetActive();
  }
  return info;
}

void TForm_Main::MMDebugIsOnClick(TObject*) { ProcessCommands().ShowDebugInfo(DebugInfo()); }

void TForm_Main::AttachActionKeys() {
  TV->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { TVKeyDown(sender, key, shift); };
  TV->OnDblClick = [this](TObject* sender) { TVDblClick(sender); };
}

namespace {
// Enter edits and Space acts when EnterEdits is on, the other way round when
// it is off; the key goes no further either way.
void EditOrAct(WORD& key, TShiftState shift, bool enterEdits, const std::function<void()>& edit,
               const std::function<void()>& act) {
  if (shift != TShiftState{} || (key != VK_RETURN && key != VK_SPACE)) return;
  const bool edits = (key == VK_RETURN) == enterEdits;
  key = 0;
  (edits ? edit : act)();
}
}  // namespace

void TForm_Main::TVKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  if (Key == VK_BACK && Shift == TShiftState{}) {
    Key = 0;
    return;
  }
  EditOrAct(Key, Shift, ABOptions.EnterEdits, [&] { MMEditEntryClick(Sender); }, [&] { DialClick(Sender); });
}

void TForm_Main::LVKeyDown(TObject* Sender, WORD& Key, TShiftState Shift) {
  EditOrAct(Key, Shift, ABOptions.EnterEdits, [&] { MMEditEntryClick(Sender); }, [this] { ActivateListItem(); });
}

void TForm_Main::TVDblClick(TObject* Sender) {
  WORD key = VK_RETURN;
  TVKeyDown(Sender, key, {});
}

void TForm_Main::LVDblClick(TObject* Sender) {
  WORD key = VK_RETURN;
  LVKeyDown(Sender, key, {});
}

// --- the tabbed view's value labels ------------------------------------------------------

namespace {
enum : int { tagText = 1, tagPhone, tagFax, tagEmail, tagURL, tagICQ, tagFile, tagDate, tagCaption = 255 };

int ValueLabelTag(int field) {
  const std::string& code = FieldCodes[field];
  for (const char* phone : {"HP", "OP", "MO", "PA"})
    if (code == phone) return tagPhone;
  if (code == "HF" || code == "OF") return tagFax;
  if (code == "HE" || code == "OE") return tagEmail;
  if (code == "UR") return tagURL;
  if (code == "IC") return tagICQ;
  if (code == "AF") return tagFile;
  if (code == "BI" || code == "AN") return tagDate;
  return tagText;
}
}  // namespace

void TForm_Main::AttachValueLabels() {
  PopupMenu_Labels = new TPopupMenu(this);
  LMLabelActivate = new TMenuItem(PopupMenu_Labels);
  LMLabelActivate->SetCaption("&Activate");
  LMLabelActivate->OnClick = [this](TObject*) { ActivateHotLabel(); };
  PopupMenu_Labels->Items()->Add(LMLabelActivate);
  LMLabelCopy = new TMenuItem(PopupMenu_Labels);
  LMLabelCopy->SetCaption("&Copy");
  LMLabelCopy->OnClick = [this](TObject*) { CopyHotLabel(); };
  PopupMenu_Labels->Items()->Add(LMLabelCopy);
  auto leave = [this](TObject*, TShiftState, int, int) { UnhighlightLabel(); };
  for (const TValueLabel& label : ValueLabels) {
    TLabel* value = label.Value;
    value->Tag = ValueLabelTag(label.Field);
    value->SetPopupMenu(PopupMenu_Labels);
    value->OnMouseMove = [this, value](TObject*, TShiftState, int, int) { HighlightLabel(value); };
    value->OnDblClick = [this, value](TObject*) {
      HighlightLabel(value);
      ActivateHotLabel();
    };
    label.Caption->OnMouseMove = leave;
    if (auto* page = dynamic_cast<TControl*>(value->GetParent())) page->OnMouseMove = leave;
  }
}

void TForm_Main::UnhighlightLabel() {
  if (!HotLabel) return;
  HotLabel->Font()->SetColor(Chrome_Labels.FontColor);
  HotLabel->Font()->SetStyle({});
  HotLabel->SetParentColor(true);
  HotLabel->SetTransparent(FHotLabelTransparent);
  HotLabel = nullptr;
}

void TForm_Main::HighlightLabel(TLabel* label) {
  if (label == HotLabel) return;
  UnhighlightLabel();
  HotLabel = label;
  FHotLabelTransparent = label->GetTransparent();
  label->Font()->SetColor(Chrome_Labels.FontHiColor);
  if (Chrome_Labels.FontHiUnderline) label->Font()->SetStyle({fsUnderline});
  if (ABOptions.HiLabels) {
    label->SetTransparent(false);
    label->SetColor(Chrome_Labels.BGHiColor);
  }
  const int tag = label->Tag;
  LMLabelActivate->SetEnabled(tag == tagPhone || tag == tagEmail || tag == tagURL || tag == tagFile);
}

void TForm_Main::ActivateHotLabel() {
  if (!HotLabel) return;
  AddressActions().ActivateHotLabel(HotLabel->Tag, HotLabel->GetName(), HotLabel->GetCaption());
}

void TForm_Main::CopyHotLabel() {
  if (!HotLabel) return;
  Clipboard()->SetAsText(HotLabel->GetCaption());
  SetPanel(4, "Copied: " + HotLabel->GetCaption());
}

// --- from outside the window -----------------------------------------------------------

void TForm_Main::CreateParams(TCreateParams& params) {
  TForm::CreateParams(params);
  params.WinClassName = MainWindowClass;
}

void TForm_Main::OtherInstanceActivated() {
  if (Application->IsMinimized()) Application->Restore();
  Application->BringToFront();
  const std::string text = HandOverText;
  // A dialog's caller waits on its answer and a search or merge on the book:
  // the book the later copy names opens once they are done.
  Application->RunOutsideCommand([this, text] {
    if (BookLocked())
      FHandOversWaiting.push_back(text);
    else
      OpenFromCommandLine(text);
  });
}

void TForm_Main::OpenFromCommandLine(const std::string& text) {
  if (BookLocked()) {
    FHandOversWaiting.push_back(text);
    return;
  }
  ProcessCommands().OpenFromCommandLine(text);
}

void TForm_Main::AppException(TObject* Sender, Exception& E) { ProcessCommands().AppException(Sender, E); }

void TForm_Main::RegisterFindMethods(TClassBuilder<TForm_Main>& c) {
  c.Field("MMFind", &TForm_Main::MMFind);
  c.Field("MMFindAgain", &TForm_Main::MMFindAgain);
  c.Field("MMMerge", &TForm_Main::MMMerge);
  c.Field("TB_Find", &TForm_Main::TB_Find);
  c.Field("TB_FindNext", &TForm_Main::TB_FindNext);
  c.Method("MMFindClick", &TForm_Main::MMFindClick);
  c.Method("MMFindAgainClick", &TForm_Main::MMFindAgainClick);
  c.Method("MMMergeClick", &TForm_Main::MMMergeClick);
  c.Method("MMImportClick", &TForm_Main::MMImportClick);
  c.Method("MMExportClick", &TForm_Main::MMExportClick);
  c.Method("MMHelpContentsClick", &TForm_Main::MMHelpContentsClick);
  c.Method("MMGeneralhelpClick", &TForm_Main::MMGeneralhelpClick);
  c.Method("MMKeyboardClick", &TForm_Main::MMKeyboardClick);
  c.Method("MMAboutClick", &TForm_Main::MMAboutClick);
  c.Method("LVKeyDown", &TForm_Main::LVKeyDown);
  c.Method("LVDblClick", &TForm_Main::LVDblClick);
}

}  // namespace dialora
