// Tool-bar buttons, their glyphs and the shared image lists of glyphs.
#include "ToolCtls.h"

#include <algorithm>
#include <cstdint>

#include "ToolWnd.h"
#include "classlib/Forms.h"
#include "classlib/SysUtils.h"

namespace dialora {

using namespace classlib;

TGlyphList::TGlyphList(int width, int height) : TImageList(nullptr) {
  SetWidth(width);
  SetHeight(height);
}

bool TGlyphList::Used(int index) const {
  return index >= 0 && index < static_cast<int>(FUsed.size()) && FUsed[static_cast<size_t>(index)];
}

int TGlyphList::FirstFree() const {
  const auto it = std::find(FUsed.begin(), FUsed.end(), false);
  return it == FUsed.end() ? -1 : static_cast<int>(it - FUsed.begin());
}

int TGlyphList::Take(int index) {
  FUsed[static_cast<size_t>(index)] = true;
  ++FUsedCount;
  return index;
}

int TGlyphList::Append(TBitmap* image, TBitmap* mask) {
  const int index = Add(image, mask);
  if (index < 0) throw EInvalidOperation("Unable to Add Image");
  FUsed.resize(static_cast<size_t>(index) + 1, false);
  return Take(index);
}

int TGlyphList::TakeFreeSlot() {
  if (const int free = FirstFree(); free >= 0) return Take(free);
  TBitmap blank(GetWidth(), GetHeight()), mask(GetWidth(), GetHeight());
  mask.SetMonochrome(true);
  return Append(&blank, &mask);
}

int TGlyphList::AddWithMask(TBitmap* image, TBitmap* mask) {
  // Without a free entry the picture is appended as it is: a blank entry
  // replaced at once would cost every button at the start twice over.
  const int free = FirstFree();
  if (free < 0) return Append(image, mask);
  Replace(Take(free), image, mask);
  return free;
}

int TGlyphList::AddWithColorKey(TBitmap* image, TColor transparentColor) {
  if (image->GetWidth() < GetWidth() || image->GetHeight() < GetHeight())
    throw EInvalidOperation("Invalid image size");
  const int index = TakeFreeSlot();
  try {
    // The list's own masked add works the mask out; the result replaces the
    // slot and the temporary entry goes again.
    const int temp = AddMasked(image, transparentColor);
    if (temp < 0) throw EInvalidOperation("Unable to Replace Image");
    TBitmap picture, mask;
    GetBitmap(temp, &picture);
    GetMask(temp, &mask);
    Delete(temp);
    Replace(index, &picture, &mask);
  } catch (const EInvalidOperation&) {
    ReleaseSlot(index);
    throw;
  } catch (const Exception&) {
    ReleaseSlot(index);
    throw EInvalidOperation("Unable to Replace Image");
  }
  return index;
}

void TGlyphList::ReleaseSlot(int index) {
  if (!Used(index)) return;
  FUsed[static_cast<size_t>(index)] = false;
  --FUsedCount;
}

TGlyphList* TGlyphCache::ListForSize(int width, int height) {
  for (auto it = FLists.rbegin(); it != FLists.rend(); ++it)
    if ((*it)->GetWidth() == width && (*it)->GetHeight() == height) return it->get();
  FLists.push_back(std::make_unique<TGlyphList>(width, height));
  return FLists.back().get();
}

void TGlyphCache::DropIfEmpty(TGlyphList* list) {
  if (!list || list->UsedCount() > 0) return;
  FLists.erase(std::remove_if(FLists.begin(), FLists.end(), [list](const auto& l) { return l.get() == list; }),
               FLists.end());
}

// ---- the glyph cache's lifetime --------------------------------------------------

namespace {

std::unique_ptr<TGlyphCache> g_cache;
int g_glyphCount = 0;

// Pixels of 32-bit bitmaps hold 0x00RRGGBB; colours are 0x00BBGGRR.
DWORD RefToPixel(COLORREF c) { return (GetRValue(c) << 16) | (GetGValue(c) << 8) | GetBValue(c); }

DWORD& PixelAt(TBitmap& b, int x, int y) { return static_cast<DWORD*>(b.ScanLine(y))[x]; }

// A 32-bit copy of part of a picture. Its device context goes again: the
// copy is read pixel by pixel and handed to an image list, which takes a
// bitmap that no context holds without copying it once more.
void CopyInto(TBitmap& target, int width, int height, TBitmap* source, int sourceX) {
  target.SetPixelFormat(pf32bit);
  target.SetSize(width, height);
  BitBlt(target.Canvas()->Handle(), 0, 0, width, height, source->Canvas()->Handle(), sourceX, 0, SRCCOPY);
  target.Dormant();
  GdiFlush();
}

// A monochrome mask: white where `transparent` says so. Its bits are
// written directly (1 is the white of its colour table), not one pixel
// call each through a device context.
void MakeMask(TBitmap& mask, int width, int height, const std::vector<bool>& transparent, int stride) {
  mask.SetMonochrome(true);
  mask.SetSize(width, height);
  for (int y = 0; y < height; ++y) {
    auto* row = static_cast<std::uint8_t*>(mask.ScanLine(y));
    std::fill(row, row + (width + 7) / 8, std::uint8_t{0});
    for (int x = 0; x < width; ++x)
      if (x >= stride || y * stride + x >= static_cast<int>(transparent.size()) ||
          transparent[static_cast<size_t>(y * stride + x)])
        row[x / 8] |= std::uint8_t(0x80u >> (x % 8));
  }
}

}  // namespace

TGlyphCache* GlyphCache() {
  if (!g_cache) g_cache = std::make_unique<TGlyphCache>();
  return g_cache.get();
}

// ---- TButtonGlyph ----------------------------------------------------------------

TButtonGlyph::TButtonGlyph() : FGlyph(std::make_unique<TBitmap>()), FGlyphMask(std::make_unique<TBitmap>()) {
  ++g_glyphCount;
  GlyphCache();
  FGlyph->OnChange = [this](TObject* sender) { SourceImageChanged(sender); };
  FGlyphMask->OnChange = [this](TObject* sender) { SourceImageChanged(sender); };
  FImagesLink.OnChange = [this] {
    ForgetImages();
    Changed();
  };
}

TButtonGlyph::~TButtonGlyph() {
  FImagesLink.Set(nullptr);
  ForgetImages();
  if (--g_glyphCount == 0 && g_cache && g_cache->Empty()) g_cache.reset();
}

void TButtonGlyph::Changed() {
  if (OnChange) OnChange();
}

void TButtonGlyph::SetGlyph(TBitmap* value) {
  ForgetImages();
  if (value)
    FGlyph->Assign(value);
  else
    FGlyph->SetSize(0, 0);
  SourceImageChanged(FGlyph.get());
}

void TButtonGlyph::SetGlyphMask(TBitmap* value) {
  ForgetImages();
  if (value)
    FGlyphMask->Assign(value);
  else
    FGlyphMask->SetSize(0, 0);
  SourceImageChanged(FGlyphMask.get());
}

void TButtonGlyph::SetNumGlyphs(int value) {
  FNumGlyphs = NormalizeNumGlyphs(value, GetImages() != nullptr);
  ForgetImages();
  SourceImageChanged(nullptr);
}

void TButtonGlyph::SetImageIndex(int value) {
  if (value == FImageIndex) return;
  FImageIndex = value;
  ForgetImages();
  Changed();
}

void TButtonGlyph::SetImages(TCustomImageList* value) {
  if (value == GetImages()) return;
  FImagesLink.Set(value);
  if (value) FNumGlyphs = 1;
  ForgetImages();
  Changed();
}

void TButtonGlyph::SetOldDisabledStyle(bool value) {
  if (value == FOldDisabledStyle) return;
  FOldDisabledStyle = value;
  ForgetImages();
  Changed();
}

void TButtonGlyph::SourceImageChanged(TObject* sender) {
  if (sender == FGlyph.get()) {
    // Read when next needed, not on each change of a glyph being drawn.
    FTransparentStale = true;
    // A form resource loads the glyph in place: its cells are counted then
    // too, before a NumGlyphs that follows it in the resource.
    FNumGlyphs = NormalizeNumGlyphs(dialora::DeriveCellCount(FGlyph->GetWidth(), FGlyph->GetHeight()),
                                    GetImages() != nullptr);
  }
  ForgetImages();
  Changed();
}

void TButtonGlyph::ForgetImages() {
  std::vector<TGlyphList*> lists;
  for (TStateImage& image : FImages) {
    if (!image.List) continue;
    image.List->ReleaseSlot(image.Index);
    if (std::find(lists.begin(), lists.end(), image.List) == lists.end()) lists.push_back(image.List);
    image = TStateImage{};
  }
  if (g_cache)
    for (TGlyphList* list : lists) g_cache->DropIfEmpty(list);
}

TColor TButtonGlyph::TransparentColor() {
  if (FTransparentStale && !FGlyph->Empty()) FTransparentColor = FGlyph->Canvas()->Pixels(0, FGlyph->GetHeight() - 1);
  FTransparentStale = false;
  return FTransparentColor;
}

bool TButtonGlyph::HasPicture() const {
  if (TCustomImageList* images = GetImages()) return FImageIndex >= 0 && FImageIndex < images->Count();
  return !FGlyph->Empty();
}

SIZE TButtonGlyph::CellSize() const {
  if (!HasPicture()) return {0, 0};
  if (TCustomImageList* images = GetImages()) return {images->GetWidth(), images->GetHeight()};
  return {FGlyph->GetWidth() / FNumGlyphs, FGlyph->GetHeight()};
}

TButtonGlyph::TStateImage TButtonGlyph::MakeStateImage(TButtonPaintState state) {
  if (state != psDisabled && static_cast<int>(state) >= FNumGlyphs) state = psUp;
  TStateImage& slot = FImages[state];
  if (slot.List) return slot;
  if (!HasPicture()) return {};
  const SIZE cell = CellSize();
  const int w = cell.cx, h = cell.cy;
  if (w <= 0 || h <= 0) return {};
  TCustomImageList* images = GetImages();

  // The source cell and which of its pixels are transparent.
  TBitmap source;
  std::vector<bool> transparent(static_cast<size_t>(w * h), false);
  if (images) {
    TBitmap picture, mask;
    images->GetBitmap(FImageIndex, &picture);
    images->GetMask(FImageIndex, &mask);
    CopyInto(source, w, h, &picture, 0);
    TBitmap maskCopy;
    CopyInto(maskCopy, w, h, &mask, 0);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        transparent[static_cast<size_t>(y * w + x)] = (PixelAt(maskCopy, x, y) & 0xFFFFFF) == 0xFFFFFF;
  } else {
    const int cellIndex = static_cast<int>(state) < FNumGlyphs ? static_cast<int>(state) : 0;
    CopyInto(source, w, h, FGlyph.get(), cellIndex * w);
    const bool useMask = !FGlyphMask->Empty();
    TBitmap maskCopy;
    if (useMask) CopyInto(maskCopy, w, h, FGlyphMask.get(), cellIndex * w);
    const DWORD key = RefToPixel(ColorToRGB(TransparentColor()));
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x)
        transparent[static_cast<size_t>(y * w + x)] =
            useMask ? (PixelAt(maskCopy, x, y) & 0xFFFFFF) == 0xFFFFFF : (PixelAt(source, x, y) & 0xFFFFFF) == key;
  }

