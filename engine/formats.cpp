// The table of 50 film and sensor formats and the quantities that follow from
// the chosen format and print resolution.
#include <array>
#include <string_view>

#include "engine/engine.h"
#include "framework/numtext.h"

namespace engine {

namespace {

struct FormatRow {
  std::string_view name;
  float width;  // mm; the float literal is the single-precision value of the decimal
  float height;
  std::string_view normal_focal_length;
};

// Stored order matters: lists show the rows in this order and the settings
// find a format by the last row with its name (two rows share "44 x 33mm").
constexpr std::array<FormatRow, 50> kFormats{{
    {"1/3.6in", 4.0f, 3.0f, "5mm"},
    {"1/3.2in", 4.536f, 3.416f, "6mm"},
    {"1/3in", 4.8f, 3.6f, "6mm"},
    {"1/2.7in", 5.27f, 3.96f, "8mm"},
    {"1/2.5in", 5.76f, 4.29f, "8mm"},
    {"1/2.4in", 5.989f, 4.492f, "8mm"},
    {"1/2.3in", 6.16f, 4.62f, "8mm"},
    {"1/2in", 6.4f, 4.8f, "8mm"},
    {"1/1.8in", 7.176f, 5.319f, "10mm"},
    {"1/1.76in", 7.331f, 5.498f, "10mm"},
    {"1/1.7in", 7.6f, 5.7f, "12mm"},
    {"1/1.6in", 8.064f, 6.048f, "15mm"},
    {"2/3in", 8.8f, 6.6f, "15mm"},
    {"1in", 12.8f, 9.6f, "20mm"},
    {"Olympus 4/3in", 18.0f, 13.5f, "25mm"},
    {"1.5in", 18.7f, 14.0f, "25mm"},
    {"20.7 x 13.8mm", 20.7f, 13.8f, "30mm"},
    {"21.5 x 14.4mm", 21.5f, 14.4f, "30mm"},
    {"23.5 x 15.7mm", 23.5f, 15.7f, "30mm"},
    {"Canon APS-H", 28.7f, 19.1f, "40mm"},
    {"Canon APS-C", 22.3f, 14.9f, "40mm"},
    {"Fuji S1 Pro", 23.0f, 15.5f, "30mm"},
    {"Leica M8", 27.0f, 18.0f, "40mm"},
    {"Leica R8", 26.4f, 17.6f, "40mm"},
    {"Nikon D2H/D2Hs", 23.3f, 15.5f, "30mm"},
    {"Nikon D200", 23.6f, 15.8f, "30mm"},
    {"Nikon DX", 23.7f, 15.6f, "30mm"},
    {"Nikon D2X", 23.7f, 15.7f, "30mm"},
    {"36.9 x 36.9mm", 36.9f, 36.9f, "50mm"},
    {"43.2 x 31.7mm", 43.2f, 31.7f, "50mm"},
    {"Leica S2", 45.0f, 33.0f, "60mm"},
    {"44 x 33mm", 44.0f, 33.0f, "60mm"},
    {"44.2 x 33.1mm", 44.2f, 33.1f, "80mm"},
    {"44 x 33mm", 44.0f, 33.0f, "80mm"},
    {"48 x 36mm", 48.0f, 36.0f, "80mm"},
    {"48.9 x 36.7mm", 48.9f, 36.7f, "80mm"},
    {"49.0 x 36.9mm", 49.0f, 36.9f, "80mm"},
    {"49.1 x 36.8mm", 49.1f, 36.8f, "80mm"},
    {"35mm", 36.0f, 24.0f, "50mm"},
    {"6 x 4.5cm", 56.0f, 42.5f, "70mm"},
    {"6 x 6cm", 56.0f, 56.0f, "80mm"},
    {"6 x 7cm", 69.5f, 56.0f, "90mm"},
    {"6 x 8cm", 79.0f, 56.0f, "100mm"},
    {"6 x 9cm", 86.0f, 56.0f, "100mm"},
    {"9 x 12cm", 117.0f, 87.0f, "150mm"},
    {"4 x 5in", 124.0f, 99.0f, "150mm"},
    {"13 x 17cm", 165.0f, 124.0f, "200mm"},
    {"5 x 7in", 162.0f, 117.0f, "200mm"},
    {"18 x 24cm", 238.0f, 178.0f, "300mm"},
    {"8 x 10in", 251.0f, 200.0f, "300mm"},
}};

constexpr double kPrintDiagonal = 325.2;  // mm

}  // namespace

void SetffData(ModCamera& m) {
  int32_t row = 1;
  for (size_t n = 0; n < kFormats.size(); ++n) {
    const FormatRow& f = kFormats[n];
    m.ffName[static_cast<size_t>(row)] = f.name;
    m.ffWidth[static_cast<size_t>(row)] = f.width;
    m.ffHeight[static_cast<size_t>(row)] = f.height;
    m.ffFocLen[static_cast<size_t>(row)] = f.normal_focal_length;
    if (n + 1 < kFormats.size()) ++row;
  }
  m.ffMax = row;
}

void DeriveFrame(ModCamera& m, int32_t k) {
  // A list without a selection (-1) reads the empty row 0; an index past the
  // table reads as that empty row too rather than outside the arrays.
  int32_t i = k + 1;
  if (i < 0 || i >= ModCamera::kFormatSlots) i = 0;
  m.sngWide = m.ffWidth[static_cast<size_t>(i)];
  m.sngHigh = m.ffHeight[static_cast<size_t>(i)];
  m.sngDiagonal = static_cast<float>(fw::Sqrt(fw::Pow(m.sngWide, 2) + fw::Pow(m.sngHigh, 2)));
  m.sngEnlargeFactor = static_cast<float>(kPrintDiagonal / m.sngDiagonal);
}

void DeriveFormat(ModCamera& m, int32_t k) {
  DeriveFrame(m, k);
  // Longest: a diagonal angle of view of 1 degree; shortest: 175 degrees.
  m.intMaxFocLen = fw::ToInt32(fw::Floor(m.sngDiagonal / fw::Tan(0.5 / kDegreesPerRadian) / 2));
  m.intMinFocLen = fw::ToInt32(fw::Floor(m.sngDiagonal / fw::Tan(87.5 / kDegreesPerRadian) / 2));
  if (m.intMinFocLen < 1) m.intMinFocLen = 1;
}

void DeriveResolution(ModCamera& m, int32_t r) {
  if (r >= 0 && r < static_cast<int32_t>(kPrintResolutions.size())) {
    m.sngResolution = kPrintResolutions[static_cast<size_t>(r)].coc_mm;
  }
}

double AutoCOC(const ModCamera& m) {
  return static_cast<double>(m.sngResolution) / static_cast<double>(m.sngEnlargeFactor);
}

float DiffractionLimit(const ModCamera& m) {
  const float limit = static_cast<float>(AutoCOC(m) * 750);
  // Rounded to one decimal through its text, as the warning label shows it.
  return static_cast<float>(fw::CDbl(fw::Format(limit, "00.0")));
}

COCLimits CircleOfConfusionLimits(float enlarge_factor) {
  const double e = enlarge_factor;
  // 0.5 mm and 0.125 mm on the print, each rounded up to four decimals on the
  // format; the single-precision steps can leave a limit just past its text.
  const float a = static_cast<float>(0.5 / e);
  const float b = static_cast<float>(0.125 / e);
  COCLimits limits;
  limits.max = static_cast<float>(fw::Ceil(static_cast<double>(a) * 10000) / 10000);
  limits.min = static_cast<float>(fw::Ceil(static_cast<double>(b) * 10000) / 10000);
  return limits;
}

}  // namespace engine
