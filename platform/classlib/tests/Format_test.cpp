#include <gtest/gtest.h>

#include "classlib/SysUtils.h"

namespace classlib {
namespace {

TEST(Format, IntegerAndStringDirectives) {
  struct Case {
    std::string expected;
    std::string actual;
  };
  const Case cases[] = {
      {"(1 ) Cannot convert \"x\" to Integer", Format("(%-2d) Cannot convert \"%s\" to Integer", 1, "x")},
      {"Work [007h:05m]", Format("%s [%.3dh:%.2dm]", "Work", 7, 5)},
      {"  3 h 12 m", Format("%3d h %2d m", 3, 12)},
      {"2 .30", Format("%-2d.%.2d", 2, 30)},
      {"ToolFloatingParent_00AB12CD", Format("ToolFloatingParent_%.8x", 0xAB12CD)},
      {"Unrecognized extension block: 0F", Format("Unrecognized extension block: %.2x", 15)},
      {"-005", Format("%.3d", -5)},
      {"FFFFFFFF", Format("%x", -1)},
      {"FFFFFFFFFFFFFFFF", Format("%x", std::int64_t{-1})},
      {"4294967295", Format("%u", -1)},
      {"9876543210", Format("%d", std::int64_t{9876543210})},
      {"abc", Format("%.3s", "abcdef")},
      {"  abc", Format("%5s", std::string("abc"))},
      {"abc  |", Format("%-5s|", std::string_view("abc"))},
      {"c", Format("%s", 'c')},
      {"100%", Format("%d%%", 100)},
      {"b a b", Format("%1:s %0:s %s", "a", "b")},
      {"   42", Format("%*d", 5, 42)},
      {"42   |", Format("%*d|", -5, 42)},
      {"00042", Format("%.*d", 5, 42)},
      {"no directives", Format("no directives")},
      {"ABC", Format("%X", 0xABC)},
      {"7", Format("%D", 7)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
  EXPECT_EQ(Format("%d and %s", {3, "x"}), "3 and x");
}

TEST(Format, PointerHasAllItsHexDigits) {
  const std::string p = Format("%p", reinterpret_cast<void*>(0x1234));
  EXPECT_EQ(p.size(), sizeof(void*) * 2);
  EXPECT_EQ(p.substr(p.size() - 4), "1234");
}

TEST(Format, MissingOrMistypedArgumentsRaiseTheFormatError) {
  struct Case {
    const char* fmt;
    std::vector<TVarRec> args;
    const char* message;
  };
  const Case cases[] = {
      {"%d %d", {1}, "No argument for format '%d %d'"},
      {"%s", {}, "No argument for format '%s'"},
      {"%d", {"text"}, "Format '%d' invalid or incompatible with argument"},
      {"%s", {5}, "Format '%s' invalid or incompatible with argument"},
      {"%f", {5}, "Format '%f' invalid or incompatible with argument"},
      {"%x", {1.5}, "Format '%x' invalid or incompatible with argument"},
      {"%d", {true}, "Format '%d' invalid or incompatible with argument"},
      {"%p", {7}, "Format '%p' invalid or incompatible with argument"},
      {"%*d", {"w", 1}, "Format '%*d' invalid or incompatible with argument"},
      {"%q", {1}, "Format '%q' invalid or incompatible with argument"},
      {"50%", {}, "Format '50%' invalid or incompatible with argument"},
      {"%5", {1}, "Format '%5' invalid or incompatible with argument"},
      {"%3:d", {1}, "No argument for format '%3:d'"},
      {"%999999999d", {1}, "Format '%999999999d' invalid or incompatible with argument"},
  };
  for (const Case& c : cases) {
    try {
      FormatBuf(c.fmt, c.args, FormatSettings);
      ADD_FAILURE() << "no exception for " << c.fmt;
    } catch (const EConvertError& e) {
      EXPECT_EQ(e.Message, c.message) << c.fmt;
    }
  }
}

TEST(Format, FloatDirectivesRoundHalfToEven) {
  TFormatSettings fs;
  fs.DecimalSeparator = ',';
  fs.ThousandSeparator = '.';
  struct Case {
    std::string expected;
    std::string actual;
  };
  const Case cases[] = {
      {"3.14", Format("%.2f", 3.14159)},
      {"3.00", Format("%f", 3.0)},
      {" 4", Format("%2.f", 3.6)},
      {"2", Format("%.0f", 2.5)},
      {"4", Format("%.0f", 3.5)},
      {"0.12", Format("%.2f", 0.125)},  // exactly half: even
      {"0.13", Format("%.2f", 0.13)},
      {"-1.50", Format("%.2f", -1.5)},
      {"0.00", Format("%.2f", -0.001)},  // no sign on a zero
      {"1,234,567.89", Format("%n", 1234567.891)},
      {"1.00000000000000E+000", Format("%e", 1.0)},
      {"-1.2346E+005", Format("%.5e", -123456.0)},
      {"0.1", Format("%g", 0.1)},
      {"1E020", Format("%g", 1e20)},
      {"$1,234.50", Format("%m", 1234.5)},
      {"($2.00)", Format("%m", -2.0)},
      {"3,14", Format("%.2f", {3.14159}, fs)},
      {"1.234,50", Format("%n", {1234.5}, fs)},
  };
  for (const Case& c : cases) EXPECT_EQ(c.actual, c.expected);
}

TEST(Floats, FloatToStrFollowsTheGeneralFormat) {
  struct Case {
    double value;
    const char* text;
  };
  const Case cases[] = {
      {0, "0"},
      {1, "1"},
      {-2.5, "-2.5"},
      {0.1, "0.1"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E15"},
      {0.0001, "0.0001"},
      {0.00001, "0.00001"},
      {0.000001, "1E-6"},
      {-0.0000015, "-1.5E-6"},
      {1e100, "1E100"},
      {100, "100"},
  };
  for (const Case& c : cases) EXPECT_EQ(FloatToStr(c.value), c.text) << c.value;
  EXPECT_EQ(FloatToStrF(1.5f, ffGeneral, 7, 0), "1.5");
  EXPECT_EQ(FloatToStrF(0.1f, ffGeneral, 7, 0), "0.1");
  EXPECT_EQ(FloatToStrF(12.345, ffFixed, 7, 1), "12.3");
  EXPECT_EQ(FloatToStrF(123456789.0, ffFixed, 5, 2), "1.2346E8");
  EXPECT_EQ(FloatToStrF(1.0 / 0.0, ffGeneral, 15, 0), "INF");
}

TEST(Floats, StrToFloatUsesTheDecimalSeparator) {
  TFormatSettings comma;
  comma.DecimalSeparator = ',';
  struct Case {
    const char* text;
    const TFormatSettings* fs;
    bool ok;
    double value;
  };
  const TFormatSettings dot;
  const Case cases[] = {
      {"1.5", &dot, true, 1.5},
      {" -2.25 ", &dot, true, -2.25},
      {"1e3", &dot, true, 1000},
      {"1,5", &comma, true, 1.5},
      {"1.5", &comma, false, 0},
      {".5", &dot, true, 0.5},
      {"5.", &dot, true, 5},
      {"1e", &dot, false, 0},
      {"abc", &dot, false, 0},
      {"", &dot, false, 0},
      {"1.5x", &dot, false, 0},
      {"1e999", &dot, false, 0},
  };
  for (const Case& c : cases) {
    double v = 0;
    EXPECT_EQ(TryStrToFloat(c.text, v, *c.fs), c.ok) << c.text;
    if (c.ok) {
      EXPECT_DOUBLE_EQ(v, c.value) << c.text;
    }
  }
  EXPECT_THROW(StrToFloat("x"), EConvertError);
  EXPECT_EQ(StrToFloatDef("x", 2.5), 2.5);
}

}  // namespace
}  // namespace classlib

namespace classlib {
namespace {

TEST(FormatFloat, PictureFormats) {
  TFormatSettings fs;
  TFormatSettings de;
  de.DecimalSeparator = ',';
  de.ThousandSeparator = '.';
  struct Case {
    const char* format;
    double value;
    const TFormatSettings* fs;
    const char* text;
  };
  const Case cases[] = {
      {"#,##0", 1234567.0, &fs, "1,234,567"},
      {"#,##0", 999.0, &fs, "999"},
      {"#,##0", 0.4, &fs, "0"},
      {"#,##0", 2.5, &fs, "2"},  // half to even
      {"#,##0.00", 1234.5, &de, "1.234,50"},
      {"0.00", 3.14159, &fs, "3.14"},
      {"0.##", 3.1, &fs, "3.1"},
      {"0.##", 3.0, &fs, "3"},
      {"000", 7.0, &fs, "007"},
      {"#", 0.0, &fs, ""},
      {"#.00", 0.5, &fs, ".50"},
      {"0", -5.0, &fs, "-5"},
      {"0", -0.4, &fs, "0"},
      {"0.0;(0.0)", -2.5, &fs, "(2.5)"},
      {"0.0;(0.0);'zero'", 0.0, &fs, "zero"},
      {"0.0;(0.0);'zero'", 0.04, &fs, "zero"},
      {"0' KB'", 512.0, &fs, "512 KB"},
      {"\"#\"0", 5.0, &fs, "#5"},
      {"0.00E+00", 12345.0, &fs, "1.23E+04"},
      {"0.0E-0", 0.00012, &fs, "1.2E-4"},
      {"0.0E-0", 5.0, &fs, "5.0E0"},
      {"00-00", 1234.0, &fs, "12-34"},
      {"", 1.5, &fs, "1.5"},
      {"0.0E-0 00", 5.0, &fs, "5.0E0 "},  // no digit places after the exponent
  };
  for (const Case& c : cases) EXPECT_EQ(FormatFloat(c.format, c.value, *c.fs), c.text) << c.format << " " << c.value;
}

// A scientific picture with more integer places than a double can scale to
// still gives a text (the mantissa stops growing) instead of failing.
TEST(FormatFloat, ScientificPictureWithHundredsOfPlaces) {
  const std::string picture = std::string(400, '#') + "0E0";
  const std::string text = FormatFloat(picture, -1234.5678, TFormatSettings{});
  EXPECT_EQ(text.substr(0, 2), "-1");
  EXPECT_NE(text.find('E'), std::string::npos);
}

}  // namespace
}  // namespace classlib
