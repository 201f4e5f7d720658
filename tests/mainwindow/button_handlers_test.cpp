// The push buttons: aperture scales, spin and step buttons, "Calc", "Quit"
// and "Help".
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

#include "framework/files.h"
#include "main_window_fixture.h"
#include "tests/support/settings_folder.h"
#include "tests/support/temporary_folder.h"

namespace {

namespace fs = std::filesystem;

// One scale switch: the scale the window starts in, the stop picked, the scale button pressed and
// the stop then shown.
struct ScaleCase {
  bool start_in_half_stops;
  std::string from;
  std::string button;  // "1/2" or "1/3"
  std::string to;
};

// Names a failing case in gtest output by its starting stop and button.
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.from + " " + c.button; }

class ApertureScaleTest : public MainWindowTest, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(ApertureScaleTest, ReselectsTheNearestStop) {
  const ScaleCase& c = GetParam();
  frmCameraMain& w = Open();
  // Cases like f9.5 exist only on the half scale, so the button is pressed before the pick.
  if (c.start_in_half_stops) w.cmdApHalf->Press();
  Pick(w.cboAperture, c.from);
  ASSERT_EQ(w.cboAperture->Text(), c.from);

  // Only "1/2" selects the half scale; any other text presses the thirds button.
  const bool half = c.button == "1/2";
  (half ? w.cmdApHalf : w.cmdApThirds)->Press();

  // The list reselects the stop nearest the old one: f7.1 becomes f6.7, f9.5 becomes f10.1, and
  // stops on both scales such as f8 and f22 stay.
  EXPECT_EQ(w.cboAperture->Text(), c.to);
  // 27 half stops against 40 third stops; the bold button marks the scale in use.
  EXPECT_EQ(w.cboAperture->ListCount(), half ? 27 : 40);
  EXPECT_EQ(w.cmdApHalf->Bold(), half);
  EXPECT_EQ(w.cmdApThirds->Bold(), !half);
  // The switch computes again, so the angle of view is not the placeholder "------".
  EXPECT_NE(w.lblAOV->Text(), "------");
}

INSTANTIATE_TEST_SUITE_P(
    Stops, ApertureScaleTest,
    ::testing::Values(ScaleCase{false, "f5.6", "1/2", "f5.6"}, ScaleCase{false, "f8", "1/2", "f8"},
                      ScaleCase{false, "f7.1", "1/2", "f6.7"}, ScaleCase{false, "f12.3", "1/2", "f11"},
                      ScaleCase{false, "f90", "1/2", "f90"}, ScaleCase{true, "f9.5", "1/3", "f10.1"},
                      ScaleCase{true, "f6.7", "1/3", "f7.1"}, ScaleCase{true, "f13", "1/3", "f13.9"},
                      ScaleCase{false, "f22", "1/3", "f22"}, ScaleCase{true, "f22", "1/2", "f22"}),
    [](const auto& info) { return CaseName(info.param.from + "_" + info.param.button); });

// The computation after the switch must use f6.7, not the f7.1 picked before.
TEST_F(MainWindowTest, HalfStopsComputeWithTheReselectedStop) {
  frmCameraMain& w = Open();
  Pick(w.cboAperture, "f7.1");
  w.cmdApHalf->Press();

  // f6.7 at infinity: the hyperfocal distance is the near limit.
  EXPECT_EQ(w.lblNearFoc->Text(), "11.22 m");
}

// Each press steps by 1 mm; the 8 x 10in minimum is 7 mm, so reaching 7 gives no message.
TEST_F(MainWindowTest, FocalLengthSpinButtonsHaveNoBoundsOfTheirOwn) {
  frmCameraMain& w = Open({.format = "8 x 10in"});
  Pick(w.cboFocLen, "Man");
  w.txtFocLen->UserEdit("8");
  w.spinFLu->Press();
  EXPECT_EQ(w.txtFocLen->Text(), "9");
  w.spinFLd->Press();
  w.spinFLd->Press();
  EXPECT_TRUE(Messages().empty());
  EXPECT_EQ(w.txtFocLen->Text(), "7");

  w.spinFLd->Press();  // 6 mm: the computation's check brings it back

  EXPECT_EQ(Messages(), std::vector<std::string>{"Focal length\nMinimum allowed 7mm"});
  EXPECT_EQ(w.txtFocLen->Text(), "7");
}

