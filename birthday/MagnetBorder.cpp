#include "MagnetBorder.h"

#include <cstdlib>

void CMagnetBorder::MagnetMoving(CMagnetRect& r, const CMagnetRect& current, const CMagnetRect& workArea,
                                 bool freeMove) {
  if (MagnetArmed && MagnetEnabled && !freeMove) {
    WindowRect = current;
    FreeWidth = r.right - r.left;
    FreeHeight = r.bottom - r.top;
    WorkArea = workArea;
    FreeRect.top += r.top - WindowRect.top;
    FreeRect.left += r.left - WindowRect.left;
    FreeRect.right = FreeRect.left + FreeWidth;
    FreeRect.bottom = FreeRect.top + FreeHeight;

    // One edge: held on `target` while the free position's edge is within
    // reach, put back at the free position once it is not. `near` is the
    // proposal's edge on that side, `far` the opposite one, `size` the signed
    // extent from near to far.
    auto edge = [&](int& nearEdge, int& farEdge, int freeNear, int freeFar, int target, int size, bool& snapped) {
      if (std::abs(freeNear - target) <= SnapDistance) {
        nearEdge = target;
        farEdge = target + size;
        snapped = MagnetChanged = true;
      } else if (snapped) {
        nearEdge = freeNear;
        farEdge = freeFar;
        snapped = false;
        MagnetChanged = true;
      }
    };
    // The edges in this order: where two opposite edges are both in reach,
    // the later one (bottom, right) decides.
    edge(r.top, r.bottom, FreeRect.top, FreeRect.bottom, WorkArea.top, FreeHeight, SnappedTop);
    edge(r.left, r.right, FreeRect.left, FreeRect.right, WorkArea.left, FreeWidth, SnappedLeft);
    edge(r.bottom, r.top, FreeRect.bottom, FreeRect.top, WorkArea.bottom, -FreeHeight, SnappedBottom);
    edge(r.right, r.left, FreeRect.right, FreeRect.left, WorkArea.right, -FreeWidth, SnappedRight);
    // While nothing snaps, the free position follows the real one: where
    // the window goes now, not where it stood before this step, or the
    // next step would judge the edges by a position one step behind.
    if (MagnetChanged)
      MagnetChanged = false;
    else
      FreeRect = r;
  } else {
    FreeRect = r;
  }
  // The first move after the dialog opened only arms the magnet.
  if (!MagnetArmed) {
    FreeRect = r;
    SnappedLeft = SnappedRight = SnappedTop = SnappedBottom = false;
    MagnetArmed = true;
  }
}
