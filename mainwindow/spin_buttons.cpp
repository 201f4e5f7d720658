// The "+" and "-" buttons of the focal length and the distance, and the three
// step buttons that choose the distance step.
//
// The spin buttons have no bounds of their own: the computation they start
// reports a value out of range and corrects the field.
#include <cstdint>
#include <string>

#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

using namespace mainwindow;

namespace {

// The field's whole number plus delta, as plain digits; wide enough that a
// saturated whole number does not overflow.
std::string StepWhole(const std::string& text, int64_t delta) {
  return std::to_string(static_cast<int64_t>(fw::Variant(text).IntegerValue()) + delta);
}

}  // namespace

void frmCameraMain::spinFLd_Action() {
  txtFocLen->SetText(StepWhole(txtFocLen->Text(), -1));
  ClearResults();
  CalcAction();
}

void frmCameraMain::spinFLu_Action() {
  txtFocLen->SetText(StepWhole(txtFocLen->Text(), +1));
  ClearResults();
  CalcAction();
}

void frmCameraMain::spinDd_Action() {
  if (InMetres()) {
    // Below the minimum, even below zero, is written as it is; the check of
    // the computation that follows reports and corrects it.
    txtDist->SetText(fw::Format(fw::CDbl(txtDist->Text()) - sngFocusStep.DoubleValue(), "0.00"));
  } else if (InFeet()) {
    // A negative length has no feet-and-inches text that reads back (the
    // sign is dropped), so the distance stops at 0'0.
    double v = DecimalFeet(txtDist->Text()).DoubleValue() - sngFocusStep.DoubleValue();
    if (v < 0) v = 0;
    txtDist->SetText(ImperialFeet(static_cast<float>(v)).StringValue());
  }
  ClearResults();
  CalcAction();
}

void frmCameraMain::spinDu_Action() {
  if (InMetres()) {
    const float sum = static_cast<float>(fw::CDbl(txtDist->Text())) + sngFocusStep.SingleValue();
    txtDist->SetText(fw::Format(sum, "0.00"));
  } else if (InFeet()) {
    const double v = DecimalFeet(txtDist->Text()).DoubleValue() + sngFocusStep.DoubleValue();
    txtDist->SetText(ImperialFeet(static_cast<float>(v)).StringValue());
  }
  ClearResults();
  CalcAction();
}

std::array<fw::PushButton*, 3> frmCameraMain::StepButtons() const {
  return {DistanceSelect0, DistanceSelect1, DistanceSelect2};
}

void frmCameraMain::ChooseStep(size_t i) {
  if (const DistanceSteps* steps = StepsInUnits()) sngFocusStep = (*steps)[i].length;
  const auto buttons = StepButtons();
  for (size_t b = 0; b < buttons.size(); ++b) buttons[b]->SetBold(b == i);
}

void frmCameraMain::DistanceSelect0_Action() { ChooseStep(0); }

void frmCameraMain::DistanceSelect1_Action() { ChooseStep(1); }

void frmCameraMain::DistanceSelect2_Action() { ChooseStep(2); }
