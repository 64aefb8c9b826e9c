// The main window's commands on the marks an address carries (locked, bold,
// tagged), the category filter above the tree, the tree's display switches,
// the category editor and the field choice, cloning an address and copying
// the book file to another folder.
#include <unordered_map>

#include <classlib/SysUtils.h>

#include "ab_CatDef.h"
#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_Fields.h"
#include "ab_Action.h"
#include "ab_Main.h"
#include "gen_misc.h"

namespace dialora {

using namespace classlib;

namespace {

// Keeps the tree's check handler away while the marks are set from the
// addresses, so that setting them changes no address.
class TCheckHandlerAside {
 public:
  explicit TCheckHandlerAside(TTreeEx* tree) : FTree(tree), FHandler(tree->OnChecked) { tree->OnChecked = nullptr; }
  ~TCheckHandlerAside() { FTree->OnChecked = FHandler; }
  TCheckHandlerAside(const TCheckHandlerAside&) = delete;
  TCheckHandlerAside& operator=(const TCheckHandlerAside&) = delete;

 private:
  TTreeEx* FTree;
  TTVCheckedEvent FHandler;
};

}  // namespace

// --- marks ---------------------------------------------------------------------------

TTreeExNode* TForm_Main::MainNodeOfEntry(TEntry* entry) {
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext())
    if (EntryOfNode(node) == entry && node->OverlayIndex() < 0) return node;
  return nullptr;
}

TTreeExNode* TForm_Main::LinkNodeOfEntry(TEntry* entry) {
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext())
    if (EntryOfNode(node) == entry && node->OverlayIndex() == 0) return node;
  return nullptr;
}

void TForm_Main::UpdateEntryNodeStyle(TEntry* entry) {
  if (!entry) return;
  SetNodeBold(MainNodeOfEntry(entry), entry->Bold);
  if (!entry->LinkName.empty()) SetNodeBold(LinkNodeOfEntry(entry), entry->Bold);
}

void TForm_Main::ToggleLock() {
  if (!CheckBookLoaded(false, true)) return;
  TEntry* entry = SelectedEntry();
  if (!entry) return;
  entry->Locked = !entry->Locked;
  Book->SetModified(true);
  MMLockAddress->SetChecked(entry->Locked);
  TMLocked->SetChecked(entry->Locked);
  UpdateStatusInfo(usState);
  ShowNotice(entry->Locked ? " Address locked" : " Address unlocked");
}

void TForm_Main::ToggleBold() {
  if (!CheckBookLoaded(false, true)) return;
  TEntry* entry = SelectedEntry();
  if (!entry) return;
  entry->Bold = !entry->Bold;
  UpdateEntryNodeStyle(entry);
  MMBoldflag->SetChecked(entry->Bold);
  TMBold->SetChecked(entry->Bold);
  Book->SetModified(true);
  UpdateStatusInfo(usState);
  ShowNotice(entry->Bold ? " Bold flag set" : " Bold flag unset");
}

void TForm_Main::ToggleTag() {
  if (!ABOptions.TVCheckBoxes || !CheckBookLoaded(false, true)) return;
  TTreeExNode* node = TV->GetSelected();
  TEntry* entry = EntryOfNode(node);
  if (!entry) return;
  node->SetCheckState(node->CheckState() == ckChecked ? ckUnchecked : ckChecked);
  ShowNotice(entry->Checked ? " Address tagged" : " Address untagged");
}

void TForm_Main::TVChecked(TObject*, TTreeExNode* node) {
  TEntry* entry = EntryOfNode(node);
  // The twin node's mark set below raises this event again; the handler
  // stays in place, since it is the one running.
  if (!entry || !Book || InTagSync) return;
  if (node->CheckState() == ckChecked)
    entry->Checked = true;
  else if (node->CheckState() == ckUnchecked)
    entry->Checked = false;
  if (!entry->LinkName.empty()) {
    TTreeExNode* other = node->OverlayIndex() >= 0 ? MainNodeOfEntry(entry) : LinkNodeOfEntry(entry);
    InTagSync = true;
    try {
      if (other && other != node) other->SetCheckState(node->CheckStateValue());
    } catch (...) {
      InTagSync = false;
      throw;
    }
    InTagSync = false;
  }
  Book->SetModified(true);
  UpdateStatusInfo(usState);
  // A box may be clicked on a node other than the selected one: the menus
  // show the selected address's mark.
  if (TEntry* selected = SelectedEntry()) {
    TMTagged->SetChecked(selected->Checked);
    MMTagged->SetChecked(TMTagged->GetChecked());
  }
}