TEST_F(MainWindowTest, FocalLengthPlusBeyondThe32BitRangeIsAboveTheMaximum) {
  frmCameraMain& w = Open();
  Pick(w.cboFocLen, "Man");
  w.txtFocLen->UserEdit("99999999999");  // pasted: no key release, no check yet

  // Stepping up from 99999999999 stays above the 32-bit range and must still be judged above the
  // 2478 mm maximum.
  w.spinFLu->Press();

  EXPECT_EQ(Messages(), std::vector<std::string>{"Focal length\nMaximum Allowed 2478mm"});
  EXPECT_EQ(w.txtFocLen->Text(), "2478");
}

// What the distance field holds at the moment a message box appears.
class DistanceSpinTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    backend.on_event = [this](const std::string& kind, const std::string&) {
      // window_ stays null until the test sets it after Open, so message boxes while opening are
      // not recorded.
      if (kind == "msgbox" && window_) at_message_.push_back(window_->txtDist->Text());
    };
  }
  frmCameraMain* window_ = nullptr;
  std::vector<std::string> at_message_;
};

TEST_F(DistanceSpinTest, MetresGoBelowZeroAndTheCheckCorrects) {
  frmCameraMain& w = Open();
  window_ = &w;
  Pick(w.cboDistance, "Man");
  w.txtDist->SetText("0.10");

  // One step down from 0.10 is 0.25 m, giving -0.15.
  w.spinDd->Press();

  // The field shows -0.15 while the message is up: the step is written first and the check
  // corrects it afterwards.
  EXPECT_EQ(at_message_, std::vector<std::string>{"-0.15"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Distance\nMinimum allowed 0.25m"});
  EXPECT_EQ(w.txtDist->Text(), "0.25");
}

TEST_F(DistanceSpinTest, MetresGoAboveOneHundredAndTheCheckCorrects) {
  frmCameraMain& w = Open();
  window_ = &w;
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("99.9");

  w.spinDu->Press();

  // 99.9 plus 0.25 gives 100.15; the corrected 100.00 then computes a near limit of 8.63 m.
  EXPECT_EQ(at_message_, std::vector<std::string>{"100.15"});
  EXPECT_EQ(w.txtDist->Text(), "100.00");
  EXPECT_EQ(w.lblNearFoc->Text(), "8.63 m");
}

TEST_F(DistanceSpinTest, FeetStopAtZero) {
  frmCameraMain& w = Open({.units = "feet"});
  window_ = &w;
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("0'10");
  ASSERT_TRUE(Messages().empty());

  // 10 in minus 1 ft would be negative; the text would lose its sign.
  w.spinDd->Press();

  // In feet the step stops at 0'0, still below the 0'10 minimum, so the check reports and restores
  // 0'10.
  EXPECT_EQ(at_message_, std::vector<std::string>{"0'0"});
  EXPECT_EQ(Messages(), std::vector<std::string>{"Distance\nMinimum allowed 0'10"});
  EXPECT_EQ(w.txtDist->Text(), "0'10");
}

// after_up follows one up press; after_down follows two down presses, one step below the start.
struct StepCase {
  std::string units;
  int button;
  std::string start;
  std::string after_up;
  std::string after_down;
};

void PrintTo(const StepCase& c, std::ostream* os) { *os << c.units + " " + std::to_string(c.button) + " " + c.start; }

class StepButtonTest : public MainWindowTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(StepButtonTest, ChoosesTheStepAndOnlyMarksTheButton) {
  const StepCase& c = GetParam();
  frmCameraMain& w = Open({.units = c.units});
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit(c.start);
  const Results before = Shown(w);
  fw::PushButton* buttons[] = {w.DistanceSelect0, w.DistanceSelect1, w.DistanceSelect2};

  buttons[c.button]->Press();

  // Choosing a step computes nothing: the results are unchanged.
  EXPECT_EQ(Shown(w), before);
  // The streamed index names the failing button.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(buttons[i]->Bold(), i == c.button) << i;
  w.spinDu->Press();
  EXPECT_EQ(w.txtDist->Text(), c.after_up);
  // Example: from 2 with a 0.05 step, up gives 2.05 and two downs give 1.95; in feet "3'7 1/2"
  // keeps its half inch.
  w.spinDd->Press();
  w.spinDd->Press();
  EXPECT_EQ(w.txtDist->Text(), c.after_down);
  EXPECT_TRUE(Messages().empty());
}

// Buttons 0 to 2 step 0.05, 0.25 and 1 m in metres and 2 in, 1 ft and 3 ft in feet.
INSTANTIATE_TEST_SUITE_P(
    BothUnits, StepButtonTest,
    ::testing::Values(StepCase{"metres", 0, "2", "2.05", "1.95"}, StepCase{"metres", 1, "2", "2.25", "1.75"},
                      StepCase{"metres", 2, "2", "3.00", "1.00"}, StepCase{"feet", 0, "5'0", "5'2", "4'10"},
                      StepCase{"feet", 1, "5'0", "6'0", "4'0"}, StepCase{"feet", 2, "5'0", "8'0", "2'0"},
                      StepCase{"feet", 0, "3'7 1/2", "3'9 1/2", "3'5 1/2"}),
    [](const auto& info) {
      return CaseName(info.param.units + "_" + std::to_string(info.param.button) + "_" + info.param.start);
    });

// A person sees the three step buttons as one column: alike and evenly
// spaced, with a gap between them.
TEST_F(MainWindowTest, StepButtonsStandAsAnEvenColumnOfEqualButtons) {
  frmCameraMain& w = Open();
  const fw::Box& first = w.DistanceSelect0->GetBox();
  const fw::Box& second = w.DistanceSelect1->GetBox();
  const fw::Box& third = w.DistanceSelect2->GetBox();

  for (const fw::Box* b : {&second, &third}) {
    EXPECT_EQ(b->left, first.left);
    EXPECT_EQ(b->width, first.width);
    EXPECT_EQ(b->height, first.height);
  }
  // Equal gaps between tops, and a gap larger than a height keeps the buttons apart.
  EXPECT_EQ(third.top - second.top, second.top - first.top);
  EXPECT_GT(second.top - first.top, first.height);
}

TEST_F(MainWindowTest, CalcComputesWithoutClearingFirst) {
  frmCameraMain& w = Open();
  std::vector<std::string> shown_at_message;
  backend.on_event = [&](const std::string& kind, const std::string&) {
    if (kind == "msgbox") shown_at_message.push_back(w.lblNearFoc->Text());
  };
  Pick(w.cboCOC, "Man");
  // 0.5 is above the 0.0666 maximum, so Calc raises a message.
  w.txtCOC->UserEdit("0.5");

  w.cmdCalc->Press();

  // The hand entry started from the automatic value as its field shows it,
  // 0.0333: the results of that entry stand while the message is up.
  EXPECT_EQ(shown_at_message, std::vector<std::string>{"9.38 m"});
  // The corrected maximum is the value computed with: a near limit of 4.69 m.
  EXPECT_EQ(w.txtCOC->Text(), "0.0666");
  EXPECT_EQ(w.lblNearFoc->Text(), "4.69 m");
}

TEST_F(MainWindowTest, QuitEndsTheProgramWithoutWritingTheSettings) {
  // The test gets its own settings folder, which must still be empty after Quit.
  const PrivateSettingsFolder prefs;
  frmCameraMain& w = Open();

  w.cmdQuit->Press();

  // Quit goes through the backend with exit code 0.
  EXPECT_TRUE(backend.QuitCalled());
  EXPECT_EQ(backend.QuitCode(), 0);
  EXPECT_TRUE(fs::is_empty(prefs.Path()));
}

class HelpTest : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    // The executable directory is where the help document is looked up; it is saved here and
    // restored in TearDown so later tests see the previous one.
    saved_ = fw::ExecutableDir();
    fw::SetExecutableDir(dir_);
  }
  void TearDown() override {
    fw::SetExecutableDir(saved_);
    MainWindowTest::TearDown();
  }
  // Only a header line is written; the document need only exist.
  void PutHelpDocument() { std::ofstream(dir_ / "Quendrix322.pdf") << "%PDF-1.4\n"; }

  fs::path saved_;
  // folder_ is declared before dir_ because members initialize in declaration order and dir_ is
  // read from it.
  const TemporaryFolder folder_{"qx-mw-help-"};
  const fs::path dir_ = folder_.Path();
};

TEST_F(HelpTest, OpensTheHelpDocument) {
  PutHelpDocument();
  frmCameraMain& w = Open();

  w.cmdhelp->Press();

  // The launch must be the only logged backend action, naming the document in the executable
  // directory.
  EXPECT_EQ(backend.Log(), std::vector<std::string>{"launch " + (dir_ / "Quendrix322.pdf").string()});
}

TEST_F(HelpTest, MissingDocumentIsReported) {
  frmCameraMain& w = Open();

  w.cmdhelp->Press();

  ASSERT_EQ(Messages().size(), 1u);
  // Without the document one message names the file.
  EXPECT_NE(Messages()[0].find("Quendrix322.pdf"), std::string::npos);
}

TEST_F(HelpTest, DocumentThatCannotBeOpenedIsReported) {
  PutHelpDocument();
  // With launching failing the document exists but the same single message names it.
  backend.launch_succeeds = false;
  frmCameraMain& w = Open();

  w.cmdhelp->Press();

  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("Quendrix322.pdf"), std::string::npos);
}

}  // namespace
