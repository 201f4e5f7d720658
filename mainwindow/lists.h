// The rows of the main window's lists that its code selects or reads by
// position, named beside lists.cpp, which fills the lists in this order.
// Other rows are found by their text ("Man", a preset's "50mm").
#pragma once

#include <cstdint>

namespace mainwindow {

// cboDistance: the hyperfocal distance, infinity, then "Man".
inline constexpr int32_t kDistanceHyperfocalRow = 0;
inline constexpr int32_t kDistanceInfinityRow = 1;

// cboCOC: "Auto", then "Man".
inline constexpr int32_t kCOCAutoRow = 0;

// cboFocLen: "Man", then the presets from the shortest up.
inline constexpr int32_t kFocLenManualRow = 0;
inline constexpr int32_t kFocLenFirstPresetRow = kFocLenManualRow + 1;

// The two sequences cboAperture is loaded with.
enum class ApertureScale { kThirdStops, kHalfStops };

}  // namespace mainwindow
