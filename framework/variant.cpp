// Conversions of the framework's dynamic value.
#include "framework/variant.h"

#include "framework/numtext.h"

namespace fw {

// Converts the held value on demand by switching on its type: texts and numbers pass through CDbl
// and CStr, a Boolean becomes "True"/"False" or -1/0, and nothing becomes "" or 0.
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

// Only an Integer skips the double: every other type, texts included, goes through DoubleValue and
// then ToInt32.
int32_t Variant::IntegerValue() const {
  if (type_ == Type::Integer) return int_;
  return ToInt32(DoubleValue());
}

}  // namespace fw
