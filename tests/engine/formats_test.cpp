// The format table, the format and resolution quantities, the automatic circle
// of confusion, the diffraction limit and the circle-of-confusion limits.
#include <gtest/gtest.h>

#include "engine/engine.h"
#include "framework/numtext.h"

namespace {

// DeriveFormat takes a list index, one below the 1-based table row it reads, so list index 38 is
// table row 39.
constexpr int k35mm = 38;    // list index of row 39
constexpr int k8x10in = 49;  // row 50
constexpr int k1_3_6in = 0;  // row 1
// Resolution list indexes 0 to 3 give print circles of 1/3, 1/4, 1/5 and 1/6 mm, so index 1 is the
// 0.25 mm row.
constexpr int kRes4 = 1;     // "4 lines per mm"

TEST(FormatTable, RowsAsStored) {
  ModCamera m;
  engine::SetffData(m);
  EXPECT_EQ(m.ffMax, 50);

  struct Row {
    int row;
    const char* name;
    float width, height;
    const char* focal_length;
  };
  const Row rows[] = {
      {1, "1/3.6in", 4.0f, 3.0f, "5mm"},
      {2, "1/3.2in", 4.536f, 3.416f, "6mm"},
      // The same name twice, with different normal focal lengths.
      {32, "44 x 33mm", 44.0f, 33.0f, "60mm"},
      {34, "44 x 33mm", 44.0f, 33.0f, "80mm"},
      {39, "35mm", 36.0f, 24.0f, "50mm"},
      {40, "6 x 4.5cm", 56.0f, 42.5f, "70mm"},
      {50, "8 x 10in", 251.0f, 200.0f, "300mm"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.row);
    EXPECT_EQ(m.ffName[r.row], r.name);
    EXPECT_EQ(m.ffWidth[r.row], r.width);
    EXPECT_EQ(m.ffHeight[r.row], r.height);
    EXPECT_EQ(m.ffFocLen[r.row], r.focal_length);
  }

  // Every row's normal focal length must end in "mm", because the opening cuts the last two
  // characters off it to fill the focal length field.
  for (int i = 1; i <= 50; ++i) {
    SCOPED_TRACE(i);
    EXPECT_FALSE(m.ffName[i].empty());
    EXPECT_GT(m.ffWidth[i], 0.0f);
    EXPECT_GT(m.ffHeight[i], 0.0f);
    EXPECT_TRUE(m.ffFocLen[i].ends_with("mm"));
  }
}

// Slot 0 must stay empty because a list index of -1 reads it. A second fill must overwrite rows 1
// to 50 rather than append, so ffMax stays at 50.
TEST(FormatTable, SlotsOutsideTheTableStayEmpty) {
  ModCamera m;
  engine::SetffData(m);
  engine::SetffData(m);  // a second fill changes nothing
  EXPECT_EQ(m.ffMax, 50);
  EXPECT_EQ(m.ffName[39], "35mm");
  for (int i : {0, 51, 55, 60}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m.ffName[i], "");
    EXPECT_EQ(m.ffWidth[i], 0.0f);
    EXPECT_EQ(m.ffHeight[i], 0.0f);
    EXPECT_EQ(m.ffFocLen[i], "");
  }
}

