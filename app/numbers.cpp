/*
 * Turns text into numbers strictly: one template demands that the whole text parses, and the
 * ranged functions then check their limits.
 */
#include "app/numbers.h"

#include <charconv>
#include <cmath>
#include <system_error>

namespace app {

namespace {

// Parses the whole text as T; from_chars alone would accept a prefix.
template <class T>
std::optional<T> whole_text_as(std::string_view text) {
  if (text.empty()) return std::nullopt;
  T value{};
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // For "12x" parsing succeeds but stops at the x, short of the end; a value too large for T comes
  // back as an error.
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

}  // namespace

std::optional<int64_t> whole_number_in(std::string_view text, int64_t lo, int64_t hi) {
  const auto value = whole_text_as<int64_t>(text);
  if (!value || *value < lo || *value > hi) return std::nullopt;
  return value;
}

std::optional<uint64_t> unsigned_number(std::string_view text) { return whole_text_as<uint64_t>(text); }

std::optional<double> real_in(std::string_view text, double lo, double hi) {
  const auto value = whole_text_as<double>(text);
  // NaN compares false with both limits, so without the finite test it would pass as in range.
  if (!value || !std::isfinite(*value) || *value < lo || *value > hi) return std::nullopt;
  return value;
}

}  // namespace app
