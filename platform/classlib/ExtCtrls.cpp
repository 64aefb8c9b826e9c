#include "classlib/ExtCtrls.h"

#include <algorithm>

#include "classlib/Forms.h"

namespace classlib {

void Frame3D(TCanvas* canvas, RECT& r, TColor topLeft, TColor bottomRight, int width) {
  HDC dc = canvas->Handle();
  HPEN tl = CreatePen(PS_SOLID, 1, ColorToRGB(topLeft)), br = CreatePen(PS_SOLID, 1, ColorToRGB(bottomRight));
  for (int i = 0; i < width; ++i) {
    HGDIOBJ old = SelectObject(dc, tl);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, br);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left - 1, r.bottom - 1);
    SelectObject(dc, old);
    InflateRect(&r, -1, -1);
  }
  DeleteObject(tl);
  DeleteObject(br);
}

// --- bevel --------------------------------------------------------------------

TBevel::TBevel(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle.Include(csReplicatable);
  FWidth = 50;
  FHeight = 50;
}

void TBevel::SetShape(TBevelShape v) {
  if (v != FShape) FShape = v, Invalidate();
}
void TBevel::SetStyle(TBevelStyle v) {
  if (v != FStyle) FStyle = v, Invalidate();
}

void TBevel::Paint() {
  TCanvas* c = Canvas();
  TColor c1 = FStyle == bsLowered ? clBtnShadow : clBtnHighlight;
  TColor c2 = FStyle == bsLowered ? clBtnHighlight : clBtnShadow;
  HDC dc = c->Handle();
  auto line = [&](TColor color, int x1, int y1, int x2, int y2) {
    HPEN pen = CreatePen(PS_SOLID, 1, ColorToRGB(color));
    HGDIOBJ old = SelectObject(dc, pen);
    MoveToEx(dc, x1, y1, nullptr);
    LineTo(dc, x2, y2);
    SelectObject(dc, old);
    DeleteObject(pen);
  };
  const int w = FWidth, h = FHeight;
  RECT r{0, 0, w, h};
  switch (FShape) {
    case bsBox: Frame3D(c, r, c1, c2, 1); break;
    case bsFrame: {
      RECT a{0, 0, w - 1, h - 1}, b{1, 1, w, h};
      Frame3D(c, a, c1, c1, 1);
      Frame3D(c, b, c2, c2, 1);
      break;
    }
    case bsTopLine: line(c1, 0, 0, w, 0), line(c2, 0, 1, w, 1); break;
    case bsBottomLine: line(c1, 0, h - 2, w, h - 2), line(c2, 0, h - 1, w, h - 1); break;
    case bsLeftLine: line(c1, 0, 0, 0, h), line(c2, 1, 0, 1, h); break;
    case bsRightLine: line(c1, w - 2, 0, w - 2, h), line(c2, w - 1, 0, w - 1, h); break;
    case bsSpacer: break;
  }
}

// --- panel --------------------------------------------------------------------

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csOpaque, csDoubleClicks,
                  csReplicatable};
  FWidth = 185;
  FHeight = 41;
  FColor = clBtnFace;
}

void TCustomPanel::CreateParams(TCreateParams& p) {
  TCustomControl::CreateParams(p);
  if (FBorderStyle == bsSingle) p.ExStyle |= WS_EX_CLIENTEDGE;
  p.WindowClass.style &= ~(CS_HREDRAW | CS_VREDRAW);
}

void TCustomPanel::AdjustClientRect(RECT& r) {
  int shrink = FBorderWidth;
  if (FBevelOuter != bvNone) shrink += FBevelWidth;
  if (FBevelInner != bvNone) shrink += FBevelWidth;
  InflateRect(&r, -shrink, -shrink);
}

#define PANEL_SETTER(Type, Prop, Field) \
  void TCustomPanel::Set##Prop(Type v) { \
    if (v == Field) return;             \
    Field = v;                          \
    Realign();                          \
    Invalidate();                       \
  }
