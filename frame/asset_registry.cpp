/*
 * Maps asset numbers to asset names, with one ordered table each for sprites, sounds, rooms,
 * paths, fonts and tile sets. A table is filled on first use, kept as a function-local static and
 * not changed afterwards, so the name pointers handed out stay good while the program runs.
 * Looking up a number that has no entry gives null, and sprite_id, which goes from name to number,
 * gives -1. Creature pictures have computed numbers: zorlet_pose_sprite decides which picture a
 * row shows, and the table builder asks it too, so a number it gives for an existing row has an
 * entry.
 */
#include "frame/asset_registry.h"

#include "platform/assets.h"

#include <initializer_list>
#include <map>
#include <string>

namespace frame {

namespace {

using Table = std::map<int, std::string>;

// Names that follow one another from a first number. Blocks only grow at
// their end, so a number once given keeps its picture.
void add_block(Table& t, int first, std::initializer_list<const char*> names) {
  // The name's place in the list is its number: the third name of a block from 1000 gets 1002.
  // Inserting or removing a name in the middle shifts every later one. Assignment replaces an
  // entry already there without notice, so a block must end before the next one begins.
  for (const char* n : names) t[first++] = n;
}

// Numbers written into the game's tables directly.
void add_fixed_sprites(Table& t) {
  // These numbers come from named constants, because code elsewhere uses them without a name
  // lookup; zorlet_shadow_sprite, for one, returns kShadow straight away.
  t[sprite_ids::kShadow] = "spr_shadow";
  t[sprite_ids::kHomeBackdropA] = "spr_home_backdrop_a";
  t[sprite_ids::kIconCancel] = "spr_icon_cancel";
  t[sprite_ids::kIconZorlets] = "spr_icon_zorlets";
  t[sprite_ids::kIconSettings] = "spr_icon_settings";
  t[sprite_ids::kIconOk] = "spr_icon_ok";
  t[sprite_ids::kIconZorldex] = "spr_icon_zorldex";
  t[sprite_ids::kIconItems] = "spr_icon_items";
  t[sprite_ids::kIconNotifications] = "spr_icon_notifications";
  t[sprite_ids::kIconBack] = "spr_icon_back";
  t[sprite_ids::kSparkleSmallPink] = "spr_sparkle_small_pink";
  t[sprite_ids::kSparkleSmallOrange] = "spr_sparkle_small_orange";
  t[sprite_ids::kShopRow] = "spr_shop_row";
  t[sprite_ids::kIconLevelUp] = "spr_icon_level_up";
  t[sprite_ids::kIconRescuerCard] = "spr_icon_rescuer_card";
  t[sprite_ids::kSparkleLargePink] = "spr_sparkle_large_pink";
  t[sprite_ids::kSparkleLargeOrange] = "spr_sparkle_large_orange";
}

void add_frame_sprites(Table& t) {
  // 47 names, so the block runs from 1000 to 1046 and has to stay below 1100, where the icons
  // start.
  add_block(t, 1000,
            {"spr_bar_strip_a", "spr_bar_strip_b", "spr_icon_coins", "spr_icon_chroma",
             "spr_icon_magma", "spr_icon_festival_points", "spr_loading_cover_back", "spr_loading_cover_front",
             "spr_loading_emblem", "spr_pointer", "spr_button", "spr_button_cancel", "spr_button_confirm",
             "spr_button_mm", "spr_button_hex", "spr_button_hex_decor", "spr_button_box", "spr_button_txt",
             "spr_button_txt_green", "spr_button_txt_red", "spr_button_menu", "spr_hatch_plate",
             "spr_button_mini", "spr_button_stepper", "spr_list_row_mask", "spr_list_row_highlight",
             "spr_list_separator", "spr_badge_notification", "spr_badge", "spr_badge_level",
             "spr_icon_erase", "spr_message_half", "spr_slot_frame", "spr_icon_placeholder",
             "spr_kb_header_half", "spr_kb_text_guide", "spr_kb_album_icon", "spr_kb_picture_box", "spr_kb_key",
             "spr_kb_default_icon", "spr_talkbox", "spr_talk_next", "spr_wait_icon", "spr_side_panel",
             "spr_toast_back", "spr_tutorial_bubble", "spr_tutorial_arrow"});
}

void add_icon_sprites(Table& t) {
  // 95 names, 1100 to 1194. New icons go after the last one and must stop short of the strips at
  // 1300.
  add_block(t, 1100,
            {"spr_icon_coin", "spr_icon_festival_coin", "spr_icon_magmagem", "spr_icon_chromacrystal",
             "spr_icon_save", "spr_icon_lock", "spr_icon_teleport", "spr_icon_world_map", "spr_icon_creature_menu",
             "spr_icon_options", "spr_icon_home", "spr_icon_adventure", "spr_icon_decorate", "spr_icon_festival",
             "spr_icon_festival_first", "spr_icon_festival_score", "spr_icon_like", "spr_icon_defeat",
             "spr_icon_victory", "spr_icon_area", "spr_icon_home_style", "spr_icon_news", "spr_icon_generic",
             "spr_icon_friends", "spr_icon_fight", "spr_icon_talk", "spr_icon_diary", "spr_icon_rematch",
             "spr_icon_attachment", "spr_icon_link", "spr_icon_take", "spr_icon_hunger", "spr_icon_favourite",
             "spr_icon_plus", "spr_icon_minus", "spr_icon_care", "spr_icon_cure", "spr_icon_give_away",
             "spr_icon_exit", "spr_icon_order", "spr_icon_unregistered", "spr_icon_physical", "spr_icon_mental",
             "spr_icon_time", "spr_icon_arrow_up", "spr_icon_arrow_down", "spr_icon_arrow_left",
             "spr_icon_arrow_right", "spr_icon_minimap", "spr_icon_shop", "spr_icon_go", "spr_icon_status",
             "spr_icon_basic_attack", "spr_icon_skills", "spr_icon_battle_items", "spr_icon_battle_crystals",
             "spr_icon_info", "spr_icon_results", "spr_icon_tournament", "spr_icon_special_battle",
             "spr_icon_event", "spr_icon_area_dungeon", "spr_icon_area_lair", "spr_icon_area_puzzle",
             "spr_icon_area_boss", "spr_icon_area_zorlet_event", "spr_icon_area_minigame", "spr_icon_tab_care",
             "spr_icon_tab_adventure", "spr_icon_tab_key", "spr_icon_tab_all", "spr_icon_tab_eggs",
             "spr_icon_tab_favourites", "spr_icon_tab_items", "spr_icon_tab_decor", "spr_icon_tab_styles",
             "spr_icon_tab_inbox", "spr_icon_tab_news", "spr_icon_tab_gifts", "spr_icon_sell", "spr_icon_use",
             "spr_icon_pick", "spr_icon_furniture", "spr_icon_plant", "spr_icon_toy", "spr_icon_curtain",
             "spr_icon_carpet", "spr_icon_radar", "spr_icon_heart", "spr_icon_cfg_language", "spr_icon_cfg_locked",
             "spr_icon_cfg_sound", "spr_icon_cfg_notifications", "spr_icon_cfg_graphics", "spr_icon_cfg_battery"});
  // Strips: one frame per element type, skill (+1), stage and avatar.
  add_block(t, 1300,
            {"sp_elements", "spr_skill_icons", "spr_stage_icons", "spr_avatar_icons", "spr_avatar_portraits"});
}

void add_item_and_home_sprites(Table& t) {
  add_block(t, 3000, {"spr_item_icons", "spr_item_thumbs"});
  // 19 decor pictures, 3100 to 3118, in the order furniture, plant, toys, curtains, carpets.
  add_block(t, 3100,
            {"spr_decor_furniture_0", "spr_decor_furniture_1", "spr_decor_furniture_2", "spr_decor_furniture_3",
             "spr_decor_furniture_4", "spr_decor_furniture_5", "spr_decor_plant_0", "spr_decor_toy_0",
             "spr_decor_toy_1", "spr_decor_toy_2", "spr_decor_toy_3", "spr_decor_curtain_0", "spr_decor_curtain_1",
             "spr_decor_curtain_2", "spr_decor_carpet_0", "spr_decor_carpet_1", "spr_decor_carpet_2",
             "spr_decor_carpet_3", "spr_decor_carpet_4"});
  // Same order as the pictures above, so an icon's number is its picture's plus 30:
  // spr_decor_toy_0 is 3107 and its icon 3137. Adding a decor to one list without the other breaks
  // that match, and the pictures can grow by only 11 before they run into the icons.
  add_block(t, 3130,
            {"spr_decor_icon_furniture_0", "spr_decor_icon_furniture_1", "spr_decor_icon_furniture_2",
             "spr_decor_icon_furniture_3", "spr_decor_icon_furniture_4", "spr_decor_icon_furniture_5",
             "spr_decor_icon_plant_0", "spr_decor_icon_toy_0", "spr_decor_icon_toy_1", "spr_decor_icon_toy_2",
             "spr_decor_icon_toy_3", "spr_decor_icon_curtain_0", "spr_decor_icon_curtain_1",
             "spr_decor_icon_curtain_2", "spr_decor_icon_carpet_0", "spr_decor_icon_carpet_1",
             "spr_decor_icon_carpet_2", "spr_decor_icon_carpet_3", "spr_decor_icon_carpet_4"});
  // Collision shapes: furniture 0-2 share one, toys 0-1 share one.
  add_block(t, 3160,
            {"spr_decor_mask_furniture", "spr_decor_mask_furniture_3", "spr_decor_mask_furniture_4",
             "spr_decor_mask_furniture_5", "spr_decor_mask_plant_0", "spr_decor_mask_toy", "spr_decor_mask_toy_2",
             "spr_decor_mask_toy_3", "spr_decor_mask_carpet", "spr_decor_carpet_default",
             "spr_decor_curtain_default"});
  add_block(t, 3200,
            {"spr_home_style_icon", "spr_home_backdrop_b1", "spr_home_backdrop_b2", "spr_home_thumb_a",
             "spr_home_thumb_b", "spr_home_layer_sky"});
}

void add_world_map_sprites(Table& t) {
  add_block(t, 4000,
            {"spr_map_plate", "spr_map_clouds", "spr_map_sea_0", "spr_map_sea_1", "spr_map_area_bar",
             "spr_map_place", "spr_map_top_info", "spr_map_panel", "spr_map_route_dot", "spr_map_place_plain",
             "spr_map_place_explore", "spr_map_place_explore_star", "spr_map_place_lair", "spr_map_place_puzzle",
             "spr_map_place_boss", "spr_map_button"});
  // Two numbers per avatar, stand before walk: 4100 + 2 x avatar + state. Avatar 3 walking is 4100
  // + 6 + 1 = 4107, and the last number used is 4119.
  int id = 4100;
  for (int a = 0; a < 10; ++a) {
    for (const char* state : {"stand", "walk"}) t[id++] = "spr_map_walker_" + std::to_string(a) + "_" + state;
  }
}

void add_dungeon_sprites(Table& t) {
  // Eight numbers per avatar: 5000 + 8 x avatar + 2 x direction + state, with the directions in
  // the order of the list below. Avatar 3 walking left is 5000 + 24 + 4 + 1 = 5029. Reordering
  // either list gives the pictures other numbers. Ten avatars end at 5079, below the large figures
  // at 5100.
  int id = 5000;
  for (int a = 0; a < 10; ++a) {
    for (const char* dir : {"down", "up", "left", "right"}) {
      for (const char* state : {"stand", "walk"}) {
        t[id++] = "spr_walker_" + std::to_string(a) + "_" + dir + "_" + state;
      }
    }
  }
  for (int a = 0; a < 10; ++a) t[5100 + a] = "spr_rescuer_xl_" + std::to_string(a);
  add_block(t, 5120,
            {"spr_walker_shadow", "spr_move_arrow", "spr_rescuer_xl_shadow", "spr_monster_walk_down",
             "spr_monster_walk_up", "spr_monster_walk_left", "spr_monster_walk_right"});
  add_block(t, 5200,
            {"spr_do_coin", "spr_do_festival_coin", "spr_do_chest", "spr_do_special_chest", "spr_do_egg",
             "spr_do_stairs", "spr_do_special_rock", "spr_do_chromacrystal", "spr_crystal_shard",
             "spr_rock_particle", "spr_do_shine", "spr_dungeon_backdrop", "spr_dungeon_menu_header",
             "spr_dungeon_banner"});
  add_block(t, 5300,
            {"spr_minimap_visited", "spr_minimap_unvisited", "spr_minimap_link", "spr_minimap_chest",
             "spr_minimap_egg", "spr_minimap_stairs", "spr_minimap_avatars"});
  add_block(t, 5320,
            {"spr_chip_box_closed", "spr_chip_box_open", "spr_chip_crystal_large_0", "spr_chip_crystal_large_1",
             "spr_chip_area", "spr_chip_particle", "spr_chip_pick_icon", "spr_chip_pick_bar"});
  add_block(t, 5340, {"spr_gfx_window", "spr_gfx_bar", "spr_gfx_fill", "spr_gfx_end", "spr_gfx_icon"});
  add_block(t, 5360,
            {"spr_shrine_tear", "spr_mannequin_run", "spr_mannequin_stand", "spr_mannequin_shadow", "spr_fog",
             "spr_sparkle_a", "spr_sparkle_b", "spr_dust_puff", "spr_sacred_pillar", "spr_bell"});
  // The same three names stand in tilesets() under 9, 12 and 13, so a renamed picture has to be
  // changed in both places. The numbers are not interchangeable: 5400 means nothing to
  // tileset_name.
  add_block(t, 5400, {"bg_tiles_master", "bg_tiles_wall", "bg_tiles_dungeon"});
}

void add_battle_sprites(Table& t) {
  add_block(t, 6000,
            {"sp_battlelog", "sp_indiclog", "sp_bar_items", "sp_bar_items2", "sp_list_indicator",
             "sp_hp_bar_battle", "sp_ap_bar_battle", "sp_exp_bar_battle", "sp_top_bar_mini",
             "sp_level_info_panel", "sp_ap_displayer", "sp_battle_cursor", "sp_batteresult",
             "spr_battle_status_panel", "spr_battle_bar_frame"});
  add_block(t, 6100,
            {"sp_chroma_shine", "sp_bp_cure_HP", "sp_bp_cure_AP", "sp_bp_cure_poison", "sp_bp_cure_paral",
             "sp_bp_cure_stress", "sp_bp_cure_sleep", "sp_fx_hit", "sp_fx_dust", "sp_part_sleep",
             "spr_bp_poison_bubble", "spr_bp_stress_puff", "spr_bp_leaf", "spr_bp_bolt", "spr_bp_draco_ball",
             "spr_bp_floating_rune", "spr_bp_rounding_rock", "spr_bp_rockbreak", "spr_bp_minimeteor",
             "spr_bp_steam", "spr_bp_necrogas", "spr_bp_crystals", "spr_bp_wind_slash", "spr_bp_flames",
             "spr_bp_bubble", "spr_bp_bubblebreak"});
  // One set for every wild monster: normal, eyes, damage, attack, icon, shadow.
  add_block(t, 6200,
            {"spr_monster_normal", "spr_monster_eyes", "spr_monster_damage", "spr_monster_attack",
             "spr_monster_icon", "spr_monster_shadow"});
  // Background sets: set 1 borrows layers 1-2 of set 0.
  int id = 6300;
  // The running id leaves no gaps for absent layers, so the sets differ in length: set 0 takes
  // 6300 to 6305, set 1 takes 6306 to 6309 and set 2, which also has a layer 0, takes 6310 to
  // 6316. Giving a set another layer moves the numbers of all that follow it.
  for (int layer = 1; layer <= 6; ++layer) t[id++] = "spr_battle_bg_0_" + std::to_string(layer);
  for (int layer = 3; layer <= 6; ++layer) t[id++] = "spr_battle_bg_1_" + std::to_string(layer);
  for (int layer = 0; layer <= 6; ++layer) t[id++] = "spr_battle_bg_2_" + std::to_string(layer);
}

void add_screen_sprites(Table& t) {
  // 33 names, 7000 to 7032; the second block below holds 31, 8000 to 8030.
  add_block(t, 7000,
            {"spr_detail_panel", "spr_detail_bar", "spr_bar_glow", "spr_skills_panel", "spr_skills_bottom_bar",
             "spr_empty_slot_icon", "spr_tile_frame", "spr_tile_slide", "spr_tile_bar_hp", "spr_tile_bar_ap",
             "spr_tile_bar_long", "spr_tile_bar_back", "spr_list_header", "spr_list_info_panel",
             "spr_scroll_hint", "spr_status_panel", "spr_status_bar_frame", "spr_status_bar_hp",
             "spr_status_bar_ap", "spr_status_bar_egg", "spr_glint", "spr_hub_banner", "spr_zorldex_side_panel",
             "spr_zorldex_bottom_a", "spr_zorldex_bottom_b", "spr_zorldex_column", "spr_zorldex_stat_bar",
             "spr_zorldex_counter", "spr_hatch_prompt", "spr_rune", "spr_meadow_backdrop",
             "spr_zorldex_backdrop", "spr_magmagem_bar"});
  add_block(t, 8000,
            {"spr_home_visit_plate", "spr_home_menu_back", "spr_decor_bar", "spr_items_panel",
             "spr_items_element_frame", "spr_shop_info_panel", "spr_side_shade", "spr_shop_window_panel",
             "spr_shop_slider_bar", "spr_shop_slider_fill", "spr_shop_slider_mark", "spr_trader_normal",
             "spr_trader_eyes", "spr_trader_back", "spr_trader_happy", "spr_spark", "spr_shop_backdrop",
             "spr_card_panel", "spr_like_button", "spr_popup_panel", "spr_rematch_marker",
             "spr_attachment_marker", "spr_festival_team_backdrop_0", "spr_festival_team_backdrop_1",
             "spr_festival_emblem_0", "spr_festival_emblem_1", "spr_festival_bar", "spr_festival_bar_fill",
             "spr_festival_bar_mark", "spr_festival_panel", "spr_intro_team"});
}

// Indexed by the pose number, so the order must match the values of ZorletPose; the words become
// the last part of the picture names.
constexpr const char* kPoseWords[5] = {"mini", "normal", "eyes", "damage", "attack"};

// The plain number of a picture, before any sharing. Kind 5, version 1, stage 1, pose 4 gives
// 10000 + 500 + 50 + 10 + 4 = 10564. The parts cannot run into each other while pose stays below
// 10, stage below 5, version below 2 and kind below 20; a kind 20 would start at 12000, on top of
// the egg pictures. It checks nothing itself, so callers test the row first.
int zorlet_image_id(int kind, int version, int stage, int pose) {
  return 10000 + kind * 100 + version * 50 + stage * 10 + pose;
}

void add_creature_sprites(Table& t) {
  for (int kind = 0; kind < 20; ++kind) {
    for (int version = 0; version < 2; ++version) {
      for (int stage = 0; stage < 2; ++stage) {
        // Rows that do not exist get no entries, so their numbers stay unknown to sprite_name.
        if (!zorlet_row_exists(kind, version, stage)) continue;
        for (int pose = 0; pose < 5; ++pose) {
          int id = zorlet_pose_sprite(kind, version, stage, static_cast<ZorletPose>(pose));
          // Only a picture that a row owns is entered. Kind 5, version 1, stage 0, pose 0 resolves
          // to 10500 while its own number would be 10550, so it is skipped and 10550 stays empty.
          // This also skips poses that borrow another pose of the same row, as kind 6 does for
          // Damage.
          if (id != zorlet_image_id(kind, version, stage, pose)) continue;  // shared with another row
          t[id] = "spr_zorlet_" + std::to_string(kind) + "_v" + std::to_string(version) + "_s" +
                  std::to_string(stage) + "_" + kPoseWords[pose];
        }
      }
    }
  }
  // Starts right after the hundred numbers of kind 19. sprite_id finds the eggs and the two
  // special shadows here by name, so the names must match those in zorlet_shadow_sprite and
  // egg_sprite_set.
  add_block(t, 12000,
            {"spr_icon_egg", "spr_egg_figure", "spr_icon_special_egg", "spr_special_egg_figure",
             "spr_egg_hatching", "spr_zorlet_placeholder", "spr_no_zorlet", "spr_no_zorlet_icon",
             "spr_shadow_wide", "spr_shadow_kind5_v1"});
}

const Table& sprites() {
  // Built once, on the first call; the language makes that first call wait-safe between threads.
  // The builders run in this order, and where two give the same number the later one wins.
  static const Table t = [] {
    Table s;
    add_fixed_sprites(s);
    add_frame_sprites(s);
    add_icon_sprites(s);
    add_item_and_home_sprites(s);
    add_world_map_sprites(s);
    add_dungeon_sprites(s);
    add_battle_sprites(s);
    add_screen_sprites(s);
    add_creature_sprites(s);
    return s;
  }();
  return t;
}

// Music and effects share one numbering. The talk blip and the inbox's
// notification chime are played by name elsewhere; 41 and 42 give them a
// place in the table.
const Table& sounds() {
  // 7, 15, 17 and 31 have no sound, so sound_name gives null for them. The mus_ prefix is more
  // than a label: is_music_track tells music from effects by it.
  static const Table t = {
      {0, "mus_battle_loop"},   {1, "mus_battle_intro"}, {2, "mus_home"},         {3, "snd_tap"},
      {4, "snd_coin"},          {5, "snd_button"},       {6, "snd_soft_click"},   {8, "snd_decor_pick"},
      {9, "snd_item_applied"},  {10, "snd_message_box"}, {11, "mus_world_map"},   {12, "mus_dungeon"},
      {13, "snd_reward"},       {14, "snd_egg"},         {16, "snd_hit"},         {18, "snd_sparkle_rise"},
      {19, "snd_grow_charge"},  {20, "snd_twinkle"},     {21, "mus_shop"},        {22, "mus_fanfare"},
      {23, "snd_level_up"},     {24, "snd_hop_low"},     {25, "snd_hop_high"},    {26, "snd_saved"},
      {27, "snd_flee"},         {28, "snd_purchase"},    {29, "snd_window_open"}, {30, "snd_rock_break"},
      {32, "snd_restore"},      {33, "snd_poison"},      {34, "snd_discovery"},   {35, "mus_shrine"},
      {36, "mus_rumble"},       {37, "snd_pillar"},      {38, "snd_home_style"},  {39, "snd_festival_coin"},
      {40, "snd_box_reveal"},   {41, "snd_talk_blip"},   {42, "snd_notification"}};
  return t;
}

// Room assets 4-27 are the dungeon templates 0-23 and 33 the shrine. The
// screen rooms have no number of their own in the game's tables; they take
// the free numbers below so the one table covers every room.
const Table& rooms() {
  static const Table t = [] {
    Table r = {{0, "rm_init"},      {1, "rm_warnings"},        {2, "rm_first_time"}, {3, "rm_map"},
               {28, "rm_generated_level"}, {29, "rm_refuge"}, {30, "rm_store"},      {31, "rm_battle"},
               {33, "rm_sanctuary"}};
    for (int tpl = 0; tpl < 24; ++tpl) {
      std::string n = std::to_string(tpl);
      // The template number is padded to two digits: template 7 is room 11, rm_dungeon_t07, and
      // template 23 is room 27, rm_dungeon_t23. A 25th template would land on 28, which is
      // rm_generated_level.
      r[4 + tpl] = "rm_dungeon_t" + std::string(n.size() < 2 ? "0" : "") + n;
    }
    return r;
  }();
  return t;
}

const Table& paths() {
  static const Table t = [] {
    Table p;
    // The upper end counts, so there are eleven paths, path_0 to path_10.
    for (int i = 0; i <= 10; ++i) p[i] = "path_" + std::to_string(i);
    return p;
  }();
  return t;
}

// Roles: 0 the status bar and most labels, 1 body text, 2 buttons, 3 small
// labels, 4 badge digits, 5 titles, 6 the name keyboard, 7 banners, 8 logs.
const Table& fonts() {
  static const Table t = {{0, "font0"},       {1, "font_body"},     {2, "font_button"},
                          {3, "font_mini"},   {4, "font_badge"},    {5, "font_title"},
                          {6, "font_keyboard"}, {7, "font_huge"},   {8, "font_log"}};
  return t;
}

// Tile sets 9 and 12 frame every generated floor; 13 paints the templates.
const Table& tilesets() {
  static const Table t = {{9, "bg_tiles_master"}, {12, "bg_tiles_wall"}, {13, "bg_tiles_dungeon"}};
  return t;
}

// Uses find and not [], which would add an empty entry for an unknown number and cannot be used on
// a const map. The pointer refers to the string inside the table, so it is good only because the
// tables are never changed once built.
const char* lookup(const Table& t, int number) {
  auto it = t.find(number);
  return it == t.end() ? nullptr : it->second.c_str();
}

// Lists a table in rising order of number, as the map keeps it; numbers without an entry are
// simply absent, so a position in the list is not the asset's number.
std::vector<AssetEntry> entries(const Table& t) {
  std::vector<AssetEntry> out;
  out.reserve(t.size());
  for (const auto& [n, name] : t) out.push_back({n, name.c_str()});
  return out;
}

}  // namespace

// Goes from number to name to picture. The -1 that zorlet_pose_sprite gives for a missing row has
// no name, so it ends here as null and callers need only that one check.
const plat::Sprite* sprite_by_number(int id) {
  const char* name = sprite_name(id);
  return name ? plat::sprite(name) : nullptr;
}

const char* sprite_name(int id) { return lookup(sprites(), id); }
const char* sound_name(int number) { return lookup(sounds(), number); }
const char* room_name(int number) { return lookup(rooms(), number); }
const char* path_name(int number) { return lookup(paths(), number); }
const char* font_name(int number) { return lookup(fonts(), number); }
const char* tileset_name(int number) { return lookup(tilesets(), number); }

int sprite_id(std::string_view name) {
  // The reverse table is made on the first call from sprites(). Since that is walked in rising
  // order, a name found under two numbers would keep the higher one. std::less<> lets find take
  // the string_view as it is, without making a std::string for each lookup.
  static const std::map<std::string, int, std::less<>> by_name = [] {
    std::map<std::string, int, std::less<>> m;
    for (const auto& [id, n] : sprites()) m[n] = id;
    return m;
  }();
  auto it = by_name.find(name);
  return it == by_name.end() ? -1 : it->second;
}

bool is_music_track(int number) {
  const char* n = sound_name(number);
  // The null test has to come first, as a string_view cannot be made from a null pointer. Sound 2,
  // mus_home, is music; 3, snd_tap, is not; 7 has no name and gives false.
  return n && std::string_view(n).substr(0, 4) == "mus_";
}

std::vector<AssetEntry> sprite_entries() { return entries(sprites()); }
std::vector<AssetEntry> sound_entries() { return entries(sounds()); }
std::vector<AssetEntry> room_entries() { return entries(rooms()); }
std::vector<AssetEntry> path_entries() { return entries(paths()); }
std::vector<AssetEntry> font_entries() { return entries(fonts()); }
std::vector<AssetEntry> tileset_entries() { return entries(tilesets()); }

// Tells which creature rows there are: 20 at version 0, stage 0, then 17 at stage 1, as kinds 6,
// 12 and 13 do not grow, and both stages of version 1 for kind 5 alone. Any value out of range
// gives false, so callers may pass unchecked numbers.
bool zorlet_row_exists(int kind, int version, int stage) {
  if (kind < 0 || kind > 19 || stage < 0 || stage > 1) return false;
  if (version == 1) return kind == 5;
  if (version != 0) return false;
  return stage == 0 || (kind != 6 && kind != 12 && kind != 13);
}

// Gives the number of the picture to show for a pose, which may belong to another version or pose
// where a row has none of its own, or -1 when the row or pose does not exist.
int zorlet_pose_sprite(int kind, int version, int stage, ZorletPose pose) {
  if (!zorlet_row_exists(kind, version, stage)) return -1;
  int p = static_cast<int>(pose);
  if (p < 0 || p > 4) return -1;
  // Comes after the row check, which needs the version asked for, and before the number is worked
  // out.
  if (kind == 5 && version == 1 && stage == 0) version = 0;  // the versions differ only once grown
  // These tests read pose, not the changed p, so one replacement cannot set off another. Kind 6
  // shows Eyes when damaged and Normal when attacking, whereas kinds 12 and 13 show Normal for
  // both.
  if (kind == 6 && pose == ZorletPose::Damage) p = static_cast<int>(ZorletPose::Eyes);
  if (kind == 6 && pose == ZorletPose::Attack) p = static_cast<int>(ZorletPose::Normal);
  if ((kind == 12 || kind == 13) && (pose == ZorletPose::Damage || pose == ZorletPose::Attack)) {
    p = static_cast<int>(ZorletPose::Normal);
  }
  return zorlet_image_id(kind, version, stage, p);
}

std::array<int, 5> zorlet_sprite_set(int kind, int version, int stage) {
  std::array<int, 5> set{};
  // Slot p holds pose p. For a row that does not exist all five slots are -1.
  for (int p = 0; p < 5; ++p) set[static_cast<size_t>(p)] = zorlet_pose_sprite(kind, version, stage, static_cast<ZorletPose>(p));
  return set;
}

int zorlet_shadow_sprite(int kind, int version, int stage) {
  // A missing row gets the ordinary shadow and not -1, so kind 6 at stage 1 still has one. Stage 0
  // uses it for every kind, which leaves the special shadows below to grown creatures.
  if (!zorlet_row_exists(kind, version, stage) || stage == 0) return sprite_ids::kShadow;
  if (kind == 5 && version == 1) return sprite_id("spr_shadow_kind5_v1");
  if (kind == 0 || kind == 9 || kind == 15) return sprite_id("spr_shadow_wide");
  return sprite_ids::kShadow;
}

std::array<int, 5> egg_sprite_set(bool special) {
  int icon = sprite_id(special ? "spr_icon_special_egg" : "spr_icon_egg");
  int figure = sprite_id(special ? "spr_special_egg_figure" : "spr_egg_figure");
  // Laid out like zorlet_sprite_set, so an egg can stand in where a creature's five pictures are
  // expected: the icon in slot 0, the one figure in the other four. A plain egg gives 12000 and
  // then 12001 four times; a special one 12002 and then 12003.
  return {icon, figure, figure, figure, figure};
}

}  // namespace frame
