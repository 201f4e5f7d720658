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

void SetUpLogoCanvas(fw::Canvas& canvas, int left, int top, int tab_index) {
  canvas.SetBox(left, top, 222, 50);
  canvas.SetTabIndex(tab_index);
  canvas.SetEnabled(false);
  canvas.SetTakesFocus(false);
  // No picture leaves the logo area empty; the window opens all the same.
  canvas.SetBackdrop(Velmora_Software_165X50());
}
