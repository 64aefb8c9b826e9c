// The in-process helpers: finding windows, answering dialogs, user input.
#include <gtest/gtest.h>

#include <vector>

#include "harness_dialog.h"
#include "winprobe.h"
#include "wintest.h"

using wintest::AnswerNextDialog;

namespace {

// A top-level window that records the notifications its controls send.
class RecordingWindow {
 public:
  RecordingWindow() {
    static const ATOM cls = [] {
      WNDCLASSA wc{};
      wc.lpfnWndProc = Proc;
      wc.hInstance = GetModuleHandleA(nullptr);
      wc.lpszClassName = "WintestRecorder";
      return RegisterClassA(&wc);
    }();
    (void)cls;
    wnd = CreateWindowExA(0, "WintestRecorder", "recorder", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300,
                          nullptr, nullptr, GetModuleHandleA(nullptr), this);
  }
  ~RecordingWindow() { DestroyWindow(wnd); }

  HWND Add(const char* cls, const char* text, DWORD style, int id, RECT r = {10, 10, 150, 30}) {
    return CreateWindowExA(0, cls, text, WS_CHILD | WS_VISIBLE | style, r.left, r.top, r.right - r.left,
                           r.bottom - r.top, wnd, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
                           GetModuleHandleA(nullptr), nullptr);
  }

  struct Command {
    int id, code;
    bool operator==(const Command&) const = default;
    friend void PrintTo(const Command& c, std::ostream* os) { *os << "{id " << c.id << ", code " << c.code << "}"; }
  };
  HWND wnd = nullptr;
  std::vector<Command> commands;

 private:
  static LRESULT CALLBACK Proc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_NCCREATE)
      SetWindowLongPtrA(wnd, GWLP_USERDATA,
                        reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTA*>(lp)->lpCreateParams));
    auto* self = reinterpret_cast<RecordingWindow*>(GetWindowLongPtrA(wnd, GWLP_USERDATA));
    if (msg == WM_COMMAND && self) self->commands.push_back({LOWORD(wp), HIWORD(wp)});
    return DefWindowProcA(wnd, msg, wp, lp);
  }
};

std::string g_enteredName;

INT_PTR CALLBACK NameDialogProc(HWND dlg, UINT msg, WPARAM wp, LPARAM) {
  if (msg == WM_COMMAND && (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL)) {
    if (LOWORD(wp) == IDOK) g_enteredName = wintest::WindowText(GetDlgItem(dlg, IDC_HARNESS_NAME));
    EndDialog(dlg, LOWORD(wp));
    return TRUE;
  }
  return msg == WM_INITDIALOG;
}

}  // namespace

TEST(Harness, FindsAWindowOfThisProcessByCaption) {
  HWND wnd = CreateWindowExA(0, "STATIC", "harness probe caption", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                             10, 10, 200, 100, nullptr, nullptr, GetModuleHandleA(nullptr), nullptr);
  ASSERT_NE(wnd, nullptr);
  EXPECT_EQ(wintest::WaitForWindow("", "harness probe caption"), wnd);
  EXPECT_EQ(wintest::FindProcessWindow("static", "harness probe caption"), wnd);
  EXPECT_EQ(wintest::FindProcessWindow("Button", "harness probe caption"), nullptr);
  EXPECT_EQ(wintest::WindowText(wnd), "harness probe caption");
  DestroyWindow(wnd);
}

TEST(Harness, AnswersMessageBoxesFromATimerAndRecordsWhatTheyAsked) {
  struct Case {
    UINT type;
    int press;
    std::vector<std::string> buttons;
  };
  const Case cases[] = {
      {MB_OK, IDOK, {"OK"}},
      {MB_YESNO | MB_ICONQUESTION, IDNO, {"&Yes", "&No"}},
      {MB_YESNOCANCEL, IDCANCEL, {"&Yes", "&No", "Cancel"}},
  };
  for (const Case& c : cases) {
    HWND seenByFind = nullptr;
    auto answer = AnswerNextDialog("Delete entry", [&](HWND dlg) {
      seenByFind = wintest::FindProcessWindow("#32770", "Delete entry");
      EXPECT_EQ(seenByFind, dlg);
    }, c.press);
    EXPECT_EQ(MessageBoxA(nullptr, "Delete \"Ada\"?", "Delete entry", c.type), c.press);
    ASSERT_TRUE(answer.Answered());
    const wintest::DialogSeen seen = answer.Seen();
    EXPECT_EQ(seen.caption, "Delete entry");
    EXPECT_EQ(seen.texts, std::vector<std::string>{"Delete \"Ada\"?"});
    EXPECT_EQ(seen.buttons, c.buttons);
    EXPECT_EQ(seen.pressed, c.press);
    EXPECT_NE(seenByFind, nullptr);
  }
}

