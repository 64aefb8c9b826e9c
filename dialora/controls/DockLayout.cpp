// The arithmetic of docking, apart from any window.
#include "DockLayout.h"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace dialora {

namespace {

int ClampToInt(std::int64_t v) {
  return static_cast<int>(std::clamp<std::int64_t>(v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

}  // namespace


int HighestRow(const std::vector<TDockBarModel>& bars) {
  int highest = -1;
  for (const auto& b : bars) highest = std::max(highest, b.DockRow);
  return highest;
}

void RemoveEmptyRows(std::vector<TDockBarModel>& bars) {
  // One pass over the rows in use: each row in use gets the next free
  // number, so rows 0, 2 and 5 become 0, 1 and 2 without a quadratic walk.
  std::vector<int> rows;
  rows.reserve(bars.size());
  for (const auto& b : bars) rows.push_back(b.DockRow);
  std::sort(rows.begin(), rows.end());
  rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
  for (auto& b : bars) {
    // Rows below 0 are left as they are: the walk from row 0 never meets them.
    if (b.DockRow < 0) continue;
    const auto firstUsed = std::lower_bound(rows.begin(), rows.end(), 0);
    b.DockRow = static_cast<int>(std::lower_bound(firstUsed, rows.end(), b.DockRow) - firstUsed);
  }
}

void InsertRowAt(std::vector<TDockBarModel>& bars, int row) {
  for (auto& b : bars)
    if (b.DockRow >= row) ++b.DockRow;
}

std::vector<int> RowSizes(const std::vector<TDockBarModel>& bars) {
  std::vector<int> sizes(static_cast<size_t>(std::max(HighestRow(bars) + 1, 0)), 0);
  std::vector<bool> used(sizes.size(), false);
  for (const auto& b : bars) {
    if (!b.Visible || b.DockRow < 0) continue;
    auto r = static_cast<size_t>(b.DockRow);
    used[r] = true;
    sizes[r] = std::max(sizes[r], b.Thickness);
  }
  for (size_t r = 0; r < sizes.size(); ++r)
    if (used[r]) sizes[r] = std::max(sizes[r], 8);
  return sizes;
}

std::vector<int> LayOutDockRows(std::vector<TDockBarModel>& bars, const TDockLayoutParams& params, int& thickness) {
  // A row below 0 (a damaged stored position) would never be placed: such a
  // bar goes to the first row.
  for (auto& b : bars)
    if (params.LimitToOneRow || b.DockRow < 0) b.DockRow = 0;
  RemoveEmptyRows(bars);
  const auto byRowAndPos = [](const TDockBarModel& a, const TDockBarModel& b) {
    return a.DockRow != b.DockRow ? a.DockRow < b.DockRow : a.DockPos < b.DockPos;
  };
  std::stable_sort(bars.begin(), bars.end(), byRowAndPos);

  // A full-size bar sharing its row with others gets a row of its own before
  // them; the bound grows as rows are added. The list is sorted again after,
  // so that it stays in row-then-position order.
  const bool anyFullSize = std::any_of(bars.begin(), bars.end(), [](const TDockBarModel& b) { return b.FullSize; });
  for (int r = 0; anyFullSize && r <= HighestRow(bars); ++r) {
    for (size_t i = 0; i < bars.size(); ++i) {
      if (bars[i].DockRow != r || !bars[i].FullSize) continue;
      bool shared = false;
      for (size_t j = 0; j < bars.size(); ++j)
        if (j != i && bars[j].DockRow == r) shared = true;
      if (!shared) continue;
      for (size_t j = 0; j < bars.size(); ++j)
        if (j != i && bars[j].DockRow >= r) ++bars[j].DockRow;
    }
  }

  if (anyFullSize) std::stable_sort(bars.begin(), bars.end(), byRowAndPos);
  std::vector<int> sizes = RowSizes(bars);
  const int rowCount = static_cast<int>(sizes.size());

  // The bars of each row in list order, once, so that the passes below stay
  // linear in the number of bars.
  std::vector<std::vector<size_t>> rowBars(static_cast<size_t>(rowCount));
  for (size_t i = 0; i < bars.size(); ++i)
    if (bars[i].Visible && bars[i].DockRow >= 0) rowBars[static_cast<size_t>(bars[i].DockRow)].push_back(i);

  // Pushing forward: a bar never starts before the end of the one before it.
  // Counted in 64 bits: a stored place near the top of the range plus the
  // lengths after it must not wrap.
  for (const auto& row : rowBars) {
    std::int64_t p = 0;
    for (size_t i : row) {
      auto& b = bars[i];
      if (b.FullSize) {
        b.DockPos = 0;
        continue;
      }
      if (p >= b.DockPos)
        b.DockPos = ClampToInt(p);
      else
        p = b.DockPos;
      p += b.Length;
    }
  }

  // Fitting into the length: bars slide back from the far edge, never before
  // the start.
  std::vector<int> newPos(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) newPos[i] = bars[i].DockPos;
  for (const auto& row : rowBars) {
    std::int64_t p = params.ClientLength;
    for (auto it = row.rbegin(); it != row.rend(); ++it) {
      const auto& b = bars[*it];
      if (b.FullSize) continue;
      p -= b.Length;
      if (p < newPos[*it]) newPos[*it] = ClampToInt(p);
      p = newPos[*it];
    }
    std::int64_t q = 0;
    for (size_t i : row) {
      const auto& b = bars[i];
      if (b.FullSize) continue;
      if (q >= newPos[i])
        newPos[i] = ClampToInt(q);
      else
        q = newPos[i];
      q += b.Length;
    }
  }
  if (params.ClipPositions)
    for (size_t i = 0; i < bars.size(); ++i) bars[i].DockPos = newPos[i];

  for (auto& b : bars) b.Placed = false;
  int o = 0;
  for (int r = 0; r < rowCount; ++r) {
    const int t = sizes[static_cast<size_t>(r)] != 0 ? sizes[static_cast<size_t>(r)] + 4 : 0;
    for (size_t i : rowBars[static_cast<size_t>(r)]) {
      auto& b = bars[i];
      const int length = b.FullSize ? params.ClientLength : b.Length;
      b.Placed = true;
      if (params.Vertical) {
        b.Left = o, b.Top = newPos[i], b.Width = t, b.Height = length;
      } else {
        b.Left = newPos[i], b.Top = o, b.Width = length, b.Height = t;
      }
    }
    o += t;
  }
  thickness = o;
  return sizes;
}

int RowAtPos(const std::vector<int>& rowSizes, int pos, bool& between) {
  between = false;
  const int highest = static_cast<int>(rowSizes.size()) - 1;
  int border = 0;
  for (int i = 0; i <= highest + 1; ++i) {
    int next;
    if (i <= highest) {
      const int size = rowSizes[static_cast<size_t>(i)];
      if (size == 0) continue;
      next = border + size + 4;
    } else {
      next = std::numeric_limits<int>::max();
    }
    if (pos < border + 5) {
      between = true;
      return i;
    }
    if (next == std::numeric_limits<int>::max() || pos < next - 5) return i;
    border = next;
  }
  return 0;
}

// ---- frame -----------------------------------------------------------------

namespace {
int StyleIndex(TGripStyle style) { return static_cast<int>(style); }
}  // namespace

int GripStripSize(bool closeButtonWhenDocked, TGripStyle style) {
  static const int sizes[2][3] = {{9, 0, 6}, {14, 14, 14}};
  return sizes[closeButtonWhenDocked ? 1 : 0][StyleIndex(style)];
}

int GripOffset(bool closeButtonWhenDocked, TGripStyle style) {
  static const int offsets[2][3] = {{2, 0, 1}, {3, 0, 5}};
  return offsets[closeButtonWhenDocked ? 1 : 0][StyleIndex(style)];
}

TFrameInsets DockedFrameInsets(bool vertical, bool withStrip, int gripStripSize) {
  TFrameInsets f{2, 2, 2, 2};
  if (withStrip) (vertical ? f.Top : f.Left) += gripStripSize;
  return f;
}

TFrameInsets FloatingFrameInsets(int frameX, int frameY, bool showCaption, int captionHeight) {
  TFrameInsets f{frameX, frameY, frameX, frameY};
  if (showCaption) f.Top += captionHeight;
  return f;
}

TBox DockedCloseButton(bool vertical, int gripStripSize, int clientWidth) {
  const int side = gripStripSize - 3;
  const int left = vertical ? clientWidth + 2 - side : 3;
  const int top = vertical ? 3 : 2;
  return {left, top, left + side, top + side};
}

void FloatingCaptionBoxes(int frameX, int frameY, int clientWidth, int captionHeight, bool closeButton,
                          TBox& caption, TBox& close) {
  caption = {frameX, frameY, frameX + clientWidth, frameY + captionHeight - 1};
  close = {};
  if (closeButton) {
    close = {caption.Right - (captionHeight - 1), caption.Top, caption.Right, caption.Bottom};
    caption.Right = close.Left;
  }
}

int FloatingSizingZone(int x, int y, int width, int height, int frameX, int frameY, bool cornerSizing,
                       int captionHeight) {
  const bool left = x < frameX, right = x >= width - frameX - 1;
  const bool top = y < frameY, bottom = y >= height - frameY - 1;
  const int cornerX = captionHeight - 1 + frameX, cornerY = captionHeight - 1 + frameY;
  const bool nearLeft = cornerSizing && x < cornerX, nearRight = cornerSizing && x >= width - cornerX;
  const bool nearTop = cornerSizing && y < cornerY, nearBottom = cornerSizing && y >= height - cornerY;
  if (top) return nearLeft ? 13 : nearRight ? 14 : 12;
  if (bottom) return nearLeft ? 16 : nearRight ? 17 : 15;
  if (left) return nearTop ? 13 : nearBottom ? 16 : 10;
  if (right) return nearTop ? 14 : nearBottom ? 17 : 11;
  return 0;
}

// ---- outlines --------------------------------------------------------------

int MulDivRound(int number, int numerator, int denominator) {
  if (denominator == 0) return -1;
  const int64_t product = static_cast<int64_t>(number) * numerator;
  const int64_t half = std::abs(static_cast<int64_t>(denominator)) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const int64_t q = (std::abs(product) + half) / std::abs(static_cast<int64_t>(denominator));
  return static_cast<int>(negative ? -q : q);
}

TBox OutlineAt(const TDragGrab& grab, TPoint cursor, int width, int height) {
  const int left = cursor.X - MulDivRound(width - 1, grab.Grab.X, grab.StartW1);
  const int top = cursor.Y - MulDivRound(height - 1, grab.Grab.Y, grab.StartH1);
  return {left, top, left + width, top + height};
}

bool InDockingZone(TBox dock, bool vertical, const TDragGrab& grab, TPoint cursor, const TBox& outline) {
  if (vertical) {
    if (dock.Right <= dock.Left) --dock.Left, ++dock.Right;
  } else {
    if (dock.Bottom <= dock.Top) --dock.Top, ++dock.Bottom;
  }
  const int mx = MulDivRound(32, grab.Grab.X, grab.StartW1);
  const int my = MulDivRound(20, grab.Grab.Y, grab.StartH1);
  const TPoint& p = cursor;
  if (!(dock.Left - (32 - mx) <= p.X && p.X <= dock.Right - 1 + mx)) return false;
  if (vertical && !(dock.Top <= p.Y && p.Y < dock.Bottom)) return false;
  if (!(dock.Top - (20 - my) <= p.Y && p.Y <= dock.Bottom - 1 + my)) return false;
  return outline.Left < dock.Right && dock.Left < outline.Right && outline.Top < dock.Bottom &&
         dock.Top < outline.Bottom;
}

namespace {
void Shift(TBox& b, int dx, int dy) {
  b.Left += dx, b.Right += dx, b.Top += dy, b.Bottom += dy;
}
}  // namespace

TBox KeepFloatingOutlineNear(TBox outline, TBox workArea, int frameWidth, int frameAndCaption) {
  const int in = frameWidth + 4;
  const TBox area{workArea.Left + in, workArea.Top + in, workArea.Right - in, workArea.Bottom - in};
  if (outline.Bottom <= area.Top) Shift(outline, 0, area.Top - outline.Bottom);
  if (outline.Top >= area.Bottom) Shift(outline, 0, area.Bottom - outline.Top);
  if (outline.Right <= area.Left) Shift(outline, area.Left - outline.Right, 0);
  if (outline.Left >= area.Right) Shift(outline, area.Right - outline.Left, 0);
  const int minTop = workArea.Top + 4 - frameAndCaption;
  if (outline.Top < minTop) Shift(outline, 0, minTop - outline.Top);
  return outline;
}

TBox KeepOnWorkArea(TBox b, TBox wa) {
  if (b.Right > wa.Right) Shift(b, wa.Right - b.Right, 0);
  if (b.Bottom > wa.Bottom) Shift(b, 0, wa.Bottom - b.Bottom);
  if (b.Left < wa.Left) Shift(b, wa.Left - b.Left, 0);
  if (b.Top < wa.Top) Shift(b, 0, wa.Top - b.Top);
  return b;
}

TBox SizeStep(const TBox& start, int zone, int dx, int dy, int minWidth, int minHeight) {
  const bool horizontal = zone == 0 || zone == 1 || zone == 3 || zone == 4 || zone == 6 || zone == 7;
  const bool fromLeft = zone == 0 || zone == 3 || zone == 6;
  const bool vertical = zone >= 2 && zone <= 7;
  const bool fromTop = zone == 2 || zone == 3 || zone == 4;
  TBox b = start;
  if (horizontal) (fromLeft ? b.Left : b.Right) += dx;
  if (vertical) (fromTop ? b.Top : b.Bottom) += dy;
  if (b.Right - b.Left < minWidth) {
    if (fromLeft)
      b.Left = b.Right - minWidth;
    else
      b.Right = b.Left + minWidth;
  }
  if (b.Bottom - b.Top < minHeight) {
    if (fromTop)
      b.Top = b.Bottom - minHeight;
    else
      b.Bottom = b.Top + minHeight;
  }
  return b;
}

}  // namespace dialora
