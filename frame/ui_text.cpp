/*
 * Turns keys and game numbers into text for the screen and holds small string helpers. Stage and
 * element numbers are first mapped to a text key, then looked up in the string table in the shared
 * state, so what comes out depends on the table loaded at that moment. A number outside its range
 * gets a fallback key instead of an error.
 */
#include "frame/ui_text.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>

#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/device.h"

namespace frame {

namespace {

// The position is the type number, 0 for el_water to 12 for el_basic, so the order must stay.
constexpr std::array<const char*, 13> kElementKeys = {
    "el_water", "el_fire",    "el_earth",  "el_wind",   "el_grass",  "el_plasma", "el_steam",
    "el_cosmos", "el_crystal", "el_numen", "el_necros", "el_dragon", "el_basic"};

constexpr std::array<const char*, 4> kStageKeys = {"s_alpha", "s_beta", "s_gamma", "s_omega"};

constexpr std::array<const char*, 5> kSpanishDeviceCodes = {"es", "ca", "eu", "an", "gl"};

// Number of UTF-8 code points; positions in the cutting rule count
// characters, not bytes.
std::vector<std::string> utf8_chars(const std::string& s) {
  std::vector<std::string> out;
  for (size_t i = 0; i < s.size();) {
    // A byte that starts no longer sequence counts as one character, so the loop moves on even
    // through malformed text.
    size_t len = 1;
    const auto c = static_cast<unsigned char>(s[i]);
    if (c >= 0xF0) len = 4;
    else if (c >= 0xE0) len = 3;
    else if (c >= 0xC0) len = 2;
    out.push_back(s.substr(i, len));
    i += len;
  }
  return out;
}

}  // namespace

std::string system_string_get(const std::string& key) {
  return zl_map_find(state().db_system_strings, key, plat::Value("????")).str();
}

std::string get_game_lang() {
  const int setting = state().config_language_type;
  if (setting == 1) return "es";
  if (setting != 0) return "en";
  std::string code = plat::device_language();
  std::transform(code.begin(), code.end(), code.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  for (const char* es : kSpanishDeviceCodes)
    if (code == es) return "es";
  return "en";
}

std::string system_string_stage(int stage) {
  if (stage >= 0 && stage < static_cast<int>(kStageKeys.size())) return system_string_get(kStageKeys[static_cast<size_t>(stage)]);
  return system_string_get("s_egg");
}

std::string type_to_systext(int type) {
  if (type >= 0 && type < static_cast<int>(kElementKeys.size())) return kElementKeys[static_cast<size_t>(type)];
  return "el_unknown";
}

std::string system_get_type_string(int type) { return system_string_get(type_to_systext(type)); }

std::string system_get_charp(double n) { return n > 0 ? "+" : ""; }

std::string bidigit(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

std::string replace_all(std::string text, const std::string& tag, const std::string& with) {
  // An empty tag is found at every position, so the loop below would never end.
  if (tag.empty()) return text;
  // The search resumes after the inserted text, so a tag inside `with` is not replaced again.
  for (size_t at = text.find(tag); at != std::string::npos; at = text.find(tag, at + with.size()))
    text.replace(at, tag.size(), with);
  return text;
}

std::string zl_string_cut(const std::string& text, double width) {
  const double w = text_width_full(text);
  if (w <= width) return text;
  const auto chars = utf8_chars(text);
  const auto L = static_cast<double>(chars.size());
  // Estimates the fitting character from the average width: 20 characters 400 wide in a width of
  // 200 give 11. A blank there leaves 10 characters before the dots; otherwise the loop looks
  // further left.
  const double p = std::min(L, 1 + std::max(0.0, std::floor(L * width / w)));
  for (auto q = static_cast<long>(p); q >= 2; --q) {
    if (chars[static_cast<size_t>(q - 1)] == " ") {
      std::string head;
      for (long i = 0; i < q - 1; ++i) head += chars[static_cast<size_t>(i)];
      return head + "...";
    }
  }
  return text;
}

void tsv_line_to_array(const std::string& line, std::vector<std::string>& csv_cell, int& csv_cells) {
  csv_cells = 0;
  std::string cell;
  const auto put = [&](const std::string& c) {
    if (static_cast<size_t>(csv_cells) >= csv_cell.size()) csv_cell.resize(static_cast<size_t>(csv_cells) + 1);
    csv_cell[static_cast<size_t>(csv_cells++)] = c;
  };
  for (char ch : line) {
    if (ch == '\t') {
      put(cell);
      cell.clear();
    } else {
      cell.push_back(ch);
    }
  }
  // A line ending in a TAB adds nothing here, while empty cells between TABs were kept above.
  if (!cell.empty()) put(cell);
}

}  // namespace frame
