// Feet-and-inches text and back, a result length as the labels show it, and
// the digit filter that reads the number out of a list text such as "f5.6" or
// "50mm".
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "framework/numtext.h"

namespace engine {

namespace {

constexpr std::string_view kHalfInch = " 1/2";

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Text with the blanks (spaces, tabs, line ends) at both ends removed.
std::string_view TrimBlanks(std::string_view t) {
  while (!t.empty() && IsBlank(t.front())) t.remove_prefix(1);
  while (!t.empty() && IsBlank(t.back())) t.remove_suffix(1);
  return t;
}

// The inch part without the inch mark people write after it: 5'7" and 5'7''
// mean 5'7.
std::string WithoutInchMark(std::string_view inches) {
  inches = TrimBlanks(inches);
  if (inches.ends_with("''")) {
    inches.remove_suffix(2);
  } else if (inches.ends_with('"')) {
    inches.remove_suffix(1);
  }
  return std::string(inches);
}

}  // namespace

fw::Variant ImperialFeet(float feet) {
  // + 0.0 turns -0 into 0, so a negative zero never shows as "-0'-0".
  const double x = static_cast<double>(feet) + 0.0;
  const double whole_feet = fw::Floor(x);
  std::string text = fw::CStr(whole_feet) + "'";
  const double inches = (x - whole_feet) * 12;
  const double whole_inches = fw::Floor(inches);
  const double frac = inches - whole_inches;
  // Just below a whole foot (a tiny negative value) the inches round up to 12
  // in double precision: that is the carry into the next foot.
  if (whole_inches >= 12) return fw::Variant(fw::CStr(whole_feet + 1) + "'");

  // Below 10 feet to the half inch, from 10 feet on to the whole inch;
  // boundaries round down.
  const bool half_inches = whole_feet < 10;
  const double carry_above = half_inches ? 0.75 : 0.5;
  if (frac > carry_above) {
    if (whole_inches + 1 == 12) return fw::Variant(fw::CStr(whole_feet + 1) + "'");
    text += fw::CStr(whole_inches + 1);
  } else {
    text += fw::CStr(whole_inches);
    if (half_inches && frac > 0.25) text += kHalfInch;
  }
  return fw::Variant(text);
}

fw::Variant DecimalFeet(const fw::Variant& text) {
  const std::string t = text.StringValue();
  const int32_t p = fw::InStr(1, t, "'");
  if (p == 0) return CNum(fw::Variant(t));

  const fw::Variant feet = CNum(fw::Variant(fw::Left(t, p - 1)));
  const std::string rest = WithoutInchMark(fw::Mid(t, p + 1));
  if (fw::IsNumeric(rest)) return fw::Variant(feet.DoubleValue() + CNum(fw::Variant(rest)).DoubleValue() / 12);

  // The half inch that ImperialFeet writes below 10 feet ("5'7 1/2") must read
  // back as such: the distance field and its step buttons feed that text in
  // again, and taking it as 5 feet or as 5 + 712/12 feet would move the
  // distance without the user touching it.
  const std::string_view trimmed = TrimBlanks(rest);
  if (trimmed.size() > kHalfInch.size() && trimmed.ends_with(kHalfInch)) {
    const std::string whole(trimmed.substr(0, trimmed.size() - kHalfInch.size()));
    if (fw::IsNumeric(whole)) {
      return fw::Variant(feet.DoubleValue() + (CNum(fw::Variant(whole)).DoubleValue() + 0.5) / 12);
    }
  }
  return feet;
}

float FeetFromMetres(float metres) { return static_cast<float>(static_cast<double>(metres) * kFeetPerMetre); }

std::string LengthText(float metres, bool in_metres) {
  if (in_metres) return fw::Format(metres, "0.00");
  // The product is stored in single precision, as the results have always
  // been shown.
  const float feet = static_cast<float>(static_cast<double>(metres) * static_cast<double>(kFeetPerMetreSingle));
  return ImperialFeet(feet).StringValue();
}

fw::Variant CNum(const fw::Variant& text) {
  const std::string t = text.StringValue();
  std::string kept;
  // The kept characters are all ASCII, and no byte of a multi-byte UTF-8
  // character is ASCII, so going byte by byte keeps exactly the characters a
  // character-by-character walk would keep.
  for (const char ch : t) {
    if ((ch >= '0' && ch <= '9') || ch == '.' || ch == ',') kept += ch;
  }
  if (kept.empty()) return fw::Variant(int32_t{0});
  return fw::Variant(kept);
}

}  // namespace engine
