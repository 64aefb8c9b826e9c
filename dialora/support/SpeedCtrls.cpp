#include "SpeedCtrls.h"

#include <algorithm>

#include <classlib/Forms.h>
#include <classlib/SysUtils.h>

#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

namespace SpeedCtrls {

CLASSLIB_DESCRIBE(TGlyphList, c) {}

TGlyphList::TGlyphList(int width, int height) : TImageList(nullptr) {
  SetWidth(width);
  SetHeight(height);
}

int TGlyphList::AllocateIndex() {
  for (std::size_t i = 0; i < FUsed.size(); ++i)
    if (!FUsed[i]) {
      FUsed[i] = true;
      return static_cast<int>(i);
    }
  TBitmap empty(GetWidth(), GetHeight());
  const int index = TImageList::Add(&empty, nullptr);
  if (index >= static_cast<int>(FUsed.size())) FUsed.resize(static_cast<std::size_t>(index) + 1, false);
  FUsed[static_cast<std::size_t>(index)] = true;
  return index;
}

int TGlyphList::AddMasked(TBitmap* image, TBitmap* mask) {
  const int index = AllocateIndex();
  Replace(index, image, mask);
  ++FCount;
  return index;
}

int TGlyphList::AddMaskedColor(TBitmap* image, TColor maskColor) {
  // White where the key colour is, black elsewhere: what the list's masks hold.
  TBitmap mask(image->GetWidth(), image->GetHeight());
  mask.SetMonochrome(true);
  const COLORREF key = ColorToRGB(maskColor);
  TCanvas* src = image->Canvas();
  TCanvas* dst = mask.Canvas();
  for (int y = 0; y < image->GetHeight(); ++y)
    for (int x = 0; x < image->GetWidth(); ++x)
      dst->SetPixels(x, y, COLORREF(src->Pixels(x, y)) == key ? clWhite : clBlack);
  return AddMasked(image, &mask);
}

void TGlyphList::Delete(int index) {
  if (index < 0 || index >= static_cast<int>(FUsed.size()) || !FUsed[static_cast<std::size_t>(index)]) return;
  FUsed[static_cast<std::size_t>(index)] = false;
  --FCount;
}

namespace {
std::unique_ptr<TGlyphCache> g_cache;
int g_glyphs = 0;  // glyph objects alive: the cache lives at least as long as they hold it
}  // namespace

TGlyphCache* GlyphCache() { return g_cache.get(); }

TGlyphList* TGlyphCache::GetList(int width, int height) {
  for (auto it = FLists.rbegin(); it != FLists.rend(); ++it)
    if ((*it)->GetWidth() == width && (*it)->GetHeight() == height) return it->get();
  FLists.push_back(std::make_unique<TGlyphList>(width, height));
  return FLists.back().get();
}

void TGlyphCache::ReturnList(TGlyphList* list) {
  if (!list || list->UseCount() != 0) return;
  FLists.erase(std::remove_if(FLists.begin(), FLists.end(), [&](const auto& l) { return l.get() == list; }),
               FLists.end());
}

}  // namespace SpeedCtrls

using SpeedCtrls::g_cache;
using SpeedCtrls::g_glyphs;

// --- The glyph ----------------------------------------------------------------------

TSpeedButtonGlyph::TSpeedButtonGlyph() : FOriginal(std::make_unique<TBitmap>()) {
  ++g_glyphs;
  FOriginal->OnChange = [this](TObject*) { GlyphChanged(); };
}

TSpeedButtonGlyph::~TSpeedButtonGlyph() {
  FOriginal->OnChange = nullptr;
  Invalidate();
  if (--g_glyphs == 0 && g_cache && g_cache->Empty()) g_cache.reset();
}

void TSpeedButtonGlyph::Invalidate() {
  for (int& index : FIndexs) {
    if (index >= 0 && FGlyphList) FGlyphList->Delete(index);
    index = -1;
  }
  if (FGlyphList && g_cache) g_cache->ReturnList(FGlyphList);
  FGlyphList = nullptr;
  if (g_cache && g_cache->Empty() && g_glyphs == 0) g_cache.reset();
}

void TSpeedButtonGlyph::GlyphChanged() {
  Invalidate();
  if (!FOriginal->Empty()) {
    FTransparentColor = FOriginal->GetTransparentColor() & 0xFFFFFF;
    const int w = FOriginal->GetWidth(), h = FOriginal->GetHeight();
    if (h > 0 && w % h == 0) {
      const int n = w / h;
      FNumGlyphs = n > 5 ? 1 : n;
    }
  }
  if (OnChange) OnChange(nullptr);
}