// This test uses the shared modCamera that other tests also use. After ResetModCamera, the table,
// the texts, the settings and every derived quantity read as zero or empty.
TEST(ModuleState, ResetReturnsToProgramStart) {
  engine::SetffData(modCamera);
  engine::SetLanguages(modCamera);
  modCamera.camINI[1] = "feet";
  modCamera.LangID = 4;
  engine::DeriveFormat(modCamera, k35mm);
  engine::DeriveResolution(modCamera, kRes4);
  modCamera.sngDist = 5;
  engine::OpticalCalculations(modCamera, -1, 50, 8, 5);

  ResetModCamera();
  EXPECT_EQ(modCamera.ffMax, 0);
  EXPECT_EQ(modCamera.ffName[39], "");
  EXPECT_EQ(modCamera.ffWidth[39], 0.0f);
  EXPECT_EQ(modCamera.Text(25, 1), "");
  EXPECT_EQ(modCamera.camINI[1], "");
  EXPECT_EQ(modCamera.LangID, 0);
  EXPECT_EQ(modCamera.sngDiagonal, 0.0f);
  EXPECT_EQ(modCamera.sngEnlargeFactor, 0.0f);
  EXPECT_EQ(modCamera.sngResolution, 0.0f);
  EXPECT_EQ(modCamera.intMaxFocLen, 0);
  EXPECT_EQ(modCamera.sngDist, 0.0f);
  EXPECT_EQ(modCamera.sngNearFocus, 0.0f);
  EXPECT_EQ(modCamera.sngFarFocus, 0.0f);
  EXPECT_EQ(modCamera.sngTotalDepth, 0.0f);
  EXPECT_EQ(modCamera.sngImageWidth, 0.0f);
  EXPECT_EQ(modCamera.sngAngleofView, 0.0f);
}

// Text fields are compared after formatting with the pattern noted beside them, so float noise
// below that precision is ignored. The diffraction limit is compared exactly.
struct FormatCase {
  int index;
  const char* diagonal;  // "0.00"
  const char* enlarge;   // "0.000"
  int32_t min_focal, max_focal;
  const char* auto_coc;  // "0.0000", at 4 lines per mm
  float limit;           // diffraction limit at 4 lines per mm
  const char* coc_max;   // "0.0000"
  const char* coc_min;
};

// Worked example for 35mm: the diagonal of 36 x 24 is sqrt(1296 + 576) = 43.27. The automatic
// circle, 0.25 / 7.516, is about 0.0333. The rows show the limits at about twice and half of that
// value.
TEST(FormatQuantities, ByFormat) {
  const FormatCase cases[] = {
      {k35mm, "43.27", "7.516", 1, 2478, "0.0333", 24.9f, "0.0666", "0.0167"},
      {k8x10in, "320.94", "1.013", 7, 18387, "0.2467", 185.0f, "0.4935", "0.1234"},
      {k1_3_6in, "5.00", "65.040", 1, 286, "0.0038", 2.9f, "0.0077", "0.0020"},
  };
  ModCamera m;
  engine::SetffData(m);
  engine::DeriveResolution(m, kRes4);
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.index);
    engine::DeriveFormat(m, c.index);
    // The frame is read from table row index + 1, as with k35mm at 38 and "35mm" in row 39.
    EXPECT_EQ(m.sngWide, m.ffWidth[c.index + 1]);
    EXPECT_EQ(m.sngHigh, m.ffHeight[c.index + 1]);
    EXPECT_EQ(fw::Format(m.sngDiagonal, "0.00"), c.diagonal);
    EXPECT_EQ(fw::Format(m.sngEnlargeFactor, "0.000"), c.enlarge);
    EXPECT_EQ(m.intMinFocLen, c.min_focal);
    EXPECT_EQ(m.intMaxFocLen, c.max_focal);
    EXPECT_EQ(fw::Format(engine::AutoCOC(m), "0.0000"), c.auto_coc);
    EXPECT_EQ(engine::DiffractionLimit(m), c.limit);
    const engine::COCLimits limits = engine::CircleOfConfusionLimits(m.sngEnlargeFactor);
    EXPECT_EQ(fw::Format(limits.max, "0.0000"), c.coc_max);
    EXPECT_EQ(fw::Format(limits.min, "0.0000"), c.coc_min);
  }
}

