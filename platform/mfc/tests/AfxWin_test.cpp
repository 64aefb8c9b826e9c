// The window layer driven for real: a dialog from a language-chosen
// template, run by the layer's own modal loop, with the messages a user's
// clicks and keys produce; reflection to control objects, the
// PreTranslateMessage chain, the system menu, drawing, file dialogs through
// the prompt script, the profile and the application's start.
#include <gtest/gtest.h>

#include <objbase.h>

#include <functional>
#include <thread>
#include <vector>

#include "AfxCtrl.h"
#include "AfxDlgs.h"
#include "mfc_test_dialog.h"
#include "wintest.h"

namespace {

struct UILanguage {
  explicit UILanguage(unsigned language) { AfxSetUILanguage(language); }
  ~UILanguage() { AfxSetUILanguage(0); }
};

// An edit that handles its own update notification and takes F5 before the
// dialog sees it.
class CTestEdit : public CEdit {
 public:
  int Updates = 0;
  std::vector<WPARAM> KeysSeen;
  static const CMessageMap& Map() {
    static const CMessageMap map(&CEdit::Map(), {afxmsg::ControlReflect(EN_UPDATE, &CTestEdit::OnUpdate)});
    return map;
  }
  const CMessageMap* GetMessageMap() const override { return &Map(); }
  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message != WM_KEYDOWN) return FALSE;
    KeysSeen.push_back(msg->wParam);
    return msg->wParam == VK_F5;
  }

 private:
  void OnUpdate() { ++Updates; }
};

class CTestStatic : public CStatic {
 public:
  int Clicks = 0;
  int ColourRequests = 0;
  static const CMessageMap& Map() {
    static const CMessageMap map(&CStatic::Map(), {afxmsg::ControlReflect(STN_CLICKED, &CTestStatic::OnClicked),
                                                   afxmsg::CtlColorReflect(&CTestStatic::CtlColor)});
    return map;
  }
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 private:
  void OnClicked() { ++Clicks; }
  HBRUSH CtlColor(CDC* dc, UINT) {
    ++ColourRequests;
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(GetStockObject(HOLLOW_BRUSH));
  }
};

class CTestHeader : public CHeaderCtrl {
 public:
  std::vector<UINT> Drawn;
  void DrawItem(DRAWITEMSTRUCT* item) override {
    Drawn.push_back(item->itemID);
    CDC dc(item->hDC);
    dc.FillSolidRect(&item->rcItem, GetSysColor(COLOR_BTNFACE));
  }
};

// A list whose header is its own object, bound when the list is.
class CTestList : public CListCtrl {
 public:
  CTestHeader Header;
  int ClickedColumn = -1;
  static const CMessageMap& Map() {
    static const CMessageMap map(&CListCtrl::Map(),
                                 {afxmsg::NotifyReflect(LVN_COLUMNCLICK, &CTestList::OnColumnClick)});
    return map;
  }
  const CMessageMap* GetMessageMap() const override { return &Map(); }

 protected:
  void PreSubclassWindow() override {
    Header.SubclassWindow(reinterpret_cast<HWND>(SendMessage(LVM_GETHEADER)));
  }

 private:
  void OnColumnClick(NMHDR* header, LRESULT* result) {
    ClickedColumn = reinterpret_cast<NMLISTVIEW*>(header)->iSubItem;
    *result = 0;
  }
};

class CTestDlg : public CDialog {
 public:
  explicit CTestDlg(CWnd* parent = nullptr) : CDialog(IDD_LAYER_TEST, parent) {}

  std::function<void(CTestDlg&)> OnInit;
  BOOL InitResult = TRUE;  // what OnInitDialog answers
  bool RefuseOk = false;
  int Presses = 0, Changes = 0, ParentUpdates = 0, SelChanges = 0, DoubleClicks = 0, Shows = 0;
  std::vector<WPARAM> KeysSeen;
  std::vector<UINT> SysCommands;
  std::vector<HELPINFO> HelpRequests;
  BOOL OnHelpInfo(HELPINFO* info) {
    HelpRequests.push_back(*info);
    return TRUE;
  }
  CTestEdit Edit;
  CTestStatic Link;
  CTestList List;
  CComboBox Choice;
  CButton Check;

