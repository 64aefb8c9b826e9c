// The tree control's own node objects: the node list, the node with its check
// mark, colour and font, the collection with its flat index, multi-selection,
// sorting and the binary "Data" stream that writes and reads a whole tree.
//
// The nodes know the system tree view only through TTreeExHost, which the
// tree control implements with its window; so the model, its check and
// selection rules and its stream build and run without a window too.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

namespace dialora {

class TTreeExNode;
class TTreeExNodes;

class ETreeExError : public classlib::Exception {
 public:
  using classlib::Exception::Exception;
};

// ---------------------------------------------------------------------------
// TTreeNodeList: an ordered list of nodes (a node's children, the flat index,
// the multi-selection).

using TTreeNodeCompare = std::function<int(TTreeExNode* Node1, TTreeExNode* Node2)>;

class TTreeNodeList {
 public:
  TTreeNodeList() = default;
  virtual ~TTreeNodeList() = default;
  TTreeNodeList(const TTreeNodeList&) = delete;
  TTreeNodeList& operator=(const TTreeNodeList&) = delete;

  int Add(TTreeExNode* node);
  void Insert(int index, TTreeExNode* node);
  void Delete(int index);
  TTreeExNode* Get(int index) const;
  void Put(int index, TTreeExNode* node);
  int IndexOf(const TTreeExNode* node) const;
  int Remove(const TTreeExNode* node);
  void Pack();
  void SetCapacity(int capacity);
  void SetCount(int count);
  void Clear();
  // In-place quicksort around the middle entry of each range; not stable.
  void Sort(const TTreeNodeCompare& compare);

  int Count() const { return count_; }
  int Capacity() const { return int(items_.size()); }
  TTreeExNode* operator[](int index) const { return Get(index); }

 protected:
  virtual void Grow();

 private:
  std::vector<TTreeExNode*> items_;  // Capacity() slots, the first count_ used
  int count_ = 0;
};

// ---------------------------------------------------------------------------
// Kinds and states

enum TNodeCheckType : std::uint8_t { ctNone = 0, ctCheckBox = 1, ctTriState = 2, ctRadio = 3 };
enum TNodeCheckState : std::uint8_t { ckUnchecked = 0, ckChecked = 1, ckPartlyChecked = 3 };

// Pictures of the shared check-image list (index 0 shows no mark).
enum TCheckMark : int {
  cmNone = 0,
  cmBox = 1,
  cmBoxChecked = 2,
  cmBoxDisabled = 3,
  cmBoxCheckedDisabled = 4,
  cmRadio = 5,
  cmRadioChecked = 6,
  cmRadioDisabled = 7,
  cmRadioCheckedDisabled = 8,
};

CLASSLIB_ENUM(TNodeState, nsChecked, nsCut, nsDisabled, nsDropHilited, nsExpanded, nsExpandedOnce,
              nsExpandPartial, nsFocused, nsGrayed, nsHot, nsIndeterminate, nsMarked, nsSelected)
using TNodeStates = classlib::TSet<TNodeState>;

CLASSLIB_ENUM(TTreeOption, toAutoExpand, toAutoScroll, toCheckSupport, toNoEraseBkgnd, toEvenHeight,
              toFullRowSelect, toHideSelection, toHotTrack, toInfoTip, toLevelSelectConstraint,
              toMultiSelect, toNoScroll, toReadOnly, toRightClickSelect, toToolTips, toShowButtons,
              toShowLines, toShowRoot, toSingleExpand, toWantReturn)
using TTreeOptions = classlib::TSet<TTreeOption>;

using classlib::TSortType;
using classlib::stNone;
using classlib::stData;
using classlib::stText;
using classlib::stBoth;

enum class TSelectMode { Select, Unselect, Toggle };

// The item state bits of the system tree view.
namespace tvis {
inline constexpr std::uint32_t Focused = 0x0001;
inline constexpr std::uint32_t Selected = 0x0002;
inline constexpr std::uint32_t Cut = 0x0004;
inline constexpr std::uint32_t DropHilited = 0x0008;
inline constexpr std::uint32_t Expanded = 0x0020;
inline constexpr std::uint32_t ExpandedOnce = 0x0040;
inline constexpr std::uint32_t ExpandPartial = 0x0080;
inline constexpr std::uint32_t OverlayMask = 0x0F00;
inline constexpr std::uint32_t StateImageMask = 0xF000;
}  // namespace tvis
inline constexpr std::uint32_t IndexToOverlayMask(int index) { return std::uint32_t(index) << 8; }
inline constexpr std::uint32_t IndexToStateImageMask(int index) { return std::uint32_t(index) << 12; }

// A window item of the tree view; 0 is none. As a parent, 0 is the window's root.
using TTreeItemId = std::uintptr_t;
// Where InsertItem puts the new item: first, last, or after the given item.
inline constexpr TTreeItemId TreeInsertFirst = 1;
inline constexpr TTreeItemId TreeInsertLast = 2;
enum class TTreeExpandAction { Collapse, Expand, CollapseReset };

struct TTreeExRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  friend bool operator==(const TTreeExRect&, const TTreeExRect&) = default;
};

