// Floating-point text: FloatToStrF, FormatFloat, StrToFloat.
//
// std::to_chars gives correctly rounded digits of the exact binary value
// (ties to even) in both builds, so no C runtime's printf decides a digit.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>
#include <vector>

#include "classlib/SysUtils.h"

namespace classlib {

namespace {

constexpr int kMaxDigits = 18;

// value = 0.Digits * 10^Exponent; Digits without leading or trailing zeros,
// empty for zero.
struct Decimal {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

void Normalize(Decimal& d) {
  const size_t first = d.Digits.find_first_not_of('0');
  if (first == std::string::npos) {
    d.Digits.clear();
    d.Exponent = 0;
    return;
  }
  d.Digits.erase(0, first);
  d.Exponent -= static_cast<int>(first);
  d.Digits.erase(d.Digits.find_last_not_of('0') + 1);
}

// `significant` digits (1..kMaxDigits), rounded.
Decimal ToSignificant(double v, int significant) {
  Decimal d;
  d.Negative = std::signbit(v);
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::scientific, significant - 1);
  const std::string_view text(buf, r.ptr - buf);
  const size_t e = text.find('e');
  for (char c : text.substr(0, e))
    if (c != '.') d.Digits += c;
  int exp10 = 0;
  std::from_chars(text.data() + e + 1 + (text[e + 1] == '+'), text.data() + text.size(), exp10);
  d.Exponent = exp10 + 1;
  Normalize(d);
  return d;
}

// Rounded to `decimals` places after the point, keeping at most `precision`
// significant digits.
Decimal ToFixed(double v, int precision, int decimals) {
  Decimal sig = ToSignificant(v, precision);
  if (sig.Exponent + decimals > precision) return sig;  // already the finer rounding
  Decimal d;
  d.Negative = std::signbit(v);
  char buf[400];
  const auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(v), std::chars_format::fixed, decimals);
  const std::string_view text(buf, r.ptr - buf);
  const size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  d.Digits = std::string(whole);
  if (point != std::string_view::npos) d.Digits += text.substr(point + 1);
  d.Exponent = static_cast<int>(whole.size());
  Normalize(d);
  return d;
}

std::string Special(double v) {
  if (std::isnan(v)) return "NAN";
  return v < 0 ? "-INF" : "INF";
}

char DigitAt(const Decimal& d, int i) { return i >= 0 && i < static_cast<int>(d.Digits.size()) ? d.Digits[i] : '0'; }

std::string IntegerPart(const Decimal& d, char thousands) {
  std::string r;
  if (d.Exponent <= 0) return "0";
  for (int i = 0; i < d.Exponent; ++i) {
    if (thousands && i > 0 && (d.Exponent - i) % 3 == 0) r += thousands;
    r += DigitAt(d, i);
  }
  return r;
}

std::string FixedText(const Decimal& d, int decimals, char thousands, const TFormatSettings& fs) {
  std::string r = IntegerPart(d, thousands);
  if (decimals > 0) {
    r += fs.DecimalSeparator;
    for (int i = 0; i < decimals; ++i) r += DigitAt(d, d.Exponent + i);
  }
  return r;
}

std::string ExponentDigits(int exp10, int minDigits, bool plus) {
  std::string digits = std::to_string(exp10 < 0 ? -exp10 : exp10);
  if (static_cast<int>(digits.size()) < minDigits) digits.insert(0, minDigits - digits.size(), '0');
  return std::string("E") + (exp10 < 0 ? "-" : (plus ? "+" : "")) + digits;
}

std::string ExponentText(const Decimal& d, int precision, int expDigits, const TFormatSettings& fs) {
  std::string r(1, DigitAt(d, 0));
  if (precision > 1) {
    r += fs.DecimalSeparator;
    for (int i = 1; i < precision; ++i) r += DigitAt(d, i);
  }
  return r + ExponentDigits(d.Digits.empty() ? 0 : d.Exponent - 1, expDigits, true);
}

std::string GeneralText(const Decimal& d, int precision, int expDigits, const TFormatSettings& fs) {
  if (d.Digits.empty()) return "0";
  const int n = static_cast<int>(d.Digits.size());
  if (d.Exponent > precision || d.Exponent < -4) {
    std::string r(1, d.Digits[0]);
    if (n > 1) r += fs.DecimalSeparator + d.Digits.substr(1);
    return r + ExponentDigits(d.Exponent - 1, expDigits, false);
  }
  std::string r = IntegerPart(d, 0);
  if (n > d.Exponent) {
    r += fs.DecimalSeparator;
    for (int i = std::min(d.Exponent, 0); i < 0; ++i) r += '0';
    r += d.Digits.substr(std::max(d.Exponent, 0));
  }
  return r;
}

std::string CurrencyText(const std::string& number, bool negative, const TFormatSettings& fs) {
  static const char* const kPositive[] = {"$1", "1$", "$ 1", "1 $"};
  static const char* const kNegative[] = {"($1)",  "-$1",  "$-1",  "$1-",  "(1$)",  "-1$",  "1-$",   "1$-",
                                          "-1 $",  "-$ 1", "1 $-", "$ 1-", "$ -1",  "1- $", "($ 1)", "(1 $)"};
  const char* pattern = negative ? kNegative[fs.NegCurrFormat % 16] : kPositive[fs.CurrencyFormat % 4];
  std::string r;
  for (const char* p = pattern; *p; ++p) {
    if (*p == '$') r += fs.CurrencyString;
    else if (*p == '1') r += number;
    else r += *p;
  }
  return r;
}

}  // namespace

