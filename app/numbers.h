#pragma once
#include <cstdint>
#include <optional>
#include <string_view>

namespace app {

// A whole number written in decimal digits only (a leading '-' where `lo` is
// negative) within [lo, hi]; nullopt for any other text, so "12x", "+3",
// " 4" and values past the range are refused rather than clamped or wrapped.
std::optional<int64_t> whole_number_in(std::string_view text, int64_t lo, int64_t hi);

// An unsigned 64-bit number in decimal digits only; nullopt otherwise.
std::optional<uint64_t> unsigned_number(std::string_view text);

// A finite decimal real within [lo, hi]; nullopt for other text, "inf" and
// "nan".
std::optional<double> real_in(std::string_view text, double lo, double hi);

}  // namespace app
