/*
 * Turns reals into text and strings into numbers, and compares values by kind before content.
 */
#include "platform/value.h"

#include <cstdlib>

#include <charconv>
#include <cmath>
#include <cstdint>

namespace plat {

namespace {
// Below 2^53 every whole double is exactly an int64 and prints as one.
constexpr double kExactWholeLimit = 9007199254740992.0;
}  // namespace

std::string real_text(double v) {
  char buf[32];
  std::to_chars_result res{};
  // The finite and range tests come before the cast to int64_t, which is undefined for a double
  // that does not fit. Negative zero passes and prints as "0".
  if (std::isfinite(v) && v == std::trunc(v) && std::fabs(v) < kExactWholeLimit) {
    res = std::to_chars(buf, buf + sizeof buf, static_cast<int64_t>(v));
  } else {
    res = std::to_chars(buf, buf + sizeof buf, v);
  }
  return std::string(buf, res.ptr);
}

bool operator==(const Value& a, const Value& b) {
  if (a.is_string() != b.is_string()) return false;
  if (a.is_string()) return *a.text_ == *b.text_;
  return a.real_ == b.real_;
}

double Value::number() const {
  if (!text_) return real_;
  char* end = nullptr;
  const double d = std::strtod(text_->c_str(), &end);
  // strtod stops at the first character that does not fit: "12abc" gives 12, while "abc" leaves
  // end at the start and gives 0.
  return end == text_->c_str() ? 0.0 : d;
}

}  // namespace plat