std::string FloatToStrF(double value, TFloatFormat format, int precision, int digits,
                        const TFormatSettings& settings) {
  if (!std::isfinite(value)) return Special(value);
  precision = std::clamp(precision, 1, kMaxDigits);
  Decimal d;
  std::string text;
  switch (format) {
    case ffGeneral:
      d = ToSignificant(value, precision);
      text = GeneralText(d, precision, std::clamp(digits, 0, 4), settings);
      break;
    case ffExponent:
      d = ToSignificant(value, precision);
      text = ExponentText(d, precision, std::clamp(digits, 0, 4), settings);
      break;
    case ffFixed:
    case ffNumber:
    case ffCurrency: {
      digits = std::clamp(digits, 0, kMaxDigits);
      d = ToFixed(value, precision, digits);
      if (d.Exponent > precision) {
        text = GeneralText(d, precision, 0, settings);
        break;
      }
      text = FixedText(d, digits, format == ffFixed ? '\0' : settings.ThousandSeparator, settings);
      if (format == ffCurrency) {
        // A value that rounds to zero shows no sign.
        return CurrencyText(text, d.Negative && !d.Digits.empty(), settings);
      }
      break;
    }
  }
  return d.Negative && !d.Digits.empty() ? "-" + text : text;
}

std::string FloatToStr(double value, const TFormatSettings& settings) {
  return FloatToStrF(value, ffGeneral, 15, 0, settings);
}

namespace {

// One section of a picture format, measured.
struct Picture {
  std::string_view text;
  int intPlaces = 0;     // "0" and "#" before the point
  int intZeros = 0;      // places from the first "0" to the point: digits always shown
  int maxDecimals = 0;   // places after the point
  int minDecimals = 0;   // up to the last "0" after the point
  bool thousands = false;
  bool scientific = false;
  bool expPlus = false;  // "E+": the exponent always has a sign
  int expDigits = 0;
};

// The sections of a picture format, split at ";" outside quotes.
std::vector<std::string_view> Sections(std::string_view format) {
  std::vector<std::string_view> sections;
  size_t start = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    const char c = format[i];
    if (c == '"' || c == '\'') {
      const size_t end = format.find(c, i + 1);
      i = end == std::string_view::npos ? format.size() - 1 : end;
    } else if (c == ';') {
      sections.push_back(format.substr(start, i - start));
      start = i + 1;
    }
  }
  sections.push_back(format.substr(start));
  return sections;
}

Picture Measure(std::string_view text) {
  Picture p;
  p.text = text;
  bool afterPoint = false;
  bool seenZero = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"' || c == '\'') {
      const size_t end = text.find(c, i + 1);
      i = end == std::string_view::npos ? text.size() - 1 : end;
    } else if ((c == 'E' || c == 'e') && i + 1 < text.size() && (text[i + 1] == '+' || text[i + 1] == '-')) {
      p.scientific = true;
      p.expPlus = text[i + 1] == '+';
      i += 2;
      while (i < text.size() && text[i] == '0') ++p.expDigits, ++i;
      --i;
    } else if (p.scientific) {
      continue;
    } else if (c == '.') {
      afterPoint = true;
    } else if (c == ',') {
      p.thousands = true;
    } else if (c == '0' || c == '#') {
      if (afterPoint) {
        ++p.maxDecimals;
        if (c == '0') p.minDecimals = p.maxDecimals;
      } else {
        ++p.intPlaces;
        if (c == '0') seenZero = true;
        if (seenZero) ++p.intZeros;
      }
    }
  }
  return p;
}

