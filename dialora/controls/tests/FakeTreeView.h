// A tree view without a window for the node tests and the stream fuzzer: it
// keeps items as the system tree view does (children deleted before their
// parent, each deletion reported to the nodes) and logs the events it fires.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "TreeEx.h"

namespace dialora::testing {

class TFakeTreeView : public TTreeExHost {
 public:
  TFakeTreeView();
  ~TFakeTreeView() override;

  struct TItem {
    TTreeItemId Parent = 0;
    std::vector<TTreeItemId> Children;
    TTreeExNode* Node = nullptr;
    int ChildFlag = 0;
    std::uint32_t State = 0;
    int Integral = 1;
  };

  bool HandleAllocated() const override { return window_; }
  void HandleNeeded() override { window_ = true; }
  TTreeItemId InsertItem(TTreeItemId parent, TTreeItemId after, TTreeExNode* node) override;
  void DeleteItem(TTreeItemId item) override;
  int ItemCount() override { return int(items_.size()); }
  TTreeExNode* NodeFromItem(TTreeItemId item) override;
  int ItemChildren(TTreeItemId item) override { return Find(item) ? Find(item)->ChildFlag : 0; }
  void SetItemChildren(TTreeItemId item, bool value) override;
  void ExpandItem(TTreeItemId item, TTreeExpandAction action) override;
  std::uint32_t ItemState(TTreeItemId item, std::uint32_t mask) override;
  void SetItemState(TTreeItemId item, std::uint32_t state, std::uint32_t mask) override;
  void ItemTextChanged(TTreeItemId) override {}
  void ItemImageChanged(TTreeItemId, bool) override {}
  int ItemIntegral(TTreeItemId item) override { return Find(item) ? Find(item)->Integral : 0; }
  void SetItemIntegral(TTreeItemId item, int value) override;
  TTreeExRect ItemRect(TTreeItemId item, bool textOnly) override;
  void EnsureVisible(TTreeItemId) override {}
  bool SortChildren(TTreeItemId parent, const TTreeNodeCompare& compare) override;
  void InvalidateItem(TTreeItemId) override { ++Invalidations; }
  void SetRedraw(bool on) override { RedrawOn = on; }
  TTreeItemId DropHighlight() override { return drop_; }
  void SetDropHighlight(TTreeItemId item) override { drop_ = item; }

  void DelayedChange(TTreeExNode* node) override;
  bool CanCheck(TTreeExNode* node) override;
  void Checked(TTreeExNode* node) override;
  bool CanChange(TTreeExNode* node) override;
  bool CanExpand(TTreeExNode* node) override;
  void Expanded(TTreeExNode* node) override;
  bool CanCollapse(TTreeExNode* node) override;
  void Collapsed(TTreeExNode* node) override;
  bool HasCompareHandler() const override { return bool(OnCompare); }
  int Compare(TTreeExNode* a, TTreeExNode* b, std::intptr_t data) override { return OnCompare(a, b, data); }
  bool HasDeletionHandler() const override { return LogDeletion; }
  void Deletion(TTreeExNodes*, TTreeExNode* node) override;
  TTreeExNodes& Items() override { return *nodes_; }

  // The texts of the window's items, children of `parent` (0: the root) in
  // their window order.
  std::vector<std::string> WindowOrder(TTreeItemId parent = 0) const;
  const TItem* Find(TTreeItemId item) const;
  TItem* Find(TTreeItemId item);

  // "Checking A", "Checked A", "Change A" ("Change -" for none), "Expanded A", ...
  std::vector<std::string> Log;
  bool LogDeletion = true;
  bool RefuseCheck = false;
  bool RefuseChange = false;
  bool FailNextInsert = false;
  TTreeExCompare OnCompare;
  bool RedrawOn = true;
  int Invalidations = 0;
  int StateChanges = 0;  // SetItemState calls after the items were made

 private:
  void Note(const char* what, const TTreeExNode* node);
  std::vector<TTreeItemId>& ChildList(TTreeItemId parent);
  std::map<TTreeItemId, TItem> items_;
  std::vector<TTreeItemId> roots_;
  TTreeItemId next_ = 0x1000;
  TTreeItemId drop_ = 0;
  bool window_ = false;
  TTreeExNodes* nodes_;
};

}  // namespace dialora::testing
