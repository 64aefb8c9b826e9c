// The GIF stream: frames, colour tables, extensions, loops and comments read
// from files made by tests/fixtures/make_fixtures.py, written back and read
// again; damaged files are refused with a clear message or read as far as
// they go.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include <classlib/Classes.h>
#include <classlib/SysUtils.h>

#include "GifImage.h"
#include "fixtures.h"

namespace dialora {
namespace {

using classlib::TMemoryStream;
using Bytes = std::vector<std::uint8_t>;

using testing::Fixture;

struct TGif {
  TGIFImageDesc Image;
  std::vector<TGIFFrameDesc> Frames;
};

TGif Read(const Bytes& data, bool tolerant = true) {
  TGif g;
  ReadGIFBytes(data.data(), data.size(), g.Image, g.Frames, tolerant);
  return g;
}

Bytes Write(TGif& g) {
  std::vector<TGIFFrameDesc*> frames;
  for (auto& f : g.Frames) frames.push_back(&f);
  TMemoryStream out;
  WriteGIFStream(out, g.Image, frames);
  const auto* p = static_cast<const std::uint8_t*>(out.Memory());
  return Bytes(p, p + out.Size());
}

// The frame's pixels, one byte each, top row first.
Bytes Pixels(const TGIFFrameDesc& f, bool* damaged = nullptr) {
  TGIFItem& item = *f.Item;
  const std::size_t stride = static_cast<std::size_t>(DibStride(item.Width, 8));
  Bytes dib(FramePixelBytes(item.Width, item.Height, 8));
  item.ImageData.SetPosition(0);
  const bool d = DecodeLZW(item.ImageData, item.Width, item.Height, 8, f.Interlaced, item.BitsPerPixel, dib.data(), true);
  if (damaged) *damaged = d;
  Bytes px;
  for (int y = item.Height - 1; y >= 0; --y)
    px.insert(px.end(), dib.begin() + y * stride, dib.begin() + y * stride + item.Width);
  return px;
}

Bytes Pattern(int w, int h, int colors) {
  Bytes px;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) px.push_back(std::uint8_t((x + 2 * y) % colors));
  return px;
}

std::string Lines(const classlib::TStrings& s) {
  std::string all;
  for (int i = 0; i < s.Count(); ++i) all += "[" + s[i] + "]";
  return all;
}

TEST(GifStream, ReadsFramesExtensionsLoopAndComments) {
  TGif g = Read(Fixture("anim.gif"));
  EXPECT_EQ(g.Image.Version, 2);
  EXPECT_EQ(g.Image.ScreenWidth, 6);
  EXPECT_EQ(g.Image.ScreenHeight, 4);
  EXPECT_EQ(g.Image.BackgroundColor, 0xFFFFFF);
  EXPECT_TRUE(g.Image.Looping);
  EXPECT_EQ(g.Image.RepeatCount, 30000) << "65535 repetitions are limited";
  EXPECT_EQ(g.Image.Data->Colormap.Count, 4);
  EXPECT_EQ(g.Image.Data->BitsPerPixel, 2);
  EXPECT_EQ(Lines(g.Image.Data->Comment), "[made by hand][\r\n\r\n][for the tests]");
  ASSERT_EQ(g.Frames.size(), 2u);

  const TGIFFrameDesc& a = g.Frames[0];
  EXPECT_EQ(a.AnimateInterval, 70u);
  EXPECT_EQ(a.TransparentColor, 0x0000FF) << "index 2 of the table: red";
  EXPECT_EQ(a.DisposalMethod, 2);
  EXPECT_FALSE(a.LocalPalette);
  EXPECT_EQ(a.Item->BitsPerPixel, 2);
  EXPECT_EQ(Pixels(a), Pattern(6, 4, 4));

  const TGIFFrameDesc& b = g.Frames[1];
  EXPECT_EQ(b.Left, 1);
  EXPECT_EQ(b.Top, 1);
  ASSERT_NE(b.CommentExtension(), nullptr);
  EXPECT_EQ(Lines(b.CommentExtension()->Data), "[second frame]");
  EXPECT_EQ(b.TransparentColor, GIFColorNone);
  EXPECT_EQ(Pixels(b), (Bytes{3, 2, 1, 0, 1, 2}));
}

TEST(GifStream, ReadsCaseAndInterlaceAndLargeTables) {
  TGif g = Read(Fixture("interlaced.gif"));
  EXPECT_EQ(g.Image.Version, 2) << "gif89A";
  ASSERT_EQ(g.Frames.size(), 1u);
  EXPECT_TRUE(g.Frames[0].Interlaced);
  EXPECT_TRUE(g.Frames[0].LocalPalette);
  EXPECT_EQ(g.Frames[0].Item->Colormap.Count, 4);
  EXPECT_EQ(Pixels(g.Frames[0]), Pattern(5, 10, 4));

  TGif grey = Read(Fixture("grey.gif"));
  ASSERT_EQ(grey.Frames.size(), 1u);
  EXPECT_EQ(grey.Image.Version, 1);
  EXPECT_EQ(grey.Frames[0].Item->Colormap.Count, 256) << "a copy of the global table";
  Bytes want;
  for (int y = 0; y < 80; ++y)
    for (int x = 0; x < 64; ++x) want.push_back(std::uint8_t((x * 7 + y * 13) % 256));
  bool damaged = true;
  EXPECT_EQ(Pixels(grey.Frames[0], &damaged), want);
  EXPECT_FALSE(damaged);
}

TEST(GifStream, WrittenImagesReadBackTheSame) {
  for (const char* name : {"anim.gif", "interlaced.gif", "grey.gif"}) {
    TGif g = Read(Fixture(name));
    TGif again = Read(Write(g));
    EXPECT_EQ(again.Image.Version, g.Image.Version) << name;
    EXPECT_EQ(again.Image.ScreenWidth, g.Image.ScreenWidth) << name;
    EXPECT_EQ(again.Image.Looping, g.Image.Looping) << name;
    EXPECT_EQ(again.Image.RepeatCount, g.Image.RepeatCount) << name;
    EXPECT_EQ(again.Image.BackgroundColor, g.Image.BackgroundColor) << name;
    EXPECT_EQ(Lines(again.Image.Data->Comment), Lines(g.Image.Data->Comment)) << name;
    ASSERT_EQ(again.Frames.size(), g.Frames.size()) << name;
    for (std::size_t i = 0; i < g.Frames.size(); ++i) {
      const TGIFFrameDesc &a = g.Frames[i], &b = again.Frames[i];
      EXPECT_EQ(Pixels(b), Pixels(a)) << name << " " << i;
      EXPECT_EQ(b.AnimateInterval, a.AnimateInterval) << name << " " << i;
      EXPECT_EQ(b.TransparentColor, a.TransparentColor) << name << " " << i;
      EXPECT_EQ(b.DisposalMethod, a.DisposalMethod) << name << " " << i;
      EXPECT_EQ(b.Interlaced, a.Interlaced) << name << " " << i;
      EXPECT_EQ(b.LocalPalette, a.LocalPalette) << name << " " << i;
      EXPECT_EQ(b.Left, a.Left) << name << " " << i;
      EXPECT_EQ(b.Extensions.size(), a.Extensions.size()) << name << " " << i;
    }
  }
}

// The RGB body of a fixture's PPM file: what another program's decoder made
// of the picture.
Bytes PpmPixels(const std::string& name) {
  const Bytes b = Fixture(name);
  std::size_t at = 0;
  for (int lines = 0; lines < 3 && at < b.size(); ++at)
    if (b[at] == '\n') ++lines;
  return Bytes(b.begin() + static_cast<std::ptrdiff_t>(at), b.end());
}

// Pictures written by another program's encoder decode to that program's
// pixels: a fault shared by our encoder and decoder cannot hide behind the
// round trip. They hold string codes, a table that fills and is reset,
// interlacing, 2 to 256 colours and a second frame with a table of its own.
TEST(GifStream, PicturesOfAnotherEncoderDecodeToItsPixels) {
  const struct {
    const char* gif;
    std::vector<const char*> frames;
  } cases[] = {
      {"foreign/noise.gif", {"foreign/noise.ppm"}},
      {"foreign/bands.gif", {"foreign/bands.ppm"}},
      {"foreign/gradient.gif", {"foreign/gradient.ppm"}},
      {"foreign/checker.gif", {"foreign/checker.ppm"}},
      {"foreign/anim.gif", {"foreign/anim0.ppm", "foreign/anim1.ppm"}},
  };
  for (const auto& c : cases) {
    TGif g = Read(Fixture(c.gif), false);
    ASSERT_EQ(g.Frames.size(), c.frames.size()) << c.gif;
    for (std::size_t i = 0; i < g.Frames.size(); ++i) {
      bool damaged = true;
      const Bytes indexes = Pixels(g.Frames[i], &damaged);
      EXPECT_FALSE(damaged) << c.gif << " " << i;
      const TGIFColorMap& map = g.Frames[i].Item->Colormap;
      Bytes rgb;
      for (std::uint8_t index : indexes) {
        ASSERT_LT(index, map.Count) << c.gif;
        rgb.insert(rgb.end(), map.Colors[index], map.Colors[index] + 3);
      }
      EXPECT_TRUE(rgb == PpmPixels(c.frames[i])) << c.gif << " frame " << i;
    }
  }
  EXPECT_TRUE(Read(Fixture("foreign/bands.gif")).Frames[0].Interlaced);
  EXPECT_TRUE(Read(Fixture("foreign/anim.gif")).Frames[1].LocalPalette);
}

// A picture without any colour table: GIF89a, the screen, no global table,
// one frame with no local table, its 16 values coded in 4 bits.
Bytes WithoutColourTables(int w, int h) {
  const int stride = DibStride(w, 4);
  Bytes dib(static_cast<std::size_t>(stride * h));
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const int v = (x + y * w) % 16, row = h - 1 - y;
      dib[row * stride + x / 2] |= std::uint8_t(x % 2 ? v : v << 4);
    }
  TMemoryStream lzw;
  EncodeLZW(lzw, w, h, 4, dib.data(), false);
  Bytes b = {'G', 'I', 'F', '8', '9', 'a', std::uint8_t(w), 0, std::uint8_t(h), 0, 0, 0, 0,
             ',', 0, 0, 0, 0, std::uint8_t(w), 0, std::uint8_t(h), 0, 0};
  const auto* p = static_cast<const std::uint8_t*>(lzw.Memory());
  b.insert(b.end(), p, p + lzw.Size());
  b.push_back(';');
  return b;
}

