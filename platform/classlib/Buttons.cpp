#include "classlib/Buttons.h"

#include <algorithm>

namespace classlib {

void DrawGlyphAndCaption(HDC dc, const RECT& r, TBitmap* glyph, int numGlyphs, int index, TButtonLayout layout,
                         int margin, int spacing, const std::string& caption, TFont* font, bool pressed,
                         bool enabled) {
  int gw = 0, gh = 0;
  if (!glyph->Empty()) {
    gw = glyph->GetWidth() / numGlyphs;
    gh = glyph->GetHeight();
  }
  HGDIOBJ oldFont = SelectObject(dc, font->Handle());
  RECT tr{0, 0, r.right - r.left, 0};
  if (!caption.empty()) DrawTextA(dc, caption.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
  const int tw = caption.empty() ? 0 : tr.right, th = caption.empty() ? 0 : tr.bottom;
  const int w = r.right - r.left, h = r.bottom - r.top;
  const bool horizontal = layout == blGlyphLeft || layout == blGlyphRight;
  const int space = gw && tw ? (spacing < 0 ? 4 : spacing) : 0;
  const int total = horizontal ? gw + space + tw : gh + space + th;
  const int start = margin < 0 ? ((horizontal ? w : h) - total) / 2 : margin;
  int gx, gy, tx, ty;
  if (horizontal) {
    gy = (h - gh) / 2;
    ty = (h - th) / 2;
    if (layout == blGlyphLeft)
      gx = start, tx = start + gw + space;
    else
      tx = start, gx = start + tw + space;
  } else {
    gx = (w - gw) / 2;
    tx = (w - tw) / 2;
    if (layout == blGlyphTop)
      gy = start, ty = start + gh + space;
    else
      ty = start, gy = start + th + space;
  }
  gx += r.left, tx += r.left, gy += r.top, ty += r.top;
  if (pressed) ++gx, ++gy, ++tx, ++ty;
  if (gw > 0) {
    const COLORREF key = ColorToRGB(glyph->Canvas()->Pixels(0, gh - 1));
    TransparentBlt(dc, gx, gy, gw, gh, glyph->Canvas()->Handle(), index * gw, 0, gw, gh, key);
  }
  if (tw > 0) {
    SetBkMode(dc, TRANSPARENT);
    RECT out{tx, ty, tx + tw, ty + th};
    if (!enabled) {
      OffsetRect(&out, 1, 1);
      SetTextColor(dc, ColorToRGB(clBtnHighlight));
      DrawTextA(dc, caption.c_str(), -1, &out, DT_SINGLELINE);
      OffsetRect(&out, -1, -1);
      SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
      SetTextColor(dc, ColorToRGB(font->GetColor()));
    }
    DrawTextA(dc, caption.c_str(), -1, &out, DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
}

TSpeedButton::TSpeedButton(TComponent* AOwner) : TGraphicControl(AOwner), FGlyph(new TBitmap) {
  ControlStyle = {csCaptureMouse, csClickEvents, csSetCaption, csDoubleClicks};
  FWidth = 23;
  FHeight = 22;
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TSpeedButton::~TSpeedButton() { FGlyph->OnChange = nullptr; }

void TSpeedButton::SetFlat(bool v) {
  if (v != FFlat) FFlat = v, Invalidate();
}
void TSpeedButton::SetNumGlyphs(int v) {
  v = std::clamp(v, 1, 4);
  if (v != FNumGlyphs) FNumGlyphs = v, Invalidate();
}
void TSpeedButton::SetLayout(TButtonLayout v) {
  if (v != FLayout) FLayout = v, Invalidate();
}
void TSpeedButton::SetSpacing(int v) {
  if (v != FSpacing) FSpacing = v, Invalidate();
}
void TSpeedButton::SetMargin(int v) {
  if (v != FMargin) FMargin = v, Invalidate();
}
void TSpeedButton::SetGroupIndex(int v) {
  if (v == FGroupIndex) return;
  FGroupIndex = v;
  UpdateExclusive();
}
void TSpeedButton::SetAllowAllUp(bool v) {
  if (v == FAllowAllUp) return;
  FAllowAllUp = v;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool v) {
  if (FGroupIndex == 0) v = false;
  if (v == FDown) return;
  // The last down button of a group without AllowAllUp stays down.
  if (FDown && !FAllowAllUp) return;
  FDown = v;
  FState = v ? bsExclusive : bsUp;
  Invalidate();
  if (v) UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !FParent) return;
  for (int i = 0; i < FParent->ControlCount(); ++i)
    FParent->Controls(i)->Perform(CM_BUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this));
}

void TSpeedButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case CM_BUTTONPRESSED: {
      auto* sender = reinterpret_cast<TSpeedButton*>(m.LParam);
      if (static_cast<int>(m.WParam) != FGroupIndex || sender == this) return;
      if (sender->FDown && FDown) {
        FDown = false;
        FState = bsUp;
        Invalidate();
      }
      FAllowAllUp = sender->FAllowAllUp;
      return;
    }
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char>(m.WParam), GetText()) && FEnabled && FVisible && FParent && FParent->Showing()) {
        Click();
        m.Result = 1;
      }
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      TGraphicControl::WndProc(m);
      if (FFlat && FEnabled) Invalidate();
      return;
    case CM_ENABLEDCHANGED:
      if (!FEnabled) {
        FMouseInControl = false;
        FState = bsDisabled;
      } else {
        FState = FDown ? bsExclusive : bsUp;
      }
      Invalidate();
      return;
    case CM_CANCELMODE:
      if (FDragging) {
        FDragging = false;
        FState = FDown ? bsExclusive : bsUp;
        Invalidate();
      }
      return;
  }
  TGraphicControl::WndProc(m);
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !FEnabled) return;
  if (!FDown) {
    FState = bsDown;
    Invalidate();
  }
  FDragging = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  const bool inside = x >= 0 && x < FWidth && y >= 0 && y <= FHeight;
  const TButtonState next = inside ? (FDown ? bsExclusive : bsDown) : (FDown ? bsExclusive : bsUp);
  if (next != FState) {
    FState = next;
    Invalidate();
  }
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == mbLeft && FDragging) {
    FDragging = false;
    const bool inside = x >= 0 && x < FWidth && y >= 0 && y <= FHeight;
    if (FGroupIndex == 0) {
      FState = bsUp;
    } else if (inside) {
      // A down button of a group goes up only when all may be up.
      SetDown(!FDown);
      FState = FDown ? bsExclusive : bsUp;
    } else {
      FState = FDown ? bsExclusive : bsUp;
    }
    Invalidate();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::Paint() {
  TCanvas* c = Canvas();
  HDC dc = c->Handle();
  RECT r{0, 0, FWidth, FHeight};
  const bool pressed = FState == bsDown || FState == bsExclusive;
  if (!FFlat) {
    HBRUSH face = CreateSolidBrush(ColorToRGB(clBtnFace));
    FillRect(dc, &r, face);
    DeleteObject(face);
    DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  } else if (pressed) {
    DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT);
  } else if (FMouseInControl && FEnabled) {
    DrawEdge(dc, &r, BDR_RAISEDINNER, BF_RECT);
  }

  int index = 0;
  switch (FState) {
    case bsDisabled: index = FNumGlyphs > 1 ? 1 : 0; break;
    case bsDown: index = FNumGlyphs > 2 ? 2 : 0; break;
    case bsExclusive: index = FNumGlyphs > 3 ? 3 : FNumGlyphs > 2 ? 2 : 0; break;
    default: index = 0;
  }
  DrawGlyphAndCaption(dc, r, FGlyph.get(), FNumGlyphs, index, FLayout, FMargin, FSpacing, GetText(), FFont.get(),
                      pressed, FEnabled);
}

