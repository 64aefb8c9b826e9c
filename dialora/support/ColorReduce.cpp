// Mapping true-colour pixels to 8-bit indexes: the most frequent colours,
// median cut, fixed level palettes, three ramps and greys.
#include "ColorReduce.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "GifImage.h"  // DibStride

namespace dialora {

namespace {

// For every value 0..255, the index of the nearest level (the first on a tie).
struct TLevels {
  std::array<std::uint8_t, 256> Nearest{};
  std::vector<int> Values;
  explicit TLevels(std::vector<int> values) : Values(std::move(values)) {
    for (int v = 0; v < 256; ++v) {
      int best = 0;
      for (int i = 1; i < static_cast<int>(Values.size()); ++i)
        if (std::abs(Values[i] - v) < std::abs(Values[best] - v)) best = i;
      Nearest[v] = static_cast<std::uint8_t>(best);
    }
  }
};

const TLevels Levels4({0, 85, 170, 255}), Levels6({0, 51, 102, 153, 204, 255}),
    Levels7({0, 43, 85, 128, 170, 213, 255}), Levels8({0, 36, 73, 109, 146, 182, 219, 255});

TDibColor Rgb(int r, int g, int b) {
  return {static_cast<std::uint8_t>(b), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(r), 0};
}

// Calls f(x, y, blue, green, red) -> index for every pixel, rows from the
// first in memory.
template <class F>
void MapPixels(const std::uint8_t* source, int width, int height, std::uint8_t* target, F f) {
  const auto srcStride = static_cast<std::size_t>(DibStride(width, 24));
  const auto dstStride = static_cast<std::size_t>(DibStride(width, 8));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = source + y * srcStride;
    std::uint8_t* d = target + y * dstStride;
    for (int x = 0; x < width; ++x, s += 3) d[x] = f(x, y, s[0], s[1], s[2]);
  }
}

// --- histogram ---

constexpr int HistSlots = 5191;
constexpr int HistMax = 2049;

struct THistEntry {
  std::uint8_t Red, Green, Blue;
  std::uint32_t Count;
  int Index;  // the table entry it maps to
};

// Distinct colours and their counts, in the order they were met.
class THistogram {
 public:
  void Clear() {
    std::fill(FSlots.begin(), FSlots.end(), -1);
    Entries.clear();
  }
  // The entry of a colour, counted once more (or added) when `add`; -1 when
  // it is not there, or when a new colour finds the table full.
  int Find(int r, int g, int b, bool add) {
    int slot = static_cast<int>(static_cast<std::uint64_t>((r + g) * (g + b)) * static_cast<std::uint64_t>(b + r) %
                                HistSlots);
    while (FSlots[slot] >= 0) {
      THistEntry& e = Entries[FSlots[slot]];
      if (e.Red == r && e.Green == g && e.Blue == b) {
        if (add) ++e.Count;
        return FSlots[slot];
      }
      if (++slot == HistSlots) slot = 0;
    }
    if (!add || static_cast<int>(Entries.size()) >= HistMax) return -1;
    FSlots[slot] = static_cast<int>(Entries.size());
    Entries.push_back({static_cast<std::uint8_t>(r), static_cast<std::uint8_t>(g), static_cast<std::uint8_t>(b), 1, 0});
    return FSlots[slot];
  }
  std::vector<THistEntry> Entries;

