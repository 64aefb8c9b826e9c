#include "classlib/StdCtrls.h"

#include <algorithm>

#include "classlib/Forms.h"

namespace classlib {

// --- item lists bound to a window -------------------------------------------

struct TItemMessages {
  UINT add, insert, remove, getText, getTextLen, getCount, reset, getData, setData, error;
};
constexpr TItemMessages kListBoxMessages{LB_ADDSTRING, LB_INSERTSTRING, LB_DELETESTRING, LB_GETTEXT,
                                         LB_GETTEXTLEN, LB_GETCOUNT, LB_RESETCONTENT, LB_GETITEMDATA,
                                         LB_SETITEMDATA, static_cast<UINT>(LB_ERR)};
constexpr TItemMessages kComboBoxMessages{CB_ADDSTRING, CB_INSERTSTRING, CB_DELETESTRING, CB_GETLBTEXT,
                                          CB_GETLBTEXTLEN, CB_GETCOUNT, CB_RESETCONTENT, CB_GETITEMDATA,
                                          CB_SETITEMDATA, static_cast<UINT>(CB_ERR)};

class TWindowItems : public TStrings {
 public:
  TWindowItems(TWinControl* owner, const TItemMessages& msgs) : FOwner(owner), FMsgs(msgs) {}

  bool Live() const { return FOwner->HandleAllocated(); }
  HWND Wnd() const { return FOwner->Handle(); }

  std::string Get(int i) const override {
    if (!Live()) return FSaved.Get(i);
    CheckIndex(i);
    const LRESULT n = SendMessageA(Wnd(), FMsgs.getTextLen, i, 0);
    std::string s(static_cast<size_t>(std::max<LRESULT>(n, 0)) + 1, '\0');
    SendMessageA(Wnd(), FMsgs.getText, i, reinterpret_cast<LPARAM>(s.data()));
    s.resize(strlen(s.c_str()));
    return s;
  }
  TObject* GetObject(int i) const override {
    if (!Live()) return FSaved.GetObject(i);
    CheckIndex(i);
    return reinterpret_cast<TObject*>(SendMessageA(Wnd(), FMsgs.getData, i, 0));
  }
  void PutObject(int i, TObject* o) override {
    if (!Live()) {
      FSaved.PutObject(i, o);
      return;
    }
    CheckIndex(i);
    SendMessageA(Wnd(), FMsgs.setData, i, reinterpret_cast<LPARAM>(o));
  }
  // The window has no way to change an item's text: the new text goes in
  // and takes the object before the old item goes, so the object is held by
  // an item of the list all along; an owner that frees an item's object
  // with its last item (the check-box list) keeps it.
  void Put(int i, const std::string& s) override {
    if (!Live()) {
      FSaved.Put(i, s);
      return;
    }
    CheckIndex(i);
    TObject* o = GetObject(i);
    const int selected = Selected();
    const bool sorted = Sorted();
    const LRESULT at =
        SendMessageA(Wnd(), sorted ? FMsgs.add : FMsgs.insert, sorted ? 0 : i, reinterpret_cast<LPARAM>(s.c_str()));
    if (at < 0) throw EOutOfResources("The list has no room for another item");
    SendMessageA(Wnd(), FMsgs.setData, at, reinterpret_cast<LPARAM>(o));
    const int old = at <= i ? i + 1 : i;
    SendMessageA(Wnd(), FMsgs.remove, old, 0);
    if (selected == i) Select(static_cast<int>(at > old ? at - 1 : at));
  }
  int GetCount() const override {
    if (!Live()) return FSaved.GetCount();
    return static_cast<int>(SendMessageA(Wnd(), FMsgs.getCount, 0, 0));
  }
  // A sorted window places the item itself: the index is where it went.
  int Add(const std::string& s) override {
    if (!Live()) return FSaved.Add(s);
    if (!Sorted()) return TStrings::Add(s);
    return static_cast<int>(SendMessageA(Wnd(), FMsgs.add, 0, reinterpret_cast<LPARAM>(s.c_str())));
  }
  void Insert(int i, const std::string& s) override {
    if (!Live()) {
      FSaved.Insert(i, s);
      return;
    }
    if (i < 0 || i > GetCount()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    // A sorted list places the item itself.
    const bool sorted = Sorted();
    SendMessageA(Wnd(), sorted ? FMsgs.add : FMsgs.insert, sorted ? 0 : i, reinterpret_cast<LPARAM>(s.c_str()));
  }
  void Delete(int i) override {
    if (!Live()) {
      FSaved.Delete(i);
      return;
    }
    CheckIndex(i);
    SendMessageA(Wnd(), FMsgs.remove, i, 0);
  }
  void Clear() override {
    if (!Live()) {
      FSaved.Clear();
      return;
    }
    SendMessageA(Wnd(), FMsgs.reset, 0, 0);
  }
  void SetUpdateState(bool updating) override {
    if (Live()) {
      SendMessageA(Wnd(), WM_SETREDRAW, !updating, 0);
      if (!updating) InvalidateRect(Wnd(), nullptr, TRUE);
    }
  }

  // Moves the items into the window (after creation) and back (before it goes).
  void ToWindow() {
    TStringList saved;
    saved.Assign(&FSaved);
    FSaved.Clear();
    for (int i = 0; i < saved.GetCount(); ++i) AddObject(saved.Get(i), saved.GetObject(i));
  }
  void FromWindow() {
    TStringList copy;
    for (int i = 0, n = GetCount(); i < n; ++i) copy.AddObject(Get(i), GetObject(i));
    FSaved.Assign(&copy);
  }

 private:
  void CheckIndex(int i) const {
    if (i < 0 || i >= GetCount()) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
  }
  bool Sorted() const {
    const LONG_PTR style = GetWindowLongPtrA(Wnd(), GWL_STYLE);
    return FMsgs.add == LB_ADDSTRING ? (style & LBS_SORT) != 0 : (style & CBS_SORT) != 0;
  }
  int Selected() const {
    return static_cast<int>(SendMessageA(Wnd(), FMsgs.add == LB_ADDSTRING ? LB_GETCURSEL : CB_GETCURSEL, 0, 0));
  }
  void Select(int i) const {
    SendMessageA(Wnd(), FMsgs.add == LB_ADDSTRING ? LB_SETCURSEL : CB_SETCURSEL, i, 0);
  }

  TWinControl* FOwner;
  TItemMessages FMsgs;
  mutable TStringList FSaved;
};

namespace {

// Draws one item of an owner-drawn list into the record's DC with the
// selection colours set up.
void OwnerDrawItem(TCanvas* c, TFont* font, TColor color, DRAWITEMSTRUCT* d,
                   const std::function<void(int, RECT, TOwnerDrawState)>& draw) {
  c->SetHandle(d->hDC);
  c->Font()->Assign(font);
  const TOwnerDrawState state = OwnerDrawStateOf(d->itemState);
  if (state.Contains(odSelected)) {
    c->Brush()->SetColor(clHighlight);
    c->Font()->SetColor(clHighlightText);
  } else {
    c->Brush()->SetColor(color);
  }
  try {
    draw(static_cast<int>(d->itemID), d->rcItem, state);
  } catch (...) {
    c->SetHandle(nullptr);
    throw;
  }
  if (state.Contains(odFocused)) DrawFocusRect(d->hDC, &d->rcItem);
  c->SetHandle(nullptr);
}


}  // namespace

// --- TCustomLabel ------------------------------------------------------------

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csReplicatable, csDoubleClicks};
  FWidth = 65;
  FHeight = 17;
  FColor = clBtnFace;
}

