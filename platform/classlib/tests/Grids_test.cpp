// The string grid with its in-place editor, and speed buttons, on a form
// read from its resource.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "classlib/Buttons.h"
#include "classlib/Forms.h"
#include "classlib/Grids.h"
#include "wintest.h"

using namespace classlib;

namespace {

// A grid whose editor takes at most StringLength characters.
class TLimitedGrid : public TStringGrid {
  CLASSLIB_CLASS(TLimitedGrid, TStringGrid)

 public:
  explicit TLimitedGrid(TComponent* AOwner) : TStringGrid(AOwner) {}
  int StringLength = 0;

 protected:
  int GetEditLimit() override { return StringLength; }
};

CLASSLIB_DESCRIBE(TLimitedGrid, c) { c.Property("StringLength", &TLimitedGrid::StringLength).Default(0); }

class TGridForm : public TForm {
  CLASSLIB_CLASS(TGridForm, TForm)

 public:
  explicit TGridForm(TComponent* AOwner) : TForm(AOwner) {}
  TLimitedGrid* Grid = nullptr;
  TButton* BLoad = nullptr;
  TSpeedButton* Day = nullptr;
  TSpeedButton* Week = nullptr;
  TSpeedButton* Pin = nullptr;
  std::vector<std::string> Events;
  bool AllowSelect = true;

  void GridKeyPress(TObject*, char& key) { Events.push_back(std::string("key ") + std::to_string(key)); }
  void GridSelectCell(TObject*, int col, int row, bool& canSelect) {
    Events.push_back("select " + std::to_string(col) + "," + std::to_string(row));
    canSelect = AllowSelect;
  }
  void GridExit(TObject*) { Events.push_back("exit"); }
  void GridDblClick(TObject*) { Events.push_back("dblclick"); }
  void DayClick(TObject* sender) {
    Events.push_back("mode " + std::to_string(static_cast<TComponent*>(sender)->Tag));
  }
  void PinMouseUp(TObject*, TMouseButton button, TShiftState, int, int) {
    Events.push_back(button == mbRight ? "pin right up" : "pin up");
  }
};

CLASSLIB_DESCRIBE(TGridForm, c) {
  c.Field("Grid", &TGridForm::Grid);
  c.Field("BLoad", &TGridForm::BLoad);
  c.Field("Day", &TGridForm::Day);
  c.Field("Week", &TGridForm::Week);
  c.Field("Pin", &TGridForm::Pin);
  c.Method("GridKeyPress", &TGridForm::GridKeyPress);
  c.Method("GridSelectCell", &TGridForm::GridSelectCell);
  c.Method("GridExit", &TGridForm::GridExit);
  c.Method("GridDblClick", &TGridForm::GridDblClick);
  c.Method("DayClick", &TGridForm::DayClick);
  c.Method("PinMouseUp", &TGridForm::PinMouseUp);
}

class GridTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClass(TLimitedGrid::StaticClass());
    Form.reset(NewForm<TGridForm>(Application));
    Form->Grid->SetRowCount(3);
    for (int r = 0; r < 3; ++r) Form->Grid->SetCells(0, r, "Project " + std::to_string(r));
    Form->Show();
    Form->Grid->SetFocus();
    Form->Events.clear();
  }
  // The middle of a cell, in the grid's client coordinates.
  POINT CellCenter(int col, int row) {
    RECT r = Form->Grid->CellRect(col, row);
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  void Click(HWND wnd, POINT p, UINT down = WM_LBUTTONDOWN, UINT up = WM_LBUTTONUP) {
    SendMessageA(wnd, down, down == WM_RBUTTONDOWN ? MK_RBUTTON : MK_LBUTTON, MAKELPARAM(p.x, p.y));
    SendMessageA(wnd, up, 0, MAKELPARAM(p.x, p.y));
  }
  std::unique_ptr<TGridForm> Form;
};

TEST_F(GridTest, TheResourceSetsUpTheGrid) {
  TLimitedGrid* g = Form->Grid;
  EXPECT_EQ(g->StringLength, 20);
  EXPECT_EQ(g->GetColCount(), 1);
  EXPECT_EQ(g->GetFixedRows(), 0);
  EXPECT_EQ(g->ColWidths(0), 177);
  EXPECT_EQ(g->RowHeights(2), 16);
  EXPECT_TRUE(g->GetOptions().Contains(goEditing));
  EXPECT_EQ(g->GetHint(), "doubleclick to open a project\r\n2x click to rename a project");
  EXPECT_TRUE(GetWindowLongA(g->Handle(), GWL_STYLE) & WS_VSCROLL);
  EXPECT_EQ(Form->ClientWidth(), 280);
  EXPECT_TRUE(GetWindowLongA(Form->Handle(), GWL_EXSTYLE) & WS_EX_TOOLWINDOW);
}

// A grid read with fewer fixed cells than the default shows its first
// columns and rows, not the ones after them.
TEST(GridFixedCellsTest, LoweringTheFixedCountsBringsTheFirstCellsIntoView) {
  TStringGrid grid(nullptr);
  grid.SetColCount(3);
  grid.SetRowCount(5);
  grid.SetFixedCols(0);
  grid.SetFixedRows(0);
  EXPECT_EQ(grid.GetLeftCol(), 0);
  EXPECT_EQ(grid.GetCol(), 0);
  EXPECT_EQ(grid.GetTopRow(), 0);
  EXPECT_EQ(grid.GetRow(), 0);
  const RECT first = grid.CellRect(0, 0);
  EXPECT_GT(first.right, first.left);
  EXPECT_EQ(first.left, 0);
}

