// Common controls: pages and tabs, status bar, list and tree views, header,
// pickers, bars and the up-down.
#pragma once

#include <memory>
#include <vector>

#include "classlib/Controls.h"
#include "classlib/ImgList.h"
#include "classlib/Menus.h"
#include "classlib/SysUtils.h"

namespace classlib {

class TPageControl;

// One page of a page control: a container that shows while its tab is chosen.
class TTabSheet : public TWinControl {
  CLASSLIB_CLASS(TTabSheet, TWinControl)

 public:
  explicit TTabSheet(TComponent* AOwner);
  ~TTabSheet() override;

  TPageControl* PageControl() const { return FPageControl; }
  void SetPageControl(TPageControl* pageControl);
  // The page's place among its page control's pages, -1 without one.
  int GetPageIndex() const;
  // The tab's picture in the page control's Images; -1 for none.
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  void SetParent(TWinControl* parent) override;
  void WndProc(TMessage& message) override;
  // A page that is not shown makes its controls' windows when it shows:
  // a dialog of many pages opens at the cost of one.
  bool ChildHandlesWait() const override { return !FVisible; }
  bool HandleWaits() const override { return !FVisible; }

 private:
  friend class TPageControl;
  TPageControl* FPageControl = nullptr;
  int FImageIndex = -1;
};

using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

// A tab control whose children are tab sheets: one tab a sheet, in the
// order the sheets joined it, and only the chosen sheet visible.
class TPageControl : public TWinControl {
  CLASSLIB_CLASS(TPageControl, TWinControl)

 public:
  explicit TPageControl(TComponent* AOwner);
  ~TPageControl() override;

  int PageCount() const { return static_cast<int>(FPages.size()); }
  TTabSheet* Pages(int index) const { return FPages.at(index); }
  TTabSheet* GetActivePage() const { return FActivePage; }
  void SetActivePage(TTabSheet* page);
  int GetActivePageIndex() const { return FActivePage ? FActivePage->GetPageIndex() : -1; }
  void SetActivePageIndex(int index);
  void ShowControl(TControl* control) override;
  // The tabs' pictures (each sheet's ImageIndex).
  TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(TCustomImageList* images);

  // Before the user's choice of another tab takes effect (it may refuse),
  // and after it did.
  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void AdjustClientRect(RECT& rect) override;
  void Loaded() override;

 private:
  friend class TTabSheet;
  void InsertPage(TTabSheet* page);
  void RemovePage(TTabSheet* page);
  void UpdateTab(TTabSheet* page);
  void CNNotify(TMessage& message);

  void ImagesChanged();

  std::vector<TTabSheet*> FPages;
  TTabSheet* FActivePage = nullptr;
  TChangeLink FImages;
};

// --- tab control --------------------------------------------------------------------

// Tabs without pages: the program shows what the chosen tab stands for.
class TTabControl : public TWinControl {
  CLASSLIB_CLASS(TTabControl, TWinControl)

 public:
  explicit TTabControl(TComponent* AOwner);
  ~TTabControl() override;

  // The tabs' captions; changing them changes the tabs at once.
  TStrings* Tabs() const { return FTabs.get(); }
  void SetTabs(TStrings* tabs) { FTabs->Assign(tabs); }
  int GetTabIndex();
  void SetTabIndex(int index);
  TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(TCustomImageList* images);
  bool GetMultiLine() const { return FMultiLine; }
  void SetMultiLine(bool value);
  // The image of a tab: its index unless the event says otherwise.
  virtual int GetImageIndex(int tabIndex);
  RECT TabRect(int index);
  // The tab under a client point, -1 for none.
  int IndexOfTabAt(int x, int y);

  TTabChangingEvent OnChanging;
  TNotifyEvent OnChange;
  std::function<void(TObject* Sender, int TabIndex, int& ImageIndex)> OnGetImageIndex;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void AdjustClientRect(RECT& rect) override;
  void Notification(TComponent* component, TOperation operation) override;

 private:
  class TTabStrings;
  void UpdateTabs();
  void CNNotify(TMessage& message);

  std::unique_ptr<TStrings> FTabs;
  int FTabIndex = -1;
  bool FMultiLine = false;
  TChangeLink FImages;
};

// --- status bar -------------------------------------------------------------------

CLASSLIB_ENUM(TStatusPanelStyle, psText, psOwnerDraw)
CLASSLIB_ENUM(TStatusPanelBevel, pbNone, pbLowered, pbRaised)

class TStatusBar;

class TStatusPanel : public TCollectionItem {
  CLASSLIB_CLASS(TStatusPanel, TCollectionItem)

 public:
  explicit TStatusPanel(TCollection* collection);
  void Assign(TPersistent* source) override;
  std::string GetDisplayName() override;

  std::string GetText() const { return FText; }
  void SetText(const std::string& text);
  int GetWidth() const { return FWidth; }
  void SetWidth(int width);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  TStatusPanelBevel GetBevel() const { return FBevel; }
  void SetBevel(TStatusPanelBevel bevel);
  TStatusPanelStyle GetStyle() const { return FStyle; }
  void SetStyle(TStatusPanelStyle style);

 private:
  std::string FText;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  TStatusPanelBevel FBevel = pbLowered;
  TStatusPanelStyle FStyle = psText;
};

class TStatusPanels : public TCollection {
  CLASSLIB_CLASS(TStatusPanels, TCollection)

 public:
  explicit TStatusPanels(TStatusBar* statusBar);
  TStatusPanel* Add() { return AddItem<TStatusPanel>(); }
  TStatusPanel* Items(int index) const { return ItemAs<TStatusPanel>(index); }
  TStatusPanel* operator[](int index) const { return Items(index); }
  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* item) override;