// Sets the marks of each address once, both of its nodes together: going
// node by node, an address listed twice (its own node and its link) would
// be inverted twice and keep its mark, and each node would look for its
// twin through the whole tree.
void TForm_Main::SetAllTags(int mode) {
  if (!ABOptions.TVCheckBoxes || !CheckBookLoaded(false, true)) return;
  std::unordered_map<TEntry*, bool> tagged;
  TCheckHandlerAside aside(TV);
  TV->Items().BeginUpdate();
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext()) {
    TEntry* entry = EntryOfNode(node);
    if (!entry) continue;
    auto [it, first] = tagged.emplace(entry, mode == 0 || (mode == 2 && !entry->Checked));
    node->SetCheckState(it->second ? ckChecked : ckUnchecked);
  }
  for (auto [entry, on] : tagged) entry->Checked = on;
  TV->Items().EndUpdate();
  if (!tagged.empty()) Book->SetModified(true);
  UpdateStatusInfo(usState);
  if (TEntry* selected = SelectedEntry()) {
    TMTagged->SetChecked(selected->Checked);
    MMTagged->SetChecked(selected->Checked);
  }
}

bool TForm_Main::MarkKeyDown(WORD& Key, TShiftState) {
  if (Key != 192 && Key != 220) return false;
  if (!ABOptions.TVCheckBoxes) return false;
  ToggleTag();
  Key = 0;
  return true;
}

void TForm_Main::ConnectMarkHandlers() {
  TV->OnChecked = [this](TObject* sender, TTreeExNode* node) { TVChecked(sender, node); };
  Combo_Category->OnChange = [this](TObject* sender) { Combo_CategoryChange(sender); };
  Combo_Category->OnDropDown = [this](TObject* sender) { Combo_CategoryDropDown(sender); };
  Combo_Category->OnClick = [this](TObject* sender) { Combo_CategoryClick(sender); };
  LV->OnSelectItem = [this](TObject*, TListItem*, bool selected) {
    if (selected) ListSelectionChanged();
  };
}

// --- tree switches ---------------------------------------------------------------------

void TForm_Main::UpdateTreeSwitchMenus() {
  MMTagstate->SetEnabled(ABOptions.TVCheckBoxes);
  TMTagged->SetEnabled(ABOptions.TVCheckBoxes && SelectedEntry());
  MMShowIcons->SetChecked(ABOptions.ShowCategoryImg);
  MMShowCheckboxes->SetChecked(ABOptions.TVCheckBoxes);
}

void TForm_Main::MMShowCheckboxesintreeClick(TObject*) {
  ABOptions.TVCheckBoxes = !ABOptions.TVCheckBoxes;
  ApplyTreeOptions();
  if (ABOptions.TVCheckBoxes && TV->Items().GetFirstNode()) {
    TCheckHandlerAside aside(TV);
    TV->Items().BeginUpdate();
    Screen->SetCursor(crHourGlass);
    for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext())
      if (TEntry* entry = EntryOfNode(node)) node->SetCheckState(entry->Checked ? ckChecked : ckUnchecked);
    Screen->SetCursor(crDefault);
    TV->Items().EndUpdate();
  }
  UpdateEntryCommands(TV->GetSelected());
}

void TForm_Main::MMShowIconsClick(TObject*) {
  ABOptions.ShowCategoryImg = !ABOptions.ShowCategoryImg;
  ApplyTreeOptions();
}

