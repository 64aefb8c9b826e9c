// Tool bars on a real form read from its resource: buttons and separators in
// one line while docked, in wrapped lines with etched lines between them
// while floating, a floating width that snaps to where the lines wrap, and
// the places of the bars kept in an INI file and in the registry.
#include "ToolTlbr.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ToolCtls.h"
#include "classlib/FormResource.h"
#include "classlib/Forms.h"
#include "classlib/IniFiles.h"
#include "classlib/Registry.h"
#include "classlib/SysUtils.h"
#include "PrintedPixel.h"
#include "wintest.h"

using namespace classlib;
using namespace dialora;

namespace {

class TBarForm : public TForm {
  CLASSLIB_CLASS(TBarForm, TForm)

 public:
  explicit TBarForm(TComponent* AOwner) : TForm(AOwner) {}
  TDock* Dock_Main = nullptr;
  TDock* DockLeft = nullptr;
  TDock* DockFixed = nullptr;
  TToolbar* ToolBar_Main = nullptr;
  TToolbar* ToolBar_IDX = nullptr;
  TToolbar* ToolBar_Fixed = nullptr;
  TToolbarButton* BNew = nullptr;
  TToolbarButton* BOpen = nullptr;
  TToolbarButton* BSave = nullptr;
  TToolbarSep* Sep1 = nullptr;
};

}  // namespace

CLASSLIB_DESCRIBE(TBarForm, c) {
  c.Field("Dock_Main", &TBarForm::Dock_Main);
  c.Field("DockLeft", &TBarForm::DockLeft);
  c.Field("DockFixed", &TBarForm::DockFixed);
  c.Field("ToolBar_Main", &TBarForm::ToolBar_Main);
  c.Field("ToolBar_IDX", &TBarForm::ToolBar_IDX);
  c.Field("ToolBar_Fixed", &TBarForm::ToolBar_Fixed);
  c.Field("BNew", &TBarForm::BNew);
  c.Field("BOpen", &TBarForm::BOpen);
  c.Field("BSave", &TBarForm::BSave);
  c.Field("Sep1", &TBarForm::Sep1);
}

namespace {

// The buttons stand in the resource out of their design order: the bar
// follows their positions.
const char* const kBarForm = R"FORM(
TBarForm BarForm {
  Caption = "Bars" Left = 120 Top = 90 ClientWidth = 500 ClientHeight = 300
  TDock Dock_Main {
    TToolbar ToolBar_Main { Caption = "Main" DockRow = 0 DockPos = 0 HideWhenInactive = False
      TToolbarButton BSave { Left = 52 Caption = "Save" }
      TToolbarButton BNew { Left = 0 Caption = "New" }
      TToolbarSep Sep1 { Left = 23 }
      TToolbarButton BOpen { Left = 29 Caption = "Open" }
    }
    TToolbar ToolBar_IDX { Caption = "Index" DockRow = 1 DockPos = 0 HideWhenInactive = False }
  }
  TDock DockLeft { Position = dpLeft }
  TDock DockFixed { Position = dpBottom AllowDrag = False
    TToolbar ToolBar_Fixed { Caption = "Fixed" HideWhenInactive = False }
  }
}
)FORM";

std::vector<int> Bounds(TControl* c) { return {c->GetLeft(), c->GetTop(), c->GetWidth(), c->GetHeight()}; }
std::vector<int> ClientSize(HWND wnd) {
  RECT r;
  GetClientRect(wnd, &r);
  return {r.right, r.bottom};
}

class ToolbarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterClasses({&TBarForm::StaticClass()});
    RegisterToolbarClasses();
    form = NewForm<TBarForm>(Application);
    ReadComponentText(form, kBarForm);
    form->Show();
    ASSERT_TRUE(wintest::PumpUntil([&] { return form->Showing(); }));
    wintest::PumpPending();
  }
  void TearDown() override { delete form; }

  static COLORREF ClientPixel(TWinControl* bar, int x, int y) { return PrintedPixel(bar->Handle(), x, y); }

  TBarForm* form = nullptr;
};

