// The items screen's looks: the backdrop, the information panel, the list's
// footer and arrows, and the tab strip.
#include <string>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_text.h"
#include "home/inventory_screen.h"
#include "platform/draw.h"
#include "platform/runtime.h"

namespace home {

namespace {

using frame::system_string_get;

constexpr double kBackdropAlpha = 0.8;
// The information panel, GUI units from the screen's centre.
constexpr double kPanelLeft = -300, kPanelRight = -10, kPanelTop = 72, kPanelBottom = 430;
// Text keeps 16 units from both panel edges: -300 + 16 = -284 and -10 - 16 = -26.
constexpr double kTextLeft = -284, kValueRight = -26, kWrap = 256;
constexpr double kNameY = 98;
constexpr double kIconX = -252, kIconY = 150, kFrameScale = 0.6, kIconScale = 0.5;
constexpr double kAmountX = -206, kAmountY = 150;
constexpr double kValueHeaderY = 192, kTodayY = 214, kAverageY = 236, kCoinX = -130;
constexpr double kInfoHeaderY = 266, kDescY = 280, kDescSep = 44;  // font pixels: 22 GUI units
constexpr double kRefusalY = 372, kSellX = -230, kUseX = -80, kRefusalWidth = 140;
// The list's footer and arrows.
constexpr double kFooterY = 384, kListLeft = 20, kListRight = 290;
constexpr double kArrowX = 155, kArrowUpY = 76, kArrowDownY = 366, kArrowScale = 0.4;
constexpr double kUpArrowFrom = 52, kDownArrowMargin = 18;
// The tab strip.
constexpr double kTabY = 460, kTabScale = 0.4, kOtherTabAlpha = 0.6;
// Both tables are indexed by tab number, so their order must match the tab numbers that
// build_row_list compares with.
constexpr const char* kTabIcons[Inventory::kTabs] = {"spr_icon_care", "spr_icon_adventure", "spr_icon_lock"};
constexpr const char* kTabTitles[Inventory::kTabs] = {"s_items_zorlet_care", "s_items_adventure", "s_items_key"};

// Leaves the horizontal alignment as given; code that draws text without this helper must set its
// own first, as the panel does for the name, description and refusals.
void text_at(double x, double y, const std::string& text, plat::HAlign h, uint32_t color) {
  frame::draw_set_halign(h);
  frame::draw_onbar_color(x, y, text, color);
}

}  // namespace

void Inventory::on_draw_gui() {
  if (alpha <= 0) return;
  const auto& r = plat::rt();
  plat::draw::rect(0, 0, r.gui_width(), r.gui_height(), frame::state().palette.color_back_new,
                   kBackdropAlpha * alpha);
  // The drawing below changes font, alignment and alpha in a state shared with other drawers, so
  // it is saved whole and put back at the end. Text takes its alpha from this state, while sprites
  // get it as an argument.
  const frame::TextDrawState before = frame::text_draw_state();
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_alpha(alpha);
  draw_panel(alpha);
  draw_list_footer(alpha);
  draw_tabs(alpha);
  frame::text_draw_state() = before;
}

void Inventory::draw_panel(double a) const {
  const auto& pal = frame::state().palette;
  // Only the panel follows the slide: at -100 its left edge stands 400 left of the centre, while
  // the footer and tabs stay in place.
  const double cx = plat::rt().gui_width() / 2 + panel_slide;
  plat::draw::sprite_stretched(plat::sprite("spr_items_panel"), 0, cx + kPanelLeft, kPanelTop,
                               kPanelRight - kPanelLeft, kPanelBottom - kPanelTop, 0xFFFFFF, a);
  plat::draw::sprite(plat::sprite("spr_items_element_frame"), 0, cx + kIconX, kIconY, kFrameScale, kFrameScale, 0,
                     0xFFFFFF, a);
  // A negative icon means no item is selected, and the frame stays empty.
  if (info.icon >= 0)
    plat::draw::sprite(plat::sprite("spr_item_icons"), info.icon, cx + kIconX, kIconY, kIconScale, kIconScale, 0,
                       0xFFFFFF, a);
  text_at(cx + kAmountX, kAmountY, info.amount, plat::HAlign::Left, pal.color_orange);
  frame::draw_set_halign(plat::HAlign::Left);
  // The name is fitted into the 258 units between the text's left edge and the values' right edge.
  frame::draw_onbar_adjust(cx + kTextLeft, kNameY, info.name, kValueRight - kTextLeft);
  text_at(cx + kTextLeft, kValueHeaderY, system_string_get("s_zrc_value"), plat::HAlign::Left, pal.color_orange);
  // Holds references into `info`, so no strings are copied; the table must not outlive this call.
  const struct {
    const char* label;
    const std::string& value;
    double y;
  } values[] = {{"s_today", info.today, kTodayY}, {"s_average", info.average, kAverageY}};
  for (const auto& v : values) {
    text_at(cx + kTextLeft + 16, v.y, system_string_get(v.label), plat::HAlign::Left, 0xFFFFFF);
    plat::draw::sprite(plat::sprite("spr_icon_coin"), 0, cx + kCoinX, v.y, 0.25, 0.25, 0, 0xFFFFFF, a);
    text_at(cx + kValueRight, v.y, v.value, plat::HAlign::Right, 0xFFFFFF);
  }
  text_at(cx + kTextLeft, kInfoHeaderY, system_string_get("s_information"), plat::HAlign::Left, pal.color_orange);
  // The description may wrap over several lines and must grow downwards from kDescY, so it is
  // anchored at its top; the middle anchor is restored for the refusals and for the footer drawn
  // after the panel.
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_onbar_width(cx + kTextLeft, kDescY, info.desc, kDescSep, kWrap);
  frame::draw_set_valign(plat::VAlign::Middle);
  frame::draw_set_halign(plat::HAlign::Center);
  // Each refusal is centred on the same x as its button and sits 28 units above the button's y, so
  // the reason reads as belonging to it.
  const struct {
    const std::string& text;
    double x;
  } refusals[] = {{info.sell_refusal, kSellX}, {info.use_refusal, kUseX}};
  for (const auto& f : refusals)
    if (!f.text.empty()) frame::draw_onbar_adjust_color(cx + f.x, kRefusalY, f.text, kRefusalWidth, pal.color_error);
}

void Inventory::draw_list_footer(double a) const {
  const double cx = plat::rt().gui_width() / 2;
  const int rows = static_cast<int>(row_list.size());
  text_at(cx + kListLeft, kFooterY, system_string_get(kTabTitles[current_tab]), plat::HAlign::Left,
          frame::state().palette.color_orange);
  text_at(cx + kListRight, kFooterY, std::to_string(rows), plat::HAlign::Right, 0xFFFFFF);
  // The arrows follow the target, not the eased offset, so they change as soon as a scroll is
  // asked for. Up appears past 52, just short of one row of 56.
  if (target_offset > kUpArrowFrom)
    plat::draw::sprite(plat::sprite("spr_icon_arrow_up"), 0, cx + kArrowX, kArrowUpY, kArrowScale, kArrowScale, 0,
                       0xFFFFFF, a);
  // With ten rows the limit is 4 * 56 - 18 = 206. With six rows or fewer it is negative, and since
  // the target is never below 0 no arrow appears.
  if (target_offset < (rows - 6) * kRowStep - kDownArrowMargin)
    plat::draw::sprite(plat::sprite("spr_icon_arrow_down"), 0, cx + kArrowX, kArrowDownY, kArrowScale, kArrowScale,
                       0, 0xFFFFFF, a);
}

void Inventory::draw_tabs(double a) const {
  // The strip's centre is the middle tab, so the first stands one tab width to its left: the three
  // icons lie at -127, -87 and -47 from the screen's centre.
  const double first = plat::rt().gui_width() / 2 + kTabStripCentre - kTabWidth;
  for (int t = 0; t < kTabs; ++t) {
    // The dimming multiplies the screen's alpha, so unselected tabs fade in and out with
    // everything else.
    const double ta = t == current_tab ? a : a * kOtherTabAlpha;
    plat::draw::sprite(plat::sprite(kTabIcons[t]), 0, first + kTabWidth * t, kTabY, kTabScale, kTabScale, 0,
                       0xFFFFFF, ta);
  }
}

}  // namespace home
