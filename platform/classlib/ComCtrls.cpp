#include "classlib/ComCtrls.h"

#include <commctrl.h>

#include <algorithm>

namespace classlib {

namespace {

// Inserts (TCM_INSERTITEMA) or renames (TCM_SETITEMA) the tab at `index`.
void SendTab(HWND tabs, UINT message, int index, std::string text) {
  TCITEMA item{};
  item.mask = TCIF_TEXT;
  item.pszText = text.data();
  SendMessageA(tabs, message, index, reinterpret_cast<LPARAM>(&item));
}

}  // namespace

// --- tab sheet ------------------------------------------------------------------

TTabSheet::TTabSheet(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csAcceptsControls};
  FAlign = alClient;
  FVisible = false;
}

TTabSheet::~TTabSheet() {
  if (FPageControl) FPageControl->RemovePage(this);
}

int TTabSheet::GetPageIndex() const {
  if (!FPageControl) return -1;
  const auto& pages = FPageControl->FPages;
  return static_cast<int>(std::find(pages.begin(), pages.end(), this) - pages.begin());
}

void TTabSheet::SetPageControl(TPageControl* pageControl) { SetParent(pageControl); }

void TTabSheet::SetParent(TWinControl* parent) {
  if (FPageControl && parent != FPageControl) FPageControl->RemovePage(this);
  TWinControl::SetParent(parent);
  if (auto* pageControl = dynamic_cast<TPageControl*>(parent); pageControl && pageControl != FPageControl)
    pageControl->InsertPage(this);
}

void TTabSheet::WndProc(TMessage& m) {
  TWinControl::WndProc(m);
  if (m.Msg == CM_TEXTCHANGED && FPageControl) FPageControl->UpdateTab(this);
}

// --- page control -----------------------------------------------------------------

TPageControl::TPageControl(TComponent* AOwner) : TWinControl(AOwner) {
  ControlStyle = {csAcceptsControls, csDoubleClicks};
  FWidth = 289;
  FHeight = 193;
  FTabStop = true;
}

TPageControl::~TPageControl() {
  for (TTabSheet* page : FPages) page->FPageControl = nullptr;
}

void TPageControl::CreateParams(TCreateParams& p) {
  static const bool initialized = [] {
    INITCOMMONCONTROLSEX icc{sizeof icc, ICC_TAB_CLASSES};
    return InitCommonControlsEx(&icc) != FALSE;
  }();
  (void)initialized;
  TWinControl::CreateParams(p);
  CreateSubClass(p, WC_TABCONTROLA);
  p.Style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
}

void TPageControl::CreateHandleDone() {
  SendMessageA(FHandle, WM_SETFONT, reinterpret_cast<WPARAM>(Font()->Handle()), 0);
  for (size_t i = 0; i < FPages.size(); ++i) SendTab(FHandle, TCM_INSERTITEMA, static_cast<int>(i), FPages[i]->GetText());
  SendMessageA(FHandle, TCM_SETCURSEL, GetActivePageIndex(), 0);
  Realign();
}

void TPageControl::AdjustClientRect(RECT& rect) {
  if (FHandle) {
    SendMessageA(FHandle, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&rect));
  } else {
    // Before the window exists: about one row of tabs and the frame.
    rect.left += 4;
    rect.top += 24;
    rect.right -= 4;
    rect.bottom -= 4;
  }
}

void TPageControl::Loaded() {
  TWinControl::Loaded();
  if (!FActivePage && !FPages.empty()) SetActivePage(FPages.front());
}

void TPageControl::InsertPage(TTabSheet* page) {
  page->FPageControl = this;
  FPages.push_back(page);
  if (FHandle) SendTab(FHandle, TCM_INSERTITEMA, PageCount() - 1, page->GetText());
  if (!FActivePage && !ComponentState.Contains(csLoading)) SetActivePage(page);
}

void TPageControl::RemovePage(TTabSheet* page) {
  const int index = page->GetPageIndex();
  if (index < 0) return;
  FPages.erase(FPages.begin() + index);
  page->FPageControl = nullptr;
  if (FHandle) SendMessageA(FHandle, TCM_DELETEITEM, index, 0);
  if (FActivePage == page) {
    FActivePage = nullptr;
    // While the form goes, nothing is shown any more.
    if (!FPages.empty() && !ComponentState.Contains(csDestroying))
      SetActivePage(FPages[std::min<size_t>(index, FPages.size() - 1)]);
  }
}

void TPageControl::UpdateTab(TTabSheet* page) {
  if (FHandle) SendTab(FHandle, TCM_SETITEMA, page->GetPageIndex(), page->GetText());
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->FPageControl != this) return;
  FActivePage = page;
  // The new page shows before the old one hides, so the area never flashes empty.
  if (page) page->SetVisible(true);
  for (TTabSheet* p : FPages)
    if (p != page) p->SetVisible(false);
  if (FHandle) SendMessageA(FHandle, TCM_SETCURSEL, GetActivePageIndex(), 0);
}

void TPageControl::SetActivePageIndex(int index) {
  SetActivePage(index >= 0 && index < PageCount() ? FPages[index] : nullptr);
}

void TPageControl::ShowControl(TControl* control) {
  if (auto* page = dynamic_cast<TTabSheet*>(control); page && page->FPageControl == this) SetActivePage(page);
  TWinControl::ShowControl(control);
}

void TPageControl::CNNotify(TMessage& m) {
  const auto* header = reinterpret_cast<const NMHDR*>(m.LParam);
  if (header->code == static_cast<UINT>(TCN_SELCHANGING)) {
    bool allow = true;
    if (OnChanging) OnChanging(this, allow);
    m.Result = allow ? FALSE : TRUE;
  } else if (header->code == static_cast<UINT>(TCN_SELCHANGE)) {
    SetActivePageIndex(static_cast<int>(SendMessageA(FHandle, TCM_GETCURSEL, 0, 0)));
    if (OnChange) OnChange(this);
  }
}

void TPageControl::WndProc(TMessage& m) {
  if (m.Msg == CN_NOTIFY) {
    CNNotify(m);
    return;
  }
  TWinControl::WndProc(m);
}

CLASSLIB_DESCRIBE(TTabSheet, c) {}

CLASSLIB_DESCRIBE(TPageControl, c) {
  c.Property("ActivePage", &TPageControl::GetActivePage, &TPageControl::SetActivePage);
  c.Property("OnChange", &TPageControl::OnChange);
  c.Property("OnChanging", &TPageControl::OnChanging);
}

void RegisterComCtrlsClasses() { RegisterClasses({&TPageControl::StaticClass(), &TTabSheet::StaticClass()}); }

}  // namespace classlib
