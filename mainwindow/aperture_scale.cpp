// The "1/2" and "1/3" buttons: reload the aperture list in half or third
// stops and reselect the nearest stop, then compute once.
//
// The reselection runs with `Formload` set, so the aperture list's handler
// does not compute at each row it passes, nor refresh the diffraction warning:
// each button does that itself at its end. The computation alone refreshes it
// only after a finite depth, and the new stop may cross the limit at infinity.
#include "framework/numtext.h"
#include "framework/variant.h"
#include "mainwindow/frmcameramain.h"
#include "mainwindow/lists.h"

namespace {

// The f-number of an aperture row: the text after its leading "f".
std::string FNumberText(const std::string& row) { return fw::Mid(row, 2); }

}  // namespace

void frmCameraMain::cmdApHalf_Action() {
  const std::string old = FNumberText(cboAperture->Text());
  ClearResults();
  LoadAperture(mainwindow::ApertureScale::kHalfStops);

  // Whole numbers on both sides: the last row whose whole f-number is not
  // above the old one's ("f7.1" becomes "f6.7", "f12.3" becomes "f11").
  const int32_t old_whole = fw::Variant(old).IntegerValue();
  Formload = true;
  for (int32_t i = 1; i < cboAperture->ListCount(); ++i) {
    const int32_t r = fw::Variant(FNumberText(cboAperture->List(i))).IntegerValue();
    if (old_whole < r) {
      cboAperture->SetListIndex(i - 1);
      break;
    }
    cboAperture->SetListIndex(i);
  }
  Formload = false;

  CalcAction();
  cmdApThirds->SetBold(false);
  cmdApHalf->SetBold(true);
  GetMaxAperture();
}

void frmCameraMain::cmdApThirds_Action() {
  const double old = fw::Val(FNumberText(cboAperture->Text()));
  ClearResults();
  LoadAperture(mainwindow::ApertureScale::kThirdStops);

  // The first third stop at or above the old f-number ("f9.5" becomes
  // "f10.1"); a stop that is both stays.
  Formload = true;
  for (int32_t i = 0; i < cboAperture->ListCount(); ++i) {
    if (fw::Val(FNumberText(cboAperture->List(i))) >= old) {
      cboAperture->SetListIndex(i);
      break;
    }
  }
  Formload = false;

  CalcAction();
  cmdApThirds->SetBold(true);
  cmdApHalf->SetBold(false);
  GetMaxAperture();
}