CLASSLIB_DESCRIBE(TSpeedButton, c) {
  c.Property("Flat", &TSpeedButton::GetFlat, &TSpeedButton::SetFlat).Default(false);
  c.Property("Glyph", &TSpeedButton::Glyph, &TSpeedButton::SetGlyph);
  c.Property("NumGlyphs", &TSpeedButton::GetNumGlyphs, &TSpeedButton::SetNumGlyphs)
      .Default(1)
      .Type([] {
        static const TTypeInfo t = MakeSubrangeTypeInfo("TNumGlyphs", 1, 4);
        return &t;
      }());
  c.Property("Layout", &TSpeedButton::GetLayout, &TSpeedButton::SetLayout).Default(blGlyphLeft);
  c.Property("Spacing", &TSpeedButton::GetSpacing, &TSpeedButton::SetSpacing).Default(4);
  c.Property("Margin", &TSpeedButton::GetMargin, &TSpeedButton::SetMargin).Default(-1);
  c.Property("GroupIndex", &TSpeedButton::GetGroupIndex, &TSpeedButton::SetGroupIndex).Default(0);
  c.Property("Down", &TSpeedButton::GetDown, &TSpeedButton::SetDown).Default(false);
  c.Property("AllowAllUp", &TSpeedButton::GetAllowAllUp, &TSpeedButton::SetAllowAllUp).Default(false);
}

}  // namespace classlib

