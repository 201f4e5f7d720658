// The beginning and the end of a run: module state, the application object
// and the first window.
#pragma once

// Program initialisation: the framework learns the program's title and
// resources folder, the module state starts empty and the settings window's
// class becomes known; SIGXFSZ is ignored, so that a write past the file-size
// limit fails like any other. Nothing is read or shown yet.
void InitProgram();
// Start-up: the application object, then the settings window as the default
// window (built, opened and shown).
void StartProgram();
// Finalisation: the windows go first, then the module state.
void EndProgram();
