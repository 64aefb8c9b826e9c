// Animated cursors as frames of icons, handed on as an icon or a strip of
// frames in one bitmap.
#include <algorithm>
#include <map>
#include <memory>

#include "AniFile.h"
#include "ColorReduce.h"
#include "IcoList.h"
#include "VCLUtils.h"

namespace dialora {

using namespace classlib;

TIconFrame::TIconFrame(int index, std::uint32_t jiffies) : Jiffies(jiffies), Index(index) {}

TIconFrame::~TIconFrame() = default;

void TIconFrame::Assign(TPersistent* source) {
  if (auto* f = dynamic_cast<TIconFrame*>(source)) {
    if (f == this) return;
    // A frame copied on its own owns its icon, so each can free it alone.
    FIcon.reset();
    if (f->FIcon) {
      FIcon = std::make_shared<TIcon>();
      FIcon->Assign(f->FIcon.get());
    }
    IsIcon = f->IsIcon;
    std::copy(f->ChunkId, f->ChunkId + 4, ChunkId);
    ChunkSize = f->ChunkSize;
    HotSpot = f->HotSpot;
    Jiffies = f->Jiffies;
    Index = f->Index;
    return;
  }
  TPersistent::Assign(source);
}

TAnimatedCursorImage::TAnimatedCursorImage() = default;

TAnimatedCursorImage::~TAnimatedCursorImage() = default;

void TAnimatedCursorImage::Clear() {
  FFrames.clear();
  Header = TAniHeader();
  Title.clear();
  Creator.clear();
  MaxColors = 0;
}

void TAnimatedCursorImage::Assign(TPersistent* source) {
  if (!source) {
    Clear();
  } else if (auto* a = dynamic_cast<TAnimatedCursorImage*>(source)) {
    if (a == this) return;
    Clear();
    Header = a->Header;
    Title = a->Title;
    Creator = a->Creator;
    MaxColors = a->MaxColors;
    // The copy owns icons of its own, one per icon of the source, shared
    // by its frames as they are there.
    std::map<const TIcon*, std::shared_ptr<TIcon>> copies;
    for (const auto& f : a->FFrames) {
      auto frame = std::make_unique<TIconFrame>(-1, Header.DisplayRate);
      std::shared_ptr<TIcon>& icon = copies[f->Icon()];
      const bool first = !icon;
      frame->Assign(f.get());
      if (first)
        icon = frame->SharedIcon();
      else
        frame->SetIcon(icon);
      FFrames.push_back(std::move(frame));
    }
  } else {
    TPersistent::Assign(source);
  }
}

void TAnimatedCursorImage::AssignTo(TPersistent* dest) {
  if (auto* icon = dynamic_cast<TIcon*>(dest)) {
    if (FFrames.empty() || !FFrames[0]->Icon()) return;
    icon->Assign(FFrames[0]->Icon());
  } else if (auto* bitmap = dynamic_cast<TBitmap*>(dest)) {
    AssignToBitmap(bitmap, bitmap->Canvas()->Brush()->GetColor(), true, false);
  } else if (auto* list = dynamic_cast<TIconList*>(dest)) {
    list->BeginUpdate();
    try {
      list->Clear();
      for (const auto& f : FFrames) list->Add(f->Icon());
    } catch (...) {
      list->EndUpdate();
      throw;
    }
    list->EndUpdate();
  } else {
    TPersistent::AssignTo(dest);
  }
}

void TAnimatedCursorImage::AssignToBitmap(TBitmap* bitmap, TColor back, bool decreaseColors, bool vertical) {
  TBitmap strip;
  if (!FFrames.empty()) {
    const int w = FFrames[0]->Icon()->GetWidth(), h = FFrames[0]->Icon()->GetHeight();
    const int n = Count();
    // Counted in 64 bits: a strip of many large frames must fail plainly
    // rather than wrap to a small bitmap that the frames overrun.
    if (std::int64_t{w} * h * n > (std::int64_t{1} << 26)) throw EOutOfResources("Out of system resources");
    strip.SetPixelFormat(pf24bit);
    strip.SetSize(vertical ? w : w * n, vertical ? h * n : h);
    TCanvas* canvas = strip.Canvas();
    canvas->Brush()->SetColor(back);
    canvas->FillRect(RECT{0, 0, strip.GetWidth(), strip.GetHeight()});
    for (int i = 0; i < n; ++i) {
      const int x = vertical ? 0 : i * w, y = vertical ? i * h : 0;
      FFrames[i]->Icon()->Draw(canvas, RECT{x, y, x + w, y + h});
    }
    if (decreaseColors) {
      std::unique_ptr<TMemoryStream> reduced(BitmapToMemory(&strip, std::max<int>(MaxColors, 16)));
      strip.LoadFromStream(reduced.get());
    }
  }
  bitmap->Assign(&strip);
}

void TAnimatedCursorImage::LoadFromStream(TStream* stream) { ReadAnimatedCursor(stream); }

void TAnimatedCursorImage::SaveToStream(TStream*) { ReportNotImplemented(); }

void TAnimatedCursorImage::LoadFromFile(const std::string& fileName) {
  TFileStream stream(fileName, fmOpenRead | fmShareDenyNone);
  LoadFromStream(&stream);
}

void TAnimatedCursorImage::ReadAnimatedCursor(TStream* stream) {
  TMemoryStream data;
  // CopyFrom takes a count of 0 for the whole stream: a stream at its end
  // gives nothing.
  if (const std::int64_t left = stream->Size() - stream->Position(); left > 0) data.CopyFrom(*stream, left);
  TAniCursor cursor;
  ReadAnimatedCursorBytes(static_cast<const std::uint8_t*>(data.Memory()), static_cast<std::size_t>(data.Size()),
                          cursor);
  Clear();
  Header = cursor.Header;
  Title = cursor.Title;
  Creator = cursor.Creator;
  MaxColors = cursor.MaxColors;
  // One icon per image of the file, however many steps show it: a sequence
  // repeating one image must not cost a system icon per step.
  std::vector<std::shared_ptr<TIcon>> icons(cursor.Icons.size());
  std::vector<bool> unreadable(cursor.Icons.size());
  for (const TAniStep& step : cursor.Steps) {
    const TAniIcon& from = cursor.Icons[step.Icon];
    std::shared_ptr<TIcon>& icon = icons[step.Icon];
    if (unreadable[step.Icon]) continue;
    if (!icon) {
      icon = std::make_shared<TIcon>();
      try {
        TMemoryStream bytes;
        bytes.WriteBuffer(from.Data.data(), static_cast<int>(from.Data.size()));
        bytes.SetPosition(0);
        icon->LoadFromStream(&bytes);
      } catch (const Exception&) {
        unreadable[step.Icon] = true;  // an image the icon class cannot show: its steps go
        icon.reset();
        continue;
      }
    }
    auto frame = std::make_unique<TIconFrame>(step.Index, step.Jiffies);
    frame->SetIcon(icon);
    frame->IsIcon = from.IsIcon;
    std::copy(from.ChunkId, from.ChunkId + 4, frame->ChunkId);
    frame->ChunkSize = from.ChunkSize;
    frame->HotSpot = {from.HotX, from.HotY};
    FFrames.push_back(std::move(frame));
  }
  Header.Steps = static_cast<std::uint32_t>(FFrames.size());
  if (FFrames.empty()) throw EReadError("Stream read error");
}

CLASSLIB_DESCRIBE(TIconFrame, c) {}
CLASSLIB_DESCRIBE(TAnimatedCursorImage, c) {}

}  // namespace dialora
