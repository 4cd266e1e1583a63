#pragma once
#include <array>
#include <string>
#include <vector>

#include "platform/sprite.h"

namespace creature_screens {

// The detail view's bars are 508 source pixels when full.
inline constexpr double kViewBarFull = 508;

// A detail bar's length in source pixels: none at 0 or below, full at the
// maximum (or a maximum of 0 or less), else 8 plus the rounded share of 492.
double view_bar_width(double value, double max);

// The statuses a Zorlet can show in the view, in the order they take turns.
inline constexpr int kViewStatusCount = 7;
inline constexpr std::array<const char*, kViewStatusCount> kViewStatusKeys{
    "s_confussion_short", "s_poison_short", "s_sleep_short", "s_paralyzed_short",
    "s_muted_short",      "s_pain_short",   "s_manipulation_short"};

// One line of the detail panel: its label key, the value shown and its icon.
struct ViewLine {
  const char* label;
  std::string value;
  const plat::Sprite* icon = nullptr;
  int icon_frame = 0;
};

// What the detail view shows of one Zorlet, read afresh from its record at
// every load: an egg shows masked texts in place of what hatching reveals.
struct ViewMember {
  int id = -1;
  int kind = 0, stage = 0, version = 0;
  bool egg = false, special = false, favourite = false;
  double hp = 0, max_hp = 0, ap = 0, max_ap = 0;
  double hatch_cost = 0;
  std::string name;
  std::array<int, kViewStatusCount> status_enabled{};

  // The texts as shown.
  std::string title, level_text;
  std::string hp_text, ap_text;
  std::array<std::string, 4> stat_texts;  // strength, defence, agility, psyche
  ViewLine rescuer, attack, kind_line, element, stage_line, exp;
  // One entry per skill slot: the skill's icon frame, or -1 for an empty slot.
  std::vector<int> skill_slots;
  const plat::Sprite* mini_icon = nullptr;
  const plat::Sprite* normal_image = nullptr;
};

// Reads one of the player's Zorlets for the panel.
ViewMember view_member_read(int id);

}  // namespace creature_screens