// Every letter loses its addresses and gets those the filter lets through
// again, the selected address selected again when it is still listed.
void TForm_Main::RebuildTree() {
  TEntry* selected = SelectedEntry();
  TTreeExNodes& nodes = TV->Items();
  nodes.BeginUpdate();
  try {
    for (TTreeExNode* letter = nodes.GetFirstNode(); letter; letter = letter->GetNextSibling()) letter->DeleteChildren();
  } catch (const Exception& e) {
    MessageDlg(e.Message + "\r\rThe program will now continue.", mtWarning, {mbOK});
  }
  nodes.EndUpdate();
  FillTree();
  if (ABOptions.AutoExpand) TV->FullExpand();
  if (TTreeExNode* again = selected ? MainNodeOfEntry(selected) : nullptr) TV->SetSelected(again);
  if (TTreeExNode* node = TV->GetSelected()) node->MakeVisible();
  UpdateIndexButtons();
}

void TForm_Main::MMGivenNameFirstClick(TObject*) {
  ABOptions.FirstNameFirst = !ABOptions.FirstNameFirst;
  MMGivenNameFirst->SetChecked(ABOptions.FirstNameFirst);
  // The addresses added to an empty book follow the new order too.
  FirstNameFirst = ABOptions.FirstNameFirst;
  if (!Book || Book->Count() == 0) return;
  RebuildTree();
  SelectionChanged();
}

// --- category filter --------------------------------------------------------------------

void TForm_Main::FillCategoryCombo() {
  const int previous = Combo_Category->GetItemIndex();
  Combo_Category->SetImages(Chest ? Chest->IMG_Categories : nullptr);
  Combo_Category->SetShowImages(true);
  TStrings* items = Combo_Category->Items();
  items->BeginUpdate();
  items->Clear();
  Combo_Category->AddItem("(all)", CategoryImageOffset);
  for (int i = 0; i < CategoryList->CategoryCount(); ++i) {
    const TCategory* category = CategoryList->CategoryAt(i);
    // The filter's first entry stands for the addresses of no category too.
    if (category->ID == 0) continue;
    Combo_Category->AddItem(category->Name, category->IconIndex + CategoryImageOffset);
  }
  items->EndUpdate();
  Combo_Category->SetItemIndex(previous >= 0 && previous < items->Count() ? previous : 0);
}

void TForm_Main::ResetCategoryFilter() {
  FilterCategoryID = 0;
  if (Combo_Category && Combo_Category->Items()->Count() > 0) Combo_Category->SetItemIndex(0);
}

int TForm_Main::CountShownAddresses() const {
  int shown = 0;
  for (int i = 0; Book && i < Book->Count(); ++i) shown += Book->GetEntry(i)->Shown ? 1 : 0;
  return shown;
}

void TForm_Main::ApplyCategoryFilter() {
  if (!Book) return;
  const TCategory* category = CategoryList->CategoryByName(Combo_Category->GetText());
  const std::int32_t id = category ? category->ID : 0;
  if (id == FilterCategoryID) return;
  FilterCategoryID = id;
  if (id == 0 || Combo_Category->GetItemIndex() == 0) {
    for (int i = 0; i < Book->Count(); ++i) Book->GetEntry(i)->Shown = true;
    FilterActive = false;
    ShownCount = Book->Count();
  } else {
    for (int i = 0; i < Book->Count(); ++i) Book->GetEntry(i)->Shown = Book->GetEntry(i)->CategoryID == id;
    FilterActive = true;
    ShownCount = CountShownAddresses();
  }
  RebuildTree();
  if (TTreeExNode* first = TV->Items().GetFirstNode()) {
    TV->SetSelected(first);
    first->MakeVisible();
    if (ABOptions.AutoExpand) MoveToAddress(true);
  }
  SelectionChanged();
  UpdateStatusInfo(usFiltered);
  if (TV->CanFocus()) TV->SetFocus();
}

// While the list is open a change follows the item clicked in it; with the
// list closed a change (the arrow keys) applies at once.
void TForm_Main::Combo_CategoryDropDown(TObject*) { CategoryListOpen = true; }

void TForm_Main::Combo_CategoryClick(TObject*) {
  if (!CategoryListOpen) return;
  ApplyCategoryFilter();
  CategoryListOpen = false;
}

