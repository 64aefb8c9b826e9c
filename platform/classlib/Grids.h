// Grids: rows and columns of cells with fixed headers, scrolling, keyboard
// navigation and an in-place editor; the string grid holds a text per cell.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "classlib/StdCtrls.h"

namespace classlib {

CLASSLIB_ENUM(TGridOption, goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect,
              goDrawFocusSelected, goRowSizing, goColSizing, goRowMoving, goColMoving, goEditing, goTabs,
              goRowSelect, goAlwaysShowEditor, goThumbTracking)
using TGridOptions = TSet<TGridOption>;
CLASSLIB_ENUM(TGridDrawStateItem, gdSelected, gdFocused, gdFixed)
using TGridDrawState = TSet<TGridDrawStateItem>;

using TSelectCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, bool& CanSelect)>;
using TDrawCellEvent = std::function<void(TObject* Sender, int ACol, int ARow, RECT Rect, TGridDrawState State)>;
using TSetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, const std::string& Value)>;
using TGetEditEvent = std::function<void(TObject* Sender, int ACol, int ARow, std::string& Value)>;

class TCustomGrid;

// The edit box a grid shows over its current cell.
class TInplaceEdit : public TCustomEdit {
  CLASSLIB_CLASS(TInplaceEdit, TCustomEdit)

 public:
  explicit TInplaceEdit(TComponent* AOwner);
  TCustomGrid* Grid() const { return FGrid; }
  void WndProc(TMessage& message) override;

 protected:
  friend class TCustomGrid;
  friend class TStringGrid;
  void CreateParams(TCreateParams& params) override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void Change() override;
  TCustomGrid* FGrid = nullptr;
  bool FLoading = false;
};

class TCustomGrid : public TCustomControl {
  CLASSLIB_CLASS(TCustomGrid, TCustomControl)

 public:
  explicit TCustomGrid(TComponent* AOwner);
  ~TCustomGrid() override;

  int GetColCount() const { return FColCount; }
  void SetColCount(int v);
  int GetRowCount() const { return FRowCount; }
  void SetRowCount(int v);
  int GetFixedCols() const { return FFixedCols; }
  void SetFixedCols(int v);
  int GetFixedRows() const { return FFixedRows; }
  void SetFixedRows(int v);
  int GetDefaultColWidth() const { return FDefaultColWidth; }
  void SetDefaultColWidth(int v);
  int GetDefaultRowHeight() const { return FDefaultRowHeight; }
  void SetDefaultRowHeight(int v);
  int ColWidths(int col) const;
  void SetColWidths(int col, int width);
  int RowHeights(int row) const;
  void SetRowHeights(int row, int height);
  int GetGridLineWidth() const { return FGridLineWidth; }
  void SetGridLineWidth(int v);
  TGridOptions GetOptions() const { return FOptions; }
  void SetOptions(TGridOptions v);
  TScrollStyle GetScrollBars() const { return FScrollBars; }
  void SetScrollBars(TScrollStyle v);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle v);

  int GetCol() const { return FCol; }
  void SetCol(int v) { FocusCell(v, FRow); }
  int GetRow() const { return FRow; }
  void SetRow(int v) { FocusCell(FCol, v); }
  int GetTopRow() const { return FTopRow; }
  void SetTopRow(int v);
  int GetLeftCol() const { return FLeftCol; }
  void SetLeftCol(int v);
  int VisibleRowCount();
  int VisibleColCount();
  bool GetEditorMode() const;
  void SetEditorMode(bool v);
  TInplaceEdit* InplaceEditor() const { return FEditor; }

  // The cell under a client point; false outside every cell.
  bool MouseToCell(int x, int y, int& col, int& row);
  // The client rectangle of a cell (empty when it is scrolled away).
  RECT CellRect(int col, int row);

  TSelectCellEvent OnSelectCell;
  TDrawCellEvent OnDrawCell;
  TSetEditEvent OnSetEditText;
  TGetEditEvent OnGetEditText;
  TNotifyEvent OnTopLeftChanged;

  void WndProc(TMessage& message) override;

 protected:
  friend class TInplaceEdit;
  // The longest text the in-place editor accepts; 0 for no limit.
  virtual int GetEditLimit() { return 0; }
  virtual std::string GetEditText(int col, int row);
  virtual void SetEditText(int col, int row, const std::string& value);
  virtual bool SelectCell(int col, int row);
  virtual void DrawCell(int col, int row, RECT rect, TGridDrawState state);
  virtual bool CanEditShow();
  // The counts changed (the old ones given).
  virtual void SizeChanged(int, int) {}
  void ShowEditor();
  void HideEditor();
  void FocusCell(int col, int row);
  void InvalidateCell(int col, int row);
  void InvalidateRow(int row);

  void CreateParams(TCreateParams& params) override;
  void CreateHandleDone() override;
  void Paint() override;
  void KeyDown(WORD& key, TShiftState shift) override;
  void KeyPress(char& key) override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void Resize() override;
  void DoExit() override;

 private:
  void UpdateScrollBars();
  void ScrollTo(int topRow, int leftCol);
  void MakeVisible(int col, int row);
  void ModeScroll(int bar, int code);
  int ColLeft(int col) const;
  int RowTop(int row) const;

  int FColCount = 5, FRowCount = 5, FFixedCols = 1, FFixedRows = 1;
  int FDefaultColWidth = 64, FDefaultRowHeight = 24, FGridLineWidth = 1;
  std::vector<int> FColWidths, FRowHeights;
  TGridOptions FOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect};
  TScrollStyle FScrollBars = ssBoth;
  TBorderStyle FBorderStyle = bsSingle;
  int FCol = 1, FRow = 1, FTopRow = 1, FLeftCol = 1;
  TInplaceEdit* FEditor = nullptr;
  bool FEditorShowing = false;
  bool FForwardingKey = false;
};

class TDrawGrid : public TCustomGrid {
  CLASSLIB_CLASS(TDrawGrid, TCustomGrid)

 public:
  explicit TDrawGrid(TComponent* AOwner) : TCustomGrid(AOwner) {}
};

class TStringGrid : public TDrawGrid {
  CLASSLIB_CLASS(TStringGrid, TDrawGrid)

 public:
  explicit TStringGrid(TComponent* AOwner);
  std::string Cells(int col, int row) const;
  void SetCells(int col, int row, const std::string& value);
  TObject* Objects(int col, int row) const;
  void SetObjects(int col, int row, TObject* value);

 protected:
  std::string GetEditText(int col, int row) override;
  void SetEditText(int col, int row, const std::string& value) override;
  void DrawCell(int col, int row, RECT rect, TGridDrawState state) override;
  void SizeChanged(int oldColCount, int oldRowCount) override;

 private:
  void CheckCell(int col, int row) const;
  std::vector<std::vector<std::string>> FCells;    // [row][col]
  std::vector<std::vector<TObject*>> FObjects;     // [row][col]
};

}  // namespace classlib
