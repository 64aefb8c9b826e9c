#include "classlib/Buttons.h"

#include <algorithm>

namespace classlib {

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

  // The glyph image of the state, and the caption beside it.
  int gw = 0, gh = 0, index = 0;
  if (!FGlyph->Empty()) {
    gw = FGlyph->GetWidth() / FNumGlyphs;
    gh = FGlyph->GetHeight();
    switch (FState) {
      case bsDisabled: index = FNumGlyphs > 1 ? 1 : 0; break;
      case bsDown: index = FNumGlyphs > 2 ? 2 : 0; break;
      case bsExclusive: index = FNumGlyphs > 3 ? 3 : FNumGlyphs > 2 ? 2 : 0; break;
      default: index = 0;
    }
  }
  const std::string caption = GetText();
  HGDIOBJ oldFont = SelectObject(dc, FFont->Handle());
  RECT tr{0, 0, FWidth, 0};
  if (!caption.empty()) DrawTextA(dc, caption.c_str(), -1, &tr, DT_CALCRECT | DT_SINGLELINE);
  const int tw = caption.empty() ? 0 : tr.right, th = caption.empty() ? 0 : tr.bottom;
  const bool horizontal = FLayout == blGlyphLeft || FLayout == blGlyphRight;
  const int space = gw && tw ? (FSpacing < 0 ? 4 : FSpacing) : 0;
  const int total = horizontal ? gw + space + tw : gh + space + th;
  const int extent = horizontal ? FWidth : FHeight;
  const int start = FMargin < 0 ? (extent - total) / 2 : FMargin;
  int gx, gy, tx, ty;
  if (horizontal) {
    gy = (FHeight - gh) / 2;
    ty = (FHeight - th) / 2;
    if (FLayout == blGlyphLeft)
      gx = start, tx = start + gw + space;
    else
      tx = start, gx = start + tw + space;
  } else {
    gx = (FWidth - gw) / 2;
    tx = (FWidth - tw) / 2;
    if (FLayout == blGlyphTop)
      gy = start, ty = start + gh + space;
    else
      ty = start, gy = start + th + space;
  }
  if (pressed) ++gx, ++gy, ++tx, ++ty;
  if (gw > 0) {
    HDC src = FGlyph->Canvas()->Handle();
    const COLORREF key = ColorToRGB(FGlyph->Canvas()->Pixels(0, gh - 1));
    TransparentBlt(dc, gx, gy, gw, gh, src, index * gw, 0, gw, gh, key);
  }
  if (tw > 0) {
    SetBkMode(dc, TRANSPARENT);
    RECT out{tx, ty, tx + tw, ty + th};
    if (!FEnabled) {
      OffsetRect(&out, 1, 1);
      SetTextColor(dc, ColorToRGB(clBtnHighlight));
      DrawTextA(dc, caption.c_str(), -1, &out, DT_SINGLELINE);
      OffsetRect(&out, -1, -1);
      SetTextColor(dc, ColorToRGB(clBtnShadow));
    } else {
      SetTextColor(dc, ColorToRGB(FFont->GetColor()));
    }
    DrawTextA(dc, caption.c_str(), -1, &out, DT_SINGLELINE);
  }
  SelectObject(dc, oldFont);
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
