// Number text, string and mathematics functions. Everything here is
// locale-free: printf-style formatting runs through std::to_chars, which never
// looks at the process locale.
#include "framework/numtext.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <stdexcept>
#include <system_error>

namespace fw {
namespace {

// Blanks around a number: a text pasted from a spreadsheet or a web page often
// ends with a tab or a line end ("4\r\n").
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

std::string NonFinite(double v) {
  if (std::isnan(v)) return "nan";
  return v < 0 ? "-inf" : "inf";
}

// Fixed notation with `decimals` digits, correctly rounded.
std::string Fixed(double v, int decimals) {
  char buf[400];
  auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
  std::string s(buf, res.ptr);
  // A value that rounds to zero shows no sign.
  if (!s.empty() && s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos) s.erase(0, 1);
  return s;
}

// The power of ten of the first significant digit of an unsigned number
// text (digits, at most one point, an optional exponent); the exponent
// saturates far beyond the range of a double.
int64_t LeadingPower(std::string_view num) {
  size_t i = 0;
  int64_t whole_digits = 0;  // significant digits before the point
  int64_t zeros = 0;         // zeros after the point before the first other digit
  bool significant = false;
  for (; i < num.size() && num[i] >= '0' && num[i] <= '9'; ++i) {
    significant = significant || num[i] != '0';
    if (significant) ++whole_digits;
  }
  if (i < num.size() && num[i] == '.') {
    for (++i; i < num.size() && num[i] >= '0' && num[i] <= '9'; ++i) {
      if (!significant && num[i] == '0') ++zeros;
      significant = significant || num[i] != '0';
    }
  }
  int64_t exponent = 0;
  if (i < num.size() && (num[i] == 'e' || num[i] == 'E')) {
    bool negative = ++i < num.size() && num[i] == '-';
    if (i < num.size() && (num[i] == '+' || num[i] == '-')) ++i;
    for (; i < num.size() && num[i] >= '0' && num[i] <= '9'; ++i) {
      exponent = std::min<int64_t>(exponent * 10 + (num[i] - '0'), int64_t{1} << 40);
    }
    if (negative) exponent = -exponent;
  }
  return (whole_digits > 0 ? whole_digits - 1 : -(zeros + 1)) + exponent;
}

// A decimal comma reads as a point: people in the countries whose languages
// the program speaks type "0,5". One separator only, either of the two.
bool IsDecimalSeparator(char c) { return c == '.' || c == ','; }

// The leading number of a text: [blanks][sign]digits[.digits][exponent],
// with ',' for '.' if need be. Returns the count of characters used (0 when
// there is no number) and the value.
size_t ParseLeading(std::string_view t, double* value) {
  size_t i = 0;
  while (i < t.size() && IsBlank(t[i])) ++i;
  size_t start = i;
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) ++i;
  size_t digits = 0;
  while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  size_t separator = std::string_view::npos;
  if (i < t.size() && IsDecimalSeparator(t[i])) {
    separator = i - start;
    ++i;
    while (i < t.size() && t[i] >= '0' && t[i] <= '9') ++i, ++digits;
  }
  if (digits == 0) {
    *value = 0;
    return 0;
  }
  if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
    size_t j = i + 1;
    if (j < t.size() && (t[j] == '+' || t[j] == '-')) ++j;
    size_t exp_digits = 0;
    while (j < t.size() && t[j] >= '0' && t[j] <= '9') ++j, ++exp_digits;
    if (exp_digits > 0) i = j;
  }
  std::string text(t.substr(start, i - start));
  if (separator != std::string_view::npos) text[separator] = '.';
  std::string_view num = text;
  bool negative = false;
  if (!num.empty() && (num[0] == '+' || num[0] == '-')) {
    negative = num[0] == '-';
    num.remove_prefix(1);
  }
  double v = 0;
  auto res = std::from_chars(num.data(), num.data() + num.size(), v, std::chars_format::general);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars leaves v unchanged on overflow or underflow: tell them apart
    // by the power of ten of the first significant digit, not by the
    // exponent's sign ("0.000…01e5" is tiny, "1000…0e-5" may be huge).
    v = LeadingPower(num) < 0 ? 0.0 : std::numeric_limits<double>::infinity();
  }
  *value = negative ? -v : v;
  return i;
}

