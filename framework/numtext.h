// Number text, string and mathematics functions of the framework.
//
// Texts are UTF-8; Len, Left, Mid and InStr count characters (code points),
// not bytes. Number text never depends on the process locale: numbers are
// written with a '.', and read with a '.' or a ',' as the decimal separator.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace fw {

// Writes v by one of the patterns "0", "0.00", "0.000", "0.0000" and "00.0":
// the binary value rounded correctly to the pattern's decimals; a result that
// rounds to zero carries no minus sign; "00.0" pads the whole part to two
// digits. Infinities and NaN are written as "inf", "-inf" and "nan".
// Any other pattern throws std::invalid_argument.
std::string Format(double v, std::string_view pattern);

// CStr of a single: the shortest text that reads back as the same single
// ("24.9", "185", "2.9"). Of a double: the shortest text that reads back as
// the same double; whole numbers as plain digits ("330", "-1"). Magnitudes
// from 1e15 up and below 1e-5 take the exponent form ("1e+30").
std::string CStr(float v);
std::string CStr(double v);
std::string CStr(int32_t v);

// CDbl and Val read a leading number: blanks (spaces, tabs and line ends), a
// sign, digits with at most one decimal separator ('.' or ','), an optional
// exponent; they stop at the first other character ("1,5.3" reads 1.5). No
// digits gives 0. A number too large for a double reads as an infinity.
double CDbl(std::string_view text);
double Val(std::string_view text);
// True only when the whole text, blanks around it allowed, is such a number:
// "0,5" is one, "1.000,5" and "1,5,3" are not.
bool IsNumeric(std::string_view text);

// The framework's whole-number conversion: cuts toward zero, saturates at the
// bounds of the 32-bit range, NaN gives 0.
int32_t ToInt32(double v);

double Floor(double v);
double Ceil(double v);
double Sqrt(double v);
double Tan(double radians);
double ATan(double v);
double Pow(double base, double exponent);

// Character-counted string functions; positions start at 1.
int32_t Len(std::string_view s);
std::string Left(std::string_view s, int32_t count);
// Mid(s, start): from character start to the end; Mid(s, start, count).
std::string Mid(std::string_view s, int32_t start);
std::string Mid(std::string_view s, int32_t start, int32_t count);
// Position of the first find at or after character start, or 0.
int32_t InStr(int32_t start, std::string_view s, std::string_view find);
// The character with this code point, as UTF-8.
std::string Chr(int32_t code);
// The platform's line end: a line feed.
const std::string& EndOfLine();

}  // namespace fw
