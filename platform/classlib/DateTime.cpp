// TDateTime arithmetic, formatting and parsing.
#include <cmath>
#include <mutex>

#include "classlib/SysUtils.h"
#include "classlib/os.h"

namespace classlib {

namespace {

// Days from 1970-01-01 to 1899-12-30.
constexpr int kUnixToDateTime = -25569;

// Civil date of a day count since 1970-01-01 (proleptic Gregorian calendar).
void CivilFromDays(std::int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const unsigned doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(static_cast<std::int64_t>(yoe) + era * 400 + (m <= 2));
}

std::int64_t DaysFromCivil(int y, int m, int d) {
  y -= m <= 2;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

// The whole days and the milliseconds of the day, rounded to the nearest
// millisecond; a time that rounds up to midnight belongs to the next day.
void Split(TDateTime value, std::int64_t& days, int& msecs) {
  double whole = std::trunc(value);
  double ms = std::nearbyint(std::fabs(value - whole) * MSecsPerDay);
  if (ms >= MSecsPerDay) {
    ms = 0;
    whole += value < 0 ? -1 : 1;
  }
  days = static_cast<std::int64_t>(whole);
  msecs = static_cast<int>(ms);
}

std::mutex g_clockMutex;
std::function<TDateTime()> g_clock;

}  // namespace

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInAMonth(int year, int month) {
  static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

int DaysInMonth(TDateTime value) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  return DaysInAMonth(y, m);
}

bool TryEncodeDate(int year, int month, int day, TDateTime& value) {
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInAMonth(year, month))
    return false;
  value = static_cast<double>(DaysFromCivil(year, month, day) - kUnixToDateTime);
  return true;
}

TDateTime EncodeDate(int year, int month, int day) {
  TDateTime v;
  if (!TryEncodeDate(year, month, day, v)) throw EConvertError(SDateEncodeError);
  return v;
}

bool TryEncodeTime(int hour, int min, int sec, int msec, TDateTime& value) {
  if (hour < 0 || hour >= 24 || min < 0 || min >= 60 || sec < 0 || sec >= 60 || msec < 0 || msec >= 1000)
    return false;
  value = (((hour * 60.0 + min) * 60.0 + sec) * 1000.0 + msec) / MSecsPerDay;
  return true;
}

TDateTime EncodeTime(int hour, int min, int sec, int msec) {
  TDateTime v;
  if (!TryEncodeTime(hour, min, sec, msec, v)) throw EConvertError(STimeEncodeError);
  return v;
}

void DecodeDate(TDateTime value, int& year, int& month, int& day) {
  std::int64_t days;
  int ms;
  Split(value, days, ms);
  CivilFromDays(days + kUnixToDateTime, year, month, day);
}

void DecodeTime(TDateTime value, int& hour, int& min, int& sec, int& msec) {
  std::int64_t days;
  int ms;
  Split(value, days, ms);
  msec = ms % 1000;
  ms /= 1000;
  sec = ms % 60;
  ms /= 60;
  min = ms % 60;
  hour = ms / 60;
}

int DayOfWeek(TDateTime value) {
  std::int64_t days;
  int ms;
  Split(value, days, ms);
  const std::int64_t r = (days + DateDelta) % 7;
  return static_cast<int>(r < 0 ? r + 7 : r) + 1;
}

TDateTime IncMonth(TDateTime value, int months) {
  int y, m, d;
  DecodeDate(value, y, m, d);
  std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
  y = static_cast<int>(total / 12);
  m = static_cast<int>(total % 12) + 1;
  d = std::min(d, DaysInAMonth(y, m));
  const TDateTime date = EncodeDate(y, m, d);
  const double time = std::fabs(value - std::trunc(value));
  return date < 0 ? date - time : date + time;
}

TDateTime Now() {
  {
    std::lock_guard<std::mutex> lock(g_clockMutex);
    if (g_clock) return g_clock();
  }
  const os::LocalTimeParts t = os::LocalTime();
  const TDateTime date = EncodeDate(t.Year, t.Month, t.Day);
  return date + EncodeTime(t.Hour, t.Minute, t.Second, t.Millisecond);
}

TDateTime Date() { return std::trunc(Now()); }

TDateTime Time() {
  const TDateTime now = Now();
  return now - std::trunc(now);
}

void SetClock(std::function<TDateTime()> clock) {
  std::lock_guard<std::mutex> lock(g_clockMutex);
  g_clock = std::move(clock);
}

// ---------------------------------------------------------------------------
// Formatting

namespace {

inline char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c; }

bool StartsNoCase(std::string_view s, size_t at, std::string_view what) {
  if (s.size() - at < what.size()) return false;
  for (size_t i = 0; i < what.size(); ++i)
    if (Lower(s[at + i]) != what[i]) return false;
  return true;
}

std::string Pad(int value, int width) {
  std::string s = std::to_string(value);
  if (static_cast<int>(s.size()) < width) s.insert(0, width - s.size(), '0');
  return s;
}

// Whether the format has an AM/PM marker outside quotes, which makes h a
// 12-hour clock.
bool HasAmPm(std::string_view f) {
  for (size_t i = 0; i < f.size(); ++i) {
    if (f[i] == '\'' || f[i] == '"') {
      const size_t end = f.find(f[i], i + 1);
      if (end == std::string_view::npos) return false;
      i = end;
    } else if (StartsNoCase(f, i, "am/pm") || StartsNoCase(f, i, "a/p") || StartsNoCase(f, i, "ampm")) {
      return true;
    }
  }
  return false;
}

class DateFormatter {
 public:
  DateFormatter(TDateTime value, const TFormatSettings& fs) : fs_(fs) {
    DecodeDate(value, year_, month_, day_);
    DecodeTime(value, hour_, min_, sec_, msec_);
    dow_ = DayOfWeek(value) - 1;
  }

