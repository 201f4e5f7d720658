// A change of film format or print resolution, and the diffraction warning
// beside the aperture list.
#include "engine/engine.h"
#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"
#include "mainwindow/lists.h"

using namespace mainwindow;

void frmCameraMain::GetMaxAperture() {
  // Always the automatic circle of confusion, also while one is typed by hand.
  const float limit = engine::DiffractionLimit(modCamera);
  const float current = CNum(cboAperture->List(cboAperture->ListIndex())).SingleValue();
  if (limit < current) {
    notOKbox->SetVisible(true);
    notOKbox->SetText(" f/" + fw::CStr(limit));
  } else {
    notOKbox->SetVisible(false);
    notOKbox->SetHelpTag("");
  }
}

void frmCameraMain::ResolutionChange() {
  ClearResults();
  engine::DeriveResolution(modCamera, cboResolution->ListIndex());
  if (!Formload) {
    txtCOC->SetText(fw::Format(engine::AutoCOC(modCamera), "0.0000"));
    GetMaxAperture();
    CalcAction();
  }
}

void frmCameraMain::FilmFormatChange() {
  // The handlers of these two selections run at once and still see the
  // previous format's quantities.
  if (cboCOC->Text() == kManual) cboCOC->SetListIndex(kCOCAutoRow);
  if (cboDistance->ListIndex() != kDistanceInfinityRow) cboDistance->SetListIndex(kDistanceInfinityRow);
  ClearResults();

  engine::DeriveFormat(modCamera, cboFilmFormat->ListIndex());

  // Selected even when it is the row already selected: its handler then sees
  // the new format and writes the field.
  const std::string& normal = modCamera.ffFocLen[cboFilmFormat->ListIndex() + 1];
  for (int32_t i = 0; i < cboFocLen->ListCount(); ++i) {
    if (cboFocLen->List(i) == normal) cboFocLen->SetListIndex(i);
  }

  txtFocLen->SetVisible(false);
  if (txtHFDist->Visible()) ReCalcHFD();
  txtHFDist->SetText("");
  txtHFDist->SetVisible(false);
  if (!Formload) {
    GetInitialData();
    CalcAction();
  }
  DistanceSelect0->SetVisible(false);
  DistanceSelect1->SetVisible(false);
  DistanceSelect2->SetVisible(false);
  spinDd->SetVisible(false);
  spinDu->SetVisible(false);
  GetMaxAperture();
}
