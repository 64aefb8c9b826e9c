// Helpers the support components share: command-line words (portable), and
// on Windows drawing, memory, message and window helpers.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dialora {

// --- Command lines ------------------------------------------------------------
// Reads the word that starts at or after `pos` (0-based) into `word` and
// answers the position after it. Blanks and empty "" pairs before the word
// are skipped; a double quote opens a stretch that may hold blanks, up to the
// next quote; the quotes are not part of the word.
std::size_t NextCommandWord(std::string_view text, std::size_t pos, std::string& word);
// Words until the first empty one.
int CountCommandWords(std::string_view text);
// Word n, from 0 (the program); empty when there is none.
std::string NthCommandWord(std::string_view text, int n);
// Word 0, and words 1 to n-1 joined by blanks, a word holding a blank quoted again.
void SplitProgramAndParams(std::string_view commandLine, std::string& program, std::string& params);

// --- Memory (portable part) -----------------------------------------------------
// Address arithmetic for the image codecs, which also build natively.
inline void* OffsetPointer(void* p, std::ptrdiff_t n) { return static_cast<char*>(p) + n; }
inline const void* OffsetPointer(const void* p, std::ptrdiff_t n) { return static_cast<const char*>(p) + n; }

}  // namespace dialora

#ifdef _WIN32
#include <classlib/Controls.h>
#include <classlib/Graphics.h>
#include <classlib/ImgList.h>

namespace dialora {

// Transparent colours of the drawing helpers besides a real colour.
inline constexpr classlib::TColor TransparentNone = classlib::clNone;       // no transparency
inline constexpr classlib::TColor TransparentDefault = classlib::clDefault;  // the bitmap's bottom-left pixel

// --- Drawing --------------------------------------------------------------------
// What lies under `control` (its parent's background and the window-less
// siblings below it) painted into `canvas`.
void PaintParentBackground(classlib::TControl* control, classlib::TCanvas* canvas);
// True while PaintParentBackground paints what lies under `control`: the
// parent paints its windowless children as well, and the control itself
// must then draw nothing.
bool IsPaintingParentBackground(const classlib::TControl* control);
// A stretched copy in which source pixels of `transparent` leave the destination as it is.
void StretchBltMasked(HDC dst, int x, int y, int w, int h, HDC src, int sx, int sy, int sw, int sh,
                      classlib::TColor transparent, HPALETTE palette);
// Sizes below 1 stand for the bitmap's own.
void DrawBitmapTransparent(classlib::TCanvas* dst, classlib::TBitmap* bitmap, classlib::TColor transparent,
                           int x, int y, int w, int h, int sx = 0, int sy = 0, int sw = 0, int sh = 0);
void DrawBitmapRectTransparent(classlib::TCanvas* dst, int x, int y, int w, int h, const RECT& source,
                               classlib::TBitmap* bitmap, classlib::TColor transparent);
// A new bitmap of the same size with the picture embossed on `back`.
classlib::TBitmap* MakeDisabledBitmap(classlib::TBitmap* bitmap, classlib::TColor transparent,
                                      classlib::TColor back, bool highlight, classlib::TColor shadow,
                                      classlib::TColor highlightColor);
classlib::TBitmap* MakeDisabledButtonBitmap(classlib::TBitmap* bitmap, classlib::TColor transparent);
void DrawDisabledListImage(classlib::TCustomImageList* images, classlib::TCanvas* canvas, int x, int y,
                           int index, classlib::TColor highlightColor, classlib::TColor shadow, bool highlight);
// 8 x 8: color1, with color2 where x and y are both even or both odd.
classlib::TBitmap* MakeCheckerBrushBitmap(classlib::TColor color1, classlib::TColor color2);
inline int RectWidth(const RECT& r) { return r.right - r.left; }
inline int RectHeight(const RECT& r) { return r.bottom - r.top; }
// The colour as RGB, palette-relative.
classlib::TColor ToPaletteRelativeColor(classlib::TColor color);
// The text, or its start followed by "..." so that it fits `maxWidth`.
std::string FitTextWithEllipsis(const std::string& text, classlib::TCanvas* canvas, int maxWidth);

// --- Memory ----------------------------------------------------------------------
// A zero-filled block from the global heap; none for a size below 1.
void* AllocZeroedBlock(int size);
void FreeBlock(void*& block);
bool SameBytes(const void* a, const void* b, std::size_t count);
void CopyBytes(const void* source, void* dest, std::size_t count);

// --- Messages and windows --------------------------------------------------------
// Removes one queued message of that number for the window; a removed quit
// request is posted again.
void RemoveQueuedMessage(HWND wnd, UINT msg);
void BringWindowToFront(HWND wnd, bool restore);
bool IsActiveWindowOfThisThread();
// Raises EOSError "Win32 Error.  Code: %d.\n%s" for a non-zero code.
void RaiseOnWin32Error(DWORD code);
// Says "Function not yet implemented" and ends the operation silently.
[[noreturn]] void ReportNotImplemented();

}  // namespace dialora
#endif
