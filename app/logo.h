// The logo that both windows show: the picture item, read once from the
// resources folder and kept after the first read that yields a picture, and
// the canvas that shows it.
#pragma once

#include <memory>

#include "framework/app.h"
#include "framework/controls.h"

// The logo, or nullptr when it cannot be read (the windows then show an empty
// logo area); a failed read is tried again at the next request.
std::shared_ptr<const fw::Picture> Velmora_Software_165X50();
// Forgets the cached picture (a new run).
void ResetLogoCache();

// Makes a window's canvas its logo at 222 x 50 from `left`, `top`: a picture
// only, disabled and never taking the focus.
void SetUpLogoCanvas(fw::Canvas& canvas, int left, int top, int tab_index);