PANEL_SETTER(TBevelCut, BevelInner, FBevelInner)
PANEL_SETTER(TBevelCut, BevelOuter, FBevelOuter)
PANEL_SETTER(int, BevelWidth, FBevelWidth)
PANEL_SETTER(int, BorderWidth, FBorderWidth)
PANEL_SETTER(TAlignment, Alignment, FAlignment)
#undef PANEL_SETTER

void TCustomPanel::SetBorderStyle(TBorderStyle v) {
  if (v == FBorderStyle) return;
  FBorderStyle = v;
  RecreateWnd();
}

void TCustomPanel::Paint() {
  TCanvas* c = Canvas();
  RECT r = GetClientRect();
  auto bevel = [&](TBevelCut cut) {
    if (cut == bvNone) return;
    if (cut == bvSpace) {
      InflateRect(&r, -FBevelWidth, -FBevelWidth);
      return;
    }
    Frame3D(c, r, cut == bvLowered ? clBtnShadow : clBtnHighlight, cut == bvLowered ? clBtnHighlight : clBtnShadow,
            FBevelWidth);
  };
  bevel(FBevelOuter);
  Frame3D(c, r, FColor, FColor, FBorderWidth);
  bevel(FBevelInner);
  c->Brush()->SetColor(FColor);
  c->Brush()->SetStyle(bsSolid);
  c->FillRect(r);
  const std::string text = GetText();
  if (!text.empty()) {
    HDC dc = c->Handle();
    HGDIOBJ old = SelectObject(dc, FFont->Handle());
    SetBkMode(dc, TRANSPARENT);
    SetTextColor(dc, ColorToRGB(FFont->GetColor()));
    static const UINT align[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
    DrawTextA(dc, text.c_str(), -1, &r, DT_SINGLELINE | DT_VCENTER | DT_EXPANDTABS | align[FAlignment]);
    SelectObject(dc, old);
  }
}

void TCustomPanel::WndProc(TMessage& m) {
  if (m.Msg == CM_TEXTCHANGED || m.Msg == CM_COLORCHANGED) {
    TCustomControl::WndProc(m);
    Invalidate();
    return;
  }
  TCustomControl::WndProc(m);
}

// --- shape --------------------------------------------------------------------

TShape::TShape(TComponent* AOwner) : TGraphicControl(AOwner), FPen(new TPen), FBrush(new TBrush) {
  ControlStyle.Include(csReplicatable);
  FWidth = 65;
  FHeight = 65;
  FPen->OnChange = [this](TObject*) { Invalidate(); };
  FBrush->OnChange = [this](TObject*) { Invalidate(); };
}

TShape::~TShape() = default;

void TShape::SetShape(TShapeType v) {
  if (v != FShape) FShape = v, Invalidate();
}

void TShape::Paint() {
  TCanvas* c = Canvas();
  c->Pen()->Assign(FPen.get());
  c->Brush()->Assign(FBrush.get());
  const int pw = FPen->GetWidth();
  int x = pw / 2, y = pw / 2, w = FWidth - pw + 1, h = FHeight - pw + 1;
  if (pw == 0) --w, --h;
  if (FShape == stSquare || FShape == stRoundSquare || FShape == stCircle) {
    const int s = std::min(w, h);
    x += (w - s) / 2;
    y += (h - s) / 2;
    w = h = s;
  }
  switch (FShape) {
    case stRectangle:
    case stSquare: c->Rectangle(x, y, x + w, y + h); break;
    case stRoundRect:
    case stRoundSquare: c->RoundRect(x, y, x + w, y + h, std::min(w, h) / 4, std::min(w, h) / 4); break;
    case stEllipse:
    case stCircle: c->Ellipse(x, y, x + w, y + h); break;
  }
}

// --- image --------------------------------------------------------------------

TImage::TImage(TComponent* AOwner) : TGraphicControl(AOwner), FPicture(new TPicture) {
  ControlStyle.Include(csReplicatable);
  FWidth = 105;
  FHeight = 105;
  FPicture->OnChange = [this](TObject*) { PictureChanged(); };
}

TImage::~TImage() { FPicture->OnChange = nullptr; }

void TImage::PictureChanged() {
  if (FAutoSize && FPicture->Width() > 0 && FPicture->Height() > 0)
    SetBounds(FLeft, FTop, FPicture->Width(), FPicture->Height());
  TGraphic* graphic = FPicture->Graphic();
  if (graphic) graphic->SetTransparent(FTransparent);
  if (graphic && graphic->PaletteModified) {
    // A new palette comes to the front while its form is the active one.
    graphic->PaletteModified = false;
    TCustomForm* form = GetParentForm();
    if (graphic->GetPalette() && Showing() && form && form->Active() && form->HandleAllocated())
      PostMessageA(form->Handle(), WM_QUERYNEWPALETTE, 0, 0);
  }
  Invalidate();
}

HPALETTE TImage::GetPalette() {
  TGraphic* graphic = FPicture->Graphic();
  return graphic ? graphic->GetPalette() : nullptr;
}

void TImage::SetStretch(bool v) {
  if (v != FStretch) FStretch = v, Invalidate();
}
void TImage::SetCenter(bool v) {
  if (v != FCenter) FCenter = v, Invalidate();
}
void TImage::SetTransparent(bool v) {
  if (v == FTransparent) return;
  FTransparent = v;
  PictureChanged();
}
void TImage::SetAutoSize(bool v) {
  FAutoSize = v;
  PictureChanged();
}

TCanvas* TImage::Canvas() {
  if (!FPicture->Graphic() || !dynamic_cast<TBitmap*>(FPicture->Graphic())) {
    TBitmap* b = FPicture->Bitmap();
    b->SetSize(FWidth, FHeight);
  }
  return FPicture->Bitmap()->Canvas();
}

void TImage::Paint() {
  TGraphic* g = FPicture->Graphic();
  if (!g || g->Empty()) return;
  RECT r;
  if (FStretch) {
    r = {0, 0, FWidth, FHeight};
  } else {
    int x = FCenter ? (FWidth - g->GetWidth()) / 2 : 0, y = FCenter ? (FHeight - g->GetHeight()) / 2 : 0;
    r = {x, y, x + g->GetWidth(), y + g->GetHeight()};
  }
  TGraphicControl::Canvas()->StretchDraw(r, g);
}

// --- paint box ------------------------------------------------------------------

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle.Include(csReplicatable);
  FWidth = 105;
  FHeight = 105;
}

