// Number text and character-counted string functions.
#include "framework/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <string_view>

namespace fw {
namespace {

TEST(Format, RoundsTheBinaryValueToThePattern) {
  struct Case {
    double v;
    const char* pattern;
    const char* text;
  } cases[] = {
      {9.4, "0.00", "9.40"},
      {0.125, "0.00", "0.12"},  // 0.125 is exact: ties to even
      {0.135, "0.00", "0.14"},  // 0.135 is just above in binary
      {2.675, "0.00", "2.67"},  // 2.675 is just below in binary
      {0.25 / 7.516, "0.0000", "0.0333"},
      {46.79, "0", "47"},
      {2478.0, "0", "2478"},
      {2.9, "00.0", "02.9"},
      {24.94, "00.0", "24.9"},
      {185.0, "00.0", "185.0"},
      {-0.001, "0.00", "0.00"},  // no minus sign on zero
      {-3.0, "0.00", "-3.00"},
      {100, "0.00", "100.00"},
      {0.00666, "0.000", "0.007"},
  };
  for (const auto& c : cases) EXPECT_EQ(Format(c.v, c.pattern), c.text) << c.v << " " << c.pattern;
}

TEST(Format, NonFiniteAndUnknownPatterns) {
  EXPECT_EQ(Format(std::numeric_limits<double>::infinity(), "0.00"), "inf");
  EXPECT_EQ(Format(std::nan(""), "0"), "nan");
  EXPECT_THROW(Format(1, "#.##"), std::invalid_argument);
}

TEST(CStr, ShortestTextThatReadsBack) {
  EXPECT_EQ(CStr(24.9f), "24.9");
  EXPECT_EQ(CStr(185.0f), "185");
  EXPECT_EQ(CStr(2.9f), "2.9");
  EXPECT_EQ(CStr(0.0f), "0");
  EXPECT_EQ(CStr(330.0), "330");
  EXPECT_EQ(CStr(-1.0), "-1");
  EXPECT_EQ(CStr(int32_t{-12}), "-12");
  EXPECT_EQ(CStr(std::nanf("")), "nan");
  EXPECT_EQ(CStr(1e30f), "1e+30");
}

TEST(CDbl, ReadsTheLeadingNumber) {
  struct Case {
    const char* text;
    double v;
    bool numeric;
  } cases[] = {
      {"5.6", 5.6, true},
      {"  -3 ", -3, true},
      {"+.5", 0.5, true},
      {"1e3", 1000, true},
      {"2.5E-1", 0.25, true},
      {"", 0, false},
      {"abc", 0, false},
      {"7 1/2", 7, false},
      {"12mm", 12, false},
      {"1e", 1, false},
      {"inf", 0, false},
      {"nan", 0, false},
      {".", 0, false},
      {"-", 0, false},
      {"1.2.3", 1.2, false},
      {"1e999", std::numeric_limits<double>::infinity(), true},
      {"1e-999", 0, true},
      // Out of range: the power of ten of the first significant digit, past
      // zeros inside the number too, tells an underflow from an overflow.
      {"10e-400", 0, true},
      {"1.0e-400", 0, true},
      {"1e5x", 1e5, false},  // the exponent ends at its last digit
      // Tabs and line ends are blanks too, as a number pasted from a
      // spreadsheet or a web page brings them; inside a number they are not.
      {"4\r\n", 4, true},
      {"\t2.5\n", 2.5, true},
      {"\r\n-3\t", -3, true},
      {"\r\n", 0, false},
      {"4\n5", 4, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDbl(c.text), c.v) << c.text;
    EXPECT_EQ(Val(c.text), c.v) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
  }
}

// People of the program's other languages type a decimal comma. One
// separator, a point or a comma, makes a number; a second one ends it.
TEST(CDbl, TakesOneCommaAsTheDecimalSeparator) {
  struct Case {
    const char* text;
    double v;
    bool numeric;
  } cases[] = {
      {"0,5", 0.5, true},
      {"0,03", 0.03, true},
      {"1,5", 1.5, true},
      {",5", 0.5, true},
      {"5,", 5, true},
      {"-2,25", -2.25, true},
      {" 12,5\t", 12.5, true},
      {"1,5e2", 150, true},
      {"1e-999", 0, true},
      {"1,5E3", 1500, true},
      // Both separators, or two of one kind: not a number; the reading stops
      // at the second separator.
      {"1.000,5", 1, false},
      {"1,000.5", 1, false},
      {"1,5,3", 1.5, false},
      {"1.5,3", 1.5, false},
      {",", 0, false},
      {",,5", 0, false},
      {"-,", 0, false},
      {"5,5'", 5.5, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CDbl(c.text), c.v) << c.text;
    EXPECT_EQ(Val(c.text), c.v) << c.text;
    EXPECT_EQ(IsNumeric(c.text), c.numeric) << c.text;
  }
  // The comma reads exactly as the point does, to the last bit.
  for (const char* text : {"0,1", "2478,9", "0,0666", "100,01", "3,28084", "1,7976931348623157e308"}) {
    std::string point(text);
    point[point.find(',')] = '.';
    EXPECT_EQ(CDbl(text), CDbl(point)) << text;
  }
  // Beyond the range of a double, with a comma: an infinity, or 0.
  EXPECT_EQ(CDbl("1" + std::string(400, '0') + ",5"), std::numeric_limits<double>::infinity());
  EXPECT_EQ(CDbl("-0," + std::string(400, '0') + "1"), 0);
}

// A number inside a longer text, handed over as a view: the reading stops at
// the view's end, whatever follows it in memory.
TEST(CDbl, ReadsNoFurtherThanItsView) {
  const std::string text = "1e56";
  const std::string_view view = std::string_view(text).substr(0, 3);
  EXPECT_EQ(CDbl(view), 1e5);
  EXPECT_TRUE(IsNumeric(view));
}

TEST(ToInt32, CutsTowardZeroAndSaturates) {
  EXPECT_EQ(ToInt32(2.9), 2);
  EXPECT_EQ(ToInt32(-2.9), -2);
  EXPECT_EQ(ToInt32(0.999), 0);
  EXPECT_EQ(ToInt32(1e300), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ToInt32(-1e300), std::numeric_limits<int32_t>::min());
  EXPECT_EQ(ToInt32(std::numeric_limits<double>::infinity()), std::numeric_limits<int32_t>::max());
  EXPECT_EQ(ToInt32(std::nan("")), 0);
}

TEST(Strings, CountCharactersNotBytes) {
  const std::string fr = "Français";
  EXPECT_EQ(Len(fr), 8);
  EXPECT_EQ(Left(fr, 5), "Franç");
  EXPECT_EQ(Mid(fr, 5, 1), "ç");
  EXPECT_EQ(Mid(fr, 6), "ais");
  EXPECT_EQ(InStr(1, fr, "ais"), 6);
  EXPECT_EQ(InStr(1, "5'7 1/2", "'"), 2);
  EXPECT_EQ(InStr(3, "a'b'c", "'"), 4);
  EXPECT_EQ(InStr(1, "abc", "'"), 0);
  EXPECT_EQ(Left("abc", 0), "");
  EXPECT_EQ(Left("abc", 10), "abc");
  EXPECT_EQ(Mid("abc", 10), "");
  EXPECT_EQ(Chr(10), "\n");
  EXPECT_EQ(Chr(0xB0), "°");
  EXPECT_EQ(Chr(0xFFFF), "\xEF\xBF\xBF");
  EXPECT_EQ(Chr(0x10000), "\xF0\x90\x80\x80");  // the first of four bytes
  EXPECT_EQ(EndOfLine(), "\n");
}

TEST(Strings, InvalidUtf8CountsByteByByte) {
  const std::string junk = "a\xff\xc3";  // a stray byte and a cut sequence
  EXPECT_EQ(Len(junk), 3);
  EXPECT_EQ(Mid(junk, 2, 1), "\xff");
}

}  // namespace
}  // namespace fw
