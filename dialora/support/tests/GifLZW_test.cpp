// The GIF LZW codec: pictures of every depth come back as they went in,
// hand-packed code streams decode as the format says, and damaged data is
// read as far as it goes or refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "GifImage.h"

namespace dialora {
namespace {

using classlib::TMemoryStream;
using Bytes = std::vector<std::uint8_t>;

// A bottom-up DIB of `bits` per pixel whose pixel (x, y from the top) is f(x, y).
template <class F>
Bytes MakePixels(int w, int h, int bits, F f) {
  const auto stride = static_cast<std::size_t>(DibStride(w, bits));
  Bytes px(stride * h, 0);
  for (int y = 0; y < h; ++y) {
    std::uint8_t* line = px.data() + stride * (h - 1 - y);
    for (int x = 0; x < w; ++x) {
      const unsigned p = f(x, y) & ((1u << bits) - 1);
      if (bits == 8) line[x] = std::uint8_t(p);
      else if (bits == 4) line[x / 2] |= std::uint8_t(x % 2 ? p : p << 4);
      else line[x / 8] |= std::uint8_t(p << (7 - x % 8));
    }
  }
  return px;
}

Bytes Encode(int w, int h, int bits, const Bytes& px, bool interlaced = false) {
  TMemoryStream out;
  EncodeLZW(out, w, h, bits, px.data(), interlaced);
  const auto* p = static_cast<const std::uint8_t*>(out.Memory());
  return Bytes(p, p + out.Size());
}

// Decodes into a buffer first filled with `fill`; the damage flag in `damaged`.
Bytes Decode(const Bytes& data, int w, int h, int bits, int colorBits, bool& damaged, bool interlaced = false,
             bool tolerant = true, std::uint8_t fill = 0) {
  TMemoryStream in;
  in.WriteBuffer(data.data(), int(data.size()));
  in.SetPosition(0);
  Bytes px(static_cast<std::size_t>(DibStride(w, bits)) * h, fill);
  damaged = DecodeLZW(in, w, h, bits, interlaced, colorBits, px.data(), tolerant);
  return px;
}

// Codes of the given widths packed least significant bit first into one
// minimum-code-size byte, sub-blocks of up to 255 bytes and a zero block.
Bytes PackCodes(int codeSize, const std::vector<std::pair<int, int>>& codes) {
  Bytes bytes;
  std::uint32_t acc = 0;
  int bits = 0;
  for (auto [code, width] : codes) {
    acc |= std::uint32_t(code) << bits;
    bits += width;
    while (bits >= 8) bytes.push_back(std::uint8_t(acc)), acc >>= 8, bits -= 8;
  }
  if (bits) bytes.push_back(std::uint8_t(acc));
  Bytes out{std::uint8_t(codeSize)};
  for (std::size_t i = 0; i < bytes.size(); i += 255) {
    const std::size_t n = std::min<std::size_t>(255, bytes.size() - i);
    out.push_back(std::uint8_t(n));
    out.insert(out.end(), bytes.begin() + i, bytes.begin() + i + n);
  }
  out.push_back(0);
  return out;
}

// The codes of encoded data, each with the width a decoder reads it at.
std::vector<std::pair<int, int>> ScanCodes(const Bytes& data) {
  Bytes joined;
  for (std::size_t i = 1; i < data.size() && data[i];) {
    const std::size_t n = data[i];
    joined.insert(joined.end(), data.begin() + i + 1, data.begin() + i + 1 + n);
    i += 1 + n;
  }
  const int size = data[0], clear = 1 << size;
  int width = size + 1, next = clear + 2, bit = 0;
  bool first = true;
  std::vector<std::pair<int, int>> codes;
  while (bit + width <= int(joined.size()) * 8) {
    int code = 0;
    for (int b = 0; b < width; ++b, ++bit) code |= ((joined[bit / 8] >> (bit % 8)) & 1) << b;
    codes.push_back({code, width});
    if (code == clear + 1) break;
    if (code == clear) {
      width = size + 1, next = clear + 2, first = true;
    } else if (first) {
      first = false;
    } else if (next < 4096 && ++next == 1 << width && width < 12) {
      ++width;
    }
  }
  return codes;
}

TEST(GifLZW, PicturesComeBackAsTheyWent) {
  struct Case {
    int w, h, bits;
    const char* kind;
  };
  const Case cases[] = {
      {1, 1, 8, "noise"},   {1, 1, 1, "noise"},   {3, 5, 4, "noise"},   {17, 9, 1, "stripes"},
      {33, 7, 4, "stripes"}, {64, 64, 8, "flat"},  {300, 200, 8, "noise"}, {257, 131, 4, "noise"},
      {199, 77, 1, "noise"}, {640, 480, 8, "stripes"}, {1000, 1, 8, "noise"}, {1, 300, 1, "stripes"},
  };
  std::mt19937 rng(7);
  for (const Case& c : cases) {
    for (bool interlaced : {false, true}) {
      const std::string kind = c.kind;
      const Bytes px = MakePixels(c.w, c.h, c.bits, [&](int x, int y) -> unsigned {
        if (kind == "flat") return 3;
        if (kind == "stripes") return unsigned((x / 3 + y) % 5);
        return unsigned(rng());
      });
      const Bytes data = Encode(c.w, c.h, c.bits, px, interlaced);
      bool damaged = true;
      const Bytes back = Decode(data, c.w, c.h, c.bits, c.bits, damaged, interlaced, false);
      EXPECT_FALSE(damaged) << c.w << "x" << c.h << " " << c.bits << " " << interlaced;
      EXPECT_EQ(back, px) << c.w << "x" << c.h << " " << c.bits << " " << kind << " " << interlaced;
    }
  }
}

TEST(GifLZW, TwoColourPicturesUseCodeSizeTwoAndThreeBitCodes) {
  const Bytes px = MakePixels(8, 2, 1, [](int x, int) { return unsigned(x & 1); });
  const Bytes data = Encode(8, 2, 1, px);
  ASSERT_GE(data.size(), 3u);
  EXPECT_EQ(data[0], 2);
  EXPECT_EQ(data[2] & 7, 4) << "the clear code of 2-bit tables in 3 bits";
  const auto codes = ScanCodes(data);
  ASSERT_FALSE(codes.empty());
  EXPECT_EQ(codes[0], std::make_pair(4, 3));
}

TEST(GifLZW, FullTableStartsAgainAtNineBits) {
  std::mt19937 rng(3);
  const Bytes px = MakePixels(256, 64, 8, [&](int, int) { return unsigned(rng()); });
  const Bytes data = Encode(256, 64, 8, px);
  const auto codes = ScanCodes(data);
  // Clear, then 4094 - 257 = 3837 strings before the pixel and the clear
  // that start the next table.
  ASSERT_GT(codes.size(), 3841u);
  EXPECT_EQ(codes[0].first, 256);
  EXPECT_EQ(codes[3838].second, 12);
  EXPECT_EQ(codes[3839], std::make_pair(256, 12));
  EXPECT_EQ(codes[3840].second, 9);
  bool damaged = true;
  EXPECT_EQ(Decode(data, 256, 64, 8, 8, damaged), px);
  EXPECT_FALSE(damaged);
}

TEST(GifLZW, FullBufferGivesOneBlockAndTheTerminator) {
  // Look for a picture whose codes take exactly 2040 bits: one full
  // sub-block, and the end adds no short block after it.
  bool found = false;
  for (int bits : {4, 1}) {
    for (int w = 1; w < 3000 && !found; ++w) {
      std::mt19937 rng(w);
      const Bytes px = MakePixels(w, 1, bits, [&](int, int) { return unsigned(rng()); });
      const Bytes data = Encode(w, 1, bits, px);
      int total = 0;
      for (auto [code, width] : ScanCodes(data)) total += width;
      if (total != 2040) continue;
      found = true;
      ASSERT_EQ(data.size(), 258u) << w << " pixels of " << bits << " bits";
      EXPECT_EQ(data[1], 255);
      EXPECT_EQ(data[257], 0);
    }
  }
  EXPECT_TRUE(found);
}

TEST(GifLZW, HandPackedCodesDecode) {
  // Two-colour table, code size 2: clear 4, end 5. Codes 1, 0 make entry 6
  // (1 0); 6 then gives 1 0 and makes 7, and the width grows to 4 bits; 8
  // is the string not yet made (6 and its first pixel: 1 0 1).
  // Pixels: 1 0 1 0 1 0 1.
  const Bytes data = PackCodes(2, {{4, 3}, {1, 3}, {0, 3}, {6, 3}, {8, 4}, {5, 4}});
  bool damaged = true;
  const Bytes px = Decode(data, 7, 1, 8, 1, damaged, false, false);
  EXPECT_FALSE(damaged);
  EXPECT_EQ(px, (Bytes{1, 0, 1, 0, 1, 0, 1, 0}));

  // A clear code in the middle starts the table again; a second clear right
  // after it is allowed too.
  const Bytes again = PackCodes(2, {{4, 3}, {3, 3}, {4, 3}, {4, 3}, {2, 3}, {2, 3}, {5, 3}});
  EXPECT_EQ(Decode(again, 3, 1, 8, 2, damaged, false, false), (Bytes{3, 2, 2, 0}));
  EXPECT_FALSE(damaged);
}

TEST(GifLZW, InterlacedRowsGoToTheirPasses) {
  const int h = 10;
  const Bytes px = MakePixels(2, h, 8, [](int x, int y) { return unsigned(y * 2 + x); });
  const Bytes data = Encode(2, h, 8, px, true);
  bool damaged = true;
  // Read without interlacing, rows come in file order: 0, 8, 4, 2, 6, 1, 3, 5, 7, 9.
  const Bytes fileOrder = Decode(data, 2, h, 8, 8, damaged);
  const int order[h] = {0, 8, 4, 2, 6, 1, 3, 5, 7, 9};
  for (int i = 0; i < h; ++i) EXPECT_EQ(fileOrder[4 * (h - 1 - i)], order[i] * 2) << i;
  EXPECT_EQ(Decode(data, 2, h, 8, 8, damaged, true), px);

  // A single row: the passes that start below it are skipped.
  const Bytes one = MakePixels(5, 1, 4, [](int x, int) { return unsigned(x + 1); });
  EXPECT_EQ(Decode(Encode(5, 1, 4, one, true), 5, 1, 4, 4, damaged, true), one);
  EXPECT_FALSE(damaged);
}

TEST(GifLZW, DamagedDataIsReadAsFarAsItGoes) {
  std::mt19937 rng(11);
  const Bytes px = MakePixels(40, 40, 8, [&](int, int) { return unsigned(rng() % 7); });
  const Bytes data = Encode(40, 40, 8, px);

  // Cut inside a sub-block: the first rows are there, the rest keep the fill.
  const Bytes cut(data.begin(), data.begin() + 60);
  bool damaged = false;
  const Bytes back = Decode(cut, 40, 40, 8, 8, damaged, false, false, 0xEE);
  EXPECT_TRUE(damaged);
  EXPECT_EQ(back[back.size() - 1 - 3], px[px.size() - 1 - 3]) << "the top row was decoded";
  EXPECT_EQ(back[0], 0xEE) << "the bottom row was never reached";

  struct Case {
    const char* what;
    Bytes data;
    const char* message;
  };
  const Case cases[] = {
      {"code size 12", [&] { Bytes d = data; d[0] = 12; return d; }(), "GIF code size not in range 2 to 9"},
      {"code size 1", [&] { Bytes d = data; d[0] = 1; return d; }(), "GIF code size not in range 2 to 9"},
      {"a code beyond the next free one", PackCodes(2, {{4, 3}, {1, 3}, {7, 3}, {5, 3}}), "GIF encoded data is corrupt"},
      {"a string code without a table", PackCodes(2, {{4, 3}, {6, 3}, {5, 3}}), "GIF encoded data is corrupt"},
  };
  for (const Case& c : cases) {
    EXPECT_NO_THROW(Decode(c.data, 40, 40, 8, 8, damaged)) << c.what;
    EXPECT_TRUE(damaged) << c.what;
    try {
      Decode(c.data, 40, 40, 8, 8, damaged, false, false);
      ADD_FAILURE() << c.what << " was read";
    } catch (const classlib::EInvalidGraphicOperation& e) {
      EXPECT_EQ(e.Message, c.message) << c.what;
    }
  }
  // No data at all, and a bare terminator.
  for (const Bytes& d : {Bytes{}, Bytes{8}, Bytes{8, 0}}) {
    const Bytes kept = Decode(d, 3, 2, 8, 8, damaged, false, false, 0x11);
    EXPECT_TRUE(damaged);
    EXPECT_EQ(kept, Bytes(8, 0x11));
  }
}

TEST(GifLZW, ProgressRisesAndEnds) {
  std::mt19937 rng(5);
  const Bytes px = MakePixels(200, 100, 8, [&](int, int) { return unsigned(rng()); });
  const Bytes data = Encode(200, 100, 8, px);
  for (bool broken : {false, true}) {
    TMemoryStream in;
    in.WriteBuffer(data.data(), int(data.size()));
    if (broken) {
      in.SetPosition(0);
      const std::uint8_t bad = 11;
      in.WriteBuffer(&bad, 1);
    }
    in.SetPosition(0);
    Bytes out(px.size());
    std::vector<std::pair<int, int>> reports;
    std::string message;
    auto progress = [&](int stage, int percent, const std::string& msg) {
      reports.push_back({stage, percent});
      message = msg;
    };
    try {
      DecodeLZW(in, 200, 100, 8, false, 8, out.data(), false, progress);
    } catch (const classlib::EInvalidGraphicOperation&) {
    }
    ASSERT_GE(reports.size(), 2u);
    EXPECT_EQ(reports.front(), std::make_pair(0, 0));
    if (broken) {
      EXPECT_EQ(reports.back(), std::make_pair(2, 0));
      EXPECT_EQ(message, "GIF code size not in range 2 to 9");
    } else {
      EXPECT_EQ(reports.back(), std::make_pair(2, 100));
      EXPECT_EQ(message, "");
      EXPECT_GT(reports.size(), 10u);
      for (std::size_t i = 2; i + 1 < reports.size(); ++i) {
        EXPECT_EQ(reports[i].first, 1);
        EXPECT_GT(reports[i].second, reports[i - 1].second);
      }
    }
  }
}

}  // namespace
}  // namespace dialora
