#pragma once
#include <string>

// The Decor table: every piece that exists, one keyed record map per Decor
// kind with the fields "<id>_sprite", "<id>_mask" (floor pieces only),
// "<id>_icon" and "<id>_price". Pictures are sprite numbers of the asset
// registry. A kind outside 0-4 has no table, so every read of it gives the
// read's default.

namespace gamedata {

// Decor kinds (the same numbers as Reward kinds 0 to 4).
inline constexpr int kDecorFurniture = 0;
inline constexpr int kDecorPlant = 1;
inline constexpr int kDecorToy = 2;
inline constexpr int kDecorCurtain = 3;
inline constexpr int kDecorCarpet = 4;
inline constexpr int kDecorKinds = 5;
// The price of a piece the shop cannot price.
inline constexpr double kNoDecorPrice = 99999999;

// True for the Decor kinds 0 to 4.
bool decor_kind_valid(int kind);
// True for furniture, plants and toys: pieces counted by units and set out
// on the floor of the home.
bool decor_kind_counted(int kind);

// Builds the five tables (a second run replaces them).
void decor_load();
// The table of a Decor kind; -1 for any other value.
int decor_get_map(int kind);
// True when the Decor table has a row for the piece.
bool decor_exists(int kind, int id);

// The shop price in coins; 99999999 when absent.
double decor_get_price(int kind, int id);
// The sprite number of the piece's icon; -1 when absent.
int decor_get_icon(int kind, int id);
// The sprite number of the piece's picture in the home; -1 when absent.
int decor_get_sprite(int kind, int id);
// The sprite number of a floor piece's collision shape; -1 when absent
// (curtains and carpets have none).
int decor_get_mask(int kind, int id);

// The word of a kind's text keys: "furniture", "plant", "item" (toys),
// "curtain", "carpet"; "furniture" for any other value.
const char* decor_text_word(int kind);
// "dc_<word>_name_<id>".
std::string decor_name_key(int kind, int id);
// "dc_<word>_desc_<id>".
std::string decor_desc_key(int kind, int id);
// The piece's shown name; "????" when the text is missing.
std::string decor_get_name(int kind, int id);
// The piece's shown description; "????" when the text is missing.
std::string decor_get_desc(int kind, int id);

}  // namespace gamedata
