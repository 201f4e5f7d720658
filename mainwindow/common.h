// Small helpers shared by the main window's source files: the settings and
// interface texts it reads, and its fixed texts.
#pragma once

#include <string>

#include "engine/modcamera.h"

namespace mainwindow {

// The blank of a result value.
inline const std::string kNoValue = "------";
// The row text of a list's manual mode.
inline const std::string kManual = "Man";

inline const std::string& Units() { return modCamera.camINI[1]; }
inline bool InMetres() { return Units() == "metres"; }
inline bool InFeet() { return Units() == "feet"; }

// Interface text n in the main window's language.
inline const std::string& LangText(int n) { return modCamera.Text(n, modCamera.LangID); }

// Interface text numbers that the main window reads.
enum TextNo {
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
};

}  // namespace mainwindow