  void Append(std::string_view f, std::string& out, int depth = 0) {
    // Nested formats (ddddd, c, t, tt) may name each other; two levels are
    // all the class library's own formats need.
    if (depth > 2) return;
    const bool twelve = HasAmPm(f);
    char last = 0;  // the last format letter, for "m after h means minutes"
    size_t i = 0;
    while (i < f.size()) {
      const char c = f[i];
      const char lc = Lower(c);
      size_t n = 1;
      auto run = [&](char letter) {
        while (i + n < f.size() && Lower(f[i + n]) == letter) ++n;
      };
      switch (lc) {
        case '\'':
        case '"': {
          const size_t end = f.find(c, i + 1);
          const size_t stop = end == std::string_view::npos ? f.size() : end;
          out.append(f.substr(i + 1, stop - i - 1));
          n = (stop == f.size() ? stop : stop + 1) - i;
          break;
        }
        case 'c':
          Append(fs_.ShortDateFormat, out, depth + 1);
          if (hour_ || min_ || sec_ || msec_) {
            out += ' ';
            Append(fs_.LongTimeFormat, out, depth + 1);
          }
          last = lc;
          break;
        case 'd':
          run('d');
          switch (n) {
            case 1: out += std::to_string(day_); break;
            case 2: out += Pad(day_, 2); break;
            case 3: out += fs_.ShortDayNames[dow_]; break;
            case 4: out += fs_.LongDayNames[dow_]; break;
            case 5: Append(fs_.ShortDateFormat, out, depth + 1); break;
            default: Append(fs_.LongDateFormat, out, depth + 1); break;
          }
          last = lc;
          break;
        case 'm':
          run('m');
          if (last == 'h' && n <= 2) {
            out += n == 1 ? std::to_string(min_) : Pad(min_, 2);
          } else {
            switch (n) {
              case 1: out += std::to_string(month_); break;
              case 2: out += Pad(month_, 2); break;
              case 3: out += fs_.ShortMonthNames[month_ - 1]; break;
              default: out += fs_.LongMonthNames[month_ - 1]; break;
            }
          }
          last = lc;
          break;
        case 'y':
          run('y');
          out += n <= 2 ? Pad(year_ % 100, 2) : Pad(year_, 4);
          last = lc;
          break;
        case 'h': {
          run('h');
          int h = hour_;
          if (twelve) h = h % 12 == 0 ? 12 : h % 12;
          out += n == 1 ? std::to_string(h) : Pad(h, 2);
          last = lc;
          break;
        }
        case 'n':
          run('n');
          out += n == 1 ? std::to_string(min_) : Pad(min_, 2);
          last = lc;
          break;
        case 's':
          run('s');
          out += n == 1 ? std::to_string(sec_) : Pad(sec_, 2);
          last = lc;
          break;
        case 'z':
          run('z');
          out += n < 3 ? std::to_string(msec_) : Pad(msec_, 3);
          last = lc;
          break;
        case 't':
          run('t');
          Append(n == 1 ? fs_.ShortTimeFormat : fs_.LongTimeFormat, out, depth + 1);
          last = lc;
          break;
        case 'a':
          if (StartsNoCase(f, i, "am/pm")) {
            // The marker keeps the case the format writes it in.
            out.append(f.substr(hour_ >= 12 ? i + 3 : i, 2));
            n = 5;
          } else if (StartsNoCase(f, i, "a/p")) {
            out += f[hour_ >= 12 ? i + 2 : i];
            n = 3;
          } else if (StartsNoCase(f, i, "ampm")) {
            out += hour_ >= 12 ? fs_.TimePMString : fs_.TimeAMString;
            n = 4;
          } else {
            out += c;
          }
          break;
        case '/':
          out += fs_.DateSeparator;
          break;
        case ':':
          out += fs_.TimeSeparator;
          break;
        default:
          out += c;
          break;
      }
      i += n;
    }
  }

