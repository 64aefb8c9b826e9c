#include "FakeTreeView.h"

#include <algorithm>

namespace dialora::testing {

TFakeTreeView::TFakeTreeView() : nodes_(new TTreeExNodes(this)) {}

TFakeTreeView::~TFakeTreeView() {
  // As the window's end: every item goes, children first, then the nodes.
  const std::vector<TTreeItemId> roots = roots_;
  for (TTreeItemId item : roots) DeleteItem(item);
  delete nodes_;
}

const TFakeTreeView::TItem* TFakeTreeView::Find(TTreeItemId item) const {
  auto it = items_.find(item);
  return it == items_.end() ? nullptr : &it->second;
}

TFakeTreeView::TItem* TFakeTreeView::Find(TTreeItemId item) {
  auto it = items_.find(item);
  return it == items_.end() ? nullptr : &it->second;
}

std::vector<TTreeItemId>& TFakeTreeView::ChildList(TTreeItemId parent) {
  return parent ? items_.at(parent).Children : roots_;
}

TTreeItemId TFakeTreeView::InsertItem(TTreeItemId parent, TTreeItemId after, TTreeExNode* node) {
  if (FailNextInsert || (parent && !Find(parent))) {
    FailNextInsert = false;
    return 0;
  }
  const TTreeItemId id = next_++;
  TItem item;
  item.Parent = parent;
  item.Node = node;
  if (node->StateIndex() > 0) item.State = IndexToStateImageMask(node->StateIndex());
  if (node->OverlayIndex() >= 0) item.State |= IndexToOverlayMask(node->OverlayIndex() + 1);
  items_[id] = item;
  auto& list = ChildList(parent);
  if (after == TreeInsertFirst) {
    list.insert(list.begin(), id);
  } else if (after == TreeInsertLast) {
    list.push_back(id);
  } else {
    auto it = std::find(list.begin(), list.end(), after);
    list.insert(it == list.end() ? list.end() : it + 1, id);
  }
  return id;
}

void TFakeTreeView::DeleteItem(TTreeItemId id) {
  TItem* item = Find(id);
  if (!item) return;
  const std::vector<TTreeItemId> children = item->Children;
  for (TTreeItemId child : children) DeleteItem(child);
  item = Find(id);
  TTreeExNode* node = item->Node;
  const TTreeItemId parent = item->Parent;
  auto& list = ChildList(parent);
  list.erase(std::remove(list.begin(), list.end(), id), list.end());
  items_.erase(id);
  if (drop_ == id) drop_ = 0;
  nodes_->ItemDeleted(node);
}

TTreeExNode* TFakeTreeView::NodeFromItem(TTreeItemId item) { return Find(item) ? Find(item)->Node : nullptr; }

void TFakeTreeView::SetItemChildren(TTreeItemId item, bool value) {
  if (TItem* i = Find(item)) i->ChildFlag = value ? 1 : 0;
}

void TFakeTreeView::ExpandItem(TTreeItemId id, TTreeExpandAction action) {
  TItem* item = Find(id);
  if (!item) return;
  switch (action) {
    case TTreeExpandAction::Expand:
      if (item->ChildFlag > 0) item->State |= tvis::Expanded | tvis::ExpandedOnce;
      break;
    case TTreeExpandAction::Collapse: item->State &= ~tvis::Expanded; break;
    case TTreeExpandAction::CollapseReset: {
      item->State &= ~(tvis::Expanded | tvis::ExpandedOnce);
      const std::vector<TTreeItemId> children = item->Children;
      for (TTreeItemId child : children) DeleteItem(child);
      break;
    }
  }
}

std::uint32_t TFakeTreeView::ItemState(TTreeItemId item, std::uint32_t mask) {
  return Find(item) ? Find(item)->State & mask : 0;
}

void TFakeTreeView::SetItemState(TTreeItemId item, std::uint32_t state, std::uint32_t mask) {
  ++StateChanges;
  if (TItem* i = Find(item)) i->State = (i->State & ~mask) | (state & mask);
}

void TFakeTreeView::SetItemIntegral(TTreeItemId item, int value) {
  if (TItem* i = Find(item)) i->Integral = value;
}

TTreeExRect TFakeTreeView::ItemRect(TTreeItemId item, bool textOnly) {
  if (!Find(item)) return {};
  return {textOnly ? 20 : 0, 0, 100, 16};
}

bool TFakeTreeView::SortChildren(TTreeItemId parent, const TTreeNodeCompare& compare) {
  if (parent && !Find(parent)) return false;
  auto& list = ChildList(parent);
  std::stable_sort(list.begin(), list.end(),
                   [&](TTreeItemId a, TTreeItemId b) { return compare(Find(a)->Node, Find(b)->Node) < 0; });
  return true;
}

void TFakeTreeView::Note(const char* what, const TTreeExNode* node) {
  Log.push_back(std::string(what) + " " + (node ? node->Text() : std::string("-")));
}

void TFakeTreeView::DelayedChange(TTreeExNode* node) { Note("Change", node); }
bool TFakeTreeView::CanCheck(TTreeExNode* node) {
  Note("Checking", node);
  return !RefuseCheck;
}
void TFakeTreeView::Checked(TTreeExNode* node) { Note("Checked", node); }
bool TFakeTreeView::CanChange(TTreeExNode*) { return !RefuseChange; }
bool TFakeTreeView::CanExpand(TTreeExNode*) { return true; }
void TFakeTreeView::Expanded(TTreeExNode* node) { Note("Expanded", node); }
bool TFakeTreeView::CanCollapse(TTreeExNode*) { return true; }
void TFakeTreeView::Collapsed(TTreeExNode* node) { Note("Collapsed", node); }
void TFakeTreeView::Deletion(TTreeExNodes*, TTreeExNode* node) { Note("Deletion", node); }

std::vector<std::string> TFakeTreeView::WindowOrder(TTreeItemId parent) const {
  std::vector<std::string> texts;
  const auto& list = parent ? Find(parent)->Children : roots_;
  for (TTreeItemId id : list) texts.push_back(Find(id)->Node->Text());
  return texts;
}

}  // namespace dialora::testing
