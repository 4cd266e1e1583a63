#pragma once
#include <array>
#include <string>

#include "battle/info_bar_state.h"

namespace battle {

// The fixed labels of the info bar and the target card, looked up once
// when the battle starts.
struct InfoBarLabels {
  std::string str_AP, str_success, str_dexterity_s, str_evasion_s;
  std::string str_fs_hp_sl, str_fs_ap_sl, str_noap;
};

// The labels in the player's language.
InfoBarLabels info_bar_labels();

// One data column of the info bar: a label right-aligned at `right` with
// its value centred under the label.
struct DataColumn {
  std::string label, value;
  double right = 0;
  double centre = 0;
};

// Where the pieces of the info bar and the target card stand, in GUI
// units, and how wide their fitted texts may get. Recomputed only when
// their content changes, so drawing never measures.
struct InfoBarLayout {
  double gui_width = 0;
  double title_x = 130, title_width = 0;  // fitted title
  double lone_title_x = 0;                // centre of a title shown alone
  double desc_x = 0, desc_width = 0;      // description layout
  double icon_x = 0;                      // type icon's centre
  double icon_scale = 0.4;
  double ap_value_right = 0, ap_label_right = 0;  // data layout of an action
  std::string ap_text;                            // the AP cost as shown
  std::array<DataColumn, 3> columns{};            // from the right inward
  int column_count = 0;
  double fit_width = 0;  // the most a label, value or rate may take
  // Target card.
  double stats_end = 0;
  double name_x = 157, name_width = 0;
  double card_icon_x = 137;
  double damage_right = 0, damage_width = 0;
  std::string damage_text;  // the no-AP warning, the multiplier, or ""
  uint32_t damage_color = 0xFFFFFF;
  double hp_fill = 0, ap_fill = 0;
  double hp_max_width = 0, ap_max_width = 0;  // the "/" and maximum texts
};

// Lays out the info bar and the target card of `bar` on a GUI this wide
// from the widths of their texts in the game's fonts.
InfoBarLayout info_bar_layout(const ActionBarState& bar, const InfoBarLabels& labels, double gui_width);

// The length of a target-card bar: 140 units times the share of the
// maximum, empty when the maximum is 0 or less, never beyond the track.
double card_bar_fill(double value, double max);

}  // namespace battle