  try {
    TStateImage made;
    if (state != psDisabled) {
      TBitmap mask;
      MakeMask(mask, w, h, transparent, w);
      made.List = GlyphCache()->ListForSize(w, h);
      made.Index = made.List->AddWithMask(&source, &mask);
    } else {
      // One pixel wider and taller, for the engraved shadow.
      const int dw = w + 1, dh = h + 1;
      const DWORD face = RefToPixel(ColorToRGB(clBtnFace)), light = RefToPixel(ColorToRGB(clBtnHighlight)),
                  shadow = RefToPixel(ColorToRGB(clBtnShadow));
      TBitmap result(dw, dh);
      result.SetPixelFormat(pf32bit);
      GdiFlush();
      std::vector<bool> clear(static_cast<size_t>(dw * dh), true);
      for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) PixelAt(result, x, y) = face;
      if (FNumGlyphs > 1 && !images) {
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            if (transparent[static_cast<size_t>(y * w + x)]) continue;
            DWORD p = PixelAt(source, x, y) & 0xFFFFFF;
            if (p == 0xFFFFFF)
              p = light;
            else if (p == 0x808080)
              p = shadow;
            PixelAt(result, x, y) = p;
            clear[static_cast<size_t>(y * dw + x)] = false;
          }
      } else {
        std::vector<bool> painted(static_cast<size_t>(w * h));
        for (int y = 0; y < h; ++y)
          for (int x = 0; x < w; ++x) {
            const size_t i = static_cast<size_t>(y * w + x);
            const DWORD p = PixelAt(source, x, y) & 0xFFFFFF;
            if (FOldDisabledStyle)
              painted[i] = !transparent[i] && p == 0;
            else
              painted[i] = !(transparent[i] || p == 0xFFFFFF || p == 0xC0C0C0);
          }
        for (int pass = 0; pass < 2; ++pass) {
          const int d = pass == 0 ? 1 : 0;
          for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
              if (!painted[static_cast<size_t>(y * w + x)]) continue;
              PixelAt(result, x + d, y + d) = pass == 0 ? light : shadow;
              clear[static_cast<size_t>((y + d) * dw + x + d)] = false;
            }
        }
      }
      TBitmap mask;
      MakeMask(mask, dw, dh, clear, dw);
      made.List = GlyphCache()->ListForSize(dw, dh);
      made.Index = made.List->AddWithMask(&result, &mask);
    }
    slot = made;
  } catch (const EInvalidOperation&) {
    // A picture that cannot be made is not drawn; the button still works.
    return {};
  }
  if (ReleaseHandles) {
    FGlyph->Dormant();
    FGlyphMask->Dormant();
  }
  return slot;
}