void TSpeedButtonGlyph::SetNumGlyphs(int value) {
  if (value <= 0) return;
  value = std::min(value, 5);
  if (value == FNumGlyphs) return;
  Invalidate();
  FNumGlyphs = value;
  if (OnChange) OnChange(nullptr);
}

void TSpeedButtonGlyph::SetImageSource(TCustomImageList* images, int index) {
  Invalidate();
  FImages = images;
  FImageIndex = index;
  if (OnChange) OnChange(nullptr);
}

namespace {

// The part of a glyph of `count` slices side by side, on a button-face background.
std::unique_ptr<TBitmap> Slice(TBitmap* glyph, int count, int slice) {
  const int w = glyph->GetWidth() / count, h = glyph->GetHeight();
  auto out = std::make_unique<TBitmap>(w, h);
  out->Canvas()->Brush()->SetColor(clBtnFace);
  out->Canvas()->FillRect({0, 0, w, h});
  out->Canvas()->CopyRect({0, 0, w, h}, glyph->Canvas(), {slice * w, 0, slice * w + w, h});
  return out;
}

void MakeGrey(TBitmap* b, TColor transparent) {
  const COLORREF key = ColorToRGB(transparent), face = ColorToRGB(clBtnFace);
  TCanvas* c = b->Canvas();
  for (int y = 0; y < b->GetHeight(); ++y)
    for (int x = 0; x < b->GetWidth(); ++x) {
      const COLORREF p = COLORREF(c->Pixels(x, y));
      if (p == key || p == face) continue;
      const int grey = (GetRValue(p) * 77 + GetGValue(p) * 150 + GetBValue(p) * 29) >> 8;
      c->SetPixels(x, y, TColor(RGB(grey, grey, grey)));
    }
}

}  // namespace

int TSpeedButtonGlyph::CreateButtonGlyph(TSpeedButtonState state) {
  if (FImages && FImageIndex >= 0) {
    // Only the grey form is made; the others draw from the list itself.
    if (state != sbsInactive) return -1;
  } else {
    if (state == sbsDown && FNumGlyphs < 3) state = sbsUp;
    if (FOriginal->Empty()) return -1;
  }
  if (FIndexs[state] >= 0) return FIndexs[state];
  if (!g_cache) g_cache = std::make_unique<SpeedCtrls::TGlyphCache>();
  std::unique_ptr<TBitmap> picture;
  TColor mask = FTransparentColor;
  if (FImages && FImageIndex >= 0) {
    const int w = FImages->GetWidth(), h = FImages->GetHeight();
    picture = std::make_unique<TBitmap>(w, h);
    picture->Canvas()->Brush()->SetColor(clBtnFace);
    picture->Canvas()->FillRect({0, 0, w, h});
    FImages->Draw(picture->Canvas(), 0, 0, FImageIndex);
    MakeGrey(picture.get(), clBtnFace);
    mask = clBtnFace;
  } else {
    const int slice = state < FNumGlyphs ? state : 0;
    switch (state) {
      case sbsDisabled:
        if (FNumGlyphs >= 2) {
          picture = Slice(FOriginal.get(), FNumGlyphs, 1);
        } else {
          picture.reset(MakeDisabledButtonBitmap(FOriginal.get(), FTransparentColor));
          mask = clBtnFace;
        }
        break;
      case sbsInactive:
        picture = Slice(FOriginal.get(), FNumGlyphs, FNumGlyphs > 4 ? 4 : 0);
        if (FNumGlyphs <= 4) MakeGrey(picture.get(), FTransparentColor);
        break;
      default:
        picture = Slice(FOriginal.get(), FNumGlyphs, slice);
    }
  }
  if (!FGlyphList) FGlyphList = g_cache->GetList(picture->GetWidth(), picture->GetHeight());
  FIndexs[state] = FGlyphList->AddMaskedColor(picture.get(), mask);
  FOriginal->Dormant();
  return FIndexs[state];
}

std::string TSpeedButtonGlyph::FittedCaption(TCanvas* canvas, const std::string& caption, int width) const {
  std::string text = caption.substr(0, 255), out;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find_first_of("\r\n", start);
    std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    line = FitTextWithEllipsis(line, canvas, width);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out += line;
    if (end == std::string::npos) break;
    std::size_t next = end + 1;
    if (text[end] == '\r' && next < text.size() && text[next] == '\n') ++next;
    out += "\r\n";
    start = next;
  }
  return out;
}

