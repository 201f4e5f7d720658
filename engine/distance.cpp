// The manual distance's starting value and its shortest value: the distance
// check's tests against that and the texts it puts into the field, in metres
// and in feet and inches.
#include "engine/engine.h"
#include "framework/numtext.h"

namespace engine {

int32_t InitialFocus(float hyperfocal_metres, bool in_metres) {
  const double half = static_cast<double>(hyperfocal_metres) / 2;
  return fw::ToInt32(fw::Floor(in_metres ? half : half * kFeetPerMetre));
}

double MinimumFocus(float focal_mm) { return static_cast<double>(focal_mm) * 0.005; }

bool BelowMinimumMetres(double metres, double minimum) {
  return static_cast<float>(metres) < static_cast<float>(minimum);
}

bool BelowMinimumFeet(float feet, double minimum) {
  return static_cast<double>(feet) < static_cast<double>(static_cast<float>(minimum)) / kMetresPerFoot;
}

// The minimum to two decimals, rounded up only where that text still reads
// back below the minimum in single precision (15 mm: 0.075 m, written 0.07)
// and would be reported again.
std::string MinimumDistanceMetresText(double minimum) {
  std::string text = fw::Format(minimum, "0.00");
  while (BelowMinimumMetres(fw::CDbl(text), minimum)) text = fw::Format(fw::CDbl(text) + 0.01, "0.00");
  return text;
}

// The minimum as feet-and-inches text, on the next step that text can show
// (half inches below 10 feet, whole inches above) at or above the minimum.
std::string MinimumDistanceFeetText(double minimum) {
  const double minimum_feet = static_cast<double>(static_cast<float>(minimum)) / kMetresPerFoot;
  const double exact = static_cast<double>(static_cast<float>(minimum / kMetresPerFoot));
  const double step = exact < 10 ? 1.0 / 24 : 1.0 / 12;
  std::string text = ImperialFeet(static_cast<float>(exact)).StringValue();
  double k = fw::Floor(exact / step);
  // A few steps at most; the bound only guards against a text that never
  // reads back.
  for (int tries = 0; DecimalFeet(text).SingleValue() < minimum_feet && tries < 100; ++tries, k += 1) {
    text = ImperialFeet(static_cast<float>(k * step)).StringValue();
  }
  return text;
}

}  // namespace engine