 private:
  const TFormatSettings& fs_;
  int year_, month_, day_, hour_, min_, sec_, msec_, dow_;
};

}  // namespace

std::string FormatDateTime(std::string_view format, TDateTime value, const TFormatSettings& settings) {
  std::string out;
  DateFormatter(value, settings).Append(format.empty() ? std::string_view("c") : format, out);
  return out;
}

std::string DateToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("ddddd", value, settings);
}

std::string TimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("tt", value, settings);
}

std::string DateTimeToStr(TDateTime value, const TFormatSettings& settings) {
  return FormatDateTime("c", value, settings);
}

// ---------------------------------------------------------------------------
// Parsing

namespace {

class Scanner {
 public:
  explicit Scanner(std::string_view s) : s_(s) {}

  void SkipBlanks() {
    while (pos_ < s_.size() && s_[pos_] == ' ') ++pos_;
  }
  bool AtEnd() {
    SkipBlanks();
    return pos_ >= s_.size();
  }
  bool Char(char c) {
    SkipBlanks();
    if (pos_ < s_.size() && s_[pos_] == c) {
      ++pos_;
      return true;
    }
    return false;
  }
  // Up to 9 digits; `digits` tells how many.
  bool Number(int& value, int& digits) {
    SkipBlanks();
    value = 0;
    digits = 0;
    while (pos_ < s_.size() && s_[pos_] >= '0' && s_[pos_] <= '9') {
      if (digits == 9) return false;
      value = value * 10 + (s_[pos_++] - '0');
      ++digits;
    }
    return digits > 0;
  }
  bool Number(int& value) {
    int digits;
    return Number(value, digits);
  }
  bool Text(std::string_view text) {
    SkipBlanks();
    if (text.empty() || s_.size() - pos_ < text.size()) return false;
    if (AnsiCompareText(s_.substr(pos_, text.size()), text) != 0) return false;
    pos_ += text.size();
    return true;
  }
  size_t pos_ = 0;

 private:
  std::string_view s_;
};

// 'd', 'm' or 'y' in the order the short date format names them.
std::string DateOrder(const std::string& shortDate) {
  std::string order;
  for (char c : shortDate) {
    const char lc = Lower(c);
    if ((lc == 'd' || lc == 'm' || lc == 'y') && order.find(lc) == std::string::npos) order += lc;
  }
  return order.size() == 3 ? order : "mdy";
}

bool ScanDate(Scanner& sc, TDateTime& value, const TFormatSettings& fs) {
  int n[3] = {0, 0, 0};
  int digits[3] = {0, 0, 0};
  if (!sc.Number(n[0], digits[0]) || !sc.Char(fs.DateSeparator) || !sc.Number(n[1], digits[1])) return false;
  int count = 2;
  if (sc.Char(fs.DateSeparator)) {
    if (!sc.Number(n[2], digits[2])) return false;
    count = 3;
  }
  const std::string order = DateOrder(fs.ShortDateFormat);
  int year = -1, month = 0, day = 0, yearDigits = 4;
  if (count == 3) {
    for (int i = 0; i < 3; ++i) {
      if (order[i] == 'y') year = n[i], yearDigits = digits[i];
      else if (order[i] == 'm') month = n[i];
      else day = n[i];
    }
  } else {
    // Without a year, the day and month keep their order.
    const bool monthFirst = order.find('m') < order.find('d');
    month = monthFirst ? n[0] : n[1];
    day = monthFirst ? n[1] : n[0];
  }
  int nowYear = 0, nowMonth, nowDay;
  if (year < 0 || (yearDigits <= 2 && year < 100)) DecodeDate(Now(), nowYear, nowMonth, nowDay);
  if (year < 0) {
    year = nowYear;
  } else if (yearDigits <= 2 && year < 100) {
    if (fs.TwoDigitYearCenturyWindow > 0) {
      const int threshold = nowYear - fs.TwoDigitYearCenturyWindow;
      year += threshold / 100 * 100;
      if (year < threshold) year += 100;
    } else {
      year += nowYear / 100 * 100;
    }
  }
  return TryEncodeDate(year, month, day, value);
}

bool ScanTime(Scanner& sc, TDateTime& value, const TFormatSettings& fs) {
  auto marker = [&](int& pm) {
    if (sc.Text(fs.TimeAMString) || sc.Text("AM")) pm = 0;
    else if (sc.Text(fs.TimePMString) || sc.Text("PM")) pm = 1;
  };
  int pm = -1;
  marker(pm);
  int hour = 0, min = 0, sec = 0, msec = 0;
  if (!sc.Number(hour)) return false;
  bool separated = false;
  if (sc.Char(fs.TimeSeparator)) {
    separated = true;
    if (!sc.Number(min)) return false;
    if (sc.Char(fs.TimeSeparator)) {
      if (!sc.Number(sec)) return false;
      if (sc.Char('.')) {
        int digits;
        if (!sc.Number(msec, digits)) return false;
        while (digits > 3) msec /= 10, --digits;
        while (digits < 3) msec *= 10, ++digits;
      }
    }
  }
  if (pm < 0) marker(pm);
  if (!separated && pm < 0) return false;
  if (pm >= 0) {
    if (hour < 1 || hour > 12) return false;
    hour = hour % 12 + (pm ? 12 : 0);
  }
  return TryEncodeTime(hour, min, sec, msec, value);
}

}  // namespace