// A node's own font as the stream keeps it; the tree control turns it into
// the class library's font when it draws.
struct TTreeExFont {
  std::int32_t Height = -11;  // negative: character height in pixels
  std::string Name = "MS Sans Serif";
  std::uint8_t Pitch = 0;     // 0 default, 1 variable, 2 fixed
  std::uint8_t Style = 0;     // 1 bold, 2 italic, 4 underline, 8 strike-out
  std::int32_t Color = 0;
  friend bool operator==(const TTreeExFont&, const TTreeExFont&) = default;
};

// A sibling's place in the tree's sort by text (stText, and stBoth, which
// orders namesakes by their data): the one definition of that order, for the
// tree's own sort and for a caller that adds its nodes already in it.
struct TTreeExSortPlace {
  std::string Key;  // the text's sort key in the user's locale
  std::intptr_t Data = 0;
  static TTreeExSortPlace Of(const std::string& text, std::intptr_t data);
};
// Whether `a` goes before `b`; a stable sort by it keeps namesakes (or, with
// `thenByData`, equal text and data) in the order they came.
bool TreeSortsBefore(const TTreeExSortPlace& a, const TTreeExSortPlace& b, bool thenByData);

// ---------------------------------------------------------------------------
// TTreeExHost: what the nodes need of the tree control and its window.

using TTreeExCompare = std::function<int(TTreeExNode* Node1, TTreeExNode* Node2, std::intptr_t Data)>;

class TTreeExHost {
 public:
  virtual ~TTreeExHost() = default;

  // The window, made on demand.
  virtual bool HandleAllocated() const = 0;
  virtual void HandleNeeded() = 0;
  // A new item with text and image callbacks, the node's overlay and state
  // pictures, no children, the node as its data, under `parent` (0: the
  // root) at `after` (TreeInsertFirst, TreeInsertLast or a sibling item); 0
  // when the window refused.
  virtual TTreeItemId InsertItem(TTreeItemId parent, TTreeItemId after, TTreeExNode* node) = 0;
  // Deletes the item and its descendants; for each deleted item, children
  // first, the control calls TTreeExNodes::ItemDeleted.
  virtual void DeleteItem(TTreeItemId item) = 0;
  // Every item at once, reported as DeleteItem reports them.
  virtual void DeleteAllItems();
  virtual int ItemCount() = 0;
  virtual TTreeExNode* NodeFromItem(TTreeItemId item) = 0;
  virtual int ItemChildren(TTreeItemId item) = 0;  // the children flag
  virtual void SetItemChildren(TTreeItemId item, bool value) = 0;
  virtual void ExpandItem(TTreeItemId item, TTreeExpandAction action) = 0;
  virtual std::uint32_t ItemState(TTreeItemId item, std::uint32_t mask) = 0;
  virtual void SetItemState(TTreeItemId item, std::uint32_t state, std::uint32_t mask) = 0;
  // The window asks for the text or an image again when it draws next.
  virtual void ItemTextChanged(TTreeItemId item) = 0;
  virtual void ItemImageChanged(TTreeItemId item, bool selectedImage) = 0;
  virtual int ItemIntegral(TTreeItemId item) = 0;  // 0 when unknown
  virtual void SetItemIntegral(TTreeItemId item, int value) = 0;
  virtual TTreeExRect ItemRect(TTreeItemId item, bool textOnly) = 0;  // zeros when none
  virtual void EnsureVisible(TTreeItemId item) = 0;
  // Orders the children of `parent` (0: the root) by `compare`, not
  // recursively; false when the window refused.
  virtual bool SortChildren(TTreeItemId parent, const TTreeNodeCompare& compare) = 0;
  virtual void InvalidateItem(TTreeItemId item) = 0;  // its whole row, erased
  virtual void SetRedraw(bool on) = 0;
  virtual TTreeItemId DropHighlight() = 0;
  virtual void SetDropHighlight(TTreeItemId item) = 0;
  virtual void Repaint() {}

