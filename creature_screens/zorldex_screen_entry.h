#pragma once
#include <array>
#include <string>

#include "platform/sprite.h"

namespace creature_screens {

// The number of stat rows on the Zorldex panel.
inline constexpr int kZorldexStatCount = 6;

// One stat row of the panel: its label key, the kind table's stat name,
// the frame of the bar image and the width a stat of 1000 or more draws.
struct ZorldexStatRow {
  const char* label;
  const char* stat;
  int frame;
  double cap;
};
inline constexpr std::array<ZorldexStatRow, kZorldexStatCount> kZorldexStatRows{{
    {"s_HP", "hp", 0, 386},
    {"s_AP", "ap", 1, 386},
    {"s_STR", "str", 4, 390},
    {"s_PSY", "psy", 2, 390},
    {"s_DEF", "def", 3, 390},
    {"s_AGI", "agi", 5, 390},
}};

// The width of a stat bar in image pixels: nothing for 0 or less, the
// row's cap for 1000 or more, else ceil(stat / 1000 x 366) + 10.
double zorldex_stat_bar_width(double stat, double cap);

// The number of display slots the Zorldex lists: up to the last slot whose
// kind is registered (0 when none is).
int zorldex_slot_count();

// What the Zorldex panel shows of the entry at a display slot and stage:
// a registered kind in full, any other as a blank entry.
struct ZorldexEntry {
  int kind = -1;
  bool visible = false;
  int type = 13;
  std::string type_text = "?????";
  std::string name = "?????";
  std::string info;
  std::array<double, kZorldexStatCount> stats{};
};

// Reads the entry of display slot `slot` at `stage` (version 0).
ZorldexEntry zorldex_entry_read(int slot, int stage);

// The kind shown at a display slot; -1 outside the display order.
int zorldex_slot_kind(int slot);

// A kind's mini icon at a stage (version 0), or nullptr when it has none.
const plat::Sprite* zorldex_mini_icon(int kind, int stage);

}  // namespace creature_screens
