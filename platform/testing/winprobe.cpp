#include "winprobe.h"

#include <algorithm>
#include <cstring>
#include <map>

#include "remotemem.h"
#include "wintest.h"

namespace wintest {

std::string Utf8(const std::wstring& wide) {
  if (wide.empty()) return {};
  const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
  std::string out(static_cast<size_t>(n), '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), out.data(), n, nullptr, nullptr);
  return out;
}

std::wstring Wide(const std::string& utf8) {
  if (utf8.empty()) return {};
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

const ProbeControl* ProbeWindow::Control(const std::string& c, int wantId) const {
  for (const auto& ctl : controls)
    if ((c.empty() || lstrcmpiA(ctl.cls.c_str(), c.c_str()) == 0) && (wantId == 0 || ctl.id == wantId)) return &ctl;
  return nullptr;
}

const ProbeControl* ProbeWindow::ControlWithText(const std::string& t) const {
  for (const auto& ctl : controls)
    if (ctl.text == t) return &ctl;
  return nullptr;
}

namespace {

constexpr size_t kTextChars = 2048;

std::string ClassOf(HWND wnd) {
  wchar_t buf[256] = L"";
  GetClassNameW(wnd, buf, 256);
  return Utf8(buf);
}

bool IsClass(const std::string& cls, const char* name) { return lstrcmpiA(cls.c_str(), name) == 0; }

// WM_GETTEXT is carried across processes by the system itself.
std::string TextOf(HWND wnd) {
  const LRESULT n = SendWithTimeout(wnd, WM_GETTEXTLENGTH, 0, 0);
  if (n <= 0) return {};
  std::wstring text(static_cast<size_t>(n) + 1, L'\0');
  SendWithTimeout(wnd, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
  text.resize(wcslen(text.c_str()));
  return Utf8(text);
}

// Items of list boxes and combo boxes: the system carries LB_GETTEXT and
// CB_GETLBTEXT across processes for lists that hold strings.
void ReadStringList(HWND wnd, ProbeControl& c, UINT countMsg, UINT lenMsg, UINT textMsg, UINT selMsg, bool multi) {
  const LRESULT n = SendWithTimeout(wnd, countMsg, 0, 0);
  const LRESULT cur = multi ? -1 : SendWithTimeout(wnd, selMsg, 0, 0);
  for (LRESULT i = 0; i < n; ++i) {
    ProbeItem item;
    const LRESULT len = SendWithTimeout(wnd, lenMsg, i, 0);
    if (len >= 0) {
      std::wstring text(static_cast<size_t>(len) + 1, L'\0');
      SendWithTimeout(wnd, textMsg, i, reinterpret_cast<LPARAM>(text.data()));
      text.resize(wcslen(text.c_str()));
      item.texts.push_back(Utf8(text));
    }
    item.selected = multi ? SendWithTimeout(wnd, LB_GETSEL, i, 0) > 0 : i == cur;
    c.items.push_back(std::move(item));
  }
}

// Sends a message whose lParam is a structure with a text buffer, both in the
// control's process, and returns the text it filled in. `fill` prepares the
// structure, given where the buffer lies.
template <class T, class Fill>
std::string RemoteText(HWND wnd, UINT msg, WPARAM wp, Fill fill, T* out = nullptr) {
  RemoteBuffer mem(wnd, sizeof(T) + kTextChars * sizeof(wchar_t));
  if (!mem.Ok()) return {};
  T s{};
  fill(s, static_cast<wchar_t*>(mem.At(sizeof(T))), static_cast<int>(kTextChars));
  std::vector<wchar_t> zero(kTextChars, L'\0');
  mem.Write(0, &s, sizeof s);
  mem.Write(sizeof(T), zero.data(), zero.size() * sizeof(wchar_t));
  SendWithTimeout(wnd, msg, wp, mem.Param());
  std::wstring text(kTextChars, L'\0');
  mem.Read(sizeof(T), text.data(), kTextChars * sizeof(wchar_t));
  text.resize(wcsnlen(text.c_str(), kTextChars - 1));
  if (out) mem.Read(0, out, sizeof(T));
  return Utf8(text);
}

void ReadListView(HWND wnd, ProbeControl& c) {
  HWND header = reinterpret_cast<HWND>(SendWithTimeout(wnd, LVM_GETHEADER, 0, 0));
  const int columns = header ? static_cast<int>(SendWithTimeout(header, HDM_GETITEMCOUNT, 0, 0)) : 0;
  for (int k = 0; k < columns; ++k)
    c.columns.push_back(RemoteText<LVCOLUMNW>(wnd, LVM_GETCOLUMNW, k, [](LVCOLUMNW& col, wchar_t* buf, int max) {
      col.mask = LVCF_TEXT;
      col.pszText = buf;
      col.cchTextMax = max;
    }));
  const int n = static_cast<int>(SendWithTimeout(wnd, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < n; ++i) {
    ProbeItem item;
    for (int k = 0; k < std::max(columns, 1); ++k)
      item.texts.push_back(RemoteText<LVITEMW>(wnd, LVM_GETITEMTEXTW, i, [k](LVITEMW& it, wchar_t* buf, int max) {
        it.iSubItem = k;
        it.pszText = buf;
        it.cchTextMax = max;
      }));
    item.selected = SendWithTimeout(wnd, LVM_GETITEMSTATE, i, LVIS_SELECTED) & LVIS_SELECTED;
    c.items.push_back(std::move(item));
  }
}

void ReadTreeView(HWND wnd, ProbeControl& c) {
  for (auto [handle, depth] : TreeItems(wnd)) {
    ProbeItem item;
    TVITEMW got{};
    item.texts.push_back(RemoteText<TVITEMW>(
        wnd, TVM_GETITEMW, 0,
        [h = handle](TVITEMW& it, wchar_t* buf, int max) {
          it.mask = TVIF_TEXT | TVIF_STATE | TVIF_HANDLE;
          it.hItem = h;
          it.stateMask = TVIS_SELECTED | TVIS_EXPANDED;
          it.pszText = buf;
          it.cchTextMax = max;
        },
        &got));
    item.depth = depth;
    item.selected = got.state & TVIS_SELECTED;
    item.expanded = got.state & TVIS_EXPANDED;
    c.items.push_back(std::move(item));
  }
}

void ReadTabs(HWND wnd, ProbeControl& c) {
  const int n = static_cast<int>(SendWithTimeout(wnd, TCM_GETITEMCOUNT, 0, 0));
  const int cur = static_cast<int>(SendWithTimeout(wnd, TCM_GETCURSEL, 0, 0));
  for (int i = 0; i < n; ++i) {
    ProbeItem item;
    item.texts.push_back(RemoteText<TCITEMW>(wnd, TCM_GETITEMW, i, [](TCITEMW& it, wchar_t* buf, int max) {
      it.mask = TCIF_TEXT;
      it.pszText = buf;
      it.cchTextMax = max;
    }));
    item.selected = i == cur;
    c.items.push_back(std::move(item));
  }
}

void ReadStatusBar(HWND wnd, ProbeControl& c) {
  constexpr int kMaxParts = 256;
  int n = 0;
  {
    RemoteBuffer edges(wnd, kMaxParts * sizeof(int));
    if (!edges.Ok()) return;
    n = static_cast<int>(SendWithTimeout(wnd, SB_GETPARTS, kMaxParts, edges.Param()));
  }
  for (int i = 0; i < n; ++i) {
    const size_t len = LOWORD(SendWithTimeout(wnd, SB_GETTEXTLENGTHW, i, 0));
    RemoteBuffer mem(wnd, (len + 1) * sizeof(wchar_t));
    std::wstring text(len + 1, L'\0');
    mem.Write(0, text.data(), text.size() * sizeof(wchar_t));
    SendWithTimeout(wnd, SB_GETTEXTW, i, mem.Param());
    mem.Read(0, text.data(), text.size() * sizeof(wchar_t));
    text.resize(wcsnlen(text.c_str(), len));
    c.parts.push_back(Utf8(text));
  }
}

BOOL CALLBACK CollectAll(HWND wnd, LPARAM lp) {
  reinterpret_cast<std::vector<HWND>*>(lp)->push_back(wnd);
  return TRUE;
}

struct TopFilter {
  const ProbeFilter* filter;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectTop(HWND wnd, LPARAM lp) {
  auto& t = *reinterpret_cast<TopFilter*>(lp);
  const ProbeFilter& f = *t.filter;
  DWORD pid = 0;
  GetWindowThreadProcessId(wnd, &pid);
  if (f.pid && pid != f.pid) return TRUE;
  if (f.visibleOnly && !IsWindowVisible(wnd)) return TRUE;
  if (!f.cls.empty() && !IsClass(ClassOf(wnd), f.cls.c_str())) return TRUE;
  if (!f.caption.empty() && TextOf(wnd) != f.caption) return TRUE;
  t.found.push_back(wnd);
  return TRUE;
}

}  // namespace

std::vector<std::pair<HTREEITEM, int>> TreeItems(HWND tree) {
  std::vector<std::pair<HTREEITEM, int>> out;
  std::vector<HTREEITEM> stack;
  auto next = [&](HTREEITEM item, WPARAM how) {
    return reinterpret_cast<HTREEITEM>(SendWithTimeout(tree, TVM_GETNEXTITEM, how, reinterpret_cast<LPARAM>(item)));
  };
  for (HTREEITEM item = next(nullptr, TVGN_ROOT); item || !stack.empty();) {
    if (!item) {
      item = next(stack.back(), TVGN_NEXT);
      stack.pop_back();
      continue;
    }
    out.emplace_back(item, static_cast<int>(stack.size()));
    stack.push_back(item);
    item = next(item, TVGN_CHILD);
  }
  return out;
}

ProbeControl ProbeOneControl(HWND wnd) {
  ProbeControl c;
  c.wnd = wnd;
  c.parent = GetParent(wnd);
  c.id = GetDlgCtrlID(wnd);
  c.visible = IsWindowVisible(wnd);
  c.enabled = IsWindowEnabled(wnd);
  c.cls = ClassOf(wnd);
  const std::string kind = SystemClass(wnd);
  c.text = TextOf(wnd);
  const LONG style = GetWindowLongW(wnd, GWL_STYLE);
  if (IsClass(kind, "Button")) {
    c.checked = static_cast<int>(SendWithTimeout(wnd, BM_GETCHECK, 0, 0));
  } else if (IsClass(kind, "ListBox")) {
    if (style & LBS_HASSTRINGS || !(style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)))
      ReadStringList(wnd, c, LB_GETCOUNT, LB_GETTEXTLEN, LB_GETTEXT, LB_GETCURSEL,
                     style & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL));
  } else if (IsClass(kind, "ComboBox")) {
    if (style & CBS_HASSTRINGS || !(style & (CBS_OWNERDRAWFIXED | CBS_OWNERDRAWVARIABLE)))
      ReadStringList(wnd, c, CB_GETCOUNT, CB_GETLBTEXTLEN, CB_GETLBTEXT, CB_GETCURSEL, false);
  } else if (IsClass(kind, WC_LISTVIEWA)) {
    ReadListView(wnd, c);
  } else if (IsClass(kind, WC_TREEVIEWA)) {
    ReadTreeView(wnd, c);
  } else if (IsClass(kind, WC_TABCONTROLA)) {
    ReadTabs(wnd, c);
  } else if (IsClass(kind, STATUSCLASSNAMEA)) {
    ReadStatusBar(wnd, c);
  }
  return c;
}

ProbeWindow ProbeOneWindow(HWND wnd) {
  ProbeWindow w;
  w.wnd = wnd;
  GetWindowThreadProcessId(wnd, &w.pid);
  w.visible = IsWindowVisible(wnd);
  w.cls = ClassOf(wnd);
  w.caption = TextOf(wnd);
  std::vector<HWND> children;
  EnumChildWindows(wnd, CollectAll, reinterpret_cast<LPARAM>(&children));
  for (HWND child : children) w.controls.push_back(ProbeOneControl(child));
  return w;
}

std::vector<ProbeWindow> ProbeWindows(const ProbeFilter& filter) {
  TopFilter t{&filter, {}};
  EnumWindows(CollectTop, reinterpret_cast<LPARAM>(&t));
  std::vector<ProbeWindow> out;
  for (HWND wnd : t.found) out.push_back(ProbeOneWindow(wnd));
  return out;
}

// ---- the record format ---------------------------------------------------

namespace {

std::string Escape(const std::string& s) {
  std::string out;
  out.reserve(s.size());
  for (char ch : s) {
    switch (ch) {
      case '\\': out += "\\\\"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      default: out += ch;
    }
  }
  return out;
}

std::string Unescape(const std::string& s) {
  std::string out;
  for (size_t i = 0; i < s.size(); ++i) {
    if (s[i] == '\\' && i + 1 < s.size()) {
      const char n = s[++i];
      out += n == 't' ? '\t' : n == 'n' ? '\n' : n == 'r' ? '\r' : n;
    } else {
      out += s[i];
    }
  }
  return out;
}

std::string Hex(HWND wnd) {
  char buf[24];
  snprintf(buf, sizeof buf, "%lx", static_cast<unsigned long>(reinterpret_cast<UINT_PTR>(wnd)));
  return buf;
}

HWND FromHex(const std::string& s) {
  return reinterpret_cast<HWND>(static_cast<UINT_PTR>(strtoul(s.c_str(), nullptr, 16)));
}

class Line {
 public:
  explicit Line(const char* kind) : text_(kind) {}
  Line& operator<<(const std::string& field) {
    text_ += '\t';
    text_ += Escape(field);
    return *this;
  }
  Line& operator<<(long long n) { return *this << std::to_string(n); }
  Line& operator<<(HWND wnd) { return *this << Hex(wnd); }
  std::string End() { return text_ + '\n'; }

 private:
  std::string text_;
};

std::vector<std::string> SplitFields(const std::string& line) {
  std::vector<std::string> fields;
  size_t start = 0;
  for (;;) {
    const size_t tab = line.find('\t', start);
    fields.push_back(Unescape(line.substr(start, tab - start)));
    if (tab == std::string::npos) return fields;
    start = tab + 1;
  }
}

}  // namespace

std::string FormatProbe(const std::vector<ProbeWindow>& windows) {
  std::string out;
  for (const auto& w : windows) {
    out += (Line("window") << w.wnd << static_cast<long long>(w.pid) << w.visible << w.cls << w.caption).End();
    for (const auto& c : w.controls) {
      out += (Line("control") << c.wnd << c.parent << c.id << c.visible << c.enabled << c.checked << c.cls << c.text)
                 .End();
      for (size_t k = 0; k < c.columns.size(); ++k)
        out += (Line("column") << c.wnd << static_cast<long long>(k) << c.columns[k]).End();
      const bool tree = IsClass(c.cls, WC_TREEVIEWA);
      for (size_t i = 0; i < c.items.size(); ++i) {
        const ProbeItem& it = c.items[i];
        if (tree) {
          out += (Line("node") << c.wnd << it.depth << it.selected << it.expanded
                               << (it.texts.empty() ? std::string() : it.texts[0]))
                     .End();
        } else {
          Line line("item");
          line << c.wnd << static_cast<long long>(i) << it.selected;
          for (const auto& t : it.texts) line << t;
          out += line.End();
        }
      }
      for (size_t k = 0; k < c.parts.size(); ++k)
        out += (Line("part") << c.wnd << static_cast<long long>(k) << c.parts[k]).End();
    }
  }
  return out;
}

std::vector<ProbeWindow> ParseProbe(const std::string& text) {
  std::vector<ProbeWindow> out;
  std::map<HWND, ProbeControl*> controls;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string line = text.substr(start, end - start);
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    const auto f = SplitFields(line);
    const std::string& kind = f[0];
    if (kind == "window" && f.size() >= 6) {
      ProbeWindow w;
      w.wnd = FromHex(f[1]);
      w.pid = strtoul(f[2].c_str(), nullptr, 10);
      w.visible = f[3] == "1";
      w.cls = f[4];
      w.caption = f[5];
      out.push_back(std::move(w));
      controls.clear();
      continue;
    }
    if (out.empty()) continue;
    if (kind == "control" && f.size() >= 9) {
      ProbeControl c;
      c.wnd = FromHex(f[1]);
      c.parent = FromHex(f[2]);
      c.id = atoi(f[3].c_str());
      c.visible = f[4] == "1";
      c.enabled = f[5] == "1";
      c.checked = atoi(f[6].c_str());
      c.cls = f[7];
      c.text = f[8];
      out.back().controls.push_back(std::move(c));
      // The vector may move its elements: index them again.
      controls.clear();
      for (auto& ctl : out.back().controls) controls[ctl.wnd] = &ctl;
      continue;
    }
    if (f.size() < 3 || !controls.count(FromHex(f[1]))) continue;
    ProbeControl& c = *controls[FromHex(f[1])];
    if (kind == "column" && f.size() >= 4) {
      c.columns.push_back(f[3]);
    } else if (kind == "item" && f.size() >= 4) {
      ProbeItem it;
      it.selected = f[3] == "1";
      it.texts.assign(f.begin() + 4, f.end());
      c.items.push_back(std::move(it));
    } else if (kind == "node" && f.size() >= 6) {
      ProbeItem it;
      it.depth = atoi(f[2].c_str());
      it.selected = f[3] == "1";
      it.expanded = f[4] == "1";
      it.texts.push_back(f[5]);
      c.items.push_back(std::move(it));
    } else if (kind == "part" && f.size() >= 4) {
      c.parts.push_back(f[3]);
    }
  }
  return out;
}

}  // namespace wintest
