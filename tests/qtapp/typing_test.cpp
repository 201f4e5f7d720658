// Typing a distance and a focal length into the real main window as a person
// does: digit by digit, finished with Return, Tab or a click elsewhere, over
// a text the program has selected, pasted, with the wheel turned over the
// lists on the way; every step compared with the headless model, the keyboard
// focus included.
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPalette>
#include <QWidget>

#include "tests/qtapp/program_runs.h"

namespace {

// Whether the field is drawn with its focus ring: the middle of its left
// edge in the highlight colour.
bool ShowsFocusRing(QWidget* field) {
  const QImage drawn = field->grab().toImage();
  return drawn.pixelColor(0, drawn.height() / 2) == field->palette().color(QPalette::Active, QPalette::Highlight);
}

TEST(RealProgram, TypedValuesWaitUntilTheEntryIsFinished) {
  const std::vector<Step> steps = {
      Press("frmAbout.cmdOK"),
      // 0: the manual distance starts at 1.00, all of it selected.
      Pick("frmCameraMain.cboDistance", "Man"),
      Keys("frmCameraMain.txtDist", "3"),
      // 2: "0" and "0." wait below the minimum; "0.5" is within the limits.
      Type("frmCameraMain.txtDist", "0.5"),
      // 3: too far, reported at once; the limit is selected, so the next key
      // replaces it.
      Type("frmCameraMain.txtDist", "150"),
      Keys("frmCameraMain.txtDist", "5"),
      // 5: too near waits until Return.
      Type("frmCameraMain.txtDist", "0.1"),
      Enter("frmCameraMain.txtDist"),
      // 7: the whole minimum deleted, then a new distance typed.
      Keys("frmCameraMain.txtDist", "\b"),
      Keys("frmCameraMain.txtDist", "2"),
      // 9: too near, finished by a press whose box takes the click.
      Type("frmCameraMain.txtDist", "0.1"),
      Press("frmCameraMain.spinDu"),
      // 11: no number, finished by Tab: back to infinity, the field hidden,
      // and the focus moves on to a control that is shown.
      Type("frmCameraMain.txtDist", "abc"),
      Tab("frmCameraMain.txtDist"),
      // 13: the wheel over the closed format list switches nothing.
      Wheel("frmCameraMain.cboFilmFormat"),
      Pick("frmCameraMain.cboFilmFormat", "18 x 24cm"),
      Pick("frmCameraMain.cboFocLen", "Man"),
      // 16: 12 mm on a format whose minimum is 6 mm.
      Type("frmCameraMain.txtFocLen", "12"),
      Type("frmCameraMain.txtFocLen", "1"),
      // 18: Tab finishes it; the box keeps the focus in the field, the limit
      // selected.
      Tab("frmCameraMain.txtFocLen"),
      // 19: an edit by the field's Paste, over the selected limit, has no key
      // release: it computes when the entry is finished.
      Paste("frmCameraMain.txtFocLen", "60"),
      Tab("frmCameraMain.txtFocLen"),
      Wheel("frmCameraMain.cboAperture"),
      // 22: a distance too near, left by a click into the focal length and
      // by a click on a list: each time the box takes the click.
      Pick("frmCameraMain.cboDistance", "Man"),
      Type("frmCameraMain.txtDist", "0.1"),
      Press("frmCameraMain.txtFocLen"),
      Type("frmCameraMain.txtDist", "0.1"),
      Pick("frmCameraMain.cboAperture", "f11"),
      // 27: a character of two bytes is one key, and one Backspace deletes
      // all of it.
      Type("frmCameraMain.txtDist", "2é"),
      Keys("frmCameraMain.txtDist", "\b"),
  };
  const std::vector<Outcome> model = ModelOutcomes(steps);
  ASSERT_EQ(model.size(), steps.size());

  QtRun run(QtRun::Dismiss::ReturnKey);
  QWidget* dist = nullptr;
  QWidget* focal = nullptr;
  QString angle_of_6mm;
  for (size_t i = 0; i < steps.size(); ++i) {
    run.Follow(steps[i], model[i]);
    const size_t step = i - 1;  // as numbered above
    if (i == 0) {
      dist = run.Widget("frmCameraMain.txtDist");
      focal = run.Widget("frmCameraMain.txtFocLen");
      ASSERT_NE(dist, nullptr);
      ASSERT_NE(focal, nullptr);
      continue;
    }
    if (step == 0) {
      EXPECT_TRUE(ShowsFocusRing(dist));
    }
    if (step == 1) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "3");
    }
    if (step == 2) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "0.5");
      EXPECT_NE(run.Shown("frmCameraMain.lblNearFoc"), "------");
    }
    if (step == 3) {
      EXPECT_EQ(model[i].boxes, std::vector<std::string>{"Distance\nMaximum Allowed 100.00m"});
    }
    if (step == 4) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "5");
    }
    if (step == 5 || step == 7 || step == 11) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_TRUE(dist->isVisible());
      EXPECT_EQ(run.Shown("frmCameraMain.lblNearFoc"), "------");
    }
    if (step == 6 || step == 10) {
      ASSERT_EQ(model[i].boxes.size(), 1u);
      EXPECT_EQ(model[i].boxes[0].rfind("Distance\nMinimum allowed ", 0), 0u) << model[i].boxes[0];
      EXPECT_EQ(QApplication::focusWidget(), dist);
    }
    // The press was not carried out: the field holds the corrected minimum.
    if (step == 10) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "0.25");
    }
    if (step == 8) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "2");
    }
    if (step == 12) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_EQ(run.Widget("frmCameraMain.cboDistance")->property("currentText").toString(), "Infinity");
      EXPECT_FALSE(dist->isVisible());
      QWidget* focus = run.Top("frmCameraMain")->focusWidget();
      ASSERT_NE(focus, nullptr);
      EXPECT_TRUE(focus->isVisible()) << focus->objectName().toStdString();
      EXPECT_FALSE(ShowsFocusRing(dist));
    }
    if (step == 13) {
      EXPECT_EQ(run.Widget("frmCameraMain.cboFilmFormat")->property("currentText").toString(), "35mm");
    }
    if (step == 15) {
      EXPECT_TRUE(ShowsFocusRing(focal));
    }
    if (step == 16) {
      EXPECT_TRUE(model[i].boxes.empty());
      EXPECT_EQ(run.Shown("frmCameraMain.txtFocLen"), "12");
    }
    if (step == 18) {
      EXPECT_EQ(model[i].boxes, std::vector<std::string>{"Focal length\nMinimum allowed 6mm"});
      EXPECT_EQ(run.Shown("frmCameraMain.txtFocLen"), "6");
      EXPECT_EQ(QApplication::focusWidget(), focal);
      EXPECT_EQ(static_cast<QLineEdit*>(focal)->selectedText(), "6");
    }
    if (step == 18) angle_of_6mm = run.Shown("frmCameraMain.lblAOV");
    if (step == 19) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtFocLen"), "60");
      EXPECT_EQ(run.Shown("frmCameraMain.lblAOV"), angle_of_6mm);
    }
    if (step == 20) {
      EXPECT_NE(run.Shown("frmCameraMain.lblAOV"), angle_of_6mm);
      EXPECT_NE(QApplication::focusWidget(), focal);
      EXPECT_FALSE(ShowsFocusRing(focal));
    }
    if (step == 21) {
      EXPECT_EQ(run.Widget("frmCameraMain.cboAperture")->property("currentText").toString(), "f8");
    }
    if (step == 24 || step == 26) {
      ASSERT_EQ(model[i].boxes.size(), 1u);
      EXPECT_EQ(model[i].boxes[0].rfind("Distance\nMinimum allowed ", 0), 0u) << model[i].boxes[0];
      EXPECT_EQ(QApplication::focusWidget(), dist);
      EXPECT_EQ(run.Shown("frmCameraMain.txtFocLen"), "60");
      EXPECT_EQ(run.Widget("frmCameraMain.cboAperture")->property("currentText").toString(), "f8");
    }
    if (step == 27) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "2é");
    }
    if (step == 28) {
      EXPECT_EQ(run.Shown("frmCameraMain.txtDist"), "2");
      EXPECT_NE(run.Shown("frmCameraMain.lblNearFoc"), "------");
    }
  }
  // Each box went away with Return, whose release then reached the field
  // and started nothing.
  for (const std::string& control : run.ReturnReleases()) {
    EXPECT_TRUE(control == "txtDist" || control == "txtFocLen") << control;
  }
}

}  // namespace
