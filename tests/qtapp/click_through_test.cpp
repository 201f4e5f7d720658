// A click-through of the real program from its first start: the settings
// file of defaults, OK, a format, the manual distance typed and stepped, and
// the range messages that typing and finishing an entry bring up, a press on
// a button that finishing the entry hid, each step compared with the same
// step on the headless model.
#include <gtest/gtest.h>

#include <QApplication>
#include <QFile>
#include <QWidget>

#include "tests/qtapp/program_runs.h"

namespace {

const char* const kResults[] = {"frmCameraMain.lblAOV",   "frmCameraMain.lblNearFoc", "frmCameraMain.lblFarFoc",
                                "frmCameraMain.lblDepth", "frmCameraMain.lblWidth",   "frmCameraMain.lblHeight"};

TEST(RealProgram, ClickThroughFromTheFirstStartShowsTheModelsResults) {
  const std::vector<Step> steps = {
      Press("frmAbout.cmdOK"),
      Pick("frmCameraMain.cboFilmFormat", "6 x 6cm"),
      Pick("frmCameraMain.cboDistance", "Man"),
      Type("frmCameraMain.txtDist", "5"),
      Press("frmCameraMain.spinDu"),
      // Too far once its last key is typed, and "+" past the maximum.
      Type("frmCameraMain.txtDist", "150"),
      Press("frmCameraMain.spinDu"),
      // Too near: the entry waits until the press that finishes it, whose
      // box takes the click; the next press goes through, and "-" below the
      // minimum is reported at once.
      Type("frmCameraMain.txtDist", "0.1"),
      Press("frmCameraMain.spinDd"),
      Press("frmCameraMain.spinDd"),
      // 10: no number, finished by the press of "-": the list falls back to
      // Infinity and hides "-", which then takes no click; the focus goes to
      // the distance list.
      Type("frmCameraMain.txtDist", "x"),
      Press("frmCameraMain.spinDd"),
      // 12: "Man" again starts from 100.00 without a message.
      Pick("frmCameraMain.cboDistance", "Man"),
  };
  const std::vector<Outcome> model = ModelOutcomes(steps);
  ASSERT_EQ(model.size(), steps.size());

  QtRun run(QtRun::Dismiss::ReturnKey);
  // The first start wrote the settings file of defaults.
  QFile file(run.SettingsFilePath());
  ASSERT_TRUE(file.open(QIODevice::ReadOnly | QIODevice::Text)) << run.SettingsFilePath().toStdString();
  EXPECT_EQ(QString::fromUtf8(file.readAll()), "metres\n35mm\nEnglish\n4\n");

  size_t boxes = 0;
  for (size_t i = 0; i < steps.size(); ++i) {
    run.Follow(steps[i], model[i]);
    boxes += model[i].boxes.size();
    if (i == 2) {
      // The manual distance takes the keyboard.
      EXPECT_EQ(QApplication::focusWidget(), run.Widget("frmCameraMain.txtDist"));
      EXPECT_TRUE(run.Widget("frmCameraMain.spinDu")->isVisible());
    }
    if (i == 4) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "5.25");
      for (const char* result : kResults) {
        const QString text = run.Shown(result);
        EXPECT_NE(text, "------") << result;
        EXPECT_NE(text, "0") << result;
      }
      EXPECT_TRUE(run.Shown("frmCameraMain.lblNearFoc").endsWith(" m"));
    }
    if (i == 11) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_FALSE(run.Widget("frmCameraMain.spinDd")->isVisible());
      EXPECT_EQ(run.Widget("frmCameraMain.cboDistance")->property("currentText").toString(), "Infinity");
      EXPECT_EQ(QApplication::focusWidget(), run.Widget("frmCameraMain.cboDistance"));
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "");
    }
    if (i == 12) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "100.00");
    }
  }
  // Typing past the limits brought boxes up, and each went away for good.
  EXPECT_GE(model[5].boxes.size(), 1u);
  EXPECT_TRUE(model[7].boxes.empty());
  // One box each: the first press was not carried out, or it would have
  // gone below the corrected minimum and been reported again.
  for (size_t i : {8, 9}) {
    ASSERT_EQ(model[i].boxes.size(), 1u) << i;
    EXPECT_EQ(model[i].boxes[0].rfind("Distance\nMinimum allowed ", 0), 0u) << model[i].boxes[0];
  }
  EXPECT_GE(boxes, 4u);
  // Each box went away with Return, whose release then reached the field the
  // person was typing in or the button that was pressed, and started nothing.
  EXPECT_EQ(run.ReturnReleases().size(), boxes);
  for (const std::string& control : run.ReturnReleases()) {
    EXPECT_TRUE(control == "txtDist" || control == "spinDu" || control == "spinDd") << control;
  }
  QCoreApplication::processEvents();
  EXPECT_EQ(run.Do(Press("frmCameraMain.DistanceSelect2")).boxes, std::vector<std::string>{});
  EXPECT_EQ(QApplication::activeWindow(), run.Top("frmCameraMain"));
}

}  // namespace
