#include "classlib/Clipbrd.h"

#include <algorithm>
#include <cstring>
#include <memory>

#include "classlib/Controls.h"
#include "classlib/WinApi.h"

namespace classlib {

UINT RegisterClipboardFormatName(const std::string& name) { return RegisterClipboardFormatA(name.c_str()); }

TClipboard::~TClipboard() {
  if (FOpenRefCount > 0) {
    FOpenRefCount = 1;
    Close();
  }
}

void TClipboard::Open() {
  if (FOpenRefCount++ > 0) return;
  FWindow = AllocateHWnd([](TMessage& m) { m.Result = DefWindowProcA(nullptr, m.Msg, m.WParam, m.LParam); });
  // Another program may hold the clipboard for a moment.
  for (int attempt = 0; attempt < 10; ++attempt) {
    if (OpenClipboard(FWindow)) {
      FEmptied = false;
      return;
    }
    Sleep(10);
  }
  FOpenRefCount = 0;
  DeallocateHWnd(FWindow);
  FWindow = nullptr;
  throw EClipboardError("Cannot open clipboard");
}

void TClipboard::Close() {
  if (FOpenRefCount == 0 || --FOpenRefCount > 0) return;
  CloseClipboard();
  DeallocateHWnd(FWindow);
  FWindow = nullptr;
  FEmptied = false;
}

void TClipboard::Adding() {
  // What is set while the clipboard is open replaces all that was there before.
  if (!FEmptied) {
    EmptyClipboard();
    FEmptied = true;
  }
}

void TClipboard::Clear() {
  Open();
  EmptyClipboard();
  FEmptied = true;
  Close();
}

bool TClipboard::HasFormat(UINT format) { return IsClipboardFormatAvailable(format) != FALSE; }

int TClipboard::FormatCount() { return CountClipboardFormats(); }

UINT TClipboard::Formats(int index) {
  Open();
  UINT format = 0;
  for (int i = 0; (format = EnumClipboardFormats(format)) != 0; ++i)
    if (i == index) break;
  Close();
  if (format == 0) throw EListError("Clipboard format index out of bounds");
  return format;
}

void TClipboard::SetBuffer(UINT format, const void* data, size_t size) {
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE | GMEM_DDESHARE, std::max<size_t>(size, 1));
  if (!memory) throw EClipboardError("Out of memory for the clipboard");
  if (void* p = GlobalLock(memory)) {
    if (size) std::memcpy(p, data, size);
    GlobalUnlock(memory);
  }
  SetAsHandle(format, memory);
}

std::string TClipboard::GetBuffer(UINT format) {
  std::string result;
  Open();
  if (HANDLE h = GetClipboardData(format)) {
    if (const void* p = GlobalLock(h)) {
      result.assign(static_cast<const char*>(p), GlobalSize(h));
      GlobalUnlock(h);
    }
  }
  Close();
  return result;
}

std::string TClipboard::GetAsText() {
  std::string text = GetBuffer(CF_TEXT);
  // The block may be longer than its text.
  const size_t end = text.find('\0');
  if (end != std::string::npos) text.resize(end);
  return text;
}

void TClipboard::SetAsText(const std::string& text) { SetBuffer(CF_TEXT, text.c_str(), text.size() + 1); }

HANDLE TClipboard::GetAsHandle(UINT format) {
  Open();
  HANDLE h = GetClipboardData(format);
  Close();
  return h;
}

void TClipboard::SetAsHandle(UINT format, HANDLE value) {
  Open();
  Adding();
  const bool ok = SetClipboardData(format, value) != nullptr;
  Close();
  if (!ok) {
    // Refused data stay ours to free.
    if (format == CF_BITMAP || format == CF_PALETTE) DeleteObject(value);
    else GlobalFree(value);
    throw EClipboardError("Cannot put the data on the clipboard");
  }
}

namespace {
// Keeps the clipboard open for a block, exceptions included.
struct TClipboardOpen {
  explicit TClipboardOpen(TClipboard* c) : clipboard(c) { clipboard->Open(); }
  ~TClipboardOpen() { clipboard->Close(); }
  TClipboard* clipboard;
};
}  // namespace

void TClipboard::Assign(TPersistent* source) {
  TGraphic* graphic = nullptr;
  if (auto* picture = dynamic_cast<TPicture*>(source)) graphic = picture->Graphic();
  else graphic = dynamic_cast<TGraphic*>(source);
  if (!graphic) {
    if (dynamic_cast<TPicture*>(source)) throw EClipboardError("The picture is empty");
    TPersistent::Assign(source);
    return;
  }
  if (graphic->Empty()) throw EClipboardError("The picture is empty");
  TClipboardOpen open(this);
  Adding();
  // The graphic's own format first (a class may put further formats on the
  // clipboard itself while it is open), then, for an image that is not a
  // bitmap, a bitmap of it that every program can paste.
  UINT format = 0;
  if (dynamic_cast<TBitmap*>(graphic) || TPicture::ClipboardFormatOf(graphic->ClassType())) {
    HANDLE data = nullptr;
    HPALETTE palette = nullptr;
    graphic->SaveToClipboardFormat(format, data, palette);
    if (data) SetAsHandle(format, data);
    if (palette) SetAsHandle(CF_PALETTE, palette);
  }
  if (format != CF_DIB && format != CF_BITMAP) {
    TBitmap image(graphic->GetWidth(), graphic->GetHeight());
    image.Canvas()->Draw(0, 0, graphic);
    Assign(&image);
  }
}

void TClipboard::AssignTo(TPersistent* dest) {
  auto* picture = dynamic_cast<TPicture*>(dest);
  auto* graphic = dynamic_cast<TGraphic*>(dest);
  if (!picture && !graphic) {
    TPersistent::AssignTo(dest);
    return;
  }
  TClipboardOpen open(this);
  // The first format on the clipboard that the picture (or the graphic's
  // class) reads: programs put their richest format first.
  UINT format = 0;
  while ((format = EnumClipboardFormats(format)) != 0) {
    const TClass* cls = TPicture::ClipboardFormatClass(format);
    if (cls && (picture || graphic->ClassType().InheritsFrom(*cls))) break;
  }
  if (!format) throw EClipboardError("The clipboard holds no picture");
  HANDLE data = GetClipboardData(format);
  auto palette = static_cast<HPALETTE>(IsClipboardFormatAvailable(CF_PALETTE) ? GetClipboardData(CF_PALETTE) : nullptr);
  if (picture) picture->LoadFromClipboardFormat(format, data, palette);
  else graphic->LoadFromClipboardFormat(format, data, palette);
}

TClipboard* Clipboard() {
  static std::unique_ptr<TClipboard> clipboard = std::make_unique<TClipboard>();
  return clipboard.get();
}

}  // namespace classlib