void TButtonGlyph::DrawStateImage(TCanvas* canvas, int x, int y, TButtonPaintState state) {
  const TStateImage image = MakeStateImage(state);
  if (image.List) image.List->Draw(canvas, x, y, image.Index, true);
}

void TButtonGlyph::PaintCaptionText(TCanvas* canvas, RECT rect, const std::string& caption, TButtonPaintState state,
                                    TAlignment alignment, bool wordWrap) {
  HDC dc = canvas->Handle();
  const int oldMode = SetBkMode(dc, TRANSPARENT);
  const UINT align = alignment == taLeftJustify ? DT_LEFT : alignment == taRightJustify ? DT_RIGHT : DT_CENTER;
  const UINT flags = align | DT_VCENTER | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE);
  auto draw = [&](RECT r, COLORREF color) {
    SetTextColor(dc, color);
    DrawTextA(dc, caption.c_str(), static_cast<int>(caption.size()), &r, flags);
  };
  if (state == psDisabled) {
    RECT moved = rect;
    OffsetRect(&moved, 1, 1);
    draw(moved, GetSysColor(COLOR_BTNHIGHLIGHT));
    draw(rect, GetSysColor(COLOR_BTNSHADOW));
  } else {
    draw(rect, ColorToRGB(canvas->Font()->GetColor()));
  }
  SetBkMode(dc, oldMode);
}

void TButtonGlyph::DrawArrowMark(TCanvas* canvas, int x, int y, int width, TButtonPaintState state) {
  auto triangle = [&](int dx, COLORREF color) {
    TPoint c[3];
    DropArrowCorners(x + dx, y + dx, width, c);
    POINT p[3] = {{c[0].X, c[0].Y}, {c[1].X, c[1].Y}, {c[2].X, c[2].Y}};
    canvas->Pen()->SetColor(static_cast<TColor>(color));
    canvas->Brush()->SetColor(static_cast<TColor>(color));
    canvas->Polygon(p, 3);
  };
  if (state == psDisabled) {
    triangle(1, GetSysColor(COLOR_BTNHIGHLIGHT));
    triangle(0, GetSysColor(COLOR_BTNSHADOW));
  } else {
    triangle(0, ColorToRGB(canvas->Font()->GetColor()));
  }
}

TGlyphLayoutResult TButtonGlyph::ComputeLayout(TCanvas* canvas, const RECT& client, POINT offset,
                                              const std::string& caption, TButtonLayout layout, int margin,
                                              int spacing, bool dropArrow, int dropArrowWidth, bool wordWrap,
                                              bool drawGlyph, bool drawCaption) {
  TGlyphLayoutInput in;
  in.Client = {client.left, client.top, client.right, client.bottom};
  in.Offset = {offset.x, offset.y};
  in.Layout = layout == blGlyphRight    ? TGlyphLayoutKind::GlyphRight
              : layout == blGlyphTop    ? TGlyphLayoutKind::GlyphTop
              : layout == blGlyphBottom ? TGlyphLayoutKind::GlyphBottom
                                        : TGlyphLayoutKind::GlyphLeft;
  in.Margin = margin;
  in.Spacing = spacing;
  in.DropArrow = dropArrow;
  in.DropArrowWidth = dropArrowWidth;
  in.WordWrap = wordWrap;
  if (drawGlyph) {
    const SIZE cell = CellSize();
    in.GlyphWidth = cell.cx;
    in.GlyphHeight = cell.cy;
  }
  if (drawCaption && !caption.empty()) {
    RECT r{0, 0, std::max(CaptionMeasureWidth(in), 0), 0};
    DrawTextA(canvas->Handle(), caption.c_str(), static_cast<int>(caption.size()), &r,
              DT_CALCRECT | (wordWrap ? DT_WORDBREAK : DT_SINGLELINE));
    in.CaptionWidth = r.right - r.left;
    in.CaptionHeight = r.bottom - r.top;
  }
  return ComputeGlyphLayout(in);
}

void TButtonGlyph::PaintContent(TCanvas* canvas, const RECT& client, TButtonPaintState state, bool dropArrow,
                                int dropArrowWidth, int margin, int spacing, TButtonLayout layout,
                                TAlignment alignment, bool wordWrap, const std::string& caption, bool drawCaption,
                                bool drawGlyph, POINT offset) {
  const TGlyphLayoutResult r = ComputeLayout(canvas, client, offset, caption, layout, margin, spacing, dropArrow,
                                             dropArrowWidth, wordWrap, drawGlyph, drawCaption);
  if (drawGlyph && HasPicture()) DrawStateImage(canvas, r.Glyph.X, r.Glyph.Y, state);
  if (drawCaption && !caption.empty())
    PaintCaptionText(canvas, {r.Caption.Left, r.Caption.Top, r.Caption.Right, r.Caption.Bottom}, caption, state,
                     alignment, wordWrap);
  if (dropArrow) DrawArrowMark(canvas, r.Arrow.X, r.Arrow.Y, dropArrowWidth, state);
}

// ---- the unit-wide state of the buttons -------------------------------------------

