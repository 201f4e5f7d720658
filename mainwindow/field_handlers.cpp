// Typing in the focal-length and distance fields: each key release with a
// numeric focal length, and each change of the distance text, recomputes.
#include "framework/numtext.h"
#include "mainwindow/frmcameramain.h"

void frmCameraMain::txtFocLen_KeyUp(const std::string& /*key*/) {
  // A text that is no number leaves the results as they are; the next
  // computation started elsewhere falls back to a preset.
  if (!fw::IsNumeric(txtFocLen->Text())) return;
  CheckFocLen();
  ClearResults();
  CalcAction();
}

void frmCameraMain::txtDist_TextChange() {
  // The distance itself is checked inside the computation. Corrections
  // written from code raise no TextChange, so they never come back here.
  CheckFocLen();
  ClearResults();
  CalcAction();
}
