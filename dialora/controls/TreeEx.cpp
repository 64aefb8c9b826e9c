#include "TreeEx.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <unordered_map>

#include <classlib/FormResource.h>
#include <classlib/SysConst.h>
#include <classlib/SysUtils.h>

namespace dialora {

using namespace classlib;

// ---------------------------------------------------------------------------
// TTreeNodeList

namespace {
[[noreturn]] void ListError(const char* msg, int value) { throw EListError(msg, {value}); }
}  // namespace

void TTreeNodeList::Grow() {
  const int capacity = Capacity();
  const int delta = capacity > 64 ? capacity / 4 : capacity > 8 ? 16 : 4;
  SetCapacity(capacity + delta);
}

int TTreeNodeList::Add(TTreeExNode* node) {
  if (count_ == Capacity()) Grow();
  items_[count_] = node;
  return count_++;
}

void TTreeNodeList::Insert(int index, TTreeExNode* node) {
  if (index < 0 || index > count_) ListError(SListIndexError, index);
  if (count_ == Capacity()) Grow();
  std::move_backward(items_.begin() + index, items_.begin() + count_, items_.begin() + count_ + 1);
  items_[index] = node;
  ++count_;
}

void TTreeNodeList::Delete(int index) {
  if (index < 0 || index >= count_) ListError(SListIndexError, index);
  std::move(items_.begin() + index + 1, items_.begin() + count_, items_.begin() + index);
  items_[--count_] = nullptr;
}

TTreeExNode* TTreeNodeList::Get(int index) const {
  if (index < 0 || index >= count_) ListError(SListIndexError, index);
  return items_[index];
}

void TTreeNodeList::Put(int index, TTreeExNode* node) {
  if (index < 0 || index >= count_) ListError(SListIndexError, index);
  items_[index] = node;
}

int TTreeNodeList::IndexOf(const TTreeExNode* node) const {
  for (int i = 0; i < count_; ++i)
    if (items_[i] == node) return i;
  return -1;
}

int TTreeNodeList::Remove(const TTreeExNode* node) {
  const int index = IndexOf(node);
  if (index >= 0) Delete(index);
  return index;
}

void TTreeNodeList::Pack() {
  auto end = std::remove(items_.begin(), items_.begin() + count_, nullptr);
  const int kept = int(end - items_.begin());
  std::fill(end, items_.begin() + count_, nullptr);
  count_ = kept;
}

void TTreeNodeList::SetCapacity(int capacity) {
  if (capacity < count_ || capacity >= MaxListSize) ListError(SListCapacityError, capacity);
  items_.resize(std::size_t(capacity), nullptr);
}

void TTreeNodeList::SetCount(int count) {
  if (count < 0 || count >= MaxListSize) ListError(SListCountError, count);
  if (count > Capacity()) SetCapacity(count);
  if (count < count_) std::fill(items_.begin() + count, items_.begin() + count_, nullptr);
  count_ = count;
}

void TTreeNodeList::Clear() {
  items_.clear();
  items_.shrink_to_fit();
  count_ = 0;
}

// A stable merge sort, bottom-up: nodes that compare equal keep their order,
// so sorting again (after the window is made anew, or a rename elsewhere)
// never swaps two nodes of the same text and the caret stays on its node.
// Every step stays within the ranges, so a compare that contradicts itself
// (a user's handler) gives some order but never leaves the list.
void TTreeNodeList::Sort(const TTreeNodeCompare& compare) {
  const int n = count_;
  if (n < 2) return;
  std::vector<TTreeExNode*> from(items_.begin(), items_.begin() + n), to(std::size_t(n), nullptr);
  for (int width = 1; width < n; width *= 2) {
    for (int lo = 0; lo < n; lo += 2 * width) {
      const int mid = std::min(lo + width, n), hi = std::min(lo + 2 * width, n);
      int i = lo, j = mid, k = lo;
      while (i < mid && j < hi) to[k++] = compare(from[j], from[i]) < 0 ? from[j++] : from[i++];
      while (i < mid) to[k++] = from[i++];
      while (j < hi) to[k++] = from[j++];
    }
    from.swap(to);
  }
  std::copy(from.begin(), from.end(), items_.begin());
}

namespace {

// Every node below `root` in flat order, without recursion: a deep tree
// cannot exhaust the stack.
template <class Visit>
void ForEachBelow(TTreeExNode* root, Visit visit) {
  std::vector<std::pair<TTreeExNode*, int>> pending{{root, 0}};
  while (!pending.empty()) {
    auto& [node, next] = pending.back();
    if (next == node->Count()) {
      pending.pop_back();
      continue;
    }
    TTreeExNode* child = node->Children()[next++];
    visit(child);
    pending.emplace_back(child, 0);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// TTreeExHost

TTreeExNode* TTreeExHost::CreateNode(TTreeExNodes* owner) { return new TTreeExNode(owner); }

void TTreeExHost::DeleteAllItems() {
  const TTreeNodeList& top = Items().Root()->Children();
  std::vector<TTreeItemId> items;
  for (int i = 0; i < top.Count(); ++i)
    if (top[i]->ItemId()) items.push_back(top[i]->ItemId());
  for (auto it = items.rbegin(); it != items.rend(); ++it) DeleteItem(*it);
}

void TTreeExHost::AlphaSort() {
  TTreeExNode* root = Items().Root();
  root->AlphaSort();
  // Sorting a level leaves the levels below as they were: walk them after.
  std::vector<TTreeExNode*> parents;
  ForEachBelow(root, [&](TTreeExNode* node) {
    if (node->Count()) parents.push_back(node);
  });
  for (TTreeExNode* node : parents) node->AlphaSort();
}

// ---------------------------------------------------------------------------
// TTreeExNode

TTreeExNode::TTreeExNode(TTreeExNodes* owner) : owner_(owner) {}

TTreeExNode::~TTreeExNode() {
  deleting_ = true;
  TTreeExNodes* nodes = owner_;
  if (nodes && this != nodes->root_) {
    if (nodes->pendingChange_ == this) nodes->pendingChange_ = nullptr;
    if (nodes->SelectionLock <= 0) nodes->selection_.Remove(this);
    Host()->ForgetRightClickNode(this);
    if (parent_ && !parent_->deleting_) {
      parent_->children_.Remove(this);
      if (parent_->children_.Count() == 0 && parent_ != nodes->root_) {
        parent_->Collapse(false);
        parent_->SetHasChildren(false);
      }
    }
    if (itemId_) Host()->DeleteItem(itemId_);
    nodes->ClearCache();
  }
  data_ = 0;
}

TTreeExHost* TTreeExNode::Host() const { return owner_->Owner(); }

void TTreeExNode::SetText(const std::string& value) {
  text_ = value;
  if (itemId_) Host()->ItemTextChanged(itemId_);
  if (inserted_ && (Host()->SortType == stText || Host()->SortType == stBoth)) Resort();
}

void TTreeExNode::SetData(std::intptr_t value) {
  data_ = value;
  if (inserted_ && !deleting_ && (Host()->SortType == stData || Host()->SortType == stBoth) &&
      Host()->HasCompareHandler())
    Resort();
}

void TTreeExNode::Resort() {
  if (owner_->reading_) return;
  if (Parent())
    parent_->AlphaSort();
  else
    Host()->AlphaSort();
}

// The window asks for the pictures as it draws; during an update it draws
// nothing until the end, which repaints the whole tree.
void TTreeExNode::SetImageIndex(int value) {
  imageIndex_ = value;
  if (itemId_ && owner_->updateCount_ == 0) Host()->ItemImageChanged(itemId_, false);
}

void TTreeExNode::SetSelectedIndex(int value) {
  selectedIndex_ = value;
  if (itemId_ && owner_->updateCount_ == 0) Host()->ItemImageChanged(itemId_, true);
}

void TTreeExNode::SetOverlayIndex(int value) {
  overlayIndex_ = value;
  if (itemId_) Host()->SetItemState(itemId_, IndexToOverlayMask(value + 1), tvis::OverlayMask);
}

void TTreeExNode::SetStateIndex(int value) {
  stateIndex_ = value;
  if (itemId_)
    Host()->SetItemState(itemId_, value == -1 ? 0 : IndexToStateImageMask(value), tvis::StateImageMask);
}

int TTreeExNode::Integral() const { return itemId_ ? Host()->ItemIntegral(itemId_) : 0; }

void TTreeExNode::SetIntegral(int value) {
  if (!itemId_) return;
  Host()->SetItemIntegral(itemId_, value);
  Host()->Repaint();
}

bool TTreeExNode::HasChildren() const { return itemId_ && Host()->ItemChildren(itemId_) > 0; }

void TTreeExNode::SetHasChildren(bool value) {
  childFlag_ = value;
  if (itemId_) Host()->SetItemChildren(itemId_, value);
}

void TTreeExNode::SetExpanded(bool value) {
  if (value)
    Expand(false);
  else
    Collapse(false);
}

void TTreeExNode::Expand(bool recurse) { ExpandOrCollapse(true, recurse); }

void TTreeExNode::Collapse(bool recurse) { ExpandOrCollapse(false, recurse); }

// The events fire before the window changes; the tree's own expand
// notifications stay silent meanwhile.
void TTreeExNode::ExpandOrCollapse(bool expand, bool recurse) {
  // A leaf has nothing to open: the window need not be asked.
  if (children_.Count() == 0 && !childFlag_) return;
  TTreeExHost* host = Host();
  host->ExpandingByCode = true;
  try {
    if (HasChildren() && (expand ? host->CanExpand(this) : host->CanCollapse(this))) {
      if (expand)
        host->Expanded(this);
      else
        host->Collapsed(this);
      expanded_ = expand;
      host->ExpandItem(itemId_, expand ? TTreeExpandAction::Expand : TTreeExpandAction::Collapse);
    }
  } catch (...) {
    host->ExpandingByCode = false;
    throw;
  }
  host->ExpandingByCode = false;
  if (recurse)
    for (int i = 0; i < children_.Count(); ++i) children_[i]->ExpandOrCollapse(expand, true);
}

TTreeExNode* TTreeExNode::Parent() const { return parent_ == owner_->root_ ? nullptr : parent_; }

int TTreeExNode::Level() const {
  int level = 0;
  for (const TTreeExNode* p = parent_; p && p != owner_->root_; p = p->parent_) ++level;
  return this == owner_->root_ ? -1 : level;
}

int TTreeExNode::Index() const { return parent_ ? parent_->children_.IndexOf(this) : -1; }

int TTreeExNode::AbsoluteIndex() const {
  owner_->FlatList();
  return flatIndex_;
}

TTreeExNode* TTreeExNode::Item(int index) const {
  if (index > children_.Count() - 1) throw ETreeExError(SListIndexError, {index});
  return children_.Get(index);
}

TTreeExNode* TTreeExNode::GetFirstChild() const { return children_.Count() ? children_[0] : nullptr; }

TTreeExNode* TTreeExNode::GetLastChild() const {
  return children_.Count() ? children_[children_.Count() - 1] : nullptr;
}

TTreeExNode* TTreeExNode::GetNextSibling() const {
  if (!parent_) return nullptr;
  const int index = Index();
  return index >= 0 && index + 1 < parent_->children_.Count() ? parent_->children_[index + 1] : nullptr;
}

TTreeExNode* TTreeExNode::GetPrevSibling() const {
  if (!parent_) return nullptr;
  const int index = Index();
  return index > 0 ? parent_->children_[index - 1] : nullptr;
}

TTreeExNode* TTreeExNode::GetNext() const {
  const TTreeNodeList& flat = owner_->FlatList();
  const int index = flatIndex_;
  return index >= 0 && index + 1 < flat.Count() ? flat[index + 1] : nullptr;
}

TTreeExNode* TTreeExNode::GetPrev() const {
  TTreeExNode* node = GetPrevSibling();
  if (!node) return Parent();
  while (node->Count()) node = node->GetLastChild();
  return node;
}

bool TTreeExNode::IsVisible() const {
  for (const TTreeExNode* p = parent_; p; p = p->parent_)
    if (!p->expanded_) return false;
  return true;
}

TTreeExNode* TTreeExNode::GetNextVisible() const {
  const TTreeNodeList& flat = owner_->FlatList();
  for (int i = flatIndex_ + 1; flatIndex_ >= 0 && i < flat.Count(); ++i) {
    TTreeExNode* node = flat[i];
    if (node->IsVisible()) return node;
    // A hidden node's descendants are hidden too: skip past them.
    const TTreeExNode* last = node;
    while (last->Count()) last = last->GetLastChild();
    i = std::max(i, last->flatIndex_);
  }
  return nullptr;
}

TTreeExNode* TTreeExNode::GetPrevVisible() const {
  for (TTreeExNode* node = GetPrev(); node; node = node->GetPrev())
    if (node->IsVisible()) return node;
  return nullptr;
}

bool TTreeExNode::Selected() const { return owner_->selection_.IndexOf(this) >= 0; }

void TTreeExNode::SetSelected(bool value) {
  owner_->SelectNode(this, value ? TSelectMode::Select : TSelectMode::Unselect);
}

TTreeExNode* TTreeExNode::GetNextSelected() const {
  const TTreeNodeList& selection = owner_->selection_;
  const int index = selection.IndexOf(this);
  return index >= 0 && index + 1 < selection.Count() ? selection[index + 1] : nullptr;
}

void TTreeExNode::SetFocused(bool value) {
  if (itemId_) Host()->SetItemState(itemId_, value ? tvis::Focused : 0, tvis::Focused);
}

void TTreeExNode::SetDropTarget(bool value) {
  if (!itemId_) return;
  if (value)
    Host()->SetDropHighlight(itemId_);
  else if (Host()->DropHighlight() == itemId_)
    Host()->SetDropHighlight(0);
}

std::uint32_t TTreeExNode::ItemStateBits(std::uint32_t mask) const {
  return itemId_ ? Host()->ItemState(itemId_, mask) : 0;
}

bool TTreeExNode::GetState(TNodeState state) const {
  std::uint32_t bit = 0;
  switch (state) {
    case nsCut: bit = tvis::Cut; break;
    case nsDropHilited: bit = tvis::DropHilited; break;
    case nsExpanded: bit = tvis::Expanded; break;
    case nsExpandedOnce: bit = tvis::ExpandedOnce; break;
    case nsExpandPartial: bit = tvis::ExpandPartial; break;
    case nsFocused: bit = tvis::Focused; break;
    case nsSelected: bit = tvis::Selected; break;
    default: return false;
  }
  return (ItemStateBits(bit) & bit) != 0;
}

TTreeExRect TTreeExNode::DisplayRect(bool textOnly) const {
  return itemId_ ? Host()->ItemRect(itemId_, textOnly) : TTreeExRect{};
}

void TTreeExNode::MakeVisible() {
  if (itemId_) Host()->EnsureVisible(itemId_);
}

std::int32_t TTreeExNode::Color() const { return parentColor_ ? Host()->Color : color_; }

void TTreeExNode::SetColor(std::int32_t value) {
  color_ = value;
  parentColor_ = false;
  RepaintNode();
}

void TTreeExNode::SetParentColor(bool value) {
  if (parentColor_ == value) return;
  parentColor_ = value;
  RepaintNode();
}

const TTreeExFont& TTreeExNode::Font() {
  if (!hasFont_) {
    font_ = Host()->Font;
    hasFont_ = true;
  }
  return font_;
}

void TTreeExNode::SetFont(const TTreeExFont& value) {
  font_ = value;
  hasFont_ = true;
  parentFont_ = false;
  RepaintNode();
}

void TTreeExNode::SetParentFont(bool value) {
  if (parentFont_ == value) return;
  parentFont_ = value;
  if (value) {
    hasFont_ = false;
  } else {
    font_ = Host()->Font;
    hasFont_ = true;
  }
  if (owner_->updateCount_ == 0) RepaintNode();
}

void TTreeExNode::RepaintNode() {
  if (owner_->updateCount_ > 0) return;
  const TTreeExNode* node = this;
  while (node && !node->IsVisible()) node = node->Parent();
  if (node && node->itemId_) Host()->InvalidateItem(node->itemId_);
}

// --- check marks -------------------------------------------------------------
// A node's mark follows the check type of its parent; marks reach the window
// only while the tree supports check boxes.

void TTreeExNode::SetMark(int mark) {
  if (Host()->Options.Contains(toCheckSupport)) SetStateIndex(mark);
}

void TTreeExNode::SetCheckState(std::uint8_t value) {
  if (!checkEnabled_ || !Host()->CanCheck(this)) return;
  const std::uint8_t parentType = parent_ ? parent_->checkType_ : std::uint8_t(ctNone);
  switch (parentType) {
    case ctCheckBox:
      if (value == ckChecked || value == ckPartlyChecked) {
        checkState_ = ckChecked;
        SetMark(cmBoxChecked);
      } else {
        checkState_ = ckUnchecked;
        SetMark(cmBox);
      }
      ClimbTriState();
      break;
    case ctTriState:
      ApplyTriState(value);
      ClimbTriState();
      break;
    case ctRadio:
      if (value == ckChecked || value == ckPartlyChecked) {
        checkState_ = ckChecked;
        SetMark(cmRadioChecked);
        for (int i = 0; i < parent_->children_.Count(); ++i) {
          TTreeExNode* sibling = parent_->children_[i];
          if (sibling == this) continue;
          sibling->checkState_ = ckUnchecked;
          sibling->SetMark(sibling->checkEnabled_ ? cmRadio : cmRadioDisabled);
        }
      }
      break;
    default:
      break;
  }
  Host()->Checked(this);
}

void TTreeExNode::ApplyTriState(std::uint8_t value) {
  checkState_ = value;
  if (value == ckUnchecked)
    SetMark(cmBox);
  else if (value == ckChecked)
    SetMark(cmBoxChecked);
  else if (value == ckPartlyChecked)
    SetMark(cmBoxCheckedDisabled);
  if ((checkType_ == ctCheckBox || checkType_ == ctTriState) && (value == ckUnchecked || value == ckChecked))
    for (int i = 0; i < children_.Count(); ++i) children_[i]->SetCheckState(value);
}

// A change below a tri-state level climbs as far as tri-state levels go.
void TTreeExNode::ClimbTriState() {
  TTreeExNode* parent = Parent();
  if (parent && parent->parent_ && parent->parent_->checkType_ == ctTriState) parent->UpdateCheckFromChildren();
}

void TTreeExNode::UpdateCheckFromChildren() {
  int checked = 0;
  for (int i = 0; i < children_.Count(); ++i) {
    const std::uint8_t s = children_[i]->checkState_;
    if (s == ckChecked || s == ckPartlyChecked) ++checked;
  }
  if (checked == 0) {
    checkState_ = ckUnchecked;
    SetMark(cmBox);
  } else if (checked == children_.Count()) {
    checkState_ = ckChecked;
    SetMark(cmBoxChecked);
  } else {
    checkState_ = ckPartlyChecked;
    SetMark(cmBoxCheckedDisabled);
  }
  ClimbTriState();
}

void TTreeExNode::SetCheckType(std::uint8_t value) {
  if (checkType_ == value) return;
  for (int i = 0; i < children_.Count(); ++i) {
    TTreeExNode* child = children_[i];
    switch (value) {
      case ctNone:
        child->checkState_ = ckUnchecked;
        child->SetMark(cmNone);
        break;
      case ctCheckBox:
        if (child->checkState_ == ckChecked)
          child->SetMark(child->checkEnabled_ ? cmBoxChecked : cmBoxCheckedDisabled);
        else
          child->SetMark(child->checkEnabled_ ? cmBox : cmBoxDisabled);
        break;
      case ctTriState:
        child->checkState_ = ckUnchecked;
        child->SetMark(child->checkEnabled_ ? cmBox : cmBoxDisabled);
        break;
      case ctRadio:
        child->checkState_ = ckUnchecked;
        child->SetMark(child->checkEnabled_ ? cmRadio : cmRadioDisabled);
        break;
      default:
        break;
    }
  }
  if (value == ctRadio) {
    for (int i = 0; i < children_.Count(); ++i) {
      TTreeExNode* child = children_[i];
      if (!child->checkEnabled_) continue;
      child->checkState_ = ckChecked;
      child->SetMark(cmRadioChecked);
      break;
    }
  }
  checkType_ = value;
  if (this == owner_->root_) owner_->topCheckType_ = value;
}

void TTreeExNode::SetCheckEnabled(bool value) {
  if (checkEnabled_ == value) return;
  checkEnabled_ = value;
  const std::uint8_t parentType = parent_ ? parent_->checkType_ : std::uint8_t(ctNone);
  if (parentType == ctNone) return;
  int mark = stateIndex_;
  if (value) {
    if (mark == cmBoxDisabled)
      mark = cmBox;
    else if (mark == cmBoxCheckedDisabled && parentType == ctCheckBox)
      mark = cmBoxChecked;
    else if (mark == cmRadioDisabled)
      mark = cmRadio;
    else if (mark == cmRadioCheckedDisabled)
      mark = cmRadioChecked;
  } else {
    if (mark == cmBox)
      mark = cmBoxDisabled;
    else if (mark == cmBoxChecked)
      mark = cmBoxCheckedDisabled;
    else if (mark == cmRadio)
      mark = cmRadioDisabled;
    else if (mark == cmRadioChecked)
      mark = cmRadioCheckedDisabled;
  }
  if (mark != stateIndex_) SetMark(mark);
}

void TTreeExNode::ToggleCheck() {
  const std::uint8_t parentType = parent_ ? parent_->checkType_ : std::uint8_t(ctNone);
  if (checkEnabled_) {
    switch (parentType) {
      case ctCheckBox: SetCheckState(checkState_ == ckUnchecked ? ckChecked : ckUnchecked); break;
      case ctTriState:
        SetCheckState(checkState_ == ckUnchecked ? ckPartlyChecked
                      : checkState_ == ckChecked ? ckUnchecked
                                                 : ckChecked);
        break;
      case ctRadio: SetCheckState(ckChecked); break;
      default: break;
    }
    return;
  }
  switch (parentType) {
    case ctCheckBox:
    case ctTriState: SetMark(checkState_ == ckChecked ? cmBoxChecked : cmBox); break;
    case ctRadio: SetMark(checkState_ == ckChecked ? cmRadioChecked : cmRadio); break;
    default: break;
  }
}

// --- sorting, deleting, copying ----------------------------------------------

// The window's order, the user's locale: "Müller" among the M's. Each text's
// sort key is made once; a locale compare at every comparison would cost a
// conversion of both texts each time, a tenth of a second for 10,000 names.
// Stable, as the list's own sort: equal texts keep their order.
TTreeExSortPlace TTreeExSortPlace::Of(const std::string& text, std::intptr_t data) {
  return {AnsiSortKey(text), data};
}

bool TreeSortsBefore(const TTreeExSortPlace& a, const TTreeExSortPlace& b, bool thenByData) {
  if (const int byText = a.Key.compare(b.Key); byText != 0 || !thenByData) return byText < 0;
  return a.Data < b.Data;
}

void TTreeExNode::SortChildrenByText(bool thenByData) {
  const int n = children_.Count();
  if (n < 2) return;
  std::vector<std::pair<TTreeExSortPlace, TTreeExNode*>> keyed;
  keyed.reserve(std::size_t(n));
  for (int i = 0; i < n; ++i)
    keyed.emplace_back(TTreeExSortPlace::Of(children_[i]->text_, children_[i]->data_), children_[i]);
  std::stable_sort(keyed.begin(), keyed.end(), [thenByData](const auto& a, const auto& b) {
    return TreeSortsBefore(a.first, b.first, thenByData);
  });
  for (int i = 0; i < n; ++i) children_.Put(i, keyed[std::size_t(i)].second);
}

// The children list is sorted first and the window then shows exactly that
// order: one order for what the user sees and for every walk over the nodes.
bool TTreeExNode::CustomSort(const TTreeExCompare& compare, std::intptr_t data) {
  TTreeExHost* host = Host();
  TTreeNodeCompare listCompare;
  if (compare) {
    listCompare = [&](TTreeExNode* a, TTreeExNode* b) { return compare(a, b, data); };
  } else if (host->HasCompareHandler()) {
    listCompare = [&](TTreeExNode* a, TTreeExNode* b) { return host->Compare(a, b, data); };
  } else if (host->SortType == stData) {
    listCompare = [](TTreeExNode* a, TTreeExNode* b) { return a->data_ < b->data_ ? -1 : a->data_ > b->data_ ? 1 : 0; };
  } else {
    SortChildrenByText(host->SortType == stBoth);
  }
  if (listCompare) children_.Sort(listCompare);
  owner_->ClearCache();
  std::unordered_map<const TTreeExNode*, int> rank;
  rank.reserve(std::size_t(children_.Count()));
  for (int i = 0; i < children_.Count(); ++i) rank[children_[i]] = i;
  auto byRank = [&rank](TTreeExNode* a, TTreeExNode* b) {
    auto ra = rank.find(a), rb = rank.find(b);
    const int x = ra == rank.end() ? -1 : ra->second, y = rb == rank.end() ? -1 : rb->second;
    return x < y ? -1 : x > y ? 1 : 0;
  };
  if (this != owner_->root_ && !itemId_) return false;
  return host->SortChildren(this == owner_->root_ ? 0 : itemId_, byRank);
}

void TTreeExNode::DeleteChildren() {
  if (children_.Count() == 0) return;
  if (itemId_) Host()->ExpandItem(itemId_, TTreeExpandAction::CollapseReset);
  SetHasChildren(false);
  children_.Clear();
  owner_->ClearCache();
}

bool TTreeExNode::IsEqual(const TTreeExNode& other) const {
  return text_ == other.text_ && data_ == other.data_;
}

void TTreeExNode::Assign(TPersistent* source) {
  auto* node = dynamic_cast<TTreeExNode*>(source);
  if (!node) {
    TPersistent::Assign(source);
    return;
  }
  SetText(node->text_);
  SetData(node->data_);
  SetImageIndex(node->imageIndex_);
  SetSelectedIndex(node->selectedIndex_);
  SetStateIndex(node->stateIndex_);
  SetCheckType(node->checkType_);
  SetCheckState(node->checkState_);
  SetCheckEnabled(node->checkEnabled_);
  SetOverlayIndex(node->overlayIndex_);
  SetExpanded(node->expanded_);
  SetIntegral(node->Integral());
  SetHasChildren(node->HasChildren());
  SetParentColor(node->parentColor_);
  if (!node->parentColor_) SetColor(node->color_);
  if (node->parentFont_)
    SetParentFont(true);
  else
    SetFont(node->font_);
}

// --- the node record ----------------------------------------------------------

namespace {

void PutInt(std::uint8_t* p, std::int32_t v) {
  const auto u = std::uint32_t(v);
  p[0] = std::uint8_t(u);
  p[1] = std::uint8_t(u >> 8);
  p[2] = std::uint8_t(u >> 16);
  p[3] = std::uint8_t(u >> 24);
}

std::int32_t GetInt(const std::uint8_t* p) {
  return std::int32_t(std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
                      std::uint32_t(p[3]) << 24);
}

[[noreturn]] void DamagedStream() { throw EReadError(SReadError); }

}  // namespace

void TTreeExNode::WriteData(TStream& stream, std::vector<std::uint8_t>& record) {
  record.assign(NodeRecordMax, 0);
  std::uint8_t* r = record.data();
  const int n = int(std::min<std::size_t>(text_.size(), 255));
  PutInt(r + 0, imageIndex_);
  PutInt(r + 4, selectedIndex_);
  PutInt(r + 8, stateIndex_);
  PutInt(r + 12, overlayIndex_);
  PutInt(r + 16, Integral());
  r[20] = checkState_;
  r[21] = checkType_;
  r[22] = checkEnabled_ ? 1 : 0;
  r[23] = expanded_ ? 1 : 0;
  r[24] = !Host()->Designing() && Selected() ? 1 : 0;
  PutInt(r + 25, std::int32_t(data_));
  PutInt(r + 29, children_.Count());
  PutInt(r + 33, color_);
  r[37] = parentColor_ ? 1 : 0;
  r[38] = parentFont_ ? 1 : 0;
  if (!parentFont_) {
    PutInt(r + 43, font_.Height);
    r[47] = font_.Pitch;
    r[48] = font_.Style;
    const std::size_t nameLength = std::min<std::size_t>(font_.Name.size(), 31);
    r[50] = std::uint8_t(nameLength);
    std::memcpy(r + 51, font_.Name.data(), nameLength);
    PutInt(r + 83, font_.Color);
  }
  r[87] = std::uint8_t(n);
  std::memcpy(r + 88, text_.data(), std::size_t(n));
  std::uint8_t length[4];
  PutInt(length, NodeRecordHeader + n);
  stream.WriteBuffer(length, 4);
  stream.WriteBuffer(r, NodeRecordHeader + n);
}

int TTreeExNode::ReadData(const std::uint8_t* r, int length, bool& expanded) {
  const int n = r[87];
  SetText(std::string(reinterpret_cast<const char*>(r + 88), std::size_t(std::min(n, length - NodeRecordHeader))));
  SetImageIndex(GetInt(r + 0));
  SetSelectedIndex(GetInt(r + 4));
  SetStateIndex(GetInt(r + 8));
  SetCheckType(r[21]);
  SetCheckState(r[20]);
  SetCheckEnabled(r[22] != 0);
  if (r[24] == 1) owner_->SelectNode(this, TSelectMode::Select);
  expanded = r[23] != 0;
  SetOverlayIndex(GetInt(r + 12));
  SetIntegral(GetInt(r + 16));
  SetData(GetInt(r + 25));
  SetParentColor(r[37] != 0);
  if (r[37] == 0) SetColor(GetInt(r + 33));
  if (r[38] != 0) {
    SetParentFont(true);
  } else {
    TTreeExFont font;
    font.Height = GetInt(r + 43);
    font.Pitch = r[47];
    font.Style = r[48];
    font.Name = std::string(reinterpret_cast<const char*>(r + 51), std::min<std::size_t>(r[50], 31));
    font.Color = GetInt(r + 83);
    SetFont(font);
  }
  return GetInt(r + 29);
}

// ---------------------------------------------------------------------------
// TTreeExNodes

TTreeExNodes::TTreeExNodes(TTreeExHost* owner) : owner_(owner), root_(new TTreeExNode(this)) {
  root_->expanded_ = true;
}

TTreeExNodes::~TTreeExNodes() {
  delete flatList_;
  flatList_ = nullptr;
  // Whatever the window did not take with it goes without any notification:
  // a node whose owner is gone frees only its own memory.
  std::vector<TTreeExNode*> nodes{root_};
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    TTreeExNode* node = nodes[i];
    for (int c = 0; c < node->children_.Count(); ++c) nodes.push_back(node->children_[c]);
    node->owner_ = nullptr;
  }
  for (TTreeExNode* node : nodes) delete node;
}

int TTreeExNodes::Count() const { return owner_->HandleAllocated() ? owner_->ItemCount() : 0; }

const TTreeNodeList& TTreeExNodes::FlatList() const {
  if (flatList_) return *flatList_;
  auto list = std::make_unique<TTreeNodeList>();
  list->SetCapacity(std::max(Count(), 0));
  ForEachBelow(root_, [&](TTreeExNode* node) { node->flatIndex_ = list->Add(node); });
  flatList_ = list.release();
  return *flatList_;
}

void TTreeExNodes::ClearCache() {
  delete flatList_;
  flatList_ = nullptr;
}

TTreeExNode* TTreeExNodes::Item(int index) const { return FlatList().Get(index); }

TTreeExNode* TTreeExNodes::GetFirstNode() const { return root_->GetFirstChild(); }

TTreeExNode* TTreeExNodes::GetFirstSelected() const { return selection_.Count() ? selection_[0] : nullptr; }

TTreeExNode* TTreeExNodes::Add(TTreeExNode* sibling, const std::string& text) {
  TTreeExNode* parent = sibling ? sibling->parent_ : root_;
  return InternalAdd(parent ? parent : root_, text, 0, TInsertAt::Last, nullptr);
}

TTreeExNode* TTreeExNodes::AddChild(TTreeExNode* parent, const std::string& text) {
  return InternalAdd(parent ? parent : root_, text, 0, TInsertAt::Last, nullptr);
}

TTreeExNode* TTreeExNodes::AddChild(TTreeExNode* parent, const std::string& text, const TNodePrepare& prepare) {
  return InternalAdd(parent ? parent : root_, text, 0, TInsertAt::Last, nullptr, &prepare);
}

TTreeExNode* TTreeExNodes::InternalAdd(TTreeExNode* parent, const std::string& text, std::intptr_t data,
                                       TInsertAt at, TTreeExNode* sibling, const TNodePrepare* prepare) {
  TTreeExNode* node = owner_->CreateNode(this);
  node->SetData(data);
  node->SetText(text);
  if (prepare && *prepare) {
    try {
      (*prepare)(*node);
    } catch (...) {
      delete node;
      throw;
    }
  }
  node->inserted_ = true;
  node->parent_ = parent;
  // The mark goes into the window with the item itself.
  switch (parent->checkType_) {
    case ctCheckBox:
    case ctTriState: node->SetMark(cmBox); break;
    case ctRadio: node->SetMark(cmRadio); break;
    default: node->SetMark(cmNone); break;
  }
  ClearCache();
  owner_->StopChangeTimer();
  owner_->HandleNeeded();
  const TTreeItemId after = at == TInsertAt::First  ? TreeInsertFirst
                            : at == TInsertAt::Last ? TreeInsertLast
                                                    : sibling->itemId_;
  const TTreeItemId item = owner_->InsertItem(parent == root_ ? 0 : parent->itemId_, after, node);
  if (!item) {
    node->parent_ = nullptr;
    delete node;
    throw EOutOfResources("Unable to insert an item");
  }
  node->itemId_ = item;
  if (parent != root_) {
    if (!parent->childFlag_) parent->SetHasChildren(true);
    parent->RepaintNode();
  }
  if (at == TInsertAt::Last)
    parent->children_.Add(node);
  else if (at == TInsertAt::First)
    parent->children_.Insert(0, node);
  else
    parent->children_.Insert(sibling->Index() + 1, node);
  ClearCache();
  // Nodes read back from a stream are no news: the caret restored after
  // them is the one change to report.
  if (!reading_) {
    if (updateCount_ > 0) {
      changePending_ = true;
      pendingChange_ = node;
    } else {
      owner_->DelayedChange(node);
    }
  }
  return node;
}

void TTreeExNodes::Delete(TTreeExNode* node) {
  if (!node) return;
  if (!node->itemId_ && owner_->HasDeletionHandler()) owner_->Deletion(this, node);
  if (!node->deleting_) delete node;
}

void TTreeExNodes::ItemDeleted(TTreeExNode* node) {
  if (!node) return;
  node->itemId_ = 0;
  owner_->StopChangeTimer();
  // Emptying the tree frees the nodes itself, after the window.
  if (clearing_) return;
  // While the window is re-created the nodes go without OnDeletion: the
  // stream written before brings them back.
  if (owner_->Recreating()) {
    if (!node->deleting_) delete node;
  } else {
    Delete(node);
  }
}

// The window lets go of every item in one call and the nodes are freed in
// one pass after it, children before their parents as the window reports
// them; no node is collapsed or unlinked from its parent on the way.
void TTreeExNodes::Clear() {
  if (root_->children_.Count() == 0) return;
  clearing_ = true;
  std::vector<TTreeExNode*> all;
  ForEachBelow(root_, [&](TTreeExNode* node) { all.push_back(node); });
  try {
    owner_->StopChangeTimer();
    if (owner_->HandleAllocated()) owner_->DeleteAllItems();
  } catch (...) {
    clearing_ = false;
    throw;
  }
  root_->deleting_ = true;
  selection_.Clear();
  pendingChange_ = nullptr;
  for (TTreeExNode* node : all) {
    node->deleting_ = true;
    node->itemId_ = 0;
  }
  const bool tell = owner_->HasDeletionHandler();
  for (auto it = all.rbegin(); it != all.rend(); ++it) {
    if (tell) owner_->Deletion(this, *it);
    delete *it;
  }
  root_->children_.Clear();
  ClearCache();
  root_->deleting_ = false;
  clearing_ = false;
}

void TTreeExNodes::BeginUpdate() {
  if (updateCount_++ == 0) owner_->SetRedraw(false);
}

void TTreeExNodes::EndUpdate() {
  if (updateCount_ == 0) return;
  if (--updateCount_ > 0) return;
  owner_->SetRedraw(true);
  if (changePending_) {
    changePending_ = false;
    TTreeExNode* node = pendingChange_;
    pendingChange_ = nullptr;
    owner_->DelayedChange(node);
  }
}

TTreeExNode* TTreeExNodes::GetNodeFromItem(TTreeItemId item) const {
  return item ? owner_->NodeFromItem(item) : nullptr;
}

void TTreeExNodes::SetTopCheckType(std::uint8_t value) {
  topCheckType_ = value;
  root_->SetCheckType(value);
}

// --- selection ------------------------------------------------------------------

void TTreeExNodes::Select(TTreeExNode* node, bool select) {
  if (select) {
    if (SelectionLock <= 0 && selection_.IndexOf(node) < 0) selection_.Add(node);
  } else if (SelectionLock <= 0) {
    selection_.Remove(node);
  }
  if (node->itemId_) owner_->SetItemState(node->itemId_, select ? tvis::Selected : 0, tvis::Selected);
  if (!rangeSelecting_) owner_->DelayedChange(node);
}

void TTreeExNodes::SelectNode(TTreeExNode* node, TSelectMode mode) {
  if (!node || !owner_->CanChange(node)) return;
  const bool select = mode == TSelectMode::Select || (mode == TSelectMode::Toggle && !node->Selected());
  if (select && owner_->Options.Contains(toLevelSelectConstraint) && node->Level() != selectionLevel_) return;
  Select(node, select);
}

void TTreeExNodes::ToggleRange(TTreeExNode* from, TTreeExNode* to) {
  if (!from || !to || from == to) return;
  rangeSelecting_ = true;
  try {
    const bool forward = from->AbsoluteIndex() < to->AbsoluteIndex();
    for (TTreeExNode* node = forward ? from->GetNextVisible() : from->GetPrevVisible(); node && node != to;
         node = forward ? node->GetNextVisible() : node->GetPrevVisible())
      SelectNode(node, TSelectMode::Toggle);
  } catch (...) {
    rangeSelecting_ = false;
    throw;
  }
  rangeSelecting_ = false;
  owner_->DelayedChange(to);
}

void TTreeExNodes::SelectRange(TTreeExNode* from, TTreeExNode* to, bool addToSelection) {
  if (!from || !to) return;
  rangeSelecting_ = true;
  try {
    TTreeExNode* a = from;
    TTreeExNode* b = to;
    if (b->AbsoluteIndex() < a->AbsoluteIndex()) std::swap(a, b);
    std::vector<TTreeExNode*> range;
    for (TTreeExNode* node = a; node; node = node->GetNextVisible()) {
      range.push_back(node);
      if (node == b) break;
    }
    if (!range.empty()) {
      std::vector<TTreeExNode*> outside;
      if (!addToSelection) {
        std::vector<TTreeExNode*> sorted(range);
        std::sort(sorted.begin(), sorted.end());
        for (int i = 0; i < selection_.Count(); ++i)
          if (!std::binary_search(sorted.begin(), sorted.end(), selection_[i])) outside.push_back(selection_[i]);
      }
      std::erase_if(range, [](TTreeExNode* node) { return node->Selected(); });
      for (TTreeExNode* node : outside) SelectNode(node, TSelectMode::Unselect);
      for (TTreeExNode* node : range) SelectNode(node, TSelectMode::Select);
    }
    rangeSelecting_ = false;
    owner_->DelayedChange(b);
  } catch (...) {
    rangeSelecting_ = false;
    throw;
  }
}

void TTreeExNodes::ClearSelection() {
  if (selection_.Count() == 0) return;
  ++SelectionLock;
  rangeSelecting_ = true;
  for (int i = 0; i < selection_.Count(); ++i) SelectNode(selection_[i], TSelectMode::Unselect);
  selection_.Clear();
  rangeSelecting_ = false;
  owner_->DelayedChange(nullptr);
  --SelectionLock;
}

void TTreeExNodes::CaretChanged(TTreeExNode* oldNode, TTreeExNode* newNode) {
  if (oldNode) selection_.Remove(oldNode);
  if (newNode) {
    if (selection_.IndexOf(newNode) < 0) selection_.Add(newNode);
    if (!rangeSelecting_) selectionLevel_ = newNode->Level();
  }
}

// --- streaming ----------------------------------------------------------------------

void TTreeExNodes::Assign(TPersistent* source) {
  auto* nodes = dynamic_cast<TTreeExNodes*>(source);
  if (!nodes) {
    TPersistent::Assign(source);
    return;
  }
  Clear();
  BeginUpdate();
  try {
    TMemoryStream stream;
    nodes->WriteData(stream);
    stream.SetPosition(0);
    ReadData(stream);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TTreeExNodes::DefineProperties(TFiler& filer) {
  TPersistent::DefineProperties(filer);
  const auto* ancestor = dynamic_cast<const TTreeExNodes*>(filer.Ancestor());
  filer.DefineBinaryProperty("Data", [this](TStream& s) { ReadData(s); }, [this](TStream& s) { WriteData(s); },
                             HasData(ancestor));
}

bool TTreeExNodes::HasData(const TTreeExNodes* ancestor) const {
  const int count = Count();
  if (!ancestor || ancestor->Count() != count) return count > 0 || topCheckType_ != ctNone;
  for (int i = 0; i < count; ++i)
    if (!Item(i)->IsEqual(*ancestor->Item(i))) return true;
  return topCheckType_ != ctNone;
}

void TTreeExNodes::WriteData(TStream& stream) const {
  std::vector<std::uint8_t> record;
  record.reserve(NodeRecordMax);
  std::uint8_t head[5];
  head[0] = topCheckType_;
  PutInt(head + 1, root_->children_.Count());
  stream.WriteBuffer(head, 5);
  ForEachBelow(root_, [&](TTreeExNode* node) { node->WriteData(stream, record); });
}

namespace {

struct TNodeRecord {
  std::vector<std::uint8_t> Bytes;
  int Children = 0;
};

// Reads and checks the whole stream before anything of the tree changes.
std::vector<TNodeRecord> ParseNodeStream(TStream& stream, std::uint8_t& topCheckType) {
  std::uint8_t head[5];
  stream.ReadBuffer(head, 5);
  topCheckType = head[0];
  const std::int32_t topCount = GetInt(head + 1);
  if (topCount < 0) DamagedStream();
  std::vector<TNodeRecord> records;
  std::vector<std::int32_t> remaining{topCount};
  while (!remaining.empty()) {
    if (remaining.back() == 0) {
      remaining.pop_back();
      continue;
    }
    --remaining.back();
    std::uint8_t lengthBytes[4];
    stream.ReadBuffer(lengthBytes, 4);
    const std::int32_t length = GetInt(lengthBytes);
    if (length < NodeRecordHeader || length > NodeRecordMax) DamagedStream();
    TNodeRecord record;
    record.Bytes.assign(NodeRecordMax, 0);
    stream.ReadBuffer(record.Bytes.data(), length);
    if (NodeRecordHeader + record.Bytes[87] > length) DamagedStream();
    record.Children = GetInt(record.Bytes.data() + 29);
    if (record.Children < 0) DamagedStream();
    record.Bytes.resize(std::size_t(length));
    remaining.push_back(record.Children);
    records.push_back(std::move(record));
  }
  return records;
}

}  // namespace

CLASSLIB_DESCRIBE(TTreeExNode, c) { (void)c; }
// The nodes travel as the binary "Data" property (DefineProperties).
CLASSLIB_DESCRIBE(TTreeExNodes, c) { (void)c; }

void TTreeExNodes::ReadData(TStream& stream) {
  std::uint8_t topCheckType = ctNone;
  const std::vector<TNodeRecord> records = ParseNodeStream(stream, topCheckType);

  Clear();
  BeginUpdate();
  reading_ = true;
  try {
    SetTopCheckType(topCheckType);
    struct Pending {
      TTreeExNode* Node;
      int Children;
      bool Expanded;
    };
    // Pre-order: a node's children follow it; the node waiting for children
    // is the nearest one above that still has some to take.
    std::vector<Pending> stack;
    auto finish = [&](const Pending& done) {
      if (!owner_->Options.Contains(toSingleExpand)) done.Node->SetExpanded(done.Expanded);
    };
    for (const TNodeRecord& record : records) {
      while (!stack.empty() && stack.back().Children == 0) {
        finish(stack.back());
        stack.pop_back();
      }
      TTreeExNode* node;
      if (stack.empty()) {
        node = Add(nullptr, "");
      } else {
        --stack.back().Children;
        node = AddChild(stack.back().Node, "");
      }
      bool expanded = false;
      node->ReadData(record.Bytes.data(), int(record.Bytes.size()), expanded);
      stack.push_back({node, record.Children, expanded});
    }
    while (!stack.empty()) {
      finish(stack.back());
      stack.pop_back();
    }
  } catch (...) {
    reading_ = false;
    EndUpdate();
    throw;
  }
  reading_ = false;
  EndUpdate();
  if (owner_->SortType != stNone && Count() > 0) owner_->AlphaSort();
}

}  // namespace dialora
