#include "PmLayout.h"

#include <algorithm>
#include <cctype>
#include <cmath>

namespace reminder {

TPmItemOptions PmEffectiveOptions(TPmItemOptions parentEffective, bool inherit, TPmItemOptions mask,
                                  TPmItemOptions own) {
  TPmItemOptions r = inherit ? parentEffective - TPmItemOptions{pmoDefault} : TPmItemOptions{};
  r = r - mask + own;
  if (!r.Contains(pmoToolbarStyle)) r.Exclude(pmoToolbarSize);
  return r;
}

bool PmOptionsChangeSize(TPmItemOptions before, TPmItemOptions after) {
  const TPmItemOptions sizing{pmoDefault, pmoDropdownArrow, pmoImageAboveCaption, pmoToolbarStyle, pmoToolbarSize};
  return !((before * sizing) == (after * sizing));
}

std::string PmCaptionText(const std::string& caption) { return caption.substr(0, caption.find('\t')); }

bool PmCaptionShortCut(const std::string& caption, std::string& shortCut) {
  const size_t tab = caption.find('\t');
  if (tab == std::string::npos) return false;
  shortCut = caption.substr(tab + 1);
  return true;
}

char PmAcceleratorChar(const std::string& caption) {
  char found = 0;
  for (size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    if (i + 1 >= caption.size()) break;
    if (caption[i + 1] == '&') {
      ++i;  // a literal ampersand
      continue;
    }
    found = caption[i + 1];
  }
  return found;
}

std::string PmStripAccelerators(const std::string& text, bool (*isLeadByte)(unsigned char)) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (isLeadByte && isLeadByte(static_cast<unsigned char>(c)) && i + 1 < text.size()) {
      out += c;
      out += text[++i];
      continue;
    }
    if (c == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += c;
  }
  return out;
}

TPmItemSize PmMeasureMenuItem(int fontHeight, int externalLeading, int imageWidth, int imageHeight, int captionWidth,
                              int shortCutWidth) {
  TPmItemSize s;
  int h = fontHeight + externalLeading + 4;
  if (imageWidth > 0 && imageHeight > 0) {
    h = std::max(h, imageHeight + 3);
    // Half-way cases go to the even neighbour, as the program's rounding does.
    s.PictureColumn = static_cast<int>(std::nearbyint(static_cast<double>(imageWidth + 3) * h / (imageHeight + 3)));
  } else {
    s.PictureColumn = h;
  }
  int w = s.PictureColumn + 6 + captionWidth;
  if (shortCutWidth >= 0) w += shortCutWidth + h - 6;
  w += h;  // room for the submenu arrow
  s.Width = w;
  s.Height = h;
  return s;
}

int PmSeparatorHeight(int fontHeight) { return (fontHeight * 2 + 2) / 3; }

std::vector<bool> PmShownEntries(const std::vector<TPmLayoutEntry>& entries) {
  std::vector<bool> shown(entries.size(), false);
  bool lastWasSeparator = true;  // a separator at the start is hidden
  int lastShown = -1;
  for (size_t i = 0; i < entries.size(); ++i) {
    const TPmLayoutEntry& e = entries[i];
    if (!e.Visible) continue;
    if (e.Separator && lastWasSeparator) continue;
    shown[i] = true;
    lastWasSeparator = e.Separator;
    lastShown = static_cast<int>(i);
  }
  // Separators at the end go.
  while (lastShown >= 0 && entries[lastShown].Separator) {
    shown[lastShown] = false;
    do {
      --lastShown;
    } while (lastShown >= 0 && !shown[lastShown]);
  }
  return shown;
}

TPmStack PmStackEntries(const std::vector<bool>& shown, const std::vector<TPmItemSize>& sizes) {
  TPmStack st;
  st.Rects.resize(sizes.size());
  int widest = 0, total = 0;
  bool any = false;
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!shown[i]) continue;
    any = true;
    widest = std::max(widest, sizes[i].Width);
  }
  for (size_t i = 0; i < sizes.size(); ++i) {
    if (!shown[i]) continue;
    st.Rects[i] = {0, total, widest, total + sizes[i].Height};
    total += sizes[i].Height;
  }
  st.ClientWidth = any ? widest : 23;
  st.ClientHeight = any ? total : 22;
  return st;
}

namespace {

void ClampVertically(int& y, int h, const TPmRect& area) {
  if (y + h > area.Bottom) y = area.Bottom - h;
  if (y < area.Top) y = area.Top;
}

bool Covers(int x, int y, int w, int h, TPmPoint p) { return p.X > x && p.X < x + w && p.Y > y && p.Y < y + h; }

}  // namespace