namespace {

TTimer* g_hotTimer = nullptr;
TToolbarButton* g_hotButton = nullptr;
int g_buttonCount = 0;

// The hot button watches the mouse and the application's activation through
// the thread's hooks, which cost every message under Wine: they are there
// only while a button is hot.
const THookKinds kHotHooks{hkActivateApp, hkMouseMove};

void SetHotButton(TToolbarButton* button) {
  if (!g_hotButton && button) UseHooks(kHotHooks);
  if (g_hotButton && !button) ReleaseHooks(kHotHooks);
  g_hotButton = button;
}
std::unique_ptr<TBitmap> g_dither;
COLORREF g_ditherFace = 0, g_ditherLight = 0;
std::unique_ptr<TDropdownList> g_dropdownList;

// The half-tone face of a latched button.
TBitmap* DitherPattern() {
  if (!g_dither) {
    g_ditherFace = GetSysColor(COLOR_BTNFACE);
    g_ditherLight = GetSysColor(COLOR_BTNHIGHLIGHT);
    g_dither = std::make_unique<TBitmap>(8, 8);
    TCanvas* c = g_dither->Canvas();
    for (int y = 0; y < 8; ++y)
      for (int x = 0; x < 8; ++x)
        c->SetPixels(x, y, static_cast<TColor>((x % 2) == (y % 2) ? g_ditherLight : g_ditherFace));
  }
  return g_dither.get();
}

TControl* ControlUnder(POINT screen) { return FindDragTarget(screen, true); }

POINT CursorPos() {
  POINT p{0, 0};
  GetCursorPos(&p);
  return p;
}

}  // namespace

TDropdownList* DropdownList() { return g_dropdownList.get(); }

void ToolbarButtonHotHook(THookKind Kind, HWND Wnd, WPARAM WParam, LPARAM LParam) {
  if (!g_hotButton) return;
  if (Kind == hkActivateApp) {
    if (WParam == 0 && !g_hotButton->ShowBorderWhenInactive) g_hotButton->LeaveHot();
  } else if (Kind == hkMouseMove) {
    // Where the move happened, which is where the cursor was.
    POINT p{static_cast<short>(LOWORD(LParam)), static_cast<short>(HIWORD(LParam))};
    if (Wnd) ::ClientToScreen(Wnd, &p);
    if (ControlUnder(p) != g_hotButton) g_hotButton->LeaveHot();
  }
}

// ---- TDropdownList -------------------------------------------------------------

TDropdownList::TDropdownList(TComponent* AOwner) : TComponent(AOwner) {}

TDropdownList::~TDropdownList() {
  for (TPopupMenu* menu : FMenus) menu->RemoveFreeNotification(this);
  FMenus.clear();
  if (FWindow) DeallocateHWnd(FWindow);
}

void TDropdownList::RegisterMenu(TPopupMenu* menu) {
  if (!menu || std::find(FMenus.begin(), FMenus.end(), menu) != FMenus.end()) return;
  menu->FreeNotification(this);
  FMenus.push_back(menu);
}

HWND TDropdownList::Window() {
  if (!FWindow && !FMenus.empty()) FWindow = AllocateHWnd([this](TMessage& m) { RouteMenuMessage(m); });
  return FWindow;
}

void TDropdownList::Notification(TComponent* component, TOperation operation) {
  TComponent::Notification(component, operation);
  if (operation != opRemove) return;
  auto it = std::find(FMenus.begin(), FMenus.end(), component);
  if (it == FMenus.end()) return;
  FMenus.erase(it);
  if (FMenus.empty() && FWindow) {
    DeallocateHWnd(FWindow);
    FWindow = nullptr;
  }
}

namespace {
// The status line follows the application's hint through its event.
void ShowApplicationHint(const std::string& hint) {
  Application->Hint = hint;
  if (Application->OnHint) Application->OnHint(Application);
}

// The help context of an item, or of its nearest parent that has one.
int ItemHelpContext(TMenuItem* item) {
  for (; item; item = item->Parent())
    if (item->HelpContext != 0) return item->HelpContext;
  return 0;
}
}  // namespace

void TDropdownList::RouteMenuMessage(TMessage& m) {
  try {
    const std::vector<TPopupMenu*> menus = FMenus;
    switch (m.Msg) {
      case WM_COMMAND:
        for (TPopupMenu* menu : menus)
          if (menu->DispatchCommand(LOWORD(m.WParam))) return;
        break;
      case WM_INITMENUPOPUP:
        for (TPopupMenu* menu : menus)
          if (menu->DispatchPopup(reinterpret_cast<HMENU>(m.WParam))) return;
        break;
      case WM_MENUSELECT: {
        const UINT id = LOWORD(m.WParam), flags = HIWORD(m.WParam);
        const bool popup = (flags & MF_POPUP) != 0 && flags != 0xFFFF;
        // A sub-menu's item comes as its position in the menu that holds it.
        const UINT value = popup ? static_cast<UINT>(reinterpret_cast<UINT_PTR>(
                                       GetSubMenu(reinterpret_cast<HMENU>(m.LParam), static_cast<int>(id))))
                                 : id;
        for (TPopupMenu* menu : menus)
          if (TMenuItem* item = menu->FindItem(value, popup)) {
            ShowApplicationHint(item->Hint);
            return;
          }
        ShowApplicationHint(std::string());
        break;
      }
      case WM_HELP: {
        const auto* info = reinterpret_cast<const HELPINFO*>(m.LParam);
        const auto handle = static_cast<UINT>(reinterpret_cast<UINT_PTR>(info->hItemHandle));
        for (TPopupMenu* menu : menus) {
          // The request names the menu, or one of its sub-menus, that holds
          // the item.
          TMenuItem* sub = menu->Handle() == info->hItemHandle ? nullptr : menu->FindItem(handle, true);
          if (menu->Handle() != info->hItemHandle && !sub) continue;
          int context = ItemHelpContext(menu->FindItem(static_cast<UINT>(info->iCtrlId), false));
          if (context == 0) context = sub ? sub->HelpContext : menu->HelpContext;
          TCustomForm* form = Screen->ActiveForm();
          if (!form) return;
          if (form->GetBorderIcons().Contains(biHelp))
            Application->HelpCommand(HELP_CONTEXTPOPUP, static_cast<ULONG_PTR>(context));
          else
            Application->HelpContext(context);
          return;
        }
        break;
      }
    }
    m.Result = DefWindowProcA(FWindow, m.Msg, m.WParam, m.LParam);
  } catch (...) {
    Application->HandleException(this);
  }
}

// ---- TToolbarButton ------------------------------------------------------------

