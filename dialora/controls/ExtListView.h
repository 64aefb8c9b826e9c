// The sortable list view with the common controls' later features: extended
// styles, an owner-data (virtual) mode, a column order the user can change by
// dragging headers, header images and a per-column ban on sizing, check boxes
// with an event, and the column order among the saved settings.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "EnhListText.h"
#include "EnhListView.h"

namespace dialora {

CLASSLIB_ENUM(TColumnImageAlign, ciaLeftOfText, ciaRightOfText)

class EELVException : public classlib::Exception {
 public:
  using Exception::Exception;
};
class EELVOldComCtl : public EELVException {
 public:
  using EELVException::EELVException;
};

class TExtLVSaveSettings : public TEnhLVSaveSettings {
  CLASSLIB_CLASS(TExtLVSaveSettings, TEnhLVSaveSettings)

 public:
  void Assign(classlib::TPersistent* source) override;
  bool SaveColumnOrder = true;
};

class TCustomExtListView;

// The header image and sizing permission of the column at the same position.
class TExtListColumn : public classlib::TCollectionItem {
  CLASSLIB_CLASS(TExtListColumn, classlib::TCollectionItem)

 public:
  explicit TExtListColumn(classlib::TCollection* collection);
  void Assign(classlib::TPersistent* source) override;
  int GetImageIndex() const { return FImageIndex; }
  void SetImageIndex(int index);
  TColumnImageAlign GetImageAlignment() const { return FImageAlignment; }
  void SetImageAlignment(TColumnImageAlign align);
  bool AllowResize = true;

 private:
  int FImageIndex = -1;
  TColumnImageAlign FImageAlignment = ciaRightOfText;
};

class TExtListColumns : public classlib::TCollection {
  CLASSLIB_CLASS(TExtListColumns, classlib::TCollection)

 public:
  explicit TExtListColumns(TCustomExtListView* listView);
  TExtListColumn* Add() { return AddItem<TExtListColumn>(); }
  TExtListColumn* Items(int index) const { return ItemAs<TExtListColumn>(index); }
  void Assign(classlib::TPersistent* source) override;
  classlib::TPersistent* GetOwner() override;

 protected:
  void Update(classlib::TCollectionItem* item) override;

 private:
  TCustomExtListView* FListView;
};

using TLVItemCheckedEvent = std::function<void(classlib::TObject* Sender, int ItemIndex, bool Checked)>;
using TLVMarqueeBeginEvent = std::function<void(classlib::TObject* Sender, bool& CanBegin)>;
using TLVHotTrackEvent =
    std::function<void(classlib::TObject* Sender, int& ItemIndex, int SubItemIndex, POINT Location, bool& AllowSelect)>;
using TLVInfoTipEvent = std::function<void(classlib::TObject* Sender, int ItemIndex, int SubItemIndex,
                                           const std::string& Current, std::string& Additional)>;
using TLVVMGetItemInfoEvent =
    std::function<void(classlib::TObject* Sender, int Item, int SubItem, UINT& Mask, int& Image, int& OverlayImage,
                       int& StateImage, LPARAM& Param, UINT& State, UINT& StateMask, int& Indent, std::string& Text)>;
using TLVVMCacheHintEvent = std::function<void(classlib::TObject* Sender, NMLVCACHEHINT& HintInfo)>;
using TLVVMFindItemEvent = std::function<void(classlib::TObject* Sender, NMLVFINDITEMA& FindInfo, int& Found)>;
using TLVVMStateChangedEvent = std::function<void(classlib::TObject* Sender, NMLVODSTATECHANGE& StateInfo)>;
using TLVVMCaptionEditedEvent =
    std::function<void(classlib::TObject* Sender, int Item, bool Canceled, const std::string& Text)>;

// The virtual item count flags.
constexpr DWORD lvsicfNoInvalidateAll = 1, lvsicfNoScroll = 2;

class TCustomExtListView : public TCustomEnhListView {
  CLASSLIB_CLASS(TCustomExtListView, TCustomEnhListView)

 public:
  explicit TCustomExtListView(classlib::TComponent* AOwner);
  ~TCustomExtListView() override;

  TLVExtendedStyles GetExtendedStyles();
  void SetExtendedStyles(TLVExtendedStyles styles);
  bool GetVirtualMode() const { return FVirtualMode; }
  void SetVirtualMode(bool value);
  int GetHoverTime();
  void SetHoverTime(int value);
  bool GetRequireComCtlUpdate() const { return FRequireComCtlUpdate; }
  void SetRequireComCtlUpdate(bool value);
  TExtLVSaveSettings* SaveSettings() const { return static_cast<TExtLVSaveSettings*>(FSaveSettings.get()); }
  void SetSaveSettings(TExtLVSaveSettings* settings) { FSaveSettings->Assign(settings); }
  TExtListColumns* ColumnsFormat() const { return FColumnsFormat.get(); }
  void SetColumnsFormat(TExtListColumns* formats) { FColumnsFormat->Assign(formats); }
  void SetShowSortArrows(bool value);
  bool GetShowSortArrows() const { return TCustomEnhListView::GetShowSortArrows(); }
  void SetSmallImages(classlib::TCustomImageList* images);
  classlib::TCustomImageList* GetSmallImages() const { return TCustomEnhListView::GetSmallImages(); }
  void SetStateImages(classlib::TCustomImageList* images);
  classlib::TCustomImageList* GetStateImages() const { return TCustomEnhListView::GetStateImages(); }
  std::string GetVersion() const override;