  static const CMessageMap& Map() {
    static const CMessageMap map(&CDialog::Map(), {
        afxmsg::Command(IDC_PRESS, &CTestDlg::OnPress),
        afxmsg::Control(EN_CHANGE, IDC_TEXT, &CTestDlg::OnChange),
        afxmsg::Control(EN_UPDATE, IDC_TEXT, &CTestDlg::OnParentUpdate),
        afxmsg::Control(CBN_SELCHANGE, IDC_CHOICE, &CTestDlg::OnSelChange),
        afxmsg::Notify(NM_DBLCLK, IDC_LIST, &CTestDlg::OnDoubleClick),
        afxmsg::SysCommand(&CTestDlg::OnSysCommand),
        afxmsg::Message(WM_SHOWWINDOW, &CTestDlg::OnShow),
        afxmsg::HelpInfo(&CTestDlg::OnHelpInfo),
    });
    return map;
  }
  const CMessageMap* GetMessageMap() const override { return &Map(); }

  BOOL PreTranslateMessage(MSG* msg) override {
    if (msg->message == WM_KEYDOWN) KeysSeen.push_back(msg->wParam);
    return FALSE;
  }

 protected:
  void DoDataExchange(CDataExchange* dx) override {
    DDX_Control(dx, IDC_TEXT, Edit);
    DDX_Control(dx, IDC_LINK, Link);
    DDX_Control(dx, IDC_LIST, List);
    DDX_Control(dx, IDC_CHOICE, Choice);
    DDX_Control(dx, IDC_CHECK, Check);
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    if (OnInit) OnInit(*this);
    return InitResult;
  }
  void OnOK() override {
    if (!RefuseOk) CDialog::OnOK();
  }

 private:
  void OnPress() { ++Presses; }
  void OnChange() { ++Changes; }
  void OnParentUpdate() { ++ParentUpdates; }
  void OnSelChange() { ++SelChanges; }
  void OnDoubleClick(NMHDR*, LRESULT*) { ++DoubleClicks; }
  void OnSysCommand(UINT id, LPARAM) {
    SysCommands.push_back(id);
    if ((id & 0xFFF0) == SC_CLOSE) Default();
  }
  LRESULT OnShow(WPARAM shown, LPARAM) {
    if (shown) ++Shows;
    return Default();
  }
};

POINT Centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

TEST(CDialogTest, TakesTheTemplateOfTheUsersLanguageAndStaysHiddenWhenItEndsAtOnce) {
  const struct {
    unsigned ui;
    const char* caption;
  } cases[] = {{0x0407, "Schichttest"}, {0x0C07, "Schichttest"}, {0x0409, "Layer test"}, {0x041B, "Layer test"}};
  for (const auto& c : cases) {
    UILanguage ui(c.ui);
    CTestDlg dlg;
    CString caption;
    dlg.OnInit = [&](CTestDlg& d) {
      caption = d.GetWindowText();
      d.EndDialog(7);
    };
    EXPECT_EQ(dlg.DoModal(), 7) << std::hex << c.ui;
    EXPECT_EQ(caption, c.caption) << std::hex << c.ui;
    EXPECT_EQ(dlg.Shows, 0) << "a dialog that ended in its initialisation was shown";
    EXPECT_EQ(dlg.m_hWnd, nullptr);
  }
}

