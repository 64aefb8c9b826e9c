// Form placement: saved on close into the registry or an INI file and put
// back on show, with the screen-size fallback, the pixel-density check, fixed
// borders, size limits and resize prevention.
#include <gtest/gtest.h>

#include <memory>

#include <classlib/Registry.h>
#include <classlib/StdCtrls.h>
#include <classlib/SysUtils.h>

#include "AppUtils.h"
#include "Placement.h"
#include "wintest.h"

namespace dialora {
namespace {

using namespace classlib;

class TPlacedForm : public TForm {
 public:
  explicit TPlacedForm(TComponent* owner) : TForm(owner) {}
};

class PlacementTest : public ::testing::Test {
 protected:
  std::string Key() const {
    return "Software\\DialoraTest\\" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name());
  }

  // A form with a placement in the registry, shown at (100, 120).
  std::unique_ptr<TPlacedForm> NewForm(TFormBorderStyle border = bsSizeable) {
    auto form = std::unique_ptr<TPlacedForm>(classlib::NewForm<TPlacedForm>(Application));
    form->SetBorderStyle(border);
    form->SetBounds(100, 120, 300, 200);
    auto* placement = new TFormPlacement(form.get());
    placement->UseRegistry = true;
    placement->SetIniFileName(Key());
    placement->SetIniSection("Main");
    placement->Loaded();
    return form;
  }
  static TFormPlacement* PlacementOf(TForm* form) { return dynamic_cast<TFormPlacement*>(form->Components(0)); }