namespace classlib {

namespace {

struct KindInfo {
  const char* caption;
  int result;
};
const KindInfo kKinds[] = {{"", mrNone},       {"OK", mrOk},        {"Cancel", mrCancel}, {"&Help", mrNone},
                           {"&Yes", mrYes},    {"&No", mrNo},       {"&Close", mrNone},   {"Abort", mrAbort},
                           {"&Retry", mrRetry}, {"&Ignore", mrIgnore}, {"&All", mrAll}};

}  // namespace

TBitBtn::TBitBtn(TComponent* AOwner) : TButton(AOwner), FGlyph(new TBitmap) {
  FGlyph->OnChange = [this](TObject*) { Invalidate(); };
}

TBitBtn::~TBitBtn() { FGlyph->OnChange = nullptr; }

void TBitBtn::CreateParams(TCreateParams& p) {
  TButton::CreateParams(p);
  p.Style = (p.Style & ~(BS_PUSHBUTTON | BS_DEFPUSHBUTTON)) | BS_OWNERDRAW;
}

void TBitBtn::SetKind(TBitBtnKind v) {
  if (v == FKind) return;
  FKind = v;
  if (v == bkCustom) return;
  SetCaption(kKinds[v].caption);
  ModalResult = kKinds[v].result;
  if (v == bkOK || v == bkYes) SetDefault(true);
  if (v == bkCancel || v == bkNo) Cancel = true;
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int v) {
  v = std::clamp(v, 1, 4);
  if (v != FNumGlyphs) FNumGlyphs = v, Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout v) {
  if (v != FLayout) FLayout = v, Invalidate();
}

void TBitBtn::DrawItem(const DRAWITEMSTRUCT& d) {
  HDC dc = d.hDC;
  RECT r = d.rcItem;
  const bool pressed = (d.itemState & ODS_SELECTED) != 0;
  const bool disabled = (d.itemState & ODS_DISABLED) != 0;
  const bool focused = (d.itemState & ODS_FOCUS) != 0;
  HBRUSH face = CreateSolidBrush(ColorToRGB(clBtnFace));
  FillRect(dc, &r, face);
  DeleteObject(face);
  if (GetDefault() || focused) {
    FrameRect(dc, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
    InflateRect(&r, -1, -1);
  }
  DrawEdge(dc, &r, pressed ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT);
  int index = 0;
  if (disabled && FNumGlyphs > 1) index = 1;
  if (pressed && FNumGlyphs > 2) index = 2;
  DrawGlyphAndCaption(dc, r, FGlyph.get(), FNumGlyphs, index, FLayout, Margin, Spacing, GetText(), FFont.get(),
                      pressed, !disabled);
  if (focused) {
    RECT fr = r;
    InflateRect(&fr, -3, -3);
    DrawFocusRect(dc, &fr);
  }
}

void TBitBtn::WndProc(TMessage& m) {
  if (m.Msg == CN_DRAWITEM) {
    DrawItem(*reinterpret_cast<DRAWITEMSTRUCT*>(m.LParam));
    m.Result = TRUE;
    return;
  }
  TButton::WndProc(m);
}

CLASSLIB_DESCRIBE(TBitBtn, c) {
  c.Property("Kind", &TBitBtn::GetKind, &TBitBtn::SetKind).Default(bkCustom);
  c.Property("Glyph", &TBitBtn::Glyph, &TBitBtn::SetGlyph);
  c.Property("NumGlyphs", &TBitBtn::GetNumGlyphs, &TBitBtn::SetNumGlyphs).Default(1);
  c.Property("Layout", &TBitBtn::GetLayout, &TBitBtn::SetLayout).Default(blGlyphLeft);
  c.Property("Spacing", &TBitBtn::Spacing).Default(4);
  c.Property("Margin", &TBitBtn::Margin).Default(-1);
}

}  // namespace classlib