// What the 16-bit fields and 255-byte sub-blocks of the file cannot hold is
// refused or carried on, and a frame with no table still shows its values.
TEST(GifStream, FieldsKeepWhatTheyCanHold) {
  // A comment longer than one sub-block comes back whole.
  TGif g = Read(Fixture("grey.gif"));
  std::string comment;
  for (int i = 0; i < 600; ++i) comment += char('a' + i % 26);
  g.Image.Data->Comment.Clear();
  g.Image.Data->Comment.Add(comment);
  TGif again = Read(Write(g));
  std::string back;
  for (int i = 0; i < again.Image.Data->Comment.Count(); ++i) back += again.Image.Data->Comment[i];
  EXPECT_EQ(back, comment);

  // Places and sizes past 65535 are refused, not written as others.
  for (int TGIFFrameDesc::*field : {&TGIFFrameDesc::Left, &TGIFFrameDesc::Top}) {
    TGif placed = Read(Fixture("grey.gif"));
    placed.Frames[0].*field = 70000;
    try {
      Write(placed);
      ADD_FAILURE() << "a place of 70000 was written";
    } catch (const classlib::EInvalidGraphicOperation& e) {
      EXPECT_EQ(e.Message, "GIF image encoding error");
    }
  }
  TGif wide = Read(Fixture("grey.gif"));
  wide.Frames[0].Item->Width = 65536;
  EXPECT_THROW(Write(wide), classlib::EInvalidGraphicOperation);

  // No table anywhere: the values keep their 4 bits on a grey ramp.
  TGif bare = Read(WithoutColourTables(4, 4));
  ASSERT_EQ(bare.Frames.size(), 1u);
  const TGIFItem& item = *bare.Frames[0].Item;
  EXPECT_EQ(item.BitsPerPixel, 4);
  ASSERT_EQ(item.Colormap.Count, 16);
  EXPECT_EQ(item.Colormap.Color(0), 0x000000);
  EXPECT_EQ(item.Colormap.Color(15), 0xFFFFFF);
  EXPECT_EQ(item.Colormap.Color(5), 0x555555);
  Bytes want;
  for (int i = 0; i < 16; ++i) want.push_back(std::uint8_t(i));
  EXPECT_EQ(Pixels(bare.Frames[0]), want);
}

