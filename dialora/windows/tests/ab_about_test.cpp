// The about box in its real window: its texts and colours, the links that
// open through the shell's door (never for real here), the copy menu, and
// the close button and Esc.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <classlib/Clipbrd.h>
#include <classlib/Forms.h>

#include "FormStep.h"
#include "ab_ShellOpen.h"
#include "ab_about.h"
#include "wintest.h"

namespace dialora {
namespace {

using testing_forms::WhenFormShows;

class RecordedOpens {
 public:
  RecordedOpens() {
    previous_ = SetShellOpen([this](const std::string& target) {
      Targets.push_back(target);
      return 42;
    });
  }
  ~RecordedOpens() { SetShellOpen(std::move(previous_)); }
  std::vector<std::string> Targets;

 private:
  TShellOpen previous_;
};

POINT Inside(classlib::TControl* control) { return {control->GetLeft() + 3, control->GetTop() + 3}; }

TEST(AboutBox, ShowsTheProgramAndOpensTheLinksThroughTheShell) {
  RecordedOpens opens;
  std::unique_ptr<TAboutBox> form(classlib::NewForm<TAboutBox>(nullptr));
  std::string caption, name, desc, url, mail, urlHint, mailHint, copiedURL, copiedMail;
  bool hasPicture = false;
  classlib::TColor panel = classlib::clNone, nameColour = classlib::clNone, linkColour = classlib::clNone,
                   pressedColour = classlib::clNone;
  WhenFormShows<TAboutBox>([&](TAboutBox& f) {
    caption = f.GetCaption();
    name = f.Label_Name->GetCaption();
    desc = f.Label_Desc->GetCaption();
    url = f.Label_URL->GetCaption();
    mail = f.Label_MAILTO->GetCaption();
    urlHint = f.Label_URL->GetHint();
    mailHint = f.Label_MAILTO->GetHint();
    panel = f.PanelMain->GetColor();
    hasPicture = f.Image1->Picture()->Icon()->Handle() != nullptr;
    nameColour = f.Label_Name->Font()->GetColor();
    linkColour = f.Label_URL->Font()->GetColor();
    HWND panelWnd = f.PanelMain->Handle();
    SendMessageA(panelWnd, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(Inside(f.Label_URL).x, Inside(f.Label_URL).y));
    pressedColour = f.Label_URL->Font()->GetColor();
    SendMessageA(panelWnd, WM_LBUTTONUP, 0, MAKELPARAM(Inside(f.Label_URL).x, Inside(f.Label_URL).y));
    wintest::DoubleClickAt(panelWnd, Inside(f.Label_URL));
    wintest::DoubleClickAt(panelWnd, Inside(f.Label_MAILTO));
    wintest::DoubleClickAt(panelWnd, Inside(f.Image1));
    f.MenuCopyURL->Click();
    copiedURL = classlib::Clipboard()->GetAsText();
    f.MenuCopyEmail->Click();
    copiedMail = classlib::Clipboard()->GetAsText();
    wintest::ClickAt(f.Handle(), Inside(f.SpeedButton1));
  });
  form->ShowModal();
  EXPECT_EQ(caption, "About Dialora");
  EXPECT_EQ(name, "Dialora version 1.2");
  EXPECT_EQ(desc, "Address book for Windows 95/98/NT");
  EXPECT_EQ(url, MakerHomePage);
  EXPECT_EQ(mail, MakerEmail);
  EXPECT_EQ(urlHint, "Double-click to visit home page; Right-click to copy");
  EXPECT_EQ(mailHint, "Double-click to send email; Right-click to copy.\r\nNo HTML-formatted email PLEASE!");
  EXPECT_EQ(classlib::ColorToRGB(panel), 0xD0D0D0);
  EXPECT_TRUE(hasPicture);
  EXPECT_EQ(nameColour, classlib::clNavy);
  EXPECT_EQ(linkColour, classlib::clPurple);
  EXPECT_EQ(pressedColour, classlib::clBlue);
  EXPECT_EQ(opens.Targets,
            (std::vector<std::string>{MakerHomePage, std::string("mailto:") + MakerEmail, MakerPictureLink}));
  EXPECT_EQ(copiedURL, MakerHomePage);
  EXPECT_EQ(copiedMail, MakerEmail);
  EXPECT_EQ(form->ModalResult, classlib::mrOk) << "the close button closed the box";
}

TEST(AboutBox, EscClosesIt) {
  std::unique_ptr<TAboutBox> form(classlib::NewForm<TAboutBox>(nullptr));
  WhenFormShows<TAboutBox>([](TAboutBox& f) { wintest::PressKey(f.Handle(), VK_ESCAPE); });
  EXPECT_EQ(form->ShowModal(), classlib::mrCancel);
}

}  // namespace
}  // namespace dialora
