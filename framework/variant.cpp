// Conversions and arithmetic of the framework's dynamic value.
#include "framework/variant.h"

#include <cmath>
#include <limits>

#include "framework/numtext.h"

namespace fw {

std::string Variant::StringValue() const {
  switch (type_) {
    case Type::Nil:
      return "";
    case Type::Text:
      return text_;
    case Type::Integer:
      return CStr(int_);
    case Type::Single:
      return CStr(single_);
    case Type::Double:
      return CStr(double_);
    case Type::Boolean:
      return bool_ ? "True" : "False";
  }
  return "";
}

double Variant::DoubleValue() const {
  switch (type_) {
    case Type::Nil:
      return 0;
    case Type::Text:
      return CDbl(text_);
    case Type::Integer:
      return int_;
    case Type::Single:
      return single_;
    case Type::Double:
      return double_;
    case Type::Boolean:
      return bool_ ? -1 : 0;
  }
  return 0;
}

int32_t Variant::IntegerValue() const {
  if (type_ == Type::Integer) return int_;
  return ToInt32(DoubleValue());
}

bool Variant::BooleanValue() const {
  switch (type_) {
    case Type::Boolean:
      return bool_;
    case Type::Text:
      return text_ == "True" || (IsNumeric(text_) && CDbl(text_) != 0);
    default:
      return DoubleValue() != 0;
  }
}

namespace {

// The type of a numeric result: whole numbers stay whole while they fit,
// singles stay single unless a double or a text takes part.
Variant Arith(const Variant& a, const Variant& b, int sign) {
  using T = Variant::Type;
  auto whole = [](T t) { return t == T::Integer || t == T::Boolean || t == T::Nil; };
  if (whole(a.type()) && whole(b.type())) {
    int64_t r = int64_t{a.IntegerValue()} + sign * int64_t{b.IntegerValue()};
    if (r >= std::numeric_limits<int32_t>::min() && r <= std::numeric_limits<int32_t>::max()) {
      return Variant(static_cast<int32_t>(r));
    }
    return Variant(static_cast<double>(r));
  }
  double r = a.DoubleValue() + sign * b.DoubleValue();
  bool single = (a.type() == T::Single || whole(a.type())) && (b.type() == T::Single || whole(b.type()));
  if (single) return Variant(static_cast<float>(r));
  return Variant(r);
}

}  // namespace

Variant operator+(const Variant& a, const Variant& b) {
  if (a.IsText() && b.IsText()) return Variant(a.text_ + b.text_);
  return Arith(a, b, 1);
}

Variant operator-(const Variant& a, const Variant& b) { return Arith(a, b, -1); }

bool operator==(const Variant& a, const Variant& b) {
  if (a.IsText() && b.IsText()) return a.text_ == b.text_;
  if (a.IsText() || b.IsText()) return a.StringValue() == b.StringValue();
  if (a.type_ == Variant::Type::Nil || b.type_ == Variant::Type::Nil) return a.type_ == b.type_;
  return a.DoubleValue() == b.DoubleValue();
}

}  // namespace fw