TEST(GifStream, GraphicControlFollowsTheFrame) {
  TGif g = Read(Fixture("anim.gif"));
  g.Frames[0].AnimateInterval = 75;
  g.Frames[0].TransparentColor = 0xFF0000;  // blue, index 3
  g.Frames[0].DisposalMethod = 1;
  // The second frame: only a disposal; its comment emptied.
  g.Frames[1].DisposalMethod = 3;
  g.Frames[1].CommentExtension()->Data.Clear();
  TGif again = Read(Write(g));
  EXPECT_EQ(again.Frames[0].AnimateInterval, 70u) << "75 ms is written as 7 hundredths";
  EXPECT_EQ(again.Frames[0].TransparentColor, 0xFF0000);
  EXPECT_EQ(again.Frames[0].DisposalMethod, 1);
  ASSERT_EQ(again.Frames[1].Extensions.size(), 1u) << "the empty comment is gone";
  EXPECT_EQ(again.Frames[1].Extensions[0]->ExtType, etGraphicControl);
  EXPECT_EQ(again.Frames[1].Extensions[0]->Header, std::string("\x04\x0C\0\0\0\0", 6));

  // A transparent colour the table lacks clears the flag.
  g.Frames[0].TransparentColor = 0x123456;
  EXPECT_EQ(Read(Write(g)).Frames[0].TransparentColor, GIFColorNone);

  // A plain frame writes no graphic control extension, a single frame no
  // loop, and without extensions or comments the version is 87a.
  TGif one = Read(Fixture("interlaced.gif"));
  one.Image.Looping = true;
  one.Image.Version = 1;
  const Bytes plain = Write(one);
  EXPECT_EQ(std::string(plain.begin(), plain.begin() + 6), "GIF87a");
  EXPECT_EQ(std::string(plain.begin(), plain.end()).find("NETSCAPE"), std::string::npos);
  EXPECT_EQ(std::string(plain.begin(), plain.end()).find("!\xF9"), std::string::npos);
  // A long delay stays within the file's 16 bits.
  one.Frames[0].AnimateInterval = 1000000;
  EXPECT_EQ(Read(Write(one)).Frames[0].AnimateInterval, 655350u);
}

