#pragma once
#include <cstddef>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// Typed reading of the game's own JSON asset files (sprite and font
// manifests, room files, paths). A field that is there with the wrong type,
// or a number outside what its use allows, is a malformed file: it throws
// FieldError naming the field, never a library error or a value that
// overflows later.

namespace plat {

// A malformed field; what() names it ("frames: not a whole number in 1..4096").
struct FieldError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The value as each kind; `what` names it in the error.
bool json_flag(const nlohmann::json& j, const std::string& what);
double json_real(const nlohmann::json& j, const std::string& what);
// A number in lo..hi, cut to a whole number (so 3.0 reads as 3).
int json_int(const nlohmann::json& j, const std::string& what, int lo, int hi);
std::string json_text(const nlohmann::json& j, const std::string& what);

// The fields of one JSON object, each read with its fallback when absent.
class JsonFields {
 public:
  // Throws FieldError when `object` is not an object.
  JsonFields(const nlohmann::json& object, std::string what);

  bool has(const char* key) const { return object_.contains(key); }
  // The raw field; throws FieldError when it is absent.
  const nlohmann::json& at(const char* key) const;

  bool flag(const char* key, bool fallback) const;
  double real(const char* key, double fallback) const;
  int integer(const char* key, int fallback, int lo, int hi) const;
  std::string text(const char* key, std::string fallback) const;

  // The name of a field in errors ("sprite spr_x: frames").
  std::string name(const char* key) const { return what_.empty() ? key : what_ + ": " + key; }

 private:
  const nlohmann::json& object_;
  std::string what_;
};

// The deepest nesting an asset file may use.
inline constexpr int kAssetJsonDepth = 32;

// The tree of an asset file's text, nullopt when it is not JSON or nests
// deeper than kAssetJsonDepth.
std::optional<nlohmann::json> json_parse_asset(std::string_view text);

// The tree of the asset file at `path` read within `cap` bytes; nullopt with
// the reason in `error` when it is missing, not a regular file, too large or
// not JSON. `missing` (when given) tells the first case from the others.
std::optional<nlohmann::json> json_read_asset(const std::string& path, std::size_t cap, std::string* error,
                                              bool* missing = nullptr);

}  // namespace plat
