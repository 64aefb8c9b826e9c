// The tree control: the node model of TreeEx.h over the system tree view,
// with check marks as state images, a change notice that can wait, the
// drop target that opens after a pause, scrolling near the edges, per-node
// colours and fonts, and nodes kept when the window is re-created.
// Windows only.
#pragma once

#include <classlib/WinApi.h>

#include <functional>
#include <memory>
#include <string>
#include <unordered_set>

#include <classlib/Controls.h>
#include <classlib/ExtCtrls.h>
#include <classlib/ImgList.h>
#include <classlib/Menus.h>

#include <commctrl.h>
#include <shellapi.h>

#include "ToolCmn.h"
#include "TreeEx.h"

namespace dialora {

using TTVChangedEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node)>;
using TTVCheckedEvent = TTVChangedEvent;
using TTVExAllowEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node, bool& Allow)>;
using TTVExEditedEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node, std::string& S)>;
using TTVExCompareEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node1, TTreeExNode* Node2,
                                             std::intptr_t Data, int& Compare)>;
using TTVExHintEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node, std::string& NewText)>;
using TTVExItemPaintEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node, const RECT& ItemRect,
                                               TNodeStates NodeStates, bool& OwnerDraw)>;
using TTVExAfterItemPaintEvent =
    std::function<void(classlib::TObject* Sender, TTreeExNode* Node, const RECT& ItemRect, TNodeStates NodeStates)>;
using TTVExHelpContextEvent = std::function<void(classlib::TObject* Sender, TTreeExNode* Node, int& HelpContext)>;
// Makes the control's nodes; OnCreateNode may put another maker in place.
using TTreeExNodeClass = std::function<TTreeExNode*(TTreeExNodes* Owner)>;
using TFileDroppedEvent = std::function<void(classlib::TObject* Sender, classlib::TStrings* FileList)>;

// Hit-test results of GetHitTestInfoAt.
CLASSLIB_ENUM(THitTest, htAbove, htBelow, htNowhere, htOnItem, htOnButton, htOnIcon, htOnIndent, htOnLabel,
              htOnRight, htOnStateIcon, htToLeft, htToRight)
using THitTests = classlib::TSet<THitTest>;

class TCustomTreeEx : public classlib::TWinControl, public TTreeExHost {
  CLASSLIB_CLASS(TCustomTreeEx, classlib::TWinControl)

 public:
  explicit TCustomTreeEx(classlib::TComponent* AOwner);
  ~TCustomTreeEx() override;

  // --- what the nodes ask of the window
  bool HandleAllocated() const override { return classlib::TWinControl::HandleAllocated(); }
  void HandleNeeded() override { classlib::TWinControl::HandleNeeded(); }
  TTreeItemId InsertItem(TTreeItemId parent, TTreeItemId after, TTreeExNode* node) override;
  void DeleteItem(TTreeItemId item) override;
  void DeleteAllItems() override;
  int ItemCount() override;
  TTreeExNode* NodeFromItem(TTreeItemId item) override;
  int ItemChildren(TTreeItemId item) override;
  void SetItemChildren(TTreeItemId item, bool value) override;
  void ExpandItem(TTreeItemId item, TTreeExpandAction action) override;
  std::uint32_t ItemState(TTreeItemId item, std::uint32_t mask) override;
  void SetItemState(TTreeItemId item, std::uint32_t state, std::uint32_t mask) override;
  void ItemTextChanged(TTreeItemId item) override;
  void ItemImageChanged(TTreeItemId item, bool selectedImage) override;
  int ItemIntegral(TTreeItemId item) override;
  void SetItemIntegral(TTreeItemId item, int value) override;
  TTreeExRect ItemRect(TTreeItemId item, bool textOnly) override;
  void EnsureVisible(TTreeItemId item) override;
  bool SortChildren(TTreeItemId parent, const TTreeNodeCompare& compare) override;
  void InvalidateItem(TTreeItemId item) override;
  void SetRedraw(bool on) override;
  TTreeItemId DropHighlight() override;
  void SetDropHighlight(TTreeItemId item) override;
  void Repaint() override { Invalidate(); }
  TTreeExNode* CreateNode(TTreeExNodes* owner) override;
  void DelayedChange(TTreeExNode* node) override;
  void StopChangeTimer() override;
  void ForgetRightClickNode(TTreeExNode* node) override;
  bool Recreating() const override { return recreating_; }
  bool CanCheck(TTreeExNode* node) override;
  void Checked(TTreeExNode* node) override;
  bool CanChange(TTreeExNode* node) override;
  bool CanExpand(TTreeExNode* node) override;
  void Expanded(TTreeExNode* node) override { Expand(node); }
  bool CanCollapse(TTreeExNode* node) override;
  void Collapsed(TTreeExNode* node) override { Collapse(node); }
  bool HasCompareHandler() const override { return bool(OnCompare); }
  int Compare(TTreeExNode* node1, TTreeExNode* node2, std::intptr_t data) override;
  bool HasDeletionHandler() const override { return bool(OnDeletion); }
  void Deletion(TTreeExNodes* nodes, TTreeExNode* node) override;
  TTreeExNodes& Items() override { return *items_; }
  void SetItems(TTreeExNodes* nodes) { items_->Assign(nodes); }
  TTreeExNodes* GetItems() const { return items_.get(); }
  // The window's drag detection follows the mode on an existing window.
  void SetDragMode(classlib::TDragMode value);
  // The window's picture of the dragged node, once a drag has one.
  classlib::TDragImageList* GetDragImages() override;