void TCustomLabel::SetAlignment(TAlignment v) {
  if (v != FAlignment) FAlignment = v, Invalidate();
}
void TCustomLabel::SetLayout(TTextLayout v) {
  if (v != FLayout) FLayout = v, Invalidate();
}
void TCustomLabel::SetAutoSize(bool v) {
  if (v == FAutoSize) return;
  FAutoSize = v;
  AdjustBounds();
}
void TCustomLabel::SetWordWrap(bool v) {
  if (v == FWordWrap) return;
  FWordWrap = v;
  AdjustBounds();
  Invalidate();
}
void TCustomLabel::SetTransparent(bool v) {
  if (v)
    ControlStyle.Exclude(csOpaque);
  else
    ControlStyle.Include(csOpaque);
  Invalidate();
}
void TCustomLabel::SetShowAccelChar(bool v) {
  if (v == FShowAccelChar) return;
  FShowAccelChar = v;
  AdjustBounds();
  Invalidate();
}

void TCustomLabel::SetFocusControl(TWinControl* control) {
  if (FFocusControl) FFocusControl->RemoveFreeNotification(this);
  FFocusControl = control;
  if (control) control->FreeNotification(this);
}

void TCustomLabel::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == FFocusControl) FFocusControl = nullptr;
}

void TCustomLabel::Loaded() {
  TGraphicControl::Loaded();
  AdjustBounds();
}

void TCustomLabel::TextChanged() {
  Invalidate();
  AdjustBounds();
}

void TCustomLabel::DoDrawText(RECT& rect, UINT flags) {
  std::string text = GetText();
  if ((flags & DT_CALCRECT) && (text.empty() || (FShowAccelChar && text == "&"))) text += ' ';
  if (!FShowAccelChar) flags |= DT_NOPREFIX;
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  SetBkMode(dc, TRANSPARENT);
  if (!FEnabled) {
    OffsetRect(&rect, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
    OffsetRect(&rect, -1, -1);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
  } else {
    SetTextColor(dc, ColorToRGB(FFont->GetColor()));
  }
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &rect, flags);
  SelectObject(dc, old);
}

void TCustomLabel::Paint() {
  TCanvas* c = Canvas();
  RECT r = GetClientRect();
  if (ControlStyle.Contains(csOpaque)) {
    c->Brush()->SetColor(FColor);
    c->Brush()->SetStyle(bsSolid);
    c->FillRect(r);
  }
  static const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  UINT flags = DT_EXPANDTABS | align[FAlignment];
  if (FWordWrap) flags |= DT_WORDBREAK;
  if (FLayout != tlTop) {
    RECT calc = r;
    DoDrawText(calc, flags | DT_CALCRECT);
    const int h = calc.bottom - calc.top;
    if (FLayout == tlBottom)
      r.top = r.bottom - h;
    else
      r.top = (r.bottom + r.top - h) / 2;
  }
  DoDrawText(r, flags);
}

void TCustomLabel::AdjustBounds() {
  if (!FAutoSize || ComponentState.Contains(csLoading)) return;
  HDC dc = MeasureDC();
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  RECT r{0, 0, FWordWrap ? FWidth : 0, 0};
  std::string text = GetText();
  if (text.empty()) text = " ";
  UINT flags = DT_CALCRECT | DT_EXPANDTABS | (FWordWrap ? DT_WORDBREAK : 0) | (FShowAccelChar ? 0 : DT_NOPREFIX);
  DrawTextA(dc, text.c_str(), static_cast<int>(text.size()), &r, flags);
  SelectObject(dc, old);
  int left = FLeft;
  // A right-aligned label keeps its right edge.
  if (FAlignment == taRightJustify && !FWordWrap) left = FLeft + FWidth - r.right;
  SetBounds(left, FTop, r.right, r.bottom);
}

void TCustomLabel::WndProc(TMessage& m) {
  if (m.Msg == CM_DIALOGCHAR) {
    if (FFocusControl && FEnabled && FShowAccelChar && IsAccel(static_cast<char>(m.WParam), GetText()) &&
        FFocusControl->CanFocus()) {
      FFocusControl->SetFocus();
      m.Result = 1;
    }
    return;
  }
  if (m.Msg == CM_FONTCHANGED) {
    TGraphicControl::WndProc(m);
    AdjustBounds();
    return;
  }
  TGraphicControl::WndProc(m);
}

// --- TCustomEdit -------------------------------------------------------------

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csClickEvents, csSetCaption, csDoubleClicks};
  FWidth = 121;
  FHeight = 21;
  FTabStop = true;
  FParentColor = false;
  FColor = clWindow;
  FBrush->SetColor(FColor);
}

void TCustomEdit::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "EDIT");
  p.Style |= ES_AUTOHSCROLL | ES_AUTOVSCROLL;
  if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
  if (FReadOnly) p.Style |= ES_READONLY;
  if (!HideSelection) p.Style |= ES_NOHIDESEL;
  if (FCharCase == ecUpperCase) p.Style |= ES_UPPERCASE;
  if (FCharCase == ecLowerCase) p.Style |= ES_LOWERCASE;
  if (FPasswordChar) p.Style |= ES_PASSWORD;
}

void TCustomEdit::CreateHandleDone() {
  SendMessageA(FHandle, EM_LIMITTEXT, FMaxLength, 0);
  if (FPasswordChar) SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(FPasswordChar), 0);
  SendMessageA(FHandle, EM_SETSEL, FSavedSelStart, FSavedSelStart + FSavedSelLength);
  SendMessageA(FHandle, EM_SETMODIFY, FModified, 0);
}

void TCustomEdit::DestroyWnd() {
  if (FHandle) {
    FModified = SendMessageA(FHandle, EM_GETMODIFY, 0, 0) != 0;
    FSavedSelStart = GetSelStart();
    FSavedSelLength = GetSelLength();
  }
  TWinControl::DestroyWnd();
}

void TCustomEdit::SetMaxLength(int v) {
  FMaxLength = v;
  if (FHandle) SendMessageA(FHandle, EM_LIMITTEXT, v, 0);
}

void TCustomEdit::SetReadOnly(bool v) {
  FReadOnly = v;
  if (FHandle) SendMessageA(FHandle, EM_SETREADONLY, v, 0);
}

void TCustomEdit::SetPasswordChar(char v) {
  if (v == FPasswordChar) return;
  FPasswordChar = v;
  if (FHandle) {
    SendMessageA(FHandle, EM_SETPASSWORDCHAR, static_cast<unsigned char>(v), 0);
    Invalidate();
  }
}

void TCustomEdit::SetBorderStyle(TBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  RecreateWnd();
}

void TCustomEdit::SetCharCase(TEditCharCase v) {
  if (v == FCharCase) return;
  FCharCase = v;
  RecreateWnd();
}

