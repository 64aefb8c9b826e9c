// What the sortable list views do with texts, apart from any window: the
// comparisons of their sorts, the typed-text search and the number lists
// kept in their saved settings.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "classlib/SysUtils.h"
#include "classlib/TypInfo.h"

namespace dialora {

// The text read as a number the way the smart sort reads it: cut at the
// first blank, read with "." as the decimal point, and failing that once more
// without the locale's thousands separators and with its decimal separator
// made a ".". True only when the whole text was a number.
bool ReadSortNumber(std::string_view text, double& value,
                    const classlib::TFormatSettings& settings = classlib::FormatSettings);

// The text read as a date, a time or both: a date when the locale's date
// separator occurs twice (or once at the end), a time when its time
// separator occurs. False when it is neither or does not convert.
bool ReadSortDateTime(std::string_view text, classlib::TDateTime& value,
                      const classlib::TFormatSettings& settings = classlib::FormatSettings);

// -1, 0 or 1.
int SignOf(double difference);

// The locale-aware, case-sensitive order of two texts.
int SortCompareText(std::string_view a, std::string_view b);

// Dates and times by their values when both are such, else numbers when both
// are numbers, else the texts.
int SmartCompare(std::string_view a, std::string_view b,
                 const classlib::TFormatSettings& settings = classlib::FormatSettings);

// Both as numbers, a text that is no number counting as 0.
int NumericCompare(std::string_view a, std::string_view b,
                   const classlib::TFormatSettings& settings = classlib::FormatSettings);
// Both as dates or times, a text that is neither counting as 0.
int DateTimeCompare(std::string_view a, std::string_view b,
                    const classlib::TFormatSettings& settings = classlib::FormatSettings);

// Decimal numbers joined by "," (no blanks, no trailing comma).
std::string JoinNumbers(const std::vector<int>& numbers);

// The numbers of a "Sizes" value in order, at most `limit` of them; a piece
// that is not an integer gives nothing at its place, so that one damaged
// entry keeps that column's width rather than stopping a form's loading.
std::vector<std::optional<int>> ReadWidthList(std::string_view text, int limit);

// The numbers of an "Order" value, at most `limit`; a piece that is not an
// integer counts as 0.
std::vector<int> ReadOrderList(std::string_view text, int limit);

// The extended list view's styles; each is one bit of the window's
// extended style.
CLASSLIB_ENUM(TLVExtendedStyle, lvxGridLines, lvxSubItemImages, lvxCheckboxes, lvxTrackSelect, lvxHeaderDragDrop,
              lvxFullRowSelect, lvxOneClickActivate, lvxTwoClickActivate, lvxFlatScrollBar, lvxInfoTip,
              lvxUnderlineHot, lvxUnderlineCold, lvxLabelTip)
using TLVExtendedStyles = classlib::TSet<TLVExtendedStyle>;

// The window's extended style bits of a set, and back (other bits dropped).
std::uint32_t ExtendedStyleBits(TLVExtendedStyles styles);
TLVExtendedStyles ExtendedStylesOf(std::uint32_t bits);
// The rules that underlining brings: cold underlining needs one-click
// activation, hot underlining needs one of the activations.
TLVExtendedStyles NormalizeExtendedStyles(TLVExtendedStyles styles);

// The typed-text search: tries every item once, starting after `focused`
// (at the first item when nothing is focused) and wrapping round; returns the
// first index whose text `matches`, -1 when none.
int FindNextItem(int count, int focused, const std::function<bool(int)>& matches);

}  // namespace dialora