TSpeedButtonLayout TSpeedButtonGlyph::CalcLayout(TCanvas* canvas, const RECT& client, const std::string& caption,
                                                 TButtonLayout layout, int margin, int spacing, bool dropDownMark) {
  TSpeedButtonLayout out;
  const int cw = RectWidth(client), ch = RectHeight(client);
  SIZE g{0, 0};
  if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count())
    g = {FImages->GetWidth(), FImages->GetHeight()};
  else if (!FOriginal->Empty())
    g = {FOriginal->GetWidth() / FNumGlyphs, FOriginal->GetHeight()};
  out.GlyphSize = g;
  const bool vertical = layout == blGlyphTop || layout == blGlyphBottom;
  int roomW, roomH;
  if (vertical) {
    roomW = cw;
    roomH = ch - g.cy - (margin != -1 ? margin : 0) - (spacing != -1 ? spacing : 0);
  } else {
    roomH = ch;
    roomW = cw - g.cx - (margin != -1 ? margin : 0) - (spacing != -1 ? spacing : 0) - (dropDownMark ? 9 : 0);
  }
  roomW = std::max(roomW, 0);
  roomH = std::max(roomH, 0);
  SIZE t{0, 0};
  if (!caption.empty()) {
    const std::string text = WordWrap ? caption.substr(0, 255) : FittedCaption(canvas, caption, roomW);
    RECT r{0, 0, roomW, roomH};
    ::DrawTextA(canvas->Handle(), text.c_str(), -1, &r,
                DT_CALCRECT | DT_CENTER | DT_VCENTER | (WordWrap ? DT_WORDBREAK : 0));
    t = {std::min(RectWidth(r), roomW), std::min(RectHeight(r), roomH)};
  }
  out.TextSize = t;
  SIZE gl = g, tl = t;
  if (dropDownMark) {
    if (g.cx > 0 && g.cy > 0 && layout != blGlyphLeft)
      gl.cx += 6;
    else
      tl.cx += 9;
  }
  POINT gp{}, tp{};
  if (vertical) {
    gp.x = cw / 2 - gl.cx / 2;
    tp.x = cw / 2 - tl.cx / 2;
  } else {
    gp.y = ch / 2 - gl.cy / 2;
    tp.y = ch / 2 - tl.cy / 2;
  }
  if (gl.cx == 0 || tl.cx == 0) spacing = 0;
  const int along = vertical ? ch : cw, galong = vertical ? gl.cy : gl.cx, talong = vertical ? tl.cy : tl.cx;
  if (margin == -1) {
    if (spacing != -1)
      margin = along / 2 - (galong + spacing + talong) / 2;
    else
      margin = spacing = (along - galong - talong) / 3;
  } else if (spacing == -1) {
    spacing = (along - margin - galong) / 2 - talong / 2;
  }
  switch (layout) {
    case blGlyphLeft:
      gp.x = margin;
      tp.x = margin + galong + spacing;
      break;
    case blGlyphRight:
      gp.x = cw - margin - galong;
      tp.x = gp.x - spacing - talong;
      break;
    case blGlyphTop:
      gp.y = margin;
      tp.y = margin + galong + spacing;
      break;
    case blGlyphBottom:
      gp.y = ch - margin - galong;
      tp.y = gp.y - spacing - talong;
      break;
  }
  out.GlyphPos = {gp.x + client.left, gp.y + client.top};
  out.TextBounds = {tp.x + client.left, tp.y + client.top, tp.x + client.left + tl.cx, tp.y + client.top + tl.cy};
  return out;
}

void TSpeedButtonGlyph::DrawGlyph(TCanvas* canvas, POINT at, TSpeedButtonState state) {
  if (FImages && FImageIndex >= 0 && FImageIndex < FImages->Count()) {
    if (state == sbsDisabled)
      DrawDisabledListImage(FImages, canvas, at.x, at.y, FImageIndex, clBtnHighlight, clBtnShadow, true);
    else if (state == sbsInactive && CreateButtonGlyph(state) >= 0)
      FGlyphList->Draw(canvas, at.x, at.y, FIndexs[state]);
    else
      FImages->Draw(canvas, at.x, at.y, FImageIndex);
    return;
  }
  const int index = CreateButtonGlyph(state);
  if (index >= 0) FGlyphList->Draw(canvas, at.x, at.y, index);
}