bool TCustomEdit::GetModified() { return FHandle ? SendMessageA(FHandle, EM_GETMODIFY, 0, 0) != 0 : FModified; }

void TCustomEdit::SetModified(bool v) {
  FModified = v;
  if (FHandle) SendMessageA(FHandle, EM_SETMODIFY, v, 0);
}

int TCustomEdit::GetSelStart() {
  if (!FHandle) return FSavedSelStart;
  DWORD start = 0, end = 0;
  SendMessageA(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(start);
}

void TCustomEdit::SetSelStart(int v) {
  FSavedSelStart = v;
  FSavedSelLength = 0;
  if (FHandle) SendMessageA(Handle(), EM_SETSEL, v, v);
}

int TCustomEdit::GetSelLength() {
  if (!FHandle) return FSavedSelLength;
  DWORD start = 0, end = 0;
  SendMessageA(FHandle, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  return static_cast<int>(end - start);
}

void TCustomEdit::SetSelLength(int v) {
  const int start = GetSelStart();
  FSavedSelLength = v;
  if (FHandle) SendMessageA(FHandle, EM_SETSEL, start, start + v);
}

std::string TCustomEdit::GetSelText() {
  const std::string t = GetText();
  const int s = GetSelStart(), n = GetSelLength();
  if (s < 0 || s > static_cast<int>(t.size())) return {};
  return t.substr(s, n);
}

void TCustomEdit::SetSelText(const std::string& text) {
  SendMessageA(Handle(), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(text.c_str()));
}

void TCustomEdit::SelectAll() { SendMessageA(Handle(), EM_SETSEL, 0, -1); }
void TCustomEdit::ClearSelection() { SendMessageA(Handle(), WM_CLEAR, 0, 0); }
void TCustomEdit::CopyToClipboard() { SendMessageA(Handle(), WM_COPY, 0, 0); }
void TCustomEdit::CutToClipboard() { SendMessageA(Handle(), WM_CUT, 0, 0); }
void TCustomEdit::PasteFromClipboard() { SendMessageA(Handle(), WM_PASTE, 0, 0); }
void TCustomEdit::Undo() { SendMessageA(Handle(), WM_UNDO, 0, 0); }
bool TCustomEdit::CanUndo() { return SendMessageA(Handle(), EM_CANUNDO, 0, 0) != 0; }

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

void TCustomEdit::DoEnter() {
  if (AutoSelect && !(GetWindowLongPtrA(FHandle, GWL_STYLE) & ES_MULTILINE)) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::WndProc(TMessage& m) {
  if (m.Msg == CN_COMMAND && HIWORD(m.WParam) == EN_CHANGE) {
    FText = TWinControl::GetText();
    if (!ComponentState.Contains(csLoading)) Change();
    return;
  }
  TWinControl::WndProc(m);
}

// --- memo --------------------------------------------------------------------

// Lines of a memo over its text: the window keeps the text, the list splits it
// at CR LF when asked.
class TCustomMemo::TMemoStrings : public TStrings {
 public:
  explicit TMemoStrings(TCustomMemo* memo) : FMemo(memo) {}
  std::vector<std::string> Split() const {
    std::vector<std::string> lines;
    const std::string t = FMemo->GetText();
    size_t p = 0;
    while (p < t.size()) {
      size_t e = t.find_first_of("\r\n", p);
      if (e == std::string::npos) e = t.size();
      lines.push_back(t.substr(p, e - p));
      if (e < t.size() && t[e] == '\r') ++e;
      if (e < t.size() && t[e] == '\n') ++e;
      p = e;
    }
    return lines;
  }
  void Join(const std::vector<std::string>& lines) {
    std::string t;
    for (size_t i = 0; i < lines.size(); ++i) {
      if (i) t += "\r\n";
      t += lines[i];
    }
    FMemo->SetText(t);
  }
  std::string Get(int i) const override {
    auto l = Split();
    if (i < 0 || i >= static_cast<int>(l.size())) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    return l[i];
  }
  int GetCount() const override { return static_cast<int>(Split().size()); }
  void Put(int i, const std::string& s) override {
    auto l = Split();
    if (i < 0 || i >= static_cast<int>(l.size())) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    l[i] = s;
    Join(l);
  }
  void Insert(int i, const std::string& s) override {
    auto l = Split();
    if (i < 0 || i > static_cast<int>(l.size())) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    l.insert(l.begin() + i, s);
    Join(l);
  }
  void Delete(int i) override {
    auto l = Split();
    if (i < 0 || i >= static_cast<int>(l.size())) throw EListError("List index out of bounds (" + std::to_string(i) + ")");
    l.erase(l.begin() + i);
    Join(l);
  }
  void Clear() override { FMemo->SetText(""); }

 private:
  TCustomMemo* FMemo;
};

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), FLines(new TMemoStrings(this)) {
  FWidth = 185;
  FHeight = 89;
  AutoSelect = false;
}

TCustomMemo::~TCustomMemo() = default;

void TCustomMemo::CreateParams(TCreateParams& p) {
  TCustomEdit::CreateParams(p);
  p.Style &= ~(ES_AUTOHSCROLL);
  p.Style |= ES_MULTILINE | ES_AUTOVSCROLL;
  if (!FWordWrap) p.Style |= ES_AUTOHSCROLL;
  if (FScrollBars == ssVertical || FScrollBars == ssBoth) p.Style |= WS_VSCROLL;
  if (FScrollBars == ssHorizontal || FScrollBars == ssBoth) p.Style |= WS_HSCROLL;
  static const DWORD align[] = {ES_LEFT, ES_RIGHT, ES_CENTER};
  p.Style |= align[FAlignment];
  if (FWantReturns) p.Style |= ES_WANTRETURN;
}

void TCustomMemo::SetWordWrap(bool v) {
  if (v == FWordWrap) return;
  FWordWrap = v;
  RecreateWnd();
}

void TCustomMemo::SetScrollBars(TScrollStyle v) {
  if (v == FScrollBars) return;
  FScrollBars = v;
  RecreateWnd();
}

void TCustomMemo::SetAlignment(TAlignment v) {
  if (v == FAlignment) return;
  FAlignment = v;
  RecreateWnd();
}

void TCustomMemo::WndProc(TMessage& m) {
  if (m.Msg == WM_GETDLGCODE) {
    TCustomEdit::WndProc(m);
    m.Result &= ~static_cast<LRESULT>(DLGC_HASSETSEL);
    if (FWantReturns)
      m.Result |= DLGC_WANTALLKEYS;
    else
      m.Result &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS);
    if (FWantTabs)
      m.Result |= DLGC_WANTTAB;
    else
      m.Result &= ~static_cast<LRESULT>(DLGC_WANTTAB);
    return;
  }
  TCustomEdit::WndProc(m);
}

// --- buttons -----------------------------------------------------------------

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csSetCaption, csDoubleClicks};
  FTabStop = true;
}

void TButtonControl::WndProc(TMessage& m) {
  // The system button reports double clicks as a second click.
  if (m.Msg == WM_LBUTTONDBLCLK && !ControlStyle.Contains(csDoubleClicks)) m.Msg = WM_LBUTTONDOWN;
  TWinControl::WndProc(m);
}

