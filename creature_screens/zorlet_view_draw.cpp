// The detail view's GUI drawing: the white flash, then the panel with its
// texts, bars, icons and skill slots, and the favourite star.
#include <algorithm>

#include "creature_screens/panel_text.h"
#include "creature_screens/zorlet_view.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// The panel's box and the places on it, in GUI units from its top-left corner.
constexpr double kLeft = 8, kTop = 44, kWidth = 280, kHeight = 388;
// kValueX is the right edge of right-aligned values; 280 - 264 leaves the same 16 units of margin
// as kTextX on the left.
constexpr double kTextX = 16, kValueX = 264, kIconX = 150, kIconSize = 20;
constexpr double kTitleY = 10, kTitleWidth = 160, kStatusY = 32;
struct BarPlace {
  double label_y, bar_y;
};
constexpr BarPlace kHpPlace{56, 72}, kApPlace{84, 100};
// The height is in image pixels: 16 at half scale covers 8 units, so the HP bar from 72 ends at
// 80, just above the AP label at 84.
constexpr double kBarX = 14, kBarHeight = 16, kBarScale = 0.5;
constexpr double kStatsY = 114, kStatsRow = 20, kStatsColumn = 128;
// Six lines of 22 units run from 160 to 292, which keeps them clear of the skill slots at 310. A
// seventh would run into them.
constexpr double kLinesY = 160, kLinesRow = 22;
constexpr double kSlotsY = 310, kSlotsX = 30, kSlotsGap = 38, kSlotScale = 0.36;
// Unlike the places above, the star is measured from the GUI's right edge and top, not from the
// panel.
constexpr double kStarX = 32, kStarY = 70, kStarScale = 0.5;

// Indexed in step with member.stat_texts, so the order must match and there must be a label for
// each entry.
constexpr const char* kStatLabels[] = {"s_STR", "s_DEF", "s_AGI", "s_PSY"};

void draw_bar(double value, double max, double x, double y, double a) {
  // The width is in image pixels; on the GUI it covers w x 0.5, which is where the glow marks the
  // end of a bar that is not full.
  const double w = view_bar_width(value, max);
  if (w <= 0) return;
  plat::draw::sprite_part(plat::sprite("spr_detail_bar"), 0, 0, 0, w, kBarHeight, x, y, kBarScale, kBarScale, 0xFFFFFF,
                          a);
  if (w < kViewBarFull)
    plat::draw::sprite(plat::sprite("spr_bar_glow"), 0, x + w * kBarScale, y + kBarHeight * kBarScale / 2, kBarScale,
                       kBarScale, 0, 0xFFFFFF, a);
}

}  // namespace

void ZorletView::on_draw_gui() {
  auto& r = plat::rt();
  if (flash_alpha > 0) plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), 0xFFFFFF, flash_alpha);
  // An empty title means there is no member to show yet. The panel is drawn after the flash and so
  // stays visible over the white; the skills window and the give-away part come on top.
  if (panel_alpha > 0 && !member.title.empty()) draw_panel();
  skills.draw();
  give_away.draw();
}

void ZorletView::draw_line(const ViewLine& line, double x, double y, double a) const {
  frame::draw_onbar(x + kTextX, y, frame::system_string_get(line.label));
  if (line.icon && line.icon->width > 0 && line.icon->height > 0) {
    // Scales the longer side to 20 units and keeps the proportions: a 40 x 80 icon gets 20 / 80 =
    // 0.25 and shows as 10 x 20. The size test above keeps the divisor from being 0.
    const double s = kIconSize / std::max(line.icon->width, line.icon->height);
    plat::draw::sprite(line.icon, line.icon_frame, x + kIconX, y + 8, s, s, 0, 0xFFFFFF, a);
  }
  draw_text_right(x + kValueX, y, line.value, 0xFFFFFF);
}

void ZorletView::draw_panel() const {
  const auto& pal = frame::state().palette;
  const double a = panel_alpha;
  // Only the panel's contents slide with panel_offset; the star at the end stays put and just
  // fades.
  const double x = kLeft + panel_offset, y = kTop;
  plat::draw::sprite_stretched(plat::sprite("spr_detail_panel"), 0, x, y, kWidth, kHeight, 0xFFFFFF, a);
  frame::draw_set_alpha(a);
  frame::draw_onbar_adjust(x + kTextX, y + kTitleY, member.title, kTitleWidth);
  draw_text_right(x + kValueX, y + kTitleY, member.level_text, pal.color_orange);
  if (show_status) frame::draw_onbar_color(x + kTextX, y + kStatusY, status_text(), pal.color_error);
  for (const auto& [label, value, place, v, max] :
       {std::tuple{"s_HP", member.hp_text, kHpPlace, member.hp, member.max_hp},
        std::tuple{"s_AP", member.ap_text, kApPlace, member.ap, member.max_ap}}) {
    frame::draw_onbar(x + kTextX, y + place.label_y, frame::system_string_get(label));
    draw_text_right(x + kValueX, y + place.label_y, value, 0xFFFFFF);
    draw_bar(v, max, x + kBarX, y + place.bar_y, a);
  }
  for (size_t i = 0; i < member.stat_texts.size(); ++i) {
    // Two columns, filled row by row: entry 3 lands in the second column and second row, at x +
    // 128 and y + 114 + 20.
    const double sx = x + (i % 2) * kStatsColumn, sy = y + kStatsY + static_cast<double>(i / 2) * kStatsRow;
    frame::draw_onbar(sx + kTextX, sy, frame::system_string_get(kStatLabels[i]));
    draw_text_right(sx + kStatsColumn - kTextX, sy, member.stat_texts[i], 0xFFFFFF);
  }
  const ViewLine* lines[] = {&member.rescuer, &member.attack, &member.kind_line,
                             &member.element, &member.stage_line, &member.exp};
  double ly = y + kLinesY;
  for (const ViewLine* line : lines) {
    draw_line(*line, x, ly, a);
    ly += kLinesRow;
  }
  for (size_t i = 0; i < member.skill_slots.size(); ++i) {
    const int icon = member.skill_slots[i];
    const double sx = x + kSlotsX + static_cast<double>(i) * kSlotsGap;
    // A negative entry marks an empty slot; any other is the frame of the skill icon sheet.
    if (icon < 0)
      plat::draw::sprite(plat::sprite("spr_empty_slot_icon"), 0, sx, y + kSlotsY, kSlotScale, kSlotScale, 0, 0xFFFFFF, a);
    else
      plat::draw::sprite(plat::sprite("spr_skill_icons"), icon, sx, y + kSlotsY, kSlotScale, kSlotScale, 0, 0xFFFFFF, a);
  }
  frame::draw_set_alpha(1);
  const auto& r = plat::rt();
  plat::draw::sprite(plat::sprite("spr_icon_favourite"), 0, r.gui_width() - kStarX, kStarY, kStarScale, kStarScale, 0,
                     member.favourite ? 0xFFFFFF : 0x505050, member.favourite ? a : a * 0.6);
}

}  // namespace creature_screens
