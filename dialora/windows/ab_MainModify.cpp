// The main window's "Modify Addresses...": the dialog, then the chosen action
// on every checked address with its tree nodes following.
#include <memory>
#include <unordered_map>
#include <vector>

#include <classlib/Dialogs.h>
#include <classlib/TypInfo.h>

#include "ab_CategoryObj.h"
#include "ab_Chest.h"
#include "ab_Global.h"
#include "ab_Main.h"
#include "ab_Modify.h"

namespace dialora {

using namespace classlib;

namespace {

// The nodes of every address on show, found in one walk under the letters:
// an action on thousands of addresses then never searches the tree once for
// each of them.
using TEntryNodes = std::unordered_map<TEntry*, std::vector<TTreeExNode*>>;

TEntryNodes NodesOfEntries(TTreeEx& tree) {
  TEntryNodes found;
  TTreeExNode* root = tree.Items().Root();
  for (int l = 0; root && l < root->Count(); ++l) {
    TTreeExNode* letter = root->Item(l);
    for (int i = 0; i < letter->Count(); ++i) {
      TTreeExNode* node = letter->Item(i);
      if (TEntry* entry = EntryOfNode(node)) found[entry].push_back(node);
    }
  }
  return found;
}

}  // namespace

void TForm_Main::MMModifyClick(TObject*) { ModifyAddresses(); }

void TForm_Main::ModifyAddresses() {
  if (Busy || !CheckBookLoaded(true, true)) return;
  // From the dialog's opening to the last address done nothing else may
  // change the book: no reload, automatic save or command from outside.
  struct TBusyFlag {
    bool& flag;
    ~TBusyFlag() { flag = false; }
  } busy{Busy};
  Busy = true;

  TBookModify modify(*Book);
  {
    std::unique_ptr<TForm_Global> dialog(NewForm<TForm_Global>(this));
    dialog->SetShowHint(ABOptions.ShowTooltips);
    dialog->Book = Book;
    dialog->FirstNameFirst = ABOptions.FirstNameFirst;
    if (dialog->ShowModal() != mrOk || !dialog->OKPressed) return;
    modify.Action = dialog->Action;
    modify.CategoryID = CategoryIDOfName(dialog->GetCategoryName());
    modify.DisplayBy = dialog->GetDisplayBy();
    modify.Note = dialog->GetNote();
  }

  TEntry* const selected = SelectedEntry();
  TTreeExNode* reselect = nullptr;
  TEntryNodes nodes = NodesOfEntries(*TV);
  TTreeExNodes& items = TV->Items();
  modify.OnDeleting = [&](TEntry* entry) {
    const auto it = nodes.find(entry);
    if (it == nodes.end()) return;
    for (TTreeExNode* node : it->second) items.Delete(node);
    nodes.erase(it);
    if (FilterActive && entry->Shown && ShownCount > 0) --ShownCount;
  };
  modify.OnChanged = [&](TEntry* entry) {
    const auto it = nodes.find(entry);
    // An address the category filter hides has no nodes, and gets none.
    if (it == nodes.end()) return;
    switch (modify.Action) {
      case gaBoldOn:
      case gaBoldOff:
        for (TTreeExNode* node : it->second) SetNodeBold(node, entry->Bold);
        break;
      case gaCategory: {
        // The link node keeps its overlay: only the picture changes.
        const int image = CategoryList->IconIndexOfID(entry->CategoryID) + CategoryImageOffset;
        for (TTreeExNode* node : it->second) {
          node->SetImageIndex(image);
          node->SetSelectedIndex(image);
        }
        break;
      }
      case gaDisplayBy: {
        // The new name may stand under another letter: the nodes are made
        // again rather than renamed in place.
        for (TTreeExNode* node : it->second) items.Delete(node);
        it->second.clear();
        TTreeExNode* own = AddEntryNode(entry);
        if (entry == selected) reselect = own;
        break;
      }
      default: break;
    }
  };
  {
    // The tree draws once, after the last address, whatever happens.
    struct TTreeUpdate {
      TTreeExNodes& nodes;
      ~TTreeUpdate() { nodes.EndUpdate(); }
    } update{items};
    items.BeginUpdate();
    modify.Perform();
    if (modify.Done > 0 && modify.Action == gaDisplayBy && ABOptions.TVSortType != 0) TV->AlphaSort();
  }

  if (modify.Done > 0) {
    if (modify.Action == gaDelete || modify.Action == gaDisplayBy) UpdateIndexButtons();
    if (reselect) {
      TV->SetSelected(reselect);
      reselect->MakeVisible();
    }
    Book->SetModified(true);
    if (TV->GetSelected())
      SelectionChanged();
    else
      ShowEntry(nullptr);
    UpdateStatusInfo(usChanged | usState);
    ShowNotice(modify.StatusText());
  }
  if (modify.LockedKept) MessageDlg(sLockedNotDeleted, mtInformation, {mbOK});
}

void TForm_Main::RegisterModifyMethods(TClassBuilder<TForm_Main>& c) {
  c.Method("MMModifyClick", &TForm_Main::MMModifyClick);
}

}  // namespace dialora
