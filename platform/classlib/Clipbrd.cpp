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

void TClipboard::Assign(TPersistent* source) {
  TGraphic* graphic = nullptr;
  if (auto* picture = dynamic_cast<TPicture*>(source)) graphic = picture->Graphic();
  else graphic = dynamic_cast<TGraphic*>(source);
  if (auto* bitmap = dynamic_cast<TBitmap*>(graphic)) {
    // The device-independent form (a bitmap file without its file header)
    // is what every program can read.
    TMemoryStream stream;
    bitmap->SaveToStream(&stream);
    const auto* bytes = static_cast<const char*>(stream.Memory());
    if (stream.Size() <= static_cast<int64_t>(sizeof(BITMAPFILEHEADER))) throw EClipboardError("The bitmap is empty");
    SetBuffer(CF_DIB, bytes + sizeof(BITMAPFILEHEADER), static_cast<size_t>(stream.Size()) - sizeof(BITMAPFILEHEADER));
    return;
  }
  if (auto* icon = dynamic_cast<TIcon*>(graphic); icon && !icon->Empty()) {
    // An icon goes as a bitmap of itself.
    TBitmap image(icon->GetWidth(), icon->GetHeight());
    image.Canvas()->FillRect({0, 0, icon->GetWidth(), icon->GetHeight()});
    DrawIconEx(image.Canvas()->Handle(), 0, 0, icon->Handle(), 0, 0, 0, nullptr, DI_NORMAL);
    Assign(&image);
    return;
  }
  TPersistent::Assign(source);
}

void TClipboard::AssignTo(TPersistent* dest) {
  TBitmap* bitmap = dynamic_cast<TBitmap*>(dest);
  if (auto* picture = dynamic_cast<TPicture*>(dest)) bitmap = picture->Bitmap();
  if (!bitmap) {
    TPersistent::AssignTo(dest);
    return;
  }
  const std::string dib = GetBuffer(CF_DIB);
  if (dib.size() < sizeof(BITMAPINFOHEADER)) throw EClipboardError("The clipboard holds no picture");
  const auto* info = reinterpret_cast<const BITMAPINFOHEADER*>(dib.data());
  const DWORD colors = info->biBitCount <= 8 ? (info->biClrUsed ? info->biClrUsed : 1u << info->biBitCount) : 0;
  const DWORD masks = info->biCompression == BI_BITFIELDS && info->biSize == sizeof(BITMAPINFOHEADER) ? 12 : 0;
  BITMAPFILEHEADER fh{};
  fh.bfType = 0x4D42;
  fh.bfSize = static_cast<DWORD>(sizeof fh + dib.size());
  fh.bfOffBits = static_cast<DWORD>(sizeof fh + info->biSize + masks + colors * sizeof(RGBQUAD));
  TMemoryStream stream;
  stream.WriteBuffer(&fh, sizeof fh);
  stream.WriteBuffer(dib.data(), static_cast<int>(dib.size()));
  stream.SetPosition(0);
  bitmap->LoadFromStream(&stream);
}

TClipboard* Clipboard() {
  static std::unique_ptr<TClipboard> clipboard = std::make_unique<TClipboard>();
  return clipboard.get();
}

}  // namespace classlib
