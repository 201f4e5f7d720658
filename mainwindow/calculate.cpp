// One computation run: the inputs gathered from the window and checked, the
// engine's computation, and the results written in metres or in feet and
// inches. Also the window's unit-text routines, which only call the engine.
#include "engine/engine.h"
#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

using namespace mainwindow;

fw::Variant frmCameraMain::ImperialFeet(float feet) { return engine::ImperialFeet(feet); }
fw::Variant frmCameraMain::DecimalFeet(const fw::Variant& text) { return engine::DecimalFeet(text); }
fw::Variant frmCameraMain::CNum(const fw::Variant& text) { return engine::CNum(text); }

void frmCameraMain::OpticalCalculations(float c, float f, float n, float d) {
  if (engine::OpticalCalculations(modCamera, c, f, n, d, &magnification_)) GetMaxAperture();
}

void frmCameraMain::Calculate() {
  // Each check runs before its list is read, so a fallback it makes is what
  // this run computes with.
  CheckCOC();
  const float coc = cboCOC->Text() == kManual ? fw::Variant(txtCOC->Text()).SingleValue() : engine::kAutomaticCOC;

  CheckFocLen();
  const fw::Variant focal = cboFocLen->Text() == kManual ? fw::Variant(txtFocLen->Text()) : CNum(cboFocLen->Text());

  const fw::Variant f_number = CNum(cboAperture->Text());

  double distance = 0;
  bool typed_distance = false;
  if (cboDistance->ListIndex() == 0) {
    distance = engine::kAtHyperfocal;
  } else if (cboDistance->ListIndex() == 1) {
    distance = engine::kAtInfinity;
  } else {
    CheckDist();
    // The check may have fallen back to the infinity row: the mode is read
    // again so that this run matches what the list shows.
    if (cboDistance->ListIndex() == 0) {
      distance = engine::kAtHyperfocal;
    } else if (cboDistance->ListIndex() == 1) {
      distance = engine::kAtInfinity;
    } else if (InFeet()) {
      typed_distance = true;
      distance = static_cast<double>(modCamera.sngDist) * engine::kMetresPerFoot;
    } else {
      typed_distance = true;
      distance = modCamera.sngDist;
    }
  }

  // Set after the checks, whose fallbacks may run whole computations of
  // their own: what counts is this run's distance.
  typed_distance_ = typed_distance;
  OpticalCalculations(coc, focal.SingleValue(), f_number.SingleValue(), static_cast<float>(distance));
}

std::string frmCameraMain::LengthText(float metres) const { return engine::LengthText(metres, InMetres()); }

void frmCameraMain::CalcAction() {
  Calculate();

  const std::string unit = InMetres() ? " m" : "";
  const float depth = modCamera.sngTotalDepth;

  lblAOV->SetText(fw::Format(modCamera.sngAngleofView, "0") + "°");

  // A typed distance at or within twice the focal length ends the run early,
  // and one at or within the focal length has no positive magnification:
  // either way there are no limits, and what the module still holds belongs
  // to another distance.
  if (typed_distance_ && !(magnification_ > 0 && magnification_ < 1)) {
    for (fw::Label* label : {lblNearFoc, lblFarFoc, lblDepth, lblWidth, lblHeight}) label->SetText(kNoValue);
  } else {
    lblNearFoc->SetText(LengthText(modCamera.sngNearFocus) + unit);
    if (modCamera.sngFarFocus == engine::kFarAtInfinity) {
      lblFarFoc->SetText(LangText(kInfinity));
    } else {
      lblFarFoc->SetText(LengthText(modCamera.sngFarFocus) + unit);
    }
    lblDepth->SetText(depth < 0 ? kNoValue : LengthText(depth) + unit);

    // At infinity, without a finite depth, or at a magnification that is not
    // positive (a hyperfocal distance nearer than the focal length), the
    // field size means nothing. A run that ends early keeps the size of the
    // run before, which may be such a one.
    const bool no_field = cboDistance->ListIndex() == 1 || depth == engine::kNoDepthNoField || !(magnification_ > 0) ||
                          !(modCamera.sngImageWidth > 0) || !(modCamera.sngImageHeight > 0);
    lblWidth->SetText(no_field ? kNoValue : LengthText(modCamera.sngImageWidth) + unit);
    lblHeight->SetText(no_field ? kNoValue : LengthText(modCamera.sngImageHeight) + unit);
  }

  if (txtHFDist->Visible()) txtHFDist->SetText(LengthText(modCamera.sngHFDistance));
}

void frmCameraMain::ReCalcHFD() {
  Calculate();
  if (InMetres()) {
    txtHFDist->SetText(fw::Format(modCamera.sngHFDistance, "0.00"));
    txtDist->SetText(fw::Format(modCamera.sngHFDistance, "0.00"));
  } else if (InFeet()) {
    const float feet = engine::FeetFromMetres(modCamera.sngHFDistance);
    txtHFDist->SetText(ImperialFeet(feet).StringValue());
    txtDist->SetText(ImperialFeet(feet).StringValue());
  }
}