  RECT Shown(TForm* form) {
    form->Show();
    wintest::PumpPending();
    RECT r;
    GetWindowRect(form->Handle(), &r);
    return r;
  }
  void MoveAndClose(TForm* form, int left, int top, int width, int height) {
    SetWindowPos(form->Handle(), nullptr, left, top, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    wintest::PumpPending();
    form->Close();
    wintest::PumpPending();
  }
  // A placement saved at (40, 50) by a form that then goes, and the key of
  // its section, for a test to change.
  void SaveAndGo() {
    auto form = NewForm();
    Shown(form.get());
    MoveAndClose(form.get(), 40, 50, 320, 210);
  }
  TRegistry& Section() {
    reg_.OpenKey("\\" + Key() + "\\Main", false);
    return reg_;
  }
  std::string Stored(const std::string& name) {
    TRegistry reg;
    if (!reg.OpenKeyReadOnly("\\" + Key() + "\\Main") || !reg.ValueExists(name)) return "<none>";
    return reg.ReadString(name);
  }

 private:
  TRegistry reg_;
};

TEST_F(PlacementTest, SavedOnCloseAndPutBackOnShow) {
  auto form = NewForm();
  PlacementOf(form.get())->SaveFormPlacement();  // never restored: saves nothing
  EXPECT_EQ(Stored("NormPos"), "<none>");

  Shown(form.get());
  MoveAndClose(form.get(), 40, 50, 320, 210);
  EXPECT_EQ(Stored("NormPos"), "40,50,360,260");
  EXPECT_EQ(Stored("NormPos" + ResolutionSuffix()), "40,50,360,260");
  EXPECT_EQ(Stored("FormVersion"), "0");
  EXPECT_EQ(Stored("Visible"), "0");
  EXPECT_EQ(Stored("PixelsPerInch"), IntToStr(Screen->PixelsPerInch()));
  EXPECT_NE(Stored("MinMaxPos"), "<none>");
  EXPECT_NE(Stored("ShowCmd"), "<none>");
  form.reset();

  auto again = NewForm();
  const RECT r = Shown(again.get());
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.top, 50);
  EXPECT_EQ(r.right - r.left, 320);
}

// The window state comes back as it was saved: maximised, or minimised for
// a form that is not the main one.
TEST_F(PlacementTest, TheSavedWindowStateComesBack) {
  const struct {
    const char* showCmd;
    TWindowState state;
  } cases[] = {{"3", wsMaximized}, {"2", wsMinimized}, {"1", wsNormal}};
  for (const auto& c : cases) {
    SaveAndGo();
    Section().WriteString("ShowCmd", c.showCmd);
    auto again = NewForm();
    Shown(again.get());
    EXPECT_EQ(again->GetWindowState(), c.state) << c.showCmd;
    again->SetWindowState(wsNormal);
    wintest::PumpPending();
  }
}

TEST_F(PlacementTest, PlainValuesServeAnotherScreenSize) {
  SaveAndGo();
  Section().DeleteValue("NormPos" + ResolutionSuffix());
  Section().WriteString("NormPos", "70,80,370,280");
  auto again = NewForm();
  EXPECT_EQ(Shown(again.get()).left, 70);
}

TEST_F(PlacementTest, AnotherPixelDensityIgnoresThePosition) {
  SaveAndGo();
  Section().WriteString("PixelsPerInch", IntToStr(Screen->PixelsPerInch() + 24));
  auto again = NewForm();
  EXPECT_EQ(Shown(again.get()).left, 100);
}

TEST_F(PlacementTest, AFixedBorderKeepsItsDesignedSize) {
  auto form = NewForm(bsDialog);
  Shown(form.get());
  MoveAndClose(form.get(), 40, 50, 400, 300);
  form.reset();
  auto again = NewForm(bsDialog);
  const RECT r = Shown(again.get());
  EXPECT_EQ(r.left, 40);
  EXPECT_EQ(r.right - r.left, 300);
}

TEST_F(PlacementTest, AnOlderVersionIsNotRestored) {
  SaveAndGo();
  auto again = NewForm();
  PlacementOf(again.get())->Version = 2;
  EXPECT_EQ(Shown(again.get()).left, 100);
  EXPECT_TRUE(PlacementOf(again.get())->Restored());
}

TEST_F(PlacementTest, SizeLimitsAndResizePrevention) {
  auto form = NewForm();
  TFormPlacement* placement = PlacementOf(form.get());
  placement->GetMinMaxInfo()->SetMinTrackWidth(400);
  Shown(form.get());
  MINMAXINFO info{};
  info.ptMaxTrackSize = {2000, 2000};
  SendMessageA(form->Handle(), WM_GETMINMAXINFO, 0, LPARAM(&info));
  EXPECT_EQ(info.ptMinTrackSize.x, 400);
  EXPECT_EQ(info.ptMaxTrackSize.x, 2000);  // zero limits leave the system's value

  placement->GetMinMaxInfo()->SetMinTrackWidth(0);
  placement->SetPreventResize(true);
  wintest::PumpPending();
  EXPECT_FALSE(form->GetBorderIcons().Contains(biMaximize));
  EXPECT_TRUE(IsWindowVisible(form->Handle()));
  EXPECT_EQ(GetWindowLongPtrA(form->Handle(), GWLP_WNDPROC), LONG_PTR(&HookWndProc));
  MINMAXINFO fixed{};
  SendMessageA(form->Handle(), WM_GETMINMAXINFO, 0, LPARAM(&fixed));
  EXPECT_EQ(fixed.ptMinTrackSize.x, form->GetWidth());
  EXPECT_EQ(fixed.ptMaxTrackSize.y, form->GetHeight());
  RECT r;
  GetWindowRect(form->Handle(), &r);
  EXPECT_EQ(SendMessageA(form->Handle(), WM_NCHITTEST, 0, MAKELPARAM(r.right - 1, r.bottom - 1)), HTNOWHERE);
  placement->SetPreventResize(false);
  EXPECT_TRUE(form->GetBorderIcons().Contains(biMaximize));
}

TEST(AppUtils, NamesAndQuotedIniValues) {
  auto form = std::unique_ptr<TPlacedForm>(classlib::NewForm<TPlacedForm>(Application));
  auto* button = new TButton(form.get());
  button->SetName("Button1");
  button->SetParent(form.get());
  auto* other = new TFormPlacement(form.get());
  other->SetName("Place");
  EXPECT_EQ(GetDefaultSection(form.get()), "TPlacedForm");
  EXPECT_EQ(GetDefaultSection(button), "TPlacedFormButton1");
  EXPECT_EQ(GetDefaultSection(other), "TPlacedForm.Place");
  EXPECT_EQ(GetDefaultSection(nullptr), "");
  EXPECT_EQ(ExtractFileExt(GetDefaultIniName()), ".INI");
  EXPECT_EQ(GetDefaultIniRegKey().rfind("Software\\", 0), 0u);

  const std::string file = ExpandFileName("placement_" + IntToStr(int(GetCurrentProcessId())) + ".ini");
  {
    TIniFile ini(file);
    IniWriteString(&ini, "S", "Single", "'abc'");
    IniWriteString(&ini, "S", "Double", "\"x\"");
    IniWriteString(&ini, "S", "Plain", "a'b");
    ini.UpdateFile();
  }
  TIniFile ini(file);
  EXPECT_EQ(IniReadString(&ini, "S", "Single", ""), "'abc'");
  EXPECT_EQ(IniReadString(&ini, "S", "Double", ""), "\"x\"");
  EXPECT_EQ(IniReadString(&ini, "S", "Plain", ""), "a'b");
  EXPECT_EQ(IniReadString(nullptr, "S", "Plain", "dflt"), "dflt");
  DeleteFile(file);
}

}  // namespace
}  // namespace dialora