TEST(Harness, AnswersDialogsInTheOrderTheAnswersWereArmed) {
  auto first = AnswerNextDialog("Question", IDYES);
  auto second = AnswerNextDialog("Question", IDNO);
  auto other = AnswerNextDialog("Other", IDOK);
  EXPECT_EQ(MessageBoxA(nullptr, "one", "Question", MB_YESNO), IDYES);
  EXPECT_EQ(MessageBoxA(nullptr, "two", "Question", MB_YESNO), IDNO);
  EXPECT_EQ(first.Seen().texts, std::vector<std::string>{"one"});
  EXPECT_EQ(second.Seen().texts, std::vector<std::string>{"two"});
  EXPECT_FALSE(other.Answered());
}

TEST(Harness, AnswersFromASecondThread) {
  auto answer = AnswerNextDialog("From a thread", IDOK, wintest::Watch::kThread);
  EXPECT_EQ(MessageBoxA(nullptr, "threaded", "From a thread", MB_OKCANCEL), IDOK);
  EXPECT_TRUE(answer.Wait());
  EXPECT_EQ(answer.Seen().texts, std::vector<std::string>{"threaded"});
}

TEST(Harness, CancelsADialogWhoseButtonIsMissing) {
  auto answer = AnswerNextDialog("No retry", IDRETRY);
  MessageBoxA(nullptr, "nothing to retry", "No retry", MB_OK);
  ASSERT_TRUE(answer.Answered());
  EXPECT_EQ(answer.Seen().pressed, -1);
}

TEST(Harness, WatchdogCancelsADialogNobodyAnswers) {
  std::vector<wintest::DialogSeen> reported;
  {
    wintest::DialogWatchdog watchdog(std::chrono::milliseconds(300),
                                     [&](const wintest::DialogSeen& d) { reported.push_back(d); });
    EXPECT_EQ(MessageBoxA(nullptr, "Save changes?", "Forgotten", MB_YESNOCANCEL), IDCANCEL);
  }
  ASSERT_EQ(reported.size(), 1u);
  EXPECT_EQ(reported[0].caption, "Forgotten");
  EXPECT_EQ(reported[0].texts, std::vector<std::string>{"Save changes?"});
}

TEST(Harness, FillsADialogsControlsBeforePressingItsButton) {
  g_enteredName.clear();
  auto answer = AnswerNextDialog("New entry", [](HWND dlg) {
    wintest::TypeText(GetDlgItem(dlg, IDC_HARNESS_NAME), "Grace Hopper");
  });
  const INT_PTR rc = DialogBoxParamA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(IDD_HARNESS_NAME), nullptr,
                                     NameDialogProc, 0);
  EXPECT_EQ(rc, IDOK);
  EXPECT_EQ(g_enteredName, "Grace Hopper");
  EXPECT_EQ(answer.Seen().texts, std::vector<std::string>{"Name of the new entry:"});
  EXPECT_EQ(answer.Seen().buttons, (std::vector<std::string>{"OK", "Cancel"}));
}

