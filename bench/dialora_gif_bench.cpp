// GIF frame decoding, ours beside the system's GIF library, on the same
// files in one run: still pictures of several sizes and an animation, of
// noise (few string codes, many table resets) and of smooth bands (long
// strings). Each side reads the whole file and decodes every frame; the
// rate is megapixels of frames per second.
#include <gif_lib.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <classlib/Classes.h>

#include "GifImage.h"

namespace {

using namespace dialora;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, int v) {
  b.push_back(std::uint8_t(v));
  b.push_back(std::uint8_t(v >> 8));
}

// A GIF of `frames` frames of w x h 8-bit pixels with a 256-entry global
// table, encoded by our encoder.
Bytes MakeGif(int w, int h, int frames, bool noise) {
  Bytes b = {'G', 'I', 'F', '8', '9', 'a'};
  Put16(b, w);
  Put16(b, h);
  b.insert(b.end(), {0xF7, 0, 0});
  for (int i = 0; i < 256; ++i) b.insert(b.end(), {std::uint8_t(i), std::uint8_t(255 - i), std::uint8_t(i * 7)});
  const int stride = DibStride(w, 8);
  std::vector<std::uint8_t> dib(std::size_t(stride) * std::size_t(h));
  std::uint32_t seed = 12345;
  for (int f = 0; f < frames; ++f) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        seed = seed * 1103515245u + 12345u;
        dib[std::size_t(y) * std::size_t(stride) + std::size_t(x)] =
            noise ? std::uint8_t(seed >> 16) : std::uint8_t(((x + f * 3) / 8 + y / 16) & 0xFF);
      }
    classlib::TMemoryStream lzw;
    EncodeLZW(lzw, w, h, 8, dib.data(), false);
    b.insert(b.end(), {0x21, 0xF9, 4, 0, 10, 0, 0, 0});
    b.push_back(',');
    Put16(b, 0);
    Put16(b, 0);
    Put16(b, w);
    Put16(b, h);
    b.push_back(0);
    const auto* p = static_cast<const std::uint8_t*>(lzw.Memory());
    b.insert(b.end(), p, p + lzw.Size());
  }
  b.push_back(';');
  return b;
}

struct TMemoryReader {
  const Bytes* data;
  std::size_t at;
};

int ReadMemory(GifFileType* gif, GifByteType* out, int n) {
  auto* r = static_cast<TMemoryReader*>(gif->UserData);
  const std::size_t take = std::min<std::size_t>(std::size_t(n), r->data->size() - r->at);
  std::memcpy(out, r->data->data() + r->at, take);
  r->at += take;
  return int(take);
}

// Pixels decoded by the system's library, reading the file from memory.
long long DecodeTheirs(const Bytes& file) {
  TMemoryReader reader{&file, 0};
  int error = 0;
  GifFileType* gif = DGifOpen(&reader, ReadMemory, &error);
  if (!gif) return -1;
  long long pixels = -1;
  if (DGifSlurp(gif) == GIF_OK) {
    pixels = 0;
    for (int i = 0; i < gif->ImageCount; ++i)
      pixels += (long long)gif->SavedImages[i].ImageDesc.Width * gif->SavedImages[i].ImageDesc.Height;
  }
  DGifCloseFile(gif, &error);
  return pixels;
}

// Pixels decoded by ours: the file read, every frame decoded to 8-bit rows.
long long DecodeOurs(const Bytes& file, std::vector<std::uint8_t>& dib) {
  TGIFImageDesc image;
  std::vector<TGIFFrameDesc> frames;
  ReadGIFBytes(file.data(), file.size(), image, frames, true);
  long long pixels = 0;
  for (TGIFFrameDesc& f : frames) {
    TGIFItem& item = *f.Item;
    dib.resize(FramePixelBytes(item.Width, item.Height, 8));
    item.ImageData.SetPosition(0);
    DecodeLZW(item.ImageData, item.Width, item.Height, 8, f.Interlaced, item.BitsPerPixel, dib.data(), true);
    pixels += (long long)item.Width * item.Height;
  }
  return pixels;
}

// Megapixels per second of one timed stretch of at least 0.1 s.
template <class F>
double Stretch(F decode, long long pixelsPerRun) {
  int runs = 0;
  const auto start = Clock::now();
  double seconds = 0;
  do {
    if (decode() != pixelsPerRun) return -1;
    ++runs;
    seconds = std::chrono::duration<double>(Clock::now() - start).count();
  } while (seconds < 0.1);
  return double(pixelsPerRun) * runs / seconds / 1e6;
}

// The best stretch of each side, the two taking turns so that a busy machine
// slows both alike.
template <class A, class B>
void Rates(A ours, B theirs, long long pixelsPerRun, double& oursRate, double& theirsRate) {
  oursRate = theirsRate = 0;
  for (int round = 0; round < 7; ++round) {
    const double a = Stretch(ours, pixelsPerRun), b = Stretch(theirs, pixelsPerRun);
    if (a < 0 || b < 0) {
      oursRate = theirsRate = -1;
      return;
    }
    oursRate = std::max(oursRate, a);
    theirsRate = std::max(theirsRate, b);
  }
}

}  // namespace

int main() {
  struct Case {
    const char* name;
    int w, h, frames;
    bool noise;
  } cases[] = {
      {"still 64x64 noise", 64, 64, 1, true},       {"still 640x480 noise", 640, 480, 1, true},
      {"still 640x480 bands", 640, 480, 1, false},  {"still 1600x1200 bands", 1600, 1200, 1, false},
      {"animated 10x320x240 noise", 320, 240, 10, true}, {"animated 10x320x240 bands", 320, 240, 10, false},
  };
  std::printf("%-28s %14s %14s %8s\n", "GIF decoding", "ours MP/s", "giflib MP/s", "ratio");
  bool slower = false;
  std::vector<std::uint8_t> dib;
  for (const Case& c : cases) {
    const Bytes file = MakeGif(c.w, c.h, c.frames, c.noise);
    const long long pixels = (long long)c.w * c.h * c.frames;
    double ours = 0, theirs = 0;
    Rates([&] { return DecodeOurs(file, dib); }, [&] { return DecodeTheirs(file); }, pixels, ours, theirs);
    if (ours < 0 || theirs < 0) {
      std::printf("%-28s decoding failed\n", c.name);
      return 1;
    }
    std::printf("%-28s %14.1f %14.1f %8.2f\n", c.name, ours, theirs, ours / theirs);
    if (ours < theirs) slower = true;
  }
  if (slower) std::printf("ours is slower than giflib on some pictures\n");
  return 0;
}
