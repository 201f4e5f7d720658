// The range checks of the three values typed by hand: circle of confusion,
// focal length and manual distance. A value out of range is reported and its
// field takes the limit; a text that is no number falls back to a preset of
// its list without a message.
//
// A fallback selects a list row, whose handler runs at once and may run a
// whole computation before the check goes on; the order "select, write the
// field, hide it" therefore decides what the field holds afterwards.
#include "engine/engine.h"
#include "framework/app.h"
#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

using namespace mainwindow;

namespace {

// A fallback hides its field and the buttons that go with it. The keyboard
// focus on one of them goes to the list first, whose mode is falling back:
// left to the tab order it would land on the next button shown, often Quit,
// where a Space ends the program. Done before the list's handler runs, so
// that a message it brings up returns the focus there too.
void FocusListIfFocusOn(fw::PopupMenu* list, std::initializer_list<const fw::RectControl*> hidden) {
  for (const fw::RectControl* control : hidden) {
    if (control->HasFocus()) {
      list->SetFocus();
      return;
    }
  }
}

}  // namespace

void frmCameraMain::CheckCOC() {
  if (cboCOC->ListIndex() == 0) return;
  if (!fw::IsNumeric(txtCOC->Text())) {
    FocusListIfFocusOn(cboCOC, {txtCOC, cmdCalc});
    cboCOC->SetListIndex(0);
    txtCOC->SetText("");
    txtCOC->SetVisible(false);
  } else {
    const engine::COCLimits limits = engine::CircleOfConfusionLimits(modCamera.sngEnlargeFactor);
    // Compared in the single precision the limits are held in: a limit the
    // message shows, typed back, must pass.
    const float v = static_cast<float>(fw::CDbl(txtCOC->Text()));
    if (v > limits.max) {
      fw::MsgBox(LangText(kCircleOfConfusion) + fw::EndOfLine() + LangText(kMaximumAllowed) + " " +
                 fw::Format(limits.max, "0.0000"));
      txtCOC->SetText(fw::Format(limits.max, "0.0000"));
      txtCOC->SetFocus();
    } else if (v < limits.min) {
      fw::MsgBox(LangText(kCircleOfConfusion) + fw::EndOfLine() + LangText(kMinimumAllowed) + " " +
                 fw::Format(limits.min, "0.0000"));
      txtCOC->SetText(fw::Format(limits.min, "0.0000"));
      txtCOC->SetFocus();
    }
  }
  GetMaxAperture();
}

void frmCameraMain::CheckFocLen() {
  if (!fw::IsNumeric(txtFocLen->Text())) {
    // The list's handler may report "5mm" and walk up to the format's first
    // allowed preset. The field then holds that preset's number, not an empty
    // text: every later check would fall back and report it again.
    FocusListIfFocusOn(cboFocLen, {txtFocLen, spinFLu, spinFLd});
    cboFocLen->SetListIndex(1);
    txtFocLen->SetText(CNum(cboFocLen->Text()).StringValue());
    txtFocLen->SetVisible(false);
    return;
  }
  // Whole millimetres kept as a double: a typed number beyond the 32-bit
  // range is simply above the maximum.
  const double v = fw::Floor(fw::CDbl(txtFocLen->Text()));
  bool corrected = false;
  if (v < modCamera.intMinFocLen) {
    fw::MsgBox(LangText(kFocalLength) + fw::EndOfLine() + LangText(kMinimumAllowed) + " " +
               fw::Format(modCamera.intMinFocLen, "0") + "mm");
    txtFocLen->SetText(fw::Format(modCamera.intMinFocLen, "0"));
    corrected = true;
  }
  if (v > modCamera.intMaxFocLen) {
    fw::MsgBox(LangText(kFocalLength) + fw::EndOfLine() + LangText(kMaximumAllowed) + " " +
               fw::Format(modCamera.intMaxFocLen, "0") + "mm");
    txtFocLen->SetText(fw::Format(modCamera.intMaxFocLen, "0"));
    corrected = true;
  }
  // A limit written into the field being typed in is selected, as the other
  // checks' corrections are, so that the next key replaces it instead of
  // making it too large (or too small) again. The focus itself stays.
  if (corrected && txtFocLen->HasFocus()) txtFocLen->SetFocus();
}

bool frmCameraMain::CheckDist() {
  bool result = true;
  if (InMetres()) {
    if (!fw::IsNumeric(txtDist->Text())) {
      FocusListIfFocusOn(cboDistance, {txtDist, spinDu, spinDd, DistanceSelect0, DistanceSelect1, DistanceSelect2});
      cboDistance->SetListIndex(1);
      txtDist->SetText("");
      txtDist->SetVisible(false);
      return false;
    }
    const double v = fw::CDbl(txtDist->Text());
    // The maximum is judged on the number as typed, the minimum in the single
    // precision it is held in, so that its own two-decimal text (0.40 for
    // 80 mm) passes when typed back.
    if (v > engine::kMaxDistanceMetres) {
      result = false;
      fw::MsgBox(LangText(kDistance) + fw::Chr(10) + LangText(kMaximumAllowed) + " " +
                 fw::Format(engine::kMaxDistanceMetres, "0.00") + "m");
      txtDist->SetText(fw::Format(engine::kMaxDistanceMetres, "0.00"));
      txtDist->SetFocus();
    } else if (BelowMinimumMetres(v)) {
      result = false;
      const std::string minimum = MinimumDistanceMetresText();
      fw::MsgBox(LangText(kDistance) + fw::Chr(10) + LangText(kMinimumAllowed) + " " + minimum + "m");
      txtDist->SetText(minimum);
      txtDist->SetFocus();
    }
    modCamera.sngDist = static_cast<float>(fw::CDbl(txtDist->Text()));
  } else if (InFeet()) {
    // No test for a number here: a text without digits reads as 0 and is
    // below the minimum.
    modCamera.sngDist = DecimalFeet(txtDist->Text()).SingleValue();
    if (modCamera.sngDist > engine::kMaxDistanceFeet) {
      result = false;
      const std::string maximum = fw::CStr(engine::kMaxDistanceFeet) + "'";
      fw::MsgBox(LangText(kDistance) + fw::Chr(10) + LangText(kMaximumAllowed) + " " + maximum);
      txtDist->SetText(maximum);
      txtDist->SetFocus();
    } else if (BelowMinimumFeet(modCamera.sngDist)) {
      result = false;
      const std::string t = MinimumDistanceFeetText();
      fw::MsgBox(LangText(kDistance) + fw::Chr(10) + LangText(kMinimumAllowed) + " " + t);
      txtDist->SetText(t);
      txtDist->SetFocus();
    }
    // The computation in progress uses the corrected distance, as in metres.
    if (!result) modCamera.sngDist = DecimalFeet(txtDist->Text()).SingleValue();
  }
  return result;
}

bool frmCameraMain::BelowMinimumMetres(double metres) const {
  return engine::BelowMinimumMetres(metres, sngMinimumFocus.DoubleValue());
}

bool frmCameraMain::BelowMinimumFeet(float feet) const {
  return engine::BelowMinimumFeet(feet, sngMinimumFocus.DoubleValue());
}

std::string frmCameraMain::MinimumDistanceMetresText() const {
  return engine::MinimumDistanceMetresText(sngMinimumFocus.DoubleValue());
}

std::string frmCameraMain::MinimumDistanceFeetText() const {
  return engine::MinimumDistanceFeetText(sngMinimumFocus.DoubleValue());
}