void TForm_Main::Combo_CategoryChange(TObject*) {
  if (!CategoryListOpen) ApplyCategoryFilter();
}

// --- categories, field choice, clone and copy -------------------------------------------------

void TForm_Main::EditCategories() {
  std::unique_ptr<TForm_CatDef> editor(NewForm<TForm_CatDef>(this));
  editor->IconsLocked = Flags.NoIcn;
  editor->IconFolder = ABOptions.IconFolder;
  editor->CategoriesFile = CategoriesFileName;
  const bool ok = editor->ShowModal() == mrOk;
  if (!ok || !editor->Modified || editor->CancelledAfterChanges) return;
  ABOptions.IconFolder = editor->IconFolder;
  Screen->SetCursor(crHourGlass);
  SaveCategoryImages(IconFileName);
  if (CategoryList->LoadFromFile(CategoriesFileName) < 2) CategoryList->LoadDefaultCategories();
  // The icons may have moved: every address node shows its category's.
  for (TTreeExNode* node = TV->Items().GetFirstNode(); node; node = node->GetNext())
    if (TEntry* entry = EntryOfNode(node)) {
      const int image = CategoryList->IconIndexOfID(entry->CategoryID) + CategoryImageOffset;
      node->SetImageIndex(image);
      node->SetSelectedIndex(image);
    }
  Screen->SetCursor(crDefault);
  FillCategoryCombo();
  SelectionChanged();
}

void TForm_Main::SelectFields() {
  if (!CheckBookLoaded(true, false)) return;
  std::unique_ptr<TForm_Fields> dialog(NewForm<TForm_Fields>(this));
  dialog->FieldOrder = Book->FieldOrder;
  dialog->SetShowHint(ABOptions.ShowTooltips);
  dialog->ShowModal();
  if (!dialog->OKPressed) return;
  Book->SetFieldOrder(dialog->FieldOrder);
  if (dialog->CheckBox_AsDefault->GetChecked()) ABOptions.UserFieldSet = dialog->FieldOrder;
  UpdateStatusInfo(usState);
  SelectionChanged();
}

void TForm_Main::CloneEntry() {
  if (!CheckBookLoaded(true, true)) return;
  if (TEntry* entry = SelectedEntry()) AddEntry(entry);
}

void TForm_Main::CopyBookTo() {
  if (!CheckBookLoaded(true, false)) return;
  if (Book->FileName.empty()) {
    MessageDlg("The address book has no file yet: save it before copying it.", mtInformation, {mbOK});
    return;
  }
  if (!DirDlg) {
    DirDlg = new TBrowseDirectoryDlg(this);
    DirDlg->Title = "Select directory";
  }
  const std::string bookFolder = ExtractFilePath(Book->FileName);
  DirDlg->SetSelection(ABOptions.LastCopyPath.empty() ? bookFolder : ABOptions.LastCopyPath);
  if (!DirDlg->Execute()) return;
  const std::string chosen = NormalizeFolderName(DirDlg->GetSelection());
  if (chosen.empty()) return;
  // Folder names differ in case only on the same folder: such a copy would
  // write the open book over its own file.
  if (AnsiSameText(NormalizeFolderName(bookFolder), chosen)) {
    MessageDlg("Cannot copy address book to itself; copying aborted.", mtWarning, {mbOK});
    return;
  }
  ABOptions.LastCopyPath = chosen;
  const std::string target = chosen + ExtractFileName(Book->FileName);
  if (FileExists(target) &&
      MessageDlg("The file " + target + " already exists. OK to overwrite existing file?", mtConfirmation,
                 mbYesNo) != mrYes)
    return;
  // The copy is a file written, not a save of the book: the book keeps its
  // state, and a read-only book may still be copied elsewhere.
  const bool modified = Book->IsModified, readOnly = Book->ReadOnly;
  const TDateTime stamp = Book->Modified;
  Screen->SetCursor(crHourGlass);
  Book->ReadOnly = false;
  int result = -1;
  try {
    result = Book->SaveToFile(target);
  } catch (const Exception&) {
    result = -1;
  }
  Book->ReadOnly = readOnly;
  Book->IsModified = modified;
  Book->Modified = stamp;
  Screen->SetCursor(crDefault);
  if (result == 0)
    MessageDlgRestored("Successfully copied address book file to\r" + target, mtInformation, {mbOK});
  else
    MessageDlg("Copying failed!", mtError, {mbOK});
  UpdateStatusInfo(usState);
}