 private:
  std::vector<int> FSlots = std::vector<int>(HistSlots, -1);
};

// Calls f(blue, green, red) for every pixel until it answers false.
template <class F>
bool EachPixel(const std::uint8_t* source, int width, int height, F f) {
  const auto stride = static_cast<std::size_t>(DibStride(width, 24));
  for (int y = 0; y < height; ++y) {
    const std::uint8_t* s = source + y * stride;
    for (int x = 0; x < width; ++x, s += 3)
      if (!f(s[0], s[1], s[2])) return false;
  }
  return true;
}

int Histogram(const std::uint8_t* source, int width, int height, int colors, std::uint8_t* target,
              TDibColor table[256]) {
  std::uint8_t mask[3] = {255, 255, 255};  // red, green, blue
  THistogram hist;
  for (;;) {
    hist.Clear();
    const bool fits = EachPixel(source, width, height, [&](int b, int g, int r) {
      return hist.Find(r & mask[0], g & mask[1], b & mask[2], true) >= 0;
    });
    if (fits) break;
    // Too many colours: drop the lowest bit of one channel and count again
    // (blue, red, green, blue, ... from full masks).
    if (mask[0] < mask[1])
      mask[1] = static_cast<std::uint8_t>(mask[1] << 1);
    else if (mask[0] <= mask[2])
      mask[2] = static_cast<std::uint8_t>(mask[2] << 1);
    else
      mask[0] = static_cast<std::uint8_t>(mask[0] << 1);
  }
  std::vector<int> order(hist.Entries.size());
  for (std::size_t i = 0; i < order.size(); ++i) order[i] = static_cast<int>(i);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return hist.Entries[a].Count > hist.Entries[b].Count; });
  const int taken = std::min<int>(std::clamp(colors, 1, 256), static_cast<int>(order.size()));
  for (int i = 0; i < 256; ++i) table[i] = Rgb(128, 128, 128);
  std::vector<bool> isTaken(hist.Entries.size());
  for (int i = 0; i < taken; ++i) {
    THistEntry& e = hist.Entries[order[i]];
    table[i] = Rgb(e.Red, e.Green, e.Blue);
    e.Index = i;
    isTaken[order[i]] = true;
  }
  for (std::size_t k = 0; k < hist.Entries.size(); ++k) {
    if (isTaken[k]) continue;
    THistEntry& e = hist.Entries[k];
    long best = -1;
    for (int i = 0; i < taken; ++i) {
      const long dr = e.Red - table[i].Red, dg = e.Green - table[i].Green, db = e.Blue - table[i].Blue;
      const long d = dr * dr + dg * dg + db * db;
      if (best < 0 || d < best) best = d, e.Index = i;
    }
  }
  MapPixels(source, width, height, target, [&](int, int, int b, int g, int r) {
    return static_cast<std::uint8_t>(hist.Entries[hist.Find(r & mask[0], g & mask[1], b & mask[2], false)].Index);
  });
  return taken;
}

// --- median cut ---

struct TBin {
  std::uint16_t Color;  // 4 bits each: red, green, blue
  std::uint32_t Count;
  int Channel(int c) const { return (Color >> (8 - 4 * c)) & 15; }
};

struct TBox {
  std::size_t First, Last;  // bins [First, Last)
  std::uint64_t Pixels;
  int Low[3], Range[3];
};

int MedianCut(const std::uint8_t* source, int width, int height, int colors, std::uint8_t* target,
              TDibColor table[256]) {
  std::vector<std::uint32_t> counts(4096);
  EachPixel(source, width, height, [&](int b, int g, int r) {
    ++counts[(r >> 4) << 8 | (g >> 4) << 4 | b >> 4];
    return true;
  });
  std::vector<TBin> bins;
  for (int i = 0; i < 4096; ++i)
    if (counts[i]) bins.push_back({static_cast<std::uint16_t>(i), counts[i]});
  std::vector<TBox> boxes;
  boxes.push_back({0, bins.size(), static_cast<std::uint64_t>(width) * height, {0, 0, 0}, {255, 255, 255}});
  const std::size_t wanted = static_cast<std::size_t>(std::clamp(colors, 1, 256));
  while (boxes.size() < wanted) {
    int box = -1, channel = 0;
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      if (boxes[i].Last - boxes[i].First < 2) continue;
      for (int c = 0; c < 3; ++c)
        if (box < 0 || boxes[i].Range[c] > boxes[box].Range[channel]) box = static_cast<int>(i), channel = c;
    }
    if (box < 0) break;
    TBox& b = boxes[box];
    std::sort(bins.begin() + b.First, bins.begin() + b.Last,
              [&](const TBin& x, const TBin& y) { return x.Channel(channel) < y.Channel(channel); });
    const std::uint64_t half = b.Pixels / 2;
    std::size_t split = b.First + 1;
    std::uint64_t lower = bins[b.First].Count;
    while (split + 1 < b.Last && lower + bins[split].Count <= half) lower += bins[split++].Count;
    TBox rest = b;
    rest.First = split;
    rest.Pixels = b.Pixels - lower;
    const int end = b.Low[channel] + b.Range[channel];
    rest.Low[channel] = bins[split].Channel(channel) * 16;
    rest.Range[channel] = end - rest.Low[channel];
    b.Last = split;
    b.Pixels = lower;
    b.Range[channel] = bins[split - 1].Channel(channel) * 16 - b.Low[channel];
    boxes.push_back(rest);
  }
  std::vector<std::uint8_t> boxOf(4096);
  for (int i = 0; i < 256; ++i) table[i] = TDibColor{};
  for (std::size_t i = 0; i < boxes.size(); ++i) {
    const TBox& b = boxes[i];
    int sum[3] = {0, 0, 0};
    for (std::size_t k = b.First; k < b.Last; ++k) {
      boxOf[bins[k].Color] = static_cast<std::uint8_t>(i);
      for (int c = 0; c < 3; ++c) sum[c] += bins[k].Channel(c) * 16 + 15;
    }
    const int n = static_cast<int>(b.Last - b.First);
    if (n == 0) continue;
    const int r = sum[0] / n, g = sum[1] / n, bl = sum[2] / n;
    table[i] = r <= 16 && g <= 16 && bl <= 16 ? TDibColor{} : Rgb(r, g, bl);
  }
  MapPixels(source, width, height, target, [&](int, int, int b, int g, int r) {
    return boxOf[(r >> 4) << 8 | (g >> 4) << 4 | b >> 4];
  });
  return static_cast<int>(boxes.size());
}

