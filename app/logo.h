// The logo picture item that both windows show: read once from the resources
// folder and kept after the first read that yields a picture.
#pragma once

#include <memory>

#include "framework/app.h"

// The logo, or nullptr when it cannot be read (the windows then show an empty
// logo area); a failed read is tried again at the next request.
std::shared_ptr<const fw::Picture> Velmora_Software_165X50();
// Forgets the cached picture (a new run).
void ResetLogoCache();
