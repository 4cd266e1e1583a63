// The inbox's detail view: the cross-fade into it, the body's font, the
// age, the news link and the gift offered with its take button.
#include <cmath>

#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/fonts.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/toasts.h"
#include "frame/ui_text.h"
#include "online/news_links.h"
#include "online/notification_age.h"
#include "online/notification_records.h"
#include "online/notification_rows.h"
#include "online/notification_screen.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

// The body wraps at 500 GUI units in the largest font that keeps it under
// 160 units high: the button font, the body font, then the small one.
constexpr double kBodyWrap = 500, kBodyMostHeight = 160;
struct BodyFont {
  frame::FontRole role;
  double sep;
};
constexpr BodyFont kBodyFonts[] = {
    {frame::FontRole::Button, 56}, {frame::FontRole::Body, 48}, {frame::FontRole::Small, 32}};
constexpr double kDimmed = 0.5;
// The floating text of a taken gift rises from 48 units above the button.
constexpr double kToastRise = 48;
constexpr double kToastIconScale = 0.3;

double body_height(const std::string& body, const BodyFont& font) {
  plat::TextStyle s;
  s.font = frame::font_of(font.role);
  s.sep = font.sep;
  s.wrap_width = kBodyWrap * 2;
  return plat::draw::text_height(frame::text_lines(body), s) / 2;
}

}  // namespace

void NotificationScreen::enter_detail() {
  view_ = View::ToDetail;
  ok = 0;
  taps_outside_ = false;
  choose_body_font();
  date_text_ = notification_age_text(selected_);
  make_detail_buttons();
}

void NotificationScreen::choose_body_font() {
  constexpr int kFonts = static_cast<int>(std::size(kBodyFonts));
  for (body_font_ = 0; body_font_ < kFonts; ++body_font_) {
    body_height_ = body_height(detail_.body, kBodyFonts[body_font_]);
    if (body_height_ < kBodyMostHeight || body_font_ == kFonts - 1) break;
  }
  body_sep_ = kBodyFonts[body_font_].sep;
}

void NotificationScreen::make_detail_buttons() {
  const double cx = plat::rt().gui_width() / 2;
  if (!detail_.link.empty()) {
    frame::BotonMini* link = frame::boton_mini_new(id, cx - kDetailButtonX, kDetailButtonY, 1,
                                                   frame::system_string_get("s_visit_website"), 0, "mnVisitLink", 5);
    link->depth = depth - 1;
    // A link the game will not open is shown, dimmed, and never fires.
    if (!news_link_safe(detail_.link, news_link_hosts())) link->alpha_factor = kDimmed;
    link_button_ = link->id;
  }
  offer_ = reward_offer(notification_text(selected_, "_attachments", ""), RewardEntry::Counted);
  if (!offer_) return;
  offer_look_ = reward_look(*offer_, kNewsGiftStyle);
  frame::BotonMini* take = frame::boton_mini_new(id, cx + kDetailButtonX, kDetailButtonY, 1,
                                                 frame::system_string_get("s_take"), 0, "mnPickAttach", 5);
  take->depth = depth - 1;
  take_button_ = take->id;
}

void NotificationScreen::visit_link() {
  if (view_ == View::Detail) open_news_link(detail_.link);
}

void NotificationScreen::pick_attachment() {
  if (!offer_ || view_ != View::Detail) return;
  const Reward gift = *offer_;
  const RewardLook look = offer_look_;
  offer_.reset();
  double x = plat::rt().gui_width() / 2 + kDetailButtonX, y = kDetailButtonY;
  if (auto* b = plat::rt().get<frame::Boton>(take_button_)) {
    x = b->gui_x;
    y = b->gui_y;
    plat::rt().user_event(b->id, 10);
  }
  take_button_ = plat::kNoone;
  reward_grant(gift, EggMade::Special);
  frame::objFloatingInfo* toast = frame::floating_text_new(
      x, y - kToastRise, look.name, look.icon, nullptr, 0xFFFFFF);
  toast->substr = gift.amount > 1 ? "x" + std::to_string(gift.amount) : "";
  toast->left_sub = look.frame;
  toast->left_scale = kToastIconScale;
  frame::zl_map_add(startup::state().notification_map, notification_key(selected_, "_attachments"), "");
}

}  // namespace online
