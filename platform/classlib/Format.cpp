// Format: the class library's directives over a type-checked argument list.
#include <algorithm>
#include <cstdint>

#include "classlib/SysUtils.h"

namespace classlib {

namespace {

// Widths and precisions beyond this are refused: a format string from a
// language module must not make one directive allocate gigabytes.
constexpr int kMaxWidth = 1 << 16;

class Formatter {
 public:
  Formatter(std::string_view fmt, TVarRecs args, const TFormatSettings& settings)
      : fmt_(fmt), args_(args), settings_(settings) {}

  std::string Run() {
    std::string out;
    out.reserve(fmt_.size() + 16);
    size_t i = 0;
    while (i < fmt_.size()) {
      const size_t pct = fmt_.find('%', i);
      if (pct == std::string_view::npos) {
        out.append(fmt_.substr(i));
        break;
      }
      out.append(fmt_.substr(i, pct - i));
      i = pct + 1;
      if (i < fmt_.size() && fmt_[i] == '%') {
        out += '%';
        ++i;
        continue;
      }
      i = Directive(i, out);
    }
    return out;
  }

 private:
  [[noreturn]] void Invalid() const { throw EConvertError(SInvalidFormat, {fmt_}); }
  [[noreturn]] void Missing() const { throw EConvertError(SArgumentMissing, {fmt_}); }

  const TVarRec& NextArg() {
    if (next_ >= args_.size()) Missing();
    return args_[next_++];
  }

  struct Number {
    bool present = false;
    int value = 0;
  };

  // A number or "*" (the next argument, an integer) at fmt_[i].
  Number ReadNumber(size_t& i) {
    if (i < fmt_.size() && fmt_[i] == '*') {
      ++i;
      const TVarRec& a = NextArg();
      if (a.kind() != TVarRec::Kind::Integer) Invalid();
      const std::int64_t v = a.AsInt64();
      if (v > kMaxWidth || v < -kMaxWidth) Invalid();
      return {true, static_cast<int>(v)};
    }
    if (i >= fmt_.size() || fmt_[i] < '0' || fmt_[i] > '9') return {};
    int v = 0;
    while (i < fmt_.size() && fmt_[i] >= '0' && fmt_[i] <= '9') {
      v = v * 10 + (fmt_[i++] - '0');
      if (v > kMaxWidth) Invalid();
    }
    return {true, v};
  }

  // "%" [index ":"] ["-"] [width] ["." [prec]] type; `i` is just past the "%".
  size_t Directive(size_t i, std::string& out) {
    Number first = ReadNumber(i);
    if (first.present && i < fmt_.size() && fmt_[i] == ':') {
      if (first.value < 0) Invalid();
      next_ = static_cast<size_t>(first.value);
      first = {};
      ++i;
    }
    bool left = false;
    if (!first.present && i < fmt_.size() && fmt_[i] == '-') {
      left = true;
      ++i;
    }
    const Number w = first.present ? first : ReadNumber(i);
    int width = 0;
    if (w.present) {
      // A negative width from "*" left-justifies, as "-" does.
      if (w.value < 0) left = true;
      width = w.value < 0 ? -w.value : w.value;
    }
    int prec = -1;
    if (i < fmt_.size() && fmt_[i] == '.') {
      ++i;
      const Number p = ReadNumber(i);
      prec = !p.present ? 0 : (p.value < 0 ? -1 : p.value);
    }
    if (i >= fmt_.size()) Invalid();
    const char type = static_cast<char>(fmt_[i] | 0x20);
    ++i;
    const TVarRec& arg = NextArg();
    std::string text = Convert(type, arg, prec);
    if (Length(text) < width) {
      if (left) text.append(width - text.size(), ' ');
      else text.insert(0, width - text.size(), ' ');
    }
    out += text;
    return i;
  }

  std::string Convert(char type, const TVarRec& arg, int prec) {
    using K = TVarRec::Kind;
    const bool isInt = arg.kind() == K::Integer || arg.kind() == K::Int64;
    switch (type) {
      case 'd':
      case 'u':
      case 'x': {
        if (!isInt) Invalid();
        std::int64_t v = arg.AsInt64();
        std::string digits;
        bool negative = false;
        if (type == 'x') {
          const std::uint64_t bits =
              arg.kind() == K::Int64 ? static_cast<std::uint64_t>(v) : static_cast<std::uint32_t>(v);
          digits = IntToHex(static_cast<std::int64_t>(bits), 0);
        } else if (type == 'u') {
          digits = std::to_string(arg.kind() == K::Int64 ? static_cast<std::uint64_t>(v)
                                                         : static_cast<std::uint32_t>(v));
        } else {
          negative = v < 0;
          digits = negative ? std::to_string(0 - static_cast<std::uint64_t>(v)) : std::to_string(v);
        }
        if (prec > Length(digits)) digits.insert(0, prec - digits.size(), '0');
        return negative ? "-" + digits : digits;
      }
      case 'e':
      case 'f':
      case 'g':
      case 'n':
      case 'm': {
        if (arg.kind() != K::Extended) Invalid();
        const double v = arg.AsFloat();
        switch (type) {
          case 'e': return FloatToStrF(v, ffExponent, prec < 0 ? 15 : std::clamp(prec, 1, 18), 3, settings_);
          case 'f': return FloatToStrF(v, ffFixed, 18, prec < 0 ? 2 : std::min(prec, 18), settings_);
          case 'g': return FloatToStrF(v, ffGeneral, prec < 0 ? 15 : std::clamp(prec, 1, 18), 3, settings_);
          case 'n': return FloatToStrF(v, ffNumber, 18, prec < 0 ? 2 : std::min(prec, 18), settings_);
          default:
            return FloatToStrF(v, ffCurrency, 18, prec < 0 ? settings_.CurrencyDecimals : std::min(prec, 18),
                               settings_);
        }
      }
      case 'p': {
        if (arg.kind() != K::Pointer) Invalid();
        return IntToHex(static_cast<std::int64_t>(reinterpret_cast<std::uintptr_t>(arg.AsPointer())),
                        static_cast<int>(sizeof(void*) * 2));
      }
      case 's': {
        std::string s;
        if (arg.kind() == K::String) s = std::string(arg.AsString());
        else if (arg.kind() == K::Char) s = std::string(1, static_cast<char>(arg.AsInt64()));
        else Invalid();
        if (prec >= 0 && prec < Length(s)) s.resize(prec);
        return s;
      }
      default:
        Invalid();
    }
  }

  std::string_view fmt_;
  TVarRecs args_;
  const TFormatSettings& settings_;
  size_t next_ = 0;
};

}  // namespace

std::string FormatBuf(std::string_view fmt, TVarRecs args, const TFormatSettings& settings) {
  return Formatter(fmt, args, settings).Run();
}

}  // namespace classlib