TButton::TButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 75;
  FHeight = 25;
  ControlStyle.Exclude(csDoubleClicks);
}

void TButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, "BUTTON");
  p.Style |= FDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON;
}

void TButton::SetDefault(bool v) {
  if (v == FDefault) return;
  FDefault = v;
  if (!FHandle) return;
  // An owner-drawn button draws its default frame itself.
  if ((GetWindowLongPtrA(FHandle, GWL_STYLE) & BS_TYPEMASK) == BS_OWNERDRAW)
    Invalidate();
  else
    SendMessageA(FHandle, BM_SETSTYLE, v ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, TRUE);
}

void TButton::Click() {
  if (TCustomForm* form = GetParentForm())
    if (ModalResult != 0) form->ModalResult = ModalResult;
  TButtonControl::Click();
}

void TButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) {
        Click();
        return;
      }
      break;
    case CM_DIALOGKEY: {
      const WORD key = static_cast<WORD>(m.WParam);
      // Enter presses the focused button, or else the default one.
      bool mine = false;
      if (key == VK_RETURN) {
        TCustomForm* form = GetParentForm();
        TWinControl* focused = form ? form->FocusedControl() : nullptr;
        mine = focused == this || (FDefault && !dynamic_cast<TButton*>(focused));
      } else if (key == VK_ESCAPE) {
        mine = Cancel;
      }
      if (mine && FEnabled && Showing() && KeyboardShiftState().Empty()) {
        Click();
        m.Result = 1;
      }
      return;
    }
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char>(m.WParam), GetText()) && CanFocus()) {
        Click();
        m.Result = 1;
      }
      return;
  }
  TButtonControl::WndProc(m);
}

TCustomCheckBox::TCustomCheckBox(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 97;
  FHeight = 17;
  ControlStyle.Exclude(csDoubleClicks);
}

void TCustomCheckBox::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, "BUTTON");
  p.Style |= BS_3STATE;
  if (FAlignment == taLeft) p.Style |= BS_LEFTTEXT;
}

void TCustomCheckBox::CreateHandleDone() { SendMessageA(FHandle, BM_SETCHECK, FState, 0); }

void TCustomCheckBox::SetState(TCheckBoxState v) {
  if (v == FState) return;
  FState = v;
  if (FHandle) SendMessageA(FHandle, BM_SETCHECK, v, 0);
  if (!ComponentState.Contains(csLoading) && !FClicksDisabled) Click();
}

void TCustomCheckBox::SetAlignment(TLeftRight v) {
  if (v == FAlignment) return;
  FAlignment = v;
  RecreateWnd();
}

void TCustomCheckBox::Toggle() {
  switch (FState) {
    case cbUnchecked: SetState(AllowGrayed ? cbGrayed : cbChecked); break;
    case cbChecked: SetState(cbUnchecked); break;
    case cbGrayed: SetState(cbChecked); break;
  }
}

void TCustomCheckBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) {
        Toggle();
        return;
      }
      break;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char>(m.WParam), GetText()) && CanFocus()) {
        SetFocus();
        Toggle();
        m.Result = 1;
      }
      return;
  }
  TButtonControl::WndProc(m);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) {
  FWidth = 113;
  FHeight = 17;
  ControlStyle.Exclude(csDoubleClicks);
}

void TRadioButton::CreateParams(TCreateParams& p) {
  TButtonControl::CreateParams(p);
  CreateSubClass(p, "BUTTON");
  p.Style |= BS_RADIOBUTTON;
  if (FAlignment == taLeft) p.Style |= BS_LEFTTEXT;
}

void TRadioButton::CreateHandleDone() { SendMessageA(FHandle, BM_SETCHECK, FChecked, 0); }

void TRadioButton::SetAlignment(TLeftRight v) {
  if (v == FAlignment) return;
  FAlignment = v;
  RecreateWnd();
}

void TRadioButton::SetChecked(bool v) {
  if (v == FChecked) return;
  FChecked = v;
  SetTabStop(v);
  if (FHandle) SendMessageA(FHandle, BM_SETCHECK, v, 0);
  if (v) {
    // One checked button per parent.
    if (FParent)
      for (int i = 0; i < FParent->ControlCount(); ++i)
        if (auto* r = dynamic_cast<TRadioButton*>(FParent->Controls(i)); r && r != this) r->SetChecked(false);
    if (!ComponentState.Contains(csLoading) && !FClicksDisabled) Click();
  }
}

void TRadioButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDBLCLK:
      // The system button sees the second press as a click (it then reports
      // no double click of its own); the control's double click comes after it.
      TButtonControl::WndProc(m);
      DblClick();
      return;
    case CN_COMMAND:
      if (HIWORD(m.WParam) == BN_CLICKED) {
        SetChecked(true);
        return;
      }
      if (HIWORD(m.WParam) == BN_DOUBLECLICKED) {
        DblClick();
        return;
      }
      break;
    case WM_SETFOCUS:
      TButtonControl::WndProc(m);
      // Arrow keys move the focus through a group and check what they reach.
      if (!FChecked && GetKeyState(VK_LBUTTON) >= 0 &&
          (GetKeyState(VK_LEFT) < 0 || GetKeyState(VK_RIGHT) < 0 || GetKeyState(VK_UP) < 0 || GetKeyState(VK_DOWN) < 0))
        SetChecked(true);
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char>(m.WParam), GetText()) && CanFocus()) {
        SetFocus();
        SetChecked(true);
        m.Result = 1;
      }
      return;
  }
  TButtonControl::WndProc(m);
}

// --- group box ---------------------------------------------------------------

TCustomGroupBox::TCustomGroupBox(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks, csReplicatable};
  FWidth = 185;
  FHeight = 105;
}

void TCustomGroupBox::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  p.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomGroupBox::AdjustClientRect(RECT& r) {
  HDC dc = MeasureDC();
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  SelectObject(dc, old);
  r.top += tm.tmHeight;
  InflateRect(&r, -1, -1);
}

void TCustomGroupBox::Paint() {
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  HGDIOBJ old = SelectObject(dc, FFont->Handle());
  TEXTMETRICA tm;
  GetTextMetricsA(dc, &tm);
  RECT r = GetClientRect();
  r.top += tm.tmHeight / 2 - 1;
  DrawEdge(dc, &r, EDGE_ETCHED, BF_RECT);
  const std::string text = GetText();
  if (!text.empty()) {
    RECT tr{8, 0, 0, tm.tmHeight};
    DrawTextA(dc, text.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
    SetBkMode(dc, OPAQUE);
    SetBkColor(dc, ColorToRGB(FColor));
    SetTextColor(dc, ColorToRGB(FEnabled ? FFont->GetColor() : clGrayText));
    DrawTextA(dc, text.c_str(), -1, &tr, DT_SINGLELINE);
  }
  SelectObject(dc, old);
}

void TCustomGroupBox::WndProc(TMessage& m) {
  if (m.Msg == CM_DIALOGCHAR) {
    if (IsAccel(static_cast<char>(m.WParam), GetText()) && CanFocus()) {
      SelectFirst();
      m.Result = 1;
      return;
    }
  }
  if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_FONTCHANGED) {
    TCustomControl::WndProc(m);
    Realign();
    Invalidate();
    return;
  }
  TCustomControl::WndProc(m);
}

