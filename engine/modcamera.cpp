// The one module instance of the run and its return to the start state.
#include "engine/modcamera.h"

ModCamera modCamera;

const std::string& ModCamera::Text(int number, int column) const {
  static const std::string kEmpty;
  if (number < 0 || number >= kLangTexts || column < 0 || column >= kLangColumns) return kEmpty;
  return Lang[static_cast<size_t>(number)][static_cast<size_t>(column)];
}

void ResetModCamera() { modCamera = ModCamera{}; }