void TSpeedButtonGlyph::DrawText(TCanvas* canvas, const std::string& caption, RECT bounds, TSpeedButtonState state) {
  if (caption.empty()) return;
  const std::string text = WordWrap ? caption.substr(0, 255) : FittedCaption(canvas, caption, RectWidth(bounds));
  static const UINT kAlign[] = {DT_LEFT, DT_RIGHT, DT_CENTER};
  const UINT flags = kAlign[Alignment] | DT_VCENTER | (WordWrap ? DT_WORDBREAK : 0) |
                     (text.find('\n') == std::string::npos && !WordWrap ? DT_SINGLELINE : 0);
  HDC dc = canvas->Handle();
  canvas->Font();  // selects the canvas font
  canvas->Brush()->SetStyle(bsClear);
  SelectObject(dc, canvas->Font()->Handle());
  SetBkMode(dc, TRANSPARENT);
  if (state == sbsDisabled) {
    RECT r = bounds;
    OffsetRect(&r, 1, 1);
    SetTextColor(dc, ColorToRGB(clBtnHighlight));
    ::DrawTextA(dc, text.c_str(), -1, &r, flags);
    SetTextColor(dc, ColorToRGB(clBtnShadow));
  } else {
    SetTextColor(dc, ColorToRGB(canvas->Font()->GetColor()));
  }
  ::DrawTextA(dc, text.c_str(), -1, &bounds, flags);
  canvas->Brush()->SetStyle(bsSolid);
}

void DrawDropDownMark(TCanvas* canvas, int x, int y, bool enabled, TColor color) {
  auto triangle = [&](int ox, int oy, TColor c) {
    const COLORREF rgb = ColorToRGB(c);
    for (int row = 0; row < 4; ++row)
      for (int col = row; col < 7 - row; ++col) SetPixel(canvas->Handle(), ox + col, oy + row, rgb);
  };
  if (enabled) {
    triangle(x, y, color);
  } else {
    triangle(x + 1, y + 1, clBtnHighlight);
    triangle(x, y, clBtnShadow);
  }
}

RECT TSpeedButtonGlyph::Draw(TCanvas* canvas, const RECT& client, const std::string& caption, TButtonLayout layout,
                             int margin, int spacing, TSpeedButtonState glyphState, TSpeedButtonState textState,
                             bool dropDownMark) {
  const TSpeedButtonLayout l = CalcLayout(canvas, client, caption, layout, margin, spacing, dropDownMark);
  DrawGlyph(canvas, l.GlyphPos, glyphState);
  RECT text = l.TextBounds;
  text.right = text.left + l.TextSize.cx;
  DrawText(canvas, caption, text, textState);
  if (dropDownMark) {
    const bool enabled = textState != sbsDisabled;
    const TColor color = canvas->Font()->GetColor();
    if (l.GlyphSize.cx > 0 && l.GlyphSize.cy > 0 && layout != blGlyphLeft)
      DrawDropDownMark(canvas, l.GlyphPos.x + l.GlyphSize.cx + 1, l.GlyphPos.y + l.GlyphSize.cy / 2, enabled, color);
    else if (caption.empty())
      DrawDropDownMark(canvas, client.left + (RectWidth(client) - 7) / 2,
                       l.TextBounds.top + RectHeight(l.TextBounds) / 2, enabled, color);
    else
      DrawDropDownMark(canvas, text.right + 3, l.TextBounds.top + RectHeight(l.TextBounds) / 2 - 2, enabled, color);
  }
  return l.TextBounds;
}

// --- The button ---------------------------------------------------------------------

namespace {
int g_buttons = 0;
std::unique_ptr<TBitmap> g_pattern;  // the exclusive state's checker, shared by all buttons

// Tells the buttons of a group on one parent which of them went down.
constexpr UINT CM_SPEEDBUTTONPRESSED = CM_BUTTONPRESSED;
}  // namespace

TGlyphSpeedButton::TGlyphSpeedButton(TComponent* AOwner)
    : TGraphicControl(AOwner), FGlyph(std::make_unique<TSpeedButtonGlyph>()), FDrawImage(std::make_unique<TBitmap>()) {
  ++g_buttons;
  FWidth = 25;
  FHeight = 25;
  ControlStyle = {csCaptureMouse, csOpaque, csDoubleClicks, csReplicatable};
  FParentShowHint = false;
  FShowHint = true;
  FGlyph->OnChange = [this](TObject* s) { GlyphChanged(s); };
}

TGlyphSpeedButton::~TGlyphSpeedButton() {
  FGlyph->OnChange = nullptr;
  if (FRepeatTimer) FRepeatTimer->OnTimer = nullptr;
  if (--g_buttons == 0) g_pattern.reset();
}

