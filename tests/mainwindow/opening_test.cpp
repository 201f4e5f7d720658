// The main window's opening: captions, lists, starting values and the first
// results, in both units and all five languages, and a new window after the
// return to the settings window.
#include <memory>
#include <ostream>

#include "main_window_fixture.h"

namespace {

using Rows = std::vector<std::string>;

// Default settings: metres, 35mm, English and 4 lines per mm; every caption, list and selection is
// checked before any person acts.
TEST_F(MainWindowTest, FirstOpeningInMetresAndEnglish) {
  frmCameraMain& w = Open();

  EXPECT_EQ(w.lblRes->Text(), "Resolution");
  EXPECT_EQ(w.lblFF->Text(), "Film Format");
  EXPECT_EQ(w.lblCOC->Text(), "Circle of confusion");
  EXPECT_EQ(w.lblFL->Text(), "Focal length");
  EXPECT_EQ(w.lblAP->Text(), "Aperture");
  EXPECT_EQ(w.lblDistance->Text(), "Distance (m)");
  EXPECT_EQ(w.lblAng->Text(), "Angle of view");
  EXPECT_EQ(w.lblNFoc->Text(), "Near focus");
  EXPECT_EQ(w.lblFFoc->Text(), "Far focus");
  EXPECT_EQ(w.lblTD->Text(), "Total depth");
  EXPECT_EQ(w.lblIW->Text(), "Image width");
  EXPECT_EQ(w.lblIH->Text(), "Image height");
  EXPECT_EQ(w.cmdQuit->Caption(), "Quit");

  // The settings' format, 35mm, selects row 38 of the 50 formats.
  ASSERT_EQ(w.cboFilmFormat->ListCount(), 50);
  EXPECT_EQ(w.cboFilmFormat->List(0), "1/3.6in");
  EXPECT_EQ(w.cboFilmFormat->List(49), "8 x 10in");
  EXPECT_EQ(w.cboFilmFormat->ListIndex(), 38);
  EXPECT_EQ(w.cboCOC->Rows(), (Rows{"Auto", "Man"}));
  EXPECT_EQ(w.cboCOC->ListIndex(), 0);
  EXPECT_EQ(w.cboResolution->Rows(), (Rows{"3 lines per mm", "4 lines per mm", "5 lines per mm", "6 lines per mm"}));
  EXPECT_EQ(w.cboResolution->ListIndex(), 1);
  // Man comes first, then the presets from 5mm to 1000mm; 50mm is the row the 35mm format opens
  // on.
  ASSERT_EQ(w.cboFocLen->ListCount(), 37);
  EXPECT_EQ(w.cboFocLen->List(0), "Man");
  EXPECT_EQ(w.cboFocLen->List(1), "5mm");
  EXPECT_EQ(w.cboFocLen->List(29), "250mm");
  EXPECT_EQ(w.cboFocLen->List(30), "300mm");
  EXPECT_EQ(w.cboFocLen->List(31), "500mm");
  EXPECT_EQ(w.cboFocLen->List(36), "1000mm");
  EXPECT_EQ(w.cboFocLen->Text(), "50mm");
  ASSERT_EQ(w.cboAperture->ListCount(), 40);
  EXPECT_EQ(w.cboAperture->List(22), "f12.3");
  EXPECT_EQ(w.cboAperture->List(39), "f90");
  // f8 sits at row 18 of the 40 apertures; the list holds third-stop rows such as f12.3, matching
  // the bold thirds button.
  EXPECT_EQ(w.cboAperture->ListIndex(), 18);
  EXPECT_EQ(w.cboAperture->Text(), "f8");
  EXPECT_EQ(w.cboDistance->Rows(), (Rows{"Hyperfocal distance", "Infinity", "Man"}));
  EXPECT_EQ(w.cboDistance->ListIndex(), 1);

  // At infinity the near limit equals the hyperfocal distance, 9.40 m for 50 mm at f8; depth and
  // field have no value and show "------".
  EXPECT_EQ(Shown(w), (Results{"47°", "9.40 m", "Infinity", "------", "------", "------"}));

  // The starting values were set before any computation of this window.
  EXPECT_EQ(w.txtHFDist->Text(), "0.00");
  EXPECT_EQ(w.txtDist->Text(), "100.00");
  EXPECT_EQ(w.txtFocLen->Text(), "50");
  EXPECT_EQ(w.txtCOC->Text(), "0.0333");
  // Every manual-mode control, the calculate button and the diffraction warning start hidden; only
  // the resolution list shows, as the circle of confusion is automatic.
  for (fw::RectControl* hidden : std::vector<fw::RectControl*>{
           w.txtHFDist, w.txtDist, w.txtFocLen, w.txtCOC, w.cmdCalc, w.spinFLu, w.spinFLd, w.spinDu, w.spinDd,
           w.DistanceSelect0, w.DistanceSelect1, w.DistanceSelect2, w.notOKbox}) {
    EXPECT_FALSE(hidden->Visible()) << hidden->Name();
  }
  EXPECT_TRUE(w.cboResolution->Visible());
  EXPECT_TRUE(w.cmdApThirds->Bold());
  EXPECT_FALSE(w.cmdApHalf->Bold());
  EXPECT_EQ(w.notOKbox->HelpTag(), "");
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MainWindowTest, FirstOpeningInFeet) {
  frmCameraMain& w = Open({.units = "feet"});

  // In feet the caption's unit letter is "f" and each text is in feet and inches: 9.40 m shows as
  // 30'10.
  EXPECT_EQ(w.lblDistance->Text(), "Distance (f)");
  EXPECT_EQ(w.txtHFDist->Text(), "0'0");
  EXPECT_EQ(w.txtDist->Text(), "330'");
  EXPECT_EQ(Shown(w), (Results{"47°", "30'10", "Infinity", "------", "------", "------"}));
  EXPECT_TRUE(Messages().empty());
}

// One language's expected texts: the distance caption, the word for infinity, the hyperfocal row,
// the quit caption and the aperture caption.
struct LanguageCase {
  std::string language;
  std::string distance_caption;
  std::string infinity;
  std::string hyperfocal;
  std::string quit;
  std::string aperture;
};

void PrintTo(const LanguageCase& c, std::ostream* os) { *os << c.language; }

class OpeningLanguageTest : public MainWindowTest, public ::testing::WithParamInterface<LanguageCase> {};

TEST_P(OpeningLanguageTest, CaptionsListRowsAndInfinityWord) {
  const LanguageCase& c = GetParam();
  frmCameraMain& w = Open({.language = c.language});

  EXPECT_EQ(w.lblDistance->Text(), c.distance_caption);
  EXPECT_EQ(w.lblAP->Text(), c.aperture);
  EXPECT_EQ(w.cmdQuit->Caption(), c.quit);
  // The infinity word fills both the list row and the far limit; "Man" is not translated, and the
  // near limit of 9.40 m does not depend on the language.
  EXPECT_EQ(w.cboDistance->Rows(), (Rows{c.hyperfocal, c.infinity, "Man"}));
  EXPECT_EQ(w.lblFarFoc->Text(), c.infinity);
  EXPECT_EQ(w.lblNearFoc->Text(), "9.40 m");
}

// CaseName turns each byte outside ASCII letters and digits into an underscore, so "Français"
// still gives a valid test name.
INSTANTIATE_TEST_SUITE_P(
    AllLanguages, OpeningLanguageTest,
    ::testing::Values(
        LanguageCase{"English", "Distance (m)", "Infinity", "Hyperfocal distance", "Quit", "Aperture"},
        LanguageCase{"Français", "Distance (m)", "Infinité", "Distance hyperfocale", "Quitter", "Ouverture"},
        LanguageCase{"Italiano", "Distanza (m)", "Infinito", "Distanza iperfocale", "Esci", "Apertura"},
        LanguageCase{"Deutsch", "Distanz (m)", "Unendlich", "Hyperfokale Distanz", "Löschen", "Blendendurchmesser "},
        LanguageCase{"Español", "Distancia (m)", "Infinito", "Distancia hiperfocal", "Abandonar", "Apertura"},
        // No language matches at the first opening: the texts are empty.
        LanguageCase{"Klingon", " (m)", "", "", "", ""}),
    [](const auto& info) { return CaseName(info.param.language); });

TEST_F(MainWindowTest, DuplicateFormatNameSelectsTheLaterRow) {
  frmCameraMain& w = Open({.format = "44 x 33mm"});

  // "44 x 33mm" names two rows and the later one, row 33, is selected; the list opens on 80mm and
  // the field holds 80.
  EXPECT_EQ(w.cboFilmFormat->ListIndex(), 33);
  EXPECT_EQ(w.cboFocLen->Text(), "80mm");
  EXPECT_EQ(w.txtFocLen->Text(), "80");
}

TEST_F(MainWindowTest, SmallFormatOpensWithTheDiffractionWarning) {
  frmCameraMain& w = Open({.format = "1/3.6in"});

  // The smallest format opens on the shortest preset, 5mm, and its diffraction limit of f/2.9 lies
  // below the opening aperture, so the warning shows at once.
  EXPECT_EQ(w.cboFocLen->Text(), "5mm");
  EXPECT_TRUE(w.notOKbox->Visible());
  EXPECT_EQ(w.notOKbox->Text(), " f/2.9");
}

// A stand-in for the settings window: "<--" only needs a window to show.
class StandInSettingsWindow : public fw::Window {
 public:
  // Registered under "frmAbout", it gives the CallMain button a window to show; the empty Layout
  // leaves it without controls.
  StandInSettingsWindow() : fw::Window("frmAbout") {}