// --- the field list's selected row -----------------------------------------------------------

namespace {
std::string RowValue(TListItem* row) { return row && row->SubItems()->Count() ? (*row->SubItems())[0] : ""; }
}  // namespace

void TForm_Main::ListSelectionChanged() {
  TListItem* row = LV->GetSelected();
  const std::string value = RowValue(row);
  if (value.empty()) {
    LMActivate->SetEnabled(false);
    ShowNotice("");
    return;
  }
  LMCopy->SetEnabled(true);
  const int field = FieldIndexOfName(row->GetCaption());
  LMActivate->SetEnabled(field >= 0 && FieldToAction(field) != acNone);
  ShowNotice(value);
}

void TForm_Main::ActivateListItem() {
  if (TListItem* row = LV->GetSelected()) AddressActions().ActivateListItem(row->GetCaption(), RowValue(row));
}

void TForm_Main::LMActivateClick(TObject*) { ActivateListItem(); }

// --- menu commands -------------------------------------------------------------------------

void TForm_Main::MMLockAddressClick(TObject*) { ToggleLock(); }
void TForm_Main::MMBoldflagClick(TObject*) { ToggleBold(); }
void TForm_Main::MMTaggedClick(TObject*) { ToggleTag(); }
void TForm_Main::MMTagAllClick(TObject*) { SetAllTags(0); }
void TForm_Main::MMUntagAllClick(TObject*) { SetAllTags(1); }
void TForm_Main::MMInvertTagsClick(TObject*) { SetAllTags(2); }
void TForm_Main::MMCategoriesClick(TObject*) { EditCategories(); }
void TForm_Main::MMCloneClick(TObject*) { CloneEntry(); }
void TForm_Main::MMCopytoClick(TObject*) { CopyBookTo(); }
void TForm_Main::MMSelectfieldsClick(TObject*) { SelectFields(); }

void TForm_Main::RegisterEditMethods(TClassBuilder<TForm_Main>& c) {
  c.Field("Panel_Combo", &TForm_Main::Panel_Combo);
  c.Field("Combo_Category", &TForm_Main::Combo_Category);
  c.Field("MMTagstate", &TForm_Main::MMTagstate);
  c.Field("MMShowCheckboxes", &TForm_Main::MMShowCheckboxes);
  c.Field("MMShowIcons", &TForm_Main::MMShowIcons);
  c.Field("LMCopy", &TForm_Main::LMCopy);
  c.Field("LMActivate", &TForm_Main::LMActivate);
  c.Method("LMActivateClick", &TForm_Main::LMActivateClick);
  c.Method("MMLockAddressClick", &TForm_Main::MMLockAddressClick);
  c.Method("MMBoldflagClick", &TForm_Main::MMBoldflagClick);
  c.Method("MMTaggedClick", &TForm_Main::MMTaggedClick);
  c.Method("MMTagAllClick", &TForm_Main::MMTagAllClick);
  c.Method("MMUntagAllClick", &TForm_Main::MMUntagAllClick);
  c.Method("MMInvertTagsClick", &TForm_Main::MMInvertTagsClick);
  c.Method("MMShowCheckboxesintreeClick", &TForm_Main::MMShowCheckboxesintreeClick);
  c.Method("MMShowIconsClick", &TForm_Main::MMShowIconsClick);
  c.Method("MMGivenNameFirstClick", &TForm_Main::MMGivenNameFirstClick);
  c.Method("MMCategoriesClick", &TForm_Main::MMCategoriesClick);
  c.Method("MMCloneClick", &TForm_Main::MMCloneClick);
  c.Method("MMCopytoClick", &TForm_Main::MMCopytoClick);
  c.Method("MMSelectfieldsClick", &TForm_Main::MMSelectfieldsClick);
}

}  // namespace dialora
