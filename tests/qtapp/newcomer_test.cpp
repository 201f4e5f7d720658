// A newcomer's way through the real program (feet and German, a medium
// format, a distance typed in feet and inches, back to English and metres),
// and both windows in each of the five languages: every step compared with
// the headless model, screenshots saved, and no label or button text cut off.
#include <gtest/gtest.h>

#include <QPointer>
#include <QWidget>

#include "tests/qtapp/program_runs.h"

namespace {

TEST(RealProgram, NewcomerInFeetAndGermanThenBackToEnglishAndMetres) {
  const std::vector<Step> steps = {
      Pick("frmAbout.cboDefUnits", "feet"),
      Pick("frmAbout.cboDefLang", "Deutsch", "newcomer-settings-German"),
      Press("frmAbout.cmdOK"),
      Pick("frmCameraMain.cboFilmFormat", "6 x 6cm"),
      Pick("frmCameraMain.cboFocLen", "80mm"),
      Pick("frmCameraMain.cboAperture", "f16"),
      Pick("frmCameraMain.cboDistance", "Man"),
      // A first try past the longest distance; its box is clicked away.
      Type("frmCameraMain.txtDist", "400"),
      Type("frmCameraMain.txtDist", "3'3"),
      Press("frmCameraMain.spinDu", "newcomer-main-German-feet"),
      Press("frmCameraMain.CallMain"),
      Pick("frmAbout.cboDefLang", "English"),
      Pick("frmAbout.cboDefUnits", "metres"),
      Press("frmAbout.cmdOK", "newcomer-main-English-metres"),
  };
  const std::vector<Outcome> model = ModelOutcomes(steps);
  ASSERT_EQ(model.size(), steps.size());

  QtRun run(QtRun::Dismiss::Mouse);
  QPointer<QWidget> first_main;
  for (size_t i = 0; i < steps.size(); ++i) {
    run.Follow(steps[i], model[i]);
    if (i == 1) {
      EXPECT_EQ(run.Shown("frmAbout.lblLanguage"), "Sprache");
      EXPECT_EQ(run.Shown("frmAbout.cmdQuit"), "Löschen");
    }
    if (i == 2) first_main = run.Top("frmCameraMain");
    if (i == 7) {
      ASSERT_EQ(model[i].boxes.size(), 1u);
      EXPECT_EQ(model[i].boxes[0], "Distanz\nZugelassenes Maximum 330'");
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "330'");
    }
    if (i == 9) {
      // 3'3 and one foot up, with the results in feet and inches.
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "4'3");
      EXPECT_EQ(run.Shown("frmCameraMain.lblDistance"), "Distanz (f)");
      EXPECT_EQ(run.Shown("frmCameraMain.lblFF"), "Bildformat");
      EXPECT_EQ(run.Shown("frmCameraMain.DistanceSelect1"), "12in");
      for (const char* result : {"frmCameraMain.lblNearFoc", "frmCameraMain.lblFarFoc", "frmCameraMain.lblDepth"}) {
        EXPECT_TRUE(run.Shown(result).contains('\'')) << result << " " << run.Shown(result).toStdString();
      }
    }
  }
  EXPECT_TRUE(run.ReturnReleases().empty());
  // A new main window, in English and metres.
  EXPECT_TRUE(first_main.isNull());
  EXPECT_FALSE(run.Top("frmAbout")->isVisible());
  EXPECT_EQ(run.Shown("frmCameraMain.lblFF"), "Film Format");
  EXPECT_EQ(run.Shown("frmCameraMain.lblDistance"), "Distance (m)");
  EXPECT_EQ(run.Shown("frmCameraMain.cmdQuit"), "Quit");
  EXPECT_EQ(run.Shown("frmCameraMain.lblFarFoc"), "Infinity");
  EXPECT_TRUE(run.Shown("frmCameraMain.lblNearFoc").endsWith(" m"));
}

TEST(RealProgram, BothWindowsInEachLanguageFitTheirTexts) {
  struct Language {
    const char* row;
    const char* tag;
  };
  const Language languages[] = {
      {"English", "English"}, {"Français", "French"}, {"Italiano", "Italian"},
      {"Deutsch", "German"},  {"Español", "Spanish"},
  };
  std::vector<Step> steps;
  for (const Language& language : languages) {
    const std::string tag = language.tag;
    steps.push_back(Pick("frmAbout.cboDefLang", language.row, "settings-" + tag));
    steps.push_back(Press("frmAbout.cmdOK", "main-" + tag));
    // Past the diffraction limit, with the warning beside the aperture;
    // then every manual mode: the step, spin and Calc buttons and the fields.
    steps.push_back(Pick("frmCameraMain.cboAperture", "f90"));
    steps.push_back(Pick("frmCameraMain.cboDistance", "Man"));
    steps.push_back(Pick("frmCameraMain.cboFocLen", "Man"));
    steps.push_back(Pick("frmCameraMain.cboCOC", "Man", "main-manual-" + tag));
    steps.push_back(Press("frmCameraMain.CallMain"));
  }
  const std::vector<Outcome> model = ModelOutcomes(steps);
  ASSERT_EQ(model.size(), steps.size());

  QtRun run;
  for (size_t i = 0; i < steps.size(); ++i) run.Follow(steps[i], model[i]);
  EXPECT_EQ(run.ShownTop(), run.Top("frmAbout"));
}

}  // namespace
