// Variant: the framework's dynamic value. It holds nothing, a text, a 32-bit
// integer, a single, a double or a Boolean, and converts between them on
// demand. Texts convert to numbers as CDbl reads them; numbers to text as CStr
// writes them.
#pragma once

#include <cstdint>
#include <string>

namespace fw {

class Variant {
 public:
  enum class Type { Nil, Text, Integer, Single, Double, Boolean };

  Variant() = default;
  Variant(std::string text) : type_(Type::Text), text_(std::move(text)) {}
  Variant(const char* text) : type_(Type::Text), text_(text) {}
  Variant(int32_t v) : type_(Type::Integer), int_(v) {}
  Variant(float v) : type_(Type::Single), single_(v) {}
  Variant(double v) : type_(Type::Double), double_(v) {}
  Variant(bool v) : type_(Type::Boolean), bool_(v) {}

  Type type() const { return type_; }
  bool IsNil() const { return type_ == Type::Nil; }
  bool IsText() const { return type_ == Type::Text; }

  // Text value: a text as it is, a number as CStr writes it, "True"/"False",
  // "" for nothing.
  std::string StringValue() const;
  // Numeric values: a text as CDbl reads it; a Boolean is -1 or 0; nothing is 0.
  double DoubleValue() const;
  float SingleValue() const { return static_cast<float>(DoubleValue()); }
  // Whole-number value with the framework's conversion (ToInt32).
  int32_t IntegerValue() const;

 private:
  Type type_ = Type::Nil;
  std::string text_;
  int32_t int_ = 0;
  float single_ = 0;
  double double_ = 0;
  bool bool_ = false;
};

}  // namespace fw
