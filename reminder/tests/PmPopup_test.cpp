// The popup menu on the screen: opened by Popup, driven with the messages
// that keys and the mouse send, closed by a choice, Escape or a click outside.
#include <gtest/gtest.h>

#include "ModalStep.h"
#include "PmAnim.h"
#include "PmItem.h"
#include "classlib/Forms.h"
#include "wintest.h"

namespace reminder {
namespace {

using namespace classlib;
using testing::WhenReady;

BOOL CALLBACK AddPopup(HWND wnd, LPARAM lp) {
  if (IsWindowVisible(wnd))
    if (auto* w = dynamic_cast<TPmPopupWindow*>(TWinControl::FindControl(wnd)))
      reinterpret_cast<std::vector<TPmPopupWindow*>*>(lp)->push_back(w);
  return TRUE;
}

std::vector<TPmPopupWindow*> OpenPopups() {
  std::vector<TPmPopupWindow*> found;
  EnumThreadWindows(GetCurrentThreadId(), AddPopup, reinterpret_cast<LPARAM>(&found));
  return found;
}

// The popup of the given depth (0 the menu itself).
TPmView* PopupView(int depth) {
  for (TPmPopupWindow* w : OpenPopups()) {
    int d = 0;
    for (TPmView* v = w->View(); v->ParentView; v = v->ParentView) ++d;
    if (d == depth) return w->View();
  }
  return nullptr;
}

HWND PopupHandle(int depth) {
  TPmView* v = PopupView(depth);
  return v ? v->Window->Handle() : nullptr;
}

void PostKey(HWND wnd, UINT vk) {
  PostMessageA(wnd, WM_KEYDOWN, vk, wintest::KeyLParam(vk, false, false));
  PostMessageA(wnd, WM_KEYUP, vk, wintest::KeyLParam(vk, true, false));
}

void PostChar(HWND wnd, char ch) { PostMessageA(wnd, WM_CHAR, static_cast<unsigned char>(ch), 1); }

LPARAM Point(POINT p) { return MAKELPARAM(p.x, p.y); }

// The centre of an item's viewer in its popup's client area.
POINT CentreOf(TPmView* view, const std::string& caption) {
  for (auto& v : view->Viewers)
    if (v->Item->GetCaption() == caption)
      return {(v->BoundsRect.left + v->BoundsRect.right) / 2, (v->BoundsRect.top + v->BoundsRect.bottom) / 2};
  return {-1, -1};
}

std::string SelectedCaption(TPmView* view) { return view && view->Selected ? view->Selected->Item->GetCaption() : "-"; }

class PopupMenu : public ::testing::Test {
 protected:
  PopupMenu() {
    PmSettingsOverride() = {};
    PmSettingsOverride().MenuAnimation = false;
    PmSettingsOverride().MenuShowDelay = 0;
    PreviousSound = SetPmSoundHandler([this](const std::string& alias) { Sounds.push_back(alias); });
    Form = new TForm(Application);
    Form->FinishCreate();
    Form->SetBounds(20, 20, 200, 150);
    Form->OnMouseDown = [this](TObject*, TMouseButton, TShiftState, int, int) { ++FormPresses; };
    Form->Show();
    Menu = new TPmPopupMenu(Form);
    Menu->OnPopup = [this](TObject* sender) {
      ++MenuPopups;
      EXPECT_EQ(sender, Menu);
    };
    Add(new TPmSeparatorItem(Form));
    Add(Item("&Edit"));
    Add(new TPmSeparatorItem(Form));
    Add(Item("&Delete"));
    Delay = Item("&Delay");
    Add(Delay);
    Delay->Add(Item("5 &minutes"));
    Delay->Add(Item("1 &hour"));
    Add(Item("E&xit\tAlt+X"));
    Add(new TPmSeparatorItem(Form));
  }
  ~PopupMenu() override {
    delete Form;
    SetPmSoundHandler(PreviousSound);
    PmSettingsOverride() = {};
  }

