// The lists' Change handlers: the distance, focal-length and
// circle-of-confusion modes, their starting texts, and the walk of a preset
// focal length back inside the format's limits.
#include <ostream>

#include "main_window_fixture.h"

namespace {

// One unit system's case: the units setting, the text the manual distance field should start with,
// and the three step buttons' captions from left to right.
struct ManualDistanceCase {
  std::string units;
  std::string start;
  std::vector<std::string> step_captions;
};

void PrintTo(const ManualDistanceCase& c, std::ostream* os) { *os << c.units; }

class ManualDistanceTest : public MainWindowTest, public ::testing::WithParamInterface<ManualDistanceCase> {};

TEST_P(ManualDistanceTest, StartsFromTheStartingValues) {
  const ManualDistanceCase& c = GetParam();
  frmCameraMain& w = Open({.units = c.units});
  Pick(w.cboDistance, "Man");

  // The hyperfocal field still holds the opening's text: start at
  // InitialFocus, 1 m or 1 ft from a hyperfocal distance of 0.
  EXPECT_EQ(w.txtDist->Text(), c.start);
  EXPECT_TRUE(w.txtDist->Visible());
  EXPECT_EQ(w.Focus(), w.txtDist);
  EXPECT_FALSE(w.txtHFDist->Visible());
  EXPECT_TRUE(w.spinDu->Visible());
  EXPECT_TRUE(w.spinDd->Visible());
  EXPECT_EQ((std::vector<std::string>{w.DistanceSelect0->Caption(), w.DistanceSelect1->Caption(),
                                      w.DistanceSelect2->Caption()}),
            c.step_captions);
  EXPECT_TRUE(w.DistanceSelect0->Visible() && w.DistanceSelect1->Visible() && w.DistanceSelect2->Visible());
  // Of the three step buttons the middle one starts bold as the chosen step: 25cm in metres, 12in
  // in feet.
  EXPECT_FALSE(w.DistanceSelect0->Bold());
  EXPECT_TRUE(w.DistanceSelect1->Bold());
  EXPECT_FALSE(w.DistanceSelect2->Bold());
  // The pick also computes at the starting distance, so a finite total depth shows instead of the
  // "------" of infinity.
  EXPECT_NE(w.lblDepth->Text(), "------");
}

INSTANTIATE_TEST_SUITE_P(BothUnits, ManualDistanceTest,
                         ::testing::Values(ManualDistanceCase{"metres", "1.00", {"5cm", "25cm", "1m"}},
                                           ManualDistanceCase{"feet", "1'0", {"2in", "12in", "36in"}}),
                         [](const auto& info) { return info.param.units; });

// Leaving the manual distance for either other mode hides its field, both
// spin buttons and the three step buttons; only the hyperfocal mode shows
// its own field.
class LeavingManualDistanceTest : public MainWindowTest, public ::testing::WithParamInterface<std::string> {};

TEST_P(LeavingManualDistanceTest, HidesTheManualControls) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Man");
  const std::vector<fw::RectControl*> manual = {w.txtDist,         w.spinDu,          w.spinDd,
                                                w.DistanceSelect0, w.DistanceSelect1, w.DistanceSelect2};
  // Each control is first asserted visible, so a hidden one afterwards can only come from the
  // second pick; the name in the message tells which control failed.
  for (const fw::RectControl* c : manual) ASSERT_TRUE(c->Visible()) << c->Name();

  Pick(w.cboDistance, GetParam());

  for (const fw::RectControl* c : manual) EXPECT_FALSE(c->Visible()) << c->Name();
  EXPECT_EQ(w.txtHFDist->Visible(), GetParam() == "Hyperfocal distance");
}

// CaseName turns the space of "Hyperfocal distance" into an underscore, since gtest test names
// allow only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ToEitherMode, LeavingManualDistanceTest, ::testing::Values("Hyperfocal distance", "Infinity"),
                         [](const auto& info) { return CaseName(info.param); });

TEST_F(MainWindowTest, ManualDistanceAfterInfinityKeepsItsText) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("7");
  Pick(w.cboDistance, "Infinity");
  // Infinity empties the hyperfocal field, yet the manual field keeps the typed "7", and picking
  // the manual mode again leaves that text as it is.
  EXPECT_EQ(w.txtHFDist->Text(), "");
  EXPECT_FALSE(w.txtDist->Visible());

  Pick(w.cboDistance, "Man");

  EXPECT_EQ(w.txtDist->Text(), "7");
}

TEST_F(MainWindowTest, EmptyManualDistanceStartsAtOneHundredMetres) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Man");
  w.txtDist->UserEdit("");  // no number: back to infinity, field emptied
  w.txtDist->UserReturnKey();
  ASSERT_EQ(w.cboDistance->Text(), "Infinity");

  Pick(w.cboDistance, "Man");

  // With the field left empty the manual mode starts again at 100.00 and computes there: a near
  // limit of 8.63 m, nearer than the 9.40 m shown at infinity.
  EXPECT_EQ(w.txtDist->Text(), "100.00");
  EXPECT_EQ(w.lblNearFoc->Text(), "8.63 m");
}

