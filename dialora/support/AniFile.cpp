// The structure of animated cursor files: RIFF chunks of a 4-character
// identifier, a 32-bit little-endian size and the data, padded to even sizes.
#include "AniFile.h"

#include <algorithm>
#include <cstring>
#include <string>

#include <classlib/SysUtils.h>

namespace dialora {

namespace {

const char* const SReadError = "Stream read error";

[[noreturn]] void ReadError() { throw classlib::EReadError(SReadError); }

std::uint32_t U32(const std::uint8_t* p) {
  return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 | std::uint32_t(p[3]) << 24;
}
std::uint16_t U16(const std::uint8_t* p) { return static_cast<std::uint16_t>(p[0] | p[1] << 8); }

struct TChunk {
  const std::uint8_t* Id;
  const std::uint8_t* Data;
  std::size_t Size;  // what the file holds of it
  std::uint32_t DeclaredSize;
  bool Is(const char* id) const { return std::memcmp(Id, id, 4) == 0; }
};

// Chunks one after the other within a range; a size larger than what is
// left of the range takes the rest.
class TChunkReader {
 public:
  TChunkReader(const std::uint8_t* data, std::size_t size) : FData(data), FLeft(size) {}
  std::size_t Left() const { return FLeft; }
  bool Next(TChunk& c) {
    if (FLeft < 8) return false;
    c.Id = FData;
    c.DeclaredSize = U32(FData + 4);
    c.Data = FData + 8;
    c.Size = std::min<std::size_t>(c.DeclaredSize, FLeft - 8);
    // In 64 bits: the padded size of a chunk of 4 GB less one byte would
    // wrap to 0 in a 32-bit size and walk into the chunk's own body.
    const auto step = static_cast<std::size_t>(
        std::min<std::uint64_t>(std::uint64_t{c.DeclaredSize} + (c.DeclaredSize & 1), FLeft - 8));
    FData += 8 + step;
    FLeft -= 8 + step;
    return true;
  }