// --- combo box ---------------------------------------------------------------

TListControl::TListControl(TComponent* AOwner, bool comboBox)
    : TWinControl(AOwner), FItems(new TWindowItems(this, comboBox ? kComboBoxMessages : kListBoxMessages)) {
  ControlStyle = {csSetCaption, csDoubleClicks};
  FTabStop = true;
  FParentColor = false;
  FColor = clWindow;
  FBrush->SetColor(FColor);
}

TListControl::~TListControl() {
  // The items live in the window until it goes.
  DestroyHandle();
  FCanvas.reset();
}

TStrings* TListControl::Items() const { return FItems.get(); }
void TListControl::SetItems(TStrings* items) { FItems->Assign(items); }

TCanvas* TListControl::Canvas() {
  if (!FCanvas) FCanvas = std::make_unique<TCanvas>();
  return FCanvas.get();
}

void TListControl::DefaultDrawItem(int index, RECT rect) {
  TCanvas* c = Canvas();
  c->FillRect(rect);
  if (index >= 0 && index < FItems->Count()) c->TextOut(rect.left + 2, rect.top, FItems->Get(index));
}

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TListControl(AOwner, true) {
  FWidth = 145;
  FHeight = 21;
}

void TCustomComboBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "COMBOBOX");
  p.Style |= WS_VSCROLL | CBS_AUTOHSCROLL | CBS_HASSTRINGS;
  static const DWORD styles[] = {CBS_DROPDOWN, CBS_SIMPLE, CBS_DROPDOWNLIST, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED,
                                 CBS_DROPDOWNLIST | CBS_OWNERDRAWVARIABLE};
  p.Style |= styles[FStyle];
  if (FSorted) p.Style |= CBS_SORT;
  // The window's height includes the dropped-down list.
  if (FStyle != csSimple) p.Height = FHeight + FItemHeight * DropDownCount + 2;
}

namespace {
// The edit of a drop-down combo box is the system's own window: its keys are
// routed through the combo box, so that the form's key preview, its dialog
// keys (Enter for the default button) and the combo box's key events see
// what the user types there.
const char kComboOfEdit[] = "classlib.ComboOfEdit";
const char kEditProc[] = "classlib.EditProc";
using TComboEditKey = bool (*)(TCustomComboBox* combo, UINT msg, WPARAM wp, LPARAM lp);
TComboEditKey g_comboEditKey = nullptr;

LRESULT CALLBACK ComboEditProc(HWND wnd, UINT msg, WPARAM wp, LPARAM lp) {
  auto* combo = static_cast<TCustomComboBox*>(GetPropA(wnd, kComboOfEdit));
  const auto previous = reinterpret_cast<WNDPROC>(GetPropA(wnd, kEditProc));
  switch (msg) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYUP:
    case WM_CHAR:
      if (combo && g_comboEditKey && g_comboEditKey(combo, msg, wp, lp)) return 0;
      break;
    case WM_NCDESTROY:
      SetWindowLongPtrA(wnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
      RemovePropA(wnd, kComboOfEdit);
      RemovePropA(wnd, kEditProc);
      break;
  }
  return CallWindowProcA(previous, wnd, msg, wp, lp);
}
}  // namespace

void TCustomComboBox::CreateHandleDone() {
  if (FStyle == csDropDown || FStyle == csSimple) {
    // Defined here for its access to the key handling of the control.
    g_comboEditKey = [](TCustomComboBox* combo, UINT msg, WPARAM wp, LPARAM lp) {
      TMessage m{msg, wp, lp, 0};
      switch (msg) {
        case WM_KEYDOWN:
        case WM_SYSKEYDOWN:
          if (combo->DoKeyDown(m)) return true;
          // While the list is down, Enter and Esc close it.
          if (msg == WM_KEYDOWN && !combo->GetDroppedDown() &&
              (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE || m.WParam == VK_TAB))
            if (TCustomForm* form = combo->GetParentForm())
              if (form->Perform(CM_DIALOGKEY, m.WParam, m.LParam)) return true;
          return false;
        case WM_KEYUP:
        case WM_SYSKEYUP: return combo->DoKeyUp(m);
        default:
          if (combo->DoKeyPress(m)) return true;
          // A dialog key's character: no beep from the edit.
          return m.WParam == VK_RETURN || m.WParam == VK_ESCAPE || m.WParam == VK_TAB;
      }
    };
    COMBOBOXINFO info{};
    info.cbSize = sizeof(info);
    if (GetComboBoxInfo(FHandle, &info) && info.hwndItem && info.hwndItem != FHandle &&
        !GetPropA(info.hwndItem, kComboOfEdit)) {
      SetPropA(info.hwndItem, kComboOfEdit, this);
      SetPropA(info.hwndItem, kEditProc, reinterpret_cast<HANDLE>(GetWindowLongPtrA(info.hwndItem, GWLP_WNDPROC)));
      SetWindowLongPtrA(info.hwndItem, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ComboEditProc));
    }
  }
  FItems->ToWindow();
  if (FMaxLength) SendMessageA(FHandle, CB_LIMITTEXT, FMaxLength, 0);
  if (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) SendMessageA(FHandle, CB_SETITEMHEIGHT, 0, FItemHeight);
  if (FSavedIndex >= 0) SendMessageA(FHandle, CB_SETCURSEL, FSavedIndex, 0);
  if (FStyle == csDropDown || FStyle == csSimple) SetWindowTextA(FHandle, FText.c_str());
  RECT r;
  GetWindowRect(FHandle, &r);
  FHeight = r.bottom - r.top;
}

void TCustomComboBox::DestroyWnd() {
  if (FHandle) {
    FSavedIndex = GetItemIndex();
    FText = GetText();
    FItems->FromWindow();
  }
  TWinControl::DestroyWnd();
}

void TCustomComboBox::SetBounds(int left, int top, int width, int height) {
  if (FHandle && FStyle != csSimple) {
    // The window's height covers its list; what shows is the edit part.
    SetWindowPos(FHandle, nullptr, left, top, width, height + FItemHeight * DropDownCount + 2,
                 SWP_NOZORDER | SWP_NOACTIVATE);
    RECT r;
    GetWindowRect(FHandle, &r);
    FLeft = left;
    FTop = top;
    FWidth = width;
    FHeight = r.bottom - r.top;
    RequestAlign();
    return;
  }
  TWinControl::SetBounds(left, top, width, height);
}

int TCustomComboBox::GetItemIndex() {
  if (!FHandle) return FSavedIndex;
  return static_cast<int>(SendMessageA(FHandle, CB_GETCURSEL, 0, 0));
}

void TCustomComboBox::SetItemIndex(int index) {
  if (!FHandle) {
    FSavedIndex = index;
    if (index >= 0 && index < FItems->GetCount()) FText = FItems->Get(index);
    return;
  }
  if (GetItemIndex() == index) return;
  SendMessageA(FHandle, CB_SETCURSEL, index, 0);
}

