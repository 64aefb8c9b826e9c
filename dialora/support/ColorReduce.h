// Colour reduction: true-colour pictures mapped to at most 256 colours (the
// mapping needs no window), and on Windows bitmaps turned into
// device-independent bitmaps of 1, 4, 8 or 24 bits in a memory stream.
#pragma once

#include <cstdint>

namespace dialora {

// Mapping methods, numbered as callers pass them.
enum TMappingMethod {
  mmHistogram = 0,   // the most frequent colours
  mmMedianCut = 1,   // up to 256 boxes of similar colours
  mmTrunc784 = 2,    // fixed 7 x 8 x 4 levels, 224 colours
  mmTrunc666 = 3,    // fixed 6 x 6 x 6 levels, 216 colours
  mmTripel = 4,      // three ramps, one channel per pixel by position
  mmGrayscale = 5,   // 256 greys
};

// The method of conversions that name none.
inline int DefaultMappingMethod = mmHistogram;

// A colour table entry as a device-independent bitmap holds it.
struct TDibColor {
  std::uint8_t Blue = 0, Green = 0, Red = 0, Reserved = 0;
};

// Maps bottom-up 24-bit rows (blue, green, red, padded to 4 bytes) to 8-bit
// index rows (padded to 4 bytes) with the method's colour table of 256
// entries; `colors` is how many the histogram may take (2, 16 or 256). The
// number of table entries the picture uses.
int MapTrueColorPixels(const std::uint8_t* source, int width, int height, int method, int colors,
                       std::uint8_t* target, TDibColor table[256]);

}  // namespace dialora

#ifdef _WIN32
#include <classlib/Graphics.h>

namespace dialora {

// The bitmap as a DIB of `format` (pf1bit, pf4bit, pf8bit or pf24bit) in a
// new memory stream at position 0, owned by the caller; 8- and 24-bit
// targets are mapped by `method`. Raises EInvalidGraphic "Bitmap image is
// not valid" for a bitmap without handle; other formats say "Function not
// yet implemented" and end silently.
classlib::TMemoryStream* BitmapToMemoryStream(classlib::TBitmap* bitmap, classlib::TPixelFormat format,
                                              int method);
// 2 or fewer colours: 1 bit, up to 16: 4 bits, up to 256: 8 bits, else 24
// bits, with the default method.
classlib::TMemoryStream* BitmapToMemory(classlib::TBitmap* bitmap, int colors);

}  // namespace dialora
#endif
