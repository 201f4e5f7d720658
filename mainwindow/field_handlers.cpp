// Typing in the focal-length and distance fields. A value within its limits
// computes as it is typed: each key release with a numeric focal length, each
// change of the distance text. A value above the maximum is reported at once,
// since more digits only make it larger. An entry that is not finished yet
// (empty, no number yet, below the minimum) waits with no results shown, and
// the range checks judge it once the person finishes it: Return, or their
// next action elsewhere in the window.
#include "engine/engine.h"
#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

using namespace mainwindow;

// Compared as the distance check compares, so that what waits here is what
// the check would report or fall back from.
bool frmCameraMain::DistanceWaits() const {
  if (cboDistance->Text() != kManual) return false;
  const std::string& text = txtDist->Text();
  if (InMetres()) return !fw::IsNumeric(text) || BelowMinimumMetres(fw::CDbl(text));
  if (InFeet()) return BelowMinimumFeet(engine::DecimalFeet(text).SingleValue());
  return false;
}

bool frmCameraMain::FocalLengthWaits() const {
  return fw::IsNumeric(txtFocLen->Text()) && fw::Floor(fw::CDbl(txtFocLen->Text())) < modCamera.intMinFocLen;
}

// What a typed value starts: the focal-length check (also for a distance),
// then a fresh computation; the distance is checked inside it.
void frmCameraMain::ComputeTypedValue() {
  CheckFocLen();
  ClearResults();
  CalcAction();
}

void frmCameraMain::txtFocLen_KeyUp(const std::string& /*key*/) {
  // A text that is no number leaves the results as they are; the next
  // computation started elsewhere falls back to a preset.
  if (!fw::IsNumeric(txtFocLen->Text())) return;
  if (FocalLengthWaits()) {
    ClearResults();
    return;
  }
  ComputeTypedValue();
}

void frmCameraMain::txtFocLen_EntryFinished() {
  // Also takes over an edit made with the mouse, which has no key release.
  if (!fw::IsNumeric(txtFocLen->Text())) return;
  ComputeTypedValue();
}

void frmCameraMain::txtDist_TextChange() {
  if (DistanceWaits()) {
    ClearResults();
    return;
  }
  // Corrections written from code raise no TextChange, so they never come
  // back here.
  ComputeTypedValue();
}

void frmCameraMain::txtDist_EntryFinished() {
  // A distance within its limits has been computed as it was typed.
  if (!DistanceWaits()) return;
  ComputeTypedValue();
}
