/*
 * Computes where each piece of the battle's info bar goes, without drawing it. info_bar_layout
 * sets the widths and title first, then picks one of three layouts for the action's data, status
 * data or description, and finally places the target card, which is laid out in every case. The
 * data layouts work from the right edge inward, each piece starting where the previous one ended.
 * Text is measured through the shared text drawing state, so the fonts must be available when it
 * runs.
 */
#include "battle/info_bar.h"

#include <algorithm>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/rounding.h"

namespace battle {

namespace {

constexpr double kRightMargin = 10;  // the AP label from the GUI's right edge
constexpr double kGap = 6;           // between two pieces of the bar
constexpr double kIconSize = 64;     // the type icon strip's frames, in pixels
constexpr double kTitleMax = 150;
constexpr double kLoneTitleShift = 90;  // a lone title's centre: (width + 90) / 2
constexpr double kDescAfterTitle = 12, kDescBeforeIcon = 22;
constexpr double kIconInset = 24;  // the description layout's icon from the right edge
constexpr double kFitMargin = 400;
// Target card.
constexpr double kStatsEndStatus = 15, kStatsEndOk = 160;
constexpr double kNameX = 157, kNameXNarrow = 142, kCardIconLeft = 20;
constexpr double kDamageBeforeStats = 170, kDamageFitMin = 50, kDamageFitRoom = 502, kDamageFitShare = 0.6;
constexpr double kNameGap = 10, kNameRoomMin = 120;
constexpr double kTrack = 140;

// Drawn width of a text in a font: half its measured width, at most `fit`.
double drawn_width(const std::string& text, frame::FontRole role, double fit = 1e9) {
  if (text.empty()) return 0;
  // Measuring works on the currently selected font, so the caller's font is remembered here and
  // put back afterwards.
  const plat::Font* before = frame::text_draw_state().font;
  frame::draw_set_font(frame::font_of(role));
  const double w = frame::text_width_full(text) / 2;
  frame::draw_set_font(before);
  return std::min(w, fit);
}

// Places a data column whose right end is at `right`; returns its left end.
double place_column(DataColumn& c, double right, double fit) {
  const double label_w = drawn_width(c.label, frame::FontRole::Small, fit);
  const double value_w = drawn_width(c.value, frame::FontRole::Ui, fit);
  c.right = right;
  // The value is centred on its label and may be wider. With right at 500, a label of 40 and a
  // value of 60, the centre is 480 and the left end is 450, not the label's 460.
  c.centre = right - label_w / 2;
  return std::min(right - label_w, c.centre - value_w / 2);
}

// Places the columns from `right` inward, an empty one taking no room.
void place_columns(InfoBarLayout& l, double right) {
  for (int i = 0; i < l.column_count; ++i) {
    DataColumn& c = l.columns[i];
    if (c.label.empty() && c.value.empty()) continue;
    // Each column's left end, less the gap, becomes the next one's right end, so the first column
    // in the array stands furthest right.
    right = place_column(c, right, l.fit_width) - kGap;
  }
}

double icon_half(const InfoBarLayout& l) { return kIconSize * l.icon_scale / 2; }

void lay_out_action_data(InfoBarLayout& l, const InfoBarContent& info, const InfoBarLabels& labels) {
  // With a GUI width of 960, an AP label of 20, a cost of 30 and an icon scale of 0.5, the label
  // ends at 950, the cost at 927, the icon's centre is 875 and the columns start from 853.
  l.ap_label_right = l.gui_width - kRightMargin;
  const double label_w = drawn_width(labels.str_AP, frame::FontRole::Small, l.fit_width);
  l.ap_value_right = l.ap_label_right - label_w - kGap / 2;
  // The cast drops any fraction; std::to_string on a double would write six decimals.
  l.ap_text = std::to_string(static_cast<long long>(info.req_ap));
  const double cost_w = drawn_width(l.ap_text, frame::FontRole::Ui);
  l.icon_x = l.ap_value_right - cost_w - kGap - icon_half(l);
  l.columns = {DataColumn{info.power_kind, info.power_show}, DataColumn{labels.str_success, info.str_hit_rate}, {}};
  l.column_count = 2;
  place_columns(l, l.icon_x - icon_half(l) - kGap);
}

void lay_out_status_data(InfoBarLayout& l, const InfoBarContent& info, const InfoBarLabels& labels) {
  // There is no AP cost in this layout, so the icon takes the right edge and leaves room for a
  // third column.
  l.icon_x = l.gui_width - kRightMargin - icon_half(l);
  l.columns = {DataColumn{info.power_kind, info.power_show}, DataColumn{labels.str_dexterity_s, info.str_hit_rate},
               DataColumn{labels.str_evasion_s, info.str_avd_rate}};
  l.column_count = 3;
  place_columns(l, l.icon_x - icon_half(l) - kGap);
}

void lay_out_description(InfoBarLayout& l) {
  l.icon_x = l.gui_width - kIconInset;
  // Relies on title_x and on the title_width measured before this call. A title too wide for the
  // bar leaves a description width of 0, never a negative one.
  l.desc_x = l.title_x + l.title_width + kDescAfterTitle;
  l.desc_width = std::max(0.0, l.icon_x - kDescBeforeIcon - l.desc_x);
}

// The text shown right-aligned before the card's stats block.
void choose_damage_text(InfoBarLayout& l, const TargetCard& card, const InfoBarLabels& labels) {
  // The message about missing AP takes precedence over the damage text. A card with neither keeps
  // the layout's initial text and colour.
  if (card.show_noap) {
    l.damage_text = labels.str_noap;
    l.damage_color = frame::state().palette.color_error;
  } else if (card.offensive) {
    l.damage_text = card.str_full_show_damage;
    l.damage_color = card.str_damage_color;
  }
}

void lay_out_card(InfoBarLayout& l, const ActionBarState& bar, const InfoBarLabels& labels) {
  const TargetCard& card = bar.card;
  l.stats_end = l.gui_width - (bar.info.status_layout ? kStatsEndStatus : kStatsEndOk);
  l.damage_right = l.stats_end - kDamageBeforeStats;
  choose_damage_text(l, card, labels);
  // A width of 960 allows 274.8 for the damage text; at 560 the share would be only 34.8, so the
  // minimum of 50 applies.
  const double fit = std::max(kDamageFitMin, (l.gui_width - kDamageFitRoom) * kDamageFitShare);
  l.damage_width = drawn_width(l.damage_text, frame::FontRole::Ui, fit);
  // Reads damage_right and damage_width when called, so both must be set before its first use.
  const auto room_from = [&l](double x) { return l.damage_right - l.damage_width - x - kNameGap; };
  l.name_x = kNameX;
  // The name moves left when its room is short. With damage_right at 310 and a damage text of 60,
  // the room at 157 is 83, below 120, so the name starts at 142 and gets 98.
  if (room_from(l.name_x) < kNameRoomMin) l.name_x = kNameXNarrow;
  l.name_width = std::max(0.0, room_from(l.name_x));
  l.card_icon_x = l.name_x - kCardIconLeft;
  l.hp_fill = card_bar_fill(card.fs_hp, card.fs_maxhp);
  l.ap_fill = card_bar_fill(card.fs_ap, card.fs_maxap);
  l.hp_max_width = drawn_width(card.str_fs_max_hp, frame::FontRole::Ui);
  l.ap_max_width = drawn_width(card.str_fs_max_ap, frame::FontRole::Ui);
}

}  // namespace

InfoBarLabels info_bar_labels() {
  using frame::system_string_get;
  // The values are matched to the fields by position, so this order must follow the struct's.
  // "s_AP" is fetched twice because two fields use it.
  return {system_string_get("s_AP"), system_string_get("s_sucess_hit"), system_string_get("s_dexterity"),
          system_string_get("s_evasion"), system_string_get("s_HP"), system_string_get("s_AP"),
          system_string_get("s_info_noAP")};
}

double card_bar_fill(double value, double max) {
  // Avoids dividing by zero and shows an empty bar. Otherwise 50 of 200 fills 35 of the track's
  // 140, and a value above the maximum stops at 140.
  if (max <= 0) return 0;
  return std::clamp(kTrack * value / max, 0.0, kTrack);
}

InfoBarLayout info_bar_layout(const ActionBarState& bar, const InfoBarLabels& labels, double gui_width) {
  InfoBarLayout l;
  l.gui_width = gui_width;
  l.fit_width = std::max(0.0, gui_width - kFitMargin);
  const InfoBarContent& info = bar.info;
  l.title_width = drawn_width(info.str_show, frame::FontRole::Ui, kTitleMax);
  // Exact halves go to the even pixel: a width of 959 gives 524.5 and so 524, while 961 gives
  // 525.5 and so 526.
  l.lone_title_x = plat::round_half_even((gui_width + kLoneTitleShift) / 2);
  // display_info wins over display_info2, and status_layout chooses between the data layouts only
  // when display_info is set. With neither flag, no data or description is placed.
  if (info.display_info && info.status_layout) lay_out_status_data(l, info, labels);
  else if (info.display_info) lay_out_action_data(l, info, labels);
  else if (info.display_info2) lay_out_description(l);
  lay_out_card(l, bar, labels);
  return l;
}

}  // namespace battle
