#pragma once
#include <string>
#include <vector>

namespace frame {

// The text of a UI text key in the chosen language; "????" when the key
// is not in the table (or the table is still loading).
std::string system_string_get(const std::string& key);
// "es" or "en" from the language setting (0 follows the device's language).
std::string get_game_lang();
// Growth-stage name: "s_alpha" (0), "s_beta" (1), "s_gamma" (2),
// "s_omega" (3), "s_egg" otherwise.
std::string system_string_stage(int stage);
// The UI text key of an elemental type ("el_water" .. "el_basic", else
// "el_unknown").
std::string type_to_systext(int type);
std::string system_get_type_string(int type);
// "+" for a number above 0, else "".
std::string system_get_charp(double n);
// Decimal text with a leading "0" below 10.
std::string bidigit(int n);
// The text, or its head cut at a blank with "..." when wider than `width`
// (full-size units of the current font).
std::string zl_string_cut(const std::string& text, double width);
// The text with every `tag` (a place holder such as "%RESCUERNAME%")
// replaced by `with`.
std::string replace_all(std::string text, const std::string& tag, const std::string& with);
// Splits one line at TABs into cells; a trailing empty cell is dropped.
// Writes into the caller's cells and count (entries past the count are
// left as they were).
void tsv_line_to_array(const std::string& line, std::vector<std::string>& csv_cell, int& csv_cells);

}  // namespace frame
