// A slip while typing costs nothing: where the focus goes when a text that is
// no number makes a list fall back, a focal length corrected while it is
// typed, and the list rows, which a decimal comma must not touch.
#include <ostream>

#include "main_window_fixture.h"

namespace {

enum class Mode { CircleOfConfusion, FocalLength, Distance };

struct FallbackCase {
  std::string name;
  Mode mode;
  // The control with the focus when the check falls back.
  std::string focused;
  // Where the focus is afterwards.
  std::string focus_after;
};

void PrintTo(const FallbackCase& c, std::ostream* os) { *os << c.name; }

class FallbackFocusTest : public MainWindowTest, public ::testing::WithParamInterface<FallbackCase> {};

// The fallback hides the field and the buttons of its mode; the focus on one
// of them goes to the list, elsewhere it stays.
TEST_P(FallbackFocusTest, GoesToTheListWhenTheFallbackHidesTheFocusedControl) {
  const FallbackCase& c = GetParam();
  frmCameraMain& w = Open();
  switch (c.mode) {
    case Mode::CircleOfConfusion:
      Pick(w.cboCOC, "Man");
      w.txtCOC->UserEdit("abc");
      break;
    case Mode::FocalLength:
      Pick(w.cboFocLen, "Man");
      w.txtFocLen->UserEdit("abc");
      break;
    case Mode::Distance:
      Pick(w.cboDistance, "Man");
      w.txtDist->UserEdit("abc");
      break;
  }
  w.Find(c.focused)->SetFocus();
  ASSERT_EQ(w.Focus(), w.Find(c.focused));

  w.CalcAction();

  ASSERT_NE(w.Focus(), nullptr);
  EXPECT_EQ(w.Focus()->Name(), c.focus_after);
  EXPECT_TRUE(Messages().empty());
}

INSTANTIATE_TEST_SUITE_P(
    AllThree, FallbackFocusTest,
    ::testing::Values(FallbackCase{"CocField", Mode::CircleOfConfusion, "txtCOC", "cboCOC"},
                      FallbackCase{"CocCalc", Mode::CircleOfConfusion, "cmdCalc", "cboCOC"},
                      FallbackCase{"CocElsewhere", Mode::CircleOfConfusion, "cboAperture", "cboAperture"},
                      FallbackCase{"FocalField", Mode::FocalLength, "txtFocLen", "cboFocLen"},
                      FallbackCase{"FocalPlus", Mode::FocalLength, "spinFLu", "cboFocLen"},
                      FallbackCase{"FocalMinus", Mode::FocalLength, "spinFLd", "cboFocLen"},
                      FallbackCase{"FocalElsewhere", Mode::FocalLength, "cmdApHalf", "cmdApHalf"},
                      FallbackCase{"DistanceField", Mode::Distance, "txtDist", "cboDistance"},
                      FallbackCase{"DistancePlus", Mode::Distance, "spinDu", "cboDistance"},
                      FallbackCase{"DistanceMinus", Mode::Distance, "spinDd", "cboDistance"},
                      FallbackCase{"DistanceStep0", Mode::Distance, "DistanceSelect0", "cboDistance"},
                      FallbackCase{"DistanceStep1", Mode::Distance, "DistanceSelect1", "cboDistance"},
                      FallbackCase{"DistanceStep2", Mode::Distance, "DistanceSelect2", "cboDistance"},
                      FallbackCase{"DistanceElsewhere", Mode::Distance, "cboFocLen", "cboFocLen"}),
    [](const auto& info) { return info.param.name; });

// The list takes the focus before its handler runs: a message that the
// handler brings up gives the focus back to the list, not to a button.
TEST_F(MainWindowTest, FallbackMessageFindsTheFocusOnTheList) {
  frmCameraMain& w = Open({.format = "18 x 24cm"});  // "5mm" is below its 6 mm
  Pick(w.cboFocLen, "Man");
  w.txtFocLen->UserEdit("abc");
  std::string focus_at_message;
  backend.on_event = [&](const std::string& kind, const std::string&) {
    if (kind == "msgbox" && w.Focus()) focus_at_message = w.Focus()->Name();
  };

  w.txtFocLen->SetFocus();
  w.CalcAction();

  EXPECT_EQ(Messages(), std::vector<std::string>{"Focal length\nMinimum allowed 6mm"});
  EXPECT_EQ(focus_at_message, "cboFocLen");
  EXPECT_EQ(w.Focus(), w.cboFocLen);
  EXPECT_EQ(w.cboFocLen->Text(), "6mm");
}

// A limit written into the focal-length field that is being typed in is
// selected, so that the next key replaces it; typed elsewhere, it is not.
TEST_F(MainWindowTest, CorrectedFocalLengthIsSelectedWhileItIsTyped) {
  frmCameraMain& w = Open({.format = "8 x 10in"});  // 7 to 18387 mm
  Pick(w.cboFocLen, "Man");

  w.txtFocLen->UserEdit("99999");
  w.txtFocLen->UserKeyUp("9");
  EXPECT_EQ(w.txtFocLen->Text(), "18387");
  EXPECT_EQ(w.Focus(), w.txtFocLen);
  EXPECT_TRUE(w.txtFocLen->AllSelected());

  // Below the minimum: judged when the entry is finished.
  w.txtFocLen->UserEdit("3");
  w.txtFocLen->UserKeyUp("3");
  EXPECT_FALSE(w.txtFocLen->AllSelected());
  w.txtFocLen->UserReturnKey();
  EXPECT_EQ(w.txtFocLen->Text(), "7");
  EXPECT_TRUE(w.txtFocLen->AllSelected());
  EXPECT_EQ(Messages().size(), 2u);

  // The limits themselves pass and stay as typed, the cursor at their end.
  for (const char* limit : {"7", "18387"}) {
    w.txtFocLen->UserEdit(limit);
    w.txtFocLen->UserKeyUp("7");
    EXPECT_EQ(w.txtFocLen->Text(), limit);
    EXPECT_FALSE(w.txtFocLen->AllSelected()) << limit;
  }
  EXPECT_EQ(Messages().size(), 2u);

  // "+" past the maximum: the button keeps the focus, the field no selection.
  w.spinFLu->Press();
  EXPECT_EQ(w.txtFocLen->Text(), "18387");
  EXPECT_EQ(w.Focus(), w.spinFLu);
  EXPECT_FALSE(w.txtFocLen->AllSelected());
  EXPECT_EQ(Messages().size(), 3u);
}

// Typed numbers take a decimal comma; the list texts, read through CNum, hold
// none, in any language and in both aperture scales.
TEST_F(MainWindowTest, NoListRowHoldsAComma) {
  for (const char* language : {"English", "Français", "Italiano", "Deutsch", "Español"}) {
    frmCameraMain& w = Open({.language = language});
    for (fw::PushButton* scale : {w.cmdApThirds, w.cmdApHalf}) {
      scale->Press();
      for (const fw::PopupMenu* list :
           {w.cboAperture, w.cboFocLen, w.cboFilmFormat, w.cboResolution, w.cboCOC, w.cboDistance}) {
        ASSERT_GT(list->ListCount(), 1) << list->Name();
        for (const std::string& row : list->Rows()) {
          EXPECT_EQ(row.find(','), std::string::npos) << language << " " << list->Name() << " \"" << row << "\"";
        }
      }
    }
    w.Close();
    fw::Windows::CollectClosed();
  }
}

}  // namespace
