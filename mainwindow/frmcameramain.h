// The main window: its controls, its own state, the handlers of its controls
// and the routines that gather the inputs, check them, run the optics engine
// and show the results. The arithmetic lives in the engine; the methods here
// decide what the window shows and in which order its lists raise events.
//
// Selecting a list row from code raises that list's Change handler at once,
// nested inside the code that selected it. `Formload` is how the handlers tell
// the window's own selections from a person's: while it is set they hold back
// their computation.
#pragma once

#include <cstdint>
#include <string>

#include "framework/controls.h"
#include "framework/variant.h"
#include "framework/window.h"

// Registers the main window class with the framework under "frmCameraMain".
void RegisterMainWindow();

class frmCameraMain : public fw::Window {
 public:
  frmCameraMain();

  // --- Controls, in creation order -----------------------------------------
  fw::Label* notOKbox = nullptr;
  fw::PushButton* cmdApHalf = nullptr;
  fw::PushButton* cmdApThirds = nullptr;
  fw::TextField* txtFocLen = nullptr;
  fw::TextField* txtCOC = nullptr;
  fw::TextField* txtHFDist = nullptr;
  fw::TextField* txtDist = nullptr;
  fw::PushButton* spinFLd = nullptr;
  fw::PushButton* spinFLu = nullptr;
  fw::PushButton* spinDd = nullptr;
  fw::PushButton* spinDu = nullptr;
  fw::PushButton* cmdCalc = nullptr;
  fw::PushButton* cmdQuit = nullptr;
  fw::PopupMenu* cboDistance = nullptr;
  fw::PopupMenu* cboAperture = nullptr;
  fw::PopupMenu* cboFocLen = nullptr;
  fw::PopupMenu* cboFilmFormat = nullptr;
  fw::PopupMenu* cboResolution = nullptr;
  fw::PopupMenu* cboCOC = nullptr;
  fw::Label* lblHeight = nullptr;
  fw::Label* lblIH = nullptr;
  fw::Label* lblWidth = nullptr;
  fw::Label* lblIW = nullptr;
  fw::Label* lblDepth = nullptr;
  fw::Label* lblTD = nullptr;
  fw::Label* lblFarFoc = nullptr;
  fw::Label* lblFFoc = nullptr;
  fw::Label* lblNearFoc = nullptr;
  fw::Label* lblNFoc = nullptr;
  fw::Label* lblAOV = nullptr;
  fw::Label* lblAng = nullptr;
  fw::Label* lblDistance = nullptr;
  fw::Label* lblAP = nullptr;
  fw::Label* lblFL = nullptr;
  fw::Label* lblRes = nullptr;
  fw::Label* lblFF = nullptr;
  fw::Label* lblCOC = nullptr;
  fw::Canvas* Softlogo = nullptr;
  fw::PushButton* DistanceSelect0 = nullptr;
  fw::PushButton* DistanceSelect1 = nullptr;
  fw::PushButton* DistanceSelect2 = nullptr;
  fw::PushButton* cmdhelp = nullptr;
  fw::PushButton* CallMain = nullptr;

  // --- Control event handlers ----------------------------------------------
  void cmdApHalf_Action();
  void cmdApThirds_Action();
  void txtFocLen_KeyUp(const std::string& key);
  void txtFocLen_EntryFinished();
  void txtDist_TextChange();
  void txtDist_EntryFinished();
  void spinFLd_Action();
  void spinFLu_Action();
  void spinDd_Action();
  void spinDu_Action();
  void cmdCalc_Action();
  void cmdQuit_Action();
  void cboDistance_Change();
  void cboAperture_Change();
  void cboFocLen_Change();
  void cboFilmFormat_Change();
  void cboResolution_Change();
  void cboCOC_Change();
  void DistanceSelect0_Action();
  void DistanceSelect1_Action();
  void DistanceSelect2_Action();
  void cmdhelp_Action();
  void CallMain_Action();

  // The opening: from the settings in modCamera.camINI to the first results.
  void Event_Open() override;

  // --- Other methods -------------------------------------------------------
  // Decimal feet as feet-and-inches text ("5'7 1/2").
  fw::Variant ImperialFeet(float feet);
  // Runs a computation and writes the hyperfocal distance into both distance
  // fields.
  void ReCalcHFD();
  // Range checks: report a value out of range and put the limit into its
  // field; a text that is no number falls back to a preset without a message.
  void CheckCOC();
  void CheckFocLen();
  // True when the distance was left as it was.
  bool CheckDist();
  // Feet-and-inches text as decimal feet.
  fw::Variant DecimalFeet(const fw::Variant& text);
  void LoadDropDowns();
  void ClearResults();
  // The digits, points and commas of a text ("f5.6" gives "5.6"), or 0.
  fw::Variant CNum(const fw::Variant& text);
  // Shows or hides the diffraction warning beside the aperture list.
  void GetMaxAperture();
  // Runs a computation and shows its results.
  void CalcAction();
  void ResolutionChange();
  void FilmFormatChange();

 protected:
  void Layout() override;
  void Bind() override;

  void Calculate();
  // 3 loads the third-stop sequence, 2 the half-stop one.
  void LoadAperture(int32_t steps);
  void OpticalCalculations(float c, float f, float n, float d);
  void TranslateMain();
  void GetInitialData();

  // Row of "f8" in the aperture sequence last loaded.
  int32_t f8Index = 0;
  // Set while the window's own code selects list rows.
  bool Formload = false;
  // Shortest manual distance, metres (a double).
  fw::Variant sngMinimumFocus;
  // Starting manual distance in whole metres or feet.
  int32_t InitialFocus = 0;
  // Step of the distance "+" and "-" buttons, metres or decimal feet.
  fw::Variant sngFocusStep;

 private:
  // The metre or feet-and-inches text of a length in metres, as the result
  // labels show it (without a unit).
  std::string LengthText(float metres) const;
  // The correction text for a manual distance below the minimum; it passes
  // the distance check itself.
  std::string MinimumDistanceMetresText() const;
  std::string MinimumDistanceFeetText() const;
  // The distance check's minimum tests, shared with the typing that waits:
  // judged in single precision, so that the minimum's own text passes.
  bool BelowMinimumMetres(double metres) const;
  bool BelowMinimumFeet(float feet) const;
  // Whether a person's unfinished entry waits in the field: a manual
  // distance that is empty, no number yet or below the minimum; a focal
  // length below the minimum. The range checks judge it once it is finished.
  bool DistanceWaits() const;
  bool FocalLengthWaits() const;
  void ComputeTypedValue();
  void MakeOnlyBoldStep(fw::PushButton* pressed);

  // The magnification of the last computation; the field size has a value
  // only when it is positive.
  float magnification_ = 0;
  // Whether the last computation was for a typed distance (not the
  // hyperfocal distance or infinity).
  bool typed_distance_ = false;
};