TEST_F(ToolbarTest, ADockedBarLinesUpItsControlsInDesignOrder) {
  TToolbar* bar = form->ToolBar_Main;
  EXPECT_EQ(bar->OrderList(), (std::vector<TControl*>{form->BNew, form->Sep1, form->BOpen, form->BSave}));
  EXPECT_EQ(Bounds(form->BNew), (std::vector<int>{0, 0, 23, 22}));
  EXPECT_EQ(Bounds(form->Sep1), (std::vector<int>{23, 0, 6, 22}));
  EXPECT_EQ(Bounds(form->BOpen), (std::vector<int>{29, 0, 23, 22}));
  EXPECT_EQ(Bounds(form->BSave), (std::vector<int>{52, 0, 23, 22}));
  EXPECT_EQ(ClientSize(bar->Handle()), (std::vector<int>{75, 22}));

  // A separator's length follows its setting; a hidden button leaves a gap
  // to nobody.
  form->Sep1->SetSizeHorz(10);
  EXPECT_EQ(form->BOpen->GetLeft(), 33);
  form->Sep1->SetSizeHorz(0);
  EXPECT_EQ(form->Sep1->GetSizeHorz(), 1);
  form->Sep1->SetSizeHorz(6);
  form->BOpen->Hide();
  EXPECT_EQ(form->BSave->GetLeft(), 29);
  form->BOpen->Show();

  // The separator's etched line runs upright through its middle.
  EXPECT_EQ(ClientPixel(bar, 23 + 2, 10), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ClientPixel(bar, 23 + 3, 10), GetSysColor(COLOR_BTNHIGHLIGHT));

  // Docked at the left the line runs down, the separator across it.
  bar->SetDockedTo(form->DockLeft);
  EXPECT_EQ(Bounds(form->BNew), (std::vector<int>{0, 0, 23, 22}));
  EXPECT_EQ(Bounds(form->Sep1), (std::vector<int>{0, 22, 23, 6}));
  EXPECT_EQ(Bounds(form->BOpen), (std::vector<int>{0, 28, 23, 22}));
  EXPECT_EQ(ClientSize(bar->Handle()), (std::vector<int>{23, 72}));
  EXPECT_EQ(ClientPixel(bar, 10, 22 + 2), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ClientPixel(bar, 10, 22 + 3), GetSysColor(COLOR_BTNHIGHLIGHT));
}

TEST_F(ToolbarTest, AFloatingBarWrapsAtItsRightEdgeWithEtchedLinesBetweenGroups) {
  // An empty bar: 4 + 8 + 4 across its contents.
  form->ToolBar_IDX->SetDockedTo(nullptr);
  ASSERT_TRUE(form->ToolBar_IDX->Floating());
  EXPECT_EQ(ClientSize(form->ToolBar_IDX->Handle()), (std::vector<int>{16, 11}));

  TToolbar* bar = form->ToolBar_Main;
  bar->SetDockedTo(nullptr);
  ASSERT_TRUE(bar->Floating());
  EXPECT_EQ(Bounds(form->BNew), (std::vector<int>{4, 2, 23, 22}));
  EXPECT_EQ(ClientSize(bar->Handle()), (std::vector<int>{83, 25}));

  // Narrowed: the second group starts a line below an etched line, and a
  // button that does not fit starts one without.
  bar->FloatRightX = 40;
  bar->RearrangeBar();
  EXPECT_EQ(Bounds(form->BNew), (std::vector<int>{4, 2, 23, 22}));
  EXPECT_EQ(form->Sep1->GetWidth(), 0);
  EXPECT_EQ(Bounds(form->BOpen), (std::vector<int>{4, 30, 23, 22}));
  EXPECT_EQ(Bounds(form->BSave), (std::vector<int>{4, 52, 23, 22}));
  EXPECT_EQ(ClientSize(bar->Handle()), (std::vector<int>{31, 75}));
  ASSERT_EQ(bar->LineSeparators().size(), 1u);
  EXPECT_EQ(bar->LineSeparators()[0].Y, 30);
  EXPECT_EQ(ClientPixel(bar, 10, 26), GetSysColor(COLOR_BTNSHADOW));
  EXPECT_EQ(ClientPixel(bar, 10, 27), GetSysColor(COLOR_BTNHIGHLIGHT));

  // A blank separator leaves the gap without its line.
  form->Sep1->SetBlank(true);
  bar->RearrangeBar();
  EXPECT_TRUE(bar->LineSeparators()[0].Blank);
  EXPECT_EQ(ClientPixel(bar, 10, 26), ColorToRGB(bar->GetColor()));

  // Below its widest control the wrap limit stays at that width + 8.
  bar->FloatRightX = 5;
  bar->RearrangeBar();
  EXPECT_EQ(ClientSize(bar->Handle())[0], 31);
}