TEST(CDialogTest, ACloseSentFromTheInitialisationEndsTheDialogAsCancel) {
  CTestDlg dlg;
  bool endedInside = true;
  dlg.OnInit = [&](CTestDlg& d) {
    d.SendMessage(WM_CLOSE);
    endedInside = d.IsEnded();
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_FALSE(endedInside) << "the dialog's own Cancel comes posted, once the loop runs";
}

// The control that has the focus when the dialog's loop runs, before the
// dialog is cancelled; -1 for none, -2 when another test on the shared
// desktop took the activation and with it the focus.
int g_focusAtLoop = -1;
void CALLBACK RecordFocusAndCancel(HWND wnd, UINT, UINT_PTR id, DWORD) {
  KillTimer(wnd, id);
  const HWND focus = GetFocus();
  if (GetForegroundWindow() != wnd)
    g_focusAtLoop = -2;
  else
    g_focusAtLoop = focus && IsChild(wnd, focus) ? GetDlgCtrlID(focus) : -1;
  PostMessageA(wnd, WM_COMMAND, IDCANCEL, 0);
}

TEST(CDialogTest, TheFocusIsWhereTheInitialisationAskedOnceTheDialogShows) {
  const struct {
    BOOL initResult;
    int focusedId;  // 0: the initialisation focuses the list itself
    int expectedId;
  } cases[] = {{TRUE, 0, IDC_PRESS}, {FALSE, IDC_LIST, IDC_LIST}};
  for (const auto& c : cases) {
    CTestDlg dlg;
    dlg.InitResult = c.initResult;
    dlg.OnInit = [&](CTestDlg& d) {
      if (c.focusedId) ::SetFocus(::GetDlgItem(d.m_hWnd, c.focusedId));
      SetTimer(d.m_hWnd, 1, 10, RecordFocusAndCancel);
    };
    g_focusAtLoop = -1;
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    if (g_focusAtLoop != -2) EXPECT_EQ(g_focusAtLoop, c.expectedId);
  }
}

TEST(CDialogTest, ANestedDialogDisablesItsOwnerWhileItRuns) {
  CTestDlg outer;
  bool ownerEnabledInside = true, ownerEnabledAfter = false;
  INT_PTR innerResult = 0;
  outer.OnInit = [&](CTestDlg& o) {
    CTestDlg inner(&o);
    inner.OnInit = [&](CTestDlg& i) {
      ownerEnabledInside = o.IsWindowEnabled();
      i.PostMessage(WM_COMMAND, IDOK);
    };
    innerResult = inner.DoModal();
    ownerEnabledAfter = o.IsWindowEnabled();
    o.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
  EXPECT_EQ(innerResult, IDOK);
  EXPECT_FALSE(ownerEnabledInside);
  EXPECT_TRUE(ownerEnabledAfter);
}

TEST(CDialogTest, TheIconAtCreationIsTheWindowsFromItsInitialisationOnAndGoesToNoOtherWindow) {
  const HICON big = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_WARNING));
  const HICON innerBig = LoadIconA(nullptr, reinterpret_cast<LPCSTR>(IDI_QUESTION));
  auto iconOf = [](HWND wnd, WPARAM which) { return reinterpret_cast<HICON>(SendMessageA(wnd, WM_GETICON, which, 0)); };
  CTestDlg outer;
  outer.m_iconAtCreation = big;
  HICON atInit = nullptr, smallAtInit = nullptr, innerAtInit = nullptr, plainAtInit = nullptr;
  HWND madeInside = nullptr;
  outer.OnInit = [&](CTestDlg& o) {
    atInit = iconOf(o.m_hWnd, ICON_BIG);
    smallAtInit = iconOf(o.m_hWnd, ICON_SMALL2);
    // A window the initialisation makes, and dialogs run from there: each
    // has the icon it asks for, none the outer one's.
    madeInside = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    CTestDlg inner(&o);
    inner.m_iconAtCreation = innerBig;
    inner.OnInit = [&](CTestDlg& i) {
      innerAtInit = iconOf(i.m_hWnd, ICON_BIG);
      i.EndDialog(IDOK);
    };
    inner.DoModal();
    CTestDlg plain(&o);
    plain.OnInit = [&](CTestDlg& p) {
      plainAtInit = iconOf(p.m_hWnd, ICON_BIG);
      p.EndDialog(IDOK);
    };
    plain.DoModal();
    o.EndDialog(IDCANCEL);
  };
  EXPECT_EQ(outer.DoModal(), IDCANCEL);
  EXPECT_EQ(atInit, big);
  EXPECT_NE(smallAtInit, nullptr) << "the caption's small picture is made from it";
  EXPECT_EQ(iconOf(madeInside, ICON_BIG), nullptr);
  EXPECT_EQ(innerAtInit, innerBig);
  EXPECT_EQ(plainAtInit, nullptr);
  DestroyWindow(madeInside);
  // Once DoModal is through, windows of the thread are made as ever.
  const HWND after = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  EXPECT_EQ(iconOf(after, ICON_BIG), nullptr);
  DestroyWindow(after);
}

