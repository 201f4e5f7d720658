// The dynamic value's conversions.
#include "framework/variant.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(Variant, TextAndNumbersConvert) {
  EXPECT_EQ(Variant("5.6").SingleValue(), 5.6f);
  // A comma reads as the decimal separator, like a point.
  EXPECT_EQ(Variant("1,5").DoubleValue(), 1.5);
  EXPECT_EQ(Variant(int32_t{0}).StringValue(), "0");
  EXPECT_EQ(Variant(24.9f).StringValue(), "24.9");
  EXPECT_EQ(Variant(5.625).StringValue(), "5.625");
  EXPECT_EQ(Variant(true).DoubleValue(), -1);
  EXPECT_EQ(Variant().StringValue(), "");
  EXPECT_TRUE(Variant().IsNil());
  // The fraction is cut, not rounded: 2.9 gives 2.
  EXPECT_EQ(Variant("2.9").IntegerValue(), 2);
  // 1e12 is beyond the 32-bit range, so it saturates at the maximum.
  EXPECT_EQ(Variant("1e12").IntegerValue(), 2147483647);
}

}  // namespace
}  // namespace fw
