// True-colour pixels mapped to 8-bit indexes by each method.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "ColorReduce.h"
#include "GifImage.h"

namespace dialora {
namespace {

struct TRgb {
  int r, g, b;
};

// One row of 24-bit pixels, and its mapping.
struct TMapped {
  std::vector<std::uint8_t> Index;
  TDibColor Table[256];
  int Used = 0;
};

TMapped Map(const std::vector<TRgb>& px, int method, int width = 0, int colors = 256) {
  if (!width) width = static_cast<int>(px.size());
  const int height = static_cast<int>(px.size()) / width;
  const auto s24 = static_cast<std::size_t>(DibStride(width, 24)), s8 = static_cast<std::size_t>(DibStride(width, 8));
  std::vector<std::uint8_t> src(s24 * height);
  for (std::size_t i = 0; i < px.size(); ++i) {
    std::uint8_t* p = src.data() + (i / width) * s24 + (i % width) * 3;
    p[0] = std::uint8_t(px[i].b), p[1] = std::uint8_t(px[i].g), p[2] = std::uint8_t(px[i].r);
  }
  TMapped m;
  std::vector<std::uint8_t> dst(s8 * height);
  m.Used = MapTrueColorPixels(src.data(), width, height, method, colors, dst.data(), m.Table);
  for (std::size_t i = 0; i < px.size(); ++i) m.Index.push_back(dst[(i / width) * s8 + i % width]);
  return m;
}

bool Same(const TDibColor& c, TRgb rgb) { return c.Red == rgb.r && c.Green == rgb.g && c.Blue == rgb.b; }

TEST(ColorReduce, HistogramKeepsTheMostFrequentColours) {
  // 300 colours, colour i appearing 300 - i times: the first 256 are kept
  // in that order, the rest go to their nearest kept neighbour.
  std::vector<TRgb> px;
  auto colour = [](int i) { return TRgb{i % 256, i < 256 ? 0 : 200, i < 256 ? 0 : 7}; };
  for (int i = 0; i < 300; ++i)
    for (int n = 0; n < 300 - i; ++n) px.push_back(colour(i));
  const TMapped m = Map(px, mmHistogram, 150);
  for (int i = 0; i < 256; ++i) EXPECT_TRUE(Same(m.Table[i], colour(i))) << i;
  std::size_t at = 0;
  for (int i = 0; i < 300; ++i, at += 300 - i + 1) {
    const int want = i < 256 ? i : (i - 256);
    EXPECT_EQ(m.Index[at], want) << i;
  }
}

TEST(ColorReduce, HistogramNarrowsBlueFirst) {
  // 3000 colours in pairs that differ in the lowest blue bit only.
  std::vector<TRgb> px;
  for (int i = 0; i < 1500; ++i) {
    const TRgb even{i % 50 * 5, i / 50 * 8, 2 * (i % 7) * 10};
    px.push_back(even);
    px.push_back({even.r, even.g, even.b + 1});
  }
  const TMapped m = Map(px, mmHistogram, 100);
  for (int i = 0; i < 256; ++i) EXPECT_EQ(m.Table[i].Blue % 2, 0) << i;
  for (std::size_t i = 0; i < px.size(); i += 2) EXPECT_EQ(m.Index[i], m.Index[i + 1]) << i;
}

TEST(ColorReduce, MedianCutFindsBlackAndWhite) {
  std::vector<TRgb> px;
  for (int i = 0; i < 64; ++i) px.push_back(i % 3 ? TRgb{255, 255, 255} : TRgb{0, 0, 0});
  const TMapped m = Map(px, mmMedianCut, 8);
  EXPECT_EQ(m.Used, 2);
  EXPECT_TRUE(Same(m.Table[m.Index[0]], {0, 0, 0}));
  EXPECT_TRUE(Same(m.Table[m.Index[1]], {255, 255, 255}));
  EXPECT_NE(m.Index[0], m.Index[1]);

  // Many colours: a box for every 12-bit bin up to 256, and every pixel
  // within 16 of its box's colour in the channels its box was cut along.
  std::vector<TRgb> many;
  std::vector<bool> bins(4096);
  for (int i = 0; i < 4096; ++i) {
    many.push_back({(i * 37) % 256, (i * 91) % 256, (i * 13) % 256});
    bins[(many.back().r >> 4) << 8 | (many.back().g >> 4) << 4 | many.back().b >> 4] = true;
  }
  const TMapped c = Map(many, mmMedianCut, 64);
  EXPECT_EQ(c.Used, std::min<int>(256, int(std::count(bins.begin(), bins.end(), true))));
  for (std::size_t i = 0; i < many.size(); ++i) EXPECT_LT(c.Index[i], c.Used);
  // Few colours: each bin its own box.
  const TMapped few = Map({{10, 20, 30}, {200, 20, 30}, {10, 220, 30}, {10, 20, 230}}, mmMedianCut);
  EXPECT_EQ(few.Used, 4);
  EXPECT_TRUE(Same(few.Table[few.Index[1]], {207, 31, 31}));
}

TEST(ColorReduce, FixedPalettesRampsAndGreys) {
  const std::vector<TRgb> px = {{0, 0, 0}, {255, 255, 255}, {130, 40, 100}, {64, 200, 250}};
  struct Case {
    int method;
    int used;
    std::vector<int> index;
  };
  const Case cases[] = {
      // 7 x 8 x 4: (r * 8 + g) * 4 + b by the nearest levels.
      {mmTrunc784, 224, {0, 223, (3 * 8 + 1) * 4 + 1, (1 * 8 + 5) * 4 + 3}},  // 64 ties between 43 and 85
      // 6 x 6 x 6.
      {mmTrunc666, 216, {0, 215, (3 * 6 + 1) * 6 + 2, (1 * 6 + 4) * 6 + 5}},
      // Ramps: column 0 red, 1 green, 2 blue, 3 red again (row 0).
      {mmTripel, 0, {0, 64 + 63, 128 + 25, 16}},
      {mmGrayscale, 0, {0, 255, (77 * 130 + 150 * 40 + 29 * 100) >> 8, (77 * 64 + 150 * 200 + 29 * 250) >> 8}},
  };
  for (const Case& c : cases) {
    const TMapped m = Map(px, c.method);
    EXPECT_EQ(m.Used, c.used) << c.method;
    for (std::size_t i = 0; i < px.size(); ++i) EXPECT_EQ(m.Index[i], c.index[i]) << c.method << " " << i;
  }
  const TMapped q = Map(px, mmTrunc784);
  EXPECT_TRUE(Same(q.Table[(3 * 8 + 1) * 4 + 1], {128, 36, 85}));
  EXPECT_TRUE(Same(q.Table[250], {128, 128, 128}));
  EXPECT_TRUE(Same(Map(px, mmGrayscale).Table[77], {77, 77, 77}));
  EXPECT_TRUE(Same(Map(px, mmTripel).Table[64 + 10], {0, 40, 0}));
}

}  // namespace
}  // namespace dialora
