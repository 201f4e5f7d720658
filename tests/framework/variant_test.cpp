// The dynamic value's conversions and arithmetic.
#include "framework/variant.h"

#include <gtest/gtest.h>

namespace fw {
namespace {

TEST(Variant, TextAndNumbersConvert) {
  EXPECT_EQ(Variant("5.6").SingleValue(), 5.6f);
  EXPECT_EQ(Variant("1,5").DoubleValue(), 1.5);
  EXPECT_EQ(Variant(int32_t{0}).StringValue(), "0");
  EXPECT_EQ(Variant(24.9f).StringValue(), "24.9");
  EXPECT_EQ(Variant(5.625).StringValue(), "5.625");
  EXPECT_EQ(Variant(true).DoubleValue(), -1);
  EXPECT_EQ(Variant().StringValue(), "");
  EXPECT_TRUE(Variant().IsNil());
  EXPECT_EQ(Variant("2.9").IntegerValue(), 2);
  EXPECT_EQ(Variant("1e12").IntegerValue(), 2147483647);
}

TEST(Variant, PlusJoinsTextsAndAddsNumbers) {
  EXPECT_EQ((Variant("5") + Variant(".6")).StringValue(), "5.6");
  Variant sum = Variant("0.10") - Variant(0.25);
  EXPECT_EQ(sum.type(), Variant::Type::Double);
  EXPECT_DOUBLE_EQ(sum.DoubleValue(), -0.15);
  Variant whole = Variant(int32_t{2147483647}) + Variant(int32_t{1});
  EXPECT_EQ(whole.type(), Variant::Type::Double);  // no overflow
  EXPECT_EQ(whole.DoubleValue(), 2147483648.0);
  EXPECT_EQ((Variant(int32_t{3}) - Variant(int32_t{1})).type(), Variant::Type::Integer);
  EXPECT_EQ((Variant(1.5f) + Variant(int32_t{1})).type(), Variant::Type::Single);
}

}  // namespace
}  // namespace fw
