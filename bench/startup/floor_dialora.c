/* The floor of the address book's start: its first window's system windows
   made with plain Win32 calls and no code of the suite, shown as the
   program shows it, so that the start-up benchmark tells what the program's
   start can reach beside the reference (bench/startup/run, "dialora-floor").
   It imports what the address book imports (imports.h) and makes, with the
   classes, styles, extended styles, sizes, nesting and identifiers that the
   running program has at its first show:
   - a hidden application window that owns the main window (the one
     tool-tip window is one the controls make themselves);
   - the main window with the program's menu bar (7 menus, 82 items with
     their texts, checks and greyed items, 4 sub-menus);
   - plain windows of the program's own classes' styles for the docks, the
     two tool bars (16 glyph buttons; 31 lettered buttons), the panels, the
     note book and its first page, each painted: background, and the tool
     bars' glyphs and letters;
   - the status bar with its 5 panels and their texts;
   - the owner-drawn category combo box with its 16 items, each drawn with
     its picture; the tree with its 27 letters and its two image lists (21
     and 9 pictures of 16x16); the read-only memo; the report list view with
     its 2 columns;
   - one font of the program's face and size for each control that has one,
     as the program makes them; the 16 tool-bar glyphs loaded from the
     program's bitmaps into one image list, one masked add each; the tree's
     pictures from the program's two strips, one masked add each.
   It leaves out what the first window does not show: the pop-up menus, the
   tabbed page (made when it is first shown), the single-instance window,
   the tool tips' tools, and the work of the program's own classes beyond
   painting (bevels, docking, hints). */
#include "imports.h"

enum { GLYPHS = 16, CATEGORIES = 21, STATES = 9, COMBO_ITEMS = 16 };

typedef struct {
  int depth;
  char kind; /* 'P' a sub-menu, 'I' an item, 'S' a separator */
  UINT checked, grayed;
  const char* text;
} MenuEntry;

