// The logo picture item: one cached picture for the whole run.
#include "app/logo.h"

#include "framework/files.h"

namespace {
std::shared_ptr<const fw::Picture> g_logo;
}  // namespace

std::shared_ptr<const fw::Picture> Velmora_Software_165X50() {
  if (g_logo) return g_logo;
  g_logo = fw::ResourcesFolder()->Child("Velmora_Software_165X501.png")->OpenAsPicture();
  return g_logo;
}

void ResetLogoCache() { g_logo.reset(); }
