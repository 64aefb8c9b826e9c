// A list view that sorts by the column whose header is clicked, draws sort
// arrows, owner-drawn rows and header sections, searches a column as the user
// types, can forbid column sizing, moves items, and keeps its column widths,
// sort and view style under a registry key of the current user.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "classlib/ComCtrls.h"
#include "classlib/StdCtrls.h"

namespace dialora {

using classlib::TOwnerDrawState;
using classlib::OwnerDrawStateOf;

CLASSLIB_ENUM(TLVStyle, lvStandard, lvOwnerDrawFixed)
CLASSLIB_ENUM(TAutoColumnSort, acsNoSort, acsSort, acsSortToggle)
CLASSLIB_ENUM(TAutoSortStyle, assSmart, assDefault)
// How a sort handler wants two texts compared; saNone keeps its own result.
CLASSLIB_ENUM(TSortAs, saNone, saString, saNumeric, saDateTime)

class TCustomEnhListView;

// Which settings the list keeps, and where.
class TEnhLVSaveSettings : public classlib::TPersistent {
  CLASSLIB_CLASS(TEnhLVSaveSettings, classlib::TPersistent)

 public:
  void Assign(classlib::TPersistent* source) override;

  // Stored when the window goes, loaded when the control is loaded.
  bool AutoSave = false;
  // Under HKEY_CURRENT_USER; nothing is read or written while it is empty.
  std::string RegistryKey;
  bool SaveColumnSizes = true;
  bool SaveCurrentSort = true;
  bool SaveViewStyle = true;
};

using TLVSortItemsEvent = std::function<void(classlib::TObject* Sender, classlib::TListItem* Item1,
                                             classlib::TListItem* Item2, int SortColumn, TSortAs& SortAs,
                                             int& CompResult)>;
using TLVSortStatusEvent = std::function<void(classlib::TObject* Sender, int SortColumn, bool Ascending)>;
using TLVMeasureItemEvent = std::function<void(classlib::TControl* Control, int& AHeight)>;
using TLVDrawItemEvent =
    std::function<void(classlib::TControl* Control, classlib::TCanvas*& ACanvas, int Index, RECT ARect,
                       TOwnerDrawState State, bool& DefaultDrawing, bool& FullRowSelect)>;
using TLVDrawSubItemEvent =
    std::function<void(classlib::TControl* Control, classlib::TCanvas*& ACanvas, int Index, int SubItem,
                       RECT ARect, TOwnerDrawState State, bool& DefaultDrawing)>;
using TLVAfterDrawItemEvent = std::function<void(classlib::TControl* Control, classlib::TCanvas*& ACanvas,
                                                 int Index, RECT ARect, TOwnerDrawState State)>;
using TLVHDrawItemEvent = std::function<void(classlib::TControl* Control, classlib::TCanvas*& ACanvas, int Index,
                                             RECT& ARect, bool Selected, bool& DefaultDrawing)>;
using TLVItemEvent = std::function<void(classlib::TObject* Sender, classlib::TListItem* Item)>;

// The message the list posts itself after loading: the header's owner-draw
// state is applied again once the window has settled.
constexpr UINT WM_ENHLV_LOADED = WM_USER + 143;

class TCustomEnhListView : public classlib::TCustomListView {
  CLASSLIB_CLASS(TCustomEnhListView, classlib::TCustomListView)

 public:
  explicit TCustomEnhListView(classlib::TComponent* AOwner);
  ~TCustomEnhListView() override;