void TCustomComboBox::SetStyle(TComboBoxStyle v) {
  if (v == FStyle) return;
  FStyle = v;
  RecreateWnd();
}

int TCustomComboBox::GetItemHeight() {
  if (FHandle) return static_cast<int>(SendMessageA(FHandle, CB_GETITEMHEIGHT, 0, 0));
  return FItemHeight;
}

void TCustomComboBox::SetItemHeight(int v) {
  FItemHeight = v;
  if (FHandle && (FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable)) {
    SendMessageA(FHandle, CB_SETITEMHEIGHT, 0, v);
    RecreateWnd();
  }
}

bool TCustomComboBox::GetDroppedDown() { return FHandle && SendMessageA(FHandle, CB_GETDROPPEDSTATE, 0, 0) != 0; }
void TCustomComboBox::SetDroppedDown(bool v) { SendMessageA(Handle(), CB_SHOWDROPDOWN, v, 0); }

void TCustomComboBox::SetSorted(bool v) {
  if (v == FSorted) return;
  FSorted = v;
  RecreateWnd();
}

void TCustomComboBox::SetMaxLength(int v) {
  FMaxLength = v;
  if (FHandle) SendMessageA(FHandle, CB_LIMITTEXT, v, 0);
}


void TCustomComboBox::Clear() {
  FItems->Clear();
  SetText("");
}

std::string TCustomComboBox::GetText() {
  if (!FHandle && FStyle == csDropDownList) {
    if (FSavedIndex >= 0 && FSavedIndex < FItems->GetCount()) return FItems->Get(FSavedIndex);
    return {};
  }
  return TWinControl::GetText();
}

void TCustomComboBox::SetText(const std::string& text) {
  if (FStyle == csDropDownList || FStyle == csOwnerDrawFixed || FStyle == csOwnerDrawVariable) {
    // Only a listed text can show.
    const int i = FItems->IndexOf(text);
    SetItemIndex(i);
    FText = i >= 0 ? text : std::string();
    return;
  }
  TWinControl::SetText(text);
}

void TCustomComboBox::Change() {
  if (OnChange) OnChange(this);
}

void TCustomComboBox::DrawItem(int index, RECT rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  DefaultDrawItem(index, rect);
}

void TCustomComboBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_WANTSPECIALKEY:
      // With its list open, Enter and Escape close the list, not the dialog.
      m.Result = (m.WParam == VK_RETURN || m.WParam == VK_ESCAPE) && GetDroppedDown();
      return;
    case CN_COMMAND:
      switch (HIWORD(m.WParam)) {
        case CBN_SELCHANGE:
          // The edit part shows the chosen item only after this message.
          if (GetItemIndex() >= 0) FText = FItems->Get(GetItemIndex());
          if (OnSelect) OnSelect(this);
          Click();
          Change();
          return;
        case CBN_EDITCHANGE: Change(); return;
        case CBN_DROPDOWN:
          if (OnDropDown) OnDropDown(this);
          return;
        case CBN_CLOSEUP:
          if (OnCloseUp) OnCloseUp(this);
          return;
      }
      break;
    case CN_DRAWITEM:
      OwnerDrawItem(Canvas(), FFont.get(), FColor, reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam),
                    [this](int index, RECT rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
      m.Result = TRUE;
      return;
    case CN_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      int h = FItemHeight;
      if (OnMeasureItem) OnMeasureItem(this, static_cast<int>(mi->itemID), h);
      mi->itemHeight = h;
      m.Result = TRUE;
      return;
    }
  }
  TWinControl::WndProc(m);
}

// --- list box ----------------------------------------------------------------

TCustomListBox::TCustomListBox(TComponent* AOwner) : TListControl(AOwner, false) {
  FWidth = 121;
  FHeight = 97;
}

void TCustomListBox::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "LISTBOX");
  p.Style |= WS_VSCROLL | LBS_NOTIFY | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT;
  if (FSorted) p.Style |= LBS_SORT;
  if (FMultiSelect) p.Style |= ExtendedSelect ? LBS_EXTENDEDSEL : LBS_MULTIPLESEL;
  if (FStyle == lbOwnerDrawFixed) p.Style |= LBS_OWNERDRAWFIXED;
  if (FStyle == lbOwnerDrawVariable) p.Style |= LBS_OWNERDRAWVARIABLE;
  if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
}

void TCustomListBox::CreateHandleDone() {
  if (FStyle == lbOwnerDrawFixed) SendMessageA(FHandle, LB_SETITEMHEIGHT, 0, FItemHeight);
  FItems->ToWindow();
  if (FMultiSelect) {
    for (int i : FSavedSelection) SendMessageA(FHandle, LB_SETSEL, TRUE, i);
    if (FSavedIndex >= 0) SendMessageA(FHandle, LB_SETCARETINDEX, FSavedIndex, 0);
  } else if (FSavedIndex >= 0) {
    SendMessageA(FHandle, LB_SETCURSEL, FSavedIndex, 0);
  }
  SendMessageA(FHandle, LB_SETTOPINDEX, FSavedTop, 0);
}

void TCustomListBox::DestroyWnd() {
  // A list box that goes for good keeps nothing for a window to come: a
  // copy of thousands of items would cost its closing several messages each.
  if (FHandle && !ComponentState.Contains(csDestroying)) {
    FSavedIndex = GetItemIndex();
    FSavedTop = GetTopIndex();
    FSavedSelection.clear();
    if (FMultiSelect)
      for (int i = 0, n = FItems->GetCount(); i < n; ++i)
        if (GetSelected(i)) FSavedSelection.push_back(i);
    FItems->FromWindow();
  }
  TWinControl::DestroyWnd();
}

int TCustomListBox::GetItemIndex() {
  if (!FHandle) return FSavedIndex;
  if (FMultiSelect) return static_cast<int>(SendMessageA(FHandle, LB_GETCARETINDEX, 0, 0));
  return static_cast<int>(SendMessageA(FHandle, LB_GETCURSEL, 0, 0));
}

void TCustomListBox::SetItemIndex(int index) {
  if (!FHandle) {
    FSavedIndex = index;
    return;
  }
  if (FMultiSelect)
    SendMessageA(FHandle, LB_SETCARETINDEX, index, 0);
  else
    SendMessageA(FHandle, LB_SETCURSEL, index, 0);
}

void TCustomListBox::SetStyle(TListBoxStyle v) {
  if (v == FStyle) return;
  FStyle = v;
  RecreateWnd();
}

void TCustomListBox::SetMultiSelect(bool v) {
  if (v == FMultiSelect) return;
  FMultiSelect = v;
  RecreateWnd();
}

int TCustomListBox::SelCount() {
  if (!FMultiSelect) return GetItemIndex() >= 0 ? 1 : 0;
  if (!FHandle) return static_cast<int>(FSavedSelection.size());
  return static_cast<int>(SendMessageA(FHandle, LB_GETSELCOUNT, 0, 0));
}