TEST(Harness, KeyMessagesCarryTheBitsAKeyboardSets) {
  struct Case {
    UINT vk;
    bool up, alt, extended;
  };
  const Case cases[] = {{'A', false, false, false}, {'A', true, false, false}, {VK_LEFT, false, false, true},
                        {VK_DELETE, true, false, true}, {'F', false, true, false}};
  for (const Case& c : cases) {
    const LPARAM lp = wintest::KeyLParam(c.vk, c.up, c.alt);
    SCOPED_TRACE(testing::Message() << "vk " << c.vk << " up " << c.up);
    EXPECT_EQ(lp & 0xFFFF, 1);
    EXPECT_EQ((lp >> 16) & 0xFF, static_cast<LPARAM>(MapVirtualKeyA(c.vk, MAPVK_VK_TO_VSC)));
    EXPECT_NE((lp >> 16) & 0xFF, 0);
    EXPECT_EQ(((lp >> 24) & 1) != 0, c.extended);
    EXPECT_EQ(((lp >> 29) & 1) != 0, c.alt);
    EXPECT_EQ(((lp >> 30) & 1) != 0, c.up);
    EXPECT_EQ(((lp >> 31) & 1) != 0, c.up);
  }
}

TEST(Harness, TypesAndPressesKeysIntoAnEdit) {
  RecordingWindow w;
  HWND edit = w.Add("EDIT", "", WS_BORDER | ES_AUTOHSCROLL, 10);
  SetFocus(edit);
  wintest::TypeText(edit, "bc");
  wintest::PressKey(edit, VK_HOME);
  wintest::TypeText(edit, "a");
  EXPECT_EQ(wintest::WindowText(edit), "abc");
  wintest::PressKey(edit, VK_END);
  wintest::PressKey(edit, VK_BACK);
  EXPECT_EQ(wintest::WindowText(edit), "ab");
  // Shift+Home selects back to the start: typing then replaces it all.
  wintest::PressKey(edit, VK_HOME, wintest::kShift);
  wintest::TypeText(edit, "z");
  EXPECT_EQ(wintest::WindowText(edit), "z");
  EXPECT_EQ(GetKeyState(VK_SHIFT) & 0x8000, 0);
}

