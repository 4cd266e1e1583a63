/*
 * Draws the battle's action bar on the GUI layer: the bar's two halves, an info line, a card about
 * the target and the item arrows, then a white sheet over the whole screen. Texts, widths and
 * positions arrive ready in the bar state, labels and layout, and nothing here changes them. A Pen
 * carries the opacity, vertical shift, GUI height and palette to the helpers. Sprites and
 * rectangles are passed their alpha, while the text calls rely on the shared drawing settings,
 * which the entry point sets first and resets last.
 */
#include "battle/action_bar_draw.h"

#include "battle/item_bar.h"
#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace battle {

namespace {

constexpr double kHalf = 0.5;
constexpr double kSecondHalfX = 480;
// Measured up from the GUI's bottom edge: with a height of 480 and no shift, the info line lies at
// y 397.
constexpr double kInfoAbove = 83;
constexpr double kLabelUp = 6, kValueDown = 6;  // a data column's rows around the info line
// Target card rows and box, from the bottom.
constexpr double kHpRow = 44, kApRow = 24, kTrackDown = 5, kTrack = 140;
// The box's top and bottom are distances from the bottom edge too: at a height of 480 it runs from
// y 422 to 470, around the HP row at 436 and the AP row at 456.
constexpr double kBoxPad = 8, kBoxTop = 58, kBoxBottom = 10, kBoxRadius = 8;
constexpr double kLevelRow = 46, kNameRow = 30;
constexpr double kCardIconScale = 0.5;
// Item bar arrows.
constexpr double kCellsY = 451, kLeftArrowX = 110, kRightArrowFromEnd = 180, kArrowScale = 1.0 / 3;
constexpr uint32_t kWhite = 0xFFFFFF;
constexpr uint32_t kHpFill = 0xFF3E54, kApFill = 0x5EFF4A;

// Built anew for each draw call; it refers to the shared palette rather than copying it. A
// positive dy moves everything down.
struct Pen {
  double alpha, dy, height;
  const frame::Palette& pal;
};

// Sets the font and horizontal alignment together. The vertical alignment stays at the middle, as
// action_bar_draw_gui set it, so a text's y is its centre line.
void set_text(frame::FontRole role, plat::HAlign h) {
  frame::draw_set_font(frame::font_of(role));
  frame::draw_set_halign(h);
}

void draw_bar_halves(const Pen& p) {
  plat::draw::sprite(plat::sprite("sp_bar_items"), 0, 0, p.height + p.dy, kHalf, kHalf, 0, kWhite, p.alpha);
  plat::draw::sprite(plat::sprite("sp_bar_items2"), 0, kSecondHalfX, p.height + p.dy, kHalf, kHalf, 0, kWhite, p.alpha);
}

void draw_info_icon(const InfoBarContent& info, const InfoBarLayout& l, double y, double a) {
  // A negative ico_show means no icon. It serves only as a switch; the frame drawn comes from
  // ico_sub.
  if (info.ico_show < 0) return;
  plat::draw::sprite(plat::sprite("sp_elements"), info.ico_sub, l.icon_x, y, l.icon_scale, l.icon_scale, 0, kWhite, a);
}

void draw_columns(const InfoBarLayout& l, double y, uint32_t orange) {
  // Label and value differ in font and alignment, so both are set again for each column. The label
  // sits 6 above the info line and ends at c.right; the value sits 6 below it, centred on
  // c.centre.
  for (int i = 0; i < l.column_count; ++i) {
    const DataColumn& c = l.columns[i];
    set_text(frame::FontRole::Small, plat::HAlign::Right);
    frame::draw_onbar_adjust_color(c.right, y - kLabelUp, c.label, l.fit_width, orange);
    set_text(frame::FontRole::Ui, plat::HAlign::Center);
    frame::draw_onbar_adjust(c.centre, y + kValueDown, c.value, l.fit_width);
  }
}

void draw_title(const InfoBarLayout& l, const std::string& title, double y, uint32_t orange) {
  set_text(frame::FontRole::Ui, plat::HAlign::Left);
  frame::draw_onbar_adjust_color(l.title_x, y, title, l.title_width, orange);
}

void draw_info(const Pen& p, const ActionBarState& bar, const InfoBarLayout& l, const InfoBarLabels& labels) {
  const InfoBarContent& info = bar.info;
  const double y = p.height - kInfoAbove + p.dy;
  const uint32_t orange = p.pal.color_orange;
  // The line has three forms. With neither flag set, the text stands alone in the centre, without
  // an icon. With display_info, data columns follow the title, and this wins if both flags are
  // set. With display_info2 alone, a description follows the title.
  if (!info.display_info && !info.display_info2) {
    set_text(frame::FontRole::Ui, plat::HAlign::Center);
    frame::draw_onbar(l.lone_title_x, y, info.str_show);
    return;
  }
  draw_title(l, info.str_show, y, orange);
  if (info.display_info) {
    // The status layout leaves out the AP value and its label but keeps the columns.
    if (!info.status_layout) {
      set_text(frame::FontRole::Ui, plat::HAlign::Right);
      frame::draw_onbar_color(l.ap_value_right, y, l.ap_text, info.req_ap_color);
      set_text(frame::FontRole::Small, plat::HAlign::Right);
      frame::draw_onbar_adjust_color(l.ap_label_right, y, labels.str_AP, l.fit_width, orange);
    }
    draw_columns(l, y, orange);
  } else {
    set_text(frame::FontRole::Ui, plat::HAlign::Left);
    frame::draw_onbar_adjust(l.desc_x, y, info.str_desc, l.desc_width);
  }
  draw_info_icon(info, l, y, p.alpha);
}

void draw_card_row(const Pen& p, const InfoBarLayout& l, double row, const std::string& label,
                   const std::string& value, const std::string& max, double max_w, double fill, uint32_t fill_colour) {
  // The row is built leftwards from stats_end: the maximum ends there, and the current value ends
  // max_w before it. With stats_end at 800, the track runs from 660 to 800.
  const double y = p.height - row + p.dy, start = l.stats_end - kTrack;
  set_text(frame::FontRole::Small, plat::HAlign::Left);
  frame::draw_onbar_color(start, y, label, p.pal.color_orange);
  set_text(frame::FontRole::Ui, plat::HAlign::Right);
  frame::draw_onbar(l.stats_end, y, max);
  frame::draw_onbar(l.stats_end - max_w, y, value);
  plat::draw::rect(start, y + kTrackDown, l.stats_end, y + kTrackDown + 2, p.pal.color_back, p.alpha);
  // The fill is a length in GUI units, not a fraction: 70 covers half of the 140-wide track. It is
  // one unit thinner than the track, whose lower edge stays visible. At zero nothing is drawn.
  if (fill > 0) plat::draw::rect(start, y + kTrackDown, start + fill, y + kTrackDown + 1, fill_colour, p.alpha);
}

void draw_card(const Pen& p, const ActionBarState& bar, const InfoBarLayout& l, const InfoBarLabels& labels,
               const plat::Sprite* icon) {
  const TargetCard& card = bar.card;
  // An empty str_full_show means there is no target to show, so the whole card, box included, is
  // skipped.
  if (card.str_full_show.empty()) return;
  const double bottom = p.height + p.dy;
  // The box reaches 8 past the track on both sides, 156 wide in all, and has half the bar's
  // opacity so the scene shows through.
  plat::draw::round_rect(l.stats_end - kTrack - kBoxPad, bottom - kBoxTop, l.stats_end + kBoxPad, bottom - kBoxBottom,
                         kBoxRadius, p.pal.color_back, p.alpha / 2);
  draw_card_row(p, l, kHpRow, labels.str_fs_hp_sl, card.str_fs_hp, card.str_fs_max_hp, l.hp_max_width, l.hp_fill,
                kHpFill);
  draw_card_row(p, l, kApRow, labels.str_fs_ap_sl, card.str_fs_ap, card.str_fs_max_ap, l.ap_max_width, l.ap_fill,
                kApFill);
  // Both are needed: the caller may pass no sprite, and a negative ico_full_show turns the icon
  // off.
  if (icon && card.ico_full_show >= 0)
    plat::draw::sprite(icon, 0, l.card_icon_x, bottom - kNameRow, kCardIconScale, kCardIconScale, 0, kWhite, p.alpha);
  set_text(frame::FontRole::Ui, plat::HAlign::Left);
  frame::draw_onbar_color(l.name_x, bottom - kLevelRow, card.str_fs_level, p.pal.color_orange);
  frame::draw_onbar_adjust(l.name_x, bottom - kNameRow, card.str_full_show_desc, l.name_width);
  set_text(frame::FontRole::Ui, plat::HAlign::Right);
  frame::draw_onbar_adjust_color(l.damage_right, bottom - kNameRow, l.damage_text, l.damage_width, l.damage_color);
}

void draw_arrows(const Pen& p, const ActionBarState& bar, const InfoBarLayout& l, double offset) {
  // The switch comes before the scroll tests, so with arrows off the item offset has no effect
  // here.
  if (!bar.arrows_on) return;
  const plat::Sprite* arrow = plat::sprite("sp_list_indicator");
  const double y = kCellsY + p.dy;
  // Both arrows come from one sprite: the left one is mirrored by a negative x scale and turned
  // the opposite way.
  if (item_bar_left_arrow(offset))
    plat::draw::sprite(arrow, 0, kLeftArrowX, y, -kArrowScale, kArrowScale, -90, kWhite, p.alpha);
  // Placed from the right edge, so it follows the GUI's width: at 854 it stands at x 674.
  if (item_bar_right_arrow(offset, bar.total_bitems, l.gui_width))
    plat::draw::sprite(arrow, 0, l.gui_width - kRightArrowFromEnd, y, kArrowScale, kArrowScale, 90, kWhite, p.alpha);
}

}  // namespace

void action_bar_draw_gui(const ActionBarState& bar, const InfoBarLayout& layout, const InfoBarLabels& labels,
                         double item_offset, const plat::Sprite* target_icon) {
  const auto& r = plat::rt();
  const Pen p{bar.opacity, bar.y_diff, static_cast<double>(r.gui_height()), frame::state().palette};
  if (bar.opacity > 0) {
    // These settings are shared with other drawing code, so they are put back to left, top and
    // full alpha below. The font is not restored; text drawn later has to choose its own.
    frame::draw_set_alpha(bar.opacity);
    frame::draw_set_valign(plat::VAlign::Middle);
    draw_bar_halves(p);
    draw_info(p, bar, layout, labels);
    draw_card(p, bar, layout, labels, target_icon);
    draw_arrows(p, bar, layout, item_offset);
    frame::draw_set_halign(plat::HAlign::Left);
    frame::draw_set_valign(plat::VAlign::Top);
    frame::draw_set_alpha(1);
  }
  // Kept outside the opacity test, so the white sheet appears even while the bar is fully
  // transparent, and it covers what was drawn above.
  if (bar.white_alpha > 0)
    plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), kWhite, bar.white_alpha);
}

}  // namespace battle