TPmPlacement PmPlaceAtPoint(TPmPoint p, int w, int h, TPmAlign align, const TPmRect& area) {
  int x = p.X;
  if (align == TPmAlign::Right) x -= w;
  if (align == TPmAlign::Center) x -= w / 2;
  int y = p.Y;
  if (y + h > area.Bottom && p.Y - h >= area.Top) y = p.Y - h;  // opens upwards
  ClampVertically(y, h, area);
  if (align == TPmAlign::Right && x < area.Left) x += w;
  if (x + w > area.Right) x = align == TPmAlign::Left ? x - w : area.Right - w;
  if (x < area.Left) x = area.Left;
  if (Covers(x, y, w, h, p) && p.Y - h >= area.Top) y = p.Y - h;
  if (Covers(x, y, w, h, p)) {
    x = p.X + w <= area.Right ? p.X : p.X - w;
    if (x < area.Left) x = area.Left;
  }
  TPmPlacement r{x, y, false, 0};
  if (y + h <= p.Y)
    r.Directions |= pmSlideUp;
  else if (y >= p.Y)
    r.Directions |= pmSlideDown;
  if (x + w <= p.X)
    r.Directions |= pmSlideLeft;
  else if (x >= p.X)
    r.Directions |= pmSlideRight;
  return r;
}

TPmPlacement PmPlaceSubmenu(const TPmRect& v, int w, int h, bool parentOpenedLeft, const TPmRect& area) {
  const int right = v.Right - 3;
  const bool rightFits = right + w <= area.Right;
  int x = right;
  bool left = false;
  if (!rightFits || parentOpenedLeft) {
    x = v.Left + 3 - w;
    left = true;
    // Following the parent leftwards is given up when it leaves the area
    // while the right side has room.
    if (rightFits && x < area.Left) {
      x = right;
      left = false;
    }
  }
  int y = v.Top - 3;
  if (y + h > area.Bottom && v.Bottom + 3 - h >= area.Top) y = v.Bottom + 3 - h;
  ClampVertically(y, h, area);
  if (x < area.Left) x = area.Left;
  TPmPlacement r{x, y, left, 0};
  r.Directions = (2 * x + w) < (v.Left + v.Right) ? pmSlideLeft : pmSlideRight;
  return r;
}

int PmStepSelection(const std::vector<bool>& selectable, int from, bool forward) {
  const int n = static_cast<int>(selectable.size());
  if (n == 0) return -1;
  int i = from;
  if (i < 0 || i >= n) i = forward ? -1 : n;
  for (int step = 0; step < n; ++step) {
    i = forward ? i + 1 : i - 1;
    if (i >= n) i = 0;
    if (i < 0) i = n - 1;
    if (selectable[i]) return i;
  }
  return -1;
}

TPmAccelMatch PmFindByAccelerator(const std::vector<TPmAccelCandidate>& items, int from, char ch) {
  const int n = static_cast<int>(items.size());
  const auto fold = [](char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); };
  const char want = fold(ch);
  const auto byAccel = [&](const TPmAccelCandidate& c) {
    const char a = PmAcceleratorChar(c.Caption);
    return a != 0 && fold(a) == want;
  };
  const auto byPrefix = [&](const TPmAccelCandidate& c) {
    if (ch == ' ' || PmAcceleratorChar(c.Caption) != 0) return false;
    const std::string text = PmStripAccelerators(PmCaptionText(c.Caption));
    return !text.empty() && fold(text[0]) == want;
  };
  for (int kind = 0; kind < 2; ++kind) {
    for (bool enabled : {true, false}) {
      const auto matches = [&](int i) {
        const TPmAccelCandidate& c = items[i];
        return c.Selectable && c.Enabled == enabled && (kind == 0 ? byAccel(c) : byPrefix(c));
      };
      int found = -1, count = 0;
      for (int k = 1; k <= n; ++k) {
        const int i = ((from < 0 ? -1 : from) + k + n) % n;
        if (!matches(i)) continue;
        if (found < 0) found = i;
        ++count;
      }
      if (found >= 0) return {found, count == 1};
    }
  }
  return {};
}

int PmParseMenuShowDelay(bool present, const std::string& value) {
  if (!present) return 400;
  if (value.empty() || value.size() > 9) return 0;
  for (char c : value)
    if (!std::isdigit(static_cast<unsigned char>(c))) return 0;
  return std::stoi(value);
}

int PmAnimationTarget(std::int64_t elapsed, int duration) {
  if (duration <= 0) return 256;
  const std::int64_t t = 255 * elapsed / duration;
  return static_cast<int>(t - t % 16);
}

bool PmAnimationDone(int target, std::int64_t elapsed, int duration) { return target > 240 || elapsed >= duration; }

int PmAnimationSleep(int progress, int target, int duration) {
  return std::max(1, (progress - target + 16) * duration / 255);
}

TPmPoint PmSlideOffset(int progress, int w, int h, int directions) {
  TPmPoint d;
  if (directions & pmSlideDown) d.Y = h * progress / 255 - h;
  if (directions & pmSlideUp) d.Y = h - h * progress / 255;
  if (directions & pmSlideRight) d.X = w * progress / 255 - w;
  if (directions & pmSlideLeft) d.X = w - w * progress / 255;
  return d;
}

}  // namespace reminder