static const MenuEntry menuEntries[] = {
    {0, 'P', 0, 0, "&File"},
    {1, 'I', 0, 0, "&New\tCtrl+N"},
    {1, 'I', 0, 0, "&Open\tCtrl+O"},
    {1, 'I', 0, 0, "&Save\tCtrl+S"},
    {1, 'I', 0, 0, "Save &As...\tShift+Ctrl+S"},
    {1, 'I', 0, 0, "&Close\tCtrl+Q"},
    {1, 'S', 0, 0, ""},
    {1, 'I', MF_CHECKED, 0, "&Auto Save"},
    {1, 'I', 0, 0, "&Properties\tAlt+Enter"},
    {1, 'I', 0, 0, "Cop&y to..."},
    {1, 'I', 0, 0, "&Merge with File..."},
    {1, 'S', 0, 0, ""},
    {1, 'I', 0, 0, "E&xit"},
    {0, 'P', 0, 0, "&Address"},
    {1, 'I', 0, 0, "&Add Address\tIns"},
    {1, 'I', 0, 0, "&Edit Address\tF2"},
    {1, 'I', 0, 0, "&Delete Address\tCtrl+Del"},
    {1, 'S', 0, 0, ""},
    {1, 'I', 0, 0, "&Clone...\tShift+F2"},
    {1, 'I', 0, 0, "&Modify Addresses...\tF8"},
    {1, 'I', 0, 0, "&Lock Address\tCtrl+L"},
    {1, 'I', 0, 0, "&Bold flag\tCtrl+B"},
    {1, 'P', 0, MF_GRAYED, "&Tag state"},
    {2, 'I', 0, 0, "&Tagged\tCtrl+T"},
    {2, 'I', 0, 0, "Tag &All"},
    {2, 'I', 0, 0, "&Untag All"},
    {2, 'I', 0, 0, "&Invert tags"},
    {1, 'S', 0, 0, ""},
    {1, 'I', 0, 0, "Add &Shortcut Link...\tCtrl+I"},
    {1, 'P', 0, 0, "&Quick List"},
    {2, 'I', 0, 0, "&Add to QuickDial list"},
    {2, 'I', 0, 0, "Add to Quick&Email List"},
    {2, 'I', 0, 0, "&Remove from QuickDial"},
    {2, 'I', 0, 0, "Remo&ve from QuickEmail"},
    {0, 'P', 0, 0, "&Navigate"},
    {1, 'I', 0, 0, "&Find...\tCtrl+F"},
    {1, 'I', 0, 0, "Find &Again\tF3"},
    {1, 'S', 0, 0, ""},
    {1, 'I', 0, 0, "Go to &First Address\tCtrl+PgUp"},
    {1, 'I', 0, 0, "Go to &Previous Address\t"},
    {1, 'I', 0, 0, "Go to &Next Address\t"},
    {1, 'I', 0, 0, "Go to &Last Address\tCtrl+PgDn"},
    {1, 'P', 0, 0, "&Switch to"},
    {2, 'I', 0, 0, "&Address Tree\tCtrl+1"},
    {2, 'I', 0, 0, "&List Panel\tCtrl+2"},
    {2, 'I', 0, 0, "&Memo Panel\tCtrl+3"},
    {2, 'I', 0, 0, "&Tabbed Panel\tCtrl+4"},
    {2, 'I', 0, 0, "&Category Selector\tCtrl+5"},
    {1, 'I', 0, 0, "&Jump to Link\tCtrl+J"},
    {0, 'P', 0, 0, "A&ction"},
    {1, 'I', 0, 0, "&Select...\tF9"},
    {1, 'I', 0, 0, "Quick &Dial\tCtrl+D"},
    {1, 'I', 0, 0, "Quick &Email\tCtrl+E"},
    {1, 'I', 0, 0, "&Copy\tShift+Ins"},
    {1, 'I', 0, MF_GRAYED, "&Redial Last Number\tShift+F9"},
    {0, 'P', 0, 0, "&View"},
    {1, 'I', 0, 0, "&Tabbed View\tF12"},
    {1, 'I', MF_CHECKED, 0, "&Hide Empty Fields\tF11"},
    {1, 'I', 0, 0, "&Ignore Field Selection"},
    {1, 'I', 0, 0, "&Select and Order Fields..."},
    {1, 'S', 0, 0, ""},
    {1, 'I', MF_CHECKED, 0, "Show &Main Toolbar"},
    {1, 'I', MF_CHECKED, 0, "Show I&ndex Toolbar"},
    {1, 'S', 0, 0, ""},
    {1, 'I', 0, 0, "&Expand All"},
    {1, 'I', 0, 0, "C&ollapse All"},
    {1, 'S', 0, 0, ""},
    {1, 'I', MF_CHECKED, 0, "&Given Name First\tF6"},
    {1, 'I', 0, 0, "Show &Checkboxes in Tree\tF7"},
    {1, 'I', MF_CHECKED, 0, "Show Icons in T&ree\tShift+F7"},
    {0, 'P', 0, 0, "&Tools"},
    {1, 'I', 0, 0, "&Options\tF5"},
    {1, 'I', 0, 0, "&Categories and Icons\tShift+F5"},
    {1, 'I', 0, MF_GRAYED, "&Import...\tCtrl+F9"},
    {1, 'I', 0, MF_GRAYED, "&Export..."},
    {1, 'I', 0, 0, "Select &Language..."},
    {0, 'P', 0, 0, "&Help"},
    {1, 'I', 0, 0, "&Tip of the Day"},
    {1, 'I', 0, 0, "&Help Contents"},
    {1, 'I', 0, 0, "&General help"},
    {1, 'I', 0, 0, "&Keyboard Reference"},
    {1, 'I', 0, 0, "&About"},
};

static const char* const glyphNames[GLYPHS] = {
    "TB_NEW",  "TB_OPEN",      "TB_SAVE",       "TB_PROPERTIES", "TB_ENTRYADD", "TB_ENTRYEDIT",
    "TB_ENTRYDELETE", "TB_DIAL", "TB_REDIAL",   "TB_QUICKDIAL",  "TB_QUICKEMAIL", "TB_FIND",
    "TB_FINDNEXT", "TB_OPTIONS", "TB_EXIT",     "TB_COPY"};