 private:
  TStatusBar* FStatusBar;
};

using TDrawPanelEvent = std::function<void(TStatusBar* StatusBar, TStatusPanel* Panel, const RECT& Rect)>;

class TStatusBar : public TWinControl {
  CLASSLIB_CLASS(TStatusBar, TWinControl)

 public:
  explicit TStatusBar(TComponent* AOwner);
  ~TStatusBar() override;

  TStatusPanels* Panels() const { return FPanels.get(); }
  void SetPanels(TStatusPanels* panels) { FPanels->Assign(panels); }
  // One panel across the bar showing SimpleText instead of the panels.
  bool GetSimplePanel() const { return FSimplePanel; }
  void SetSimplePanel(bool value);
  std::string GetSimpleText() const { return FSimpleText; }
  void SetSimpleText(const std::string& text);
  bool GetSizeGrip() const { return FSizeGrip; }
  void SetSizeGrip(bool value);
  TDrawPanelEvent OnDrawPanel;
  TCanvas* Canvas() { return FCanvas.get(); }

  void WndProc(TMessage& message) override;

 protected:
  friend class TStatusPanels;
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void UpdatePanels();
  void UpdatePanel(int index);
  virtual void DrawPanel(TStatusPanel* panel, const RECT& rect);

 private:
  void CNDrawItem(TMessage& message);
  std::unique_ptr<TStatusPanels> FPanels;
  bool FSimplePanel = false;
  std::string FSimpleText;
  bool FSizeGrip = true;
  std::unique_ptr<TCanvas> FCanvas;
};

// --- shared by list and tree views --------------------------------------------------

// TSortType (stNone, stData, stText, stBoth) lives in Classes.h.
CLASSLIB_ENUM(TCustomDrawStage, cdPrePaint, cdPostPaint, cdPreErase, cdPostErase)
CLASSLIB_ENUM(TCustomDrawStateItem, cdsSelected, cdsGrayed, cdsDisabled, cdsChecked, cdsFocused, cdsDefault, cdsHot, cdsMarked, cdsIndeterminate)
using TCustomDrawState = TSet<TCustomDrawStateItem>;
CLASSLIB_ENUM(TDisplayCode, drBounds, drIcon, drLabel, drSelectBounds)

// --- list view ----------------------------------------------------------------------

CLASSLIB_ENUM(TViewStyle, vsIcon, vsSmallIcon, vsList, vsReport)
CLASSLIB_ENUM(TItemChange, ctText, ctImage, ctState)
CLASSLIB_ENUM(TIconArrangement, iaTop, iaLeft)

class TCustomListView;
class TListItems;

class TListColumn : public TCollectionItem {
  CLASSLIB_CLASS(TListColumn, TCollectionItem)

 public:
  explicit TListColumn(TCollection* collection);
  void Assign(TPersistent* source) override;
  std::string GetDisplayName() override;

  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  // -1 fits the contents, -2 the header and the contents (as the window
  // takes them); reading gives the width now.
  int GetWidth();
  void SetWidth(int width);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  int Tag = 0;

 private:
  friend class TCustomListView;
  TCustomListView* ListView() const;
  std::string FCaption;
  int FWidth = 50;
  TAlignment FAlignment = taLeftJustify;
  int FImageIndex = -1;
};

class TListColumns : public TCollection {
  CLASSLIB_CLASS(TListColumns, TCollection)

 public:
  explicit TListColumns(TCustomListView* listView);
  TListColumn* Add() { return AddItem<TListColumn>(); }
  TListColumn* Items(int index) const { return ItemAs<TListColumn>(index); }
  TListColumn* operator[](int index) const { return Items(index); }
  TCustomListView* Owner() const { return FListView; }
  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* item) override;
  void Notify(TCollectionItem* item, TCollectionNotification action) override;

 private:
  TCustomListView* FListView;
};

// One row of a list view. The object holds its texts and images; the window
// asks for them (callback items), and selection, focus and check marks live
// in the window while there is one.
class TListItem : public TPersistent {
  CLASSLIB_CLASS(TListItem, TPersistent)

 public:
  explicit TListItem(TListItems* owner);
  ~TListItem() override;
  void Assign(TPersistent* source) override;

  TListItems* Owner() const { return FOwner; }
  TCustomListView* ListView() const;
  int GetIndex() const { return FIndex; }
  int Index() const { return FIndex; }

  std::string GetCaption() const { return FCaption; }
  void SetCaption(const std::string& caption);
  // The texts of the columns after the first.
  TStrings* SubItems() const { return FSubItems.get(); }
  void SetSubItems(TStrings* items) { FSubItems->Assign(items); }
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  // The state image (the check box of a view with check boxes: 0 clear,
  // 1 checked); -1 for none.
  int GetStateIndex() const;
  void SetStateIndex(int index);
  // The image list's overlay number (0..14), -1 for none.
  int GetOverlayIndex() const;
  void SetOverlayIndex(int index);
  // The state bits as last set here, without asking the window: what a list
  // that keeps some bits by callback answers when the window asks for them.
  UINT StoredState(UINT mask) const { return FState & mask; }
  void* Data = nullptr;

  bool GetSelected() const;
  void SetSelected(bool value);
  bool GetFocused() const;
  void SetFocused(bool value);
  bool GetChecked() const;
  void SetChecked(bool value);
  bool GetCut() const;
  void SetCut(bool value);
  bool GetDropTarget() const;
  void SetDropTarget(bool value);

