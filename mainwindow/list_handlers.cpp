// The Change handlers of the six lists: the switch between manual and preset
// modes, the starting texts of the manual fields, the focal-length presets
// kept inside the format's limits, and the computation.
//
// These run also when code selects a row; while `Formload` is set they hold
// back their computation.
#include "engine/engine.h"
#include "framework/app.h"
#include "framework/numtext.h"
#include "mainwindow/common.h"
#include "mainwindow/frmcameramain.h"

using namespace mainwindow;

void frmCameraMain::cboDistance_Change() {
  ClearResults();
  txtDist->SetVisible(false);
  txtHFDist->SetVisible(false);
  DistanceSelect0->SetVisible(false);
  DistanceSelect1->SetVisible(false);
  DistanceSelect2->SetVisible(false);

  if (cboDistance->Text() == kManual) {
    // A hyperfocal field that still holds a text (hyperfocal mode, or the
    // starting values) starts the manual distance at InitialFocus; after the
    // infinity mode the field keeps what it had.
    if (!txtHFDist->Text().empty()) {
      if (InMetres()) {
        txtDist->SetText(fw::Format(InitialFocus, "0.00"));
      } else if (InFeet()) {
        txtDist->SetText(ImperialFeet(static_cast<float>(InitialFocus)).StringValue());
      }
    }
    if (txtDist->Text().empty()) {
      if (InMetres()) {
        txtDist->SetText(fw::Format(engine::kMaxDistanceMetres, "0.00"));
      } else if (InFeet()) {
        txtDist->SetText(ImperialFeet(static_cast<float>(engine::kMaxDistanceFeet)).StringValue());
      }
    }
    if (InMetres()) {
      DistanceSelect0->SetCaption("5cm");
      DistanceSelect1->SetCaption("25cm");
      DistanceSelect2->SetCaption("1m");
      sngFocusStep = 0.25;
    } else if (InFeet()) {
      DistanceSelect0->SetCaption("2in");
      DistanceSelect1->SetCaption("12in");
      DistanceSelect2->SetCaption("36in");
      sngFocusStep = 1.0;
    }
    txtDist->SetVisible(true);
    txtDist->SetFocus();
    spinDu->SetVisible(true);
    spinDd->SetVisible(true);
    DistanceSelect0->SetVisible(true);
    DistanceSelect0->SetBold(false);
    DistanceSelect1->SetVisible(true);
    DistanceSelect1->SetBold(true);
    DistanceSelect2->SetVisible(true);
    DistanceSelect2->SetBold(false);
  } else if (cboDistance->ListIndex() == 0) {
    txtHFDist->SetVisible(true);
    ReCalcHFD();
    spinDu->SetVisible(false);
    spinDd->SetVisible(false);
  } else {
    spinDu->SetVisible(false);
    spinDd->SetVisible(false);
    txtHFDist->SetText("");
  }

  if (!Formload) CalcAction();
}

void frmCameraMain::cboAperture_Change() {
  if (Formload) return;
  ClearResults();
  if (txtHFDist->Visible()) ReCalcHFD();
  CalcAction();
  GetMaxAperture();
}

void frmCameraMain::cboFocLen_Change() {
  if (Formload) return;
  ClearResults();

  if (cboFocLen->Text() == kManual) {
    txtFocLen->SetVisible(true);
    txtFocLen->SetFocus();
    spinFLu->SetVisible(true);
    spinFLd->SetVisible(true);
  } else {
    txtFocLen->SetVisible(false);
    spinFLu->SetVisible(false);
    spinFLd->SetVisible(false);

    auto take_preset = [this] {
      txtFocLen->SetText(CNum(cboFocLen->Text()).StringValue());
      return CNum(cboFocLen->Text()).IntegerValue();
    };
    int32_t v = take_preset();

    // One message naming the format's own limit, then a walk to the first
    // preset inside it. The walk's selections raise this handler again, which
    // finds the flag set and does nothing. It never steps onto "Man" (row 0)
    // or past the last row.
    if (v < modCamera.intMinFocLen) {
      fw::MsgBox(LangText(kFocalLength) + fw::EndOfLine() + LangText(kMinimumAllowed) + " " +
                 fw::Format(modCamera.intMinFocLen, "0") + "mm");
      while (v < modCamera.intMinFocLen && cboFocLen->ListIndex() + 1 < cboFocLen->ListCount()) {
        Formload = true;
        cboFocLen->SetListIndex(cboFocLen->ListIndex() + 1);
        v = take_preset();
        Formload = false;
      }
    }
    if (v > modCamera.intMaxFocLen) {
      fw::MsgBox(LangText(kFocalLength) + fw::EndOfLine() + LangText(kMaximumAllowed) + " " +
                 fw::Format(modCamera.intMaxFocLen, "0") + "mm");
      while (v > modCamera.intMaxFocLen && cboFocLen->ListIndex() - 1 >= 1) {
        Formload = true;
        cboFocLen->SetListIndex(cboFocLen->ListIndex() - 1);
        v = take_preset();
        Formload = false;
      }
    }
    txtFocLen->SetText(CNum(cboFocLen->Text()).StringValue());
  }

  if (txtHFDist->Visible()) ReCalcHFD();
  CalcAction();
}

void frmCameraMain::cboFilmFormat_Change() { FilmFormatChange(); }

void frmCameraMain::cboResolution_Change() { ResolutionChange(); }

void frmCameraMain::cboCOC_Change() {
  ClearResults();
  // Either way the field holds the automatic value afterwards: a hand entry
  // starts from it.
  const std::string automatic = fw::Format(engine::AutoCOC(modCamera), "0.0000");
  if (cboCOC->Text() == kManual) {
    txtCOC->SetText(automatic);
    txtCOC->SetVisible(true);
    txtCOC->SetFocus();
    cmdCalc->SetVisible(true);
    cboResolution->SetVisible(false);
  } else {
    txtCOC->SetVisible(false);
    txtCOC->SetText(automatic);
    cboResolution->SetVisible(true);
    cmdCalc->SetVisible(false);
  }
  if (txtHFDist->Visible()) ReCalcHFD();
  if (!Formload) {
    CalcAction();
    GetMaxAperture();
  }
}