  // --- properties
  TTreeOptions GetOptions() const { return Options; }
  void SetOptions(TTreeOptions value);
  int GetChangeDelay() const { return changeDelay_; }
  void SetChangeDelay(int value) { changeDelay_ = value; }
  classlib::TBorderStyle GetBorderStyle() const { return borderStyle_; }
  void SetBorderStyle(classlib::TBorderStyle value);
  classlib::TColor ColorDropSelected = classlib::clBtnFace;
  classlib::TColor ColorSelected = classlib::clHighlight;
  classlib::TColor ColorUnfocusedSelected = classlib::cl3DLight;
  classlib::TCustomImageList* GetImages() const { return images_.Images(); }
  void SetImages(classlib::TCustomImageList* value);
  classlib::TCustomImageList* GetStateImages() const { return stateImages_.Images(); }
  void SetStateImages(classlib::TCustomImageList* value);
  int GetIndent();
  void SetIndent(int value);
  classlib::TColor GetInsertMarkColor();
  void SetInsertMarkColor(classlib::TColor value);
  int GetItemHeight();
  void SetItemHeight(int value);
  int GetScrollTime();
  void SetScrollTime(int value);
  std::string GetSearchString();
  TSortType GetSortType() const { return SortType; }
  void SetSortType(TSortType value);
  // For a caller that added every node in the order of `value` already
  // (TreeSortsBefore): the sort type is taken without sorting them again.
  void SetSortTypeInOrder(TSortType value) { SortType = value; }

  TTreeExNode* GetSelected();
  void SetSelected(TTreeExNode* node);
  TTreeExNode* GetTopItem();
  void SetTopItem(TTreeExNode* node);
  TTreeExNode* GetDropTarget();
  void SetDropTarget(TTreeExNode* node);
  TTreeExNode* GetNodeAt(int x, int y);
  THitTests GetHitTestInfoAt(int x, int y);
  bool IsEditing();
  bool CustomSort(const TTreeExCompare& compare, std::intptr_t data);
  bool SortTree() { return CustomSort(nullptr, 0); }
  void AlphaSort() override { CustomSort(nullptr, 0); }
  void FullExpand();
  void FullCollapse();
  void ClearSelection() { items_->ClearSelection(); }
  void SetStyle(DWORD bit, bool on);

  // The delay timers, for tests that wait for them.
  classlib::TTimer* ChangeTimer() const { return changeTimer_.get(); }
  classlib::TTimer* HoverTimer() const { return hoverTimer_.get(); }
  classlib::TTimer* ScrollTimer() const { return scrollTimer_.get(); }
  // The edges the auto-scroll timer scrolls to: left 1, top 2, right 4, bottom 8.
  int ScrollEdges() const { return scrollEdges_; }
  // The node being dragged, from its start to its end.
  TTreeExNode* DragNode() const { return dragNode_; }
  // What a drag over the tree does at a client point, and at its end.
  void DragOverPoint(int x, int y);
  void DragEnded();

  TTVExAllowEvent OnChanging, OnChecking, OnExpanding, OnCollapsing, OnSingleExpanded, OnEditing;
  TTVChangedEvent OnChange, OnExpanded, OnCollapsed, OnGetImageIndex, OnGetSelectedIndex, OnDeletion;
  TTVCheckedEvent OnChecked;
  TTVExEditedEvent OnEdited;
  classlib::TNotifyEvent OnEditCanceled, OnBeforePaint, OnAfterPaint;
  TTVExCompareEvent OnCompare;
  std::function<void(classlib::TObject* Sender, TTreeExNodeClass& NodeClass)> OnCreateNode;
  TTVExHintEvent OnHint;
  TTVExItemPaintEvent OnBeforeItemPaint;
  TTVExAfterItemPaintEvent OnAfterItemPaint;
  TTVExHelpContextEvent OnGetHelpContext;
  // The menu of a right-clicked node; AskParent false stops the walk up.
  std::function<void(classlib::TObject* Sender, TTreeExNode* Node, bool& AskParent, classlib::TPopupMenu*& PopupMenu)>
      OnGetPopupMenu;
  std::function<void(classlib::TObject* Sender, int HelpContext)> OnHelp;  // the application's help
  TFileDroppedEvent OnFileDropped;