  void Delete();
  void MakeVisible(bool partialOK);
  RECT DisplayRect(TDisplayCode code) const;
  void Update();
  // Starts label editing (the view must not be read-only).
  bool EditCaption();

 private:
  friend class TListItems;
  friend class TCustomListView;
  friend class TListItemStrings;
  UINT GetState(UINT mask) const;
  void SetState(UINT mask, UINT value);
  void SubItemsChanged();

  TListItems* FOwner;
  int FIndex = -1;
  std::string FCaption;
  std::unique_ptr<TStringList> FSubItems;
  int FImageIndex = -1;
  // The window's state bits (selection, focus, state image, overlay), kept
  // while the window is away.
  UINT FState = 0;
};

class TListItems : public TPersistent {
  CLASSLIB_CLASS(TListItems, TPersistent)

 public:
  explicit TListItems(TCustomListView* owner);
  ~TListItems() override;
  void Assign(TPersistent* source) override;

  TCustomListView* Owner() const { return FOwner; }
  int Count() const { return static_cast<int>(FItems.size()); }
  TListItem* Item(int index) const;
  TListItem* operator[](int index) const { return Item(index); }
  TListItem* Add();
  TListItem* AddItem(TListItem* item, int index = -1);
  TListItem* Insert(int index);
  void Delete(int index);
  void Clear();
  int IndexOf(const TListItem* item) const;
  void BeginUpdate();
  void EndUpdate();
  void Exchange(int index1, int index2);

 private:
  friend class TListItem;
  friend class TCustomListView;
  void Renumber(int from);
  void InsertIntoWindow(TListItem* item);
  TCustomListView* FOwner;
  std::vector<std::unique_ptr<TListItem>> FItems;
  int FUpdateCount = 0;
};

using TLVNotifyEvent = std::function<void(TObject* Sender, TListItem* Item)>;
using TLVChangeEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change)>;
using TLVChangingEvent = std::function<void(TObject* Sender, TListItem* Item, TItemChange Change, bool& AllowChange)>;
using TLVColumnClickEvent = std::function<void(TObject* Sender, TListColumn* Column)>;
using TLVCompareEvent = std::function<void(TObject* Sender, TListItem* Item1, TListItem* Item2, int Data, int& Compare)>;
using TLVEditingEvent = std::function<void(TObject* Sender, TListItem* Item, bool& AllowEdit)>;
using TLVEditedEvent = std::function<void(TObject* Sender, TListItem* Item, std::string& S)>;
using TLVSelectItemEvent = std::function<void(TObject* Sender, TListItem* Item, bool Selected)>;
using TLVCustomDrawEvent = std::function<void(TCustomListView* Sender, const RECT& ARect, bool& DefaultDraw)>;
using TLVCustomDrawItemEvent =
    std::function<void(TCustomListView* Sender, TListItem* Item, TCustomDrawState State, bool& DefaultDraw)>;
using TLVCustomDrawSubItemEvent = std::function<void(TCustomListView* Sender, TListItem* Item, int SubItem,
                                                     TCustomDrawState State, bool& DefaultDraw)>;
// A compare function of CustomSort: < 0, 0, > 0 as item1 goes before, with or after item2.
using TLVCompare = std::function<int(TListItem* Item1, TListItem* Item2, LPARAM Data)>;

class TCustomListView : public TWinControl {
  CLASSLIB_CLASS(TCustomListView, TWinControl)

 public:
  explicit TCustomListView(TComponent* AOwner);
  ~TCustomListView() override;

  TListColumns* Columns() const { return FColumns.get(); }
  void SetColumns(TListColumns* columns) { FColumns->Assign(columns); }
  TListColumn* Column(int index) const { return FColumns->Items(index); }
  TListItems* Items() const { return FItems.get(); }
  void SetItems(TListItems* items) { FItems->Assign(items); }

