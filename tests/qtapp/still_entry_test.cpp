// A click where nothing takes clicks (a label, the logo) leaves a person's
// entry in progress alone on the real window: only a control that can be
// used finishes it.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "tests/qtapp/program_runs.h"

namespace {

// A left click at the middle of the control, delivered to the window as the
// platform delivers it, so that it lands on what is on top there; the logo
// is disabled, so a click on the widget itself would not show it.
void ClickThroughTheWindow(QtRun& run, const std::string& control) {
  QWidget* widget = run.Widget(control);
  ASSERT_NE(widget, nullptr) << control;
  ASSERT_TRUE(widget->isVisible()) << control;
  QWidget* top = widget->window();
  const QPoint at = widget->mapTo(top, widget->rect().center());
  ASSERT_EQ(top->childAt(at), widget) << control << " is not on top at its middle";
  QTest::mouseClick(top->windowHandle(), Qt::LeftButton, Qt::NoModifier, at);
  QCoreApplication::processEvents();
}

TEST(RealProgram, AClickOnALabelOrTheLogoDoesNotFinishTheEntry) {
  QtRun run;
  run.Do(Press("frmAbout.cmdOK"));
  run.Do(Pick("frmCameraMain.cboDistance", "Man"));
  // Too near: it waits until the entry is finished.
  EXPECT_TRUE(run.Do(Type("frmCameraMain.txtDist", "0.1")).boxes.empty());
  QWidget* dist = run.Widget("frmCameraMain.txtDist");

  for (const char* control : {"frmCameraMain.lblDistance", "frmCameraMain.lblNearFoc", "frmCameraMain.Softlogo"}) {
    SCOPED_TRACE(control);
    ClickThroughTheWindow(run, control);
    EXPECT_EQ(run.Shown("frmCameraMain.txtDist").toStdString(), "0.1");
    EXPECT_EQ(run.Shown("frmCameraMain.lblNearFoc").toStdString(), "------");
    EXPECT_EQ(QApplication::focusWidget(), dist);
  }

  // The entry was still in progress: Return finishes it, with its one box.
  const Outcome finished = run.Do(Enter("frmCameraMain.txtDist"));
  EXPECT_EQ(finished.boxes, std::vector<std::string>{"Distance\nMinimum allowed 0.25m"});
  EXPECT_EQ(run.Shown("frmCameraMain.txtDist").toStdString(), "0.25");
  EXPECT_FALSE(run.Backend().Failed());
}

}  // namespace
