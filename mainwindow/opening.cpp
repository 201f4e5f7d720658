// The opening of the main window, from the saved settings to the first
// results, and the starting values of a format.
#include "engine/engine.h"
#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"
#include "mainwindow/lists.h"

using namespace mainwindow;

void frmCameraMain::Event_Open() {
  // Every selection below raises its list's handler; the flag keeps those
  // handlers from computing until the starting values stand.
  Formload = true;
  cmdCalc->SetVisible(false);

  // A language name that matches none keeps the column of an earlier opening.
  for (size_t i = 0; i < engine::kLanguageNames.size(); ++i) {
    if (modCamera.camINI[ModCamera::kLanguageSetting] == engine::kLanguageNames[i]) {
      modCamera.LangID = static_cast<int32_t>(i) + 1;
      break;
    }
  }
  TranslateMain();
  LoadDropDowns();

  DistanceSelect0->SetVisible(false);
  DistanceSelect1->SetVisible(false);
  DistanceSelect2->SetVisible(false);
  txtFocLen->SetText("50");
  txtFocLen->SetVisible(false);

  cboResolution->SetListIndex(
      engine::ResolutionRow(fw::Variant(modCamera.camINI[ModCamera::kResolutionSetting]).IntegerValue()));
  ResolutionChange();

  cboAperture->SetListIndex(f8Index);

  lblDistance->SetText(LangText(kDistance) + " (" + fw::Left(Units(), 1) + ")");
  cboDistance->SetListIndex(kDistanceInfinityRow);
  txtHFDist->SetVisible(false);
  txtDist->SetVisible(false);
  spinDu->SetVisible(false);
  spinDd->SetVisible(false);

  // No early stop: of two rows with the saved name the later one stays.
  for (int32_t i = 0; i < cboFilmFormat->ListCount(); ++i) {
    if (cboFilmFormat->List(i) == modCamera.camINI[ModCamera::kFormatSetting]) cboFilmFormat->SetListIndex(i);
  }
  FilmFormatChange();

  cboCOC->SetListIndex(kCOCAutoRow);
  engine::DeriveFrame(modCamera, cboFilmFormat->ListIndex());

  txtCOC->SetVisible(false);
  txtCOC->SetText(fw::Format(engine::AutoCOC(modCamera), "0.0000"));
  ClearResults();
  spinFLu->SetVisible(false);
  spinFLd->SetVisible(false);

  GetInitialData();

  if (InMetres()) {
    txtDist->SetText(fw::Format(engine::kMaxDistanceMetres, "0.00"));
  } else if (InFeet()) {
    txtDist->SetText(fw::CStr(engine::kMaxDistanceFeet) + "'");
  }

  Formload = false;
  CalcAction();
  GetMaxAperture();
}

void frmCameraMain::GetInitialData() {
  // Each step reads the hyperfocal distance anew: a computation may have run
  // in between.
  if (InMetres()) {
    txtHFDist->SetText(fw::Format(modCamera.sngHFDistance, "0.00"));
    txtDist->SetText(fw::Format(modCamera.sngHFDistance, "0.00"));
    InitialFocus = engine::InitialFocus(modCamera.sngHFDistance, true);
    sngMinimumFocus = engine::MinimumFocus(fw::Variant(txtFocLen->Text()).SingleValue());
  } else if (InFeet()) {
    txtHFDist->SetText(ImperialFeet(engine::FeetFromMetres(modCamera.sngHFDistance)).StringValue());
    txtDist->SetText(ImperialFeet(engine::FeetFromMetres(modCamera.sngHFDistance)).StringValue());
    InitialFocus = engine::InitialFocus(modCamera.sngHFDistance, false);
    // Metres in both unit systems.
    sngMinimumFocus = engine::MinimumFocus(fw::Variant(txtFocLen->Text()).SingleValue());
  }
  if (InitialFocus < 1) InitialFocus = 1;

  cboCOC->SetListIndex(kCOCAutoRow);
  txtCOC->SetVisible(false);

  // Clear afterwards whatever the caller had: the opening relies on it.
  Formload = true;
  cboAperture->SetListIndex(f8Index);
  Formload = false;

  txtFocLen->SetVisible(false);
  // The normal focal length without its "mm".
  txtFocLen->SetText(modCamera.ffFocLen[cboFilmFormat->ListIndex() + 1]);
  txtFocLen->SetText(fw::Left(txtFocLen->Text(), fw::Len(txtFocLen->Text()) - 2));

  GetMaxAperture();
}