  void WndProc(classlib::TMessage& message) override;

 protected:
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void DragOver(classlib::TObject* source, int x, int y, classlib::TDragState state, bool& accept) override;
  void DragDrop(classlib::TObject* source, int x, int y) override;
  void DoStartDrag(classlib::TDragObject*& dragObject) override;
  void DoEndDrag(classlib::TObject* target, int x, int y) override;
  virtual void DoAutoScroll(int x, int y);
  virtual bool CanEdit(TTreeExNode* node);
  virtual void Change(TTreeExNode* node);
  virtual void Expand(TTreeExNode* node);
  virtual void Collapse(TTreeExNode* node);
  virtual void Edit(TTreeExNode* node, const char* text);

 private:
  HWND Wnd();
  void ExpandAll(bool expand);
  void CNNotify(classlib::TMessage& m);
  void CustomDraw(classlib::TMessage& m);
  void SelectFont(HDC dc, TTreeExNode* node);
  void RestoreFont(HDC dc);
  bool KeyDownMessage(classlib::TMessage& m);
  bool LeftButtonDown(classlib::TMessage& m);
  bool NodePopupMenu(int x, int y);
  void LeftButtonUp();
  void ClickSelection(TTreeExNode* oldCaret, bool oldWasSelected, classlib::TShiftState shift, bool nodeWasSelected,
                      TTreeExNode* node);
  void ShowPressedMark(TTreeExNode* node, bool pressed);
  void ApplyStateImages();
  void TakeFont();
  void HoverTick();
  void ScrollTick();
  void ChangeTick();
  void DroppedFiles(HDROP drop);
  bool LongItemTip(NMHDR* header);
  void StartBand(POINT at, classlib::TShiftState shift);
  void MoveBand(POINT to, classlib::TShiftState shift);
  void BandSelect(classlib::TShiftState shift);
  void DrawBand();
  void EndBand();
  void HookEditBox(HWND edit, TTreeExNode* node);
  void UnhookEditBox();
  static LRESULT CALLBACK EditBoxProc(HWND wnd, UINT msg, WPARAM wParam, LPARAM lParam);

  std::unique_ptr<TTreeExNodes> items_;
  // From the start of an update to its end: thousands of items are added,
  // changed or expanded one message each, and nothing is pumped meanwhile.
  std::unique_ptr<THookPause> updateHookPause_;
  bool redrawHid_ = false;  // the update took the shown window's visible mark
  std::unique_ptr<classlib::TTimer> hoverTimer_, scrollTimer_, changeTimer_;
  TTreeExNode* changeNode_ = nullptr;  // what the change timer reports
  classlib::TChangeLink images_, stateImages_;
  classlib::TBorderStyle borderStyle_ = classlib::bsSingle;
  int changeDelay_ = 0;
  int scrollTime_ = 100;
  int scrollEdges_ = 0;
  // What a re-created window gets back.
  std::unique_ptr<classlib::TMemoryStream> savedNodes_;
  int savedTop_ = 0, savedSelected_ = 0, savedIndent_ = -1, savedItemHeight_ = -1;
  bool recreating_ = false;
  TTreeExNode* dragNode_ = nullptr;  // the node the window began to drag
  bool treeStartedDrag_ = false;
  bool dragging_ = false;
  TTreeExNode* rightClickNode_ = nullptr;
  bool rightClickCame_ = false;
  POINT rightClickPoint_{};
  TTreeExNode* anchor_ = nullptr;
  TTreeExNode* pressedCheck_ = nullptr;
  int pressedMark_ = 0;
  HFONT savedFont_ = nullptr;  // the context's font while a node draws in its own
  HFONT nodeFont_ = nullptr;
  // The rubber band: from a press outside the items to the release.
  bool bandActive_ = false;
  POINT bandAnchor_{};
  RECT bandRect_{};
  bool bandShown_ = false;
  RECT bandShownRect_{};
  std::unordered_set<TTreeExNode*> bandNodes_;
  // The in-place edit box while a label is edited, and its own procedure.
  std::unique_ptr<classlib::TDragImageList> dragImages_;
  void MakeDragImage(TTreeExNode* node);
  void HideDragPicture();
  void ShowDragPicture();
  HWND editBox_ = nullptr;
  WNDPROC editBoxProc_ = nullptr;
  HFONT editFont_ = nullptr;

 public:
  // The band as it stands, in client coordinates; empty without one.
  bool BandActive() const { return bandActive_; }
  RECT BandRect() const { return bandRect_; }
  HWND EditBox() const { return editBox_; }
};

class TTreeEx : public TCustomTreeEx {
  CLASSLIB_CLASS(TTreeEx, TCustomTreeEx)

 public:
  explicit TTreeEx(classlib::TComponent* AOwner) : TCustomTreeEx(AOwner) {}
};

}  // namespace dialora
