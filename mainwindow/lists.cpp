// The main window's fixed vocabulary: the rows of its six lists, the blank
// result values and the captions in the current language.
//
// Other code selects rows by the numbers lists.h names and reads numbers back
// out of the row texts ("f5.6", "50mm"), so the rows stay exactly as they are.
#include "mainwindow/lists.h"

#include <array>
#include <string>

#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

using namespace mainwindow;

namespace {

constexpr std::array<const char*, 36> kFocalLengths = {
    "5mm",   "6mm",   "8mm",   "9mm",   "10mm",  "12mm",  "15mm",  "20mm",  "25mm",  "30mm",  "35mm",  "40mm",
    "50mm",  "60mm",  "70mm",  "80mm",  "90mm",  "100mm", "110mm", "120mm", "130mm", "140mm", "150mm", "160mm",
    "170mm", "180mm", "190mm", "200mm", "250mm", "300mm", "500mm", "600mm", "700mm", "800mm", "900mm", "1000mm"};

// Some texts differ from the values marked on lenses ("f12.3", "f13.9"); they
// are kept as users have always seen them.
constexpr std::array<const char*, 40> kThirdStops = {
    "f1",    "f1.1",  "f1.3",  "f1.4",  "f1.6",  "f1.8",  "f2",    "f2.2",  "f2.5",  "f2.8",
    "f3.2",  "f3.6",  "f4",    "f4.5",  "f5",    "f5.6",  "f6.3",  "f7.1",  "f8",    "f9",
    "f10.1", "f11",   "f12.3", "f13.9", "f16",   "f18",   "f20.2", "f22",   "f24.7", "f27.7",
    "f32",   "f35.9", "f40.3", "f45",   "f50.5", "f56.7", "f64",   "f71.8", "f80.6", "f90"};
constexpr int32_t kThirdStopF8 = 18;

constexpr std::array<const char*, 27> kHalfStops = {
    "f1",  "f1.2", "f1.4", "f1.7", "f2",  "f2.4", "f2.8", "f3.4", "f4",  "f4.8", "f5.6", "f6.7", "f8", "f9.5",
    "f11", "f13",  "f16",  "f19",  "f22", "f27",  "f32",  "f38",  "f45", "f54",  "f64",  "f76",  "f90"};
constexpr int32_t kHalfStopF8 = 12;

}  // namespace

void frmCameraMain::LoadDropDowns() {
  // A new window's format and distance lists start empty, so they are not
  // cleared; the resolution list holds its laid-out row until cleared.
  for (int32_t i = 1; i <= modCamera.ffMax; ++i) cboFilmFormat->AddRow(modCamera.ffName[i]);

  cboCOC->DeleteAllRows();
  cboCOC->AddRow("Auto");
  cboCOC->AddRow(kManual);

  cboResolution->DeleteAllRows();
  for (const engine::PrintResolution& r : engine::kPrintResolutions) {
    cboResolution->AddRow(std::to_string(r.lines_per_mm) + " lines per mm");
  }

  cboFocLen->DeleteAllRows();
  cboFocLen->AddRow(kManual);
  for (const char* row : kFocalLengths) cboFocLen->AddRow(row);

  LoadAperture(ApertureScale::kThirdStops);

  cboDistance->AddRow(LangText(kHyperfocalDistance));
  cboDistance->AddRow(LangText(kInfinity));
  cboDistance->AddRow(kManual);
}

void frmCameraMain::LoadAperture(ApertureScale scale) {
  cboAperture->DeleteAllRows();
  if (scale == ApertureScale::kThirdStops) {
    for (const char* row : kThirdStops) cboAperture->AddRow(row);
    f8Index = kThirdStopF8;
  } else if (scale == ApertureScale::kHalfStops) {
    for (const char* row : kHalfStops) cboAperture->AddRow(row);
    f8Index = kHalfStopF8;
  }
}

void frmCameraMain::ClearResults() {
  lblAOV->SetText(kNoValue);
  lblNearFoc->SetText(kNoValue);
  lblFarFoc->SetText(kNoValue);
  lblDepth->SetText(kNoValue);
  lblWidth->SetText(kNoValue);
  lblHeight->SetText(kNoValue);
}

void frmCameraMain::TranslateMain() {
  lblRes->SetText(LangText(kResolution));
  lblFF->SetText(LangText(kFilmFormat));
  lblCOC->SetText(LangText(kCircleOfConfusion));
  lblFL->SetText(LangText(kFocalLength));
  lblAP->SetText(LangText(kAperture));
  lblDistance->SetText(LangText(kDistance));
  lblAng->SetText(LangText(kAngleOfView));
  lblNFoc->SetText(LangText(kNearFocus));
  lblFFoc->SetText(LangText(kFarFocus));
  lblTD->SetText(LangText(kTotalDepth));
  lblIW->SetText(LangText(kImageWidth));
  lblIH->SetText(LangText(kImageHeight));
  cmdQuit->SetCaption(LangText(kQuit));
}
