// libFuzzer target for the number text, the string functions and the
// engine's unit text. The input is a text; its first bytes are also the bits
// of a single and a double, and its last bytes give counts and positions.
// Every check holds for every input: a broken one prints what broke and
// aborts, so the fuzzer keeps the input.
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/engine.h"
#include "framework/numtext.h"
#include "framework/variant.h"

namespace {

// Prints the broken rule, the whole input and the offending text, then aborts so libFuzzer records
// the input as a crash; %.*s is used because neither view needs to end in a NUL.
[[noreturn]] void Broken(const char* what, std::string_view input, std::string_view detail) {
  std::fprintf(stderr, "broken: %s\n  input: \"%.*s\"\n  got:   \"%.*s\"\n", what, static_cast<int>(input.size()),
               input.data(), static_cast<int>(detail.size()), detail.data());
  std::abort();
}

// The detail defaults to empty for rules whose failure needs nothing beyond the input.
void Check(bool ok, const char* what, std::string_view input, std::string_view detail = "") {
  if (!ok) Broken(what, input, detail);
}

// These four are the blanks LeadingNumber skips in front of a number and CheckReading allows after
// it.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The leading number as the framework's rule has it: blanks, a sign, digits
// with at most one decimal separator (a point or a comma), an exponent only
// when it has digits. Returns its end (0 when there is none) and its text
// without the blanks, with a point for the separator.
size_t LeadingNumber(std::string_view t, std::string* number) {
  // Example: "  -1,5e3x" skips two blanks, takes the sign, the digits 1 and 5 around the comma and
  // the exponent e3, returning end 8 and number "-1.5e3".
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  const size_t start = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  // Digits are counted on both sides of the separator, so "5." and ".5" are numbers but a lone "."
  // or sign is not.
  size_t digits = 0;
  while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  if (i < t.size() && (t[i] == '.' || t[i] == ',')) {
    ++i;
    while (i < t.size() && IsDigit(t[i])) ++i, ++digits;
  }
  // A sign or separator without digits is no number; returning 0 leaves *number untouched.
  if (digits == 0) return 0;
  // The exponent joins only when digits follow its optional sign, so j advances on a copy: in
  // "2e+" the end stays after the 2.
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    if (j < t.size() && IsDigit(t[j])) {
      while (j < t.size() && IsDigit(t[j])) ++j;
      i = j;
    }
  }
  *number = std::string(t.substr(start, i - start));
  // The reference strtod in the "C" locale reads only a point, so the comma is rewritten.
  for (char& c : *number) {
    if (c == ',') c = '.';
  }
  return i;
}

// Reading a number: against the C library's correctly rounded strtod (the
// fuzzer runs in the "C" locale). Below the smallest normal double either
// side may give 0.
void CheckReading(std::string_view t) {
  // Val must match CDbl bit for bit; memcmp also tells 0 from -0.
  const double v = fw::CDbl(t);
  Check(!std::isnan(v), "CDbl never gives NaN", t);
  const double val = fw::Val(t);
  Check(std::memcmp(&v, &val, sizeof v) == 0, "Val reads as CDbl", t);

  std::string number;
  const size_t end = LeadingNumber(t, &number);
  double expected = 0;
  // A text with no leading number is expected to read as 0.
  if (end > 0) expected = std::strtod(number.c_str(), nullptr);
  // Example: "1e-320" lies below the smallest normal double, so it passes whether CDbl gives 0 or
  // a subnormal.
  const bool both_tiny =
      std::fabs(v) < std::numeric_limits<double>::min() && std::fabs(expected) < std::numeric_limits<double>::min();
  Check(v == expected || both_tiny, "CDbl reads the leading number", t, fw::CStr(v));

  // IsNumeric holds exactly when a number exists and everything after it is blank: "5 \n" is
  // numeric, "5x" and "" are not.
  bool whole = end > 0;
  for (size_t i = end; i < t.size(); ++i) whole = whole && IsBlank(t[i]);
  Check(fw::IsNumeric(t) == whole, "IsNumeric exactly when the whole text is a number", t);

  // A comma and a point are the same separator: swapping every one of them
  // for the other changes neither the reading nor what counts as a number.
  std::string swapped(t);
  // One pass swaps both ways: "1.5,2" becomes "1,5.2", and both read as 1.5.
  for (char& c : swapped) {
    if (c == '.' || c == ',') c = c == '.' ? ',' : '.';
  }
  const double w = fw::CDbl(swapped);
  Check(std::memcmp(&v, &w, sizeof v) == 0, "a comma reads as a point", t, fw::CStr(w));
  Check(fw::IsNumeric(swapped) == whole, "a comma is numeric where a point is", t);
}