  TViewStyle GetViewStyle() const { return FViewStyle; }
  void SetViewStyle(TViewStyle style);
  bool GetMultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool GetRowSelect() const { return FRowSelect; }
  void SetRowSelect(bool value);
  bool GetGridLines() const { return FGridLines; }
  void SetGridLines(bool value);
  bool GetCheckboxes() const { return FCheckboxes; }
  void SetCheckboxes(bool value);
  bool GetHideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  bool GetShowColumnHeaders() const { return FShowColumnHeaders; }
  void SetShowColumnHeaders(bool value);
  // Column headers that can be clicked (OnColumnClick).
  bool GetColumnClick() const { return FColumnClick; }
  void SetColumnClick(bool value);
  bool GetHotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style);
  TIconArrangement GetIconArrangement() const { return FIconArrangement; }
  void SetIconArrangement(TIconArrangement value);

  TCustomImageList* GetLargeImages() const { return FLargeImages.Images(); }
  void SetLargeImages(TCustomImageList* images);
  TCustomImageList* GetSmallImages() const { return FSmallImages.Images(); }
  void SetSmallImages(TCustomImageList* images);
  TCustomImageList* GetStateImages() const { return FStateImages.Images(); }
  void SetStateImages(TCustomImageList* images);

  // stText and stBoth keep the items sorted by caption; with OnCompare that
  // decides instead.
  TSortType GetSortType() const { return FSortType; }
  void SetSortType(TSortType type);
  bool AlphaSort();
  bool CustomSort(const TLVCompare& compare, LPARAM data);

  TListItem* GetSelected() const;
  void SetSelected(TListItem* item);
  TListItem* GetItemFocused() const;
  void SetItemFocused(TListItem* item);
  int SelCount() const;
  // The next item after `start` (null: from the first) whose state has one of
  // the flags (LVNI_SELECTED, ...).
  TListItem* GetNextItem(TListItem* start, UINT flags) const;
  TListItem* GetItemAt(int x, int y) const;
  TListItem* GetTopItem() const;
  int VisibleRowCount() const;
  void Scroll(int dx, int dy);
  void ClearSelection();
  void SelectAll();
  bool IsEditing() const;
  // The item behind a window item's lParam, null for foreign ones.
  TListItem* ItemFromData(LPARAM data) const;
  TCanvas* Canvas() { return FCanvas.get(); }

  TLVChangeEvent OnChange;
  TLVChangingEvent OnChanging;
  TLVSelectItemEvent OnSelectItem;
  TLVNotifyEvent OnInsert, OnDeletion;
  TLVColumnClickEvent OnColumnClick;
  TLVCompareEvent OnCompare;
  TLVEditingEvent OnEditing;
  TLVEditedEvent OnEdited;
  TLVCustomDrawEvent OnCustomDraw;
  TLVCustomDrawItemEvent OnCustomDrawItem;
  TLVCustomDrawSubItemEvent OnCustomDrawSubItem;

  void WndProc(TMessage& message) override;

 protected:
  friend class TListItem;
  friend class TListItems;
  friend class TListColumn;
  friend class TListColumns;
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  // The extended styles (LVS_EX_*) the window gets.
  virtual DWORD ExtendedStyles() const;
  // The notifications of the window (LVN_*, NM_*), reflected.
  virtual void CNNotify(TMessage& message);
  virtual void Change(TListItem* item, int change);
  virtual bool CanChange(TListItem* item, int change);
  virtual void Delete(TListItem* item);
  virtual void InsertItem(TListItem* item);
  virtual void ColClick(TListColumn* column);
  virtual void Edit(const LVITEMA& item);
  virtual bool CanEdit(TListItem* item);
  // Custom draw steps; false leaves the drawing to the handler alone.
  virtual bool CustomDraw(const RECT& rect, TCustomDrawStage stage);
  virtual bool CustomDrawItem(TListItem* item, TCustomDrawState state, TCustomDrawStage stage);
  virtual bool CustomDrawSubItem(TListItem* item, int subItem, TCustomDrawState state, TCustomDrawStage stage);
  virtual bool IsCustomDrawn(int stage) const;
  // Answers LVN_GETDISPINFO for one of the items.
  virtual void GetDispInfo(LVITEMA& item);
  int DoCompare(TListItem* item1, TListItem* item2, LPARAM data);

  void UpdateColumns();
  void UpdateColumn(int index);
  void UpdateItems(int first, int last);
  void SetImageList(HIMAGELIST list, int kind);
  void ImageListChanged(int kind);
  void SortIfSorted();
  void SyncOrderFromWindow();

 private:
  static int CALLBACK SortThunk(LPARAM item1, LPARAM item2, LPARAM self);
  void StyleChanged();
  void CNCustomDraw(TMessage& message);

  std::unique_ptr<TListColumns> FColumns;
  std::unique_ptr<TListItems> FItems;
  TViewStyle FViewStyle = vsIcon;
  bool FMultiSelect = false, FReadOnly = false, FRowSelect = false, FGridLines = false, FCheckboxes = false;
  bool FHideSelection = true, FShowColumnHeaders = true, FColumnClick = true, FHotTrack = false;
  TBorderStyle FBorderStyle = bsSingle;
  TIconArrangement FIconArrangement = iaTop;
  TSortType FSortType = stNone;
  TChangeLink FLargeImages, FSmallImages, FStateImages;
  std::unique_ptr<TControlCanvas> FCanvas;
  const TLVCompare* FSortCompare = nullptr;
  LPARAM FSortData = 0;
  bool FChangingState = false;
  int FSavedTop = 0;
  std::string FDispText;  // the last text handed to the window
};

class TListView : public TCustomListView {
  CLASSLIB_CLASS(TListView, TCustomListView)

 public:
  explicit TListView(TComponent* AOwner) : TCustomListView(AOwner) {}
};

// --- tree view ----------------------------------------------------------------------

class TCustomTreeView;
class TTreeNodes;

CLASSLIB_ENUM(TNodeAttachMode, naAdd, naAddFirst, naAddChild, naAddChildFirst, naInsert)

class TTreeNode : public TPersistent {
  CLASSLIB_CLASS(TTreeNode, TPersistent)

 public:
  explicit TTreeNode(TTreeNodes* owner);
  ~TTreeNode() override;
  void Assign(TPersistent* source) override;

  TTreeNodes* Owner() const { return FOwner; }
  TCustomTreeView* TreeView() const;
  HTREEITEM ItemId() const { return FItemId; }
  TTreeNode* Parent() const { return FParent; }
  int Count() const { return static_cast<int>(FChildren.size()); }
  TTreeNode* Item(int index) const;
  TTreeNode* operator[](int index) const { return Item(index); }
  int Index() const;
  int Level() const;
  int AbsoluteIndex() const;
  bool HasAsParent(const TTreeNode* node) const;
  TTreeNode* GetFirstChild() const { return FChildren.empty() ? nullptr : FChildren.front(); }
  TTreeNode* GetLastChild() const { return FChildren.empty() ? nullptr : FChildren.back(); }
  TTreeNode* GetNextSibling() const;
  TTreeNode* GetPrevSibling() const;
  // The next node of a walk through the whole tree, depth first.
  TTreeNode* GetNext() const;
  TTreeNode* GetPrev() const;
  // The next and previous nodes a user sees (only expanded parents' children).
  TTreeNode* GetNextVisible() const;
  TTreeNode* GetPrevVisible() const;
  bool IsVisible() const;