/* Buttons' left edges and widths on the two tool bars, as the window shows them. */
static const int mainLeft[GLYPHS] = {0, 23, 57, 80, 109, 132, 155, 184, 207, 230, 285, 346, 369, 398, 421, 450};
static const int mainWidth[GLYPHS] = {23, 34, 23, 23, 23, 23, 23, 23, 23, 55, 55, 23, 23, 23, 23, 23};
static const char* const indexTexts[] = {"A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K",
                                         "L", "M", "N", "O", "P", "Q", "R", "S", "T", "U", "V",
                                         "W", "X", "Y", "Z", "@", "<<", ">>", "+", "-"};
enum { INDEX_BUTTONS = sizeof indexTexts / sizeof indexTexts[0] };

static HIMAGELIST glyphs, categories;
static HFONT barFont;
static HWND mainBar, indexBar;

static HFONT ControlFont(void) {
  LOGFONTA lf = {0};
  lf.lfHeight = -11;
  lf.lfWeight = FW_NORMAL;
  lf.lfCharSet = DEFAULT_CHARSET;
  lstrcpyA(lf.lfFaceName, "MS Sans Serif");
  return CreateFontIndirectA(&lf);
}

static void PaintBar(HWND wnd, HDC dc) {
  RECT r;
  SetBkMode(dc, TRANSPARENT);
  SelectObject(dc, barFont);
  if (wnd == mainBar) {
    for (int i = 0; i < GLYPHS; ++i) {
      /* The two quick buttons carry a caption beside their glyph. */
      const int captioned = mainWidth[i] > 34;
      ImageList_Draw(glyphs, i, dc, mainLeft[i] + (captioned ? 3 : (mainWidth[i] - 16) / 2), 5, ILD_NORMAL);
      if (captioned) {
        r.left = mainLeft[i] + 20;
        r.right = mainLeft[i] + mainWidth[i];
        r.top = 2;
        r.bottom = 24;
        DrawTextA(dc, i == 9 ? "QD" : "QE", -1, &r, DT_VCENTER | DT_SINGLELINE);
      }
    }
    return;
  }
  for (int i = 0; i < INDEX_BUTTONS; ++i) {
    r.left = i < 27 ? i * 17 : 459 + (i - 27) * 22;
    r.right = r.left + (i < 27 ? 17 : 22);
    r.top = 2;
    r.bottom = 22;
    DrawTextA(dc, indexTexts[i], -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
}

static LRESULT CALLBACK PlainProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  switch (msg) {
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(wnd, &ps);
      if (wnd == mainBar || wnd == indexBar) PaintBar(wnd, dc);
      EndPaint(wnd, &ps);
      return 0;
    }
    case WM_MEASUREITEM:
      ((MEASUREITEMSTRUCT*)lp)->itemHeight = 16;
      return TRUE;
    case WM_DRAWITEM: {
      const DRAWITEMSTRUCT* d = (const DRAWITEMSTRUCT*)lp;
      char text[64];
      RECT r = d->rcItem;
      if ((int)d->itemID < 0) return TRUE;
      SendMessageA(d->hwndItem, CB_GETLBTEXT, d->itemID, (LPARAM)text);
      FillRect(d->hDC, &r, GetSysColorBrush((d->itemState & ODS_SELECTED) ? COLOR_HIGHLIGHT : COLOR_WINDOW));
      ImageList_Draw(categories, (int)(d->itemID % CATEGORIES), d->hDC, r.left + 1, r.top, ILD_TRANSPARENT);
      r.left += 20;
      SetBkMode(d->hDC, TRANSPARENT);
      DrawTextA(d->hDC, text, -1, &r, DT_VCENTER | DT_SINGLELINE);
      return TRUE;
    }
    case WM_DESTROY:
      if (GetParent(wnd) == NULL && GetWindow(wnd, GW_OWNER) != NULL) PostQuitMessage(0);
      return 0;
  }
  return DefWindowProcA(wnd, msg, wp, lp);
}