#define DIALORA_SPEED_REPAINT_SETTER(Setter, Type, Field) \
  void TGlyphSpeedButton::Setter(Type value) {            \
    if (value == Field) return;                           \
    Field = value;                                        \
    Invalidate();                                         \
  }
DIALORA_SPEED_REPAINT_SETTER(SetFlat, bool, FFlat)
DIALORA_SPEED_REPAINT_SETTER(SetGrayedInactive, bool, FGrayedInactive)
DIALORA_SPEED_REPAINT_SETTER(SetLayout, TButtonLayout, FLayout)
DIALORA_SPEED_REPAINT_SETTER(SetMargin, int, FMargin)
DIALORA_SPEED_REPAINT_SETTER(SetSpacing, int, FSpacing)
DIALORA_SPEED_REPAINT_SETTER(SetMarkDropDown, bool, FMarkDropDown)
DIALORA_SPEED_REPAINT_SETTER(SetStyle, TButtonStyle, FStyle)
DIALORA_SPEED_REPAINT_SETTER(SetTransparent, bool, FTransparent)
#undef DIALORA_SPEED_REPAINT_SETTER

void TGlyphSpeedButton::SetAlignment(TAlignment value) {
  if (value == FGlyph->Alignment) return;
  FGlyph->Alignment = value;
  Invalidate();
}

void TGlyphSpeedButton::SetWordWrap(bool value) {
  if (value == FGlyph->WordWrap) return;
  FGlyph->WordWrap = value;
  Invalidate();
}

void TGlyphSpeedButton::SetNumGlyphs(int value) { FGlyph->SetNumGlyphs(value); }

void TGlyphSpeedButton::SetImageSource(TCustomImageList* images, int index) { FGlyph->SetImageSource(images, index); }

void TGlyphSpeedButton::SetDropDownMenu(TPopupMenu* value) {
  if (value == FDropDownMenu) return;
  FDropDownMenu = value;
  if (value) value->FreeNotification(this);
  Invalidate();
}

void TGlyphSpeedButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation == opRemove && component == FDropDownMenu) {
    FDropDownMenu = nullptr;
    Invalidate();
  }
}

void TGlyphSpeedButton::SetGroupIndex(int value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  UpdateExclusive();
}

void TGlyphSpeedButton::SetAllowAllUp(bool value) {
  if (value == FAllowAllUp) return;
  FAllowAllUp = value;
  UpdateExclusive();
}

void TGlyphSpeedButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = value;
  if (value) {
    if (FState == sbsUp) Invalidate();
    FState = sbsExclusive;
  } else {
    FState = sbsUp;
    Invalidate();
  }
  if (value) UpdateExclusive();
}

void TGlyphSpeedButton::UpdateExclusive() {
  if (FGroupIndex == 0 || !FParent) return;
  TMessage m{CM_SPEEDBUTTONPRESSED, static_cast<WPARAM>(FGroupIndex), reinterpret_cast<LPARAM>(this), 0};
  for (int i = 0; i < FParent->ControlCount(); ++i)
    if (dynamic_cast<TGlyphSpeedButton*>(FParent->Controls(i))) FParent->Controls(i)->WndProc(m);
}

bool TGlyphSpeedButton::UseNewLook() const {
  // Every system this program runs on has the new control look.
  return FStyle == bsNew || FStyle == bsAutoDetect;
}

POINT TGlyphSpeedButton::DropDownPosition() const {
  const TPopupAlignment a = FDropDownMenu ? FDropDownMenu->Alignment : paLeft;
  if (MenuPosition == dmpBottom) {
    switch (a) {
      case paRight: return {FWidth + 1, FHeight};
      case paCenter: return {FWidth / 2, FHeight};
      default: return {-1, FHeight};
    }
  }
  switch (a) {
    case paRight: return {-1, -1};
    case paCenter: return {FWidth / 2, FHeight};
    default: return {FWidth, -1};
  }
}

void TGlyphSpeedButton::PopupDropDownMenu() {
  const POINT p = const_cast<TGlyphSpeedButton*>(this)->ClientToScreen(DropDownPosition());
  FDropDownMenu->PopupComponent = this;
  FDropDownMenu->Popup(p.x, p.y);
}

void TGlyphSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !FEnabled || FMenuTracking) return;
  if (!FDown) {
    FState = sbsDown;
    Invalidate();
  }
  FDragging = true;
  if (FDropDownMenu && FDropDownMenu->AutoPopup) {
    if (TCustomForm* form = GetParentForm()) {
      if (form->HandleAllocated()) SendMessageA(form->Handle(), WM_CANCELMODE, 0, 0);
    }
    if (MouseCapture()) SetMouseCapture(false);
    ControlState.Exclude(csLButtonDown).Exclude(csClicked);
    FMenuTracking = true;
    Repaint();
    try {
      PopupDropDownMenu();
    } catch (...) {
      FMenuTracking = false;
      throw;
    }
    FMenuTracking = false;
    // A press that closed the menu must not open it again.
    if (FParent && FParent->HandleAllocated()) {
      MSG msg;
      const HWND wnd = FParent->Handle();
      for (UINT kind : {UINT(WM_LBUTTONDOWN), UINT(WM_LBUTTONDBLCLK)})
        if (PeekMessageA(&msg, wnd, kind, kind, PM_NOREMOVE)) {
          const POINT at{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
          const RECT bounds = BoundsRect();
          if (PtInRect(&bounds, at)) RemoveQueuedMessage(wnd, kind);
        }
    }
    ButtonUp();
    return;
  }
  if (AllowTimer) {
    if (!FRepeatTimer) {
      FRepeatTimer = std::make_unique<TTimer>(nullptr);
      FRepeatTimer->OnTimer = [this](TObject* s) { TimerExpired(s); };
    }
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(FInitPause);
    FRepeatTimer->SetEnabled(true);
  }
}

void TGlyphSpeedButton::ButtonUp() {
  if (!FDragging) return;
  FDragging = false;
  FState = FGroupIndex != 0 && FDown ? sbsExclusive : sbsUp;
  Invalidate();
}

void TGlyphSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!FDragging) return;
  TSpeedButtonState next = Inside(x, y) ? sbsDown : sbsUp;
  if (FDown && FGroupIndex != 0) next = sbsExclusive;
  if (next != FState) {
    FState = next;
    Invalidate();
  }
}

void TGlyphSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (FRepeatTimer) FRepeatTimer->SetEnabled(false);
  if (button != mbLeft || !FDragging) return;
  FDragging = false;
  const bool counts = Inside(x, y);
  if (FGroupIndex == 0) {
    FState = sbsUp;
    if (counts) Invalidate();
  } else if (counts) {
    SetDown(!FDown);
    if (FDown) FState = sbsExclusive;
  } else if (FDown) {
    FState = sbsExclusive;
  }
  Invalidate();
  if (counts && !FMenuTracking) Click();
}

void TGlyphSpeedButton::TimerExpired(TObject*) {
  FRepeatTimer->SetInterval(FRepeatInterval);
  if (FState == sbsDown && MouseCapture()) {
    try {
      Click();
    } catch (...) {
      FRepeatTimer->SetEnabled(false);
      throw;
    }
  }
}

void TGlyphSpeedButton::Click() {
  if (TCustomForm* form = GetParentForm()) form->ModalResult = ModalResult;
  TGraphicControl::Click();
}

void TGlyphSpeedButton::DblClick() {
  if (FDown && !FMenuTracking) TGraphicControl::DblClick();
}

void TGlyphSpeedButton::UpdateTracking() {
  if (!FEnabled || !FParent || !FParent->HandleAllocated()) return;
  POINT p;
  GetCursorPos(&p);
  const POINT local = ScreenToClient(p);
  const bool inside = Inside(local.x, local.y) && IsActiveWindowOfThisThread();
  if (inside != FMouseInside) Perform(inside ? CM_MOUSEENTER : CM_MOUSELEAVE);
}

void TGlyphSpeedButton::Loaded() {
  TGraphicControl::Loaded();
  FGlyph->CreateButtonGlyph(FEnabled ? sbsUp : sbsDisabled);
}

