// Small helpers shared by the main window's source files: the settings and
// interface texts it reads, and its fixed texts.
#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "engine/engine.h"
#include "engine/modcamera.h"

namespace mainwindow {

// The blank of a result value.
inline const std::string kNoValue = "------";
// The row text of a list's manual mode.
inline const std::string kManual = "Man";

// A step of the distance "+" and "-" buttons: the caption of the step button
// that chooses it and its length in metres or decimal feet.
struct DistanceStep {
  const char* caption;
  double length;
};
// The steps of DistanceSelect0 to DistanceSelect2 in each unit system.
using DistanceSteps = std::array<DistanceStep, 3>;
inline constexpr DistanceSteps kMetreSteps = {{{"5cm", 0.05}, {"25cm", 0.25}, {"1m", 1.0}}};
inline constexpr DistanceSteps kFootSteps = {{{"2in", 1.0 / 6}, {"12in", 1.0}, {"36in", 3.0}}};
// The step a manual distance starts with.
inline constexpr size_t kStartingStep = 1;

inline const std::string& Units() { return modCamera.camINI[ModCamera::kUnitsSetting]; }
inline bool InMetres() { return Units() == engine::kUnitsMetres; }
inline bool InFeet() { return Units() == engine::kUnitsFeet; }

// The distance steps of the current units; none in units that are neither.
inline const DistanceSteps* StepsInUnits() {
  if (InMetres()) return &kMetreSteps;
  if (InFeet()) return &kFootSteps;
  return nullptr;
}

// Interface text n in the main window's language.
inline const std::string& LangText(engine::TextNo n) { return modCamera.Text(n, modCamera.LangID); }

// The report of a value typed outside its limits: the quantity, a line
// break, the bound ("Minimum allowed" or "Maximum Allowed"), a blank and the
// limit's text. The distance messages break the line with a bare line feed
// (fw::Chr(10)), the others with the platform's line end (fw::EndOfLine()).
inline std::string LimitMessage(engine::TextNo quantity, const std::string& line_break, engine::TextNo bound,
                                const std::string& limit) {
  return LangText(quantity) + line_break + LangText(bound) + " " + limit;
}

// The interface-text rows by name, as the engine that owns the table names them.
using enum engine::TextNo;

}  // namespace mainwindow