static ATOM Register(HINSTANCE instance, const char* name, UINT style) {
  WNDCLASSA wc = {0};
  wc.style = style;
  wc.lpfnWndProc = PlainProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursorA(NULL, (LPCSTR)IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_BTNFACE + 1);
  wc.lpszClassName = name;
  return RegisterClassA(&wc);
}

static HWND Child(DWORD ex, const char* cls, const char* text, DWORD style, int x, int y, int w, int h, HWND parent,
                  int id) {
  return CreateWindowExA(ex, cls, text, style, x, y, w, h, parent, (HMENU)(INT_PTR)id, GetModuleHandleA(NULL), NULL);
}

static HMENU BuildMenu(void) {
  HMENU stack[4];
  int depth = 0;
  stack[0] = CreateMenu();
  for (size_t i = 0; i < sizeof menuEntries / sizeof menuEntries[0]; ++i) {
    const MenuEntry* e = &menuEntries[i];
    depth = e->depth;
    if (e->kind == 'S') {
      AppendMenuA(stack[depth], MF_SEPARATOR, 0, NULL);
    } else if (e->kind == 'P') {
      stack[depth + 1] = CreatePopupMenu();
      AppendMenuA(stack[depth], MF_POPUP | e->grayed, (UINT_PTR)stack[depth + 1], e->text);
    } else {
      AppendMenuA(stack[depth], MF_STRING | e->checked | e->grayed, 100 + i, e->text);
    }
  }
  return stack[0];
}

/* A list of pictures of 16x16 cut from one strip of the program's, in one
   masked add, as the program fills its category and check-box lists. */
