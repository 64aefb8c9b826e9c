// The tool bar and its separators.
#include "ToolTlbr.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <unordered_map>

#include "ToolCtls.h"
#include "classlib/SysUtils.h"

namespace dialora {

using namespace classlib;

namespace {

bool IsSeparator(const TControl* c) { return dynamic_cast<const TToolbarSep*>(c) != nullptr; }

// The separator of the line between a docked-vertically bar's buttons runs
// across; everywhere else it stands upright.
bool InVerticalDock(const TControl* c) {
  auto* bar = dynamic_cast<TCustomToolbar*>(c->GetParent());
  return bar && bar->Docked() && DockAxisOf(bar->GetDockedTo()) == daVertical;
}

}  // namespace

// ---- TCustomToolbar --------------------------------------------------------------

TCustomToolbar::TCustomToolbar(TComponent* AOwner) : TCustomToolWindow(AOwner) { RefreshWindowTraits(); }

TCustomToolbar::~TCustomToolbar() = default;

void TCustomToolbar::FillWindowTraits(TToolWindowTraits& traits) {
  traits.RunChildAlignment = false;
  traits.CornerSizing = false;
  traits.ClipCursorWhileSizing = false;
}

void TCustomToolbar::SmallestFloatingSize(int& minWidth, int& minHeight) { minWidth = minHeight = 0; }

bool TCustomToolbar::PressPassesThrough(TControl* control) { return IsSeparator(control); }

int TCustomToolbar::BarThickness(TDockAxis orientation) {
  int result = 8;
  for (int i = 0; i < ControlCount(); ++i) {
    TControl* c = Controls(i);
    if (!c->GetVisible() || IsSeparator(c)) continue;
    result = std::max(result, orientation == daVertical ? c->GetWidth() : c->GetHeight());
  }
  return result;
}

void TCustomToolbar::CleanOrderList() {
  std::erase_if(FOrderList, [this](TControl* c) { return c->GetParent() != this; });
}

std::vector<TCustomToolbar::TGroup> TCustomToolbar::BuildGroups() {
  if (FOrderDirty) {
    CleanOrderList();
    FOrderDirty = false;
  }
  std::vector<TControl*> visible;
  for (int i = 0; i < ControlCount(); ++i)
    if (Controls(i)->GetVisible()) visible.push_back(Controls(i));
  std::unordered_map<TControl*, int> places;
  for (size_t i = 0; i < FOrderList.size(); ++i) places.emplace(FOrderList[i], static_cast<int>(i));
  auto place = [&places](TControl* c) {
    auto it = places.find(c);
    return it == places.end() ? -1 : it->second;
  };
  std::stable_sort(visible.begin(), visible.end(), [&](TControl* a, TControl* b) { return place(a) < place(b); });
  std::vector<TGroup> groups;
  TGroup group;
  for (TControl* c : visible) {
    group.Controls.push_back(c);
    if (IsSeparator(c)) {
      groups.push_back(std::move(group));
      group = TGroup{};
    } else {
      group.Width += c->GetWidth();
      group.Height += c->GetHeight();
    }
  }
  if (!group.Controls.empty()) groups.push_back(std::move(group));
  return groups;
}

void TCustomToolbar::ArrangeBarItems(bool canMoveControls, TDockAxis, TDock* dockingTo, POINT& newClientSize) {
  const TDockAxis orientation = DockAxisOf(dockingTo);
  const bool vertical = orientation == daVertical;
  const bool floating = dockingTo == nullptr;
  const int topMargin = floating ? 2 : 0, bottomMargin = floating ? 1 : 0;
  const int startMargin = floating ? 4 : 0, endMargin = floating ? 4 : 0;

  int limit = INT_MAX;
  if (floating && FloatRightX != 0) {
    int widest = 0;
    for (int i = 0; i < ControlCount(); ++i)
      if (Controls(i)->GetVisible() && !IsSeparator(Controls(i))) widest = std::max(widest, Controls(i)->GetWidth());
    limit = std::max(FloatRightX, widest + 8);
  }
  const int barSize = BarThickness(orientation);
  int lineThickness = barSize;
  if (dockingTo && dockingTo == GetDockedTo() && Docked()) lineThickness = std::max(DockedThickness(), barSize);

  std::vector<TGroup> groups = BuildGroups();
  std::vector<TLineSeparator> lineSeps;
  auto length = [vertical](TControl* c) { return vertical ? c->GetHeight() : c->GetWidth(); };

  int x = startMargin, y = topMargin, extent = 0;
  if (groups.empty()) {
    extent = startMargin + 8;
  } else {
    bool wrapPending = false;
    TToolbarSep* trailingSep = nullptr;
    int beforeSep = 0, afterSep = 0;
    for (size_t gi = 0; gi < groups.size(); ++gi) {
      const TGroup& group = groups[gi];
      const int groupLength = vertical ? group.Height : group.Width;
      if (floating && (wrapPending || x + groupLength + endMargin > limit)) {
        wrapPending = false;
        x = startMargin;
        if (gi != 0) y += barSize + 6;
        if (trailingSep) {
          // The separator that ended the line becomes the etched line
          // between this line and the next.
          extent = std::max(extent, beforeSep);
          if (canMoveControls) {
            trailingSep->SetBounds(trailingSep->GetLeft(), trailingSep->GetTop(), 0, trailingSep->GetHeight());
            lineSeps.push_back({y, trailingSep->GetBlank()});
          }
        }
      } else if (trailingSep) {
        extent = std::max(extent, afterSep);
      }
      trailingSep = nullptr;
      for (TControl* c : group.Controls) {
        auto* sep = dynamic_cast<TToolbarSep*>(c);
        if (!sep && floating && x + length(c) + endMargin > limit) {
          x = startMargin;
          y += barSize;
          wrapPending = true;
        }
        int placed;
        if (sep) {
          beforeSep = x;
          placed = vertical ? sep->GetSizeVert() : sep->GetSizeHorz();
          if (canMoveControls) {
            if (vertical)
              sep->SetBounds(y, x, lineThickness, placed);
            else
              sep->SetBounds(x, y, placed, lineThickness);
          }
          afterSep = x + placed;
          trailingSep = sep;
        } else {
          placed = length(c);
          if (canMoveControls) {
            if (vertical)
              c->SetBounds(y + (lineThickness - c->GetWidth()) / 2, x, c->GetWidth(), c->GetHeight());
            else
              c->SetBounds(x, y + (lineThickness - c->GetHeight()) / 2, c->GetWidth(), c->GetHeight());
          }
          extent = std::max(extent, x + placed);
        }
        x += placed;
      }
    }
    if (trailingSep) extent = std::max(extent, afterSep);
  }
  if (canMoveControls) {
    FGroups = std::move(groups);
    FLineSeparators = std::move(lineSeps);
  }
  const int along = extent + endMargin, across = y + barSize + bottomMargin;
  newClientSize = vertical ? POINT{across, along} : POINT{along, across};
}

void TCustomToolbar::WndProc(TMessage& m) {
  if (m.Msg == CM_CONTROLLISTCHANGE) {
    auto* c = reinterpret_cast<TControl*>(m.WParam);
    std::erase(FOrderList, c);
    if (m.LParam) {
      FOrderList.push_back(c);
      FOrderDirty = true;
    }
  }
  TCustomToolWindow::WndProc(m);
}

void TCustomToolbar::AfterLoaded() {
  if (!BarOptions.SortOnLoad) return;
  CleanOrderList();
  const bool vertical = Docked() && DockAxisOf(GetDockedTo()) == daVertical;
  std::stable_sort(FOrderList.begin(), FOrderList.end(), [vertical](TControl* a, TControl* b) {
    return vertical ? a->GetTop() < b->GetTop() : a->GetLeft() < b->GetLeft();
  });
}

void TCustomToolbar::SeparatorPressed(TShiftState shift, POINT screen) {
  const POINT p = ScreenToClient(screen);
  MouseDown(mbLeft, shift, p.x, p.y);
}

void TCustomToolbar::Paint() {
  TCustomToolWindow::Paint();
  if (Docked()) return;
  HDC dc = Canvas()->Handle();
  const int width = ClientWidth();
  for (const TLineSeparator& s : FLineSeparators) {
    if (s.Blank) continue;
    RECT shadow{1, s.Y - 4, width - 1, s.Y - 3};
    RECT light{1, s.Y - 3, width - 1, s.Y - 2};
    FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
    FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
  }
}

void TCustomToolbar::Resize() {
  TCustomToolWindow::Resize();
  // The etched lines run across the whole width.
  if (!Docked() && HandleAllocated()) Invalidate();
}

void TCustomToolbar::ReadExtraPosition(const TPositionReadInt& readInt, const TPositionReadString&, void* data) {
  FloatRightX = readInt(GetName(), "FloatRightX", 0, data);
}

void TCustomToolbar::WriteExtraPosition(const TPositionWriteInt& writeInt, const TPositionWriteString&, void* data) {
  writeInt(GetName(), "FloatRightX", FloatRightX, data);
}

// ---- sizing a floating bar

namespace {
// Zones of the sizing loop: the sizing edge's hit code less HTLEFT.
constexpr int kZoneLeft = HTLEFT - HTLEFT, kZoneTop = HTTOP - HTLEFT, kZoneBottom = HTBOTTOM - HTLEFT;
bool SizesAcross(int zone) { return zone == kZoneTop || zone == kZoneBottom; }
}  // namespace

void TCustomToolbar::SizingStarted(int zone) {
  FSizeZone = zone;
  FSizeChanged = false;
  FLastInside = true;
  FSizeChoices.clear();
  const int saved = FloatRightX;
  auto measure = [this](int limit) {
    FloatRightX = limit;
    POINT s{0, 0};
    ArrangeBarItems(false, daNone, nullptr, s);
    return s;
  };
  try {
    const POINT unwrapped = measure(0);
    FSizeChoices.push_back({unwrapped, true});
    for (int x = unwrapped.x - 1; x >= 8;) {
      const POINT s = measure(x);
      if (s.x > x) break;
      if (s.x == x) {
        TSizeChoice& last = FSizeChoices.back();
        const bool duplicate = last.Size.x == s.x && last.Size.y == s.y;
        if (!duplicate) {
          if (FSizeChoices.size() > 1 && last.Size.y == s.y)
            last = {s, false};
          else
            FSizeChoices.push_back({s, false});
        }
        --x;
      } else {
        x = s.x;
      }
    }
  } catch (...) {
    FloatRightX = saved;
    throw;
  }
  FloatRightX = saved;
  for (TSizeChoice& c : FSizeChoices) AddFloatingFrame(c.Size);
  const bool across = SizesAcross(zone);
  std::stable_sort(FSizeChoices.begin(), FSizeChoices.end(), [across](const TSizeChoice& a, const TSizeChoice& b) {
    return across ? a.Size.y > b.Size.y : a.Size.x > b.Size.x;
  });
  FSizes.clear();
  for (const TSizeChoice& c : FSizeChoices) FSizes.push_back(c.Size);

  FSnap = 12;
  const int current = across ? GetHeight() : GetWidth();
  for (size_t i = 0; i < FSizeChoices.size(); ++i) {
    const POINT s = FSizeChoices[i].Size;
    if (s.x != GetWidth() || s.y != GetHeight()) continue;
    for (size_t n : {i - 1, i + 1}) {
      if (n >= FSizeChoices.size()) continue;
      const int other = across ? FSizeChoices[n].Size.y : FSizeChoices[n].Size.x;
      FSnap = std::min(FSnap, std::abs(other - current) - 1);
    }
    FSnap = std::max(FSnap, 0);
    break;
  }
  FNewFloatRightX = FloatRightX;
}

void TCustomToolbar::SizingStep(RECT& rect, const RECT& startRect) {
  if (FSizeChoices.empty()) return;
  const bool across = SizesAcross(FSizeZone);
  const bool fromStart = FSizeZone == kZoneLeft || FSizeZone == kZoneTop;
  int d;
  if (across)
    d = fromStart ? startRect.bottom - rect.top : rect.bottom - startRect.top;
  else
    d = fromStart ? startRect.right - rect.left : rect.right - startRect.left;
  const int current = across ? startRect.bottom - startRect.top : startRect.right - startRect.left;
  const bool inside = d <= current;
  if ((!FSizeChanged || inside != FLastInside) && std::abs(d - current) <= FSnap) d = current;
  FLastInside = inside;

  auto axis = [across](const TSizeChoice& c) { return across ? c.Size.y : c.Size.x; };
  // The list runs from the largest to the smallest.
  const TSizeChoice* chosen = nullptr;
  if (d > current) {
    for (auto it = FSizeChoices.rbegin(); it != FSizeChoices.rend(); ++it)
      if (axis(*it) > d) {
        chosen = &*it;
        break;
      }
    if (!chosen) chosen = &FSizeChoices.front();
  } else {
    for (const TSizeChoice& c : FSizeChoices)
      if (axis(c) <= d) {
        chosen = &c;
        break;
      }
    if (!chosen) chosen = &FSizeChoices.back();
  }
  rect = startRect;
  const int w = chosen->Size.x, h = chosen->Size.y;
  if (across) {
    if (fromStart)
      rect.top = rect.bottom - h;
    else
      rect.bottom = rect.top + h;
    rect.right = rect.left + w;
  } else {
    if (fromStart)
      rect.left = rect.right - w;
    else
      rect.right = rect.left + w;
    rect.bottom = rect.top + h;
  }
  POINT topLeft, bottomRight;
  FloatingFrameInsets(topLeft, bottomRight);
  FNewFloatRightX = chosen->Unwrapped ? 0 : w - 2 * topLeft.x;
  FSizeChanged = !EqualRect(&rect, &startRect);
}

void TCustomToolbar::SizingFinished(bool accepted) {
  if (accepted) FloatRightX = FNewFloatRightX;
  FSizeChoices.clear();
  FSizeZone = -1;
}

// ---- TToolbarSep -----------------------------------------------------------------

TToolbarSep::TToolbarSep(TComponent* AOwner) : TGraphicControl(AOwner) {
  ControlStyle.Exclude(csCaptureMouse);
  ControlStyle.Exclude(csOpaque);
  SetBounds(0, 0, 6, 6);
}

void TToolbarSep::SetParent(TWinControl* parent) {
  if (parent && !dynamic_cast<TCustomToolbar*>(parent))
    throw EInvalidOperation("TToolbarSep can only be placed on a TToolbar");
  TGraphicControl::SetParent(parent);
}

void TToolbarSep::Rearrange() {
  if (auto* bar = dynamic_cast<TCustomToolbar*>(GetParent())) bar->RearrangeBar();
}

void TToolbarSep::SetBlank(bool value) {
  if (value == FBlank) return;
  FBlank = value;
  Invalidate();
}

void TToolbarSep::SetSizeHorz(int value) {
  value = std::max(value, 1);
  if (value == FSizeHorz) return;
  FSizeHorz = value;
  Rearrange();
}

void TToolbarSep::SetSizeVert(int value) {
  value = std::max(value, 1);
  if (value == FSizeVert) return;
  FSizeVert = value;
  Rearrange();
}

void TToolbarSep::Paint() {
  if (FBlank) return;
  HDC dc = Canvas()->Handle();
  const int w = GetWidth(), h = GetHeight();
  if (w <= 0 || h <= 0) return;
  RECT shadow, light;
  if (InVerticalDock(this)) {
    shadow = {0, h / 2 - 1, w, h / 2};
    light = {0, h / 2, w, h / 2 + 1};
  } else {
    shadow = {w / 2 - 1, 0, w / 2, h};
    light = {w / 2, 0, w / 2 + 1, h};
  }
  FillRect(dc, &shadow, GetSysColorBrush(COLOR_BTNSHADOW));
  FillRect(dc, &light, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
}

void TToolbarSep::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft) return;
  // Dragging by a separator drags the bar.
  if (auto* bar = dynamic_cast<TCustomToolbar*>(GetParent())) bar->SeparatorPressed(shift, ClientToScreen({x, y}));
}

void RegisterToolbarClasses() {
  RegisterToolWndClasses();
  RegisterToolbarButtonClasses();
  RegisterClasses({&TToolbar::StaticClass(), &TToolbarSep::StaticClass()});
}

}  // namespace dialora

using namespace classlib;
using namespace dialora;

CLASSLIB_DESCRIBE(TCustomToolbar, c) {}
CLASSLIB_DESCRIBE(TToolbar, c) {}

CLASSLIB_DESCRIBE(TToolbarSep, c) {
  c.Property("Blank", &TToolbarSep::GetBlank, &TToolbarSep::SetBlank).Default(false);
  c.Property("SizeHorz", &TToolbarSep::GetSizeHorz, &TToolbarSep::SetSizeHorz).Default(6);
  c.Property("SizeVert", &TToolbarSep::GetSizeVert, &TToolbarSep::SetSizeVert).Default(6);
}