bool TryStrToDate(std::string_view s, TDateTime& value, const TFormatSettings& settings) {
  Scanner sc(s);
  TDateTime v;
  if (!ScanDate(sc, v, settings) || !sc.AtEnd()) return false;
  value = v;
  return true;
}

TDateTime StrToDate(std::string_view s, const TFormatSettings& settings) {
  TDateTime v;
  if (!TryStrToDate(s, v, settings)) throw EConvertError(SInvalidDate, {s});
  return v;
}

bool TryStrToTime(std::string_view s, TDateTime& value, const TFormatSettings& settings) {
  Scanner sc(s);
  TDateTime v;
  if (!ScanTime(sc, v, settings) || !sc.AtEnd()) return false;
  value = v;
  return true;
}

TDateTime StrToTime(std::string_view s, const TFormatSettings& settings) {
  TDateTime v;
  if (!TryStrToTime(s, v, settings)) throw EConvertError(SInvalidTime, {s});
  return v;
}

bool TryStrToDateTime(std::string_view s, TDateTime& value, const TFormatSettings& settings) {
  Scanner sc(s);
  TDateTime date = 0, time = 0;
  if (ScanDate(sc, date, settings)) {
    if (!sc.AtEnd() && (!ScanTime(sc, time, settings) || !sc.AtEnd())) return false;
    value = date < 0 ? date - time : date + time;
    return true;
  }
  return TryStrToTime(s, value, settings);
}

TDateTime StrToDateTime(std::string_view s, const TFormatSettings& settings) {
  TDateTime v;
  if (!TryStrToDateTime(s, v, settings)) throw EConvertError(SInvalidDateTime, {s});
  return v;
}

TDateTime FileDateToDateTime(int fileDate) {
  const unsigned u = static_cast<unsigned>(fileDate);
  const unsigned date = u >> 16, time = u & 0xFFFF;
  TDateTime d, t;
  if (!TryEncodeDate(static_cast<int>((date >> 9) + 1980), static_cast<int>((date >> 5) & 15),
                     static_cast<int>(date & 31), d) ||
      !TryEncodeTime(static_cast<int>(time >> 11), static_cast<int>((time >> 5) & 63),
                     static_cast<int>((time & 31) * 2), 0, t))
    throw EConvertError(SDateEncodeError);
  return d + t;
}

int DateTimeToFileDate(TDateTime value) {
  int y, m, d, h, n, s, ms;
  DecodeDate(value, y, m, d);
  if (y < 1980 || y > 2107) return 0;
  DecodeTime(value, h, n, s, ms);
  const unsigned date = (static_cast<unsigned>(y - 1980) << 9) | (static_cast<unsigned>(m) << 5) | d;
  const unsigned time = (static_cast<unsigned>(h) << 11) | (static_cast<unsigned>(n) << 5) | (s / 2);
  return static_cast<int>((date << 16) | time);
}

}  // namespace classlib
