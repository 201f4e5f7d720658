// The window-free engine: reference tables and the names of their rows,
// format quantities, the depth-of-field computation and its sentinels, the unit
// factors, the manual distance's limits, unit text and the limits of the range
// checks. The main window's methods of the same names only call these.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/modcamera.h"
#include "framework/variant.h"

namespace engine {

// --- Reference tables -------------------------------------------------------

// Fills rows 1 to 50 of the format table and sets ffMax to 50.
void SetffData(ModCamera& m);
// Fills the interface-text table.
void SetLanguages(ModCamera& m);

// The two values of the units setting, as the settings list shows and the
// settings file holds them.
inline constexpr char kUnitsMetres[] = "metres";
inline constexpr char kUnitsFeet[] = "feet";

// The names of the five languages as the settings list shows and the settings
// file holds them, in the order of the table's columns 1 to 5.
inline constexpr std::array<std::string_view, 5> kLanguageNames = {"English", "Français", "Italiano", "Deutsch",
                                                                   "Español"};
static_assert(kLanguageNames.size() + 1 == ModCamera::kLangColumns);

// The rows of the interface-text table (ModCamera::Lang), by what they say.
enum TextNo : int {
  kLanguage = 3,
  kSettingsFilmFormat = 4,  // the settings window's caption; kFilmFormat is the main window's
  kUnits = 5,
  kOk = 7,
  kQuit = 8,
  kMinimumAllowed = 15,
  kMaximumAllowed = 16,
  kResolution = 19,
  kFilmFormat = 20,
  kCircleOfConfusion = 21,
  kFocalLength = 22,
  kAperture = 23,
  kDistance = 24,
  kInfinity = 25,
  kHyperfocalDistance = 26,
  kAngleOfView = 27,
  kNearFocus = 28,
  kFarFocus = 29,
  kTotalDepth = 30,
  kImageWidth = 31,
  kImageHeight = 32,
  kLines = 33,  // the word of the print resolution rows: 4 lines / mm
};

// --- Print resolutions -----------------------------------------------------

// A print resolution the windows offer: lines per mm, one digit, as the
// settings file holds it, and the print's circle of confusion.
struct PrintResolution {
  int32_t lines_per_mm;
  float coc_mm;
};
// In the order of both windows' resolution lists. The decimals are the
// program's own: 0.3333 and 0.1666, not 1/3 and 1/6.
inline constexpr std::array<PrintResolution, 4> kPrintResolutions{{{3, 0.3333f}, {4, 0.25f}, {5, 0.2f}, {6, 0.1666f}}};
// The settings file's default, and the settings window's choice when the saved
// resolution names no row.
inline constexpr int32_t kStandardLinesPerMm = 4;

// The tool tip of both windows' resolution lists.
inline constexpr char kResolutionHelpTag[] =
    "4mm is the standard and should not be changed without the necessary technical knowledge.";

// The list row of a resolution in lines per mm, or -1 when no row offers it.
constexpr int32_t ResolutionRow(int32_t lines_per_mm) {
  for (size_t row = 0; row < kPrintResolutions.size(); ++row) {
    if (kPrintResolutions[row].lines_per_mm == lines_per_mm) return static_cast<int32_t>(row);
  }
  return -1;
}
static_assert(ResolutionRow(kStandardLinesPerMm) >= 0);
// The settings window stores a row's first character as its resolution.
static_assert(std::ranges::all_of(kPrintResolutions,
                                  [](const PrintResolution& r) { return r.lines_per_mm >= 1 && r.lines_per_mm <= 9; }));

// --- Format and resolution quantities ---------------------------------------

// sngWide, sngHigh, sngDiagonal, sngEnlargeFactor, intMaxFocLen, intMinFocLen
// from format list index k (table row k + 1), in that order.
void DeriveFormat(ModCamera& m, int32_t k);
// Only the frame and enlargement (sngWide .. sngEnlargeFactor), as the main
// window's opening computes them again.
void DeriveFrame(ModCamera& m, int32_t k);
// sngResolution from resolution list index r (a row of kPrintResolutions);
// other indexes keep it.
void DeriveResolution(ModCamera& m, int32_t r);
// sngResolution / sngEnlargeFactor in double precision (mm).
double AutoCOC(const ModCamera& m);
// 750 times the automatic circle of confusion, rounded to one decimal through
// its "00.0" text.
float DiffractionLimit(const ModCamera& m);

// --- The computation --------------------------------------------------------

// Inputs that stand for no measure.
inline constexpr float kAutomaticCOC = -1;  // c: from the format and the print resolution
inline constexpr float kAtHyperfocal = 0;   // d: focus at the hyperfocal distance
inline constexpr float kAtInfinity = -1;    // d: focus at infinity
// Results that stand for no measure.
inline constexpr float kFarAtInfinity = -1;   // sngFarFocus: infinity, or no finite far limit
inline constexpr float kNoDepthNoField = -1;  // sngTotalDepth: none, and the field size means nothing either
inline constexpr float kNoDepth = -2;         // sngTotalDepth: none; the field size stands

// One run of the depth-of-field computation on the module's results.
// c: circle of confusion in mm or kAutomaticCOC; f: focal length in mm;
// n: f-number; d: distance in metres, kAtHyperfocal or kAtInfinity.
// Returns true when the run ended in a finite total depth (the caller then
// refreshes the diffraction warning). When given, *magnification receives the
// run's magnification; the field size has a value only when it is positive
// (it is 0 at infinity, negative for a subject nearer than the focal length).
bool OpticalCalculations(ModCamera& m, float c, float f, float n, float d, float* magnification = nullptr);

// --- Units and the distance limits ------------------------------------------

inline constexpr double kMetresPerFoot = 0.3048;
// The inverse as the program has always rounded it.
inline constexpr double kFeetPerMetre = 3.28084;
// The result labels have always converted with the factor held in single
// precision (3.28083992...); the double factor would move some of the inches
// they show (a far limit of 25.7429 m shows as 84'5, not 84'6).
inline constexpr float kFeetPerMetreSingle = static_cast<float>(kFeetPerMetre);

// Degrees in a radian, as the program has always rounded it (not 180/pi): the
// angle of view and the focal-length limits of a format show its digits.
inline constexpr double kDegreesPerRadian = 57.29578;

// The longest manual distance; the distance check reports a longer one.
inline constexpr double kMaxDistanceMetres = 100;
inline constexpr double kMaxDistanceFeet = 330;

// --- The manual distance's start and its shortest value ---------------------

// The starting manual distance: half the hyperfocal distance, cut to whole
// metres or whole feet. In feet the product stays in double precision.
int32_t InitialFocus(float hyperfocal_metres, bool in_metres);
// The shortest manual distance in metres for a focal length in mm: five focal
// lengths, formed in double precision from the single-precision focal length.
double MinimumFocus(float focal_mm);

// `minimum` is the shortest manual distance in metres, as the main window holds
// it (a double). The tests judge in single precision, so that the minimum's own
// text passes when typed back.
bool BelowMinimumMetres(double metres, double minimum);
bool BelowMinimumFeet(float feet, double minimum);
// The correction text for a manual distance below the minimum, without a unit;
// it passes the tests above itself.
std::string MinimumDistanceMetresText(double minimum);
std::string MinimumDistanceFeetText(double minimum);

// --- Unit and number text ---------------------------------------------------

// Decimal feet as feet-and-inches text: 5'7 1/2, 12'4, 6'.
fw::Variant ImperialFeet(float feet);
// Feet-and-inches text as decimal feet: a number, a text of kept characters or
// the integer 0. The half-inch text that ImperialFeet writes reads back; an
// inch mark after the inches (5'7", 5'7'') and blanks, tabs or line ends
// around them are allowed.
fw::Variant DecimalFeet(const fw::Variant& text);
// Metres as decimal feet, the product formed in double precision and stored in
// single: the hyperfocal distance as the distance fields show it.
float FeetFromMetres(float metres);
// A result length in metres as the result labels show it, without a unit:
// metres to two decimals, or feet and inches converted with the single-
// precision factor.
std::string LengthText(float metres, bool in_metres);
// The digits, points and commas of a text, or the integer 0 when none.
fw::Variant CNum(const fw::Variant& text);

// --- Limits of the range checks ---------------------------------------------

struct COCLimits {
  float max;  // mm, single precision, rounded up to four decimals
  float min;
};
COCLimits CircleOfConfusionLimits(float enlarge_factor);

}  // namespace engine
