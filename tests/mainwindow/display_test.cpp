// The results as the window shows them, sentinels included, in metres and in
// feet; the diffraction warning; a person's change of format or resolution.
#include <ostream>

#include "main_window_fixture.h"

namespace {

// 35mm, 4 lines per mm, automatic circle of confusion, 50 mm, f8.
struct DisplayCase {
  std::string name;
  std::string units;
  std::string distance_row;  // "Hyperfocal distance", "Infinity" or "Man"
  std::string typed;         // the manual distance, when the row is "Man"
  Results shown;
};

void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.name; }

class ResultDisplayTest : public MainWindowTest, public ::testing::WithParamInterface<DisplayCase> {};

TEST_P(ResultDisplayTest, ShowsResultsAndSentinels) {
  const DisplayCase& c = GetParam();
  frmCameraMain& w = Open({.units = c.units});
  if (c.distance_row != "Infinity") Pick(w.cboDistance, c.distance_row);
  if (!c.typed.empty()) w.txtDist->UserEdit(c.typed);

  EXPECT_EQ(Shown(w), c.shown);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    BothUnits, ResultDisplayTest,
    ::testing::Values(
        DisplayCase{"HyperfocalMetres",
                    "metres",
                    "Hyperfocal distance",
                    "",
                    {"47°", "4.70 m", "Infinity", "------", "6.73 m", "4.49 m"}},
        DisplayCase{"FiveMetres", "metres", "Man", "5", {"47°", "3.28 m", "10.63 m", "7.35 m", "3.56 m", "2.38 m"}},
        // Beyond the hyperfocal distance: no finite depth, yet a field size.
        DisplayCase{
            "FiftyMetres", "metres", "Man", "50", {"47°", "7.95 m", "Infinity", "------", "35.96 m", "23.98 m"}},
        // The near limit held as 8.04500008 shows rounded up.
        DisplayCase{
            "FiftyFourMetres", "metres", "Man", "53.98", {"47°", "8.05 m", "Infinity", "------", "38.83 m", "25.89 m"}},
        DisplayCase{
            "HyperfocalFeet", "feet", "Hyperfocal distance", "", {"47°", "15'5", "Infinity", "------", "22'1", "14'9"}},
        DisplayCase{
            "SixteenFeetFiveInches", "feet", "Man", "16'5", {"47°", "10'9", "34'11", "24'2", "11'8", "7'9 1/2"}},
        DisplayCase{"OneMetreInFeet", "feet", "Man", "3'3 1/2", {"47°", "3'", "3'8", "0'8", "2'3", "1'6"}}),
    [](const auto& info) { return info.param.name; });

TEST_F(MainWindowTest, HyperfocalModeWritesBothDistanceFields) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Hyperfocal distance");

  EXPECT_TRUE(w.txtHFDist->Visible());
  EXPECT_EQ(w.txtHFDist->Text(), "9.40");
  EXPECT_FALSE(w.txtDist->Visible());
  EXPECT_EQ(w.txtDist->Text(), "9.40");
  EXPECT_FALSE(w.spinDu->Visible());
}

TEST_F(MainWindowTest, HyperfocalFieldInFeet) {
  frmCameraMain& w = Open({.units = "feet"});
  Pick(w.cboDistance, "Hyperfocal distance");

  EXPECT_EQ(w.txtHFDist->Text(), "30'10");
  EXPECT_EQ(w.txtDist->Text(), "30'10");
}

// The hyperfocal field follows every computation in hyperfocal mode, also
// one that no list started. Each case starts at 50 mm, f8 (9.40) with the
// manual focal length chosen.
enum class NoListAction { TypedFocalLength, FocalPlus, FocalMinus, HalfStops, ThirdStops };

struct RefreshCase {
  std::string name;
  NoListAction action;
  std::string hyperfocal;
};

void PrintTo(const RefreshCase& c, std::ostream* os) { *os << c.name; }

class HyperfocalRefreshTest : public MainWindowTest, public ::testing::WithParamInterface<RefreshCase> {};

TEST_P(HyperfocalRefreshTest, ShowsTheNewHyperfocalDistance) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Hyperfocal distance");
  Pick(w.cboFocLen, "Man");
  ASSERT_EQ(w.txtHFDist->Text(), "9.40");

  switch (GetParam().action) {
    case NoListAction::TypedFocalLength:
      TypeFocalLength(w, "100");
      break;
    case NoListAction::FocalPlus:
      w.spinFLu->Press();
      break;
    case NoListAction::FocalMinus:
      w.spinFLd->Press();
      break;
    case NoListAction::HalfStops:
      Pick(w.cboAperture, "f7.1");
      w.cmdApHalf->Press();  // f6.7
      break;
    case NoListAction::ThirdStops:
      w.cmdApHalf->Press();
      Pick(w.cboAperture, "f9.5");
      w.cmdApThirds->Press();  // f10.1
      break;
  }

  EXPECT_EQ(w.txtHFDist->Text(), GetParam().hyperfocal);
}

