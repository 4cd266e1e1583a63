// The inbox's drawing: the backdrop, the list's title, arrows and tab bar,
// and the detail view's header, body, sender line and date or gift.
#include <algorithm>

#include "frame/fonts.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "online/notification_screen.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

using frame::system_string_get;

constexpr double kBackdropAlpha = 0.8;
constexpr double kTitleY = 88, kTitleFade = 24;
constexpr double kUpArrowY = 124, kDownArrowY = 382, kArrowScale = 0.4;
constexpr double kTabIconY = 460, kTabIconScale = 0.4, kTabDimmed = 0.6, kTabNameX = -20;
// Offsets from the middle of the screen. Each icon lies inside its 40-unit press slot: the slots
// run from -147 to -107, -67 and -27, so moving an icon means moving kTabSlotsFrom too.
constexpr double kTabIconX[3] = {-125.5, -88.5, -50.5};
constexpr const char* kTabIcons[3] = {"spr_icon_tab_inbox", "spr_icon_tab_all", "spr_icon_tab_news"};
constexpr const char* kTabNames[3] = {"s_all_notifications", "s_ingame_notifications",
                                      "s_rescuer_center_notifications"};
constexpr double kEmptyY = 240;
// The body starts at -250, half its wrap width of 500, which centres the block.
constexpr double kHeaderY = 96, kBodyY = 136, kBodyLeft = -250;
constexpr double kSeparatorBase = 142, kLineBelow = 28, kLineHalf = 250;
constexpr double kGiftIconGap = 16;

// Sets font, alignment and alpha on each call and restores none of them; on_draw_gui saves the
// state once around all the drawing.
void text_at(double x, double y, const std::string& text, frame::FontRole font, plat::HAlign h, uint32_t color,
             double a) {
  frame::draw_set_font(frame::font_of(font));
  frame::draw_set_halign(h);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(a);
  frame::draw_onbar_color(x, y, text, color);
}

}  // namespace

void NotificationScreen::on_draw_gui() {
  // A hidden screen that has faded out is still alive, and this keeps its backdrop from being
  // drawn.
  if (alpha_ <= 0) return;
  const double w = plat::rt().gui_width();
  plat::draw::rect(0, 0, w, plat::rt().gui_height(), frame::state().palette.color_back_new, kBackdropAlpha * alpha_);
  const frame::TextDrawState before = frame::text_draw_state();
  // The two views share the alpha: at a mix of 0.25 the list has 0.75 of it and the detail view
  // 0.25. At either end only one is drawn, so the detail fields are not used before enter_detail
  // has filled them.
  if (detail_mix_ < 1) draw_list(alpha_ * (1 - detail_mix_));
  if (detail_mix_ > 0) draw_detail(alpha_ * detail_mix_);
  frame::text_draw_state() = before;
}

void NotificationScreen::draw_list(double a) const {
  const double cx = plat::rt().gui_width() / 2;
  const double target = startup::state().notif_list_ydiff_real;
  // The title gives way as the list scrolls: a target offset of 0 shows it fully, 12 at half
  // strength, and 24 or more not at all. It follows the target and not the eased offset, so it can
  // run ahead of the rows.
  const double title_a = std::clamp((kTitleFade - target) / kTitleFade, 0.0, 1.0);
  if (title_a > 0)
    text_at(cx, kTitleY, system_string_get("s_notifications"), frame::FontRole::Title, plat::HAlign::Center,
            0xFFFFFF, a * title_a);
  if (entries_.empty())
    text_at(cx, kEmptyY, system_string_get("s_void_list"), frame::FontRole::Button, plat::HAlign::Center, 0xFFFFFF,
            a);
  // A shorter list cannot be dragged, as on_global_press does not arm a press for it, so it needs
  // no arrows.
  if (entry_count() >= kShownRows) {
    if (shows_up_arrow())
      plat::draw::sprite(plat::sprite("spr_icon_arrow_up"), 0, cx, kUpArrowY, kArrowScale, kArrowScale, 0, 0xFFFFFF, a);
    if (shows_down_arrow())
      plat::draw::sprite(plat::sprite("spr_icon_arrow_down"), 0, cx, kDownArrowY, kArrowScale, kArrowScale, 0,
                         0xFFFFFF, a);
  }
  draw_tabs(a);
}

void NotificationScreen::draw_tabs(double a) const {
  const double cx = plat::rt().gui_width() / 2;
  for (int t = 0; t < kTabs; ++t)
    plat::draw::sprite(plat::sprite(kTabIcons[t]), 0, cx + kTabIconX[t], kTabIconY, kTabIconScale, kTabIconScale, 0,
                       0xFFFFFF, a * (t == tab_ ? 1 : kTabDimmed));
  frame::draw_set_valign(plat::VAlign::Middle);
  // Starts 20 units left of the middle, just right of the last tab slot, which ends at -27.
  text_at(cx + kTabNameX, kTabIconY - 8, system_string_get(kTabNames[tab_]), frame::FontRole::Button,
          plat::HAlign::Left, 0xFFFFFF, a);
}

void NotificationScreen::draw_detail(double a) const {
  const double cx = plat::rt().gui_width() / 2;
  const uint32_t orange = frame::state().palette.color_orange;
  text_at(cx, kHeaderY, detail_.header, frame::FontRole::Button, plat::HAlign::Center, orange, a);
  // `body_font_` is an index chosen by choose_body_font, so this order must match kBodyFonts
  // there.
  static constexpr frame::FontRole kFonts[] = {frame::FontRole::Button, frame::FontRole::Body,
                                               frame::FontRole::Small};
  frame::draw_set_font(frame::font_of(kFonts[body_font_]));
  frame::draw_set_halign(plat::HAlign::Left);
  frame::draw_set_alpha(a);
  // The wrap width of 500 must equal the one used to measure the body, or `body_height_` would no
  // longer fit the drawn text and the separator would be misplaced.
  frame::draw_onbar_width(cx + kBodyLeft, kBodyY, detail_.body, body_sep_, 500);
  // The body starts at 136, so the line lies 6 units below its measured end. A body 100 high puts
  // the separator at 242 and the sender line at 270.
  const double sep_y = kSeparatorBase + body_height_;
  plat::draw::line(cx - kLineHalf, sep_y, cx + kLineHalf, sep_y, 1, 0xFFFFFF, a * 0.6);
  const double line_y = sep_y + kLineBelow;
  text_at(cx - kLineHalf, line_y, detail_.sender, frame::FontRole::Body, plat::HAlign::Left, 0xFFFFFF, a);
  // Date and gift share the right end of the sender line. Taking the gift resets `offer_`, so the
  // date takes its place from the next draw.
  if (!offer_) {
    text_at(cx + kLineHalf, line_y, date_text_, frame::FontRole::Body, plat::HAlign::Right, 0xFFFFFF, a);
    return;
  }
  text_at(cx + kLineHalf, line_y, offer_look_.text, frame::FontRole::Body, plat::HAlign::Right, orange, a);
  frame::draw_set_font(frame::font_of(frame::FontRole::Body));
  // The measured width is for the full-size font while texts are drawn at half, hence the
  // division. A width of 200 gives a label of 100, and the icon stands at 250 - 100 - 16 = 134
  // right of the middle. The font must be set before measuring.
  const double label_w = frame::text_width_full(offer_look_.text) / 2;
  plat::draw::sprite(offer_look_.icon, offer_look_.frame, cx + kLineHalf - label_w - kGiftIconGap, line_y + 8,
                     offer_look_.scale, offer_look_.scale, 0, 0xFFFFFF, a);
}

}  // namespace online
