#include "classlib/Grids.h"

#include <algorithm>

#include "classlib/Forms.h"

namespace classlib {

// --- in-place editor ------------------------------------------------------------

TInplaceEdit::TInplaceEdit(TComponent* AOwner) : TCustomEdit(AOwner) {
  FVisible = false;
  FTabStop = false;
  FBorderStyle = bsNone;
  AutoSelect = false;
}

void TInplaceEdit::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.Style &= ~WS_TABSTOP;
}

void TInplaceEdit::KeyDown(WORD& key, TShiftState shift) {
  TCustomEdit::KeyDown(key, shift);
  if (!key || !FGrid) return;
  switch (key) {
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
      // Moving to another cell leaves the editor.
      FGrid->KeyDown(key, shift);
      key = 0;
      break;
    case VK_TAB:
      if (FGrid->GetOptions().Contains(goTabs)) {
        FGrid->KeyDown(key, shift);
        key = 0;
      }
      break;
    case VK_ESCAPE:
      FGrid->HideEditor();
      FGrid->SetFocus();
      key = 0;
      break;
  }
}

void TInplaceEdit::KeyPress(char& key) {
  // The grid's key handler sees what is typed into its editor (once: the
  // key that opened the editor it saw already).
  if (FGrid && !FGrid->FForwardingKey) FGrid->KeyPress(key);
  if (key == '\t' || key == '\r' || key == 27) key = 0;
}

void TInplaceEdit::Change() {
  if (FGrid && !FLoading) FGrid->SetEditText(FGrid->GetCol(), FGrid->GetRow(), GetText());
  TCustomEdit::Change();
}

void TInplaceEdit::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // Enter commits the cell and Escape leaves it; neither ends the dialog.
      m.Result = m.WParam == VK_RETURN || m.WParam == VK_ESCAPE;
      return;
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_HASSETSEL;
      if (FGrid && FGrid->GetOptions().Contains(goTabs)) m.Result |= DLGC_WANTTAB;
      return;
    case WM_LBUTTONDBLCLK:
      if (FGrid) {
        FGrid->DblClick();
        return;
      }
      break;
  }
  TCustomEdit::WndProc(m);
}

// --- grid ---------------------------------------------------------------------------

TCustomGrid::TCustomGrid(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csCaptureMouse, csClickEvents, csDoubleClicks, csOpaque};
  FWidth = 320;
  FHeight = 120;
  FTabStop = true;
  FParentColor = false;
  FColor = clWindow;
  FBrush->SetColor(FColor);
}

TCustomGrid::~TCustomGrid() = default;

void TCustomGrid::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.Style |= WS_TABSTOP;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) p.Style |= WS_VSCROLL;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) p.Style |= WS_HSCROLL;
  if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
  p.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGrid::CreateHandleDone() { UpdateScrollBars(); }

int TCustomGrid::ColWidths(int col) const {
  return col >= 0 && col < static_cast<int>(FColWidths.size()) && FColWidths[col] >= 0 ? FColWidths[col]
                                                                                        : FDefaultColWidth;
}

int TCustomGrid::RowHeights(int row) const {
  return row >= 0 && row < static_cast<int>(FRowHeights.size()) && FRowHeights[row] >= 0 ? FRowHeights[row]
                                                                                          : FDefaultRowHeight;
}

