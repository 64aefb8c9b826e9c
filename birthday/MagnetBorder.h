// The magnet border: a dialog dragged to within `SnapDistance` pixels of an
// edge of the work area is held on that edge until the position it would
// have without snapping is farther away again. Every dialog of the program
// that the user can drag carries one and feeds it its move and size
// messages; Ctrl or Shift held moves freely. No Windows header: the caller
// passes the rectangles and the key state.
#pragma once

struct CMagnetRect {
  int left = 0, top = 0, right = 0, bottom = 0;
  bool operator==(const CMagnetRect&) const = default;
};

struct CMagnetBorder {
  bool MagnetArmed = false;
  bool MagnetEnabled = false;
  bool MagnetChanged = false;
  bool SnappedLeft = false, SnappedRight = false, SnappedTop = false, SnappedBottom = false;
  CMagnetRect WindowRect;
  CMagnetRect FreeRect;
  CMagnetRect WorkArea;
  int FreeWidth = 0, FreeHeight = 0;
  int SnapDistance = 20;

  // What each dialog does in its initialisation.
  void InitMagnet(bool enabled) {
    MagnetArmed = false;
    SnapDistance = 20;
    MagnetEnabled = enabled;
  }
  // A move in progress: `proposed` is changed in place. `current` is the
  // window's rectangle before the move; `freeMove` that Ctrl or Shift is
  // down. The system's move loop proposes the window's rectangle moved by the
  // pointer's step.
  void MagnetMoving(CMagnetRect& proposed, const CMagnetRect& current, const CMagnetRect& workArea, bool freeMove);
  // After a change of size (and its default handling).
  void MagnetSized(const CMagnetRect& current) { FreeRect = current; }
};
