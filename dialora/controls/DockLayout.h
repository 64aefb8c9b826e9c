// The arithmetic of docking, apart from any window: the rows of a dock and
// where its bars go, the row under a point during a drag, the frame of a
// tool window, and the outline of a dragged or sized tool window.
//
// Lengths run along the dock (width of a horizontal dock, height of a
// vertical one), thicknesses across it.
#pragma once

#include <string>
#include <vector>

namespace dialora {

// One tool window as the row layout sees it.
struct TDockBarModel {
  int DockRow = 0;
  int DockPos = -1;
  // The bar's parent is the dock and it is visible.
  bool Visible = true;
  bool FullSize = false;
  // Its thickness for the dock's orientation and its own length.
  int Thickness = 0;
  int Length = 0;
  // Whoever owns the bar; the layout reorders the models.
  int Id = 0;
  // Set by the layout for a visible bar: its bounds in the dock's client area.
  bool Placed = false;
  int Left = 0, Top = 0, Width = 0, Height = 0;
};

struct TDockLayoutParams {
  bool Vertical = false;
  // The dock's client length (never below 0).
  int ClientLength = 0;
  bool LimitToOneRow = false;
  // Store the positions that the fit into the length gave.
  bool ClipPositions = false;
};

// The largest row of the bars; -1 for none.
int HighestRow(const std::vector<TDockBarModel>& bars);

// Rows that no bar names are taken out (a row of hidden bars stays).
void RemoveEmptyRows(std::vector<TDockBarModel>& bars);

// Every bar from `row` on moves one row further.
void InsertRowAt(std::vector<TDockBarModel>& bars, int row);

// Lays out the rows of a dock that has at least one visible bar: the bars end
// sorted by row and position, their rows contiguous and their positions
// pushed forward; visible bars get their bounds. Returns the sizes of the
// rows, and in `thickness` the client thickness the dock needs.
std::vector<int> LayOutDockRows(std::vector<TDockBarModel>& bars, const TDockLayoutParams& params, int& thickness);

// The size of each row: its thickest visible bar, at least 8; 0 for a row
// without visible bars.
std::vector<int> RowSizes(const std::vector<TDockBarModel>& bars);

// The row under a thickness coordinate of a dock's client area, for a drop:
// `between` tells that a new row is to be made before the row returned.
int RowAtPos(const std::vector<int>& rowSizes, int pos, bool& between);

// ---- the frame of a tool window --------------------------------------------

enum class TGripStyle { Double, None, Single };

// The drag-handle strip, and where its grip lines start.
int GripStripSize(bool closeButtonWhenDocked, TGripStyle style);
int GripOffset(bool closeButtonWhenDocked, TGripStyle style);

struct TFrameInsets {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
};

// Two pixels on each side, and the strip before the client area along the bar
// when the dock allows dragging.
TFrameInsets DockedFrameInsets(bool vertical, bool withStrip, int gripStripSize);
// The frame on every side, with the caption on top when shown.
TFrameInsets FloatingFrameInsets(int frameX, int frameY, bool showCaption, int captionHeight);

// The docked close button: a square of side strip - 3 at 3, 2 (horizontal
// dock) or at client width + 2 - side, 3 (vertical).
struct TBox {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  bool Empty() const { return Right <= Left || Bottom <= Top; }
};
TBox DockedCloseButton(bool vertical, int gripStripSize, int clientWidth);

// The floating caption and its close button, in window coordinates.
void FloatingCaptionBoxes(int frameX, int frameY, int clientWidth, int captionHeight, bool closeButton,
                          TBox& caption, TBox& close);

// A floating window's hit zones: what a point of the window hits when it
// lies in none of the caption and client boxes (HT* codes: 0 none, 10 left,
// 11 right, 12 top, 13 top-left, 14 top-right, 15 bottom, 16 bottom-left,
// 17 bottom-right).
int FloatingSizingZone(int x, int y, int width, int height, int frameX, int frameY, bool cornerSizing,
                       int captionHeight);

// A caption cut to fit: "..." appended and the character before it taken
// away until `fits` holds or five characters are left.
template <class Fits>
std::string ShortenCaption(std::string text, Fits fits);

// ---- drag and size outlines ------------------------------------------------

struct TPoint {
  int X = 0, Y = 0;
};

// What a drag started from: the grab point in window coordinates and the
// window's width - 1 and height - 1 then.
struct TDragGrab {
  TPoint Grab;
  int StartW1 = 0, StartH1 = 0;
};

// The outline of a target size placed so that the grab point keeps its
// relative place under the cursor.
TBox OutlineAt(const TDragGrab& grab, TPoint cursor, int width, int height);

// Whether the cursor is in the zone of a dock (its window rectangle, grown by
// 1 across when it is empty): up to 32 pixels beyond its ends and 20 beyond
// its sides, more on the side the grab point lies towards, with the outline
// overlapping the dock.
bool InDockingZone(TBox dock, bool vertical, const TDragGrab& grab, TPoint cursor, const TBox& outline);

// A floating outline pulled back to the work area shrunk by the frame + 4,
// and its top kept so that the caption stays reachable.
TBox KeepFloatingOutlineNear(TBox outline, TBox workArea, int frameWidth, int frameAndCaption);

// A window kept on its work area: left and up first, then right and down, so
// that the top-left corner wins for a window larger than the area.
TBox KeepOnWorkArea(TBox bounds, TBox workArea);

// One step of a sizing loop: the starting bounds with the edges of `zone`
// (0 left .. 7 bottom-right, the hit-test code minus 10) moved by the cursor's
// offset, held at the minimum size on the side being dragged.
TBox SizeStep(const TBox& start, int zone, int dx, int dy, int minWidth, int minHeight);

// ---- MulDiv as the system does it: rounded, -1 on a zero divisor -----------
int MulDivRound(int number, int numerator, int denominator);

}  // namespace dialora

template <class Fits>
std::string dialora::ShortenCaption(std::string text, Fits fits) {
  if (fits(text)) return text;
  text += "...";
  while (text.size() > 5 && !fits(text)) text.erase(text.size() - 4, 1);
  return text;
}
