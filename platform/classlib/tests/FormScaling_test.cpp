// Form resources designed at one resolution, read on a screen of another.
// The test runs twice: on the display as it is and on one of 120 pixels per
// inch (classlib_dpi_test).
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "classlib/Forms.h"

using namespace classlib;

TEST(FormScaling, AFormDesignedAtAnotherResolutionIsScaledToTheScreensWhenRead) {
  const int screen = Screen->PixelsPerInch();
  ASSERT_GT(screen, 0);
  struct Case {
    int designed;
    bool scaled;
  };
  // At the display's own resolution, at the common one, at others, and one
  // that must not scale.
  const Case cases[] = {{screen, true}, {96, true}, {screen * 3 / 2, true}, {72, true}, {screen * 2, false}};
  for (const Case& c : cases) {
    const std::string text = "TForm ScaleForm {\n"
                             "  Left = 30 Top = 40 ClientWidth = 400 ClientHeight = 300\n"
                             "  PixelsPerInch = " + std::to_string(c.designed) + "\n" +
                             (c.scaled ? "" : "  Scaled = False\n") +
                             "  Font { Name = \"Arial\" Height = -11 }\n"
                             "  TPanel Panel1 { Left = 10 Top = 20 Width = 201 Height = 100\n"
                             "    TButton Button1 { Left = 8 Top = 8 Width = 75 Height = 25 }\n"
                             "  }\n"
                             "  TPanel Panel2 { Left = 211 Top = 20 Width = 100 Height = 100 }\n"
                             "  TLabel Label1 { Left = 10 Top = 130 Width = 50 Height = 13 Font { Name = \"Arial\" Height = -24 } }\n"
                             "}\n";
    std::unique_ptr<TForm> form(new TForm(Application));
    ReadComponentText(form.get(), text);
    const int m = c.scaled ? screen : 1, d = c.scaled ? c.designed : 1;
    auto scaled = [&](int v) { return MulDiv(v, m, d); };
    const std::string what = "designed at " + std::to_string(c.designed) + (c.scaled ? "" : ", not scaled");
    auto* panel = static_cast<TControl*>(form->FindComponent("Panel1"));
    auto* panel2 = static_cast<TControl*>(form->FindComponent("Panel2"));
    auto* button = static_cast<TControl*>(form->FindComponent("Button1"));
    auto* label = static_cast<TControl*>(form->FindComponent("Label1"));
    ASSERT_TRUE(panel && panel2 && button && label) << what;
    EXPECT_EQ(form->GetPixelsPerInch(), screen) << what;
    EXPECT_EQ(form->ClientWidth(), scaled(400)) << what;
    EXPECT_EQ(form->ClientHeight(), scaled(300)) << what;
    EXPECT_EQ(form->GetLeft(), 30) << what << ": the place stays";
    EXPECT_EQ(panel->GetLeft(), scaled(10)) << what;
    EXPECT_EQ(panel->GetTop(), scaled(20)) << what;
    EXPECT_EQ(panel->GetWidth(), scaled(211) - scaled(10)) << what;
    EXPECT_EQ(panel->GetLeft() + panel->GetWidth(), panel2->GetLeft()) << what << ": neighbours still touch";
    EXPECT_EQ(button->GetTop(), scaled(8)) << what;
    EXPECT_EQ(button->GetHeight(), scaled(33) - scaled(8)) << what;
    EXPECT_EQ(form->Font()->GetHeight(), scaled(-11)) << what;
    EXPECT_EQ(button->Font()->GetHeight(), scaled(-11)) << what << ": the form's font";
    EXPECT_EQ(label->Font()->GetHeight(), scaled(-24)) << what;
    EXPECT_EQ(label->Font()->GetSize(), c.scaled ? MulDiv(24, 72, c.designed) : MulDiv(24, 72, screen)) << what;
    // Read again over the form (a language switch): scaled once, not twice.
    ReadComponentText(form.get(), text, TReadMode::Update);
    EXPECT_EQ(form->ClientWidth(), scaled(400)) << what << ", read again";
    EXPECT_EQ(panel->GetLeft(), scaled(10)) << what << ", read again";
    EXPECT_EQ(button->Font()->GetHeight(), scaled(-11)) << what << ", read again";
  }
}

TEST(FormScaling, FontSizesGoThroughTheScreensResolution) {
  const int screen = Screen->PixelsPerInch();
  HDC dc = GetDC(nullptr);
  EXPECT_EQ(screen, GetDeviceCaps(dc, LOGPIXELSY));
  ReleaseDC(nullptr, dc);
  if (const char* expected = getenv("SUITE_EXPECTED_DPI")) {
    EXPECT_EQ(screen, atoi(expected));
  }
  TFont font;
  font.SetSize(8);
  EXPECT_EQ(font.GetHeight(), -MulDiv(8, screen, 72));
  EXPECT_EQ(font.GetSize(), 8);
}