TEST(GifStream, DamagedFilesAreRefusedOrReadAsFarAsTheyGo) {
  const Bytes anim = Fixture("anim.gif");
  auto with = [&](std::size_t at, const Bytes& bytes) {
    Bytes d(anim.begin(), anim.begin() + at);
    d.insert(d.end(), bytes.begin(), bytes.end());
    return d;
  };
  auto replaced = [&](std::size_t at, std::uint8_t b) {
    Bytes d = anim;
    d[at] = b;
    return d;
  };
  const std::size_t firstImage = std::string(anim.begin(), anim.end()).find(',');
  struct Case {
    const char* what;
    Bytes data;
    const char* message;
  };
  const Case cases[] = {
      {"version 88a", replaced(4, '8'), "Unknown GIF version"},
      {"no signature", replaced(0, 'J'), "Unknown GIF version"},
      {"cut in the header", Bytes(anim.begin(), anim.begin() + 8), "Stream read error"},
      {"cut in the colour table", Bytes(anim.begin(), anim.begin() + 15), "Stream read error"},
      {"unknown extension", with(25, {'!', 0x42, 0}), "Unrecognized extension block: 42"},
      {"a stray byte before any image", with(25, {'x'}), "Stream read error"},
      {"cut in an image descriptor", Bytes(anim.begin(), anim.begin() + firstImage + 5), "Stream read error"},
  };
  for (const Case& c : cases) {
    for (bool tolerant : {true, false}) {
      try {
        Read(c.data, tolerant);
        ADD_FAILURE() << c.what << " was read";
      } catch (const classlib::Exception& e) {
        EXPECT_EQ(e.Message, c.message) << c.what;
      }
    }
  }

  // Image data cut inside a sub-block: the frame is marked, the rows not
  // reached keep index 0; without tolerance it is a read error.
  const TGif whole = Read(Fixture("grey.gif"));
  const Bytes grey = Fixture("grey.gif");
  const Bytes cut(grey.begin(), grey.begin() + 3000);
  const TGif part = Read(cut);
  ASSERT_EQ(part.Frames.size(), 1u);
  EXPECT_TRUE(part.Frames[0].Corrupted);
  bool damaged = false;
  const Bytes px = Pixels(part.Frames[0], &damaged);
  EXPECT_TRUE(damaged);
  const Bytes full = Pixels(whole.Frames[0]);
  EXPECT_EQ(Bytes(px.begin(), px.begin() + 64), Bytes(full.begin(), full.begin() + 64));
  EXPECT_EQ(px.back(), 0);
  try {
    Read(cut, false);
    ADD_FAILURE() << "a cut frame was read without tolerance";
  } catch (const classlib::EReadError& e) {
    EXPECT_EQ(e.Message, "Stream read error");
  }

  // The end of the data stands for the trailer; a stray byte after a frame
  // ends the image; plain text drops what was meant for it.
  EXPECT_EQ(Read(Bytes(anim.begin(), anim.end() - 1)).Frames.size(), 2u);
  const std::size_t second = std::string(anim.begin(), anim.end()).find("!\xFE");
  EXPECT_EQ(Read(with(second, {'x', ';'})).Frames.size(), 1u);
  Bytes text(anim.begin(), anim.begin() + second);
  const std::string plain = std::string("!\x01\x0C", 3) + std::string(12, 'p') + std::string("\x02hi\0", 4);
  text.insert(text.end(), plain.begin(), plain.end());
  text.insert(text.end(), anim.begin() + second, anim.end());
  const TGif dropped = Read(text);
  ASSERT_EQ(dropped.Frames.size(), 2u);
  EXPECT_NE(dropped.Frames[1].CommentExtension(), nullptr) << "the comment after the text stays";
  Bytes before = text;
  const std::size_t at = std::string(before.begin(), before.end()).find("!\x01");
  before.insert(before.begin() + at, {'!', 0xFE, 3, 'l', 'o', 's', 0});
  EXPECT_EQ(Lines(Read(before).Frames[1].CommentExtension()->Data), "[second frame]");

  // Sizes no picture of this program can hold.
  EXPECT_THROW(FramePixelBytes(65535, 65535, 8), classlib::EInvalidGraphicOperation);
  EXPECT_EQ(FramePixelBytes(5, 3, 4), 12u);
  EXPECT_EQ(FramePixelBytes(0, 3, 4), 0u);
}

TEST(GifStream, StreamSizesAreChecked) {
  const Bytes anim = Fixture("anim.gif");
  TMemoryStream s;
  s.WriteBuffer(anim.data(), int(anim.size()));
  s.SetPosition(0);
  TGif g;
  EXPECT_THROW(ReadGIFStream(s, 1 << 30, g.Image, g.Frames, true), classlib::EReadError);
  s.SetPosition(0);
  ReadGIFStream(s, std::int64_t(anim.size()), g.Image, g.Frames, true);
  EXPECT_EQ(g.Frames.size(), 2u);
  ReadGIFStream(s, 0, g.Image, g.Frames, true);
  EXPECT_EQ(g.Frames.size(), 0u);
  EXPECT_EQ(g.Image.Version, 0);
  EXPECT_THROW(Write(g), classlib::EInvalidGraphicOperation);
}

}  // namespace
}  // namespace dialora