  TLVStyle GetStyle() const { return FStyle; }
  void SetStyle(TLVStyle style);
  TAutoColumnSort GetAutoColumnSort() const { return FAutoColumnSort; }
  void SetAutoColumnSort(TAutoColumnSort value);
  TAutoSortStyle GetAutoSortStyle() const { return FAutoSortStyle; }
  void SetAutoSortStyle(TAutoSortStyle value);
  bool AutoResort = true;
  bool GetAutoSortAscending() const { return FAutoSortAscending; }
  void SetAutoSortAscending(bool value);
  bool GetCurrentSortAscending() const { return FCurrentSortAscending; }
  void SetCurrentSortAscending(bool value);
  int GetCurrentSortColumn() const { return FCurrentSortColumn; }
  void SetCurrentSortColumn(int column);
  bool GetShowSortArrows() const { return FShowSortArrows; }
  void SetShowSortArrows(bool value);
  bool GetReverseSortArrows() const { return FReverseSortArrows; }
  void SetReverseSortArrows(bool value);
  bool NoColumnResize = false;
  bool ColumnSearch = false;
  int UpdateCount() const { return FUpdateCount; }
  bool ResortPending() const { return FResortPending; }
  TEnhLVSaveSettings* SaveSettings() const { return FSaveSettings.get(); }
  void SetSaveSettings(TEnhLVSaveSettings* settings) { FSaveSettings->Assign(settings); }
  virtual std::string GetVersion() const;
  void SetVersion(const std::string&) {}
  HWND HeaderHandle() const { return FHeader; }
  // The typed-text search's state.
  std::string SearchText;
  DWORD LastKeyTime = 0;

  virtual void InvalidateColumnHeader(int column);
  virtual void SortByColumn(int column, bool ascending);
  void AutoSortColumn(int column, bool ascending);
  void Resort();
  void BeginUpdate();
  void EndUpdate();
  void ResizeColumns(bool byHeader);
  void MoveItem(int from, int to);
  bool StringSelect(const std::string& text, int column);
  bool SubStringSelect(const std::string& text, int column);
  virtual void StoreSettings();
  virtual void LoadSettings();
  // The display position of a column (here its index) and the column shown
  // at a position (none out of range).
  virtual int ActualColumnIndex(int column);
  virtual classlib::TListColumn* GetActualColumn(int position);
  // The caption for -1, else the sub-item's text (empty when missing).
  virtual std::string GetSubItemText(int item, int subItem);

  void SetOnDrawHeader(TLVHDrawItemEvent handler);
  const TLVHDrawItemEvent& GetOnDrawHeader() const { return FOnDrawHeader; }

  TLVSortItemsEvent OnSortItems;
  TLVSortStatusEvent OnSortBegin, OnSortFinished;
  TLVMeasureItemEvent OnMeasureItem;
  TLVDrawItemEvent OnDrawItem;
  TLVDrawSubItemEvent OnDrawSubItem;
  TLVAfterDrawItemEvent OnAfterDefaultDrawItem;
  TLVItemEvent OnEditCanceled, OnGetImageIndex;

  void WndProc(classlib::TMessage& message) override;

 protected:
  void Loaded() override;
  void CreateParams(classlib::TCreateParams& params) override;
  void CreateWnd() override;
  void CreateHandleDone() override;
  void DestroyWnd() override;
  void ColClick(classlib::TListColumn* column) override;
  void InsertItem(classlib::TListItem* item) override;
  void Edit(const LVITEMA& item) override;
  void GetDispInfo(LVITEMA& item) override;
  void KeyPress(char& key) override;