TToolbarButton::TToolbarButton(TComponent* AOwner) : TGraphicControl(AOwner), FAlive(std::make_shared<bool>(true)) {
  if (!g_hotTimer) {
    g_hotTimer = new TTimer(nullptr);
    g_hotTimer->SetEnabled(false);
    g_hotTimer->SetInterval(125);
  }
  RegisterHookCallback(ToolbarButtonHotHook, kHotHooks, true);
  ControlStyle.Include(csCaptureMouse);
  ControlStyle.Include(csOpaque);
  ControlStyle.Include(csDoubleClicks);
  ControlStyle.Exclude(csClickEvents);
  SetBounds(0, 0, 23, 22);
  SetColor(clBtnFace);
  FGlyph.OnChange = [this] { RequestRepaint(true); };
  ++g_buttonCount;
}

TToolbarButton::~TToolbarButton() {
  *FAlive = false;
  StopHotTracking();
  FreeRepeatTimer();
  UnregisterHookCallback(ToolbarButtonHotHook);
  FGlyph.OnChange = nullptr;
  if (--g_buttonCount == 0) {
    g_dither.reset();
    delete g_hotTimer;
    g_hotTimer = nullptr;
  }
}

std::string TToolbarButton::GetVersion() const { return ToolbarVersion; }

bool TToolbarButton::InMainPart(int x, int y) const {
  const int arrow = FDropdownCombo && FUsesDropdown ? FDropdownArrowWidth + 2 : 0;
  return x >= 0 && x < GetWidth() - arrow && y >= 0 && y < GetHeight();
}

void TToolbarButton::RequestRepaint(bool erase) {
  if (Transparent() && erase) {
    Invalidate();
    return;
  }
  // Drawn whole, so nothing need be erased behind it first.
  const bool wasOpaque = ControlStyle.Contains(csOpaque);
  ControlStyle.Include(csOpaque);
  Invalidate();
  if (!wasOpaque) ControlStyle.Exclude(csOpaque);
}

void TToolbarButton::UpdateOpaqueStyle() {
  if (Transparent())
    ControlStyle.Exclude(csOpaque);
  else
    ControlStyle.Include(csOpaque);
}

void TToolbarButton::UpdateUsesDropdown() {
  const bool uses = FDropdownAlways || FDropdownMenu != nullptr;
  if (uses == FUsesDropdown) return;
  FUsesDropdown = uses;
  if (FDropdownArrow || FDropdownCombo) RequestRepaint(true);
}

// ---- hot tracking

void TToolbarButton::EnterHot() {
  if (!GetEnabled() || FHot) return;
  FHot = true;
  if (FState == psUp) FState = psHot;
  if (FFlat || GetNumGlyphs() >= 5) RequestRepaint(FDown || GetNumGlyphs() >= 5);
  if (OnMouseEnter) OnMouseEnter(this);
}

void TToolbarButton::LeaveHot() {
  if (!GetEnabled() || !FHot || FTracking) return;
  FHot = false;
  StopHotTracking();
  const TButtonPaintState old = FState;
  if (FState == psHot || (FState == psDown && !FInClick)) FState = FDown && FGroupIndex != 0 ? psExclusive : psUp;
  if (FFlat || GetNumGlyphs() >= 5 || (old != psHot && old != FState)) RequestRepaint(true);
  if (OnMouseExit) OnMouseExit(this);
}

void TToolbarButton::StopHotTracking() {
  if (g_hotButton != this) return;
  if (g_hotTimer) g_hotTimer->SetEnabled(false);
  SetHotButton(nullptr);
}

void TToolbarButton::HotTimerTick(TObject*) {
  if (ControlUnder(CursorPos()) != this) LeaveHot();
}

// ---- press, track and release

void TToolbarButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (!GetEnabled()) {
    TGraphicControl::MouseDown(button, shift, x, y);
    return;
  }
  const std::shared_ptr<bool> alive = FAlive;
  EnterHot();
  if (button != mbLeft) {
    TGraphicControl::MouseDown(button, shift, x, y);
    return;
  }
  FPressedOnArrow = FUsesDropdown && (!FDropdownCombo || x >= GetWidth() - (FDropdownArrowWidth + 2));
  if (!FDown) {
    FState = psDown;
    RequestRepaint(true);
  } else if (FAllowAllUp) {
    RequestRepaint(true);
  }
  if (!FPressedOnArrow) FTracking = true;
  TGraphicControl::MouseDown(button, shift, x, y);
  if (!*alive) return;
  if (FPressedOnArrow) {
    // The menu drops on the press.
    Click();
  } else if (Repeating) {
    Click();
    if (!*alive) return;
    if (!FRepeatTimer) FRepeatTimer = std::make_unique<TTimer>(nullptr);
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->SetInterval(static_cast<unsigned>(std::max(RepeatDelay, 1)));
    FRepeatTimer->OnTimer = [this](TObject* s) { RepeatTimerTick(s); };
    FRepeatTimer->SetEnabled(true);
  }
  if (*alive) FPressedOnArrow = false;
}

void TToolbarButton::MouseMove(TShiftState shift, int x, int y) {
  const std::shared_ptr<bool> alive = FAlive;
  TGraphicControl::MouseMove(shift, x, y);
  if (!*alive) return;
  if (FTracking) {
    const bool inside = InMainPart(x, y);
    if (inside && FRepeatTimer) FRepeatTimer->SetEnabled(true);
    const TButtonPaintState state = FDown ? psExclusive : inside ? psDown : psUp;
    if (state != FState) {
      FState = state;
      RequestRepaint(true);
    }
  }
  if (g_hotButton == this || ControlUnder(ClientToScreen({x, y})) != this) return;
  if (g_hotButton) g_hotButton->LeaveHot();
  if (ShowBorderWhenInactive || GetActiveWindow()) {
    SetHotButton(this);
    g_hotTimer->OnTimer = [this](TObject* s) { HotTimerTick(s); };
    g_hotTimer->SetEnabled(true);
    EnterHot();
  }
}

void TToolbarButton::RepeatTimerTick(TObject*) {
  FRepeatTimer->SetInterval(static_cast<unsigned>(std::max(RepeatInterval, 1)));
  const POINT p = ScreenToClient(CursorPos());
  if (Repeating && FTracking && MouseCapture() && InMainPart(p.x, p.y))
    Click();
  else
    FRepeatTimer->SetEnabled(false);
}

void TToolbarButton::FreeRepeatTimer() {
  // A timer may be freed from its own tick.
  if (FRepeatTimer) {
    FRepeatTimer->SetEnabled(false);
    FRepeatTimer->OnTimer = nullptr;
    FRepeatTimer.reset();
  }
}

void TToolbarButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  const std::shared_ptr<bool> alive = FAlive;
  FreeRepeatTimer();
  if (button == mbRight && GetEnabled()) {
    FTracking = false;
    LeaveHot();
  }
  TGraphicControl::MouseUp(button, shift, x, y);
  if (!*alive || button != mbLeft || !FTracking) return;
  FTracking = false;
  if (InMainPart(x, y) && !Repeating)
    Click();
  else
    LeaveHot();
}

// ---- the click

void TToolbarButton::Click() {
  if (Repeating && !FPressedOnArrow) {
    TGraphicControl::Click();
    return;
  }
  const std::shared_ptr<bool> alive = FAlive;
  FInClick = true;
  auto finish = [&] {
    if (!*alive) return;
    FInClick = false;
    if (FState == psDown) FState = psUp;
    if (!ComponentState.Contains(csDestroying)) {
      RequestRepaint(true);
      LeaveHot();
    }
  };
  try {
    if (FGroupIndex != 0 && !FPressedOnArrow) SetDown(!FDown);
    const bool showMenu = FUsesDropdown && (!FDropdownCombo || FPressedOnArrow);
    if (FState == psUp || FState == psHot) {
      FState = psDown;
      RequestRepaint(true);
    }
    LeaveHot();
    if (!showMenu) {
      if (TCustomForm* form = GetParentForm()) form->ModalResult = ModalResult;
      TGraphicControl::Click();
    } else {
      if (!FDropdownCombo) TGraphicControl::Click();
      if (!*alive) return;
      SetMouseCapture(false);
      bool show = FDropdownMenu != nullptr, removeClicks = true;
      if (OnDropdown) OnDropdown(this, show, removeClicks);
      if (!*alive) return;
      if (FDropdownMenu && show) ShowDropdown();
      if (!*alive) return;
      if (removeClicks) RemoveQueuedClicks();
    }
  } catch (...) {
    finish();
    throw;
  }
  finish();
}

void TToolbarButton::ShowDropdown() {
  TPopupMenu* menu = FDropdownMenu;
  const TPopupAlignment saved = menu->Alignment;
  menu->Alignment = paLeft;
  try {
    POINT anchor{0, GetHeight()};
    const int side = DockPositionOfControl(GetParent());
    if (side == dpLeft) {
      anchor = {GetWidth(), 0};
    } else if (side == dpRight) {
      anchor = {0, 0};
      menu->Alignment = paRight;
    }
    const POINT at = ClientToScreen(anchor);
    menu->PopupComponent = this;
    if (&menu->ClassType() == &TPopupMenu::StaticClass() && g_dropdownList) {
      if (menu->OnPopup) menu->OnPopup(menu);
      UINT flags = menu->Alignment == paRight ? TPM_RIGHTALIGN : menu->Alignment == paCenter ? TPM_CENTERALIGN : 0;
      if (LOBYTE(LOWORD(::GetVersion())) < 4) flags |= TPM_RIGHTBUTTON;
      TrackPopupMenu(menu->Handle(), flags, at.x, at.y, 0, g_dropdownList->Window(), nullptr);
    } else {
      menu->Popup(at.x, at.y);
    }
  } catch (...) {
    menu->Alignment = saved;
    throw;
  }
  menu->Alignment = saved;
}

void TToolbarButton::RemoveQueuedClicks() {
  // The click that closed the menu over this button must not open it again;
  // every other click stays, in its order.
  std::vector<MSG> held;
  MSG msg;
  while (PeekMessageA(&msg, nullptr, WM_LBUTTONDOWN, WM_MBUTTONDBLCLK, PM_REMOVE | PM_NOYIELD)) {
    if (msg.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(msg.wParam));
      break;
    }
    bool drop = false;
    switch (msg.message) {
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK:
      case WM_RBUTTONDOWN:
      case WM_RBUTTONDBLCLK:
      case WM_MBUTTONDOWN:
      case WM_MBUTTONDBLCLK: {
        POINT p{static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam))};
        if (msg.hwnd) ::ClientToScreen(msg.hwnd, &p);
        drop = ControlUnder(p) == this;
        break;
      }
    }
    if (!drop) held.push_back(msg);
  }
  for (const MSG& m : held) PostMessageA(m.hwnd, m.message, m.wParam, m.lParam);
}

// ---- keys, groups, state changes

bool TToolbarButton::CanClickByKey() {
  TCustomForm* form = GetParentForm();
  if (!form || !GetEnabled() || !GetVisible()) return false;
  for (TWinControl* p = GetParent(); p; p = p->GetParent()) {
    if (!p->GetVisible() || !p->GetEnabled()) return false;
    if (p == form) break;
  }
  return true;
}

void TToolbarButton::SetDown(bool value) {
  if (FGroupIndex == 0) value = false;
  if (value == FDown) return;
  if (FDown && !FAllowAllUp) return;
  FDown = value;
  FState = !GetEnabled() ? psDisabled : value ? psExclusive : psUp;
  RequestRepaint(true);
  if (value) SyncGroup();
}

void TToolbarButton::SyncGroup() {
  if (FGroupIndex == 0 || !GetParent()) return;
  TWinControl* parent = GetParent();
  for (int i = 0; i < parent->ControlCount(); ++i) {
    auto* other = dynamic_cast<TToolbarButton*>(parent->Controls(i));
    if (!other || other == this || other->FGroupIndex != FGroupIndex) continue;
    if (FDown && other->FDown) {
      other->FDown = false;
      other->FState = psUp;
      other->RequestRepaint(true);
    }
    other->FAllowAllUp = FAllowAllUp;
  }
}

void TToolbarButton::EnabledChanged() {
  if (!GetEnabled()) {
    FState = psDisabled;
    FHot = false;
    FTracking = false;
    StopHotTracking();
    Perform(WM_CANCELMODE);
  } else if (FState == psDisabled) {
    FState = FDown && FGroupIndex != 0 ? psExclusive : psUp;
  }
  RequestRepaint(true);
}