void TPaintBox::Paint() {
  Canvas()->Font()->Assign(FFont.get());
  Canvas()->Brush()->SetColor(FColor);
  if (OnPaint) OnPaint(this);
}

// --- splitter ------------------------------------------------------------------

TSplitter::TSplitter(TComponent* AOwner) : TGraphicControl(AOwner) {
  FAlign = alLeft;
  FWidth = 3;
  FHeight = 100;
  FCursor = crHSplit;
}

void TSplitter::Paint() {
  Canvas()->Brush()->SetColor(FColor);
  Canvas()->FillRect(GetClientRect());
}

TControl* TSplitter::FindControl() {
  if (!FParent) return nullptr;
  // The control aligned to the same side, just before the splitter.
  TControl* best = nullptr;
  for (int i = 0; i < FParent->ControlCount(); ++i) {
    TControl* c = FParent->Controls(i);
    if (c == this || !c->GetVisible() || c->GetAlign() != FAlign) continue;
    switch (FAlign) {
      case alLeft: if (c->GetLeft() + c->GetWidth() == FLeft) best = c; break;
      case alRight: if (c->GetLeft() == FLeft + FWidth) best = c; break;
      case alTop: if (c->GetTop() + c->GetHeight() == FTop) best = c; break;
      case alBottom: if (c->GetTop() == FTop + FHeight) best = c; break;
      default: break;
    }
  }
  return best;
}

void TSplitter::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  FControl = FindControl();
  FDownPos = {x, y};
  FDragging = FControl != nullptr;
}

