#include "EnhListText.h"

#include <algorithm>

namespace dialora {

using namespace classlib;

namespace {

// The runtime's own number reading: "." is the decimal point, nothing else
// may follow the number.
bool ReadDotNumber(std::string_view text, double& value) {
  if (text.empty() || text.front() <= ' ' || text.back() <= ' ') return false;
  TFormatSettings dot = FormatSettings;
  dot.DecimalSeparator = '.';
  dot.ThousandSeparator = '\0';
  return TryStrToFloat(text, value, dot);
}

int CountOf(std::string_view text, char c) { return static_cast<int>(std::count(text.begin(), text.end(), c)); }

// Splits at "," and hands each piece on; an empty text has no pieces.
template <class Take>
void ForEachPiece(std::string_view text, int limit, Take take) {
  if (text.empty()) return;
  for (int taken = 0; taken < limit; ++taken) {
    const size_t comma = text.find(',');
    take(text.substr(0, comma));
    if (comma == std::string_view::npos) return;
    text.remove_prefix(comma + 1);
  }
}

}  // namespace

bool ReadSortNumber(std::string_view text, double& value, const TFormatSettings& settings) {
  const size_t blank = text.find(' ');
  if (blank != std::string_view::npos) text = text.substr(0, blank);
  if (ReadDotNumber(text, value)) return true;
  std::string local;
  local.reserve(text.size());
  for (char c : text) {
    if (c == settings.ThousandSeparator) continue;
    local += c == settings.DecimalSeparator ? '.' : c;
  }
  return ReadDotNumber(local, value);
}

bool ReadSortDateTime(std::string_view text, TDateTime& value, const TFormatSettings& settings) {
  const int dates = CountOf(text, settings.DateSeparator);
  const bool isDate = dates >= 2 || (dates == 1 && !text.empty() && text.back() == settings.DateSeparator);
  const bool isTime = CountOf(text, settings.TimeSeparator) > 0;
  try {
    if (isDate && isTime) return TryStrToDateTime(text, value, settings);
    if (isDate) return TryStrToDate(text, value, settings);
    if (isTime) return TryStrToTime(text, value, settings);
  } catch (const Exception&) {
  }
  return false;
}

int SignOf(double difference) { return difference < 0 ? -1 : difference > 0 ? 1 : 0; }

int SortCompareText(std::string_view a, std::string_view b) {
  const int r = AnsiCompareStr(a, b);
  return r < 0 ? -1 : r > 0 ? 1 : 0;
}

int SmartCompare(std::string_view a, std::string_view b, const TFormatSettings& settings) {
  TDateTime da = 0, db = 0;
  if (ReadSortDateTime(a, da, settings) && ReadSortDateTime(b, db, settings)) return SignOf(da - db);
  double na = 0, nb = 0;
  if (ReadSortNumber(a, na, settings) && ReadSortNumber(b, nb, settings)) return SignOf(na - nb);
  return SortCompareText(a, b);
}

int NumericCompare(std::string_view a, std::string_view b, const TFormatSettings& settings) {
  double na = 0, nb = 0;
  if (!ReadSortNumber(a, na, settings)) na = 0;
  if (!ReadSortNumber(b, nb, settings)) nb = 0;
  return SignOf(na - nb);
}

int DateTimeCompare(std::string_view a, std::string_view b, const TFormatSettings& settings) {
  TDateTime da = 0, db = 0;
  if (!ReadSortDateTime(a, da, settings)) da = 0;
  if (!ReadSortDateTime(b, db, settings)) db = 0;
  return SignOf(da - db);
}

std::string JoinNumbers(const std::vector<int>& numbers) {
  std::string out;
  for (size_t i = 0; i < numbers.size(); ++i) {
    if (i) out += ',';
    out += IntToStr(numbers[i]);
  }
  return out;
}

std::vector<std::optional<int>> ReadWidthList(std::string_view text, int limit) {
  std::vector<std::optional<int>> out;
  ForEachPiece(text, limit, [&](std::string_view piece) {
    int value = 0;
    out.push_back(TryStrToInt(piece, value) ? std::optional<int>(value) : std::nullopt);
  });
  return out;
}

std::vector<int> ReadOrderList(std::string_view text, int limit) {
  std::vector<int> out;
  ForEachPiece(text, limit, [&](std::string_view piece) { out.push_back(StrToIntDef(piece, 0)); });
  return out;
}

namespace {
// The window's bits, member by member.
const std::uint32_t kStyleBits[] = {0x1, 0x2, 0x4, 0x8, 0x10, 0x20, 0x40, 0x80, 0x100, 0x400, 0x800, 0x1000, 0x4000};
constexpr int kStyleCount = sizeof kStyleBits / sizeof kStyleBits[0];
}  // namespace

std::uint32_t ExtendedStyleBits(TLVExtendedStyles styles) {
  std::uint32_t bits = 0;
  for (int i = 0; i < kStyleCount; ++i)
    if (styles.Contains(static_cast<TLVExtendedStyle>(i))) bits |= kStyleBits[i];
  return bits;
}

TLVExtendedStyles ExtendedStylesOf(std::uint32_t bits) {
  TLVExtendedStyles styles;
  for (int i = 0; i < kStyleCount; ++i)
    if (bits & kStyleBits[i]) styles.Include(static_cast<TLVExtendedStyle>(i));
  return styles;
}

TLVExtendedStyles NormalizeExtendedStyles(TLVExtendedStyles styles) {
  const bool one = styles.Contains(lvxOneClickActivate), two = styles.Contains(lvxTwoClickActivate);
  if (styles.Contains(lvxUnderlineCold) && !one) styles.Include(lvxOneClickActivate);
  if (styles.Contains(lvxUnderlineHot) && !one && !two) styles.Include(lvxOneClickActivate);
  return styles;
}

int FindNextItem(int count, int focused, const std::function<bool(int)>& matches) {
  if (count <= 0) return -1;
  // With nothing focused the search starts at the second item, as users of
  // this list know it; the first comes last.
  const int start = focused >= 0 && focused < count ? focused + 1 : 1 % count;
  for (int step = 0; step < count; ++step) {
    const int index = (start + step) % count;
    if (matches(index)) return index;
  }
  return -1;
}

}  // namespace dialora