bool TCustomListBox::GetSelected(int index) {
  if (!FHandle) {
    if (!FMultiSelect) return index == FSavedIndex;
    return std::find(FSavedSelection.begin(), FSavedSelection.end(), index) != FSavedSelection.end();
  }
  const LRESULT r = SendMessageA(FHandle, LB_GETSEL, index, 0);
  if (r == LB_ERR) throw EListError("List index out of bounds (" + std::to_string(index) + ")");
  return r > 0;
}

void TCustomListBox::SetSelected(int index, bool v) {
  if (FMultiSelect)
    SendMessageA(Handle(), LB_SETSEL, v, index);
  else if (v)
    SetItemIndex(index);
  else if (GetItemIndex() == index)
    SetItemIndex(-1);
}

int TCustomListBox::GetItemHeight() {
  if (FHandle && FStyle != lbOwnerDrawVariable) return static_cast<int>(SendMessageA(FHandle, LB_GETITEMHEIGHT, 0, 0));
  return FItemHeight;
}

void TCustomListBox::SetItemHeight(int v) {
  FItemHeight = v;
  if (FHandle && FStyle == lbOwnerDrawFixed) RecreateWnd();
}

RECT TCustomListBox::ItemRect(int index) {
  RECT r{};
  SendMessageA(Handle(), LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(&r));
  return r;
}

int TCustomListBox::GetTopIndex() {
  if (!FHandle) return FSavedTop;
  return static_cast<int>(SendMessageA(FHandle, LB_GETTOPINDEX, 0, 0));
}

void TCustomListBox::SetTopIndex(int v) {
  FSavedTop = v;
  if (FHandle) SendMessageA(FHandle, LB_SETTOPINDEX, v, 0);
}

int TCustomListBox::ItemAtPos(POINT p, bool existing) {
  const LRESULT r = SendMessageA(Handle(), LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  const int index = LOWORD(r);
  if (HIWORD(r) != 0) return existing ? -1 : FItems->GetCount();
  return index;
}

void TCustomListBox::SetSorted(bool v) {
  if (v == FSorted) return;
  FSorted = v;
  RecreateWnd();
}

void TCustomListBox::SetBorderStyle(TBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  RecreateWnd();
}


void TCustomListBox::Clear() { FItems->Clear(); }

void TCustomListBox::DrawItem(int index, RECT rect, TOwnerDrawState state) {
  if (OnDrawItem) {
    OnDrawItem(this, index, rect, state);
    return;
  }
  DefaultDrawItem(index, rect);
}

void TCustomListBox::MeasureItem(int index, int& height) {
  if (OnMeasureItem) OnMeasureItem(this, index, height);
}

void TCustomListBox::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CN_COMMAND:
      switch (HIWORD(m.WParam)) {
        case LBN_SELCHANGE: Click(); return;
        case LBN_DBLCLK: DblClick(); return;
      }
      break;
    case WM_LBUTTONDBLCLK:
      // LBN_DBLCLK brings the double click.
      DefaultHandler(m);
      return;
    case CN_DRAWITEM:
      OwnerDrawItem(Canvas(), FFont.get(), FColor, reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam),
                    [this](int index, RECT rect, TOwnerDrawState state) { DrawItem(index, rect, state); });
      m.Result = TRUE;
      return;
    case CN_MEASUREITEM: {
      auto* mi = reinterpret_cast<MEASUREITEMSTRUCT*>(m.LParam);
      int h = FItemHeight;
      MeasureItem(static_cast<int>(mi->itemID), h);
      mi->itemHeight = h;
      m.Result = TRUE;
      return;
    }
  }
  TWinControl::WndProc(m);
}

// --- scroll bar --------------------------------------------------------------

TScrollBar::TScrollBar(TComponent* AOwner) : TWinControl(AOwner) {
  FWidth = 121;
  FHeight = GetSystemMetrics(SM_CYHSCROLL);
  FTabStop = true;
  ControlStyle = {csFramed, csDoubleClicks};
}

void TScrollBar::CreateParams(TCreateParams& p) {
  TWinControl::CreateParams(p);
  CreateSubClass(p, "SCROLLBAR");
  p.Style |= FKind == sbHorizontal ? SBS_HORZ : SBS_VERT;
}

void TScrollBar::CreateHandleDone() {
  SetScrollRange(FHandle, SB_CTL, FMin, FMax, FALSE);
  SetScrollPos(FHandle, SB_CTL, FPosition, TRUE);
}

void TScrollBar::SetKind(TScrollBarKind v) {
  if (v == FKind) return;
  FKind = v;
  std::swap(FWidth, FHeight);
  RecreateWnd();
}

void TScrollBar::SetParams(int position, int min, int max) {
  if (max < min) throw EInvalidOperation("Scroll bar property out of range");
  position = std::clamp(position, min, max);
  const bool changed = position != FPosition;
  FMin = min;
  FMax = max;
  FPosition = position;
  if (FHandle) {
    SetScrollRange(FHandle, SB_CTL, min, max, FALSE);
    SetScrollPos(FHandle, SB_CTL, position, TRUE);
  }
  if (changed && OnChange) OnChange(this);
}

void TScrollBar::WndProc(TMessage& m) {
  if (m.Msg == CN_HSCROLL || m.Msg == CN_VSCROLL) {
    int pos = FPosition;
    TScrollCode code = scEndScroll;
    switch (LOWORD(m.WParam)) {
      case SB_LINEUP: code = scLineUp, pos -= SmallChange; break;
      case SB_LINEDOWN: code = scLineDown, pos += SmallChange; break;
      case SB_PAGEUP: code = scPageUp, pos -= LargeChange; break;
      case SB_PAGEDOWN: code = scPageDown, pos += LargeChange; break;
      case SB_THUMBPOSITION: code = scPosition, pos = static_cast<short>(HIWORD(m.WParam)); break;
      case SB_THUMBTRACK: code = scTrack, pos = static_cast<short>(HIWORD(m.WParam)); break;
      case SB_TOP: code = scTop, pos = FMin; break;
      case SB_BOTTOM: code = scBottom, pos = FMax; break;
      default: break;
    }
    if (OnScroll) OnScroll(this, code, pos);
    SetPosition(pos);
    return;
  }
  TWinControl::WndProc(m);
}

}  // namespace classlib

