// The depth-of-field computation on the 35mm format at 4 lines per mm: results
// to the two decimals they are shown with, sentinels, what a run leaves
// unwritten, and when it reports a finite depth.
#include <gtest/gtest.h>

#include <string>

#include "engine/engine.h"
#include "framework/numtext.h"

namespace {

constexpr float kUnwritten = 123.0f;  // marks a result a run must not touch

std::string Text2(float v) { return fw::Format(v, "0.00"); }

class Optics35mm : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::SetffData(m_);
    engine::DeriveFormat(m_, 38);  // "35mm"
    engine::DeriveResolution(m_, 1);
    MarkResults();
  }
  void MarkResults() {
    m_.sngNearFocus = m_.sngFarFocus = m_.sngTotalDepth = kUnwritten;
    m_.sngImageWidth = m_.sngImageHeight = kUnwritten;
  }
  ModCamera m_;
};

struct RunCase {
  const char* name;
  float c, f, n, d;
  const char* angle;
  const char* hyperfocal;
  const char* near;
  const char* far;
  const char* total;
  const char* width;  // nullptr: not written
  const char* height;
  bool finite;
};

TEST_F(Optics35mm, Runs) {
  const RunCase runs[] = {
      {"infinity", -1, 50, 8, -1, "46.79", "9.40", "9.40", "-1.00", "-1.00", nullptr, nullptr, false},
      {"hyperfocal", -1, 50, 8, 0, "46.79", "9.40", "4.70", "-1.00", "-2.00", "6.73", "4.49", false},
      {"5 m", -1, 50, 8, 5, "46.79", "0.00", "3.28", "10.63", "7.35", "3.56", "2.38", true},
      {"50 m, past the hyperfocal distance", -1, 50, 8, 50, "46.79", "0.00", "7.95", "-1.00", "-2.00", "35.96", "23.98",
       false},
      // The hyperfocal distance is past 100 m, yet the depth is finite.
      {"300 mm f/4 at 10 m", -1, 300, 4, 10, "8.25", "0.00", "9.86", "10.15", "0.29", "1.16", "0.78", true},
      {"manual 0.03 mm", 0.03f, 50, 8, 5, "46.79", "0.00", "3.39", "9.57", "6.17", "3.56", "2.38", true},
  };
  for (const RunCase& r : runs) {
    SCOPED_TRACE(r.name);
    MarkResults();
    EXPECT_EQ(engine::OpticalCalculations(m_, r.c, r.f, r.n, r.d), r.finite);
    EXPECT_EQ(Text2(m_.sngAngleofView), r.angle);
    EXPECT_EQ(Text2(m_.sngHFDistance), r.hyperfocal);
    EXPECT_EQ(Text2(m_.sngNearFocus), r.near);
    EXPECT_EQ(Text2(m_.sngFarFocus), r.far);
    EXPECT_EQ(Text2(m_.sngTotalDepth), r.total);
    EXPECT_EQ(Text2(m_.sngImageWidth), r.width ? r.width : Text2(kUnwritten));
    EXPECT_EQ(Text2(m_.sngImageHeight), r.height ? r.height : Text2(kUnwritten));
  }
}

TEST_F(Optics35mm, ExactSentinelsAndSingleRoundings) {
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 50, 8, -1));
  EXPECT_EQ(m_.sngFarFocus, -1.0f);
  EXPECT_EQ(m_.sngTotalDepth, -1.0f);
  EXPECT_EQ(m_.sngNearFocus, m_.sngHFDistance);
  const float hyperfocal = m_.sngHFDistance;

  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 50, 8, 0));
  EXPECT_EQ(m_.sngHFDistance, hyperfocal);
  EXPECT_EQ(m_.sngNearFocus, static_cast<float>(hyperfocal / 2.0));
  EXPECT_EQ(m_.sngTotalDepth, -2.0f);

  // A typed distance equal to the hyperfocal distance takes the same branch.
  MarkResults();
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 50, 8, hyperfocal));
  EXPECT_EQ(m_.sngNearFocus, static_cast<float>(hyperfocal / 2.0));
  EXPECT_EQ(m_.sngTotalDepth, -2.0f);
  EXPECT_NE(m_.sngImageWidth, kUnwritten);

  EXPECT_TRUE(engine::OpticalCalculations(m_, -1, 50, 8, 5));
  EXPECT_EQ(m_.sngHFDistance, 0.0f);
  EXPECT_EQ(m_.sngTotalDepth, static_cast<float>(static_cast<double>(m_.sngFarFocus) - m_.sngNearFocus));
}