  TPmItem* Item(const std::string& caption) {
    auto* item = new TPmItem(Form);
    item->SetCaption(caption);
    item->OnClick = [this, caption](TObject*) { Clicked.push_back(caption); };
    return item;
  }
  void Add(TPmCustomItem* item) { Menu->GetItems()->Add(item); }

  // Opens the menu at the point and returns when it has closed and its
  // deferred click ran.
  void PopupAt(int x, int y) {
    Menu->Popup(x, y);
    ProcessDeferredClicks();
  }

  TForm* Form;
  TPmPopupMenu* Menu;
  TPmItem* Delay;
  std::vector<std::string> Clicked, Sounds;
  int MenuPopups = 0, FormPresses = 0;
  TPmSoundHandler PreviousSound;
};

TEST_F(PopupMenu, KeysMoveTheSelectionAndEnterClicksAfterTheMenuClosed) {
  struct Seen {
    std::vector<std::string> selected;
    int width = 0, height = 0, shown = 0;
    bool clickedInside = true;
  } seen;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              TPmView* v = PopupView(0);
              for (auto& viewer : v->Viewers) seen.shown += viewer->Show ? 1 : 0;
              PostKey(v->Window->Handle(), VK_DOWN);
              PostKey(v->Window->Handle(), VK_DOWN);
              PostKey(v->Window->Handle(), VK_UP);
              PostKey(v->Window->Handle(), VK_UP);  // wraps to the last
              WhenReady([&] { return SelectedCaption(PopupView(0)) == "E&xit\tAlt+X"; },
                        [&] {
                          seen.clickedInside = !Clicked.empty();
                          PostKey(PopupHandle(0), VK_HOME);
                          PostKey(PopupHandle(0), VK_DOWN);
                          PostKey(PopupHandle(0), VK_RETURN);
                        });
            });
  PopupAt(300, 200);
  EXPECT_EQ(MenuPopups, 1);
  // The separators at the start and the end are not shown.
  EXPECT_EQ(seen.shown, 5);
  EXPECT_FALSE(seen.clickedInside);
  EXPECT_EQ(Clicked, std::vector<std::string>{"&Delete"});
  EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(PopupMenu, ASharedAcceleratorSelectsAndAnOnlyOneClicks) {
  std::string afterFirst, afterSecond;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              PostChar(PopupHandle(0), 'd');
              WhenReady([] { return SelectedCaption(PopupView(0)) == "&Delete"; },
                        [&] {
                          afterFirst = SelectedCaption(PopupView(0));
                          PostChar(PopupHandle(0), 'D');
                          WhenReady([] { return SelectedCaption(PopupView(0)) == "&Delay"; },
                                    [&] {
                                      afterSecond = SelectedCaption(PopupView(0));
                                      PostChar(PopupHandle(0), 'X');
                                    });
                        });
            });
  PopupAt(300, 200);
  EXPECT_EQ(afterFirst, "&Delete");
  EXPECT_EQ(afterSecond, "&Delay");
  EXPECT_EQ(Clicked, std::vector<std::string>{"E&xit\tAlt+X"});
}

TEST_F(PopupMenu, SubmenusOpenBesideTheirItemAndCloseWithLeft) {
  struct Seen {
    int popups = 0;
    std::string firstInChild;
    RECT parentItem{}, child{};
    int afterLeft = -1;
  } seen;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              PostChar(PopupHandle(0), 'd');
              PostChar(PopupHandle(0), 'd');
              PostKey(PopupHandle(0), VK_RIGHT);
              WhenReady([] { return PopupHandle(1) != nullptr; },
                        [&] {
                          seen.popups = static_cast<int>(OpenPopups().size());
                          seen.firstInChild = SelectedCaption(PopupView(1));
                          TPmView* root = PopupView(0);
                          seen.parentItem = root->Selected->BoundsRect;
                          MapWindowPoints(root->Window->Handle(), nullptr, reinterpret_cast<POINT*>(&seen.parentItem), 2);
                          GetWindowRect(PopupHandle(1), &seen.child);
                          PostKey(PopupHandle(1), VK_LEFT);
                          WhenReady([] { return PopupHandle(1) == nullptr; },
                                    [&] {
                                      seen.afterLeft = static_cast<int>(OpenPopups().size());
                                      PostKey(PopupHandle(0), VK_RIGHT);
                                      PostKey(PopupHandle(0), VK_DOWN);  // goes to the child
                                      PostKey(PopupHandle(0), VK_RETURN);
                                    });
                        });
            });
  PopupAt(300, 200);
  EXPECT_EQ(seen.popups, 2);
  EXPECT_EQ(seen.firstInChild, "5 &minutes");
  EXPECT_EQ(seen.child.left, seen.parentItem.right - 3);
  EXPECT_EQ(seen.child.top, seen.parentItem.top - 3);
  EXPECT_EQ(seen.afterLeft, 1);
  // Opening a submenu clicks its item, as the reminder's menus expect.
  EXPECT_EQ(Clicked, (std::vector<std::string>{"&Delay", "&Delay", "1 &hour"}));
}