TEST_F(ToolbarTest, SizingAFloatingBarSnapsToTheWidthsWhereItsLinesWrap) {
  TToolbar* bar = form->ToolBar_Main;
  bar->SetDockedTo(nullptr);
  wintest::PumpPending();
  const HWND wnd = bar->Handle();
  auto size = [&](int ht, POINT from, POINT to) {
    RECT wr;
    GetWindowRect(wnd, &wr);
    POINT s{wr.left + from.x, wr.top + from.y}, e{wr.left + to.x, wr.top + to.y};
    ScreenToClient(wnd, &e);
    const LPARAM lp = MAKELPARAM(static_cast<short>(e.x), static_cast<short>(e.y));
    PostMessageA(wnd, WM_MOUSEMOVE, MK_LBUTTON, lp);
    PostMessageA(wnd, WM_LBUTTONUP, 0, lp);
    SendMessageA(wnd, WM_NCLBUTTONDOWN, ht, MAKELPARAM(s.x, s.y));
    wintest::PumpPending();
  };
  const int frame = bar->GetWidth() - ClientSize(wnd)[0];
  // The client widths of the bar: 83 in one line, then 54 (New | Open over
  // Save), then 31 (one button a line).
  std::vector<int> widths;
  const int width = bar->GetWidth();
  size(HTRIGHT, {width - 1, 10}, {width - 20, 10});
  for (POINT s : bar->SizingSizes()) widths.push_back(s.x - frame);
  EXPECT_EQ(widths, (std::vector<int>{83, 54, 31}));
  // 20 pixels narrower is past the snap: the next width where lines wrap.
  EXPECT_EQ(ClientSize(wnd)[0], 54);
  EXPECT_EQ(bar->FloatRightX, 54);
  EXPECT_EQ(Bounds(form->BSave)[1], 30);

  // A few pixels only snap back to where it is.
  const int now = bar->GetWidth();
  size(HTRIGHT, {now - 1, 10}, {now + 3, 10});
  EXPECT_EQ(ClientSize(wnd)[0], 54);
  // Wide again: one line, no wrap limit.
  size(HTRIGHT, {now - 1, 10}, {now + 40, 10});
  EXPECT_EQ(ClientSize(wnd)[0], 83);
  EXPECT_EQ(bar->FloatRightX, 0);

  // From the bottom edge the sizes go by height: pulled 30 pixels down, the
  // bar takes the next taller one, a button a line.
  const int height = bar->GetHeight(), wide = bar->GetWidth();
  size(HTBOTTOM, {wide / 2, height - 1}, {wide / 2, height + 29});
  EXPECT_EQ(ClientSize(wnd), (std::vector<int>{31, 75}));
  EXPECT_EQ(bar->FloatRightX, 31);
}

TEST_F(ToolbarTest, ASeparatorLivesOnlyOnABarAndAPressOnItDragsTheBar) {
  TToolbarSep sep(nullptr);
  try {
    sep.SetParent(form->Dock_Main);
    ADD_FAILURE() << "no error";
  } catch (const EInvalidOperation& e) {
    EXPECT_EQ(e.Message, "TToolbarSep can only be placed on a TToolbar");
  }
  EXPECT_EQ(sep.GetParent(), nullptr);
  EXPECT_TRUE(form->ToolBar_Main->PressPassesThrough(form->Sep1));
  EXPECT_FALSE(form->ToolBar_Main->PressPassesThrough(form->BNew));

  // A double click on the separator floats the bar as one on the bar would
  // (the press runs the drag loop, which the posted release ends).
  const HWND wnd = form->ToolBar_Main->Handle();
  const LPARAM at = MAKELPARAM(form->Sep1->GetLeft() + 2, 5);
  PostMessageA(wnd, WM_LBUTTONUP, 0, at);
  SendMessageA(wnd, WM_LBUTTONDOWN, MK_LBUTTON, at);
  wintest::PumpPending();
  EXPECT_TRUE(form->ToolBar_Main->Docked());
  SendMessageA(wnd, WM_LBUTTONDBLCLK, MK_LBUTTON, at);
  wintest::PumpPending();
  EXPECT_TRUE(form->ToolBar_Main->Floating());
}

