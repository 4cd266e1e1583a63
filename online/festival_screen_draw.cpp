/*
 * Draws the screen's layers from its fields, each scaled by its own alpha and skipped when that is
 * 0, so two can overlap while a fade runs. List rows and buttons are not painted here, being
 * instances of their own. Positions count from the centre of the GUI across and from fixed heights
 * down, so a change to one height has to be checked against the blocks above and below it.
 */
#include <algorithm>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "online/festival_screen.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"

// How the festival screen looks: backdrop and panel, the list layer, the
// description layer and last the team choice.

namespace online {

namespace {

using frame::FontRole;

// At a main_alpha of 1 the backdrop reaches 0.8, so what lies behind stays faintly visible.
constexpr double kBackdropShare = 0.8;
constexpr double kChoiceShade = 0.6;
constexpr double kTextWidth = 500;
constexpr double kHeaderY = 92;
constexpr double kBodyY = 122;
// From kBodyY at 122 this ends at 232, clear of the results' first line at 246 and the mission's
// at 250.
constexpr double kBodyRoom = 110;  // the body's height before the blocks below it
constexpr double kFooterY = 352;
constexpr double kTitleY = 88;
constexpr double kTitleFade = 24;
constexpr double kBarWidth = 360;
constexpr double kBarY = 290;

double cx() { return plat::rt().gui_width() / 2; }

void text(double x, double y, const std::string& s, FontRole font, uint32_t color, double alpha,
          plat::HAlign align = plat::HAlign::Left) {
  if (s.empty() || alpha <= 0) return;
  frame::draw_set_font(frame::font_of(font));
  frame::draw_set_halign(align);
  frame::draw_set_alpha(alpha);
  frame::draw_onbar_adjust_color(x, y, s, kTextWidth, color);
  // Alignment and alpha are shared drawing state; putting them back keeps later drawing from
  // inheriting them. The font is left set, which is why each text sets its own.
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_alpha(1);
}

// The body in the largest font with which it fits its room; in the
// smallest whatever its length.
void body_text(double x, double y, const std::string& s, double alpha) {
  const std::string lines = frame::text_lines(s);
  for (FontRole font : {FontRole::Button, FontRole::Body, FontRole::Small}) {
    plat::TextStyle style;
    style.font = frame::font_of(font);
    style.xscale = style.yscale = 0.5;
    // The text is drawn at half size, so twice the width here wraps the lines at 500 units on
    // screen.
    style.wrap_width = 2 * kTextWidth;
    // A measured height of 240 is 120 on screen and moves on to the next font; 200 is 100 and
    // stays. The smallest font skips the test, so the loop can't end without drawing.
    if (font != FontRole::Small && plat::draw::text_height(lines, style) * 0.5 > kBodyRoom) continue;
    frame::draw_set_font(style.font);
    frame::draw_set_alpha(alpha);
    frame::draw_onbar_width_color(x, y, lines, -1, kTextWidth, 0xFFFFFF);
    frame::draw_set_alpha(1);
    return;
  }
}

void icon(const plat::Sprite* s, int frame, double x, double y, double alpha, double scale = 0.5) {
  if (s) plat::draw::sprite(s, frame, x, y, scale, scale, 0, 0xFFFFFF, alpha);
}

}  // namespace

void FestivalScreen::on_draw_gui() {
  // The team choice fades main_alpha to 0, so choice_alpha needs its own test here or the choice
  // would vanish with the panel.
  if (main_alpha <= 0 && choice_alpha <= 0) return;
  plat::Runtime& rt = plat::rt();
  const frame::Palette& pal = frame::state().palette;
  plat::draw::rect(0, 0, rt.gui_width(), rt.gui_height(), pal.color_back_new, kBackdropShare * main_alpha);
  plat::draw::sprite_stretched(plat::sprite("spr_festival_panel"), 0, cx() - kPanelHalfWidth, kPanelTop,
                               2 * kPanelHalfWidth, kPanelBottom - kPanelTop, 0xFFFFFF, main_alpha);
  if (n_elements == 0 && desc_screen == 0)
    text(cx(), 240, frame::system_string_get("s_void_list"), FontRole::Body, 0xFFFFFF, list_alpha, plat::HAlign::Center);
  draw_lists();
  draw_description();
  draw_choice();
}

void FestivalScreen::draw_lists() const {
  if (list_alpha <= 0) return;
  // The offset accessors hand out references for changing and so are not const; here they are only
  // read.
  auto& self = const_cast<FestivalScreen&>(*this);
  const double target = self.list_target();
  const std::string title = detail_list == 0 ? frame::system_string_get("s_galas") : description.header;
  // The title gives way as the list scrolls: at an offset of 12 it has half its alpha, from 24 on
  // none. The clamp keeps a negative offset from raising it above the layer's own alpha.
  const double title_alpha = list_alpha * std::clamp(1 - self.list_offset() / kTitleFade, 0.0, 1.0);
  text(cx(), kTitleY, title, FontRole::Button, frame::state().palette.color_orange, title_alpha, plat::HAlign::Center);
  const plat::Sprite* arrow = plat::sprite("spr_scroll_hint");
  // One sprite serves both arrows: a negative vertical scale turns it over. They follow the
  // target, not the drawn offset, so they can change before the rows have finished moving.
  if (scroll_list::shows_up_arrow(target)) plat::draw::sprite(arrow, 0, cx(), kClipTop - 20, 0.5, -0.5, 0, 0xFFFFFF, list_alpha);
  if (scroll_list::shows_down_arrow(target, n_elements)) plat::draw::sprite(arrow, 0, cx(), kClipBottom + 48, 0.5, 0.5, 0, 0xFFFFFF, list_alpha);
}

void FestivalScreen::draw_description() const {
  if (desc_alpha <= 0) return;
  const frame::Palette& pal = frame::state().palette;
  const double left = cx() - kTextWidth / 2, right = cx() + kTextWidth / 2;
  plat::draw::line(left, kHeaderY + 22, right, kHeaderY + 22, 1, pal.color_blue_border, 0.5 * desc_alpha);
  text(left, kHeaderY, description.header, FontRole::Button, pal.color_orange, desc_alpha);
  body_text(left, kBodyY, description.body, desc_alpha);
  plat::draw::line(left, kFooterY - 6, right, kFooterY - 6, 1, pal.color_blue_border, 0.5 * desc_alpha);
  text(left, kFooterY, description.from, FontRole::Small, 0xFFFFFF, desc_alpha);
  // With an icon the date ends 20 units earlier, leaving room for the icon placed 8 units in from
  // the edge.
  const double date_right = description.date_icon ? right - 20 : right;
  text(date_right, kFooterY, description.date, FontRole::Small, description.date_color, desc_alpha, plat::HAlign::Right);
  icon(description.date_icon, 0, right - 8, kFooterY + 8, desc_alpha);
  draw_mission();
  draw_results();
}

void FestivalScreen::draw_mission() const {
  if (!description.mission) return;
  const frame::Palette& pal = frame::state().palette;
  const MissionBlock& m = *description.mission;
  const double left = cx() - kTextWidth / 2, y = 250;
  using frame::system_string_get;
  text(left, y, system_string_get("s_mission_data"), FontRole::Body, pal.color_orange, desc_alpha);
  text(left, y + 22, system_string_get("s_recommended_level") + ": " + std::to_string(m.boss_level), FontRole::Small,
       0xFFFFFF, desc_alpha);
  text(left, y + 40, system_string_get("s_boss_element") + ": " + m.boss_element, FontRole::Small, 0xFFFFFF, desc_alpha);
  text(left, y + 58, system_string_get("s_rewards") + ": " + m.reward.text, FontRole::Small, 0xFFFFFF, desc_alpha);
  icon(m.reward.icon, m.reward.frame, cx() + 200, y + 40, desc_alpha, m.reward.scale);
}

void FestivalScreen::draw_results() const {
  if (!description.results) return;
  const frame::Palette& pal = frame::state().palette;
  const ResultsBlock& r = *description.results;
  const double bar_left = cx() - kBarWidth / 2;
  text(cx(), kBarY - 44, frame::system_string_get(r.view.outcome.key), FontRole::Button, r.view.outcome.color,
       desc_alpha, plat::HAlign::Center);
  plat::draw::sprite_stretched(plat::sprite("spr_festival_bar"), 0, bar_left, kBarY - 10, kBarWidth, 20, 0xFFFFFF,
                               desc_alpha);
  // Shares are percentages: 60 for team 0 fills 216 of the 360 units, and the mark stands at that
  // point. Team 1's share is only written out, so the unfilled part matches it only when both add
  // up to 100.
  const double fill = kBarWidth * r.view.shares.team0 / 100;
  plat::draw::sprite_stretched(plat::sprite("spr_festival_bar_fill"), 0, bar_left, kBarY - 6, fill, 12, 0xFFFFFF,
                               desc_alpha);
  icon(plat::sprite("spr_festival_bar_mark"), 0, bar_left + fill, kBarY, desc_alpha);
  icon(plat::sprite("spr_festival_emblem_0"), 0, bar_left - 36, kBarY, desc_alpha, 0.3);
  icon(plat::sprite("spr_festival_emblem_1"), 0, bar_left + kBarWidth + 36, kBarY, desc_alpha, 0.3);
  text(bar_left, kBarY + 16, r.team0 + " " + share_text(r.view.shares.team0), FontRole::Small, pal.color_orange,
       desc_alpha);
  text(bar_left + kBarWidth, kBarY + 16, share_text(r.view.shares.team1) + " " + r.team1, FontRole::Small,
       pal.color_orange, desc_alpha, plat::HAlign::Right);
  if (!r.prize) return;
  icon(r.prize->icon, r.prize->frame, cx() - 100, kBarY + 38, desc_alpha, r.prize->scale);
  text(cx() - 80, kBarY + 30, r.prize->text, FontRole::Body, pal.color_orange, desc_alpha);
}

void FestivalScreen::draw_choice() const {
  if (choice_alpha <= 0) return;
  plat::Runtime& rt = plat::rt();
  const double w = rt.gui_width(), h = rt.gui_height();
  plat::draw::sprite_stretched(plat::sprite("spr_festival_team_backdrop_0"), 0, 0, 0, w / 2, h, 0xFFFFFF, choice_alpha);
  plat::draw::sprite_stretched(plat::sprite("spr_festival_team_backdrop_1"), 0, w / 2, 0, w / 2, h, 0xFFFFFF,
                               choice_alpha);
  // Painted after both halves so that it tones them down, but before the plate, which keeps its
  // full colour.
  plat::draw::rect(0, 0, w, h, frame::state().palette.color_back_new, kChoiceShade * choice_alpha);
  if (chosen_team < 0) return;
  // The chosen tile stands on an orange plate a little larger than it.
  const double y = chosen_team == 0 ? 190 : 290;
  // The heights 190 and 290 match kTeamTileY, where the tiles are made, and must change with it,
  // or the plate would miss its tile. For team 1 it spans y 250 to 330 and is 296 units across.
  plat::draw::round_rect(cx() - 148, y - 40, cx() + 148, y + 40, 14, frame::state().palette.color_orange, choice_alpha);
}

}  // namespace online