  // The control.
  virtual TTreeExNode* CreateNode(TTreeExNodes* owner);
  virtual void DelayedChange(TTreeExNode* node) = 0;
  virtual void StopChangeTimer() {}
  virtual void ForgetRightClickNode(TTreeExNode*) {}
  // Sorts the whole tree (the top level and every level below).
  virtual void AlphaSort();
  virtual bool Recreating() const { return false; }
  virtual bool Designing() const { return false; }

  // The events, each answering its flag (true: allowed).
  virtual bool CanCheck(TTreeExNode*) { return true; }
  virtual void Checked(TTreeExNode*) {}
  virtual bool CanChange(TTreeExNode*) { return true; }
  virtual bool CanExpand(TTreeExNode*) { return true; }
  virtual void Expanded(TTreeExNode*) {}
  virtual bool CanCollapse(TTreeExNode*) { return true; }
  virtual void Collapsed(TTreeExNode*) {}
  virtual bool HasCompareHandler() const { return false; }
  virtual int Compare(TTreeExNode*, TTreeExNode*, std::intptr_t) { return 0; }
  virtual bool HasDeletionHandler() const { return false; }
  virtual void Deletion(TTreeExNodes*, TTreeExNode*) {}

  virtual TTreeExNodes& Items() = 0;

  TTreeOptions Options{toAutoExpand, toAutoScroll, toEvenHeight, toHideSelection, toRightClickSelect,
                       toShowButtons, toShowLines, toShowRoot};
  TSortType SortType = stNone;
  std::int32_t Color = std::int32_t(0x80000005);  // the window colour
  TTreeExFont Font;
  // Set while the nodes expand or collapse: the control's own expand
  // notifications then fire nothing.
  bool ExpandingByCode = false;
};

// ---------------------------------------------------------------------------
// TTreeExNode

class TTreeExNode : public classlib::TPersistent {
  CLASSLIB_CLASS(TTreeExNode, classlib::TPersistent)

 public:
  explicit TTreeExNode(TTreeExNodes* owner);
  ~TTreeExNode() override;

  TTreeExNodes* Owner() const { return owner_; }
  TTreeExHost* Host() const;