// Out-of-range values saturate rather than wrap; 2147483647.0 itself takes the first branch, which
// gives the same maximum truncation would.
void CheckToInt32(double v, std::string_view input) {
  const int32_t i = fw::ToInt32(v);
  if (std::isnan(v)) {
    Check(i == 0, "ToInt32 of NaN is 0", input);
  } else if (v >= 2147483647.0) {
    Check(i == std::numeric_limits<int32_t>::max(), "ToInt32 saturates above", input);
  } else if (v <= -2147483648.0) {
    Check(i == std::numeric_limits<int32_t>::min(), "ToInt32 saturates below", input);
  } else {
    // Inside the range: -3.7 gives -3, 2.9 gives 2.
    Check(i == static_cast<int32_t>(std::trunc(v)), "ToInt32 cuts toward zero", input);
  }
}

// Each known pattern fixes the decimals after the point; "00.0" also pads the whole part.
void CheckFormat(double v, std::string_view input) {
  struct Pattern {
    const char* text;
    int decimals;
  };
  for (const Pattern p : {Pattern{"0", 0}, {"0.00", 2}, {"0.000", 3}, {"0.0000", 4}, {"00.0", 1}}) {
    const std::string s = fw::Format(v, p.text);
    if (!std::isfinite(v)) {
      // Non-finite values skip the numeric rules: their text is a fixed word.
      Check(s == (std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf"), "Format of a non-finite value", input, s);
      continue;
    }
    Check(fw::IsNumeric(s), "Format's text reads back", input, s);
    Check(s.find(',') == std::string::npos, "Format writes a point, never a comma", input, s);
    const size_t point = s.find('.');
    // A text without a point counts 0 decimals, as pattern "0" requires.
    const size_t decimals = point == std::string::npos ? 0 : s.size() - point - 1;
    Check(decimals == static_cast<size_t>(p.decimals), "Format writes the pattern's decimals", input, s);
    const double back = fw::CDbl(s);
    // The text may differ from the value by at most half a unit of its last decimal, 0.005 for
    // "0.00"; the relative slack covers large values read back.
    const double half_unit = 0.5 * std::pow(10.0, -p.decimals);
    Check(std::fabs(back - v) <= half_unit * (1 + 1e-9) + std::fabs(v) * 1e-15, "Format rounds to the pattern", input,
          s);
    // Example: -0.001 under "0.00" must give "0.00", not "-0.00".
    if (s[0] == '-') Check(back != 0, "a text that rounds to zero has no minus sign", input, s);
    if (std::string_view(p.text) == "00.0") {
      // The whole part is what precedes the point, less any sign: 5 under "00.0" must give "05.0".
      const size_t whole = s.find('.') - (s[0] == '-' ? 1 : 0);
      Check(whole >= 2, "00.0 pads the whole part to two digits", input, s);
    }
  }
}

// Any text but the five known patterns must throw std::invalid_argument; returning normally is
// reported as broken.
void CheckUnknownPattern(double v, std::string_view pattern) {
  for (const char* known : {"0", "0.00", "0.000", "0.0000", "00.0"}) {
    if (pattern == known) return;
  }
  try {
    fw::Format(v, pattern);
  } catch (const std::invalid_argument&) {
    return;
  }
  Broken("Format refuses a pattern it does not know", pattern, "");
}

// A double must read back exactly; a single's text is read as a double and narrowed, so it need
// only pick out the same float, as "24.9" does for 24.9f.
void CheckCStr(double v, float f, std::string_view input) {
  const std::string d = fw::CStr(v);
  if (!std::isfinite(v)) {
    Check(d == (std::isnan(v) ? "nan" : v < 0 ? "-inf" : "inf"), "CStr of a non-finite double", input, d);
  } else {
    Check(fw::IsNumeric(d) && fw::CDbl(d) == v, "CStr of a double reads back as the same double", input, d);
    Check(d.find(',') == std::string::npos, "CStr writes a point, never a comma", input, d);
    // Example: 1e14 must give "100000000000000", with no point or exponent.
    if (v == std::trunc(v) && std::fabs(v) < 1e15) {
      Check(d.find_first_not_of("-0123456789") == std::string::npos, "a whole double is plain digits", input, d);
    }
  }
  const std::string s = fw::CStr(f);
  if (!std::isfinite(f)) {
    Check(s == (std::isnan(f) ? "nan" : f < 0 ? "-inf" : "inf"), "CStr of a non-finite single", input, s);
  } else {
    Check(fw::IsNumeric(s) && static_cast<float>(fw::CDbl(s)) == f, "CStr of a single reads back as the same single",
          input, s);
  }
}

bool IsFeetAndInches(std::string_view t) {
  // Only the first apostrophe splits; a second one lands in the inches and fails their digit test.
  const size_t apostrophe = t.find('\'');
  if (apostrophe == std::string_view::npos) return false;
  std::string_view feet = t.substr(0, apostrophe);
  std::string_view inches = t.substr(apostrophe + 1);
  if (!feet.empty() && feet[0] == '-') feet.remove_prefix(1);
  if (feet.empty() || feet.find_first_not_of("0123456789") != std::string_view::npos) return false;
  if (inches.empty()) return true;
  if (inches.ends_with(" 1/2")) {
    inches.remove_suffix(4);
    // A half inch passes only for a negative text or under 10 ft: "9'3 1/2" passes, "12'3 1/2"
    // does not.
    if (t[0] != '-' && fw::CDbl(feet) >= 10) return false;
  }
  // Inches are one or two digits up to 11, with no leading zero: "5'0" and "5'11" pass, "5'07" and
  // "5'12" fail.
  return !inches.empty() && inches.size() <= 2 && inches.find_first_not_of("0123456789") == std::string_view::npos &&
         fw::CDbl(inches) <= 11 && (inches.size() == 1 || inches[0] != '0');
}

void CheckFeet(float x, std::string_view input) {
  const fw::Variant v = engine::ImperialFeet(x);
  const std::string text = v.StringValue();
  // The text is produced for every value, so a crash is caught, but its form is judged only for
  // finite values below 1e15.
  if (!std::isfinite(x) || std::fabs(x) >= 1e15f) return;
  Check(IsFeetAndInches(text), "ImperialFeet writes feet-and-inches text", input, text);
  // Reading back is checked from 0 to 330 ft, within half an inch, 0.5/12 ft.
  if (x >= 0 && x <= 330) {
    const double back = engine::DecimalFeet(fw::Variant(text)).DoubleValue();
    Check(std::fabs(back - x) <= 0.5 / 12 + 1e-9, "ImperialFeet reads back within half an inch", input, text);
  }
}

// Example: "3'7 1/2" gives "3712".
std::string Kept(std::string_view t) {
  std::string kept;
  for (char c : t) {
    if (IsDigit(c) || c == '.' || c == ',') kept += c;
  }
  return kept;
}

void CheckUnitText(std::string_view t) {
  const fw::Variant c = engine::CNum(fw::Variant(std::string(t)));
  const std::string kept = Kept(t);
  if (kept.empty()) {
    // With no digit, point or comma CNum gives the integer 0, not text.
    Check(c.type() == fw::Variant::Type::Integer && c.IntegerValue() == 0, "CNum without digits is the integer 0", t);
  } else {
    // Otherwise it gives the kept characters as text: "abc1,5" gives "1,5".
    Check(c.IsText() && c.StringValue() == kept, "CNum keeps digits, points and commas", t, c.StringValue());
  }

  const fw::Variant d = engine::DecimalFeet(fw::Variant(std::string(t)));
  if (t.find('\'') == std::string_view::npos) {
    // Without an apostrophe DecimalFeet must agree with CNum in type and text.
    Check(d.type() == c.type() && d.StringValue() == c.StringValue(), "DecimalFeet without an apostrophe is CNum", t);
  } else if (d.IsText()) {
    Check(d.StringValue() == Kept(d.StringValue()), "DecimalFeet's text holds only kept characters", t);
  } else {
    Check(!std::isnan(d.DoubleValue()), "DecimalFeet never gives NaN", t);
  }
}

// Counts and positions, including the extremes, must neither crash nor leave
// the text.
void CheckStrings(std::string_view t, int32_t a, int32_t b) {
  const int32_t len = fw::Len(t);
  // Len counts characters, so it may be below the byte size, and it is 0 only for empty text.
  Check(len >= 0 && static_cast<size_t>(len) <= t.size() && (len == 0) == t.empty(), "Len counts characters", t);

  // The fuzzer's counts are tried with the edges, including the int32 extremes, which must clamp
  // rather than crash.
  for (int32_t n :
       {a, b, 0, 1, len, len + 1, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()}) {
    const std::string left = fw::Left(t, n);
    Check(t.starts_with(left), "Left is a beginning of the text", t, left);
    // Left clamps its count to 0..len: -5 gives "", len + 1 gives the whole text.
    const int32_t want = n <= 0 ? 0 : n >= len ? len : n;
    Check(fw::Len(left) == want, "Left takes that many characters", t, left);

    const std::string mid = fw::Mid(t, n);
    Check(t.ends_with(mid), "Mid is an end of the text", t, mid);
    // Positions are 1-based: Mid from n drops the first n - 1 characters, which Left(n - 1) holds.
    if (n >= 1) Check(fw::Left(t, n - 1) + mid == t, "Left and Mid join to the whole", t, mid);
    for (int32_t count : {a, b, 0, std::numeric_limits<int32_t>::max()}) {
      const std::string part = fw::Mid(t, n, count);
      // A count of 0 or less gives empty text; a larger one clamps to what remains.
      Check(part == (count <= 0 ? "" : fw::Left(mid, count)), "Mid with a count is the beginning of Mid", t, part);
    }
  }

  // The first apostrophe, as DecimalFeet looks for it.
  const int32_t p = fw::InStr(1, t, "'");
  // InStr is 1-based and gives 0 when there is no match.
  if (p == 0) {
    Check(t.find('\'') == std::string_view::npos, "InStr finds an apostrophe", t);
  } else {
    Check(fw::Mid(t, p, 1) == "'" && fw::Left(t, p - 1).find('\'') == std::string::npos,
          "InStr gives the first apostrophe", t);
  }

  // A piece of the text itself; unless it starts inside a character, each
  // match starts on a character.
  const std::string find = fw::Mid(t, a < 1 ? 1 : a, b < 0 ? 1 : b % 8);
  // Starts below 1 count from 1; a start past the end must give 0 or a position after it.
  for (int32_t start : {1, a, b, len, len + 1, len + 2, std::numeric_limits<int32_t>::max()}) {
    const int32_t at = fw::InStr(start, t, find);
    const int32_t from = start < 1 ? 1 : start;
    Check(at == 0 || at >= from, "InStr finds at or after the start", t, find);
    // The brute-force search is skipped for an empty piece, for one starting with a UTF-8
    // continuation byte, where no Mid position starts, and above 256 bytes to bound its quadratic
    // cost.
    if (find.empty() || (static_cast<unsigned char>(find[0]) & 0xC0) == 0x80 || t.size() > 256) continue;
    int32_t first = 0;
    // The first position at or after the start where Mid begins with the piece, or 0.
    for (int32_t q = from; q <= len && first == 0; ++q) {
      if (fw::Mid(t, q).starts_with(find)) first = q;
    }
    Check(at == first, "InStr gives the first match at or after the start", t, find);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view t(reinterpret_cast<const char*>(data), size);

  // The raw text goes through the reading and unit checks as it is.
  CheckReading(t);
  CheckUnitText(t);

  // The first bytes as bit patterns, the text's own number, and counts from
  // the last bytes.
  uint8_t bytes[8] = {};
  // Inputs under eight bytes are zero-padded, so a 3-byte input leaves the rest of both bit
  // patterns zero.
  std::memcpy(bytes, data, size < 8 ? size : 8);
  uint32_t bits32 = 0;
  uint64_t bits64 = 0;
  std::memcpy(&bits32, bytes, 4);
  std::memcpy(&bits64, bytes, 8);
  const double read = fw::CDbl(t);
  // The widened float yields doubles that are exactly representable as singles.
  const double doubles[] = {read, std::bit_cast<double>(bits64), static_cast<double>(std::bit_cast<float>(bits32))};
  const float singles[] = {static_cast<float>(read), std::bit_cast<float>(bits32)};
  for (double v : doubles) {
    CheckFormat(v, t);
    CheckToInt32(v, t);
  }
  // Only the first two doubles pair with singles: the reading with its narrowed float, the
  // eight-byte pattern with the four-byte one.
  for (size_t i = 0; i < 2; ++i) CheckCStr(doubles[i], singles[i], t);
  for (float f : singles) CheckFeet(f, t);
  // Every int32 is exact in a double, so its text must read back equal.
  const int32_t whole = static_cast<int32_t>(bits32);
  Check(fw::CDbl(fw::CStr(whole)) == whole, "CStr of an integer reads back", t, fw::CStr(whole));

  // Up to six leading bytes serve as an arbitrary pattern for Format.
  CheckUnknownPattern(read, t.substr(0, 6));

  // The last two bytes give signed counts from -128 to 127; a one-byte input sets b to 3.
  const int32_t a = size > 0 ? static_cast<int8_t>(data[size - 1]) : 0;
  const int32_t b = size > 1 ? static_cast<int8_t>(data[size - 2]) : 3;
  CheckStrings(t, a, b);
  return 0;
}