INSTANTIATE_TEST_SUITE_P(NoList, HyperfocalRefreshTest,
                         ::testing::Values(RefreshCase{"TypedFocalLength", NoListAction::TypedFocalLength, "37.58"},
                                           RefreshCase{"FocalPlus", NoListAction::FocalPlus, "9.77"},
                                           RefreshCase{"FocalMinus", NoListAction::FocalMinus, "9.02"},
                                           RefreshCase{"HalfStops", NoListAction::HalfStops, "11.22"},
                                           RefreshCase{"ThirdStops", NoListAction::ThirdStops, "7.44"}),
                         [](const auto& info) { return info.param.name; });

// The feet shown come from the metres through a factor held in single
// precision: 85 mm at f5.6 and 50'10 has its far limit at 84'5 (the factor
// in double precision would show 84'6).
TEST_F(MainWindowTest, FeetFactorIsHeldInSinglePrecision) {
  frmCameraMain& w = Open({.units = "feet"});
  Pick(w.cboFocLen, "Man");
  TypeFocalLength(w, "85");
  Pick(w.cboAperture, "f5.6");
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("50'10");

  EXPECT_EQ(w.lblFarFoc->Text(), "84'5");
}

// A typed distance with no limits: at or within twice the focal length the
// run ends early and the module keeps the run before's limits; at or within
// the focal length the magnification is not positive. Neither may show as
// this distance's limits.
TEST_F(MainWindowTest, TypedDistanceWithoutLimitsShowsNoValues) {
  frmCameraMain& w = Open();
  Pick(w.cboFocLen, "1000mm");
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("5");
  const Results at_five_metres{"2°", "4.99 m", "5.01 m", "0.01 m", "0.14 m", "0.10 m"};
  ASSERT_EQ(Shown(w), at_five_metres);
  const Results no_limits{"2°", "------", "------", "------", "------", "------"};

  // Twice the focal length away: a magnification of 1 ends the run after the
  // angle of view and the hyperfocal distance; the module keeps the 5 m run's
  // limits and field.
  w.txtDist->UserEdit("2");
  EXPECT_EQ(Shown(w), no_limits);
  EXPECT_NEAR(modCamera.sngHFDistance, 3758.09, 0.01);
  EXPECT_NEAR(modCamera.sngNearFocus, 4.99, 0.005);
  EXPECT_NEAR(modCamera.sngImageWidth, 0.144, 0.001);

  // Nearer than the focal length: a negative magnification, the module's
  // far limit and total depth -1, a near limit that means nothing.
  w.txtDist->UserEdit("0.5");
  EXPECT_EQ(Shown(w), no_limits);
  EXPECT_NEAR(modCamera.sngNearFocus, 0.5, 0.001);
  EXPECT_EQ(modCamera.sngFarFocus, engine::kFarAtInfinity);
  EXPECT_EQ(modCamera.sngTotalDepth, engine::kNoDepthNoField);
  EXPECT_EQ(modCamera.sngHFDistance, 0);

  // At the focal length itself the magnification is 0.
  w.txtDist->UserEdit("1");
  EXPECT_EQ(Shown(w), no_limits);

  w.txtDist->UserEdit("5");
  EXPECT_EQ(Shown(w), at_five_metres);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, TypedDistanceWithoutLimitsInFeet) {
  frmCameraMain& w = Open({.units = "feet"});
  Pick(w.cboFocLen, "1000mm");
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("6'");  // 1.83 m, within twice the focal length
  EXPECT_EQ(Shown(w), (Results{"2°", "------", "------", "------", "------", "------"}));
}

// Focused at the hyperfocal distance, a run that ends early still shows what
// the module holds: only a typed distance shows no limits.
TEST_F(MainWindowTest, HyperfocalRunThatEndsEarlyKeepsItsDisplay) {
  frmCameraMain& w = Open();
  Pick(w.cboAperture, "f90");
  Pick(w.cboFocLen, "Man");
  Pick(w.cboDistance, "Hyperfocal distance");
  TypeFocalLength(w, "10");
  const Results at_ten_millimetres = Shown(w);
  ASSERT_EQ(at_ten_millimetres[1], "0.02 m");
  // 5 mm at f90: a hyperfocal distance of 8 mm, within twice the focal
  // length. The angle of view is the new run's.
  TypeFocalLength(w, "5");
  Results expected = at_ten_millimetres;
  expected[0] = "154°";
  EXPECT_EQ(Shown(w), expected);
  EXPECT_EQ(w.txtHFDist->Text(), "0.01");
}