  std::string GetText() const { return FText; }
  void SetText(const std::string& text);
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  // The image while the node is selected.
  int GetSelectedIndex() const { return FSelectedIndex; }
  void SetSelectedIndex(int index);
  // The state image (with check boxes: 0 clear, 1 checked); -1 for none.
  int GetStateIndex() const;
  void SetStateIndex(int index);
  bool GetChecked() const { return GetStateIndex() == 1; }
  void SetChecked(bool value) { SetStateIndex(value ? 1 : 0); }
  int GetOverlayIndex() const;
  void SetOverlayIndex(int index);
  void* Data = nullptr;
  // Shows a button even without children (children added on expanding).
  bool GetHasChildren() const;
  void SetHasChildren(bool value);

  bool GetExpanded() const;
  void SetExpanded(bool value);
  void Expand(bool recurse);
  void Collapse(bool recurse);
  bool GetSelected() const;
  void SetSelected(bool value);
  bool GetFocused() const;
  void SetFocused(bool value);
  bool GetDropTarget() const;
  void SetDropTarget(bool value);
  bool GetCut() const;
  void SetCut(bool value);

  void Delete();
  void DeleteChildren();
  void MakeVisible();
  RECT DisplayRect(bool textOnly) const;
  bool EditText();
  void EndEdit(bool cancel);
  void MoveTo(TTreeNode* destination, TNodeAttachMode mode);
  bool AlphaSort(bool recurse = false);

 private:
  friend class TTreeNodes;
  friend class TCustomTreeView;
  // Puts the node and its children into the window, after `after`.
  void InsertIntoWindow(HTREEITEM after);
  // Takes the window's state of the node and its children before the window goes.
  void ReadState();
  UINT GetState(UINT mask) const;
  void SetState(UINT mask, UINT value);
  void Update();

  TTreeNodes* FOwner;
  TTreeNode* FParent = nullptr;
  std::vector<TTreeNode*> FChildren;  // owned
  HTREEITEM FItemId = nullptr;
  std::string FText;
  int FImageIndex = -1, FSelectedIndex = -1;
  bool FHasChildren = false;
  // The window's state bits, kept while the window is away.
  UINT FState = 0;
  bool FDeleting = false;
};

class TTreeNodes : public TPersistent {
  CLASSLIB_CLASS(TTreeNodes, TPersistent)

 public:
  explicit TTreeNodes(TCustomTreeView* owner);
  ~TTreeNodes() override;
  void Assign(TPersistent* source) override;

  TCustomTreeView* Owner() const { return FOwner; }
  // All nodes, depth first.
  int Count() const { return FCount; }
  TTreeNode* Item(int absoluteIndex) const;
  TTreeNode* operator[](int index) const { return Item(index); }
  TTreeNode* GetFirstNode() const { return FRoots.empty() ? nullptr : FRoots.front(); }
  // Adds after the last sibling of `sibling` (a top-level node for null).
  TTreeNode* Add(TTreeNode* sibling, const std::string& text);
  TTreeNode* AddObject(TTreeNode* sibling, const std::string& text, void* data);
  TTreeNode* AddFirst(TTreeNode* sibling, const std::string& text);
  TTreeNode* AddChild(TTreeNode* parent, const std::string& text);
  TTreeNode* AddChildObject(TTreeNode* parent, const std::string& text, void* data);
  TTreeNode* AddChildFirst(TTreeNode* parent, const std::string& text);
  // Before `sibling`.
  TTreeNode* Insert(TTreeNode* sibling, const std::string& text);
  TTreeNode* InsertObject(TTreeNode* sibling, const std::string& text, void* data);
  void Delete(TTreeNode* node);
  void Clear();
  void BeginUpdate();
  void EndUpdate();
  TTreeNode* GetNode(HTREEITEM item) const;

 private:
  friend class TTreeNode;
  friend class TCustomTreeView;
  TTreeNode* InternalAdd(TTreeNode* relative, const std::string& text, void* data, TNodeAttachMode mode);
  std::vector<TTreeNode*>& SiblingsOf(TTreeNode* parent) { return parent ? parent->FChildren : FRoots; }
  void Link(TTreeNode* node, TTreeNode* parent, size_t position);
  void Unlink(TTreeNode* node);
  void NodeAdded(TTreeNode* node);
  TCustomTreeView* FOwner;
  std::vector<TTreeNode*> FRoots;  // owned
  int FCount = 0;
  int FUpdateCount = 0;
};

using TTVChangedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVChangingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowChange)>;
using TTVExpandingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowExpansion)>;
using TTVCollapsingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowCollapse)>;
using TTVExpandedEvent = std::function<void(TObject* Sender, TTreeNode* Node)>;
using TTVEditingEvent = std::function<void(TObject* Sender, TTreeNode* Node, bool& AllowEdit)>;
using TTVEditedEvent = std::function<void(TObject* Sender, TTreeNode* Node, std::string& S)>;
using TTVCompareEvent = std::function<void(TObject* Sender, TTreeNode* Node1, TTreeNode* Node2, int Data, int& Compare)>;
using TTVCustomDrawEvent = std::function<void(TCustomTreeView* Sender, const RECT& ARect, bool& DefaultDraw)>;
using TTVCustomDrawItemEvent =
    std::function<void(TCustomTreeView* Sender, TTreeNode* Node, TCustomDrawState State, bool& DefaultDraw)>;
using TTVCompare = std::function<int(TTreeNode* Node1, TTreeNode* Node2, LPARAM Data)>;