TEST_F(MainWindowTest, ChoosingManualDistanceAgainResetsTheStep) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Man");
  // The right step button chooses the 1 m step; picking the manual mode again brings back the
  // middle 25 cm step, so one press up from 1.00 gives 1.25.
  w.DistanceSelect2->Press();
  Pick(w.cboDistance, "Infinity");
  Pick(w.cboDistance, "Man");

  EXPECT_TRUE(w.DistanceSelect1->Bold());
  EXPECT_FALSE(w.DistanceSelect2->Bold());
  w.spinDu->Press();
  EXPECT_EQ(w.txtDist->Text(), "1.25");
}

TEST_F(MainWindowTest, ManualFocalLengthShowsItsFieldAndButtons) {
  frmCameraMain& w = Open();
  Pick(w.cboFocLen, "Man");

  EXPECT_TRUE(w.txtFocLen->Visible());
  EXPECT_EQ(w.txtFocLen->Text(), "50");
  EXPECT_EQ(w.Focus(), w.txtFocLen);
  EXPECT_TRUE(w.spinFLu->Visible());
  EXPECT_TRUE(w.spinFLd->Visible());

  Pick(w.cboFocLen, "200mm");
  EXPECT_FALSE(w.txtFocLen->Visible());
  EXPECT_FALSE(w.spinFLu->Visible());
  // A preset hides the field and its buttons but still writes its number there and recomputes: 200
  // mm on 35mm gives 12°.
  EXPECT_EQ(w.txtFocLen->Text(), "200");
  EXPECT_EQ(w.lblAOV->Text(), "12°");
}

// A preset outside a format's limits: the format, the row picked, the one message expected, the
// row the list ends on and the focal-length field's text.
struct WalkCase {
  std::string format;
  std::string picked;
  std::string message;
  std::string ends_on;
  std::string field;
};

void PrintTo(const WalkCase& c, std::ostream* os) { *os << c.format + " " + c.picked; }

class FocalLengthWalkTest : public MainWindowTest, public ::testing::WithParamInterface<WalkCase> {};

TEST_P(FocalLengthWalkTest, OneMessageThenTheFirstPresetInside) {
  const WalkCase& c = GetParam();
  frmCameraMain& w = Open({.format = c.format});
  Pick(w.cboFocLen, c.picked);

  EXPECT_EQ(Messages(), std::vector<std::string>{c.message});
  EXPECT_EQ(w.cboFocLen->Text(), c.ends_on);
  EXPECT_EQ(w.txtFocLen->Text(), c.field);
  // An angle of view other than "------" shows that a computation ran with the focal length the
  // walk ended on.
  EXPECT_NE(w.lblAOV->Text(), "------");
}

// On 8 x 10in the 7 mm minimum sends 5mm up to 8mm; on 1/3.6in the 286 mm maximum sends both 300mm
// and 1000mm down to 250mm, with one message even for the longer walk.
INSTANTIATE_TEST_SUITE_P(
    Limits, FocalLengthWalkTest,
    ::testing::Values(WalkCase{"8 x 10in", "5mm", "Focal length\nMinimum allowed 7mm", "8mm", "8"},
                      WalkCase{"1/3.6in", "300mm", "Focal length\nMaximum Allowed 286mm", "250mm", "250"},
                      WalkCase{"1/3.6in", "1000mm", "Focal length\nMaximum Allowed 286mm", "250mm", "250"}),
    [](const auto& info) { return CaseName(info.param.format + "_" + info.param.picked); });

TEST_F(MainWindowTest, CircleOfConfusionListAlwaysWritesTheAutomaticValue) {
  frmCameraMain& w = Open();
  Pick(w.cboCOC, "Man");
  EXPECT_EQ(w.Focus(), w.txtCOC);
  w.txtCOC->UserEdit("0.05");

  Pick(w.cboCOC, "Auto");
  // Auto writes the automatic value over the typed 0.05 and hides the field.
  EXPECT_EQ(w.txtCOC->Text(), "0.0333");
  EXPECT_FALSE(w.txtCOC->Visible());

  Pick(w.cboCOC, "Man");
  // Man shows the automatic 0.0333 again, not the 0.05 typed before.
  EXPECT_EQ(w.txtCOC->Text(), "0.0333");
  EXPECT_TRUE(w.txtCOC->Visible());
}

TEST_F(MainWindowTest, ListChangesInHyperfocalModeRefreshTheHyperfocalField) {
  frmCameraMain& w = Open();
  Pick(w.cboDistance, "Hyperfocal distance");

  Pick(w.cboAperture, "f6.3");
  // Each pick in hyperfocal mode recomputes and refreshes the field: f6.3 at 50 mm gives 11.93,
  // against 9.40 at f8.
  EXPECT_EQ(w.txtHFDist->Text(), "11.93");
  Pick(w.cboAperture, "f8");
  Pick(w.cboFocLen, "100mm");
  EXPECT_EQ(w.txtHFDist->Text(), "37.58");
  EXPECT_EQ(w.txtDist->Text(), "37.58");
  // Focused at the hyperfocal distance the near limit is half of it: 37.58 / 2 = 18.79.
  EXPECT_EQ(w.lblNearFoc->Text(), "18.79 m");
}

}  // namespace