void TSplitter::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging || !FControl) return;
  const int dx = x - FDownPos.x, dy = y - FDownPos.y;
  switch (FAlign) {
    case alLeft: FControl->SetWidth(std::max(MinSize, FControl->GetWidth() + dx)); break;
    case alRight: FControl->SetWidth(std::max(MinSize, FControl->GetWidth() - dx)); break;
    case alTop: FControl->SetHeight(std::max(MinSize, FControl->GetHeight() + dy)); break;
    case alBottom: FControl->SetHeight(std::max(MinSize, FControl->GetHeight() - dy)); break;
    default: break;
  }
}

void TSplitter::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const bool moved = FDragging;
  FDragging = false;
  FControl = nullptr;
  TGraphicControl::MouseUp(button, shift, x, y);
  if (moved && OnMoved) OnMoved(this);
}

// --- timer --------------------------------------------------------------------

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {}

TTimer::~TTimer() {
  FEnabled = false;
  if (FWindow) {
    KillTimer(FWindow, 1);
    DeallocateHWnd(FWindow);
  }
}

void TTimer::UpdateTimer() {
  if (FWindow) KillTimer(FWindow, 1);
  if (!FEnabled || FInterval == 0 || ComponentState.Contains(csLoading)) return;
  // The window comes with the first run: a form's timers that start
  // disabled cost its start nothing.
  if (!FWindow)
    FWindow = AllocateHWnd([this](TMessage& m) {
      if (m.Msg != WM_TIMER) {
        m.Result = DefWindowProcA(FWindow, m.Msg, m.WParam, m.LParam);
        return;
      }
      if (!FEnabled || !OnTimer) return;
      // The handler may free this timer: nothing here touches it afterwards.
      TNotifyEvent handler = OnTimer;
      handler(this);
    });
  if (!SetTimer(FWindow, 1, FInterval, nullptr)) throw EOutOfResources("Not enough timers available");
}

void TTimer::SetEnabled(bool v) {
  if (v == FEnabled) return;
  FEnabled = v;
  UpdateTimer();
}

void TTimer::SetInterval(unsigned v) {
  if (v == FInterval) return;
  FInterval = v;
  UpdateTimer();
}

void TTimer::Loaded() {
  TComponent::Loaded();
  UpdateTimer();
}

}  // namespace classlib

namespace classlib {

CLASSLIB_DESCRIBE(TBevel, c) {
  c.Property("Shape", &TBevel::GetShape, &TBevel::SetShape).Default(bsBox);
  c.Property("Style", &TBevel::GetStyle, &TBevel::SetStyle).Default(bsLowered);
}
CLASSLIB_DESCRIBE(TCustomPanel, c) {
  c.Property("BevelInner", &TCustomPanel::GetBevelInner, &TCustomPanel::SetBevelInner).Default(bvNone);
  c.Property("BevelOuter", &TCustomPanel::GetBevelOuter, &TCustomPanel::SetBevelOuter).Default(bvRaised);
  c.Property("BevelWidth", &TCustomPanel::GetBevelWidth, &TCustomPanel::SetBevelWidth).Default(1);
  c.Property("BorderWidth", &TCustomPanel::GetBorderWidth, &TCustomPanel::SetBorderWidth).Default(0);
  c.Property("BorderStyle", &TCustomPanel::GetBorderStyle, &TCustomPanel::SetBorderStyle).Default(bsNone);
  c.Property("Alignment", &TCustomPanel::GetAlignment, &TCustomPanel::SetAlignment).Default(taCenter);
}
CLASSLIB_DESCRIBE(TPanel, c) {}
CLASSLIB_DESCRIBE(TShape, c) {
  c.Property("Shape", &TShape::GetShape, &TShape::SetShape).Default(stRectangle);
  c.Property("Pen", &TShape::Pen, &TShape::SetPen);
  c.Property("Brush", &TShape::Brush, &TShape::SetBrush);
}
CLASSLIB_DESCRIBE(TImage, c) {
  c.Property("Picture", &TImage::Picture, &TImage::SetPicture);
  c.Property("Stretch", &TImage::GetStretch, &TImage::SetStretch).Default(false);
  c.Property("Center", &TImage::GetCenter, &TImage::SetCenter).Default(false);
  c.Property("Transparent", &TImage::GetTransparent, &TImage::SetTransparent).Default(false);
  c.Property("AutoSize", &TImage::GetAutoSize, &TImage::SetAutoSize).Default(false);
}
CLASSLIB_DESCRIBE(TPaintBox, c) { c.Property("OnPaint", &TPaintBox::OnPaint); }
CLASSLIB_DESCRIBE(TSplitter, c) {
  c.Property("MinSize", &TSplitter::MinSize).Default(30);
  c.Property("OnMoved", &TSplitter::OnMoved);
}
CLASSLIB_DESCRIBE(TTimer, c) {
  c.Property("Enabled", &TTimer::GetEnabled, &TTimer::SetEnabled).Default(true);
  c.Property("Interval", &TTimer::GetInterval, &TTimer::SetInterval).Default(1000u);
  c.Property("OnTimer", &TTimer::OnTimer);
}

}  // namespace classlib

