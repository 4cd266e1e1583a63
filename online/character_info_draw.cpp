/*
 * Draws the rescuer card in GUI units, centred across the screen, with the backdrop and panel
 * first and the header and counters over them. on_draw_gui sets the font, vertical alignment and
 * alpha that the other methods rely on, and restores the text state at the end. Horizontal
 * alignment changes from text to text, so it is set next to the drawing. The X constants and the
 * column positions are offsets from the centre, while the Y constants count from the top.
 */
#include <string>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "online/obj_character_info_menu.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

// The rescuer card's drawing: the backdrop, the panel with the portrait,
// name and points in the header box, and the counters below it.

namespace online {

namespace {

constexpr double kBackdropAlpha = 0.8;
constexpr double kPanelY = 163, kPanelXScale = 0.86, kPanelYScale = 0.36;
constexpr double kPortraitX = -250, kPortraitY = 117, kPortraitScale = 0.5;
constexpr double kNameX = -195, kNameY = 84, kNameScale = 1.3;
constexpr double kPointsY = 122;
constexpr double kLikeLabelX = 262, kLikeLabelY = 146;
// The counters: two columns of label and value, rows 20 apart.
constexpr double kRowsTop = 172, kRowStep = 20;
// With a GUI 800 wide the centre is 400, so labels start at 100 and 420 and values end at 380 and
// 700.
constexpr double kLeftLabel = -300, kLeftValue = -20, kRightLabel = 20, kRightValue = 300;
constexpr double kCellIconScale = 0.3, kCellIconGap = 14;

// Negative values show as 0 and fractions are cut off: -1 gives "0" and 12.9 gives "12".
std::string whole_text(double v) { return std::to_string(static_cast<long long>(v < 0 ? 0 : v)); }

// With is_key false the string is drawn as it stands, for text that is already worded.
void label_at(double x, double y, const std::string& key_or_text, uint32_t color, bool is_key = true) {
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_color(x, y, is_key ? frame::system_string_get(key_or_text) : key_or_text, color);
}

// Here x is the right edge of the text, so values of different lengths line up at their ends.
void value_at(double x, double y, const std::string& text, uint32_t color) {
  frame::draw_set_halign(plat::HAlign::Right);
  frame::draw_onbar_color(x, y, text, color);
}

}  // namespace

void objCharacterInfoMenu::on_draw_gui() {
  // Nothing is drawn until the portrait is set, not even the backdrop.
  if (alpha <= 0 || !portrait_set) return;
  plat::Runtime& rt = plat::rt();
  const double w = rt.gui_width(), cx = w / 2;
  // The backdrop fades with the card: at a card alpha of 0.5 it is drawn at 0.4.
  plat::draw::rect(0, 0, w, rt.gui_height(), frame::state().palette.color_back_new, kBackdropAlpha * alpha);
  plat::draw::sprite(plat::sprite("spr_card_panel"), 0, cx, kPanelY, kPanelXScale, kPanelYScale, 0, 0xFFFFFF, alpha);
  // A copy, not a reference, so the changes below leave it untouched and it can be put back at the
  // end.
  const frame::TextDrawState before = frame::text_draw_state();
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_alpha(alpha);
  draw_header(cx, alpha);
  draw_counters(cx, alpha);
  frame::text_draw_state() = before;
}

void objCharacterInfoMenu::draw_header(double cx, double a) const {
  const frame::Palette& pal = frame::state().palette;
  // Sprites are given the alpha directly, while the texts take it from the text state.
  plat::draw::sprite(plat::sprite("spr_avatar_portraits"), shown_avatar(shown.avatar), cx + kPortraitX, kPortraitY,
                     kPortraitScale, kPortraitScale, 0, 0xFFFFFF, a);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_color_scaled(cx + kNameX, kNameY, shown.name, 0xFFFFFF, kNameScale, kNameScale);
  label_at(cx + kNameX, kPointsY, str_points, pal.color_orange, false);
  if (card_has_like_button(button_state())) {
    // Neither helper centres its text, so the alignment is set here for the label under the like
    // button.
    frame::draw_set_halign(plat::HAlign::Center);
    frame::draw_onbar(cx + kLikeLabelX, kLikeLabelY, frame::system_string_get("s_like_action"));
  }
}

void objCharacterInfoMenu::draw_counters(double cx, double a) const {
  const frame::Palette& pal = frame::state().palette;
  const uint32_t white = 0xFFFFFF;
  // The rows fall at 172, 192, 212 and 232.
  const double y0 = kRowsTop;
  label_at(cx + kLeftLabel, y0, "s_data_rescues", white);
  value_at(cx + kLeftValue, y0, whole_text(shown.rescues), pal.color_orange);
  label_at(cx + kLeftLabel, y0 + kRowStep, "s_data_zorldex_info", white);
  // Drawn as one text, so 12 slots and 40 stages read "12/40".
  value_at(cx + kLeftValue, y0 + kRowStep, whole_text(shown.zorldex_slots) + "/" + whole_text(shown.zorldex_stages),
           pal.color_orange);
  label_at(cx + kLeftLabel, y0 + 2 * kRowStep, "s_data_playtime", white);
  value_at(cx + kLeftValue, y0 + 2 * kRowStep, str_playtime, pal.color_orange);
  label_at(cx + kLeftLabel, y0 + 3 * kRowStep, "s_data_battlestats", white);
  value_at(cx + kLeftValue, y0 + 3 * kRowStep, whole_text(shown.victories) + "/" + whole_text(shown.defeats),
           pal.color_orange);

  label_at(cx + kRightLabel, y0, "s_data_record_area", white);
  value_at(cx + kRightValue, y0, str_record, pal.color_orange);
  const frame::State& fr = frame::state();
  // The festival map and the current event decide the label, value and icon of this cell together.
  // Its label is finished text and not a key.
  const CoinCell cell = coin_cell(shown, fr.festival_map, fr.current_dateevent);
  label_at(cx + kRightLabel, y0 + kRowStep, cell.label, white, false);
  const std::string cell_value = whole_text(cell.value);
  value_at(cx + kRightValue, y0 + kRowStep, cell_value, pal.color_orange);
  // The icon moves left as the value grows: a full width of 60 puts it at 300 - 30 - 14 = 256 from
  // the centre.
  const double icon_x = cx + kRightValue - frame::text_width_full(cell_value) / 2 - kCellIconGap;
  plat::draw::sprite(plat::sprite(cell.festival_icon ? frame::ui_sprites::kIconFestival : frame::ui_sprites::kIconCoins),
                     0, icon_x, y0 + kRowStep, kCellIconScale, kCellIconScale, 0, 0xFFFFFF, a);
  // A card of kind 0 gets a single label in this row, with no count of likes.
  if (chara_kind == 0) {
    label_at(cx + kRightLabel, y0 + 2 * kRowStep, "s_NonPlayerCharacter", pal.color_orange);
    return;
  }
  label_at(cx + kRightLabel, y0 + 2 * kRowStep, "s_received_likes", pal.color_orange);
  value_at(cx + kRightValue, y0 + 2 * kRowStep, whole_text(shown.likes), pal.color_orange);
}

}  // namespace online