static HIMAGELIST Pictures(HINSTANCE instance, const char* strip, int count) {
  HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, count, 4);
  HBITMAP pictures = LoadBitmapA(instance, strip);
  ImageList_AddMasked(list, pictures, RGB(255, 0, 255));
  DeleteObject(pictures);
  return list;
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE previous, LPSTR cmdLine, int show) {
  (void)previous;
  (void)cmdLine;
  (void)kept;
  INITCOMMONCONTROLSEX icc = {sizeof icc, ICC_WIN95_CLASSES | ICC_STANDARD_CLASSES};
  InitCommonControlsEx(&icc);
  Register(instance, "FloorApplication", 0);
  Register(instance, "FloorForm", CS_DBLCLKS);
  Register(instance, "FloorPanel", CS_DBLCLKS);
  Register(instance, "FloorPage", CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW);

  const char* title = "Dialora 1.2 - (untitled)";
  HWND app = CreateWindowExA(WS_EX_WINDOWEDGE, "FloorApplication", title, WS_POPUP | WS_CLIPSIBLINGS | WS_CAPTION |
                             WS_SYSMENU | WS_MINIMIZEBOX, 512, 384, 0, 0, NULL, NULL, instance, NULL);
  HWND form = CreateWindowExA(WS_EX_WINDOWEDGE, "FloorForm", title, WS_OVERLAPPEDWINDOW | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                              120, 80, 705, 402, app, BuildMenu(), instance, NULL);

  categories = Pictures(instance, "CATIMAGES", CATEGORIES);
  HIMAGELIST states = Pictures(instance, "CHECK_LIGHT", STATES);
  glyphs = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, GLYPHS, 4);
  for (int i = 0; i < GLYPHS; ++i) {
    HBITMAP glyph = LoadBitmapA(instance, glyphNames[i]);
    ImageList_AddMasked(glyphs, glyph, RGB(255, 0, 255));
    DeleteObject(glyph);
  }
  barFont = ControlFont();

  const DWORD plain = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
  /* In the program's order: a window made later lies below the earlier. */
  Child(0, "FloorPanel", "", plain, 0, 26, 0, 311, form, 259);
  HWND dockMain = Child(0, "FloorPanel", "", plain, 0, 0, 697, 26, form, 257);
  mainBar = Child(0, "FloorPanel", "Main", plain, 0, 0, 486, 26, dockMain, 258);

  HWND status = Child(0, STATUSCLASSNAMEA, "", 0x5400014c, 0, 337, 697, 19, form, 256);
  SendMessageA(status, WM_SETFONT, (WPARAM)ControlFont(), FALSE);
  int parts[5] = {150, 230, 280, 330, -1};
  static const char* const panelTexts[5] = {" ", "27", "Open", "", "Dialora 1.2 ready."};
  SendMessageA(status, SB_SETPARTS, 5, (LPARAM)parts);
  for (int i = 0; i < 5; ++i) SendMessageA(status, SB_SETTEXTA, i, (LPARAM)panelTexts[i]);

  HWND panelTree = Child(0, "FloorPanel", "", plain, 0, 26, 185, 311, form, 260);
  HWND panelCombo = Child(0, "FloorPanel", "", plain, 0, 0, 185, 24, panelTree, 261);
  /* The combo box passes its scroll bar on to its list. */
  HWND combo = Child(0, "COMBOBOX", "", 0x54010253 | WS_VSCROLL, 0, 1, 180, 183, panelCombo, 262);
  SendMessageA(combo, WM_SETFONT, (WPARAM)ControlFont(), FALSE);
  SendMessageA(combo, CB_SETITEMHEIGHT, (WPARAM)-1, 15);
  for (int i = 0; i < COMBO_ITEMS; ++i) {
    char name[32];
    wsprintfA(name, i == 0 ? "(all)" : "Category %d", i);
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)name);
  }
  SendMessageA(combo, CB_SETCURSEL, 0, 0);
  HWND tree = Child(WS_EX_CLIENTEDGE | WS_EX_ACCEPTFILES, WC_TREEVIEWA, "", 0x56a10a37, 0, 24, 185, 287, panelTree, 263);
  SendMessageA(tree, WM_SETFONT, (WPARAM)ControlFont(), FALSE);
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_NORMAL, (LPARAM)categories);
  SendMessageA(tree, TVM_SETIMAGELIST, TVSIL_STATE, (LPARAM)states);
  for (int i = 0; i < 27; ++i) {
    TVINSERTSTRUCTA item = {0};
    item.hParent = TVI_ROOT;
    item.hInsertAfter = TVI_LAST;
    item.item.mask = TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE;
    item.item.pszText = (char*)indexTexts[i];
    SendMessageA(tree, TVM_INSERTITEMA, 0, (LPARAM)&item);
  }

  HWND panelMain = Child(0, "FloorPanel", "", plain, 188, 26, 509, 311, form, 264);
  HWND dockIndex = Child(0, "FloorPanel", "", plain, 3, 3, 503, 24, panelMain, 265);
  indexBar = Child(0, "FloorPanel", "Index", plain, 0, 0, 560, 24, dockIndex, 266);
  HWND notebook = Child(0, "FloorPage", "", plain, 3, 27, 503, 281, panelMain, 267);
  HWND page = Child(0, "FloorPage", "PAGELV", plain, 0, 0, 503, 281, notebook, 268);
  HWND memo = Child(WS_EX_CLIENTEDGE, "EDIT", "", 0x54211844, 0, 228, 503, 53, page, 269);
  SendMessageA(memo, WM_SETFONT, (WPARAM)ControlFont(), FALSE);
  HWND list = Child(WS_EX_CLIENTEDGE, WC_LISTVIEWA, "", 0x5401014d, 0, 0, 503, 225, page, 270);
  SendMessageA(list, WM_SETFONT, (WPARAM)ControlFont(), FALSE);
  SendMessageA(list, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_INFOTIP);
  LVCOLUMNA column = {0};
  column.mask = LVCF_TEXT | LVCF_WIDTH;
  column.cx = 125;
  column.pszText = (char*)"Item";
  SendMessageA(list, LVM_INSERTCOLUMNA, 0, (LPARAM)&column);
  column.cx = 250;
  column.pszText = (char*)"Data";
  SendMessageA(list, LVM_INSERTCOLUMNA, 1, (LPARAM)&column);

  ShowWindow(form, show);
  UpdateWindow(form);
  MSG m;
  while (GetMessageA(&m, NULL, 0, 0) > 0) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 0;
}
