// The arithmetic of the reminder's popup menus, apart from the windows that
// show them: caption texts, item sizes, which items show, where a popup goes
// on the screen, selection and accelerator search, inherited options, the
// menu show delay and the opening animation's steps. No Windows header.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "classlib/TypInfo.h"

namespace reminder {

CLASSLIB_ENUM(TPmItemDisplayMode, nbdmDefault, nbdmTextOnly, nbdmTextOnlyInMenus, nbdmImageAndText)
CLASSLIB_ENUM(TPmItemOption, pmoDefault, pmoDropdownArrow, pmoImageAboveCaption, pmoLongHintInMenuOnly, pmoShowHint,
              pmoToolbarStyle, pmoToolbarSize)
using TPmItemOptions = classlib::TSet<TPmItemOption>;

// The parent's effective options without pmoDefault when inheriting, minus
// the mask, plus the item's own; pmoToolbarSize only with pmoToolbarStyle.
TPmItemOptions PmEffectiveOptions(TPmItemOptions parentEffective, bool inherit, TPmItemOptions mask,
                                  TPmItemOptions own);
// Whether a change of effective options changes an item's size.
bool PmOptionsChangeSize(TPmItemOptions before, TPmItemOptions after);

// ---- caption texts --------------------------------------------------------

// The caption up to its first tab.
std::string PmCaptionText(const std::string& caption);
// The text after the first tab; false when the caption has no tab.
bool PmCaptionShortCut(const std::string& caption, std::string& shortCut);
// The character after the last single "&" ("&&" is a literal one); 0 when none.
char PmAcceleratorChar(const std::string& caption);
// The text as drawn: single "&" removed, "&&" made one. A lead byte of a
// double-byte character takes the next byte with it.
std::string PmStripAccelerators(const std::string& text, bool (*isLeadByte)(unsigned char) = nullptr);

// ---- sizes ----------------------------------------------------------------

struct TPmItemSize {
  int Width = 0;
  int Height = 0;
  int PictureColumn = 0;  // width of the column for the picture or check mark
};

// A menu item: fontHeight and externalLeading from the font's metrics;
// imageWidth/imageHeight 0 without an image list; shortCutWidth < 0 without a
// short-cut text.
TPmItemSize PmMeasureMenuItem(int fontHeight, int externalLeading, int imageWidth, int imageHeight, int captionWidth,
                              int shortCutWidth);
// Two thirds of the font height, a fraction counted as a whole pixel.
int PmSeparatorHeight(int fontHeight);

struct TPmLayoutEntry {
  bool Visible = true;
  bool Separator = false;
};
// Which entries show: visible ones, without a separator at the start, after
// another shown separator, or at the end.
std::vector<bool> PmShownEntries(const std::vector<TPmLayoutEntry>& entries);

struct TPmRect {
  int Left = 0, Top = 0, Right = 0, Bottom = 0;
  int Width() const { return Right - Left; }
  int Height() const { return Bottom - Top; }
  bool operator==(const TPmRect&) const = default;
};
struct TPmPoint {
  int X = 0, Y = 0;
};

// Stacks the shown entries of the sizes top to bottom, each as wide as the
// widest; hidden ones get an empty rectangle. The client size is the
// widest width by the sum of heights, 23 x 22 when nothing shows.
struct TPmStack {
  std::vector<TPmRect> Rects;
  int ClientWidth = 0, ClientHeight = 0;
};
TPmStack PmStackEntries(const std::vector<bool>& shown, const std::vector<TPmItemSize>& sizes);

// ---- placement ------------------------------------------------------------

enum class TPmAlign { Left, Right, Center };
// Slide directions of the opening animation.
constexpr int pmSlideLeft = 1, pmSlideRight = 2, pmSlideDown = 4, pmSlideUp = 8;

struct TPmPlacement {
  int X = 0, Y = 0;
  bool OpenedLeft = false;
  int Directions = 0;
};
// A popup of W x H at point P, in the area of P's monitor.
TPmPlacement PmPlaceAtPoint(TPmPoint p, int w, int h, TPmAlign align, const TPmRect& area);
// A submenu of W x H beside its parent item (screen rectangle V), in the
// area of the parent popup; parentOpenedLeft when the parent went leftwards.
TPmPlacement PmPlaceSubmenu(const TPmRect& v, int w, int h, bool parentOpenedLeft, const TPmRect& area);

// ---- selection and accelerators -------------------------------------------

// The next (or previous) index whose entry is selectable after `from`,
// wrapping; -1 from nowhere starts at the first (or last). -1 when none is.
int PmStepSelection(const std::vector<bool>& selectable, int from, bool forward);

struct TPmAccelCandidate {
  std::string Caption;
  bool Enabled = true;
  bool Selectable = true;
};
struct TPmAccelMatch {
  int Index = -1;
  bool Only = false;
};
// Searches after `from`, wrapping: an item whose accelerator is `ch`
// (ignoring case), first enabled then disabled ones; when none has, an item
// without accelerator whose caption begins with `ch` (never for a blank).
// Only: no other item of that search matches.
TPmAccelMatch PmFindByAccelerator(const std::vector<TPmAccelCandidate>& items, int from, char ch);

// ---- system values and the animation --------------------------------------

// The menu show delay from the registry's string: 400 when missing, 0 when
// it is not a string of digits.
int PmParseMenuShowDelay(bool present, const std::string& value);

// The animation's target progress after `elapsed` of `duration` ms: 255 in
// proportion, cut down to a multiple of 16.
int PmAnimationTarget(std::int64_t elapsed, int duration);
// Whether the animation is over at this target.
bool PmAnimationDone(int target, std::int64_t elapsed, int duration);
// How long the worker sleeps when the target has not passed the progress.
int PmAnimationSleep(int progress, int target, int duration);
// Where a sliding popup's picture stands at this progress.
TPmPoint PmSlideOffset(int progress, int w, int h, int directions);

}  // namespace reminder