TEST(CDialogTest, ControlsGetTheirOwnNotificationsAndTheDialogTheRest) {
  UILanguage ui(0x0409);
  CTestDlg dlg;
  dlg.OnInit = [](CTestDlg& d) {
    d.List.InsertColumn(0, "Name", LVCFMT_LEFT, 80);
    d.List.InsertColumn(1, "Date", LVCFMT_CENTER, 60);
    const int row = d.List.InsertItem(0, "Anna", -1);
    d.List.SetItemText(row, 1, "01.02.1980");
    d.List.SetItemData(row, 77);
    for (const char* s : {"Alpha", "Beta", "Gamma"}) d.Choice.AddString(s);
  };
  auto answer = wintest::AnswerNextDialog("Layer test", [&](HWND wnd) {
    ASSERT_EQ(CWnd::FromHandlePermanent(wnd), &dlg);
    wintest::ScopedPumpHook loop([](MSG& m) { return AfxPreTranslateMessage(&m); });

    wintest::Click(GetDlgItem(wnd, IDC_PRESS));
    EXPECT_EQ(dlg.Presses, 1);

    wintest::TypeText(dlg.Edit, "ab");
    EXPECT_EQ(dlg.Edit.GetWindowText(), "ab");
    EXPECT_EQ(dlg.Edit.Updates, 2) << "EN_UPDATE is reflected to the edit";
    EXPECT_EQ(dlg.ParentUpdates, 0) << "a reflected notification the control took is not the parent's";
    EXPECT_EQ(dlg.Changes, 2) << "EN_CHANGE, which the edit does not handle, reaches the dialog";

    wintest::PressKey(dlg.Edit, VK_F5);
    wintest::PressKey(dlg.Edit, VK_F6);
    EXPECT_EQ(dlg.Edit.KeysSeen, (std::vector<WPARAM>{VK_F5, VK_F6}));
    EXPECT_EQ(dlg.KeysSeen, (std::vector<WPARAM>{VK_F6})) << "the edit took F5 before the dialog";

    RECT r;
    GetClientRect(dlg.Link, &r);
    wintest::ClickAt(dlg.Link, Centre(r));
    EXPECT_EQ(dlg.Link.Clicks, 1);
    RedrawWindow(dlg.Link, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    EXPECT_GT(dlg.Link.ColourRequests, 0);

    EXPECT_EQ(dlg.List.GetItemText(0, 1), "01.02.1980");
    EXPECT_EQ(dlg.List.GetItemData(0), 77u);
    CHeaderCtrl* header = dlg.List.GetHeaderCtrl();
    ASSERT_EQ(header, &dlg.List.Header);
    EXPECT_EQ(header->GetItemCount(), 2);
    SendMessageA(*header, HDM_GETITEMRECT, 1, reinterpret_cast<LPARAM>(&r));
    wintest::ClickAt(*header, Centre(r));
    EXPECT_EQ(dlg.List.ClickedColumn, 1);

    HDITEMA item{};
    item.mask = HDI_FORMAT;
    ASSERT_TRUE(header->GetItem(0, &item));
    item.fmt |= HDF_OWNERDRAW;
    header->SetItem(0, &item);
    RedrawWindow(*header, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    EXPECT_EQ(dlg.List.Header.Drawn, std::vector<UINT>{0}) << "only the owner-drawn heading comes to DrawItem";

    RECT row{LVIR_BOUNDS, 0, 0, 0};
    SendMessageA(dlg.List, LVM_GETITEMRECT, 0, reinterpret_cast<LPARAM>(&row));
    wintest::DoubleClickAt(dlg.List, Centre(row));
    EXPECT_EQ(dlg.DoubleClicks, 1);

    EXPECT_EQ(dlg.Choice.GetCount(), 3);
    EXPECT_EQ(dlg.Choice.FindString(-1, "be"), 1);
    EXPECT_EQ(dlg.Choice.FindString(-1, "x"), CB_ERR);
    EXPECT_EQ(dlg.Choice.GetLBText(2), "Gamma");
    ASSERT_TRUE(wintest::SelectListItem(dlg.Choice, 2));
    EXPECT_EQ(dlg.Choice.GetCurSel(), 2);
    EXPECT_EQ(dlg.SelChanges, 1);

    wintest::Click(dlg.Check);
    EXPECT_EQ(dlg.Check.GetCheck(), BST_CHECKED);

    dlg.RefuseOk = true;
    wintest::Click(GetDlgItem(wnd, IDOK));
    EXPECT_FALSE(dlg.IsEnded()) << "OnOK kept the dialog open";
    dlg.RefuseOk = false;
  });
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_TRUE(answer.Answered());
  EXPECT_GT(dlg.Shows, 0);
  EXPECT_EQ(dlg.Edit.m_hWnd, nullptr) << "controls are free of their windows after the dialog";
}

TEST(CDialogTest, SystemMenuItemsAndCommands) {
  CTestDlg dlg;
  UINT state = 0;
  CString text;
  dlg.OnInit = [&](CTestDlg& d) {
    CMenu* menu = d.GetSystemMenu(false);
    ASSERT_NE(menu, nullptr);
    const int before = menu->GetMenuItemCount();
    menu->AppendMenu(MF_SEPARATOR);
    menu->AppendMenu(MF_STRING, 0x110, "Extra");
    EXPECT_EQ(menu->GetMenuItemCount(), before + 2);
    menu->CheckMenuItem(0x110, MF_BYCOMMAND | MF_CHECKED);
    menu->EnableMenuItem(0x110, MF_BYCOMMAND | MF_GRAYED);
    state = menu->GetMenuState(0x110, MF_BYCOMMAND);
    text = menu->GetMenuString(0x110, MF_BYCOMMAND);
    d.SendMessage(WM_SYSCOMMAND, 0x110);
    d.SendMessage(WM_SYSCOMMAND, SC_CLOSE);
  };
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_TRUE(state & MF_CHECKED);
  EXPECT_TRUE(state & MF_GRAYED);
  EXPECT_EQ(text, "Extra");
  EXPECT_EQ(dlg.SysCommands, (std::vector<UINT>{0x110, SC_CLOSE}));
}

TEST(CDCTest, DrawsOnADeviceContext) {
  HDC screen = GetDC(nullptr);
  HDC memory = CreateCompatibleDC(screen);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 40, 20);
  ReleaseDC(nullptr, screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  {
    CDC dc(memory);
    const CRect all(0, 0, 40, 20);
    dc.FillSolidRect(&all, RGB(255, 255, 255));
    EXPECT_EQ(GetPixel(memory, 5, 5), RGB(255, 255, 255));
    CPen pen(PS_SOLID, 1, RGB(255, 0, 0));
    HGDIOBJ oldPen = dc.SelectObject(&pen);
    dc.MoveTo(0, 10);
    dc.LineTo(40, 10);
    dc.SelectObject(oldPen);
    EXPECT_EQ(GetPixel(memory, 20, 10), RGB(255, 0, 0));
    CFont gui;
    gui.CreateStockObject(DEFAULT_GUI_FONT);
    LOGFONTA font{};
    ASSERT_TRUE(gui.GetLogFont(&font));
    font.lfUnderline = TRUE;
    CFont underlined;
    ASSERT_TRUE(underlined.CreateFontIndirect(&font));
    LOGFONTA back{};
    underlined.GetLogFont(&back);
    EXPECT_TRUE(back.lfUnderline);
    dc.SelectObject(&underlined);
    EXPECT_GT(dc.GetTextExtent("Name").cx, 0);
    dc.SelectStockObject(SYSTEM_FONT);
  }
  SelectObject(memory, old);
  DeleteObject(bitmap);
  DeleteDC(memory);
}

TEST(CFileDialogTest, AsksThePromptScriptWithItsSettings) {
  CPromptScript script;
  script.QueueFile("C:\\data\\list.HTM");
  CFileDialog save(false, "*.bdf", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                   "Birthday (*.bdf)|*.bdf|HTML(*.htm)|*.htm;*.html||");
  save.m_ofn.lpstrInitialDir = "C:\\data";
  save.m_ofn.lpstrTitle = "Export";
  ASSERT_EQ(save.DoModal(), IDOK);
  EXPECT_EQ(save.GetPathName(), "C:\\data\\list.HTM");
  EXPECT_EQ(save.GetFileName(), "list.HTM");
  EXPECT_EQ(save.GetFileExt(), "HTM");
  ASSERT_EQ(script.FileRequests().size(), 1u);
  const CFileDialogRequest& r = script.FileRequests()[0];
  EXPECT_FALSE(r.Open);
  EXPECT_EQ(r.DefaultExt, "*.bdf");
  EXPECT_EQ(r.Filter, "Birthday (*.bdf)|*.bdf|HTML(*.htm)|*.htm;*.html||");
  EXPECT_EQ(r.InitialDir, "C:\\data");
  EXPECT_EQ(r.Title, "Export");
  EXPECT_TRUE(r.Flags & OFN_OVERWRITEPROMPT);
  EXPECT_STREQ(save.m_ofn.lpstrDefExt, "bdf") << "the system appends the extension without its pattern";

  CFileDialog open(true, "*.bdf", "birthday.bdf", OFN_HIDEREADONLY);
  EXPECT_EQ(open.DoModal(), IDCANCEL) << "nothing queued: the script cancels";
  EXPECT_EQ(script.FileRequests().back().FileName, "birthday.bdf");
  CFileDialog none(true);
  EXPECT_EQ(none.GetFileExt(), "");
}

TEST(CShellScriptTest, RecordsWhatTheShellWasAsked) {
  CShellScript shell(2);
  EXPECT_EQ(AfxShellExecute(nullptr, "open", "mailto:anna", "", "", SW_SHOWNORMAL), 2);
  EXPECT_EQ(AfxWinExec("viewer.exe page.htm", SW_SHOWNORMAL), 2);
  ASSERT_EQ(shell.Requests().size(), 2u);
  EXPECT_EQ(shell.Requests()[0].Verb, "open");
  EXPECT_EQ(shell.Requests()[0].File, "mailto:anna");
  EXPECT_EQ(shell.Requests()[1].CommandLine, "viewer.exe page.htm");
}

// COM is started on first use, on the thread that uses it, before the file
// dialog or the shell is asked (also when that is the first thing a program
// shows), and once: AfxComEnd balances it.
TEST(AfxComTest, StartsOnTheThreadBeforeAFileDialogOrTheShellNeedsIt) {
  // Whether COM runs on the calling thread: starting it again says so.
  const auto comRunning = [] {
    const HRESULT again = CoInitialize(nullptr);
    if (SUCCEEDED(again)) CoUninitialize();
    return again == S_FALSE;
  };
  struct Case {
    const char* name;
    std::function<void(bool& seen)> use;
  };
  const Case cases[] = {
      {"file dialog",
       [&](bool& seen) {
         const AfxFileDialogProvider previous = AfxSetFileDialogProvider([&](const CFileDialogRequest&) {
           seen = comRunning();
           return CFileDialogAnswer{};
         });
         CFileDialog dialog(true, "*.bdf");
         dialog.DoModal();
         AfxSetFileDialogProvider(previous);
       }},
      {"shell", [&](bool& seen) {
         const AfxShellProvider previous = AfxSetShellProvider([&](const CShellRequest&) {
           seen = comRunning();
           return INT_PTR(42);
         });
         AfxShellExecute(nullptr, "open", "mailto:anna", "", "", SW_SHOWNORMAL);
         AfxSetShellProvider(previous);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A thread of its own, where nothing has started COM yet.
    bool before = true, seen = false, second = false, afterEnd = true;
    std::thread([&] {
      before = comRunning();
      c.use(seen);
      c.use(second);
      AfxComEnd();
      afterEnd = comRunning();
    }).join();
    EXPECT_FALSE(before);
    EXPECT_TRUE(seen) << "COM runs when the system is asked";
    EXPECT_TRUE(second);
    EXPECT_FALSE(afterEnd) << "started once, ended once";
  }
}

class CTestApp : public CWinApp {
 public:
  CTestApp() : CWinApp("Layer test app") {}
  void* MainHandleInside = nullptr;
  BOOL InitInstance() override {
    CTestDlg dlg;
    m_pMainWnd = &dlg;
    dlg.OnInit = [&](CTestDlg& d) {
      MainHandleInside = AfxGetMainWndHandle();
      EXPECT_EQ(AfxGetMainWnd(), &d);
      d.EndDialog(IDOK);
    };
    dlg.DoModal();
    m_pMainWnd = nullptr;
    return FALSE;
  }
  int ExitInstance() override { return 3; }
};

TEST(CWinAppTest, RunsItsInitialisationAndEndsWithTheExitValue) {
  CTestApp app;
  EXPECT_EQ(AfxGetApp(), &app);
  EXPECT_EQ(AfxWinMain(GetModuleHandleA(nullptr), nullptr, const_cast<char*>(""), SW_SHOWNORMAL), 3);
  EXPECT_NE(app.MainHandleInside, nullptr) << "boxes owned by the main window get its handle";
  EXPECT_EQ(AfxGetMainWndHandle(), nullptr);
}

// Answers the next showing of `dlg` with `button`, after `fill`.
wintest::DialogAnswer AnswerDialog(CDialog& dlg, std::function<void(HWND)> fill, int button = IDOK) {
  wintest::DialogAnswerSpec spec;
  spec.match = [&dlg](HWND wnd) { return CWnd::FromHandlePermanent(wnd) == &dlg; };
  spec.fill = std::move(fill);
  spec.button = button;
  return wintest::AnswerNextDialog(spec, wintest::Watch::kThread);
}

POINT CentreOf(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// A dialog shows centred on its owner, the first on the work area; one
// opened without a parent belongs to the innermost modal dialog, not to the
// main window below it, and gives that one the activation back.
TEST(CDialogTest, DialogsAreCentredOnTheirOwnerAndAParentlessOneBelongsToTheInnermostModal) {
  CWinApp app("Layer owner app");
  CTestDlg outer, inner(&outer), parentless;
  app.m_pMainWnd = &outer;
  RECT work{}, outerRect{}, innerRect{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  HWND parentlessOwner = nullptr, activeAfter = nullptr, outerWnd = nullptr, innerWnd = nullptr;
  auto outerAnswer = AnswerDialog(outer, [&](HWND wnd) {
    outerWnd = wnd;
    GetWindowRect(wnd, &outerRect);
    auto innerAnswer = AnswerDialog(inner, [&](HWND wnd2) {
      innerWnd = wnd2;
      GetWindowRect(wnd2, &innerRect);
      auto last = AnswerDialog(parentless, [&](HWND w) { parentlessOwner = GetWindow(w, GW_OWNER); });
      parentless.DoModal();
      activeAfter = GetActiveWindow();
    });
    inner.DoModal();
  });
  outer.DoModal();
  app.m_pMainWnd = nullptr;
  ASSERT_TRUE(outerAnswer.Answered());
  const POINT workCentre = CentreOf(work), outerCentre = CentreOf(outerRect), innerCentre = CentreOf(innerRect);
  EXPECT_LE(std::abs(outerCentre.x - workCentre.x), 1);
  EXPECT_LE(std::abs(outerCentre.y - workCentre.y), 1);
  EXPECT_LE(std::abs(innerCentre.x - outerCentre.x), 1);
  EXPECT_LE(std::abs(innerCentre.y - outerCentre.y), 1);
  ASSERT_NE(innerWnd, nullptr);
  EXPECT_EQ(parentlessOwner, innerWnd);
  EXPECT_NE(parentlessOwner, outerWnd);
  // The activation goes back only when the dialog had it: another test on
  // the shared desktop may hold it.
  if (activeAfter) EXPECT_EQ(activeAfter, innerWnd);
}

// Where the thread's dialogs were made, in the order made.
std::vector<POINT>& DialogPlaces() {
  static std::vector<POINT> places;
  return places;
}

LRESULT CALLBACK RecordDialogPlace(int code, WPARAM wp, LPARAM lp) {
  if (code == HCBT_CREATEWND) {
    const CREATESTRUCTA* cs = reinterpret_cast<CBT_CREATEWNDA*>(lp)->lpcs;
    if (cs->lpszClass == MAKEINTATOM(0x8002)) DialogPlaces().push_back({cs->x, cs->y});
  }
  return CallNextHookEx(nullptr, code, wp, lp);
}

// A dialog that centres on the work area is made in its place, not moved
// there once made (DialogsAreCentred... holds the places themselves).
TEST(CDialogTest, ADialogCentredOnTheWorkAreaIsMadeInItsPlace) {
  CTestDlg dlg;
  RECT work{}, shown{};
  SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
  dlg.OnInit = [&](CTestDlg& d) {
    GetWindowRect(d.m_hWnd, &shown);
    d.EndDialog(IDOK);
  };
  DialogPlaces().clear();
  HHOOK hook = SetWindowsHookExA(WH_CBT, RecordDialogPlace, nullptr, GetCurrentThreadId());
  EXPECT_EQ(dlg.DoModal(), IDOK);
  UnhookWindowsHookEx(hook);
  ASSERT_EQ(DialogPlaces().size(), 1u);
  EXPECT_EQ(DialogPlaces()[0].x, shown.left);
  EXPECT_EQ(DialogPlaces()[0].y, shown.top);
  const POINT workCentre = CentreOf(work), centre = CentreOf(shown);
  EXPECT_LE(std::abs(centre.x - workCentre.x), 1);
  EXPECT_LE(std::abs(centre.y - workCentre.y), 1);
}

class CHelpApp : public CWinApp {
 public:
  CHelpApp() : CWinApp("Layer help app") {}
  const std::vector<CAppCommand>& GetCommandMap() const override {
    static const std::vector<CAppCommand> map = {{ID_HELP, &CWinApp::OnHelp}};
    return map;
  }
};

// The help command of a menu or key that no window takes reaches the
// application, whose default handler asks the active window for its help;
// a command the application does not list, and a control's click, stay
// unhandled.
TEST(CWinAppTest, TheHelpCommandGoesThroughTheApplicationToTheActiveWindowsHelp) {
  for (bool listed : {true, false}) {
    SCOPED_TRACE(listed ? "listed" : "no command map");
    std::unique_ptr<CWinApp> app = listed ? std::unique_ptr<CWinApp>(new CHelpApp) : std::make_unique<CWinApp>();
    CTestDlg dlg;
    app->m_pMainWnd = &dlg;
    LRESULT unknown = 1;
    dlg.OnInit = [&](CTestDlg& d) {
      d.SendMessage(WM_COMMAND, ID_HELP, 0);
      unknown = d.SendMessage(WM_COMMAND, 0xE999, 0);
      d.SendMessage(WM_COMMAND, MAKEWPARAM(ID_HELP, BN_CLICKED), reinterpret_cast<LPARAM>(d.Check.m_hWnd));
      d.EndDialog(IDOK);
    };
    dlg.DoModal();
    ASSERT_EQ(dlg.HelpRequests.size(), listed ? 1u : 0u);
    if (listed) {
      EXPECT_EQ(dlg.HelpRequests[0].cbSize, sizeof(HELPINFO));
      EXPECT_EQ(dlg.HelpRequests[0].iContextType, HELPINFO_WINDOW);
    }
    EXPECT_EQ(unknown, 0);
    app->m_pMainWnd = nullptr;
  }
}

TEST(CWinAppTest, ProfileBinaryValuesLiveUnderTheProgramsKey) {
  CWinApp app("BirthdayLayerTest");
  app.SetRegistryKey("SuiteTests");
  EXPECT_EQ(app.ProfileKeyPath("ListCtrls"), "Software\\SuiteTests\\BirthdayLayerTest\\ListCtrls");
  const std::vector<BYTE> widths = {2, 0, 0, 0, 80, 0, 0, 0, 60, 0, 0, 0};
  ASSERT_TRUE(app.WriteProfileBinary("ListCtrls", "1018", widths));
  std::vector<BYTE> back;
  ASSERT_TRUE(app.GetProfileBinary("ListCtrls", "1018", back));
  EXPECT_EQ(back, widths);
  EXPECT_FALSE(app.GetProfileBinary("ListCtrls", "1019", back));
  EXPECT_TRUE(back.empty());
  RegDeleteTreeA(HKEY_CURRENT_USER, "Software\\SuiteTests");
}

}  // namespace