  virtual void SortBegin(int column, bool ascending);
  virtual void SortFinished(int column, bool ascending);
  virtual void SortItems(classlib::TListItem* item1, classlib::TListItem* item2, int subItem, int& compResult);
  virtual void MeasureItem(int& height);
  virtual void DefaultDrawItem(classlib::TCanvas* canvas, int index, RECT rect, TOwnerDrawState state,
                               bool fullRowSelect);
  virtual void DefaultDrawSubItem(classlib::TCanvas* canvas, int index, int subItem, RECT rect,
                                  TOwnerDrawState state);
  virtual void ProcessDrawItem(int index, RECT rect, TOwnerDrawState state);
  virtual void DrawSubItem(classlib::TCanvas*& canvas, int index, int subItem, RECT rect, TOwnerDrawState state,
                           bool& defaultDrawing);
  virtual void DrawItem(classlib::TCanvas*& canvas, int index, RECT rect, TOwnerDrawState state,
                        bool& defaultDrawing, bool& fullRowSelect);
  virtual void AfterDrawItem(classlib::TCanvas*& canvas, int index, RECT rect, TOwnerDrawState state);
  virtual void EditCanceled(classlib::TListItem* item);
  virtual void ProcessDrawHeader(int index, RECT rect, bool selected);
  virtual void DrawHeader(classlib::TCanvas*& canvas, int index, RECT& rect, bool selected, bool& defaultDrawing);
  virtual void DefaultDrawHeader(classlib::TCanvas* canvas, int index, RECT rect, bool selected);
  virtual void SetHeaderOwnerDraw(bool value);
  virtual void CreateSortBitmaps();
  virtual void GetImageIndex(classlib::TListItem* item);
  // The typed text matched nothing: the error sound.
  virtual void SearchFailed();
  virtual void AutoSaveSettings();
  virtual bool AutoLoadSettings();
  // Whether the user may size a column from its header (the extended list
  // view asks its column formats).
  virtual bool ColumnResizeAllowed(int column);
  // The header's notifications, before the list view's own handling; true
  // when refused or handled.
  virtual bool HeaderNotify(classlib::TMessage& message);
  // Header owner drawing is wanted (a handler, or the arrows).
  bool HeaderOwnerDrawWanted() const { return FOnDrawHeader || FShowSortArrows; }
  void ApplyHeaderOwnerDraw() { SetHeaderOwnerDraw(HeaderOwnerDrawWanted()); }
  bool ValidColumn(int column) const { return column >= 0 && column < Columns()->Count(); }
  bool ItemHasState(int index, UINT state);
  // The width of the column shown at a display position.
  int PositionWidth(int position);
  // The colours of a selected row: highlight with the focus, button face
  // without it unless the selection hides.
  void SelectionColours(classlib::TCanvas* canvas, int index);
  // The compare of one sort: the default or the handler's.
  int CompareItems(classlib::TListItem* item1, classlib::TListItem* item2);
  // The text of an item for a sub-item (-1 the caption).
  std::string ItemText(classlib::TListItem* item, int subItem) const;
  // Draws one line of text the way the owner-drawn rows do.
  static void DrawCellText(classlib::TCanvas* canvas, const std::string& text, RECT rect, classlib::TAlignment align);
  // A header caption measured, placed in `text` by its alignment, clipped
  // and drawn; returns where it went.
  static RECT DrawPlacedText(classlib::TCanvas* canvas, const std::string& caption, RECT text,
                             classlib::TAlignment align);

  std::unique_ptr<TEnhLVSaveSettings> FSaveSettings;
  std::unique_ptr<classlib::TBitmap> FSortUp, FSortDown;
  HWND FHeader = nullptr;
  int FSortFactor = 1;
  int FSortSubItem = -1;

 private:
  static LRESULT CALLBACK HeaderWndProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp);
  LRESULT HeaderMessage(UINT msg, WPARAM wp, LPARAM lp);
  void SubclassHeader();
  void ReleaseHeader();
  bool OverBlockedDivider(POINT client);
  // Lends the canvas to a draw request's DC with the control's font and brush.
  void WithRequestCanvas(classlib::TMessage& message, const std::function<void(const DRAWITEMSTRUCT&)>& draw);
  void CNDrawItem(classlib::TMessage& message);
  void CNMeasureItem(classlib::TMessage& message);
  void HeaderDrawItem(classlib::TMessage& message);
  void RemeasureItems();

  TLVStyle FStyle = lvStandard;
  TAutoColumnSort FAutoColumnSort = acsNoSort;
  TAutoSortStyle FAutoSortStyle = assSmart;
  bool FAutoSortAscending = true;
  bool FCurrentSortAscending = true;
  int FCurrentSortColumn = -1;
  bool FShowSortArrows = false;
  bool FReverseSortArrows = false;
  int FUpdateCount = 1;
  bool FResortPending = false;
  bool FCreating = false;
  // Read from a form while it had no window: the settings are stored at
  // destruction even if the list never showed.
  bool FLoadedWithoutWindow = false;
  bool FApplyingHeaderDraw = false;
  TLVHDrawItemEvent FOnDrawHeader;
  WNDPROC FHeaderProc = nullptr;
};

void RegisterEnhListViewClasses();

}  // namespace dialora