// DeriveFrame replaces the frame size and diagonal but keeps the focal range of the last
// DeriveFormat. The opening relies on this when it calls DeriveFrame after the format handler.
TEST(FormatQuantities, FrameWithoutFocalRange) {
  ModCamera m;
  engine::SetffData(m);
  engine::DeriveFormat(m, k35mm);
  engine::DeriveFrame(m, k8x10in);
  EXPECT_EQ(m.sngWide, 251.0f);
  EXPECT_EQ(m.sngHigh, 200.0f);
  EXPECT_EQ(fw::Format(m.sngDiagonal, "0.00"), "320.94");
  EXPECT_EQ(m.intMaxFocLen, 2478);  // still the 35mm range
}

// With no selection (-1), table row 0 is read, so size and range are zero. The minimum focal
// length still comes out as 1.
TEST(FormatQuantities, NoSelectionReadsTheEmptyRow) {
  ModCamera m;
  engine::SetffData(m);
  engine::DeriveFormat(m, -1);
  EXPECT_EQ(m.sngWide, 0.0f);
  EXPECT_EQ(m.sngDiagonal, 0.0f);
  EXPECT_EQ(m.intMaxFocLen, 0);
  EXPECT_EQ(m.intMinFocLen, 1);
  // An index past the arrays reads the same empty row, not foreign memory.
  engine::DeriveFormat(m, 1000);
  EXPECT_EQ(m.sngWide, 0.0f);
  // The first index past the last slot, too.
  engine::DeriveFormat(m, ModCamera::kFormatSlots - 1);
  EXPECT_EQ(m.sngWide, 0.0f);
  EXPECT_EQ(m.sngHigh, 0.0f);
}

// Here the limits are single-precision values and the texts are rounded. For 1/3.6in, typing
// exactly the shown 0.0077 or 0.0020 falls outside the stored limits. For 35mm, both shown texts
// fall within them.
TEST(FormatQuantities, SingleLimitsLieJustPastTheirText) {
  ModCamera m;
  engine::SetffData(m);
  engine::DeriveFormat(m, k1_3_6in);
  const engine::COCLimits small = engine::CircleOfConfusionLimits(m.sngEnlargeFactor);
  EXPECT_LT(static_cast<double>(small.max), 0.0077);
  EXPECT_GT(static_cast<double>(small.min), 0.002);

  engine::DeriveFormat(m, k35mm);
  const engine::COCLimits full = engine::CircleOfConfusionLimits(m.sngEnlargeFactor);
  EXPECT_GE(static_cast<double>(full.max), 0.0666);
  EXPECT_LE(static_cast<double>(full.min), 0.0167);
}

TEST(ResolutionQuantities, CircleOfConfusionAndLimitPerResolution) {
  struct Row {
    int index;
    float print_coc;
    const char* auto_coc;
    float limit;
  };
  // The print circle for index 3 is stored as 0.1666, not 0.1667.
  const Row rows[] = {
      {0, 0.3333f, "0.0443", 33.3f},
      {1, 0.25f, "0.0333", 24.9f},
      {2, 0.2f, "0.0266", 20.0f},
      {3, 0.1666f, "0.0222", 16.6f},
  };
  ModCamera m;
  engine::SetffData(m);
  engine::DeriveFormat(m, k35mm);
  for (const Row& r : rows) {
    SCOPED_TRACE(r.index);
    engine::DeriveResolution(m, r.index);
    EXPECT_EQ(m.sngResolution, r.print_coc);
    EXPECT_EQ(fw::Format(engine::AutoCOC(m), "0.0000"), r.auto_coc);
    EXPECT_EQ(engine::DiffractionLimit(m), r.limit);
  }
}

// No format table is loaded here, because the resolution needs none. An index outside 0 to 3 is
// neither clamped nor zeroed: the value from index 2 (0.2) stays.
TEST(ResolutionQuantities, IndexOutsideTheListKeepsTheValue) {
  ModCamera m;
  engine::DeriveResolution(m, 2);
  for (int r : {-1, 4, 100}) {
    engine::DeriveResolution(m, r);
    EXPECT_EQ(m.sngResolution, 0.2f) << r;
  }
}

}  // namespace