TEST_F(PopupMenu, EscapeClosesWithoutAClickAndAPressOutsideReachesItsWindow) {
  WhenReady([] { return PopupHandle(0) != nullptr; }, [] { PostKey(PopupHandle(0), VK_ESCAPE); });
  PopupAt(300, 200);
  EXPECT_TRUE(Clicked.empty());

  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              PostMessageA(Form->Handle(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
              PostMessageA(Form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            });
  PopupAt(300, 200);
  EXPECT_TRUE(OpenPopups().empty());
  EXPECT_EQ(FormPresses, 0);  // still queued for the form
  wintest::PumpPending();
  EXPECT_EQ(FormPresses, 1);
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenu, TheMouseSelectsAndClicksAndTheFirstReleaseOutsideIsIgnored) {
  bool openAfterRelease = false;
  std::string hovered;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              // The release of the click that opened the menu, outside it.
              PostMessageA(Form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
              const POINT edit = CentreOf(PopupView(0), "&Edit");
              PostMessageA(PopupHandle(0), WM_MOUSEMOVE, 0, Point(edit));
              WhenReady([] { return SelectedCaption(PopupView(0)) == "&Edit"; },
                        [&] {
                          openAfterRelease = PopupHandle(0) != nullptr;
                          hovered = SelectedCaption(PopupView(0));
                          const POINT edit = CentreOf(PopupView(0), "&Edit");
                          PostMessageA(PopupHandle(0), WM_LBUTTONDOWN, MK_LBUTTON, Point(edit));
                          PostMessageA(PopupHandle(0), WM_LBUTTONUP, 0, Point(edit));
                        });
            });
  PopupAt(300, 200);
  EXPECT_TRUE(openAfterRelease);
  EXPECT_EQ(hovered, "&Edit");
  EXPECT_EQ(Clicked, std::vector<std::string>{"&Edit"});
}

TEST_F(PopupMenu, HoveringASubmenuItemOpensItAfterTheDelayAndTheMouseClicksInIt) {
  bool childOpenedByTimer = false;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              PostMessageA(PopupHandle(0), WM_MOUSEMOVE, 0, Point(CentreOf(PopupView(0), "&Delay")));
              WhenReady([] { return PopupHandle(1) != nullptr; },
                        [&] {
                          childOpenedByTimer = true;
                          // Into the child: the points are the child window's own.
                          const POINT hour = CentreOf(PopupView(1), "1 &hour");
                          PostMessageA(PopupHandle(1), WM_MOUSEMOVE, 0, Point(hour));
                          PostMessageA(PopupHandle(1), WM_LBUTTONDOWN, MK_LBUTTON, Point(hour));
                          PostMessageA(PopupHandle(1), WM_LBUTTONUP, 0, Point(hour));
                        });
            });
  PopupAt(300, 200);
  EXPECT_TRUE(childOpenedByTimer);
  EXPECT_EQ(Clicked, (std::vector<std::string>{"&Delay", "1 &hour"}));
}