namespace classlib {

// --- radio group ----------------------------------------------------------------

TCustomRadioGroup::TCustomRadioGroup(TComponent* AOwner) : TCustomGroupBox(AOwner), FItems(new TStringList) {
  FItems->OnChange = [this](TObject*) { UpdateButtons(); };
}

TCustomRadioGroup::~TCustomRadioGroup() {
  FItems->OnChange = nullptr;
  for (TRadioButton* b : FButtons) delete b;
}

void TCustomRadioGroup::UpdateButtons() {
  if (ComponentState.Contains(csLoading) || ComponentState.Contains(csDestroying)) return;
  FUpdating = true;
  while (static_cast<int>(FButtons.size()) > FItems->Count()) {
    delete FButtons.back();
    FButtons.pop_back();
  }
  while (static_cast<int>(FButtons.size()) < FItems->Count()) {
    auto* b = new TRadioButton(nullptr);
    b->SetParent(this);
    b->OnClick = [this, b](TObject*) {
      if (FUpdating || !b->GetChecked()) return;
      const int i = static_cast<int>(std::find(FButtons.begin(), FButtons.end(), b) - FButtons.begin());
      if (i != FItemIndex) {
        FItemIndex = i;
        Click();
      }
    };
    FButtons.push_back(b);
  }
  for (int i = 0; i < FItems->Count(); ++i) {
    FButtons[i]->SetCaption(FItems->Get(i));
    FButtons[i]->SetChecked(i == FItemIndex);
  }
  if (FItemIndex >= FItems->Count()) FItemIndex = -1;
  FUpdating = false;
  ArrangeButtons();
}

void TCustomRadioGroup::ArrangeButtons() {
  if (FButtons.empty()) return;
  RECT r = GetClientRect();
  AdjustClientRect(r);
  const int columns = std::max(1, FColumns);
  const int perColumn = (static_cast<int>(FButtons.size()) + columns - 1) / columns;
  const int colWidth = (r.right - r.left) / columns;
  const int rowHeight = std::max(1, static_cast<int>(r.bottom - r.top) / perColumn);
  for (size_t i = 0; i < FButtons.size(); ++i) {
    const int col = static_cast<int>(i) / perColumn, row = static_cast<int>(i) % perColumn;
    FButtons[i]->SetBounds(r.left + 8 + col * colWidth, r.top + row * rowHeight + (rowHeight - 17) / 2,
                           colWidth - 10, 17);
  }
}

void TCustomRadioGroup::SetItemIndex(int v) {
  if (v < -1 || v >= FItems->Count()) v = -1;
  if (v == FItemIndex) return;
  FItemIndex = v;
  FUpdating = true;
  for (int i = 0; i < static_cast<int>(FButtons.size()); ++i) FButtons[i]->SetChecked(i == v);
  FUpdating = false;
}

void TCustomRadioGroup::SetColumns(int v) {
  v = std::clamp(v, 1, 16);
  if (v == FColumns) return;
  FColumns = v;
  ArrangeButtons();
}

void TCustomRadioGroup::Loaded() {
  TCustomGroupBox::Loaded();
  const int index = FItemIndex;
  UpdateButtons();
  SetItemIndex(index);
}

void TCustomRadioGroup::Resize() {
  TCustomGroupBox::Resize();
  ArrangeButtons();
}

void TCustomRadioGroup::WndProc(TMessage& m) {
  if (m.Msg == CM_ENABLEDCHANGED)
    for (TRadioButton* b : FButtons) b->SetEnabled(FEnabled);
  TCustomGroupBox::WndProc(m);
}

// --- notebook -------------------------------------------------------------------

TPage::TPage(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FAlign = alClient;
  FVisible = false;
}

TNotebook::TNotebook(TComponent* AOwner) : TCustomControl(AOwner) {
  ControlStyle = {csAcceptsControls, csCaptureMouse, csClickEvents, csDoubleClicks};
  FWidth = 150;
  FHeight = 150;
}

int TNotebook::PageCount() const {
  int n = 0;
  for (TControl* c : FControls)
    if (dynamic_cast<TPage*>(c)) ++n;
  return n;
}

TPage* TNotebook::Pages(int index) const {
  int n = 0;
  for (TControl* c : FControls)
    if (auto* p = dynamic_cast<TPage*>(c))
      if (n++ == index) return p;
  throw EListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TNotebook::ShowPage() {
  for (int i = 0, n = PageCount(); i < n; ++i) Pages(i)->SetVisible(i == FPageIndex);
}

void TNotebook::SetPageIndex(int v) {
  if (v < 0 || v >= PageCount()) {
    if (ComponentState.Contains(csLoading)) FPageIndex = v;
    return;
  }
  if (v == FPageIndex && Pages(v)->GetVisible()) return;
  FPageIndex = v;
  ShowPage();
  if (OnPageChanged && !ComponentState.Contains(csLoading)) OnPageChanged(this);
}

std::string TNotebook::GetActivePage() const {
  return FPageIndex >= 0 && FPageIndex < PageCount() ? Pages(FPageIndex)->GetCaption() : std::string();
}

void TNotebook::SetActivePage(const std::string& caption) {
  for (int i = 0, n = PageCount(); i < n; ++i)
    if (SameText(Pages(i)->GetCaption(), caption)) {
      SetPageIndex(i);
      return;
    }
}

void TNotebook::Loaded() {
  TCustomControl::Loaded();
  if (FPageIndex < 0 || FPageIndex >= PageCount()) FPageIndex = 0;
  ShowPage();
}

void TNotebook::ShowControl(TControl* control) {
  for (int i = 0, n = PageCount(); i < n; ++i)
    if (Pages(i) == control) SetPageIndex(i);
  TCustomControl::ShowControl(control);
}

void TNotebook::WndProc(TMessage& m) {
  // A page added at run time hides unless it is the current one.
  if (m.Msg == CM_CONTROLLISTCHANGE && m.LParam && !ComponentState.Contains(csLoading)) {
    TCustomControl::WndProc(m);
    if (dynamic_cast<TPage*>(reinterpret_cast<TControl*>(m.WParam))) ShowPage();
    return;
  }
  TCustomControl::WndProc(m);
}

CLASSLIB_DESCRIBE(TCustomRadioGroup, c) {
  c.Property("Items", &TCustomRadioGroup::Items, &TCustomRadioGroup::SetItems);
  c.Property("ItemIndex", &TCustomRadioGroup::GetItemIndex, &TCustomRadioGroup::SetItemIndex).Default(-1);
  c.Property("Columns", &TCustomRadioGroup::GetColumns, &TCustomRadioGroup::SetColumns).Default(1);
}
CLASSLIB_DESCRIBE(TRadioGroup, c) {}
CLASSLIB_DESCRIBE(TPage, c) {}
CLASSLIB_DESCRIBE(TNotebook, c) {
  c.Property("PageIndex", &TNotebook::GetPageIndex, &TNotebook::SetPageIndex).Default(0);
  c.Property("ActivePage", &TNotebook::GetActivePage, &TNotebook::SetActivePage).Stored(false);
  c.Property("OnPageChanged", &TNotebook::OnPageChanged);
}

}  // namespace classlib