 private:
  const std::uint8_t* FData;
  std::size_t FLeft;
};

// An icon or cursor file; false when it is neither.
bool ReadIcon(const TChunk& chunk, TAniIcon& icon, std::uint16_t& maxColors) {
  const std::uint8_t* p = chunk.Data;
  const std::size_t size = chunk.Size;
  if (size < 6 || U16(p) != 0) return false;
  const std::uint16_t type = U16(p + 2), count = U16(p + 4);
  if ((type != 1 && type != 2) || count == 0 || size < 6 + 16 * std::size_t{count}) return false;
  icon.Data.assign(reinterpret_cast<const char*>(p), size);
  // The icon reader takes icons only; a cursor's directory is the same
  // but for the hot spot in place of planes and bits.
  icon.Data[2] = 1;
  icon.IsIcon = type == 1;
  std::memcpy(icon.ChunkId, chunk.Id, 4);
  icon.ChunkSize = chunk.DeclaredSize;
  icon.HotX = icon.HotY = 0;
  icon.Width = p[6] ? p[6] : 256;
  icon.Height = p[7] ? p[7] : 256;
  for (int i = 0; i < count; ++i) {
    const std::uint8_t* e = p + 6 + 16 * i;
    const std::uint32_t offset = U32(e + 12);
    // A device-independent image gives its bit count; others (compressed
    // images) count for nothing.
    if (offset <= size && size - offset >= 16 && U32(p + offset) >= 40) {
      const std::uint16_t bits = U16(p + offset + 14);
      const std::uint16_t colors = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
      maxColors = std::max(maxColors, colors);
    }
    icon.HotX = U16(e + 4);
    icon.HotY = U16(e + 6);
  }
  if (icon.IsIcon) {
    icon.HotX = icon.Width / 2;
    icon.HotY = icon.Height / 2;
  }
  return true;
}

// At most 255 characters, up to the terminating zero.
std::string InfoText(const TChunk& c) {
  const std::size_t n = std::min<std::size_t>(c.Size, 255);
  const auto* text = reinterpret_cast<const char*>(c.Data);
  return std::string(text, std::find(text, text + n, '\0'));
}

}  // namespace

void ReadAnimatedCursorBytes(const std::uint8_t* data, std::size_t size, TAniCursor& cursor) {
  if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "ACON", 4) != 0) ReadError();
  cursor = TAniCursor();
  // A step is at least four bytes of a sequence: a damaged count of steps
  // must not ask for more than the file could describe.
  const std::size_t maxSteps = size / 4 + 1;
  TChunkReader chunks(data + 12, size - 12);
  std::size_t rates = 0, sequence = 0;
  for (TChunk c; chunks.Next(c);) {
    if (c.Is("anih")) {
      std::uint32_t v[9] = {};
      for (std::size_t i = 0; i < 9 && 4 * i + 4 <= c.Size; ++i) v[i] = U32(c.Data + 4 * i);
      TAniHeader& h = cursor.Header;
      h = {v[0], v[1], v[2], v[3], v[4], v[5], v[6], v[7], v[8]};
      if (!(h.Flags & AniFlagIcon) || h.Steps == 0) ReadError();
      // With a sequence, each step shows an icon of its own choosing.
      const std::uint32_t declared = (h.Flags & AniFlagSequence) ? std::max(h.Frames, h.Steps) : h.Frames;
      const std::size_t n = std::min<std::size_t>(declared, maxSteps);
      cursor.Steps.assign(n, TAniStep{});
      for (std::size_t i = 0; i < n; ++i) cursor.Steps[i] = {h.DisplayRate, static_cast<int>(i), -1};
    } else if (c.Is("rate") || c.Is("seq ")) {
      // One value per step, in as many chunks as the file cares to use.
      const bool rate = c.Is("rate");
      std::size_t& next = rate ? rates : sequence;
      for (std::size_t at = 0; at + 4 <= c.Size; at += 4, ++next) {
        if (next >= cursor.Steps.size()) continue;
        const std::uint32_t v = U32(c.Data + at);
        if (rate)
          cursor.Steps[next].Jiffies = v;
        else
          cursor.Steps[next].Index = v > 0x7FFFFFFF ? -1 : static_cast<int>(v);
      }
    } else if (c.Is("LIST") && c.Size >= 4) {
      TChunkReader sub(c.Data + 4, c.Size - 4);
      const bool frames = std::memcmp(c.Data, "fram", 4) == 0, info = std::memcmp(c.Data, "INFO", 4) == 0;
      for (TChunk s; (frames || info) && sub.Next(s);) {
        if (info && s.Size < s.DeclaredSize) break;  // larger than what remains of the list
        if (frames && s.Is("icon")) {
          TAniIcon icon;
          if (!ReadIcon(s, icon, cursor.MaxColors)) break;
          cursor.Icons.push_back(std::move(icon));
        } else if (info && s.Is("INAM")) {
          cursor.Title = InfoText(s);
        } else if (info && s.Is("IART")) {
          cursor.Creator = InfoText(s);
        }
      }
    }
  }
  // Every step showing an icon takes it; an icon no step asks for gets a
  // step of its own at the end.
  std::vector<std::vector<std::size_t>> byIcon(cursor.Icons.size());
  for (std::size_t i = 0; i < cursor.Steps.size(); ++i) {
    const int index = cursor.Steps[i].Index;
    if (index >= 0 && static_cast<std::size_t>(index) < byIcon.size()) byIcon[index].push_back(i);
  }
  for (std::size_t n = 0; n < byIcon.size(); ++n) {
    for (std::size_t i : byIcon[n]) cursor.Steps[i].Icon = static_cast<int>(n);
    if (byIcon[n].empty()) cursor.Steps.push_back({cursor.Header.DisplayRate, -1, static_cast<int>(n)});
  }
  std::erase_if(cursor.Steps, [](const TAniStep& s) { return s.Icon < 0; });
  cursor.Header.Steps = static_cast<std::uint32_t>(cursor.Steps.size());
  if (cursor.Steps.empty()) ReadError();
  if (cursor.Steps.size() > MaxAniSteps)
    throw classlib::EReadError("Animated cursor has more than " + std::to_string(MaxAniSteps) + " steps");
}

}  // namespace dialora