class TCustomTreeView : public TWinControl {
  CLASSLIB_CLASS(TCustomTreeView, TWinControl)

 public:
  explicit TCustomTreeView(TComponent* AOwner);
  ~TCustomTreeView() override;

  TTreeNodes* Items() const { return FNodes.get(); }
  void SetItems(TTreeNodes* nodes) { FNodes->Assign(nodes); }
  TTreeNode* GetSelected() const;
  void SetSelected(TTreeNode* node);
  TTreeNode* GetTopItem() const;
  void SetTopItem(TTreeNode* node);
  TTreeNode* GetDropTarget() const;
  TTreeNode* GetNodeAt(int x, int y) const;
  bool IsEditing() const;
  void FullExpand();
  void FullCollapse();
  bool AlphaSort(bool recurse = true);
  bool CustomSort(const TTVCompare& compare, LPARAM data, bool recurse = true);

  bool GetShowButtons() const { return FShowButtons; }
  void SetShowButtons(bool value);
  bool GetShowLines() const { return FShowLines; }
  void SetShowLines(bool value);
  bool GetShowRoot() const { return FShowRoot; }
  void SetShowRoot(bool value);
  bool GetReadOnly() const { return FReadOnly; }
  void SetReadOnly(bool value);
  bool GetHideSelection() const { return FHideSelection; }
  void SetHideSelection(bool value);
  bool GetRowSelect() const { return FRowSelect; }
  void SetRowSelect(bool value);
  bool GetHotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);
  bool GetCheckboxes() const { return FCheckboxes; }
  void SetCheckboxes(bool value);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle style);
  int GetIndent();
  void SetIndent(int value);
  TSortType GetSortType() const { return FSortType; }
  void SetSortType(TSortType type);
  TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(TCustomImageList* images);
  TCustomImageList* GetStateImages() const { return FStateImages.Images(); }
  void SetStateImages(TCustomImageList* images);
  TCanvas* Canvas() { return FCanvas.get(); }

  TTVChangedEvent OnChange;
  TTVChangingEvent OnChanging;
  TTVExpandingEvent OnExpanding;
  TTVExpandedEvent OnExpanded;
  TTVCollapsingEvent OnCollapsing;
  TTVExpandedEvent OnCollapsed;
  TTVEditingEvent OnEditing;
  TTVEditedEvent OnEdited;
  TTVExpandedEvent OnDeletion;
  TTVExpandedEvent OnGetImageIndex, OnGetSelectedIndex;
  TTVCompareEvent OnCompare;
  TTVCustomDrawEvent OnCustomDraw;
  TTVCustomDrawItemEvent OnCustomDrawItem;

  void WndProc(TMessage& message) override;

 protected:
  friend class TTreeNode;
  friend class TTreeNodes;
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual void CNNotify(TMessage& message);
  virtual bool CanChange(TTreeNode* node);
  virtual void Change(TTreeNode* node);
  virtual bool CanExpand(TTreeNode* node);
  virtual void Expand(TTreeNode* node);
  virtual bool CanCollapse(TTreeNode* node);
  virtual void Collapse(TTreeNode* node);
  virtual bool CanEdit(TTreeNode* node);
  virtual void Delete(TTreeNode* node);
  virtual void GetImageIndex(TTreeNode* node);
  virtual void GetSelectedIndex(TTreeNode* node);
  virtual bool CustomDraw(const RECT& rect, TCustomDrawStage stage);
  virtual bool CustomDrawItem(TTreeNode* node, TCustomDrawState state, TCustomDrawStage stage);
  virtual bool IsCustomDrawn(int stage) const;
  int DoCompare(TTreeNode* node1, TTreeNode* node2, LPARAM data);

 private:
  static int CALLBACK SortThunk(LPARAM node1, LPARAM node2, LPARAM self);
  bool SortChildren(TTreeNode* parent, const TTVCompare& compare, LPARAM data, bool recurse);
  void SyncChildrenFromWindow(TTreeNode* parent);
  void CNCustomDraw(TMessage& message);
  void SetStyleBit(DWORD bit, bool on);
  TTreeNode* NodeFromData(LPARAM data) const;

  std::unique_ptr<TTreeNodes> FNodes;
  bool FShowButtons = true, FShowLines = true, FShowRoot = true, FReadOnly = false, FHideSelection = true;
  bool FRowSelect = false, FHotTrack = false, FCheckboxes = false;
  TBorderStyle FBorderStyle = bsSingle;
  int FIndent = 19;
  TSortType FSortType = stNone;
  TChangeLink FImages, FStateImages;
  std::unique_ptr<TControlCanvas> FCanvas;
  const TTVCompare* FSortCompare = nullptr;
  LPARAM FSortData = 0;
  TTreeNode* FSavedSelected = nullptr;
  TTreeNode* FSavedTop = nullptr;
  // While the layer itself fills or re-makes the window: no user events.
  bool FFilling = false;
  std::string FDispText;
};

class TTreeView : public TCustomTreeView {
  CLASSLIB_CLASS(TTreeView, TCustomTreeView)

 public:
  explicit TTreeView(TComponent* AOwner) : TCustomTreeView(AOwner) {}
};

// --- header -------------------------------------------------------------------------

class THeaderControl;

class THeaderSection : public TCollectionItem {
  CLASSLIB_CLASS(THeaderSection, TCollectionItem)

 public:
  explicit THeaderSection(TCollection* collection);
  void Assign(TPersistent* source) override;
  std::string GetDisplayName() override;