  const std::string& Text() const { return text_; }
  void SetText(const std::string& value);
  std::intptr_t Data() const { return data_; }
  void SetData(std::intptr_t value);
  TTreeItemId ItemId() const { return itemId_; }

  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int value);
  int SelectedIndex() const { return selectedIndex_; }
  void SetSelectedIndex(int value);
  int OverlayIndex() const { return overlayIndex_; }
  void SetOverlayIndex(int value);
  int StateIndex() const { return stateIndex_; }
  void SetStateIndex(int value);
  int Integral() const;
  void SetIntegral(int value);

  bool HasChildren() const;
  void SetHasChildren(bool value);
  bool Expanded() const { return expanded_; }
  void SetExpanded(bool value);
  void Expand(bool recurse);
  void Collapse(bool recurse);

  // The parent node; none for a top-level node.
  TTreeExNode* Parent() const;
  int Level() const;
  int Index() const;
  int AbsoluteIndex() const;
  int Count() const { return children_.Count(); }
  TTreeExNode* Item(int index) const;
  const TTreeNodeList& Children() const { return children_; }
  TTreeExNode* GetFirstChild() const;
  TTreeExNode* GetLastChild() const;
  TTreeExNode* GetNextSibling() const;
  TTreeExNode* GetPrevSibling() const;
  TTreeExNode* GetNext() const;
  TTreeExNode* GetPrev() const;
  bool IsVisible() const;
  TTreeExNode* GetNextVisible() const;
  TTreeExNode* GetPrevVisible() const;

  bool Selected() const;
  void SetSelected(bool value);
  TTreeExNode* GetNextSelected() const;
  void SetFocused(bool value);
  bool DropTarget() const { return GetState(nsDropHilited); }
  void SetDropTarget(bool value);
  bool GetState(TNodeState state) const;
  TTreeExRect DisplayRect(bool textOnly) const;
  void MakeVisible();

  std::int32_t Color() const;
  void SetColor(std::int32_t value);
  bool ParentColor() const { return parentColor_; }
  void SetParentColor(bool value);
  // The own font; reading it without one makes one from the tree's font.
  const TTreeExFont& Font();
  bool HasOwnFont() const { return hasFont_; }
  // A change of the own font: the node no longer draws with the tree's.
  void SetFont(const TTreeExFont& value);
  bool ParentFont() const { return parentFont_; }
  void SetParentFont(bool value);

  TNodeCheckState CheckState() const { return TNodeCheckState(checkState_); }
  std::uint8_t CheckStateValue() const { return checkState_; }
  void SetCheckState(std::uint8_t value);
  TNodeCheckType CheckType() const { return TNodeCheckType(checkType_); }
  void SetCheckType(std::uint8_t value);
  bool CheckEnabled() const { return checkEnabled_; }
  void SetCheckEnabled(bool value);
  // A click on the mark, or the toggle key.
  void ToggleCheck();

  void AlphaSort() { CustomSort(nullptr, 0); }
  bool CustomSort(const TTreeExCompare& compare, std::intptr_t data);
  void DeleteChildren();
  bool IsEqual(const TTreeExNode& other) const;
  void Assign(classlib::TPersistent* source) override;
  bool Deleting() const { return deleting_; }
  bool Inserted() const { return inserted_; }

  // One record of the "Data" stream: written from this node, or read into it
  // from the bytes of `record` (88 + text length). ReadData applies the
  // record and answers the number of child records that follow it.
  virtual void WriteData(classlib::TStream& stream, std::vector<std::uint8_t>& record);
  virtual int ReadData(const std::uint8_t* record, int length, bool& expanded);

 private:
  void SortChildrenByText(bool thenByData);
  friend class TTreeExNodes;
  void SetMark(int mark);
  void ExpandOrCollapse(bool expand, bool recurse);
  void ApplyTriState(std::uint8_t value);
  void UpdateCheckFromChildren();
  void ClimbTriState();
  void Resort();
  void RepaintNode();
  std::uint32_t ItemStateBits(std::uint32_t mask) const;

  TTreeExNodes* owner_;
  std::string text_;
  std::intptr_t data_ = 0;
  TTreeItemId itemId_ = 0;
  TTreeExNode* parent_ = nullptr;
  TTreeExFont font_;
  bool hasFont_ = false;
  bool expanded_ = false;
  bool parentColor_ = true;
  bool parentFont_ = true;
  bool deleting_ = false;
  bool inserted_ = false;
  bool checkEnabled_ = true;
  bool childFlag_ = false;  // what the window was last told of children
  int imageIndex_ = -1;
  int selectedIndex_ = -1;
  int overlayIndex_ = -1;
  int stateIndex_ = -1;
  int flatIndex_ = -1;  // position in the flat list while it is built
  std::int32_t color_ = 0;
  std::uint8_t checkState_ = ckUnchecked;
  std::uint8_t checkType_ = ctNone;
  TTreeNodeList children_;
};

// ---------------------------------------------------------------------------
// TTreeExNodes

class TTreeExNodes : public classlib::TPersistent {
  CLASSLIB_CLASS(TTreeExNodes, classlib::TPersistent)

 public:
  explicit TTreeExNodes(TTreeExHost* owner);
  ~TTreeExNodes() override;

  TTreeExHost* Owner() const { return owner_; }
  TTreeExNode* Root() const { return root_; }

  int Count() const;
  TTreeExNode* Item(int index) const;
  TTreeExNode* GetFirstNode() const;
  TTreeExNode* GetFirstSelected() const;
  int SelectionCount() const { return selection_.Count(); }
  const TTreeNodeList& Selection() const { return selection_; }