// Entry (r * green levels + g) * blue levels + b holds those levels; the
// remaining entries are grey 128.
int LevelPalette(const TLevels& red, const TLevels& green, const TLevels& blue, const std::uint8_t* source,
                 int width, int height, std::uint8_t* target, TDibColor table[256]) {
  const int nr = static_cast<int>(red.Values.size()), ng = static_cast<int>(green.Values.size()),
            nb = static_cast<int>(blue.Values.size());
  for (int i = 0; i < 256; ++i) table[i] = Rgb(128, 128, 128);
  for (int r = 0; r < nr; ++r)
    for (int g = 0; g < ng; ++g)
      for (int b = 0; b < nb; ++b) table[(r * ng + g) * nb + b] = Rgb(red.Values[r], green.Values[g], blue.Values[b]);
  MapPixels(source, width, height, target, [&](int, int, int b, int g, int r) {
    return static_cast<std::uint8_t>((red.Nearest[r] * ng + green.Nearest[g]) * nb + blue.Nearest[b]);
  });
  return nr * ng * nb;
}

}  // namespace

int MapTrueColorPixels(const std::uint8_t* source, int width, int height, int method, int colors,
                       std::uint8_t* target, TDibColor table[256]) {
  if (width <= 0 || height <= 0) return 0;
  switch (method) {
    case mmHistogram: Histogram(source, width, height, colors, target, table); return 0;
    case mmMedianCut: return MedianCut(source, width, height, colors, target, table);
    case mmTrunc784: return LevelPalette(Levels7, Levels8, Levels4, source, width, height, target, table);
    case mmTrunc666: return LevelPalette(Levels6, Levels6, Levels6, source, width, height, target, table);
    case mmTripel:
      for (int i = 0; i < 256; ++i) table[i] = TDibColor{};
      for (int i = 0; i < 64; ++i) table[i] = Rgb(4 * i, 0, 0), table[64 + i] = Rgb(0, 4 * i, 0), table[128 + i] = Rgb(0, 0, 4 * i);
      MapPixels(source, width, height, target, [](int x, int y, int b, int g, int r) {
        switch ((x + y) % 3) {
          case 0: return static_cast<std::uint8_t>(r >> 2);
          case 1: return static_cast<std::uint8_t>(64 + (g >> 2));
          default: return static_cast<std::uint8_t>(128 + (b >> 2));
        }
      });
      return 0;
    default:
      for (int i = 0; i < 256; ++i) table[i] = Rgb(i, i, i);
      MapPixels(source, width, height, target, [](int, int, int b, int g, int r) {
        return static_cast<std::uint8_t>((77 * r + 150 * g + 29 * b) >> 8);
      });
      return 0;
  }
}

}  // namespace dialora