  std::string GetText() const { return FText; }
  void SetText(const std::string& text);
  int GetWidth();
  void SetWidth(int width);
  int GetMinWidth() const { return FMinWidth; }
  void SetMinWidth(int width);
  int GetMaxWidth() const { return FMaxWidth; }
  void SetMaxWidth(int width);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment alignment);
  bool AllowClick = true;
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  int Left();
  int Right() { return Left() + GetWidth(); }

 private:
  friend class THeaderControl;
  THeaderControl* Header() const;
  std::string FText;
  int FWidth = 50, FMinWidth = 0, FMaxWidth = 10000;
  TAlignment FAlignment = taLeftJustify;
  int FImageIndex = -1;
};

class THeaderSections : public TCollection {
  CLASSLIB_CLASS(THeaderSections, TCollection)

 public:
  explicit THeaderSections(THeaderControl* header);
  THeaderSection* Add() { return AddItem<THeaderSection>(); }
  THeaderSection* Items(int index) const { return ItemAs<THeaderSection>(index); }
  THeaderSection* operator[](int index) const { return Items(index); }
  TPersistent* GetOwner() override;

 protected:
  void Update(TCollectionItem* item) override;

 private:
  THeaderControl* FHeader;
};

using TSectionNotifyEvent = std::function<void(THeaderControl* HeaderControl, THeaderSection* Section)>;

class THeaderControl : public TWinControl {
  CLASSLIB_CLASS(THeaderControl, TWinControl)

 public:
  explicit THeaderControl(TComponent* AOwner);
  ~THeaderControl() override;

  THeaderSections* Sections() const { return FSections.get(); }
  void SetSections(THeaderSections* sections) { FSections->Assign(sections); }
  TCustomImageList* GetImages() const { return FImages.Images(); }
  void SetImages(TCustomImageList* images);
  bool GetHotTrack() const { return FHotTrack; }
  void SetHotTrack(bool value);

  TSectionNotifyEvent OnSectionClick, OnSectionResize;

  void WndProc(TMessage& message) override;

 protected:
  friend class THeaderSections;
  friend class THeaderSection;
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual void SectionClick(THeaderSection* section);
  virtual void SectionResize(THeaderSection* section);
  void UpdateSections();
  void UpdateSection(int index);

 private:
  void CNNotify(TMessage& message);
  std::unique_ptr<THeaderSections> FSections;
  TChangeLink FImages;
  bool FHotTrack = false;
};

// --- date and time picker -------------------------------------------------------------

CLASSLIB_ENUM(TDateTimeKind, dtkDate, dtkTime)
CLASSLIB_ENUM(TDTDateFormat, dfShort, dfLong)
CLASSLIB_ENUM(TDTDateMode, dmComboBox, dmUpDown)

class TDateTimePicker : public TWinControl {
  CLASSLIB_CLASS(TDateTimePicker, TWinControl)

 public:
  explicit TDateTimePicker(TComponent* AOwner);
  ~TDateTimePicker() override;

  TDateTimeKind GetKind() const { return FKind; }
  void SetKind(TDateTimeKind kind);
  TDTDateFormat GetDateFormat() const { return FDateFormat; }
  void SetDateFormat(TDTDateFormat format);
  TDTDateMode GetDateMode() const { return FDateMode; }
  void SetDateMode(TDTDateMode mode);
  // The whole value; Date is its day (time kept), Time its time of day (day kept).
  TDateTime GetDateTime();
  void SetDateTime(TDateTime value);
  TDateTime GetDate() { return static_cast<int>(GetDateTime()); }
  void SetDate(TDateTime value);
  TDateTime GetTime();
  void SetTime(TDateTime value);
  // 0 for no limit.
  TDateTime GetMinDate() const { return FMinDate; }
  void SetMinDate(TDateTime value);
  TDateTime GetMaxDate() const { return FMaxDate; }
  void SetMaxDate(TDateTime value);
  bool GetShowCheckbox() const { return FShowCheckbox; }
  void SetShowCheckbox(bool value);
  bool GetChecked();
  void SetChecked(bool value);
  bool DroppedDown() const;

  TNotifyEvent OnChange, OnCloseUp, OnDropDown;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  virtual void Change();

 private:
  void CNNotify(TMessage& message);
  void ReadFromWindow();
  void WriteToWindow();
  void UpdateRange();

  TDateTimeKind FKind = dtkDate;
  TDTDateFormat FDateFormat = dfShort;
  TDTDateMode FDateMode = dmComboBox;
  TDateTime FDateTime = 0;
  TDateTime FMinDate = 0, FMaxDate = 0;
  bool FShowCheckbox = false, FChecked = true;
  bool FDroppedDown = false;
};

// --- hot key --------------------------------------------------------------------------

CLASSLIB_ENUM(THKModifier, hkShift, hkCtrl, hkAlt, hkExt)
using THKModifiers = TSet<THKModifier>;
CLASSLIB_ENUM(THKInvalidKey, hcNone, hcShift, hcCtrl, hcAlt, hcShiftCtrl, hcShiftAlt, hcCtrlAlt, hcShiftCtrlAlt)
using THKInvalidKeys = TSet<THKInvalidKey>;

class THotKey : public TWinControl {
  CLASSLIB_CLASS(THotKey, TWinControl)

 public:
  explicit THotKey(TComponent* AOwner);
  ~THotKey() override;

  TShortCut GetHotKey();
  void SetHotKey(TShortCut value);
  // The combinations not taken as typed, and the modifiers put in their place.
  THKInvalidKeys GetInvalidKeys() const { return FInvalidKeys; }
  void SetInvalidKeys(THKInvalidKeys keys);
  THKModifiers GetModifiers() const { return FModifiers; }
  void SetModifiers(THKModifiers modifiers);
  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;

