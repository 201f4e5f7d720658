// The depth-of-field computation: angle of view, hyperfocal distance, near and
// far limits, total depth and the field covered at the subject.
//
// Formulas run in double precision; a value is rounded to single precision
// where it is stored and at the few intermediate points below, and each of
// those roundings shows in the results' last digits, so none may move.
#include "engine/engine.h"
#include "framework/numtext.h"

namespace engine {

namespace {

// A far limit or a depth beyond this counts as none. The computation's own
// bound, whatever the distance that went in.
constexpr float kLargestResultMetres = 100;

float Single(double v) { return static_cast<float>(v); }

// One run; mag receives the magnification as the run leaves it.
bool Run(ModCamera& m, float c, float f, float n, float d, float& mag) {
  // Circle of confusion (mm): automatic stays a double, a given one is single.
  const double coc = (c == kAutomaticCOC) ? AutoCOC(m) : static_cast<double>(c);
  const float coc_s = Single(coc);

  const double focal_m = f / 1000.0;
  const float focal_m_s = Single(focal_m);

  m.sngAngleofView = Single(2 * fw::ATan(m.sngDiagonal / (2.0 * f)) * kDegreesPerRadian);
  // f^2 / (N c), without the focal-length term.
  m.sngHFDistance = Single(fw::Pow(f, 2) / static_cast<double>(Single(static_cast<double>(n) * coc_s)) / 1000);

  const float s = (d == kAtHyperfocal) ? m.sngHFDistance : d;

  mag = 0;
  if (s != kAtInfinity) {
    const float diff = Single(static_cast<double>(s) - focal_m_s);
    if (diff == 0) {
      mag = Single(100.0 * fw::ToInt32(focal_m));
    } else {
      mag = Single(focal_m / diff);
    }
    if (mag > 99) mag = -1;
    // Close-up range (or no number): the limits of the last run stay.
    if (!(mag < 1)) return false;
    if (mag != 0) {
      m.sngImageHeight = Single(m.sngHigh / 1000.0 * (1.0 / mag));
      m.sngImageWidth = Single(m.sngWide / 1000.0 * (1.0 / mag));
    }
  }

  if (s == kAtInfinity) {
    m.sngNearFocus = m.sngHFDistance;
    m.sngFarFocus = kFarAtInfinity;
    m.sngTotalDepth = kNoDepthNoField;
    return false;
  }

  // Also taken by a typed distance that equals the stored hyperfocal distance.
  if (s == m.sngHFDistance) {
    m.sngNearFocus = Single(m.sngHFDistance / 2.0);
    m.sngFarFocus = kFarAtInfinity;
    m.sngTotalDepth = kNoDepth;
    return false;
  }

  m.sngHFDistance = 0;
  const double coc_m = coc / 1000;
  const float k = Single(static_cast<double>(s) * focal_m_s);
  const float p = Single(static_cast<double>(s) * coc_s);
  const double focal_sq = fw::Pow(focal_m, 2);

  m.sngNearFocus = Single(Single(k * (focal_m + coc_m * n)) / (focal_sq + p / 1000.0 * n));
  // An infinite or undefined quotient fails the test below like any far limit
  // out of range.
  m.sngFarFocus = Single(k * (focal_m - coc_m * n) / (focal_sq - p / 1000.0 * n));

  if (!(m.sngFarFocus > 0) || m.sngFarFocus > kLargestResultMetres) {
    m.sngTotalDepth = kNoDepth;
    m.sngFarFocus = kFarAtInfinity;
    return false;
  }

  if (mag > 0) {
    m.sngTotalDepth = Single(static_cast<double>(m.sngFarFocus) - m.sngNearFocus);
    if (!(m.sngTotalDepth > 0) || m.sngTotalDepth > kLargestResultMetres) {
      m.sngTotalDepth = kNoDepthNoField;
      m.sngFarFocus = kFarAtInfinity;
      return false;
    }
    return true;
  }

  m.sngTotalDepth = kNoDepthNoField;
  m.sngFarFocus = kFarAtInfinity;
  return false;
}

}  // namespace

bool OpticalCalculations(ModCamera& m, float c, float f, float n, float d, float* magnification) {
  float mag = 0;
  const bool finite = Run(m, c, f, n, d, mag);
  if (magnification != nullptr) *magnification = mag;
  return finite;
}

}  // namespace engine