std::string Render(const Picture& p, double value, const TFormatSettings& fs) {
  double v = std::fabs(value);
  int exp10 = 0;
  if (p.scientific && v != 0) {
    // The mantissa gets as many integer digits as the picture has places, as
    // far as a double can hold them: a picture of hundreds of places would
    // overflow it.
    const Decimal d = ToSignificant(v, kMaxDigits);
    exp10 = d.Exponent - std::clamp(p.intPlaces, 1, 300);
    v = std::stod(std::string("0.") + d.Digits + "e" + std::to_string(d.Exponent - exp10));
  }
  const Decimal d = ToFixed(v, kMaxDigits, p.maxDecimals);
  std::string whole = d.Exponent > 0 ? IntegerPart(d, 0) : std::string();
  if (static_cast<int>(whole.size()) < p.intZeros) whole.insert(0, p.intZeros - whole.size(), '0');
  std::string fraction;
  for (int i = 0; i < p.maxDecimals; ++i) fraction += DigitAt(d, d.Exponent + i);
  while (static_cast<int>(fraction.size()) > p.minDecimals && fraction.back() == '0') fraction.pop_back();

  std::string out;
  const int len = static_cast<int>(whole.size());
  int place = 0;  // integer places met so far
  bool afterPoint = false;
  size_t fracAt = 0;
  bool exponentDone = false;
  auto emitDigit = [&](int j) {
    if (j < 0 || j >= len) return;
    out += whole[j];
    if (p.thousands && j < len - 1 && (len - 1 - j) % 3 == 0) out += fs.ThousandSeparator;
  };
  const std::string_view t = p.text;
  for (size_t i = 0; i < t.size(); ++i) {
    const char c = t[i];
    if (c == '"' || c == '\'') {
      const size_t end = t.find(c, i + 1);
      const size_t stop = end == std::string_view::npos ? t.size() : end;
      out.append(t.substr(i + 1, stop - i - 1));
      i = stop;
    } else if ((c == 'E' || c == 'e') && p.scientific && !exponentDone && i + 1 < t.size() &&
               (t[i + 1] == '+' || t[i + 1] == '-')) {
      exponentDone = true;
      out += c;
      if (exp10 < 0) out += '-';
      else if (p.expPlus) out += '+';
      std::string e = std::to_string(exp10 < 0 ? -exp10 : exp10);
      if (static_cast<int>(e.size()) < p.expDigits) e.insert(0, p.expDigits - e.size(), '0');
      out += e;
      i += 1;
      while (i + 1 < t.size() && t[i + 1] == '0') ++i;
    } else if (c == '0' || c == '#') {
      // Measure counted no places after the exponent.
      if (exponentDone) continue;
      if (afterPoint) {
        if (fracAt < fraction.size()) out += fraction[fracAt++];
        continue;
      }
      // The digit standing at this place from the right; the first place
      // also takes the digits the picture has no place for.
      const int j = len - (p.intPlaces - place);
      if (place == 0)
        for (int k = 0; k < j; ++k) emitDigit(k);
      if (j >= 0) emitDigit(j);
      ++place;
    } else if (c == '.') {
      if (!afterPoint && p.intPlaces == 0)
        for (int k = 0; k < len; ++k) emitDigit(k);
      if (!afterPoint && !fraction.empty()) out += fs.DecimalSeparator;
      afterPoint = true;
    } else if (c == ',') {
      continue;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

std::string FormatFloat(std::string_view format, double value, const TFormatSettings& settings) {
  if (!std::isfinite(value)) return Special(value);
  if (format.empty()) return FloatToStr(value, settings);
  const auto sections = Sections(format);
  const Picture positive = Measure(sections[0]);
  // A value that shows as zero in the first section takes the zero section.
  const bool zero = positive.scientific ? value == 0
                                        : ToFixed(std::fabs(value), kMaxDigits, positive.maxDecimals).Digits.empty();
  if (zero && sections.size() >= 3 && !sections[2].empty()) return Render(Measure(sections[2]), 0.0, settings);
  if (value < 0 && !zero && sections.size() >= 2 && !sections[1].empty())
    return Render(Measure(sections[1]), value, settings);
  const std::string text = Render(positive, value, settings);
  return value < 0 && !zero ? "-" + text : text;
}

bool TryStrToFloat(std::string_view s, double& value, const TFormatSettings& settings) {
  // Blanks around, then: sign, digits [separator digits], [E [sign] digits].
  size_t b = 0, e = s.size();
  while (b < e && static_cast<unsigned char>(s[b]) <= ' ') ++b;
  while (e > b && static_cast<unsigned char>(s[e - 1]) <= ' ') --e;
  std::string text;
  size_t i = b;
  if (i < e && (s[i] == '+' || s[i] == '-')) {
    if (s[i] == '-') text += '-';
    ++i;
  }
  int mantissaDigits = 0;
  while (i < e && s[i] >= '0' && s[i] <= '9') text += s[i++], ++mantissaDigits;
  if (i < e && s[i] == settings.DecimalSeparator) {
    text += '.';
    ++i;
    while (i < e && s[i] >= '0' && s[i] <= '9') text += s[i++], ++mantissaDigits;
  }
  if (mantissaDigits == 0) return false;
  if (i < e && (s[i] == 'e' || s[i] == 'E')) {
    text += 'e';
    ++i;
    if (i < e && (s[i] == '+' || s[i] == '-')) text += s[i++];
    int expDigits = 0;
    while (i < e && s[i] >= '0' && s[i] <= '9') text += s[i++], ++expDigits;
    if (expDigits == 0) return false;
  }
  if (i != e) return false;
  double v = 0;
  const auto r = std::from_chars(text.data(), text.data() + text.size(), v);
  if (r.ec != std::errc() || r.ptr != text.data() + text.size()) return false;
  value = v;
  return true;
}

double StrToFloat(std::string_view s, const TFormatSettings& settings) {
  double v;
  if (!TryStrToFloat(s, v, settings)) throw EConvertError(SInvalidFloat, {s});
  return v;
}

double StrToFloatDef(std::string_view s, double def, const TFormatSettings& settings) {
  double v;
  return TryStrToFloat(s, v, settings) ? v : def;
}

}  // namespace classlib