TEST(Harness, ClicksButtonsAndPointsOfControls) {
  RecordingWindow w;
  HWND push = w.Add("BUTTON", "Dial", BS_PUSHBUTTON, 20, {10, 10, 110, 35});
  HWND check = w.Add("BUTTON", "Speaker", BS_AUTOCHECKBOX, 21, {10, 40, 150, 60});
  wintest::Click(push);
  EXPECT_EQ(w.commands, (std::vector<RecordingWindow::Command>{{20, BN_CLICKED}}));
  wintest::ClickAt(check, {10, 10});
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_CHECKED);
  wintest::ClickAt(check, {10, 10});
  EXPECT_EQ(SendMessageA(check, BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST(Harness, ChoosesMenuItemsByTheirCaptions) {
  RecordingWindow w;
  HMENU bar = CreateMenu(), file = CreatePopupMenu();
  AppendMenuA(file, MF_STRING, 600, "&New\tCtrl+N");
  AppendMenuA(file, MF_STRING | MF_GRAYED, 601, "&Open...");
  AppendMenuA(file, MF_STRING | MF_CHECKED, 602, "Save && &quit");
  AppendMenuA(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), "&File");
  SetMenu(w.wnd, bar);
  EXPECT_TRUE(wintest::ChooseMenuItem(w.wnd, {"File", "New"}));
  EXPECT_FALSE(wintest::ChooseMenuItem(w.wnd, {"File", "Open..."}));
  EXPECT_FALSE(wintest::ChooseMenuItem(w.wnd, {"File", "Close"}));
  EXPECT_FALSE(wintest::ChooseMenuItem(w.wnd, {"Edit", "New"}));
  const wintest::MenuItem quit = wintest::FindMenuItem(w.wnd, {"File", "Save & quit"});
  EXPECT_TRUE(quit.found && quit.enabled && quit.checked);
  EXPECT_EQ(quit.id, 602u);
  EXPECT_EQ(w.commands, (std::vector<RecordingWindow::Command>{{600, 0}}));
}

TEST(Harness, PumpHookSeesKeysAsAProgramsLoopWould) {
  RecordingWindow w;
  ACCEL accel{FCONTROL | FVIRTKEY, 'N', 700};
  HACCEL table = CreateAcceleratorTableA(&accel, 1);
  {
    wintest::ScopedPumpHook hook([&](MSG& m) { return TranslateAcceleratorA(w.wnd, table, &m) != 0; });
    wintest::PressKey(w.wnd, 'N');
    wintest::PressKey(w.wnd, 'N', wintest::kControl);
  }
  wintest::PressKey(w.wnd, 'N', wintest::kControl);
  DestroyAcceleratorTable(table);
  EXPECT_EQ(w.commands, (std::vector<RecordingWindow::Command>{{700, 1}}));
}

TEST(Harness, SelectsListItemsWithTheNotificationsAUserWouldCause) {
  RecordingWindow w;
  HWND list = w.Add("LISTBOX", "", LBS_NOTIFY | WS_BORDER, 30, {10, 10, 150, 80});
  HWND combo = w.Add("COMBOBOX", "", CBS_DROPDOWNLIST, 31, {160, 10, 300, 100});
  for (const char* s : {"one", "two", "three"}) {
    SendMessageA(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
    SendMessageA(combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(s));
  }
  EXPECT_TRUE(wintest::SelectListItem(list, 2));
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 2);
  EXPECT_TRUE(wintest::SelectListItem(combo, "two"));
  EXPECT_EQ(SendMessageA(combo, CB_GETCURSEL, 0, 0), 1);
  EXPECT_FALSE(wintest::SelectListItem(list, 3));
  EXPECT_FALSE(wintest::SelectListItem(combo, "four"));
  EXPECT_EQ(w.commands, (std::vector<RecordingWindow::Command>{{30, LBN_SELCHANGE}, {31, CBN_SELCHANGE}}));
  w.commands.clear();
  wintest::DoubleClickAt(list, {5, 5});
  EXPECT_EQ(SendMessageA(list, LB_GETCURSEL, 0, 0), 0);
  // The click also moves the focus, which other tests on the desktop take
  // and give back at any moment: its notifications don't count.
  std::erase_if(w.commands, [](const auto& c) { return c.code == LBN_SETFOCUS || c.code == LBN_KILLFOCUS; });
  EXPECT_EQ(w.commands, (std::vector<RecordingWindow::Command>{{30, LBN_SELCHANGE}, {30, LBN_DBLCLK}}));
}

TEST(Harness, SelectsListViewAndTreeViewItems) {
  INITCOMMONCONTROLSEX icc{sizeof icc, ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES};
  InitCommonControlsEx(&icc);
  RecordingWindow w;
  HWND view = w.Add(WC_LISTVIEWA, "", LVS_LIST | LVS_SHOWSELALWAYS, 40, {10, 10, 200, 100});
  HWND tree = w.Add(WC_TREEVIEWA, "", TVS_HASLINES, 41, {10, 110, 200, 250});
  for (int i = 0; i < 3; ++i) {
    std::string text = "row " + std::to_string(i);
    LVITEMA item{};
    item.mask = LVIF_TEXT;
    item.iItem = i;
    item.pszText = text.data();
    SendMessageA(view, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
  }
  TVINSERTSTRUCTA ins{};
  ins.hParent = TVI_ROOT;
  ins.hInsertAfter = TVI_LAST;
  ins.item.mask = TVIF_TEXT;
  ins.item.pszText = const_cast<char*>("Friends");
  ins.hParent = reinterpret_cast<HTREEITEM>(SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins)));
  ins.item.pszText = const_cast<char*>("Ada");
  SendMessageA(tree, TVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&ins));

  EXPECT_TRUE(wintest::SelectListItem(view, 1));
  EXPECT_TRUE(wintest::SelectListItem(view, "row 2"));
  EXPECT_EQ(SendMessageA(view, LVM_GETSELECTEDCOUNT, 0, 0), 1);
  EXPECT_EQ(SendMessageA(view, LVM_GETNEXTITEM, -1, LVNI_SELECTED), 2);
  EXPECT_TRUE(wintest::SelectListItem(tree, "Ada"));
  const wintest::ProbeControl probed = wintest::ProbeOneControl(tree);
  ASSERT_EQ(probed.items.size(), 2u);
  EXPECT_FALSE(probed.items[0].selected);
  EXPECT_TRUE(probed.items[1].selected);
  EXPECT_EQ(probed.items[1].depth, 1);
}