// ---- the position store

std::string TempIni(const std::string& name) {
  char dir[MAX_PATH];
  GetTempPathA(MAX_PATH, dir);
  const std::string path = std::string(dir) + name + "_" + IntToStr(static_cast<int>(GetCurrentProcessId())) + ".ini";
  DeleteFileA(path.c_str());
  return path;
}

TEST_F(ToolbarTest, PlacesAreWrittenInTheirOrderAndReadBack) {
  form->ToolBar_IDX->SetDockedTo(form->DockLeft);
  form->ToolBar_Main->SetDockedTo(nullptr);
  form->ToolBar_Main->FloatRightX = 60;
  form->ToolBar_Main->SetBounds(200, 150, form->ToolBar_Main->GetWidth(), form->ToolBar_Main->GetHeight());
  const std::string ini = TempIni("tbarplaces");
  WriteBarPlacesToIni(form, ini, "TBar");

  // The main bar's section, value by value in order.
  std::string text = wintest::ReadWholeFile(ini);
  const std::string main = text.substr(text.find("[TBarToolBar_Main]"));
  const std::vector<std::string> lines = {"Rev=3",     "Visible=1",     "DockedTo=+",    "LastDock=Dock_Main",
                                          "DockRow=0", "DockPos=0",     "FloatLeft=200", "FloatTop=150",
                                          "FloatRightX=60"};
  size_t at = 0;
  for (const std::string& line : lines) {
    const size_t found = main.find(line, at);
    EXPECT_NE(found, std::string::npos) << line;
    at = found == std::string::npos ? at : found;
  }
  EXPECT_NE(text.find("[TBarToolBar_IDX]"), std::string::npos);
  // A bar in a dock the user cannot drag from keeps its design place.
  TIniFile file(ini);
  EXPECT_EQ(file.ReadString("TBarToolBar_Fixed", "DockedTo", "?"), "");
  EXPECT_EQ(file.ReadString("TBarToolBar_IDX", "DockedTo", "?"), "DockLeft");

  // Another session of the form, read from the file.
  delete form;
  form = NewForm<TBarForm>(Application);
  ReadComponentText(form, kBarForm);
  form->Show();
  ReadBarPlacesFromIni(form, ini, "TBar");
  wintest::PumpPending();
  EXPECT_EQ(form->ToolBar_IDX->GetDockedTo(), form->DockLeft);
  ASSERT_TRUE(form->ToolBar_Main->Floating());
  EXPECT_EQ(form->ToolBar_Main->GetLeft(), 200);
  EXPECT_EQ(form->ToolBar_Main->GetTop(), 150);
  EXPECT_EQ(form->ToolBar_Main->FloatRightX, 60);
  EXPECT_EQ(form->ToolBar_Main->GetLastDock(), form->Dock_Main);
  EXPECT_EQ(form->ToolBar_Fixed->GetDockedTo(), form->DockFixed);
  DeleteFileA(ini.c_str());
}