void TToolbarButton::WndProc(TMessage& m) {
  switch (m.Msg) {
    case WM_LBUTTONDBLCLK: {
      const std::shared_ptr<bool> alive = FAlive;
      TGraphicControl::WndProc(m);
      if (*alive && FDown && OnDblClick) OnDblClick(this);
      return;
    }
    case WM_CANCELMODE:
    case CM_CANCELMODE:
      FreeRepeatTimer();
      if (FTracking) {
        FTracking = false;
        LeaveHot();
      }
      if (MouseCapture()) SetMouseCapture(false);
      TGraphicControl::WndProc(m);
      return;
    case CM_DIALOGCHAR:
      if (IsAccel(static_cast<char>(m.WParam), GetText()) && CanClickByKey() && FDisplayMode != dmGlyphOnly) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    case CM_DIALOGKEY: {
      const bool modifiers =
          GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
      if (((m.WParam == VK_RETURN && Default) || (m.WParam == VK_ESCAPE && Cancel)) && !modifiers &&
          CanClickByKey()) {
        Click();
        m.Result = 1;
        return;
      }
      break;
    }
    case CM_FONTCHANGED:
    case CM_TEXTCHANGED:
      RequestRepaint(true);
      return;
    case CM_SYSCOLORCHANGE:
      TGraphicControl::WndProc(m);
      if (g_dither && (GetSysColor(COLOR_BTNFACE) != g_ditherFace || GetSysColor(COLOR_BTNHIGHLIGHT) != g_ditherLight))
        g_dither.reset();
      FGlyph.ForgetImages();
      FGlyph.MakeStateImage(FState);
      return;
    case CM_MOUSEENTER:
    case CM_MOUSELEAVE:
      // Hot tracking has rules of its own.
      return;
  }
  TGraphicControl::WndProc(m);
}

HPALETTE TToolbarButton::GetPalette() { return FGlyph.Glyph()->Empty() ? nullptr : FGlyph.Glyph()->GetPalette(); }

void TToolbarButton::Loaded() {
  TGraphicControl::Loaded();
  FGlyph.MakeStateImage(GetEnabled() ? psUp : psDisabled);
}

void TToolbarButton::Notification(TComponent* component, TOperation operation) {
  TGraphicControl::Notification(component, operation);
  if (operation != opRemove) return;
  if (component == FDropdownMenu) {
    FDropdownMenu = nullptr;
    UpdateUsesDropdown();
  }
  if (component == GetImages()) SetImages(nullptr);
}

// ---- properties

void TToolbarButton::SetAlignment(TAlignment value) {
  if (value == FAlignment) return;
  FAlignment = value;
  RequestRepaint(true);
}

void TToolbarButton::SetAllowAllUp(bool value) {
  if (value == FAllowAllUp) return;
  FAllowAllUp = value;
  SyncGroup();
}

void TToolbarButton::SetGroupIndex(int value) {
  if (value == FGroupIndex) return;
  FGroupIndex = value;
  SyncGroup();
}

void TToolbarButton::SetDisplayMode(TButtonDisplayMode value) {
  if (value == FDisplayMode) return;
  FDisplayMode = value;
  RequestRepaint(true);
}

void TToolbarButton::SetDropdownAlways(bool value) {
  if (value == FDropdownAlways) return;
  FDropdownAlways = value;
  UpdateUsesDropdown();
}

void TToolbarButton::SetDropdownArrow(bool value) {
  if (value == FDropdownArrow) return;
  FDropdownArrow = value;
  RequestRepaint(true);
}

void TToolbarButton::SetDropdownArrowWidth(int value) {
  value = std::max(value, 7);
  if (value == FDropdownArrowWidth) return;
  const int old = FDropdownArrowWidth;
  FDropdownArrowWidth = value;
  if (!ComponentState.Contains(csLoading) && FDropdownCombo)
    SetBounds(GetLeft(), GetTop(), GetWidth() + value - old, GetHeight());
  RequestRepaint(true);
}

void TToolbarButton::SetDropdownCombo(bool value) {
  if (value == FDropdownCombo) return;
  FDropdownCombo = value;
  if (!ComponentState.Contains(csLoading)) {
    const int part = FDropdownArrowWidth + 2;
    SetBounds(GetLeft(), GetTop(), value ? GetWidth() + part : std::max(1, GetWidth() - part), GetHeight());
  }
  RequestRepaint(true);
}

void TToolbarButton::SetDropdownMenu(TPopupMenu* value) {
  if (value == FDropdownMenu) return;
  if (FDropdownMenu) FDropdownMenu->RemoveFreeNotification(this);
  FDropdownMenu = value;
  if (value) {
    value->FreeNotification(this);
    if (!g_dropdownList) g_dropdownList = std::make_unique<TDropdownList>(nullptr);
    g_dropdownList->RegisterMenu(value);
  }
  UpdateUsesDropdown();
}

void TToolbarButton::SetFlat(bool value) {
  if (value == FFlat) return;
  FFlat = value;
  UpdateOpaqueStyle();
  RequestRepaint(true);
}

void TToolbarButton::SetOpaque(bool value) {
  if (value == FOpaque) return;
  FOpaque = value;
  UpdateOpaqueStyle();
  Invalidate();
}

void TToolbarButton::SetNoBorder(bool value) {
  if (value == FNoBorder) return;
  FNoBorder = value;
  Invalidate();
}

void TToolbarButton::SetHighlightWhenDown(bool value) {
  if (value == FHighlightWhenDown) return;
  FHighlightWhenDown = value;
  if (FDown) RequestRepaint(true);
}

void TToolbarButton::SetMargin(int value) {
  if (value < -1 || value == FMargin) return;
  FMargin = value;
  RequestRepaint(true);
}

void TToolbarButton::SetSpacing(int value) {
  if (value == FSpacing) return;
  FSpacing = value;
  RequestRepaint(true);
}

void TToolbarButton::SetLayout(TButtonLayout value) {
  if (value == FLayout) return;
  FLayout = value;
  RequestRepaint(true);
}

void TToolbarButton::SetWordWrap(bool value) {
  if (value == FWordWrap) return;
  FWordWrap = value;
  RequestRepaint(true);
}

void TToolbarButton::SetGlyph(TBitmap* value) { FGlyph.SetGlyph(value); }
void TToolbarButton::SetGlyphMask(TBitmap* value) { FGlyph.SetGlyphMask(value); }
void TToolbarButton::SetNumGlyphs(int value) { FGlyph.SetNumGlyphs(std::clamp(value, 1, 5)); }
void TToolbarButton::SetImageIndex(int value) { FGlyph.SetImageIndex(value); }
void TToolbarButton::SetOldDisabledStyle(bool value) { FGlyph.SetOldDisabledStyle(value); }

void TToolbarButton::SetImages(TCustomImageList* value) {
  if (value == GetImages()) return;
  if (TCustomImageList* old = GetImages()) old->RemoveFreeNotification(this);
  FGlyph.SetImages(value);
  if (value) value->FreeNotification(this);
}

