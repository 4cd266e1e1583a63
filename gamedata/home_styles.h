#pragma once
#include <string>

// The home style table `db_refuge_style_map`: the two backdrops the shop
// sells, keys "<style>_<field>" with price, icon, bg_0, bg_1 (-1: a single
// backdrop), thumbnail and plan_id (the item that must be held before the
// shop offers the style, -1 for none). Pictures are sprite numbers; every
// getter answers a whole number.

namespace gamedata {

// The number of home styles.
inline constexpr int kRefugeStyles = 2;

// Builds the style table (a second run replaces it).
void db_refuge_style_create();

// Puts a style's backdrop on the current room: layer 2 shows bg_0 (the
// default backdrop when the style has none), layer 3 takes bg_1 and is
// hidden until the home shows it in turn.
void set_refuge_style(int style);

// The price in coins; 99999999 when absent.
int refuge_style_get_price(int style);
// The shop icon; the home-style icon when absent.
int refuge_style_get_icon(int style);
// The plan item id; -1 when absent.
int refuge_style_get_plan_id(int style);
// The thumbnail; -1 when absent.
int refuge_style_get_thumbnail(int style);
// The first backdrop; the default backdrop when absent.
int refuge_style_get_bg_0(int style);
// The second backdrop; -1 when absent.
int refuge_style_get_bg_1(int style);
// The UI text of "dc_refuge_name_<style>".
std::string refuge_style_get_name(int style);
// The UI text of "dc_refuge_desc_<style>".
std::string refuge_style_get_desc(int style);

// Lets the home's graphics pre-loader draw the thumbnail of the player's
// current style; start-up calls this once.
void connect_refuge_style_to_loader();

}  // namespace gamedata