 protected:
  void Layout() override {}
};

// One unit system's expectations after the return: the hyperfocal field's text, the manual
// distance's start and the near limit.
struct ReturnCase {
  std::string units;
  std::string hyperfocal_text;
  std::string manual_start;
  std::string near;
};

void PrintTo(const ReturnCase& c, std::ostream* os) { *os << c.units; }

class ReturnToSettingsTest : public MainWindowTest, public ::testing::WithParamInterface<ReturnCase> {};

TEST_P(ReturnToSettingsTest, NextOkBuildsANewWindowFromTheSettings) {
  const ReturnCase& c = GetParam();
  fw::Windows::Register("frmAbout", [] { return std::make_unique<StandInSettingsWindow>(); });
  fw::Window& about = fw::Windows::Instance("frmAbout");
  about.Hide();

  frmCameraMain& first = Open();
  first.CallMain->Press();

  EXPECT_TRUE(first.IsClosed());
  EXPECT_TRUE(about.IsShown());
  // CollectClosed drops the closed window, so Existing finds none and the next Open builds a new
  // window instead of handing back the closed one.
  fw::Windows::CollectClosed();
  EXPECT_EQ(fw::Windows::Existing("frmCameraMain"), nullptr);

  // New settings: another format, units and language. The last result was
  // at infinity with 50 mm and f8 (9.40 m), which the starting values take
  // over; the first computation is the new format's.
  frmCameraMain& second = Open({.units = c.units, .format = "6 x 6cm", .language = "Deutsch"});

  EXPECT_EQ(second.lblDistance->Text(), "Distanz (" + c.units.substr(0, 1) + ")");
  EXPECT_EQ(second.cboFocLen->Text(), "80mm");
  EXPECT_EQ(second.txtHFDist->Text(), c.hyperfocal_text);
  // 6 x 6cm opens on 80mm at f8, a near limit of 13.14 m (43'1), while the hyperfocal field keeps
  // the 9.40 m (30'10) of the first window's last result.
  EXPECT_EQ(Shown(second), (Results{"53°", c.near, "Unendlich", "------", "------", "------"}));
  // The manual distance starts at half that hyperfocal distance, rounded down.
  Pick(second.cboDistance, "Man");
  EXPECT_EQ(second.txtDist->Text(), c.manual_start);
}

// Half of 9.40 is 4.70, rounded down to 4.00; half of 30'10 is 15'5, rounded down to 15'0.
INSTANTIATE_TEST_SUITE_P(BothUnits, ReturnToSettingsTest,
                         ::testing::Values(ReturnCase{"metres", "9.40", "4.00", "13.14 m"},
                                           ReturnCase{"feet", "30'10", "15'0", "43'1"}),
                         [](const auto& info) { return info.param.units; });

}  // namespace
