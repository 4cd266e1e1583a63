#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

namespace plat {

// The text of a real as the game shows and stores it: whole numbers below
// 2^53 without a fraction ("12", "-3"), others in the shortest form that reads
// back to the same double ("0.1", "1e+300"); NaN and infinities read "nan",
// "inf" and "-inf".
std::string real_text(double v);

// A game value: a real or a UTF-8 string. Strings are shared and immutable, so
// copying a Value never copies text.
class Value {
 public:
  // The real 0, the value every missing entry reads as.
  Value() = default;
  // A real from any number (bool reads as 0 or 1).
  template <typename T>
    requires std::is_arithmetic_v<T>
  Value(T v) : real_(static_cast<double>(v)) {}
  // A string value.
  Value(const char* s) : Value(std::string_view(s ? s : "")) {}
  Value(std::string_view s) : text_(std::make_shared<const std::string>(s)) {}
  Value(const std::string& s) : Value(std::string_view(s)) {}

  // Whether the value holds a string.
  bool is_string() const { return text_ != nullptr; }
  // Whether the value holds a real.
  bool is_real() const { return text_ == nullptr; }
  // The real held; a string reads as 0.
  double real() const { return text_ ? 0.0 : real_; }
  // The value as a number: a real as it is, a string as the number it
  // spells (0 when it spells none).
  double number() const;
  // The string held; a real reads as its text (see real_text).
  std::string str() const { return text_ ? *text_ : real_text(real_); }

  // Same kind and same content; reals compare as doubles (0 == -0, NaN is
  // never equal), so a string never equals a real.
  friend bool operator==(const Value& a, const Value& b);

 private:
  double real_ = 0.0;
  std::shared_ptr<const std::string> text_;
};

}  // namespace plat
