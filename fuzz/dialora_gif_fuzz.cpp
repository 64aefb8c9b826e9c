// GIF files from arbitrary bytes: the reader and the decoder must end on
// every input without reading out of range or asking for huge buffers, and
// refuse damage only with their own errors; what they read must write and
// read back.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "GifImage.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace dialora;
  for (bool tolerant : {true, false}) {
    TGIFImageDesc image;
    std::vector<TGIFFrameDesc> frames;
    try {
      ReadGIFBytes(data, size, image, frames, tolerant);
    } catch (const classlib::Exception&) {
    }
    std::vector<TGIFFrameDesc*> written;
    for (TGIFFrameDesc& f : frames) {
      TGIFItem& item = *f.Item;
      try {
        std::vector<std::uint8_t> pixels(FramePixelBytes(item.Width, item.Height, 8));
        item.ImageData.SetPosition(0);
        DecodeLZW(item.ImageData, item.Width, item.Height, 8, f.Interlaced, item.BitsPerPixel, pixels.data(), tolerant);
      } catch (const classlib::EInvalidGraphicOperation&) {
        if (tolerant && item.Width * std::int64_t(item.Height) < 1 << 20) __builtin_trap();
      }
      if (f.HasImageData()) written.push_back(&f);
    }
    if (written.empty()) continue;
    classlib::TMemoryStream out;
    try {
      WriteGIFStream(out, image, written);
    } catch (const classlib::EInvalidGraphicOperation&) {
      continue;  // a colour table that is no power of 2 cannot be written
    }
    TGIFImageDesc again;
    std::vector<TGIFFrameDesc> back;
    ReadGIFBytes(static_cast<const std::uint8_t*>(out.Memory()), static_cast<std::size_t>(out.Size()), again, back, true);
    if (back.size() != written.size()) __builtin_trap();
  }
  return 0;
}