void TGlyphSpeedButton::WndProc(TMessage& m) {
  // Painting what lies under a transparent button reaches the button itself:
  // it must leave the canvas of the paint in progress alone.
  if (m.Msg == WM_PAINT && IsPaintingParentBackground(this)) return;
  switch (m.Msg) {
    case CM_SPEEDBUTTONPRESSED: {
      auto* sender = reinterpret_cast<TGlyphSpeedButton*>(m.LParam);
      if (static_cast<int>(m.WParam) != FGroupIndex || sender == this || sender->FParent != FParent) return;
      if (sender->FDown && FDown) {
        FDown = false;
        FState = sbsUp;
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
      if (!FMouseInside && FEnabled && IsActiveWindowOfThisThread()) {
        FMouseInside = true;
        if (FFlat) Invalidate();
        if (OnMouseEnter) OnMouseEnter(this);
      }
      FMouseInControl = true;
      return;
    case CM_MOUSELEAVE:
      FMouseInControl = false;
      if (FMouseInside && !FDragging) {
        FMouseInside = false;
        if (FFlat) Invalidate();
        if (OnMouseLeave) OnMouseLeave(this);
      }
      return;
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      TGraphicControl::WndProc(m);
      Invalidate();
      return;
    case WM_SYSCOLORCHANGE:
    case CM_SYSCOLORCHANGE:
      FGlyph->Invalidate();
      Invalidate();
      return;
    case CM_ENABLEDCHANGED:
    case CM_VISIBLECHANGED:
      TGraphicControl::WndProc(m);
      UpdateTracking();
      Invalidate();
      return;
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
      TGraphicControl::WndProc(m);
      UpdateTracking();
      return;
  }
  TGraphicControl::WndProc(m);
}

void TGlyphSpeedButton::PaintFrame(TCanvas* canvas, RECT& r, bool pressed, TSpeedButtonState paintState) {
  HDC dc = canvas->Handle();
  auto ring = [&](TColor topLeft, TColor bottomRight) {
    HPEN tl = CreatePen(PS_SOLID, 1, ColorToRGB(topLeft)), br = CreatePen(PS_SOLID, 1, ColorToRGB(bottomRight));
    HGDIOBJ old = SelectObject(dc, tl);
    MoveToEx(dc, r.left, r.bottom - 1, nullptr);
    LineTo(dc, r.left, r.top);
    LineTo(dc, r.right - 1, r.top);
    SelectObject(dc, br);
    MoveToEx(dc, r.right - 1, r.top, nullptr);
    LineTo(dc, r.right - 1, r.bottom - 1);
    LineTo(dc, r.left - 1, r.bottom - 1);
    SelectObject(dc, old);
    DeleteObject(tl);
    DeleteObject(br);
    InflateRect(&r, -1, -1);
  };
  if (FFlat && paintState == sbsInactive) {
    InflateRect(&r, -2, -2);
    return;
  }
  if (UseNewLook()) {
    if (!pressed && !FFlat) ring(clBtnHighlight, clWindowFrame), ring(clBtnFace, clBtnShadow);
    else if (!pressed) ring(clBtnHighlight, clBtnShadow);
    else if (!FFlat) ring(clWindowFrame, clBtnHighlight), ring(clBtnShadow, clBtnFace);
    else ring(clWindowFrame, clBtnHighlight);
  } else {
    if (!pressed && !FFlat) ring(clWindowFrame, clWindowFrame), ring(clBtnHighlight, clBtnShadow);
    else if (!pressed) ring(clBtnHighlight, clWindowFrame);
    else if (!FFlat) {
      ring(clWindowFrame, clWindowFrame);
      HPEN shadow = CreatePen(PS_SOLID, 1, ColorToRGB(clBtnShadow));
      HGDIOBJ old = SelectObject(dc, shadow);
      MoveToEx(dc, r.left, r.bottom - 1, nullptr);
      LineTo(dc, r.left, r.top);
      LineTo(dc, r.right, r.top);
      SelectObject(dc, old);
      DeleteObject(shadow);
    } else {
      ring(clWindowFrame, clBtnHighlight);
    }
  }
  InflateRect(&r, -1, -1);
}

void TGlyphSpeedButton::Paint() {
  if (!FEnabled) {
    FState = sbsDisabled;
    FDragging = false;
  } else if (FState == sbsDisabled) {
    FState = FDown && FGroupIndex != 0 ? sbsExclusive : sbsUp;
  }
  const TSpeedButtonState paintState = FFlat && !FMouseInside && !DesignMode() ? sbsInactive : FState;
  FDrawImage->SetSize(FWidth, FHeight);
  TCanvas* c = FDrawImage->Canvas();
  c->Font()->Assign(Font());
  c->Brush()->SetColor(clBtnFace);
  c->Brush()->SetStyle(bsSolid);
  RECT r{0, 0, FWidth, FHeight};
  c->FillRect(r);
  if (FTransparent) PaintParentBackground(this, c);
  const bool pressed = FState == sbsDown || FState == sbsExclusive;
  if (paintState != sbsInactive || FState == sbsExclusive)
    PaintFrame(c, r, pressed, FState == sbsExclusive ? FState : paintState);
  else
    InflateRect(&r, -2, -2);
  if (FState == sbsExclusive && !FTransparent && (!FFlat || paintState == sbsInactive)) {
    if (!g_pattern) g_pattern.reset(MakeCheckerBrushBitmap(clBtnFace, clBtnHighlight));
    RECT fill = r;
    InflateRect(&fill, 1, 1);
    HBRUSH brush = CreatePatternBrush(g_pattern->Handle());
    FillRect(c->Handle(), &fill, brush);
    DeleteObject(brush);
  }
  if (pressed) OffsetRect(&r, 1, 1);
  const TSpeedButtonState glyphState = FState == sbsDisabled || !FGrayedInactive ? FState : paintState;
  FGlyph->Draw(c, r, GetText(), FLayout, FMargin, FSpacing, glyphState, FState,
               FMarkDropDown && FDropDownMenu != nullptr);
  Canvas()->CopyRect({0, 0, FWidth, FHeight}, c, {0, 0, FWidth, FHeight});
}

CLASSLIB_DESCRIBE(TGlyphSpeedButton, c) {
  c.Property("Alignment", &TGlyphSpeedButton::GetAlignment, &TGlyphSpeedButton::SetAlignment).Default(taCenter);
  c.Property("AllowAllUp", &TGlyphSpeedButton::GetAllowAllUp, &TGlyphSpeedButton::SetAllowAllUp).Default(false);
  c.Property("AllowTimer", &TGlyphSpeedButton::AllowTimer).Default(false);
  c.Property("GroupIndex", &TGlyphSpeedButton::GetGroupIndex, &TGlyphSpeedButton::SetGroupIndex).Default(0);
  c.Property("Down", &TGlyphSpeedButton::GetDown, &TGlyphSpeedButton::SetDown).Default(false);
  c.Property("DropDownMenu", &TGlyphSpeedButton::GetDropDownMenu, &TGlyphSpeedButton::SetDropDownMenu);
  c.Property("MenuPosition", &TGlyphSpeedButton::MenuPosition).Default(dmpBottom);
  c.Property("Flat", &TGlyphSpeedButton::GetFlat, &TGlyphSpeedButton::SetFlat).Default(false);
  c.Property("Glyph", &TGlyphSpeedButton::Glyph, &TGlyphSpeedButton::SetGlyph);
  c.Property("GrayedInactive", &TGlyphSpeedButton::GetGrayedInactive, &TGlyphSpeedButton::SetGrayedInactive)
      .Default(true);
  c.Property("InitPause", &TGlyphSpeedButton::GetInitPause, &TGlyphSpeedButton::SetInitPause).Default(500);
  c.Property("Layout", &TGlyphSpeedButton::GetLayout, &TGlyphSpeedButton::SetLayout).Default(blGlyphTop);
  c.Property("Margin", &TGlyphSpeedButton::GetMargin, &TGlyphSpeedButton::SetMargin).Default(-1);
  c.Property("MarkDropDown", &TGlyphSpeedButton::GetMarkDropDown, &TGlyphSpeedButton::SetMarkDropDown).Default(true);
  c.Property("ModalResult", &TGlyphSpeedButton::ModalResult).Default(0);
  c.Property("NumGlyphs", &TGlyphSpeedButton::GetNumGlyphs, &TGlyphSpeedButton::SetNumGlyphs)
      .Default(1)
      .Type([] {
        static const TTypeInfo t = MakeSubrangeTypeInfo("TSpeedNumGlyphs", 1, 5);
        return &t;
      }());
  c.Property("RepeatInterval", &TGlyphSpeedButton::GetRepeatInterval, &TGlyphSpeedButton::SetRepeatInterval)
      .Default(100);
  c.Property("Spacing", &TGlyphSpeedButton::GetSpacing, &TGlyphSpeedButton::SetSpacing).Default(1);
  c.Property("Style", &TGlyphSpeedButton::GetStyle, &TGlyphSpeedButton::SetStyle).Default(bsAutoDetect);
  c.Property("Transparent", &TGlyphSpeedButton::GetTransparent, &TGlyphSpeedButton::SetTransparent).Default(false);
  c.Property("WordWrap", &TGlyphSpeedButton::GetWordWrap, &TGlyphSpeedButton::SetWordWrap).Default(false);
  c.Property("ParentShowHint", &TGlyphSpeedButton::GetParentShowHint, &TGlyphSpeedButton::SetParentShowHint)
      .Default(false);
  c.Property("ShowHint", &TGlyphSpeedButton::GetShowHint, &TGlyphSpeedButton::SetShowHint).Default(true);
}

void RegisterSpeedCtrlsClasses() { RegisterClasses({&TGlyphSpeedButton::StaticClass()}); }

}  // namespace dialora