 private:
  void UpdateRules();
  TShortCut FHotKey = 0;
  THKInvalidKeys FInvalidKeys{hcNone, hcShift};
  THKModifiers FModifiers{hkAlt};
};

// --- track bar, progress bar, up-down -----------------------------------------------

CLASSLIB_ENUM(TTrackBarOrientation, trHorizontal, trVertical)
CLASSLIB_ENUM(TTickMark, tmBottomRight, tmTopLeft, tmBoth)
CLASSLIB_ENUM(TTickStyle, tsNone, tsAuto, tsManual)

class TTrackBar : public TWinControl {
  CLASSLIB_CLASS(TTrackBar, TWinControl)

 public:
  explicit TTrackBar(TComponent* AOwner);
  ~TTrackBar() override;

  int GetMin() const { return FMin; }
  void SetMin(int value);
  int GetMax() const { return FMax; }
  void SetMax(int value);
  int GetPosition();
  void SetPosition(int value);
  int GetFrequency() const { return FFrequency; }
  void SetFrequency(int value);
  int GetLineSize() const { return FLineSize; }
  void SetLineSize(int value);
  int GetPageSize() const { return FPageSize; }
  void SetPageSize(int value);
  int GetSelStart() const { return FSelStart; }
  void SetSelStart(int value);
  int GetSelEnd() const { return FSelEnd; }
  void SetSelEnd(int value);
  TTrackBarOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TTrackBarOrientation value);
  TTickMark GetTickMarks() const { return FTickMarks; }
  void SetTickMarks(TTickMark value);
  TTickStyle GetTickStyle() const { return FTickStyle; }
  void SetTickStyle(TTickStyle value);
  void SetTick(int value);
  TNotifyEvent OnChange;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  virtual void Changed();

 private:
  void UpdateSelection();
  int FMin = 0, FMax = 10, FPosition = 0, FFrequency = 1, FLineSize = 1, FPageSize = 2;
  int FSelStart = 0, FSelEnd = 0;
  TTrackBarOrientation FOrientation = trHorizontal;
  TTickMark FTickMarks = tmBottomRight;
  TTickStyle FTickStyle = tsAuto;
};

CLASSLIB_ENUM(TProgressBarOrientation, pbHorizontal, pbVertical)

class TProgressBar : public TWinControl {
  CLASSLIB_CLASS(TProgressBar, TWinControl)

 public:
  explicit TProgressBar(TComponent* AOwner);
  ~TProgressBar() override;

  int GetMin() const { return FMin; }
  void SetMin(int value);
  int GetMax() const { return FMax; }
  void SetMax(int value);
  int GetPosition();
  void SetPosition(int value);
  int GetStep() const { return FStep; }
  void SetStep(int value);
  void StepIt();
  void StepBy(int delta);
  bool GetSmooth() const { return FSmooth; }
  void SetSmooth(bool value);
  TProgressBarOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TProgressBarOrientation value);
  // clDefault for the system's colour.
  TColor GetBarColor() const { return FBarColor; }
  void SetBarColor(TColor color);

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;

 private:
  int FMin = 0, FMax = 100, FPosition = 0, FStep = 10;
  bool FSmooth = false;
  TProgressBarOrientation FOrientation = pbHorizontal;
  TColor FBarColor = clDefault;
};

CLASSLIB_ENUM(TUDOrientation, udHorizontal, udVertical)
CLASSLIB_ENUM(TUDAlignButton, udLeft, udRight)
CLASSLIB_ENUM(TUDBtnType, btNext, btPrev)

using TUDClickEvent = std::function<void(TObject* Sender, TUDBtnType Button)>;
using TUDChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TUpDown : public TWinControl {
  CLASSLIB_CLASS(TUpDown, TWinControl)

 public:
  explicit TUpDown(TComponent* AOwner);
  ~TUpDown() override;

  int GetMin() const { return FMin; }
  void SetMin(int value);
  int GetMax() const { return FMax; }
  void SetMax(int value);
  int GetPosition();
  void SetPosition(int value);
  // A negative increment turns the arrows round.
  int GetIncrement() const { return FIncrement; }
  void SetIncrement(int value);
  TUDOrientation GetOrientation() const { return FOrientation; }
  void SetOrientation(TUDOrientation value);
  bool GetWrap() const { return FWrap; }
  void SetWrap(bool value);
  bool GetArrowKeys() const { return FArrowKeys; }
  void SetArrowKeys(bool value);
  bool GetThousands() const { return FThousands; }
  void SetThousands(bool value);
  TUDAlignButton GetAlignButton() const { return FAlignButton; }
  void SetAlignButton(TUDAlignButton value);
  // The edit whose number the arrows change (placed beside it).
  TWinControl* GetAssociate() const { return FAssociate; }
  void SetAssociate(TWinControl* control);

  TUDClickEvent OnClick;
  TUDChangingEvent OnChanging;

  void WndProc(TMessage& message) override;

 protected:
  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void Notification(TComponent* component, TOperation operation) override;
  virtual bool CanChange();
  virtual void Click(TUDBtnType button);

 private:
  void UpdateAccel();
  int FMin = 0, FMax = 100, FPosition = 0, FIncrement = 1;
  TUDOrientation FOrientation = udVertical;
  bool FWrap = false, FArrowKeys = true, FThousands = true;
  TUDAlignButton FAlignButton = udRight;
  TWinControl* FAssociate = nullptr;
  TUDBtnType FLastButton = btNext;
};

void RegisterComCtrlsClasses();

}  // namespace classlib