TEST_F(MainWindowTest, ManualCircleOfConfusionIsTakenOverByCalc) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("5");
  Pick(w.cboCOC, "Man");
  EXPECT_TRUE(w.cmdCalc->Visible());
  EXPECT_FALSE(w.cboResolution->Visible());
  EXPECT_EQ(w.txtCOC->Text(), "0.0333");

  w.txtCOC->UserEdit("0.03");
  EXPECT_EQ(w.lblNearFoc->Text(), "3.28 m");  // typing alone computes nothing
  w.cmdCalc->Press();

  EXPECT_EQ(Shown(w), (Results{"47°", "3.39 m", "9.57 m", "6.17 m", "3.56 m", "2.38 m"}));
}

struct WarningCase {
  std::string aperture;
  bool shown;
  std::string text;
};

void PrintTo(const WarningCase& c, std::ostream* os) { *os << c.aperture; }

class DiffractionWarningTest : public MainWindowTest, public ::testing::WithParamInterface<WarningCase> {};

TEST_P(DiffractionWarningTest, FollowsTheAperture) {
  frmCameraMain& w = Open();
  Pick(w.cboAperture, GetParam().aperture);

  EXPECT_EQ(w.notOKbox->Visible(), GetParam().shown);
  if (GetParam().shown) {
    EXPECT_EQ(w.notOKbox->Text(), GetParam().text);
  }
}

// 35mm at 4 lines per mm: the limit is 24.9.
INSTANTIATE_TEST_SUITE_P(ThirtyFiveMillimetre, DiffractionWarningTest,
                         ::testing::Values(WarningCase{"f22", false, ""}, WarningCase{"f24.7", false, ""},
                                           WarningCase{"f27.7", true, " f/24.9"}, WarningCase{"f32", true, " f/24.9"}),
                         [](const auto& info) { return CaseName(info.param.aperture); });

// 2/3in at 4 lines per mm: the limit is exactly f6.3, a row of the list.
TEST_F(MainWindowTest, AnApertureEqualToTheLimitShowsNoWarning) {
  frmCameraMain& w = Open({.format = "2/3in"});
  Pick(w.cboAperture, "f6.3");
  EXPECT_FALSE(w.notOKbox->Visible());
  Pick(w.cboAperture, "f7.1");
  EXPECT_TRUE(w.notOKbox->Visible());
  EXPECT_EQ(w.notOKbox->Text(), " f/6.3");
}

TEST_F(MainWindowTest, WarningHidesAgainAndLosesItsToolTip) {
  frmCameraMain& w = Open();
  Pick(w.cboAperture, "f32");
  ASSERT_TRUE(w.notOKbox->Visible());
  Pick(w.cboAperture, "f22");

  EXPECT_FALSE(w.notOKbox->Visible());
  EXPECT_EQ(w.notOKbox->HelpTag(), "");
}

TEST_F(MainWindowTest, PersonChangesTheFormat) {
  frmCameraMain& w = Open();
  Pick(w.cboCOC, "Man");
  Pick(w.cboDistance, "Man");
  Pick(w.cboAperture, "f5.6");

  Pick(w.cboFilmFormat, "6 x 6cm");

  EXPECT_EQ(w.cboCOC->Text(), "Auto");
  EXPECT_FALSE(w.txtCOC->Visible());
  EXPECT_TRUE(w.cboResolution->Visible());
  EXPECT_FALSE(w.cmdCalc->Visible());
  EXPECT_EQ(w.cboDistance->Text(), "Infinity");
  EXPECT_FALSE(w.txtDist->Visible());
  EXPECT_FALSE(w.spinDu->Visible());
  EXPECT_FALSE(w.DistanceSelect1->Visible());
  EXPECT_EQ(w.cboFocLen->Text(), "80mm");
  EXPECT_EQ(w.txtFocLen->Text(), "80");
  EXPECT_FALSE(w.txtFocLen->Visible());
  EXPECT_EQ(w.cboAperture->Text(), "f8");
  EXPECT_EQ(Shown(w), (Results{"53°", "13.14 m", "Infinity", "------", "------", "------"}));
  EXPECT_FALSE(w.notOKbox->Visible());
  // The starting values took the hyperfocal distance of the change's own
  // computation, still at f5.6.
  EXPECT_FALSE(w.txtHFDist->Visible());
  EXPECT_EQ(w.txtHFDist->Text(), "18.77");
  Pick(w.cboDistance, "Man");
  EXPECT_EQ(w.txtDist->Text(), "9.00");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, PersonChangesTheResolution) {
  frmCameraMain& w = Open();
  Pick(w.cboResolution, "6 lines per mm");

  EXPECT_EQ(w.txtCOC->Text(), "0.0222");
  EXPECT_EQ(Shown(w), (Results{"47°", "14.10 m", "Infinity", "------", "------", "------"}));
  EXPECT_FALSE(w.notOKbox->Visible());
  Pick(w.cboAperture, "f18");
  EXPECT_TRUE(w.notOKbox->Visible());
  EXPECT_EQ(w.notOKbox->Text(), " f/16.6");
}

}  // namespace