  // For each display position the index of the column shown there.
  void SetColumnOrder(const std::vector<int>& order);
  // False when there is neither a window nor a kept order.
  bool GetColumnOrder(std::vector<int>& order);
  bool GetItemChecked(int index);
  void SetItemChecked(int index, bool checked);
  int GetSubItemImage(int item, int subItem);
  void SetSubItemImage(int item, int subItem, int image);
  void SetVirtualItemCount(int count, DWORD flags);
  int ActualColumnIndex(int column) override;
  classlib::TListColumn* GetActualColumn(int position) override;
  std::string GetSubItemText(int item, int subItem) override;
  // Re-applies the header image of one column (all of them for -1).
  void UpdateColumnImage(int column);

  TLVItemCheckedEvent OnItemChecked;
  TLVMarqueeBeginEvent OnMarqueeBegin;
  classlib::TNotifyEvent OnItemActivate;
  TLVHotTrackEvent OnHotTrack;
  TLVInfoTipEvent OnInfoTip;
  TLVVMGetItemInfoEvent OnVMGetItemInfo;
  TLVVMCacheHintEvent OnVMCacheHint;
  TLVVMFindItemEvent OnVMFindItem;
  TLVVMStateChangedEvent OnVMStateChanged;
  TLVVMCaptionEditedEvent OnVMCaptionEdited;

  void StoreSettings() override;
  void LoadSettings() override;

 protected:
  void Loaded() override;
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateHandleDone() override;
  void ApplyCallbackMask();
  void DestroyWnd() override;
  DWORD ExtendedStyles() const override;
  void CNNotify(classlib::TMessage& message) override;
  void InsertItem(classlib::TListItem* item) override;
  void DefaultDrawItem(classlib::TCanvas* canvas, int index, RECT rect, TOwnerDrawState state,
                       bool fullRowSelect) override;
  void DefaultDrawSubItem(classlib::TCanvas* canvas, int index, int subItem, RECT rect,
                          TOwnerDrawState state) override;
  void DrawItem(classlib::TCanvas*& canvas, int index, RECT rect, TOwnerDrawState state, bool& defaultDrawing,
                bool& fullRowSelect) override;
  void DefaultDrawHeader(classlib::TCanvas* canvas, int index, RECT rect, bool selected) override;
  bool ColumnResizeAllowed(int column) override;
  bool HeaderNotify(classlib::TMessage& message) override;

  virtual void ItemChecked(int index, bool checked);
  virtual bool MarqueeBegin();
  virtual void ItemActivate();
  virtual bool HotTrack(int& item, int subItem, POINT location);
  virtual void InfoTip(NMLVGETINFOTIPA& tip);
  virtual void VMGetItemInfo(LVITEMA& item);
  virtual void VMCacheHint(NMLVCACHEHINT& hint);
  virtual int VMFindItem(NMLVFINDITEMA& find);
  virtual void VMStateChanged(NMLVODSTATECHANGE& state);

 private:
  // Check states and sub-item images, kept while the window is away.
  void KeepItemStates();
  void RestoreItemStates();
  void ApplyHeaderImages();

  TLVExtendedStyles FExtendedStyles{lvxInfoTip};
  bool FVirtualMode = false;
  int FHoverTime = -1;
  bool FRequireComCtlUpdate = false;
  std::unique_ptr<TExtListColumns> FColumnsFormat;
  std::vector<int> FColumnOrder;
  int FVirtualCount = 0;
  DWORD FVirtualFlags = 0;
  struct TKeptItem {
    bool Checked;
    std::vector<int> SubImages;
  };
  std::vector<TKeptItem> FKept;
  bool FHaveKept = false;
  int FNotedItem = -1;
  bool FNotedChecked = false;
  bool FApplyingImages = false;
  classlib::TChangeLink FSmallLink;
  std::string FVMText;
};

class TExtListView : public TCustomExtListView {
  CLASSLIB_CLASS(TExtListView, TCustomExtListView)

 public:
  explicit TExtListView(classlib::TComponent* AOwner) : TCustomExtListView(AOwner) {}
};

// Whether the common-controls library's file version is at least the one given.
bool CheckComCtlVersion(int major, int minor, int release, int build);

void RegisterExtListViewClasses();

}  // namespace dialora
