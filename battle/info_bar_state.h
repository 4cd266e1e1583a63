#pragma once
#include <cstdint>
#include <string>

// What the action bar at the bottom of the battle screen shows: the info
// bar above the cells, the target card and the item bar's arrows. The
// action choice and its pages fill these fields; the layout measures the
// texts once when they change and the GUI draw only draws.

namespace battle {

// The info bar's content and layout switches.
struct InfoBarContent {
  std::string str_show;  // title
  std::string str_desc;  // description
  int ico_show = -1;     // icon sprite, -1 none
  int ico_sub = -1;      // its frame
  double req_ap = 0;     // AP cost shown
  uint32_t req_ap_color = 0xFFFFFF;
  std::string power_show;  // power value, or ""
  std::string power_kind;  // power label text, or ""
  std::string str_hit_rate;
  std::string str_avd_rate;  // evasion rate, status layout only
  int display_info = 0;      // 1: data layout
  int display_info2 = 0;     // 1: description layout
  int status_layout = 0;     // 1: the status page's data layout
};

// The target card, shown while `str_full_show` is not empty.
struct TargetCard {
  std::string str_full_show;
  std::string str_full_show_desc;  // target name, or the "select a target" text
  int ico_full_show = -1;
  std::string str_fs_level;
  std::string str_fs_hp, str_fs_ap;          // "???" for an enemy
  std::string str_fs_max_hp, str_fs_max_ap;  // "/" and the maximum, "/???" for an enemy
  double fs_hp = 0, fs_maxhp = 0, fs_ap = 0, fs_maxap = 0;  // true values
  int show_noap = 0;
  int offensive = 1;
  int restoring = 0;
  std::string str_full_show_damage;  // type multiplier text
  uint32_t str_damage_color = 0xFFFFFF;
};

// The whole action bar: its slide, the white flash over the screen, the
// info bar, the target card and the item bar's arrows.
struct ActionBarState {
  double opacity = 0;  // of the bar and everything on it
  double y_diff = 60;  // pushed below its place: 60 hidden, 0 shown
  double white_alpha = 1;
  InfoBarContent info;
  TargetCard card;
  bool arrows_on = false;
  int total_bitems = 0;
};

}  // namespace battle