TEST_F(GridTest, ASecondClickEditsTheCellWithinTheEditLimit) {
  TLimitedGrid* g = Form->Grid;
  Click(g->Handle(), CellCenter(0, 1));
  EXPECT_EQ(g->GetRow(), 1);
  EXPECT_FALSE(g->GetEditorMode());
  Click(g->Handle(), CellCenter(0, 1));
  ASSERT_TRUE(g->GetEditorMode());
  HWND edit = g->InplaceEditor()->Handle();
  EXPECT_EQ(Form->FocusedControl(), g->InplaceEditor());
  EXPECT_EQ(wintest::WindowText(edit), "Project 1");
  // Typing replaces the selected text; the editor stops at the limit.
  for (char ch : std::string("abcdefghijklmnopqrstuvwxyz")) SendMessageA(edit, WM_CHAR, ch, 0);
  EXPECT_EQ(g->Cells(0, 1), "abcdefghijklmnopqrst");
  SendMessageA(edit, WM_CHAR, '\r', 0);
  EXPECT_FALSE(g->GetEditorMode());
  EXPECT_EQ(Form->FocusedControl(), g);
  ASSERT_EQ(Form->Events.size(), 28u);
  EXPECT_EQ(Form->Events[0], "select 0,1");
  EXPECT_EQ(Form->Events[1], "key 97");
  EXPECT_EQ(Form->Events[27], "key 13");
}

TEST_F(GridTest, KeysMoveAndTypeAndTheSelectionCanBeRefused) {
  TLimitedGrid* g = Form->Grid;
  SendMessageA(g->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(g->GetRow(), 1);
  Form->AllowSelect = false;
  SendMessageA(g->Handle(), WM_KEYDOWN, VK_DOWN, 0);
  EXPECT_EQ(g->GetRow(), 1);
  Form->AllowSelect = true;
  // A typed character opens the editor with that character.
  SendMessageA(g->Handle(), WM_CHAR, 'Q', 0);
  ASSERT_TRUE(g->GetEditorMode());
  EXPECT_EQ(g->Cells(0, 1), "Q");
  // Escape leaves the editor; Up moves on.
  SendMessageA(g->InplaceEditor()->Handle(), WM_KEYDOWN, VK_UP, 0);
  EXPECT_FALSE(g->GetEditorMode());
  EXPECT_EQ(g->GetRow(), 0);
  const std::vector<std::string> expected{"select 0,1", "select 0,2", "key 81", "select 0,0"};
  EXPECT_EQ(Form->Events, expected);
}

TEST_F(GridTest, LeavingTheGridAndDoubleClickingRunTheirEvents) {
  TLimitedGrid* g = Form->Grid;
  Click(g->Handle(), CellCenter(0, 0));
  Click(g->Handle(), CellCenter(0, 0));
  ASSERT_TRUE(g->GetEditorMode());
  // From the editor to the button: the grid is left, once.
  Form->BLoad->SetFocus();
  POINT p = CellCenter(0, 2);
  SendMessageA(g->Handle(), WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(p.x, p.y));
  const std::vector<std::string> expected{"exit", "dblclick"};
  EXPECT_EQ(Form->Events, expected);
}

TEST_F(GridTest, SpeedButtonsClickStayDownInTheirGroupAndTakeTheirGlyph) {
  HWND wnd = Form->Handle();
  auto center = [](TControl* c) { return POINT{c->GetLeft() + c->GetWidth() / 2, c->GetTop() + c->GetHeight() / 2}; };
  Click(wnd, center(Form->Day));
  EXPECT_TRUE(Form->Day->GetDown());
  Click(wnd, center(Form->Week));
  EXPECT_TRUE(Form->Week->GetDown());
  EXPECT_FALSE(Form->Day->GetDown());
  Click(wnd, center(Form->Pin), WM_RBUTTONDOWN, WM_RBUTTONUP);
  // A press that leaves the button before release is no click.
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(center(Form->Day).x, center(Form->Day).y));
  SendMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(200, 180));
  SendMessageA(wnd, WM_LBUTTONUP, 0, MAKELPARAM(200, 180));
  EXPECT_FALSE(Form->Day->GetDown());
  const std::vector<std::string> expected{"mode 1", "mode 2", "pin right up"};
  EXPECT_EQ(Form->Events, expected);
  EXPECT_EQ(Form->Pin->Glyph()->GetWidth(), 15);
  EXPECT_EQ(Form->Pin->Glyph()->ResourceName(), "TESTGLYPH");
  EXPECT_EQ(Form->Pin->Glyph()->Canvas()->Pixels(5, 5), clBlack);
  // Painted: the glyph's square shows on the form, its background does not.
  TBitmap shot(Form->ClientWidth(), Form->ClientHeight());
  Form->PaintTo(shot.Canvas()->Handle(), 0, 0);
  const int gx = Form->Pin->GetLeft() + 1, gy = Form->Pin->GetTop() + 1;
  EXPECT_EQ(shot.Canvas()->Pixels(gx + 7, gy + 7), clBlack);
  EXPECT_NE(shot.Canvas()->Pixels(gx + 1, gy + 1), clFuchsia);
}

}  // namespace