void TCustomGrid::SetColWidths(int col, int width) {
  if (col < 0 || col >= FColCount) throw EInvalidOperation("Grid index out of range");
  if (static_cast<int>(FColWidths.size()) < FColCount) FColWidths.resize(FColCount, -1);
  FColWidths[col] = width;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetRowHeights(int row, int height) {
  if (row < 0 || row >= FRowCount) throw EInvalidOperation("Grid index out of range");
  if (static_cast<int>(FRowHeights.size()) < FRowCount) FRowHeights.resize(FRowCount, -1);
  FRowHeights[row] = height;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetColCount(int v) {
  if (v < 1) v = 1;
  if (v == FColCount) return;
  const int old = FColCount;
  FColCount = v;
  if (FFixedCols >= v) FFixedCols = v - 1;
  FColWidths.resize(v, -1);
  SizeChanged(old, FRowCount);
  FCol = std::clamp(FCol, FFixedCols, v - 1);
  FLeftCol = std::clamp(FLeftCol, FFixedCols, v - 1);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetRowCount(int v) {
  if (v < 1) v = 1;
  if (v == FRowCount) return;
  const int old = FRowCount;
  FRowCount = v;
  if (FFixedRows >= v) FFixedRows = v - 1;
  FRowHeights.resize(v, -1);
  SizeChanged(FColCount, old);
  if (FRow >= v) {
    HideEditor();
    FRow = v - 1;
  }
  FRow = std::max(FRow, FFixedRows);
  FTopRow = std::clamp(FTopRow, FFixedRows, v - 1);
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedCols(int v) {
  if (v < 0 || v >= FColCount) throw EInvalidOperation("Fixed column count must be less than column count");
  // A new count of fixed columns starts the grid over at its first free
  // column: lowering it must bring the freed columns back into view.
  FFixedCols = v;
  FCol = v;
  FLeftCol = v;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetFixedRows(int v) {
  if (v < 0 || v >= FRowCount) throw EInvalidOperation("Fixed row count must be less than row count");
  FFixedRows = v;
  FRow = v;
  FTopRow = v;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetDefaultColWidth(int v) {
  FDefaultColWidth = v;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetDefaultRowHeight(int v) {
  FDefaultRowHeight = v;
  UpdateScrollBars();
  Invalidate();
}

void TCustomGrid::SetGridLineWidth(int v) {
  FGridLineWidth = std::max(v, 0);
  Invalidate();
}

void TCustomGrid::SetOptions(TGridOptions v) {
  if (v == FOptions) return;
  FOptions = v;
  if (!v.Contains(goEditing)) HideEditor();
  if (v.Contains(goAlwaysShowEditor) && v.Contains(goEditing) && Focused()) ShowEditor();
  Invalidate();
}

void TCustomGrid::SetScrollBars(TScrollStyle v) {
  if (v == FScrollBars) return;
  FScrollBars = v;
  RecreateWnd();
}

void TCustomGrid::SetBorderStyle(TBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  RecreateWnd();
}

int TCustomGrid::ColLeft(int col) const {
  int x = 0;
  for (int c = 0; c < FFixedCols; ++c) {
    if (c == col) return x;
    x += ColWidths(c) + FGridLineWidth;
  }
  for (int c = FLeftCol; c < FColCount; ++c) {
    if (c == col) return x;
    x += ColWidths(c) + FGridLineWidth;
  }
  return -1;
}

int TCustomGrid::RowTop(int row) const {
  int y = 0;
  for (int r = 0; r < FFixedRows; ++r) {
    if (r == row) return y;
    y += RowHeights(r) + FGridLineWidth;
  }
  for (int r = FTopRow; r < FRowCount; ++r) {
    if (r == row) return y;
    y += RowHeights(r) + FGridLineWidth;
  }
  return -1;
}

RECT TCustomGrid::CellRect(int col, int row) {
  if (col < 0 || row < 0 || col >= FColCount || row >= FRowCount) return {0, 0, 0, 0};
  if ((col >= FFixedCols && col < FLeftCol) || (row >= FFixedRows && row < FTopRow)) return {0, 0, 0, 0};
  const int x = ColLeft(col), y = RowTop(row);
  if (x < 0 || y < 0) return {0, 0, 0, 0};
  return {x, y, x + ColWidths(col), y + RowHeights(row)};
}

bool TCustomGrid::MouseToCell(int x, int y, int& col, int& row) {
  col = row = -1;
  for (int c = 0, n = FColCount; c < n; ++c) {
    RECT r = CellRect(c, FFixedRows < FRowCount ? FFixedRows : 0);
    if (r.right > r.left && x >= r.left && x < r.right + FGridLineWidth) {
      col = c;
      break;
    }
  }
  for (int rw = 0, n = FRowCount; rw < n; ++rw) {
    RECT r = CellRect(FFixedCols < FColCount ? FFixedCols : 0, rw);
    if (r.bottom > r.top && y >= r.top && y < r.bottom + FGridLineWidth) {
      row = rw;
      break;
    }
  }
  return col >= 0 && row >= 0;
}

int TCustomGrid::VisibleRowCount() {
  const int h = ClientHeight();
  int y = 0;
  for (int r = 0; r < FFixedRows; ++r) y += RowHeights(r) + FGridLineWidth;
  int n = 0;
  for (int r = FTopRow; r < FRowCount; ++r) {
    y += RowHeights(r) + FGridLineWidth;
    if (y > h) break;
    ++n;
  }
  return n;
}

int TCustomGrid::VisibleColCount() {
  const int w = ClientWidth();
  int x = 0;
  for (int c = 0; c < FFixedCols; ++c) x += ColWidths(c) + FGridLineWidth;
  int n = 0;
  for (int c = FLeftCol; c < FColCount; ++c) {
    x += ColWidths(c) + FGridLineWidth;
    if (x > w) break;
    ++n;
  }
  return n;
}

void TCustomGrid::UpdateScrollBars() {
  if (!FHandle) return;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) {
    SCROLLINFO si{sizeof si, SIF_ALL | SIF_DISABLENOSCROLL, 0, std::max(0, FRowCount - FFixedRows - 1),
                  static_cast<UINT>(std::max(1, VisibleRowCount())), FTopRow - FFixedRows, 0};
    SetScrollInfo(FHandle, SB_VERT, &si, TRUE);
  }
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) {
    SCROLLINFO si{sizeof si, SIF_ALL, 0, std::max(0, FColCount - FFixedCols - 1),
                  static_cast<UINT>(std::max(1, VisibleColCount())), FLeftCol - FFixedCols, 0};
    SetScrollInfo(FHandle, SB_HORZ, &si, TRUE);
  }
}

void TCustomGrid::ScrollTo(int topRow, int leftCol) {
  topRow = std::clamp(topRow, FFixedRows, std::max(FFixedRows, FRowCount - 1));
  leftCol = std::clamp(leftCol, FFixedCols, std::max(FFixedCols, FColCount - 1));
  if (topRow == FTopRow && leftCol == FLeftCol) return;
  FTopRow = topRow;
  FLeftCol = leftCol;
  UpdateScrollBars();
  Invalidate();
  if (FEditorShowing) {
    RECT r = CellRect(FCol, FRow);
    if (r.right > r.left)
      FEditor->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
    else
      HideEditor();
  }
  if (OnTopLeftChanged) OnTopLeftChanged(this);
}

void TCustomGrid::SetTopRow(int v) { ScrollTo(v, FLeftCol); }
void TCustomGrid::SetLeftCol(int v) { ScrollTo(FTopRow, v); }

void TCustomGrid::MakeVisible(int col, int row) {
  int top = FTopRow, left = FLeftCol;
  if (row >= FFixedRows) {
    if (row < top) top = row;
    const int visible = std::max(1, VisibleRowCount());
    if (row >= top + visible) top = row - visible + 1;
  }
  if (col >= FFixedCols) {
    if (col < left) left = col;
    const int visible = std::max(1, VisibleColCount());
    if (col >= left + visible) left = col - visible + 1;
  }
  ScrollTo(top, left);
}

bool TCustomGrid::SelectCell(int col, int row) {
  bool can = true;
  if (OnSelectCell) OnSelectCell(this, col, row, can);
  return can;
}

void TCustomGrid::FocusCell(int col, int row) {
  col = std::clamp(col, FFixedCols, FColCount - 1);
  row = std::clamp(row, FFixedRows, FRowCount - 1);
  if (col == FCol && row == FRow) return;
  if (!SelectCell(col, row)) return;
  HideEditor();
  if (FOptions.Contains(goRowSelect))
    InvalidateRow(FRow);
  else
    InvalidateCell(FCol, FRow);
  FCol = col;
  FRow = row;
  MakeVisible(col, row);
  if (FOptions.Contains(goRowSelect))
    InvalidateRow(FRow);
  else
    InvalidateCell(FCol, FRow);
  if (FOptions.Contains(goAlwaysShowEditor) && Focused()) ShowEditor();
}

void TCustomGrid::InvalidateCell(int col, int row) {
  if (!FHandle) return;
  RECT r = CellRect(col, row);
  InflateRect(&r, 1, 1);
  InvalidateRect(FHandle, &r, FALSE);
}

void TCustomGrid::InvalidateRow(int row) {
  if (!FHandle) return;
  RECT r = CellRect(FFixedCols, row);
  r.left = 0;
  r.right = ClientWidth();
  InflateRect(&r, 0, 1);
  InvalidateRect(FHandle, &r, FALSE);
}

bool TCustomGrid::CanEditShow() {
  return FOptions.Contains(goEditing) && !FOptions.Contains(goRowSelect) && FEnabled && FRow >= FFixedRows &&
         FCol >= FFixedCols;
}

bool TCustomGrid::GetEditorMode() const { return FEditorShowing; }

void TCustomGrid::SetEditorMode(bool v) {
  if (v)
    ShowEditor();
  else
    HideEditor();
}

void TCustomGrid::ShowEditor() {
  if (!CanEditShow()) return;
  if (!FEditor) {
    FEditor = new TInplaceEdit(this);
    FEditor->FGrid = this;
    FEditor->SetParent(this);
  }
  RECT r = CellRect(FCol, FRow);
  if (r.right <= r.left) return;
  FEditor->FLoading = true;
  FEditor->Font()->Assign(FFont.get());
  FEditor->SetMaxLength(GetEditLimit());
  FEditor->SetText(GetEditText(FCol, FRow));
  FEditor->FLoading = false;
  FEditor->SetBounds(r.left, r.top, r.right - r.left, r.bottom - r.top);
  FEditor->SetVisible(true);
  FEditorShowing = true;
  FEditor->SetFocus();
  FEditor->SelectAll();
}

void TCustomGrid::HideEditor() {
  if (!FEditorShowing) return;
  FEditorShowing = false;
  const bool hadFocus = FEditor->Focused();
  FEditor->SetVisible(false);
  if (hadFocus && FHandle) ::SetFocus(FHandle);
  InvalidateCell(FCol, FRow);
}

std::string TCustomGrid::GetEditText(int col, int row) {
  std::string v;
  if (OnGetEditText) OnGetEditText(this, col, row, v);
  return v;
}

void TCustomGrid::SetEditText(int col, int row, const std::string& value) {
  if (OnSetEditText) OnSetEditText(this, col, row, value);
}

void TCustomGrid::DrawCell(int col, int row, RECT rect, TGridDrawState state) {
  if (OnDrawCell) OnDrawCell(this, col, row, rect, state);
}

void TCustomGrid::Paint() {
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  const RECT client = GetClientRect();
  const bool focused = Focused() || (FEditor && FEditor->Focused());
  int y = 0;
  auto paintRow = [&](int row) {
    const int h = RowHeights(row);
    int x = 0;
    auto paintCell = [&](int col) {
      const int w = ColWidths(col);
      RECT r{x, y, x + w, y + h};
      const bool fixed = col < FFixedCols || row < FFixedRows;
      TGridDrawState state;
      if (fixed) state.Include(gdFixed);
      const bool current = row == FRow && (col == FCol || FOptions.Contains(goRowSelect));
      if (current && !fixed) {
        state.Include(gdSelected);
        if (col == FCol && focused) state.Include(gdFocused);
      }
      c->Font()->Assign(FFont.get());
      const bool highlight = state.Contains(gdSelected) && !fixed &&
                             (FOptions.Contains(goDrawFocusSelected) || FOptions.Contains(goRowSelect) ||
                              !state.Contains(gdFocused));
      if (fixed) {
        c->Brush()->SetColor(clBtnFace);
      } else if (highlight && !(FEditorShowing && col == FCol && row == FRow)) {
        c->Brush()->SetColor(clHighlight);
        c->Font()->SetColor(clHighlightText);
      } else {
        c->Brush()->SetColor(FColor);
      }
      if (!FEnabled) c->Font()->SetColor(clGrayText);
      DrawCell(col, row, r, state);
      if (fixed && FGridLineWidth > 0) DrawEdge(c->Handle(), &r, BDR_RAISEDINNER, BF_BOTTOMRIGHT | BF_TOPLEFT);
      if (state.Contains(gdFocused) && !FEditorShowing && !FOptions.Contains(goRowSelect)) ::DrawFocusRect(dc, &r);
      // Grid lines right of and below the cell.
      const bool vert = fixed ? FOptions.Contains(goFixedVertLine) : FOptions.Contains(goVertLine);
      const bool horz = fixed ? FOptions.Contains(goFixedHorzLine) : FOptions.Contains(goHorzLine);
      HBRUSH line = CreateSolidBrush(ColorToRGB(fixed ? clBlack : clBtnFace));
      RECT lr{};
      if (vert && FGridLineWidth) {
        lr = {r.right, r.top, r.right + FGridLineWidth, r.bottom + FGridLineWidth};
        FillRect(dc, &lr, line);
      }
      if (horz && FGridLineWidth) {
        lr = {r.left, r.bottom, r.right + FGridLineWidth, r.bottom + FGridLineWidth};
        FillRect(dc, &lr, line);
      }
      DeleteObject(line);
      x += w + FGridLineWidth;
    };
    for (int col = 0; col < FFixedCols; ++col) paintCell(col);
    for (int col = FLeftCol; col < FColCount && x < client.right; ++col) paintCell(col);
    // The space right of the last column.
    if (x < client.right) {
      RECT rest{x, y, client.right, y + h + FGridLineWidth};
      c->Brush()->SetColor(FColor);
      c->FillRect(rest);
    }
    y += h + FGridLineWidth;
  };
  for (int row = 0; row < FFixedRows; ++row) paintRow(row);
  for (int row = FTopRow; row < FRowCount && y < client.bottom; ++row) paintRow(row);
  if (y < client.bottom) {
    RECT rest{0, y, client.right, client.bottom};
    c->Brush()->SetColor(FColor);
    c->FillRect(rest);
  }
}

void TCustomGrid::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  if (!key) return;
  const bool ctrl = shift.Contains(ssCtrl);
  int col = FCol, row = FRow;
  const int page = std::max(1, VisibleRowCount());
  switch (key) {
    case VK_UP: --row; break;
    case VK_DOWN: ++row; break;
    case VK_LEFT:
      if (FEditorShowing) return;
      --col;
      break;
    case VK_RIGHT:
      if (FEditorShowing) return;
      ++col;
      break;
    case VK_PRIOR: row -= page; break;
    case VK_NEXT: row += page; break;
    case VK_HOME:
      if (FEditorShowing) return;
      if (ctrl) row = FFixedRows;
      col = FFixedCols;
      break;
    case VK_END:
      if (FEditorShowing) return;
      if (ctrl) row = FRowCount - 1;
      col = FColCount - 1;
      break;
    case VK_TAB:
      if (!FOptions.Contains(goTabs)) return;
      if (shift.Contains(ssShift)) {
        if (--col < FFixedCols) col = FColCount - 1, --row;
      } else if (++col >= FColCount) {
        col = FFixedCols, ++row;
      }
      break;
    case VK_F2:
      ShowEditor();
      key = 0;
      return;
    default: return;
  }
  FocusCell(col, row);
  key = 0;
}

void TCustomGrid::KeyPress(char& key) {
  TCustomControl::KeyPress(key);
  if (!key) return;
  if (key == '\r') {
    if (!FOptions.Contains(goAlwaysShowEditor)) {
      if (FEditorShowing)
        HideEditor();
      else
        ShowEditor();
    }
    key = 0;
    return;
  }
  if (FEditorShowing) return;  // the editor takes the key itself
  if (static_cast<unsigned char>(key) >= 32 && CanEditShow()) {
    ShowEditor();
    if (FEditorShowing) {
      // The first key replaces the cell's text.
      FForwardingKey = true;
      SendMessageA(FEditor->Handle(), WM_CHAR, static_cast<unsigned char>(key), 0);
      FForwardingKey = false;
    }
    key = 0;
  }
}

void TCustomGrid::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && !shift.Contains(ssDouble)) {
    if (CanFocus() && !Focused() && !(FEditor && FEditor->Focused())) SetFocus();
    int col, row;
    if (MouseToCell(x, y, col, row) && col >= FFixedCols && row >= FFixedRows) {
      // A click on the current cell starts editing it.
      if (col == FCol && row == FRow) {
        if (FOptions.Contains(goEditing)) ShowEditor();
      } else {
        FocusCell(col, row);
      }
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCustomGrid::Resize() {
  TCustomControl::Resize();
  UpdateScrollBars();
}

void TCustomGrid::DoExit() { TCustomControl::DoExit(); }

void TCustomGrid::ModeScroll(int bar, int code) {
  SCROLLINFO si{sizeof si, SIF_ALL, 0, 0, 0, 0, 0};
  GetScrollInfo(FHandle, bar, &si);
  int pos = bar == SB_VERT ? FTopRow - FFixedRows : FLeftCol - FFixedCols;
  const int page = std::max(1, bar == SB_VERT ? VisibleRowCount() : VisibleColCount());
  switch (code) {
    case SB_LINEUP: --pos; break;
    case SB_LINEDOWN: ++pos; break;
    case SB_PAGEUP: pos -= page; break;
    case SB_PAGEDOWN: pos += page; break;
    case SB_THUMBTRACK:
      if (!FOptions.Contains(goThumbTracking)) return;
      pos = si.nTrackPos;
      break;
    case SB_THUMBPOSITION: pos = si.nTrackPos; break;
    case SB_TOP: pos = 0; break;
    case SB_BOTTOM: pos = si.nMax; break;
    default: return;
  }
  if (bar == SB_VERT)
    ScrollTo(FFixedRows + std::max(0, pos), FLeftCol);
  else
    ScrollTo(FTopRow, FFixedCols + std::max(0, pos));
}

void TCustomGrid::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // An editable grid opens and commits its editor with Enter.
      m.Result = m.WParam == VK_RETURN && FOptions.Contains(goEditing);
      return;
    case WM_GETDLGCODE:
      m.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      if (FOptions.Contains(goTabs)) m.Result |= DLGC_WANTTAB;
      return;
    case WM_VSCROLL:
      ModeScroll(SB_VERT, LOWORD(m.WParam));
      return;
    case WM_HSCROLL:
      ModeScroll(SB_HORZ, LOWORD(m.WParam));
      return;
    case WM_MOUSEWHEEL:
      ScrollTo(FTopRow - static_cast<short>(HIWORD(m.WParam)) / WHEEL_DELTA, FLeftCol);
      return;
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      TCustomControl::WndProc(m);
      InvalidateCell(FCol, FRow);
      if (m.Msg == WM_SETFOCUS && FOptions.Contains(goAlwaysShowEditor)) ShowEditor();
      return;
    case CM_ENABLEDCHANGED:
      TCustomControl::WndProc(m);
      if (!FEnabled) HideEditor();
      Invalidate();
      return;
    case CM_FONTCHANGED:
      TCustomControl::WndProc(m);
      Invalidate();
      return;
  }
  TCustomControl::WndProc(m);
}

// --- string grid ------------------------------------------------------------------

TStringGrid::TStringGrid(TComponent* AOwner) : TDrawGrid(AOwner) {
  FCells.assign(GetRowCount(), std::vector<std::string>(GetColCount()));
  FObjects.assign(GetRowCount(), std::vector<TObject*>(GetColCount(), nullptr));
}

void TStringGrid::SizeChanged(int, int) {
  FCells.resize(GetRowCount());
  FObjects.resize(GetRowCount());
  for (auto& row : FCells) row.resize(GetColCount());
  for (auto& row : FObjects) row.resize(GetColCount(), nullptr);
}

void TStringGrid::CheckCell(int col, int row) const {
  if (col < 0 || row < 0 || col >= GetColCount() || row >= GetRowCount())
    throw EInvalidOperation("Grid index out of range");
}

std::string TStringGrid::Cells(int col, int row) const {
  CheckCell(col, row);
  return FCells[row][col];
}

void TStringGrid::SetCells(int col, int row, const std::string& value) {
  CheckCell(col, row);
  FCells[row][col] = value;
  if (GetEditorMode() && col == GetCol() && row == GetRow() && InplaceEditor()->GetText() != value) {
    InplaceEditor()->FLoading = true;
    InplaceEditor()->SetText(value);
    InplaceEditor()->FLoading = false;
  }
  InvalidateCell(col, row);
}

TObject* TStringGrid::Objects(int col, int row) const {
  CheckCell(col, row);
  return FObjects[row][col];
}

void TStringGrid::SetObjects(int col, int row, TObject* value) {
  CheckCell(col, row);
  FObjects[row][col] = value;
}

std::string TStringGrid::GetEditText(int col, int row) {
  std::string v = Cells(col, row);
  if (OnGetEditText) OnGetEditText(this, col, row, v);
  return v;
}

void TStringGrid::SetEditText(int col, int row, const std::string& value) {
  FCells[row][col] = value;
  TDrawGrid::SetEditText(col, row, value);
}

void TStringGrid::DrawCell(int col, int row, RECT rect, TGridDrawState state) {
  if (OnDrawCell) {
    Canvas()->FillRect(rect);
    TDrawGrid::DrawCell(col, row, rect, state);
    return;
  }
  Canvas()->TextRect(rect, rect.left + 2, rect.top + 2, FCells[row][col]);
}

CLASSLIB_DESCRIBE(TInplaceEdit, c) {}

CLASSLIB_DESCRIBE(TCustomGrid, c) {
  c.Property("ColCount", &TCustomGrid::GetColCount, &TCustomGrid::SetColCount).Default(5);
  c.Property("RowCount", &TCustomGrid::GetRowCount, &TCustomGrid::SetRowCount).Default(5);
  c.Property("FixedCols", &TCustomGrid::GetFixedCols, &TCustomGrid::SetFixedCols).Default(1);
  c.Property("FixedRows", &TCustomGrid::GetFixedRows, &TCustomGrid::SetFixedRows).Default(1);
  c.Property("DefaultColWidth", &TCustomGrid::GetDefaultColWidth, &TCustomGrid::SetDefaultColWidth).Default(64);
  c.Property("DefaultRowHeight", &TCustomGrid::GetDefaultRowHeight, &TCustomGrid::SetDefaultRowHeight).Default(24);
  c.Property("GridLineWidth", &TCustomGrid::GetGridLineWidth, &TCustomGrid::SetGridLineWidth).Default(1);
  c.Property("Options", &TCustomGrid::GetOptions, &TCustomGrid::SetOptions)
      .Default(TGridOptions{goFixedVertLine, goFixedHorzLine, goVertLine, goHorzLine, goRangeSelect});
  c.Property("ScrollBars", &TCustomGrid::GetScrollBars, &TCustomGrid::SetScrollBars).Default(ssBoth);
  c.Property("BorderStyle", &TCustomGrid::GetBorderStyle, &TCustomGrid::SetBorderStyle).Default(bsSingle);
  c.Property("OnSelectCell", &TCustomGrid::OnSelectCell);
  c.Property("OnDrawCell", &TCustomGrid::OnDrawCell);
  c.Property("OnSetEditText", &TCustomGrid::OnSetEditText);
  c.Property("OnGetEditText", &TCustomGrid::OnGetEditText);
  c.Property("OnTopLeftChanged", &TCustomGrid::OnTopLeftChanged);
}
CLASSLIB_DESCRIBE(TDrawGrid, c) {}
CLASSLIB_DESCRIBE(TStringGrid, c) {}

}  // namespace classlib