  TTreeExNode* Add(TTreeExNode* sibling, const std::string& text);
  TTreeExNode* AddChild(TTreeExNode* parent, const std::string& text);
  // As AddChild, with `prepare` run on the new node before the window makes
  // its item: the data, pictures and overlay it gives go in with the item,
  // instead of each changing the item after (which the window pays for by
  // measuring the item again).
  using TNodePrepare = std::function<void(TTreeExNode& node)>;
  TTreeExNode* AddChild(TTreeExNode* parent, const std::string& text, const TNodePrepare& prepare);
  void Delete(TTreeExNode* node);
  void Clear();
  void BeginUpdate();
  void EndUpdate();
  int UpdateCount() const { return updateCount_; }
  TTreeExNode* GetNodeFromItem(TTreeItemId item) const;
  virtual void ClearCache();

  void SelectNode(TTreeExNode* node, TSelectMode mode);
  void SelectRange(TTreeExNode* from, TTreeExNode* to, bool addToSelection);
  void ToggleRange(TTreeExNode* from, TTreeExNode* to);
  void ClearSelection();
  // The window's caret moved from `oldNode` to `newNode`.
  void CaretChanged(TTreeExNode* oldNode, TTreeExNode* newNode);
  // The window deleted the item of `node` (the tree's delete notification).
  void ItemDeleted(TTreeExNode* node);

  std::uint8_t TopCheckType() const { return topCheckType_; }
  void SetTopCheckType(std::uint8_t value);
  int SelectionLevel() const { return selectionLevel_; }
  bool RangeSelecting() const { return rangeSelecting_; }
  // While on, selection changes do not move the selection level.
  void SetRangeSelecting(bool value) { rangeSelecting_ = value; }
  bool Clearing() const { return clearing_; }

  void Assign(classlib::TPersistent* source) override;
  void DefineProperties(classlib::TFiler& filer) override;
  // Whether the "Data" stream is written, against an ancestor or none.
  bool HasData(const TTreeExNodes* ancestor) const;
  void WriteData(classlib::TStream& stream) const;
  // Reads a whole tree in place of the present one. A stream that is damaged
  // or ends early raises EReadError and leaves the tree as it was.
  void ReadData(classlib::TStream& stream);

  int SelectionLock = 0;

 private:
  friend class TTreeExNode;
  enum class TInsertAt { First, Last, After };
  TTreeExNode* InternalAdd(TTreeExNode* parent, const std::string& text, std::intptr_t data,
                           TInsertAt at, TTreeExNode* sibling, const TNodePrepare* prepare = nullptr);
  void Select(TTreeExNode* node, bool select);
  const TTreeNodeList& FlatList() const;

  TTreeExHost* owner_;
  TTreeExNode* root_;
  mutable TTreeNodeList* flatList_ = nullptr;
  TTreeNodeList selection_;
  int updateCount_ = 0;
  int selectionLevel_ = -1;
  std::uint8_t topCheckType_ = ctNone;
  bool rangeSelecting_ = false;
  bool clearing_ = false;
  bool reading_ = false;  // no per-node sorting while a stream is read
  // Nodes added during an update report one change, the last one's, at its
  // end: a book's thousands of addresses are no thousands of changes.
  bool changePending_ = false;
  TTreeExNode* pendingChange_ = nullptr;
};

#ifdef _WIN32
}  // namespace dialora
namespace classlib {
class TCustomImageList;
}
namespace dialora {
// The check marks of every tree of the process, cut from the bitmap resource
// "CHECK_LIGHT" with its grey and light grey in the system's shadow and face
// colours; made on first use.
classlib::TCustomImageList* CheckImages();
// After a change of the system colours.
void RebuildCheckImages();
// The pictures of the strip into `images`, in these shadow and face colours.
void BuildCheckImages(classlib::TCustomImageList& images, std::uint32_t shadow, std::uint32_t face);
void FreeCheckImages();
#endif

// The byte size of a node record without its text, and of the largest one.
inline constexpr int NodeRecordHeader = 88;
inline constexpr int NodeRecordMax = NodeRecordHeader + 255;

}  // namespace dialora