// Decodes the length of the UTF-8 sequence that starts with byte c; invalid
// bytes count as one character each, so junk never stalls the walk.
size_t SeqLen(const std::string_view s, size_t i) {
  unsigned char c = static_cast<unsigned char>(s[i]);
  size_t n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  if (i + n > s.size()) return 1;
  for (size_t k = 1; k < n; ++k) {
    if ((static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) return 1;
  }
  return n;
}

// Byte offset of character number `chars` (0-based), or s.size().
size_t ByteOffset(std::string_view s, int64_t chars) {
  size_t i = 0;
  while (chars > 0 && i < s.size()) {
    i += SeqLen(s, i);
    --chars;
  }
  return i;
}

}  // namespace

std::string Format(double v, std::string_view pattern) {
  if (pattern != "0" && pattern != "0.00" && pattern != "0.000" && pattern != "0.0000" && pattern != "00.0") {
    throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
  }
  if (!std::isfinite(v)) return NonFinite(v);
  if (pattern == "0") return Fixed(v, 0);
  if (pattern == "0.00") return Fixed(v, 2);
  if (pattern == "0.000") return Fixed(v, 3);
  if (pattern == "0.0000") return Fixed(v, 4);
  if (pattern == "00.0") {
    std::string s = Fixed(v, 1);
    bool negative = s[0] == '-';
    std::string body = negative ? s.substr(1) : s;
    size_t point = body.find('.');
    if (point < 2) body.insert(0, 2 - point, '0');
    return negative ? "-" + body : body;
  }
  throw std::invalid_argument("unsupported number pattern: " + std::string(pattern));
}

namespace {

// Shortest round-trip text: fixed notation for the usual magnitudes, the
// exponent form beyond them.
template <class T>
std::string Shortest(T v) {
  if (!std::isfinite(v)) return NonFinite(v);
  if (v == 0) return "0";
  char buf[400];
  const T a = std::fabs(v);
  const bool usual = a >= T(1e-5) && a < T(1e15);
  auto res = usual ? std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed)
                   : std::to_chars(buf, buf + sizeof buf, v);
  return std::string(buf, res.ptr);
}

}  // namespace

std::string CStr(float v) { return Shortest(v); }

std::string CStr(double v) { return Shortest(v); }

std::string CStr(int32_t v) { return std::to_string(v); }

double CDbl(std::string_view text) {
  double v = 0;
  ParseLeading(text, &v);
  return v;
}

double Val(std::string_view text) { return CDbl(text); }

bool IsNumeric(std::string_view text) {
  double v = 0;
  size_t used = ParseLeading(text, &v);
  if (used == 0) return false;
  while (used < text.size() && IsBlank(text[used])) ++used;
  return used == text.size();
}

int32_t ToInt32(double v) {
  if (std::isnan(v)) return 0;
  if (v >= 2147483647.0) return std::numeric_limits<int32_t>::max();
  if (v <= -2147483648.0) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(v);
}

double Floor(double v) { return std::floor(v); }
double Ceil(double v) { return std::ceil(v); }
double Sqrt(double v) { return std::sqrt(v); }
double Tan(double radians) { return std::tan(radians); }
double ATan(double v) { return std::atan(v); }
double Pow(double base, double exponent) { return std::pow(base, exponent); }

int32_t Len(std::string_view s) {
  int32_t n = 0;
  for (size_t i = 0; i < s.size(); i += SeqLen(s, i)) ++n;
  return n;
}

std::string Left(std::string_view s, int32_t count) {
  if (count <= 0) return "";
  return std::string(s.substr(0, ByteOffset(s, count)));
}

std::string Mid(std::string_view s, int32_t start) {
  if (start < 1) start = 1;
  return std::string(s.substr(ByteOffset(s, int64_t{start} - 1)));
}

std::string Mid(std::string_view s, int32_t start, int32_t count) {
  if (start < 1) start = 1;
  if (count <= 0) return "";
  size_t from = ByteOffset(s, int64_t{start} - 1);
  std::string_view rest = s.substr(from);
  return std::string(rest.substr(0, ByteOffset(rest, count)));
}

int32_t InStr(int32_t start, std::string_view s, std::string_view find) {
  if (start < 1) start = 1;
  // Past the end there is nothing to find, not even the empty text.
  if (int64_t{start} - 1 > Len(s)) return 0;
  size_t from = ByteOffset(s, int64_t{start} - 1);
  size_t at = s.find(find, from);
  if (at == std::string_view::npos) return 0;
  return Len(s.substr(0, at)) + 1;
}

std::string Chr(int32_t code) {
  std::string out;
  uint32_t c = static_cast<uint32_t>(code);
  if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return "";
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
  return out;
}

const std::string& EndOfLine() {
  static const std::string eol = "\n";
  return eol;
}

}  // namespace fw
