// Feet-and-inches text both ways, the result labels' length text and the digit
// filter, including the Variant kind of each result.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "framework/variant.h"

namespace {

using Type = fw::Variant::Type;

TEST(ImperialFeet, Texts) {
  struct Row {
    float feet;
    const char* text;
  };
  const Row rows[] = {
      {0.0f, "0'0"},
      {5.5f, "5'6"},
      {5.6f, "5'7"},
      {5.0f + 7.5f / 12, "5'7 1/2"},
      {5.0f + 0.75f / 12, "5'0 1/2"},  // inch fraction exactly 0.75: half inch, no carry
      {5.0f + 2.25f / 12, "5'2"},      // exactly 0.25: no half inch
      {5.99f, "6'"},
      {6.0f, "6'0"},
      {9.97f, "9'11 1/2"},
      {9.99f, "10'"},
      {10.0f + 1.5f / 12, "10'1"},  // exactly 0.5 from 10 feet on: no carry
      {static_cast<float>(10 + 1.75 / 12), "10'2"},
      {static_cast<float>(10 + 11.6 / 12), "11'"},
      {12.3f, "12'4"},
      {330.0f, "330'0"},
      {-0.5f, "-1'6"},
      {-0.0f, "0'0"},
  };
  for (const Row& r : rows) {
    const fw::Variant v = engine::ImperialFeet(r.feet);
    EXPECT_EQ(v.type(), Type::Text) << r.text;
    EXPECT_EQ(v.StringValue(), r.text) << r.feet;
  }
}

// What DecimalFeet and CNum return: a double, a text or the integer 0.
struct Expected {
  Type type;
  double number;
  const char* text;
};

void ExpectResult(const fw::Variant& v, const Expected& e, const std::string& input) {
  SCOPED_TRACE("input \"" + input + "\"");
  ASSERT_EQ(v.type(), e.type);
  switch (e.type) {
    case Type::Double:
      EXPECT_NEAR(v.DoubleValue(), e.number, 1e-12);
      break;
    case Type::Text:
      EXPECT_EQ(v.StringValue(), e.text);
      break;
    case Type::Integer:
      EXPECT_EQ(v.IntegerValue(), 0);
      break;
    default:
      ADD_FAILURE() << "unexpected kind";
  }
}

constexpr Expected Number(double v) { return {Type::Double, v, ""}; }
constexpr Expected Text(const char* t) { return {Type::Text, 0, t}; }
constexpr Expected kZero{Type::Integer, 0, ""};

TEST(DecimalFeet, Texts) {
  const struct {
    const char* text;
    Expected result;
  } rows[] = {
      {"5'6", Number(5.5)},
      {"5'7", Number(5 + 7.0 / 12)},
      {"12'", Text("12")},  // the empty inch part is not a number
      {"12", Text("12")},
      {"'6", Number(0.5)},
      {"", kZero},
      {"5 7", Text("57")},  // no apostrophe: every digit of the text
      {"5.5", Text("5.5")},
      {"5'abc", Text("5")},
      {"abc'def", kZero},
      {"5'7'2", Text("5")},    // only the first apostrophe splits
      {"5'-3", Number(5.25)},  // the sign of the inches is dropped
      // The half inch that ImperialFeet writes reads back as half an inch.
      {"5'7 1/2", Number(5.625)},
      {"5'0 1/2", Number(5 + 0.5 / 12)},
      {"9'11 1/2", Number(9 + 11.5 / 12)},
      {"5'7 1/2 ", Number(5.625)},
      // Other fractions are no inch text of ours and are dropped as before.
      {"5'7 1/3", Text("5")},
      {"5' 1/2", Text("5")},
      {"5'x 1/2", Text("5")},
      // The inch mark people write, and the tab or line end a pasted text
      // brings, are no part of the inches.
      {"5'7\"", Number(5 + 7.0 / 12)},
      {"5'7''", Number(5 + 7.0 / 12)},
      {"5'7 1/2\"", Number(5.625)},
      {"12'\"", Text("12")},
      {"5'7\r\n", Number(5 + 7.0 / 12)},
      {"5'7 1/2\t", Number(5.625)},
      {"12\r\n", Text("12")},
      {"5'7'''", Text("5")},  // more than one mark is no inch text
  };
  for (const auto& r : rows) ExpectResult(engine::DecimalFeet(fw::Variant(r.text)), r.result, r.text);
}

// A decimal comma counts as a point in the feet and in the inches; the
// digits CNum keeps are the same, only their reading changes.
TEST(DecimalFeet, ReadsADecimalComma) {
  const struct {
    const char* text;
    double feet;
  } rows[] = {
      {"5,5", 5.5},
      {"0,75", 0.75},
      {"5,5'", 5.5},
      {"5'6,5", 5 + 6.5 / 12},
      {"5,5'6,5", 5.5 + 6.5 / 12},
      {"5'6.5", 5 + 6.5 / 12},
      // Two separators in the inches: no inch text, the feet alone.
      {"5'6,5.1", 5},
      {"5'6,5,1", 5},
      // In the feet, the reading stops at the second separator.
      {"1.000,5", 1},
      {"5,5,5", 5.5},
  };
  for (const auto& r : rows) {
    EXPECT_DOUBLE_EQ(engine::DecimalFeet(fw::Variant(r.text)).DoubleValue(), r.feet) << r.text;
  }
}

TEST(DecimalFeet, ReadsBackEveryTextImperialFeetWrites) {
  // Half inches below 10 feet, whole inches up to 330 feet.
  for (int half_inches = 0; half_inches < 240; ++half_inches) {
    const double feet = half_inches / 24.0;
    const std::string text = engine::ImperialFeet(static_cast<float>(feet)).StringValue();
    EXPECT_NEAR(engine::DecimalFeet(fw::Variant(text)).DoubleValue(), feet, 1e-9) << text;
  }
  for (int inches = 120; inches <= 330 * 12; ++inches) {
    const double feet = inches / 12.0;
    const std::string text = engine::ImperialFeet(static_cast<float>(feet)).StringValue();
    EXPECT_NEAR(engine::DecimalFeet(fw::Variant(text)).DoubleValue(), feet, 1e-9) << text;
  }
}

TEST(FeetFromMetres, TheDistanceFieldsFeet) {
  EXPECT_EQ(engine::ImperialFeet(engine::FeetFromMetres(0)).StringValue(), "0'0");
  EXPECT_EQ(engine::ImperialFeet(engine::FeetFromMetres(9.40239f)).StringValue(), "30'10");
  EXPECT_EQ(engine::ImperialFeet(engine::FeetFromMetres(100)).StringValue(), "328'1");
  // The double factor, unlike the result labels' single one (84'5).
  EXPECT_EQ(engine::ImperialFeet(engine::FeetFromMetres(25.7428989f)).StringValue(), "84'6");
}

TEST(LengthText, MetresAndFeetAsTheResultLabelsShowThem) {
  struct Row {
    float metres;
    const char* in_metres;
    const char* in_feet;
  };
  const Row rows[] = {
      {0.5f, "0.50", "1'7 1/2"},
      {1, "1.00", "3'3 1/2"},
      {3, "3.00", "9'10"},
      {9.4f, "9.40", "30'10"},
      {100, "100.00", "328'1"},
      // The binary values: 0.125 is a tie kept even, 0.015f lies below 0.015.
      {0.125f, "0.12", "0'5"},
      {0.015f, "0.01", "0'0 1/2"},
      {0.3048f, "0.30", "1'0"},
      {3.048f, "3.05", "10'0"},
      // The single-precision factor: with the double one this far limit reads 84'6.
      {25.7428989f, "25.74", "84'5"},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(engine::LengthText(r.metres, true), r.in_metres) << r.metres;
    EXPECT_EQ(engine::LengthText(r.metres, false), r.in_feet) << r.metres;
  }
}

TEST(CNum, KeepsDigitsPointsAndCommas) {
  const struct {
    const char* text;
    Expected result;
  } rows[] = {
      {"f5.6", Text("5.6")},
      {"50mm", Text("50")},
      {"Man", kZero},
      {"", kZero},
      {"-12", Text("12")},
      {"1,5", Text("1,5")},
      {"7 1/2", Text("712")},
      {"1.2.3", Text("1.2.3")},
      {"\xC3\xA9"
       "5\xC2\xB0",
       Text("5")},  // characters beyond ASCII are dropped whole
  };
  for (const auto& r : rows) ExpectResult(engine::CNum(fw::Variant(r.text)), r.result, r.text);
}

}  // namespace