TEST_F(PopupMenu, AReleaseOutsideAfterAPressInsideClosesWithoutAClick) {
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              const POINT edit = CentreOf(PopupView(0), "&Edit");
              PostMessageA(PopupHandle(0), WM_MOUSEMOVE, 0, Point(edit));
              PostMessageA(PopupHandle(0), WM_LBUTTONDOWN, MK_LBUTTON, Point(edit));
              // Released over the form, outside the menu.
              PostMessageA(Form->Handle(), WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
            });
  PopupAt(300, 200);
  EXPECT_TRUE(Clicked.empty());
  EXPECT_TRUE(OpenPopups().empty());
}

TEST_F(PopupMenu, TheTrackedRightButtonClicksOnRelease) {
  Menu->TrackButton = tbRightButton;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              const POINT del = CentreOf(PopupView(0), "&Delete");
              PostMessageA(PopupHandle(0), WM_MOUSEMOVE, 0, Point(del));
              PostMessageA(PopupHandle(0), WM_RBUTTONUP, 0, Point(del));
            });
  PopupAt(300, 200);
  EXPECT_EQ(Clicked, std::vector<std::string>{"&Delete"});
}

TEST_F(PopupMenu, OpensUpwardsAtTheBottomAndAnEmptyMenuHasItsSmallestSize) {
  RECT r{};
  const int bottom = GetSystemMetrics(SM_CYSCREEN) - 5;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              GetWindowRect(PopupHandle(0), &r);
              PostKey(PopupHandle(0), VK_ESCAPE);
            });
  PopupAt(300, bottom);
  EXPECT_EQ(r.bottom, bottom);
  EXPECT_EQ(r.left, 300);

  for (int i = 0; i < Menu->GetItems()->Count(); ++i) Menu->GetItems()->Items(i)->SetVisible(false);
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              GetWindowRect(PopupHandle(0), &r);
              PostKey(PopupHandle(0), VK_ESCAPE);
            });
  PopupAt(300, 200);
  EXPECT_EQ(r.right - r.left, 23 + 6);
  EXPECT_EQ(r.bottom - r.top, 22 + 6);
}

TEST_F(PopupMenu, F1AsksForTheHelpOfTheSelectedItem) {
  std::vector<ULONG_PTR> help;
  Application->HelpHandler = [&](UINT command, ULONG_PTR data, const std::string&) {
    if (command == HELP_CONTEXT) help.push_back(data);
    return true;
  };
  Delay->HelpContext = 42;
  WhenReady([] { return PopupHandle(0) != nullptr; },
            [&] {
              PostChar(PopupHandle(0), 'd');
              PostChar(PopupHandle(0), 'd');
              PostKey(PopupHandle(0), VK_F1);
            });
  PopupAt(300, 200);
  Application->HelpHandler = nullptr;
  EXPECT_EQ(help, std::vector<ULONG_PTR>{42});
  EXPECT_TRUE(Clicked.empty());
}

TEST_F(PopupMenu, WithAnimationOnThePopupSlidesOrFadesInAndEndsWhole) {
  for (bool fade : {false, true}) {
    PmSettingsOverride().MenuAnimation = true;
    PmSettingsOverride().MenuFade = fade;
    struct Seen {
      bool animated = false, layered = false, whole = false;
    } seen;
    WhenReady([] { return PopupHandle(0) != nullptr; },
              [&] {
                const HWND wnd = PopupHandle(0);
                seen.animated = MenuAnimationRunning(wnd);
                seen.layered = (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) != 0;
                WhenReady([wnd] { return !MenuAnimationRunning(wnd); },
                          [&, wnd] {
                            HRGN rgn = CreateRectRgn(0, 0, 0, 0);
                            seen.whole = GetWindowRgn(wnd, rgn) == ERROR &&
                                         (GetWindowLongA(wnd, GWL_EXSTYLE) & WS_EX_LAYERED) == 0;
                            DeleteObject(rgn);
                            PostKey(wnd, VK_ESCAPE);
                          });
              });
    PopupAt(300, 200);
    EXPECT_TRUE(seen.animated) << fade;
    EXPECT_EQ(seen.layered, fade);
    EXPECT_TRUE(seen.whole) << fade;
  }
}

}  // namespace
}  // namespace reminder