namespace classlib {

CLASSLIB_DESCRIBE(TCustomLabel, c) {
  c.Property("Alignment", &TCustomLabel::GetAlignment, &TCustomLabel::SetAlignment).Default(taLeftJustify);
  c.Property("Layout", &TCustomLabel::GetLayout, &TCustomLabel::SetLayout).Default(tlTop);
  c.Property("AutoSize", &TCustomLabel::GetAutoSize, &TCustomLabel::SetAutoSize).Default(true);
  c.Property("WordWrap", &TCustomLabel::GetWordWrap, &TCustomLabel::SetWordWrap).Default(false);
  c.Property("Transparent", &TCustomLabel::GetTransparent, &TCustomLabel::SetTransparent).Default(false);
  c.Property("ShowAccelChar", &TCustomLabel::GetShowAccelChar, &TCustomLabel::SetShowAccelChar).Default(true);
  c.Property("FocusControl", &TCustomLabel::GetFocusControl, &TCustomLabel::SetFocusControl);
}
CLASSLIB_DESCRIBE(TLabel, c) {}

CLASSLIB_DESCRIBE(TCustomEdit, c) {
  c.Property("MaxLength", &TCustomEdit::GetMaxLength, &TCustomEdit::SetMaxLength).Default(0);
  c.Property("ReadOnly", &TCustomEdit::GetReadOnly, &TCustomEdit::SetReadOnly).Default(false);
  c.Property("PasswordChar", &TCustomEdit::GetPasswordChar, &TCustomEdit::SetPasswordChar).Default('\0');
  c.Property("BorderStyle", &TCustomEdit::GetBorderStyle, &TCustomEdit::SetBorderStyle).Default(bsSingle);
  c.Property("CharCase", &TCustomEdit::GetCharCase, &TCustomEdit::SetCharCase).Default(ecNormal);
  c.Property("AutoSelect", &TCustomEdit::AutoSelect).Default(true);
  c.Property("HideSelection", &TCustomEdit::HideSelection).Default(true);
  c.Property("Text", &TCustomEdit::GetText, &TCustomEdit::SetText);
  c.Property("OnChange", &TCustomEdit::OnChange);
}
CLASSLIB_DESCRIBE(TEdit, c) {}

CLASSLIB_DESCRIBE(TCustomMemo, c) {
  c.Property("Lines", &TCustomMemo::Lines, &TCustomMemo::SetLines);
  c.Property("WantReturns", &TCustomMemo::GetWantReturns, &TCustomMemo::SetWantReturns).Default(true);
  c.Property("WantTabs", &TCustomMemo::GetWantTabs, &TCustomMemo::SetWantTabs).Default(false);
  c.Property("WordWrap", &TCustomMemo::GetWordWrap, &TCustomMemo::SetWordWrap).Default(true);
  c.Property("ScrollBars", &TCustomMemo::GetScrollBars, &TCustomMemo::SetScrollBars).Default(ssNone);
  c.Property("Alignment", &TCustomMemo::GetAlignment, &TCustomMemo::SetAlignment).Default(taLeftJustify);
}
CLASSLIB_DESCRIBE(TMemo, c) {}

CLASSLIB_DESCRIBE(TButtonControl, c) {}
CLASSLIB_DESCRIBE(TButton, c) {
  c.Property("Default", &TButton::GetDefault, &TButton::SetDefault).Default(false);
  c.Property("Cancel", &TButton::Cancel).Default(false);
  c.Property("ModalResult", &TButton::ModalResult).Default(0);
}
CLASSLIB_DESCRIBE(TCustomCheckBox, c) {
  c.Property("Checked", &TCustomCheckBox::GetChecked, &TCustomCheckBox::SetChecked).Default(false);
  c.Property("State", &TCustomCheckBox::GetState, &TCustomCheckBox::SetState).Default(cbUnchecked);
  c.Property("AllowGrayed", &TCustomCheckBox::AllowGrayed).Default(false);
  c.Property("Alignment", &TCustomCheckBox::GetAlignment, &TCustomCheckBox::SetAlignment).Default(taRight);
}
CLASSLIB_DESCRIBE(TCheckBox, c) {}
CLASSLIB_DESCRIBE(TRadioButton, c) {
  c.Property("Checked", &TRadioButton::GetChecked, &TRadioButton::SetChecked).Default(false);
  c.Property("Alignment", &TRadioButton::GetAlignment, &TRadioButton::SetAlignment).Default(taRight);
}
CLASSLIB_DESCRIBE(TCustomGroupBox, c) {}
CLASSLIB_DESCRIBE(TGroupBox, c) {}

CLASSLIB_DESCRIBE(TListControl, c) { c.Property("Items", &TListControl::Items, &TListControl::SetItems); }

CLASSLIB_DESCRIBE(TCustomComboBox, c) {
  c.Property("Style", &TCustomComboBox::GetStyle, &TCustomComboBox::SetStyle).Default(csDropDown);
  c.Property("ItemIndex", &TCustomComboBox::GetItemIndex, &TCustomComboBox::SetItemIndex).Default(-1);
  c.Property("ItemHeight", &TCustomComboBox::GetItemHeight, &TCustomComboBox::SetItemHeight);
  c.Property("DropDownCount", &TCustomComboBox::DropDownCount).Default(8);
  c.Property("Sorted", &TCustomComboBox::GetSorted, &TCustomComboBox::SetSorted).Default(false);
  c.Property("MaxLength", &TCustomComboBox::GetMaxLength, &TCustomComboBox::SetMaxLength).Default(0);
  c.Property("Text", &TCustomComboBox::GetText, &TCustomComboBox::SetText);
  c.Property("OnChange", &TCustomComboBox::OnChange);
  c.Property("OnDropDown", &TCustomComboBox::OnDropDown);
  c.Property("OnCloseUp", &TCustomComboBox::OnCloseUp);
  c.Property("OnSelect", &TCustomComboBox::OnSelect);
  c.Property("OnDrawItem", &TCustomComboBox::OnDrawItem);
  c.Property("OnMeasureItem", &TCustomComboBox::OnMeasureItem);
}
CLASSLIB_DESCRIBE(TComboBox, c) {}

CLASSLIB_DESCRIBE(TCustomListBox, c) {
  c.Property("Style", &TCustomListBox::GetStyle, &TCustomListBox::SetStyle).Default(lbStandard);
  c.Property("ItemIndex", &TCustomListBox::GetItemIndex, &TCustomListBox::SetItemIndex).Default(-1);
  c.Property("MultiSelect", &TCustomListBox::GetMultiSelect, &TCustomListBox::SetMultiSelect).Default(false);
  c.Property("ExtendedSelect", &TCustomListBox::ExtendedSelect).Default(true);
  c.Property("ItemHeight", &TCustomListBox::GetItemHeight, &TCustomListBox::SetItemHeight);
  c.Property("Sorted", &TCustomListBox::GetSorted, &TCustomListBox::SetSorted).Default(false);
  c.Property("BorderStyle", &TCustomListBox::GetBorderStyle, &TCustomListBox::SetBorderStyle).Default(bsSingle);
  c.Property("OnDrawItem", &TCustomListBox::OnDrawItem);
  c.Property("OnMeasureItem", &TCustomListBox::OnMeasureItem);
}
CLASSLIB_DESCRIBE(TListBox, c) {}

CLASSLIB_DESCRIBE(TScrollBar, c) {
  c.Property("Kind", &TScrollBar::GetKind, &TScrollBar::SetKind).Default(sbHorizontal);
  c.Property("Min", &TScrollBar::GetMin, &TScrollBar::SetMin).Default(0);
  c.Property("Max", &TScrollBar::GetMax, &TScrollBar::SetMax).Default(100);
  c.Property("Position", &TScrollBar::GetPosition, &TScrollBar::SetPosition).Default(0);
  c.Property("SmallChange", &TScrollBar::SmallChange).Default(1);
  c.Property("LargeChange", &TScrollBar::LargeChange).Default(1);
  c.Property("OnChange", &TScrollBar::OnChange);
  c.Property("OnScroll", &TScrollBar::OnScroll);
}

}  // namespace classlib
