/*
 * Checks JSON values for type and range, and reports a mismatch as a FieldError carrying the
 * field's name. The JsonFields getters look a key up and pass its value to the matching json_
 * function, or return the fallback when the key is absent. Loading is separate: json_read_asset
 * reads and parses a file, and signals failure with nullopt instead of throwing.
 */
#include "platform/json_fields.h"

#include <cmath>

#include "platform/file_io.h"
#include "platform/json_bounded.h"

namespace plat {

namespace {

[[noreturn]] void malformed(const std::string& what, const std::string& expected) {
  throw FieldError(what + ": " + expected);
}

}  // namespace

bool json_flag(const nlohmann::json& j, const std::string& what) {
  if (!j.is_boolean()) malformed(what, "not true or false");
  return j.get<bool>();
}

double json_real(const nlohmann::json& j, const std::string& what) {
  if (!j.is_number()) malformed(what, "not a number");
  const double v = j.get<double>();
  if (!std::isfinite(v)) malformed(what, "not a finite number");
  return v;
}

int json_int(const nlohmann::json& j, const std::string& what, int lo, int hi) {
  // Compared as a real first: converting an out-of-range real is undefined.
  const double v = j.is_number() ? std::trunc(j.get<double>()) : NAN;
  // A non-number arrives as NAN, which fails both comparisons, so the negated test rejects it too;
  // v < lo || v > hi would let it through. With the range 1..8, 8.9 was cut to 8 and passes, while
  // 0.9 became 0 and fails.
  if (!(v >= lo && v <= hi)) {
    malformed(what, "not a number in " + std::to_string(lo) + ".." + std::to_string(hi));
  }
  return static_cast<int>(v);
}

std::string json_text(const nlohmann::json& j, const std::string& what) {
  if (!j.is_string()) malformed(what, "not a text");
  return j.get<std::string>();
}

// Only a reference to the object is kept, so it must outlive this reader.
JsonFields::JsonFields(const nlohmann::json& object, std::string what) : object_(object), what_(std::move(what)) {
  if (!object_.is_object()) malformed(what_.empty() ? "top level" : what_, "not an object");
}

const nlohmann::json& JsonFields::at(const char* key) const {
  // find is used because operator[] on a const object is undefined for an absent key.
  auto it = object_.find(key);
  if (it == object_.end()) malformed(name(key), "missing");
  return *it;
}

bool JsonFields::flag(const char* key, bool fallback) const {
  // A key holding null counts as present, so it throws rather than giving the fallback.
  return has(key) ? json_flag(at(key), name(key)) : fallback;
}

double JsonFields::real(const char* key, double fallback) const {
  return has(key) ? json_real(at(key), name(key)) : fallback;
}

int JsonFields::integer(const char* key, int fallback, int lo, int hi) const {
  // The fallback is returned as given, without a check against lo and hi.
  return has(key) ? json_int(at(key), name(key), lo, hi) : fallback;
}

std::string JsonFields::text(const char* key, std::string fallback) const {
  return has(key) ? json_text(at(key), name(key)) : fallback;
}

std::optional<nlohmann::json> json_parse_asset(std::string_view text) {
  return json_parse_bounded<nlohmann::json>(text, kAssetJsonDepth);
}

std::optional<nlohmann::json> json_read_asset(const std::string& path, std::size_t cap, std::string* error,
                                              bool* missing) {
  FileRead read = read_file_bounded(path, cap);
  // Set before the early return, so the caller gets an answer on success and failure alike.
  if (missing) *missing = read.fault == ReadFault::Missing;
  if (!read) {
    if (error) *error = read_fault_text(read.fault);
    return std::nullopt;
  }
  auto tree = json_parse_asset(read.bytes);
  if (!tree && error) *error = "not JSON, or nested too deep";
  return tree;
}

}  // namespace plat
