/*
 * Decides which images and fonts a room should have drawn ahead of time, using tables fixed at
 * compile time. An image list starts with the common interface group, continues with the group
 * that `kRoomImages` ties to the room, and for the home may end with a thumbnail named by the
 * caller. The font list is a plain run of indices. Both functions turn the battle room away first
 * with an empty list. Names go out unchecked, in table order and with repeats kept, and no state
 * survives between calls.
 */
#include "frame/preload_lists.h"

#include <array>
#include <span>
#include <string_view>

namespace frame {

namespace {

// Both functions test this same constant, so the battle room gets neither images nor fonts. The
// comparison is exact, including upper and lower case.
constexpr std::string_view kBattleRoom = "rm_Battle";
// Serves both as the home's key in `kRoomImages` and as the test that admits the thumbnail, so the
// two cannot drift apart.
constexpr std::string_view kHomeRoom = "rm_Refuge";
// A count rather than a last index: 9 yields fonts 0 to 8, and raising it to 10 would add font 9.
constexpr int kFonts = 9;

// What every screen but the battle shows first: the status bar, the cover,
// the buttons and boxes of the UI kit, and the icons of the menus. The OK
// icon belongs both to the message box and to the menus, so it stands in
// both groups (76 entries, 75 images).
constexpr std::array<const char*, 76> kCommonImages = {"spr_bar_strip_a",
                                                       "spr_bar_strip_b",
                                                       "spr_icon_coins",
                                                       "spr_icon_chroma",
                                                       "spr_icon_magma",
                                                       "spr_icon_festival_points",
                                                       "spr_loading_cover_back",
                                                       "spr_loading_cover_front",
                                                       "spr_loading_emblem",
                                                       "spr_pointer",
                                                       "spr_button",
                                                       "spr_button_cancel",
                                                       "spr_button_confirm",
                                                       "spr_button_mm",
                                                       "spr_button_hex",
                                                       "spr_button_hex_decor",
                                                       "spr_button_box",
                                                       "spr_button_txt",
                                                       "spr_button_txt_green",
                                                       "spr_button_txt_red",
                                                       "spr_button_menu",
                                                       "spr_hatch_plate",
                                                       "spr_button_mini",
                                                       "spr_button_stepper",
                                                       "spr_list_row_mask",
                                                       "spr_list_row_highlight",
                                                       "spr_list_separator",
                                                       "spr_badge_notification",
                                                       "spr_badge",
                                                       "spr_badge_level",
                                                       "spr_icon_erase",
                                                       "spr_message_half",
                                                       "spr_icon_ok",
                                                       "spr_slot_frame",
                                                       "spr_icon_placeholder",
                                                       "spr_icon_egg",
                                                       "spr_kb_header_half",
                                                       "spr_kb_text_guide",
                                                       "spr_kb_album_icon",
                                                       "spr_kb_picture_box",
                                                       "spr_kb_key",
                                                       "spr_kb_default_icon",
                                                       "spr_talkbox",
                                                       "spr_talk_next",
                                                       "spr_wait_icon",
                                                       "spr_side_panel",
                                                       "spr_toast_back",
                                                       "spr_tutorial_bubble",
                                                       "spr_tutorial_arrow",
                                                       "spr_icon_ok",
                                                       "spr_icon_cancel",
                                                       "spr_icon_back",
                                                       "spr_icon_zorlets",
                                                       "spr_icon_settings",
                                                       "spr_icon_zorldex",
                                                       "spr_icon_items",
                                                       "spr_icon_notifications",
                                                       "spr_icon_coin",
                                                       "spr_icon_magmagem",
                                                       "spr_icon_chromacrystal",
                                                       "spr_icon_save",
                                                       "spr_icon_world_map",
                                                       "spr_icon_home",
                                                       "spr_icon_options",
                                                       "spr_icon_info",
                                                       "spr_icon_go",
                                                       "spr_icon_exit",
                                                       "spr_icon_shop",
                                                       "spr_icon_festival",
                                                       "spr_icon_rescuer_card",
                                                       "spr_icon_level_up",
                                                       "spr_icon_heart",
                                                       "spr_icon_plus",
                                                       "spr_icon_minus",
                                                       "spr_icon_lock",
                                                       "spr_icon_talk"};

// The home's own images; the active style's thumbnail is added to them.
constexpr std::array<const char*, 3> kHomeImages = {"spr_home_style_icon", "spr_home_layer_sky", "spr_home_menu_back"};

// The clouds are named twice, once for each of the map's two cloud layers
// (9 entries, 8 images).
constexpr std::array<const char*, 9> kMapImages = {"spr_map_plate",    "spr_map_clouds",   "spr_map_sea_0",
                                                   "spr_map_sea_1",    "spr_map_area_bar", "spr_map_place",
                                                   "spr_map_top_info", "spr_map_panel",    "spr_map_clouds"};

// The declared size must change together with the list. One name too many fails to compile, but
// one too few compiles and leaves a null pointer at the end, from which `append` would try to
// build a string. The same holds for the other image arrays here.
constexpr std::array<const char*, 19> kDungeonImages = {"spr_do_coin",
                                                        "spr_do_festival_coin",
                                                        "spr_do_chest",
                                                        "spr_do_special_chest",
                                                        "spr_do_egg",
                                                        "spr_do_stairs",
                                                        "spr_do_special_rock",
                                                        "spr_do_chromacrystal",
                                                        "spr_crystal_shard",
                                                        "spr_rock_particle",
                                                        "spr_do_shine",
                                                        "spr_dungeon_backdrop",
                                                        "spr_dungeon_menu_header",
                                                        "spr_dungeon_banner",
                                                        "spr_minimap_visited",
                                                        "spr_minimap_unvisited",
                                                        "spr_minimap_link",
                                                        "spr_minimap_chest",
                                                        "spr_minimap_egg"};

// These eight names bring the shop's list to 76 + 8 = 84 entries; none of them repeats a common
// image.
constexpr std::array<const char*, 8> kShopImages = {
    "spr_shop_backdrop",   "spr_shop_row",         "spr_shop_info_panel",  "spr_shop_window_panel",
    "spr_shop_slider_bar", "spr_shop_slider_fill", "spr_shop_slider_mark", "spr_trader_normal"};

// Ties a room name to its image group without copying either. Both fields are views, so the text
// and the array behind them must outlive the table, as string literals and namespace-level
// constants do.
struct RoomImages {
  std::string_view room;
  // A span carries its length at run time, which lets arrays of 3, 9, 19 and 8 names share one row
  // type.
  std::span<const char* const> images;
};

// The room names are lookup keys compared letter for letter, so respelling one here alone would
// silently leave that room with just the common images. A new room needs its row and a larger
// array size; a size raised without a row adds an entry with an empty name and no images.
constexpr std::array<RoomImages, 4> kRoomImages = {{{kHomeRoom, kHomeImages},
                                                    {"rm_Map1", kMapImages},
                                                    {"rm_GereratedLevel", kDungeonImages},
                                                    {"rm_Store", kShopImages}}};

// Copies each name into a string of its own at the end of the list, so the caller's result does
// not depend on the tables. Earlier entries are kept and duplicates are not filtered. Every name
// must be non-null.
void append(std::vector<std::string>& out, std::span<const char* const> names) {
  for (const char* n : names) out.emplace_back(n);
}

}  // namespace

// Builds the list in a fixed order: common, room, thumbnail. The map room gets 76 + 9 = 85 entries
// and the dungeon 76 + 19 = 95. The home gets 76 + 3 = 79, or 80 with a thumbnail, and a room
// without a row gets the 76 common ones.
std::vector<std::string> preload_images(const std::string& room, const std::string& home_thumbnail) {
  std::vector<std::string> out;
  // This has to come before the common group is appended, or the battle room would receive those
  // 76 names.
  if (room == kBattleRoom) return out;
  append(out, kCommonImages);
  // The search does not stop at a match, so a second row for the same room would add its images
  // after those of the first.
  for (const auto& r : kRoomImages) {
    if (r.room != room) continue;
    append(out, r.images);
    // An empty thumbnail name is skipped so that no nameless image enters the list. Other rooms
    // ignore the argument, whatever it holds.
    if (r.room == kHomeRoom && !home_thumbnail.empty()) out.push_back(home_thumbnail);
  }
  return out;
}

// A room the image table does not know still gets the full set of fonts, since only the battle
// room is singled out.
std::vector<int> preload_fonts(const std::string& room) {
  std::vector<int> out;
  if (room == kBattleRoom) return out;
  for (int i = 0; i < kFonts; ++i) out.push_back(i);
  return out;
}

}  // namespace frame