TEST_F(ToolbarTest, PlacesOfAnotherVersionOrAMissingDockChangeNothing) {
  // The index bar's values as another version or session left them: where
  // it ends up, and for a floating bar which dock double-clicking it goes
  // back to.
  struct Case {
    const char* what;
    int rev;
    const char* dockedTo;
    TDock* TBarForm::*expected;  // null: floating
    TDock* TBarForm::*lastDock;
  };
  const Case cases[] = {
      {"version 1", 1, "DockLeft", &TBarForm::Dock_Main, &TBarForm::Dock_Main},
      {"version 4", 4, "DockLeft", &TBarForm::Dock_Main, &TBarForm::Dock_Main},
      {"version 2", 2, "DockLeft", &TBarForm::DockLeft, &TBarForm::Dock_Main},
      {"a dock that is gone", 3, "DockGone", &TBarForm::Dock_Main, &TBarForm::Dock_Main},
      {"a name in other case", 3, "dockleft", &TBarForm::Dock_Main, &TBarForm::Dock_Main},
      {"a dock the user cannot drag to", 3, "DockFixed", &TBarForm::Dock_Main, &TBarForm::Dock_Main},
      {"no dock", 3, "", &TBarForm::Dock_Main, &TBarForm::Dock_Main},
      {"floating, version 3", 3, "+", nullptr, &TBarForm::DockLeft},
      {"floating, version 2", 2, "+", nullptr, &TBarForm::Dock_Main},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TToolbar* bar = form->ToolBar_IDX;
    bar->SetDockedTo(form->Dock_Main);
    bar->SetDockRow(1);
    bar->SetLastDock(form->Dock_Main);
    TMemIniFile ini(TempIni("tbarcases"));
    ini.WriteInteger("TBarToolBar_IDX", "Rev", c.rev);
    ini.WriteString("TBarToolBar_IDX", "DockedTo", c.dockedTo);
    ini.WriteString("TBarToolBar_IDX", "LastDock", "DockLeft");
    // Hexadecimal is read too.
    ini.WriteString("TBarToolBar_IDX", "FloatLeft", "0x12C");
    ini.WriteString("TBarToolBar_IDX", "FloatTop", "200");
    TIniReadWriteData data{&ini, "TBar"};
    ReadBarPlaces(
        form, [](const std::string& w, const std::string& v, int d, void* p) {
          auto* rw = static_cast<TIniReadWriteData*>(p);
          return rw->IniFile->ReadInteger(rw->SectionNamePrefix + w, v, d);
        },
        [](const std::string& w, const std::string& v, const std::string& d, void* p) {
          auto* rw = static_cast<TIniReadWriteData*>(p);
          return rw->IniFile->ReadString(rw->SectionNamePrefix + w, v, d);
        },
        &data);
    if (c.expected) {
      EXPECT_EQ(bar->GetDockedTo(), form->*c.expected);
    } else {
      EXPECT_TRUE(bar->Floating());
      EXPECT_EQ(bar->GetLeft(), 300);
      EXPECT_EQ(bar->GetTop(), 200);
      EXPECT_EQ(bar->GetLastDock(), form->*c.lastDock);
    }
  }
}

TEST_F(ToolbarTest, PlacesGoToTheRegistryAsTextAndNamelessBarsAreRefused) {
  const std::string key = "Software\\DialoraTest\\TBarPlaces" + IntToStr(static_cast<int>(GetCurrentProcessId()));
  form->ToolBar_IDX->SetDockedTo(form->DockLeft);
  WriteBarPlacesToRegistry(form, key);
  {
    TRegistry reg(KEY_READ);
    ASSERT_TRUE(reg.OpenKeyReadOnly(key + "\\ToolBar_IDX"));
    EXPECT_EQ(reg.GetDataType("Rev"), rdString);
    EXPECT_EQ(reg.ReadString("Rev"), "3");
    EXPECT_EQ(reg.ReadString("DockedTo"), "DockLeft");
  }
  form->ToolBar_IDX->SetDockedTo(form->Dock_Main);
  ReadBarPlacesFromRegistry(form, key);
  EXPECT_EQ(form->ToolBar_IDX->GetDockedTo(), form->DockLeft);

  // A bar without a name stops both, and the docks lay out again after.
  form->ToolBar_IDX->SetName("");
  for (bool reading : {false, true}) {
    try {
      if (reading)
        ReadBarPlacesFromRegistry(form, key);
      else
        WriteBarPlacesToRegistry(form, key);
      ADD_FAILURE() << "no error";
    } catch (const Exception& e) {
      EXPECT_EQ(e.Message, "Cannot save tool window's position because Name property is not set");
    }
  }
  form->ToolBar_IDX->SetName("ToolBar_IDX");
  form->DockLeft->SetName("");
  try {
    WriteBarPlacesToRegistry(form, key);
    ADD_FAILURE() << "no error";
  } catch (const Exception& e) {
    EXPECT_EQ(e.Message, "Cannot save tool window's position because DockedTo's Name property not set");
  }
  form->DockLeft->SetName("DockLeft");
  // The docks lay out again after the errors.
  form->ToolBar_Main->SetDockedTo(form->DockLeft);
  EXPECT_EQ(form->ToolBar_Main->GetDockedTo(), form->DockLeft);
  EXPECT_EQ(form->DockLeft->GetWidth(), form->ToolBar_Main->GetWidth());
  TRegistry reg;
  reg.DeleteKey(key);
}

}  // namespace
