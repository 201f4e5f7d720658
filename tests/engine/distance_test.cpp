// The manual distance's starting value and its shortest value: the distance
// check's tests against that and the correction texts it puts into the field.
#include <gtest/gtest.h>

#include <cstdint>

#include "engine/engine.h"
#include "framework/numtext.h"

namespace {

TEST(InitialFocus, HalfTheHyperfocalDistanceInWholeUnits) {
  struct Row {
    float hyperfocal_metres;
    int32_t metres;
    int32_t feet;
  };
  const Row rows[] = {
      {0, 0, 0},
      {9.40239f, 4, 15},
      {150.3f, 75, 246},
      // Half of 1.8288 m is 3 feet less a hair; the single-precision factor
      // would cut it to 2.
      {1.82879996f, 0, 3},
      // 3.048 m less a hair: a product rounded to single would reach 5.
      {3.04799986f, 1, 4},
  };
  for (const Row& r : rows) {
    EXPECT_EQ(engine::InitialFocus(r.hyperfocal_metres, true), r.metres) << r.hyperfocal_metres;
    EXPECT_EQ(engine::InitialFocus(r.hyperfocal_metres, false), r.feet) << r.hyperfocal_metres;
  }
}

TEST(MinimumDistance, FiveFocalLengths) {
  EXPECT_EQ(engine::MinimumFocus(50), 0.25);
  EXPECT_EQ(engine::MinimumFocus(15), 0.075);
  // A typed focal length is held in single precision before it is scaled.
  EXPECT_EQ(engine::MinimumFocus(35.3f), 0.17649999618530274);
}

TEST(MinimumDistance, CorrectionTexts) {
  struct Row {
    float focal_mm;
    const char* metres;
    const char* feet;
  };
  const Row rows[] = {
      {10, "0.05", "0'2"},
      // 0.075 m written to two decimals is 0.07, below the minimum: up to 0.08.
      {15, "0.08", "0'3"},
      {50, "0.25", "0'10"},
      // The minimum's double lies a hair above 0.35, its single does not.
      {70, "0.35", "1'2"},
      {85, "0.43", "1'5"},
      {200, "1.00", "3'3 1/2"},
      {600, "3.00", "9'10 1/2"},
      // 9.99 feet: the next half inch is the whole foot.
      {609, "3.05", "10'"},
      // From 10 feet on to the next whole inch.
      {610, "3.05", "10'1"},
      {635, "3.18", "10'5"},
      {2478, "12.39", "40'8"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(testing::Message() << r.focal_mm << " mm");
    const double minimum = engine::MinimumFocus(r.focal_mm);
    EXPECT_EQ(engine::MinimumDistanceMetresText(minimum), r.metres);
    EXPECT_EQ(engine::MinimumDistanceFeetText(minimum), r.feet);
    // Each text passes the check it corrects for.
    EXPECT_FALSE(engine::BelowMinimumMetres(fw::CDbl(r.metres), minimum));
    EXPECT_FALSE(engine::BelowMinimumFeet(engine::DecimalFeet(fw::Variant(r.feet)).SingleValue(), minimum));
  }
}

TEST(MinimumDistance, BelowTheMinimum) {
  struct Row {
    const char* name;
    float focal_mm;
    double metres;
    bool below;
  };
  const Row metre_rows[] = {
      {"exactly the minimum", 50, 0.25, false},
      {"just below", 50, 0.249, true},
      {"negative", 50, -3, true},
      {"below in double, equal in single", 70, 0.35, false},
      {"15 mm: 0.07", 15, 0.07, true},
  };
  for (const Row& r : metre_rows) {
    EXPECT_EQ(engine::BelowMinimumMetres(r.metres, engine::MinimumFocus(r.focal_mm)), r.below) << r.name;
  }

  struct FeetRow {
    const char* name;
    float focal_mm;
    float feet;
    bool below;
  };
  const FeetRow feet_rows[] = {
      {"0'10 for 0.25 m", 50, 10.0f / 12, false},
      {"0'9 1/2 for 0.25 m", 50, 9.5f / 12, true},
      {"a text without digits reads as 0", 50, 0, true},
      {"10'5 for 3.175 m", 635, 10 + 5.0f / 12, false},
      {"10'4 for 3.175 m", 635, 10 + 4.0f / 12, true},
      // The minimum in feet held in single precision: the minimum's single,
      // not its double, decides on which side it falls.
      {"13 mm, the minimum itself", 13, static_cast<float>(engine::MinimumFocus(13) / engine::kMetresPerFoot), false},
      {"10 mm, the minimum itself", 10, static_cast<float>(engine::MinimumFocus(10) / engine::kMetresPerFoot), true},
  };
  for (const FeetRow& r : feet_rows) {
    EXPECT_EQ(engine::BelowMinimumFeet(r.feet, engine::MinimumFocus(r.focal_mm)), r.below) << r.name;
  }
}

}  // namespace