// ---- painting

void TToolbarButton::Paint() {
  const int w = GetWidth(), h = GetHeight();
  if (w <= 0 || h <= 0) return;
  TCanvas* target = Canvas();
  const bool buffered = FOpaque || !FFlat;
  std::unique_ptr<TBitmap> buffer;
  TCanvas* canvas = target;
  if (buffered) {
    buffer = std::make_unique<TBitmap>(w, h);
    canvas = buffer->Canvas();
    canvas->Brush()->SetColor(GetColor());
    canvas->FillRect({0, 0, w, h});
  }
  canvas->Font()->Assign(Font());
  HDC dc = canvas->Handle();

  RECT r{0, 0, w, h};
  const bool isDown = FState == psDown || FState == psExclusive;
  const bool comboShown = FDropdownCombo && FUsesDropdown;
  const bool pushed = FState == psExclusive || (FState == psDown && !(comboShown && FPressedOnArrow));
  const bool border = !FNoBorder && (!FFlat || isDown || (FHot && FState != psDisabled));
  auto edge = [&](RECT e, bool sunken) {
    if (FFlat)
      DrawEdge(dc, &e, sunken ? BDR_SUNKENOUTER : BDR_RAISEDINNER, BF_RECT);
    else
      DrawEdge(dc, &e, sunken ? EDGE_SUNKEN : EDGE_RAISED, BF_RECT | BF_SOFT | BF_MIDDLE);
  };
  const int aw = FDropdownArrowWidth;
  if (comboShown) {
    if (border) edge({w - 2 - aw, 0, w - 2, h}, isDown && FPressedOnArrow);
    r.right -= aw + 2;
  }
  if (border) edge(r, pushed);
  if (!FNoBorder) InflateRect(&r, FFlat ? -1 : -2, FFlat ? -1 : -2);
  POINT offset{0, 0};
  if (pushed) {
    if (FState == psExclusive && (!FFlat || !FHot) && !FPressedOnArrow && FHighlightWhenDown) {
      HBRUSH brush = CreatePatternBrush(DitherPattern()->Handle());
      FillRect(dc, &r, brush);
      DeleteObject(brush);
    }
    offset = {1, 1};
  }
  FGlyph.PaintContent(canvas, r, FState, FDropdownArrow && !FDropdownCombo && FUsesDropdown, aw, FMargin, FSpacing,
                      FLayout, FAlignment, FWordWrap, GetText(), FDisplayMode != dmGlyphOnly,
                      FDisplayMode != dmTextOnly, offset);
  if (comboShown) TButtonGlyph::DrawArrowMark(canvas, w - aw - 2, h / 2 - 1, aw, FState);
  if (buffered) BitBlt(target->Handle(), 0, 0, w, h, dc, 0, 0, SRCCOPY);
}

void RegisterToolbarButtonClasses() { RegisterClasses({&TToolbarButton::StaticClass()}); }

}  // namespace dialora

using namespace classlib;
using namespace dialora;

CLASSLIB_DESCRIBE(TGlyphList, c) {}
CLASSLIB_DESCRIBE(TDropdownList, c) {}

CLASSLIB_DESCRIBE(TToolbarButton, c) {
  using B = TToolbarButton;
  c.Property("Alignment", &B::GetAlignment, &B::SetAlignment).Default(taCenter);
  c.Property("AllowAllUp", &B::GetAllowAllUp, &B::SetAllowAllUp).Default(false);
  c.Property("Cancel", &B::Cancel).Default(false);
  c.Property("GroupIndex", &B::GetGroupIndex, &B::SetGroupIndex).Default(0);
  c.Property("Default", &B::Default).Default(false);
  c.Property("DisplayMode", &B::GetDisplayMode, &B::SetDisplayMode).Default(dmBoth);
  c.Property("Down", &B::GetDown, &B::SetDown).Default(false);
  c.Property("DropdownAlways", &B::GetDropdownAlways, &B::SetDropdownAlways).Default(false);
  c.Property("DropdownArrow", &B::GetDropdownArrow, &B::SetDropdownArrow).Default(true);
  c.Property("DropdownArrowWidth", &B::GetDropdownArrowWidth, &B::SetDropdownArrowWidth).Default(9);
  c.Property("DropdownCombo", &B::GetDropdownCombo, &B::SetDropdownCombo).Default(false);
  c.Property("DropdownMenu", &B::GetDropdownMenu, &B::SetDropdownMenu);
  c.Property("Flat", &B::GetFlat, &B::SetFlat).Default(true);
  c.Property("Glyph", &B::Glyph, &B::SetGlyph);
  c.Property("GlyphMask", &B::GlyphMask, &B::SetGlyphMask);
  c.Property("HighlightWhenDown", &B::GetHighlightWhenDown, &B::SetHighlightWhenDown).Default(true);
  c.Property("ImageIndex", &B::GetImageIndex, &B::SetImageIndex).Default(-1);
  c.Property("Images", &B::GetImages, &B::SetImages);
  c.Property("Layout", &B::GetLayout, &B::SetLayout).Default(blGlyphLeft);
  c.Property("Margin", &B::GetMargin, &B::SetMargin).Default(-1);
  c.Property("ModalResult", &B::ModalResult).Default(0);
  c.Property("NoBorder", &B::GetNoBorder, &B::SetNoBorder).Default(false);
  c.Property("NumGlyphs", &B::GetNumGlyphs, &B::SetNumGlyphs).Default(1);
  c.Property("OldDisabledStyle", &B::GetOldDisabledStyle, &B::SetOldDisabledStyle).Default(false);
  c.Property("Opaque", &B::GetOpaque, &B::SetOpaque).Default(true);
  c.Property("Repeating", &B::Repeating).Default(false);
  c.Property("RepeatDelay", &B::RepeatDelay).Default(400);
  c.Property("RepeatInterval", &B::RepeatInterval).Default(100);
  c.Property("ShowBorderWhenInactive", &B::ShowBorderWhenInactive).Default(false);
  c.Property("Spacing", &B::GetSpacing, &B::SetSpacing).Default(4);
  c.Property("Version", &B::GetVersion, &B::SetVersion).Stored(false);
  c.Property("WordWrap", &B::GetWordWrap, &B::SetWordWrap).Default(false);
  c.Property("OnDropdown", &B::OnDropdown);
  c.Property("OnMouseExit", &B::OnMouseExit);
}