// Full single-precision values. Each row differs from what a rounding moved,
// dropped or added would give: the product s x F and the near limit's
// numerator rounded (1.9 m), s x c rounded (6.8 m), 57.29578 rather than
// 180/pi (8 mm), N x c rounded before the hyperfocal quotient (7 mm f/11),
// and the near limit of s x F rounded (12.08 m at f/2: 9.1537075 unrounded).
TEST_F(Optics35mm, SinglePrecisionRoundingPoints) {
  EXPECT_TRUE(engine::OpticalCalculations(m_, -1, 50, 2, 12.08f));
  EXPECT_EQ(m_.sngNearFocus, 9.15370846f);

  EXPECT_TRUE(engine::OpticalCalculations(m_, -1, 35, 2.8f, 1.9f));
  EXPECT_EQ(m_.sngNearFocus, 1.6646034717559814f);
  EXPECT_EQ(m_.sngFarFocus, 2.2148847579956055f);
  EXPECT_EQ(m_.sngTotalDepth, 0.550281286239624f);

  EXPECT_TRUE(engine::OpticalCalculations(m_, -1, 35, 2.8f, 6.8f));
  EXPECT_EQ(m_.sngNearFocus, 4.49452018737793f);
  EXPECT_EQ(m_.sngFarFocus, 14.04061508178711f);
  EXPECT_EQ(m_.sngTotalDepth, 9.54609489440918f);

  engine::OpticalCalculations(m_, -1, 8, 8, -1);
  EXPECT_EQ(m_.sngAngleofView, 139.4112091064453f);

  engine::OpticalCalculations(m_, -1, 7, 11, -1);
  EXPECT_EQ(m_.sngHFDistance, 0.13392478227615356f);
}

TEST_F(Optics35mm, CloseUpEndsEarlyAndKeepsTheEarlierResults) {
  ASSERT_TRUE(engine::OpticalCalculations(m_, -1, 50, 8, 5));
  const ModCamera before = m_;

  // Twice the focal length: magnification 1.
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 200, 8, 0.4f));
  EXPECT_EQ(Text2(m_.sngAngleofView), "12.35");
  EXPECT_EQ(Text2(m_.sngHFDistance), "150.32");
  EXPECT_EQ(m_.sngNearFocus, before.sngNearFocus);
  EXPECT_EQ(m_.sngFarFocus, before.sngFarFocus);
  EXPECT_EQ(m_.sngTotalDepth, before.sngTotalDepth);
  EXPECT_EQ(m_.sngImageWidth, before.sngImageWidth);
  EXPECT_EQ(m_.sngImageHeight, before.sngImageHeight);
}

TEST_F(Optics35mm, NearerThanTheFocalLengthGivesNoFiniteDepth) {
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 50, 8, 0.03f));
  EXPECT_EQ(fw::Format(m_.sngImageWidth, "0.0000"), "-0.0144");
  EXPECT_EQ(fw::Format(m_.sngImageHeight, "0.0000"), "-0.0096");
  EXPECT_EQ(m_.sngFarFocus, -1.0f);
  EXPECT_TRUE(m_.sngTotalDepth == -1.0f || m_.sngTotalDepth == -2.0f);
  EXPECT_EQ(m_.sngHFDistance, 0.0f);
}

TEST_F(Optics35mm, MagnificationPast99CountsAsMinusOne) {
  // 0.2 mm beyond a 50 mm focal length: magnification about 250, taken as -1,
  // so the field is the frame itself with a minus sign.
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 50, 8, 0.0502f));
  EXPECT_EQ(m_.sngImageWidth, static_cast<float>(36.0 / 1000 * -1.0));
  EXPECT_EQ(m_.sngImageHeight, static_cast<float>(24.0 / 1000 * -1.0));
  EXPECT_EQ(m_.sngFarFocus, -1.0f);
  EXPECT_EQ(m_.sngTotalDepth, -1.0f);
}

TEST_F(Optics35mm, DistanceEqualToTheFocalLength) {
  // 600 mm: the focal length in whole metres cuts to 0, so the magnification
  // is 0 and the field size stays as it was.
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 600, 8, 0.6f));
  EXPECT_EQ(m_.sngImageWidth, kUnwritten);
  EXPECT_EQ(m_.sngTotalDepth, -1.0f);

  // 1000 mm: 1 whole metre gives 100, past 99, so -1 and the negative frame.
  MarkResults();
  EXPECT_FALSE(engine::OpticalCalculations(m_, -1, 1000, 8, 1.0f));
  EXPECT_EQ(m_.sngImageWidth, -0.036f);
  EXPECT_EQ(m_.sngTotalDepth, -1.0f);
}

}  // namespace
