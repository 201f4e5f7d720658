// The range checks of the values typed by hand: their messages, the field
// texts and focus afterwards, the fallbacks of texts that are no number, and
// the corrections that the computation in progress goes on with.
#include <ostream>

#include "main_window_fixture.h"

namespace {

enum class Field { CircleOfConfusion, FocalLength, Distance };

struct CheckCase {
  std::string name;
  Settings settings;
  Field field;
  std::string typed;
  std::string message;  // "" when the value passes
  std::string field_after;
};

void PrintTo(const CheckCase& c, std::ostream* os) { *os << c.name; }

class RangeCheckTest : public MainWindowTest, public ::testing::WithParamInterface<CheckCase> {};

TEST_P(RangeCheckTest, ReportsOnceAndPutsTheLimitIntoTheField) {
  const CheckCase& c = GetParam();
  frmCameraMain& w = Open(c.settings);
  fw::TextField* field = nullptr;
  switch (c.field) {
    case Field::CircleOfConfusion:
      field = w.txtCOC;
      Pick(w.cboCOC, "Man");
      w.txtCOC->UserEdit(c.typed);
      w.cmdCalc->SetFocus();
      w.cmdCalc->Press();
      break;
    case Field::FocalLength:
      field = w.txtFocLen;
      Pick(w.cboFocLen, "Man");
      TypeFocalLength(w, c.typed);
      // A value below the minimum is judged once the entry is finished.
      w.txtFocLen->UserReturnKey();
      break;
    case Field::Distance:
      field = w.txtDist;
      Pick(w.cboDistance, "Man");
      w.txtDist->UserEdit(c.typed);
      w.txtDist->UserReturnKey();
      break;
  }

  if (c.message.empty()) {
    EXPECT_TRUE(Messages().empty());
  } else {
    EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
    EXPECT_EQ(w.Focus(), field);
  }
  EXPECT_EQ(field->Text(), c.field_after);
  EXPECT_NE(w.lblAOV->Text(), "------");
}

const Settings kFeet{.units = "feet"};
const Settings kSmallSensor{.format = "1/3.6in"};

INSTANTIATE_TEST_SUITE_P(
    Messages, RangeCheckTest,
    ::testing::Values(
        CheckCase{"CocAboveMaximum",
                  {},
                  Field::CircleOfConfusion,
                  "0.07",
                  "Circle of confusion\nMaximum Allowed 0.0666",
                  "0.0666"},
        CheckCase{"CocBelowMinimum",
                  {},
                  Field::CircleOfConfusion,
                  "0.01",
                  "Circle of confusion\nMinimum allowed 0.0167",
                  "0.0167"},
        CheckCase{"CocAtUpperLimit", {}, Field::CircleOfConfusion, "0.0666", "", "0.0666"},
        CheckCase{"CocAtLowerLimit", {}, Field::CircleOfConfusion, "0.0167", "", "0.0167"},
        // Limits whose single-precision values lie a hair inside their texts:
        // the texts the messages show pass when typed back.
        CheckCase{"SmallSensorUpperLimitPasses", kSmallSensor, Field::CircleOfConfusion, "0.0077", "", "0.0077"},
        CheckCase{"SmallSensorLowerLimitPasses", kSmallSensor, Field::CircleOfConfusion, "0.002", "", "0.002"},
        CheckCase{"SmallSensorCocAboveMaximum", kSmallSensor, Field::CircleOfConfusion, "0.0078",
                  "Circle of confusion\nMaximum Allowed 0.0077", "0.0077"},
        CheckCase{"SmallSensorCocBelowMinimum", kSmallSensor, Field::CircleOfConfusion, "0.0019",
                  "Circle of confusion\nMinimum allowed 0.0020", "0.0020"},
        CheckCase{"FocalBelowMinimum", {}, Field::FocalLength, "0.5", "Focal length\nMinimum allowed 1mm", "1"},
        CheckCase{"FocalAboveMaximum", {}, Field::FocalLength, "3000", "Focal length\nMaximum Allowed 2478mm", "2478"},
        CheckCase{"FocalFractionBelowTheNextMillimetre", {}, Field::FocalLength, "2478.9", "", "2478.9"},
        CheckCase{"FocalAboveMaximumBeyond32Bits",
                  {},
                  Field::FocalLength,
                  "99999999999",
                  "Focal length\nMaximum Allowed 2478mm",
                  "2478"},
        CheckCase{"FocalBelowMinimumBeyond32Bits",
                  {},
                  Field::FocalLength,
                  "-99999999999",
                  "Focal length\nMinimum allowed 1mm",
                  "1"},
        CheckCase{"DistanceAboveMaximum", {}, Field::Distance, "150", "Distance\nMaximum Allowed 100.00m", "100.00"},
        CheckCase{"DistanceAtMaximum", {}, Field::Distance, "100", "", "100"},
        CheckCase{
            "DistanceJustAboveMaximum", {}, Field::Distance, "100.01", "Distance\nMaximum Allowed 100.00m", "100.00"},
        CheckCase{"DistanceBelowMinimum", {}, Field::Distance, "0.1", "Distance\nMinimum allowed 0.25m", "0.25"},
        CheckCase{"DistanceAtMinimum", {}, Field::Distance, "0.25", "", "0.25"},
        // Pasted from a spreadsheet cell: a number, not a fallback to infinity.
        CheckCase{"DistanceWithLineEnd", {}, Field::Distance, "4\r\n", "", "4\r\n"},
        CheckCase{"NegativeDistanceBelowMinimum", {}, Field::Distance, "-3", "Distance\nMinimum allowed 0.25m", "0.25"},
        CheckCase{"DistanceAboveMaximumInGerman",
                  {.language = "Deutsch"},
                  Field::Distance,
                  "150",
                  "Distanz\nZugelassenes Maximum 100.00m",
                  "100.00"},
        CheckCase{"FeetAboveMaximum", kFeet, Field::Distance, "400", "Distance\nMaximum Allowed 330'", "330'"},
        CheckCase{"FeetAtMaximum", kFeet, Field::Distance, "330'", "", "330'"},
        CheckCase{"FeetBelowMinimum", kFeet, Field::Distance, "0'1", "Distance\nMinimum allowed 0'10", "0'10"},
        // In feet a text without digits is no fallback: it reads as 0.
        CheckCase{"EmptyFeetReadAsZero", kFeet, Field::Distance, "", "Distance\nMinimum allowed 0'10", "0'10"},
        CheckCase{"FeetWithoutDigitsReadAsZero", kFeet, Field::Distance, "abc", "Distance\nMinimum allowed 0'10",
                  "0'10"}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, CircleOfConfusionThatIsNoNumberFallsBackToAuto) {
  frmCameraMain& w = Open();
  Pick(w.cboCOC, "Man");
  w.txtCOC->UserEdit("x");
  w.cmdCalc->Press();

  EXPECT_EQ(w.cboCOC->Text(), "Auto");
  EXPECT_EQ(w.txtCOC->Text(), "");
  EXPECT_FALSE(w.txtCOC->Visible());
  EXPECT_FALSE(w.cmdCalc->Visible());
  EXPECT_TRUE(w.cboResolution->Visible());
  EXPECT_EQ(Shown(w), (Results{"47°", "9.40 m", "Infinity", "------", "------", "------"}));
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, FocalLengthThatIsNoNumberFallsBackToFiveMillimetres) {
  frmCameraMain& w = Open();
  Pick(w.cboFocLen, "Man");
  TypeFocalLength(w, "5x");
  // A key release on a text that is no number leaves the results alone.
  EXPECT_EQ(w.lblNearFoc->Text(), "9.40 m");

  Pick(w.cboAperture, "f5.6");

  EXPECT_EQ(w.cboFocLen->Text(), "5mm");
  // The hidden field holds the preset's number, so later checks pass.
  EXPECT_EQ(w.txtFocLen->Text(), "5");
  EXPECT_FALSE(w.txtFocLen->Visible());
  EXPECT_FALSE(w.spinFLu->Visible());
  EXPECT_EQ(w.lblAOV->Text(), "154°");
  EXPECT_TRUE(Messages().empty());
}

// Finishing the entry judges only a number: the text waits, in the manual
// mode, for the next computation started elsewhere.
TEST_F(MainWindowTest, ReturnOnAFocalLengthThatIsNoNumberKeepsItsTextAndMode) {
  frmCameraMain& w = Open();
  Pick(w.cboFocLen, "Man");
  TypeFocalLength(w, "5x");
  w.txtFocLen->UserReturnKey();

  EXPECT_EQ(w.cboFocLen->Text(), "Man");
  EXPECT_EQ(w.txtFocLen->Text(), "5x");
  EXPECT_TRUE(w.txtFocLen->Visible());
  EXPECT_TRUE(w.spinFLu->Visible());
  EXPECT_EQ(w.lblNearFoc->Text(), "9.40 m");
  EXPECT_TRUE(Messages().empty());
}

// A focal length below the format's minimum waits, without results, for the
// end of the entry; the minimum itself computes at its key release.
struct FocalKeyCase {
  std::string typed;
  std::string near;
};

void PrintTo(const FocalKeyCase& c, std::ostream* os) { *os << c.typed; }

class FocalLengthAtTheMinimumTest : public MainWindowTest, public ::testing::WithParamInterface<FocalKeyCase> {};

TEST_P(FocalLengthAtTheMinimumTest, ComputesAtOnceOnlyFromTheMinimumUp) {
  frmCameraMain& w = Open({.format = "18 x 24cm"});
  Pick(w.cboFocLen, "Man");
  TypeFocalLength(w, GetParam().typed);

  EXPECT_EQ(w.lblNearFoc->Text(), GetParam().near);
  EXPECT_EQ(w.txtFocLen->Text(), GetParam().typed);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(EighteenByTwentyFour, FocalLengthAtTheMinimumTest,
                         ::testing::Values(FocalKeyCase{"5", "------"}, FocalKeyCase{"6", "0.02 m"},
                                           FocalKeyCase{"7", "0.03 m"}),
                         [](const auto& info) { return "Typed" + info.param.typed; });

TEST_F(MainWindowTest, DistanceThatIsNoNumberFallsBackToInfinityAndComputesAsInfinity) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("5");
  ASSERT_EQ(w.lblDepth->Text(), "7.35 m");

  w.txtDist->UserEdit("abc");
  w.txtDist->UserReturnKey();

  EXPECT_EQ(w.cboDistance->Text(), "Infinity");
  EXPECT_EQ(w.txtDist->Text(), "");
  EXPECT_FALSE(w.txtDist->Visible());
  EXPECT_FALSE(w.spinDd->Visible());
  EXPECT_EQ(Shown(w), (Results{"47°", "9.40 m", "Infinity", "------", "------", "------"}));
  EXPECT_TRUE(Messages().empty());
}

// Corrections the computation in progress already uses: 150 m as 100 m, and
// in feet 400 ft as 330 ft and 0'1 as 0'10.
struct CorrectionCase {
  std::string name;
  Settings settings;
  std::string typed;
  std::string corrected;
  float stored;
};

void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.name; }

class CorrectionInUseTest : public MainWindowTest, public ::testing::WithParamInterface<CorrectionCase> {};

TEST_P(CorrectionInUseTest, RunningComputationUsesTheCorrectedDistance) {
  const CorrectionCase& c = GetParam();
  frmCameraMain& reference = Open(c.settings);
  Pick(reference.cboDistance, "Man");
  reference.txtDist->UserEdit(c.corrected);
  const Results expected = Shown(reference);
  ASSERT_TRUE(Messages().empty());
  fw::Windows::Reset();
  RegisterMainWindow();

  frmCameraMain& w = Open(c.settings);
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit(c.typed);
  w.txtDist->UserReturnKey();

  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(w.txtDist->Text(), c.corrected);
  EXPECT_EQ(modCamera.sngDist, c.stored);
  EXPECT_EQ(Shown(w), expected);
}

INSTANTIATE_TEST_SUITE_P(BothUnits, CorrectionInUseTest,
                         ::testing::Values(CorrectionCase{"Metres", {}, "150", "100.00", 100.0f},
                                           CorrectionCase{"FeetAbove", kFeet, "400", "330'", 330.0f},
                                           CorrectionCase{"FeetBelow", kFeet, "0'1", "0'10",
                                                          static_cast<float>(10.0 / 12)}),
                         [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, FeetCorrectionChangesTheResultsShown) {
  // 330 ft shows a near limit of 28'4; 400 ft would show 28'9.
  frmCameraMain& w = Open(kFeet);
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("400");

  EXPECT_EQ(w.lblNearFoc->Text(), "28'4");
}

// A corrected minimum passes the check itself, so the next computation does
// not report it again: 15 mm gives 0.075 m, which "0.00" would write as 0.07;
// 80 mm gives 0.40 m, which passes as it is; 8 mm gives 0.04 m, 1 9/16 in,
// which half inches would write as 0'1 1/2.
struct MinimumCase {
  std::string name;
  std::string units;
  std::string format;
  std::string message;
  std::string corrected;
};

void PrintTo(const MinimumCase& c, std::ostream* os) { *os << c.name; }

class CorrectedMinimumTest : public MainWindowTest, public ::testing::WithParamInterface<MinimumCase> {};

TEST_P(CorrectedMinimumTest, IsNotReportedAgain) {
  const MinimumCase& c = GetParam();
  frmCameraMain& w = Open({.units = c.units});
  Pick(w.cboFilmFormat, c.format);
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit(c.units == "feet" ? "0'0" : "0.01");
  w.txtDist->UserReturnKey();
  ASSERT_EQ(Messages(), std::vector<std::string>{c.message});
  EXPECT_EQ(w.txtDist->Text(), c.corrected);

  Pick(w.cboAperture, "f11");
  w.spinDu->Press();
  w.spinDd->Press();

  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(w.txtDist->Text(), c.corrected);
}

INSTANTIATE_TEST_SUITE_P(
    BothUnits, CorrectedMinimumTest,
    ::testing::Values(MinimumCase{"Metres", "metres", "2/3in", "Distance\nMinimum allowed 0.08m", "0.08"},
                      MinimumCase{"MetresExact", "metres", "6 x 6cm", "Distance\nMinimum allowed 0.40m", "0.40"},
                      MinimumCase{"Feet", "feet", "1/2.7in", "Distance\nMinimum allowed 0'2", "0'2"}),
    [](const auto& info) { return info.param.name; });

}  // namespace
