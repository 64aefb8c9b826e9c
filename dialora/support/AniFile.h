// Animated cursors (RIFF "ACON" files). The file's structure is read without
// any window; the frames become icons on Windows.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dialora {

// The "anih" chunk: nine 32-bit values.
struct TAniHeader {
  std::uint32_t Size = 0, Frames = 0, Steps = 0, Width = 0, Height = 0, BitCount = 0, Planes = 0;
  std::uint32_t DisplayRate = 0;  // jiffies, 1/60 s
  std::uint32_t Flags = 0;        // bit 0: frames are icons; bit 1: a sequence is given
};
inline constexpr std::uint32_t AniFlagIcon = 1, AniFlagSequence = 2;
// More steps than any cursor shows; a file asking for more is refused, since
// each step costs the program a frame and the reader of a strip its width.
inline constexpr std::size_t MaxAniSteps = 4096;

// One "icon" sub-chunk: an icon or cursor file whose type field says icon,
// so that icon readers take it.
struct TAniIcon {
  std::string Data;
  bool IsIcon = false;  // stored as an icon rather than a cursor
  char ChunkId[4] = {'i', 'c', 'o', 'n'};
  std::uint32_t ChunkSize = 0;
  int HotX = 0, HotY = 0;
  int Width = 0, Height = 0;  // of its first image
};

// One step of the animation.
struct TAniStep {
  std::uint32_t Jiffies = 0;
  int Index = -1;  // the icon it shows, -1 when unknown
  int Icon = -1;   // the icon it got, -1 for none
};

struct TAniCursor {
  TAniHeader Header;
  std::string Title, Creator;
  std::vector<TAniIcon> Icons;
  std::vector<TAniStep> Steps;  // display order; each one with an icon
  std::uint16_t MaxColors = 0;  // 2, 16 or 256: the most of any image read
};

// Reads an animated cursor from memory. Anything that is no animated
// cursor, or one that leaves no step with an icon, raises EReadError
// "Stream read error".
void ReadAnimatedCursorBytes(const std::uint8_t* data, std::size_t size, TAniCursor& cursor);

}  // namespace dialora

#ifdef _WIN32
#include <memory>

#include <classlib/Graphics.h>

namespace dialora {

// One step of an animated cursor: its own icon and display time.
class TIconFrame : public classlib::TPersistent {
  CLASSLIB_CLASS(TIconFrame, classlib::TPersistent)

 public:
  TIconFrame(int index = -1, std::uint32_t jiffies = 0);
  ~TIconFrame() override;
  void Assign(classlib::TPersistent* source) override;
  classlib::TIcon* Icon() const { return FIcon.get(); }
  // Steps that show the same image share one icon, and so do copies.
  void SetIcon(std::shared_ptr<classlib::TIcon> icon) { FIcon = std::move(icon); }
  const std::shared_ptr<classlib::TIcon>& SharedIcon() const { return FIcon; }
  bool IsIcon = false;
  char ChunkId[4] = {'i', 'c', 'o', 'n'};
  std::uint32_t ChunkSize = 0;
  POINT HotSpot{0, 0};
  std::uint32_t Jiffies = 0;
  int Index = -1;

 private:
  std::shared_ptr<classlib::TIcon> FIcon;
};

class TAnimatedCursorImage : public classlib::TPersistent {
  CLASSLIB_CLASS(TAnimatedCursorImage, classlib::TPersistent)

 public:
  TAnimatedCursorImage();
  ~TAnimatedCursorImage() override;
  void Assign(classlib::TPersistent* source) override;
  void LoadFromStream(classlib::TStream* stream);
  // Writing animated cursors is not supported.
  void SaveToStream(classlib::TStream* stream);
  void LoadFromFile(const std::string& fileName);
  void Clear();

  TAniHeader Header;
  std::string Title, Creator;
  std::uint16_t MaxColors = 0;
  int Count() const { return static_cast<int>(FFrames.size()); }
  TIconFrame* Frames(int index) const { return FFrames.at(static_cast<std::size_t>(index)).get(); }
  classlib::TIcon* Icons(int index) const { return Frames(index)->Icon(); }
  // The frames side by side (or stacked) on `back`; with `decreaseColors`
  // reduced to the larger of MaxColors and 16 colours.
  void AssignToBitmap(classlib::TBitmap* bitmap, classlib::TColor back, bool decreaseColors, bool vertical);

 protected:
  void AssignTo(classlib::TPersistent* dest) override;
  void ReadAnimatedCursor(classlib::TStream* stream);

 private:
  std::vector<std::unique_ptr<TIconFrame>> FFrames;
};

}  // namespace dialora
#endif
