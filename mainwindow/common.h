// Small helpers shared by the main window's source files: the settings and
// interface texts it reads, and its fixed texts.
#pragma once

#include <string>

#include "engine/engine.h"
#include "engine/modcamera.h"

namespace mainwindow {

// The blank of a result value.
inline const std::string kNoValue = "------";
// The row text of a list's manual mode.
inline const std::string kManual = "Man";

inline const std::string& Units() { return modCamera.camINI[1]; }
inline bool InMetres() { return Units() == engine::kUnitsMetres; }
inline bool InFeet() { return Units() == engine::kUnitsFeet; }

// Interface text n in the main window's language.
inline const std::string& LangText(engine::TextNo n) { return modCamera.Text(n, modCamera.LangID); }

// The interface-text rows by name, as the engine that owns the table names them.
using enum engine::TextNo;

}  // namespace mainwindow
