#include "creature_screens/obj_zorlet_menu.h"

#include <cmath>
#include <functional>
#include <unordered_map>

#include "creature_screens/hub_banner.h"
#include "creature_screens/hub_screen_openers.h"
#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creature_screens/zorldex_screen.h"
#include "creature_screens/zorlet_view.h"
#include "creatures/state.h"
#include "creatures/zorlet_team.h"
#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/fade.h"
#include "frame/fonts.h"
#include "frame/obj_menu_bar.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/text_draw.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/obj_config_menu.h"
#include "startup/state.h"

namespace creature_screens {

namespace {

using frame::system_string_get;

constexpr double kDepth = -7900;  // above the screens, below the screens it opens
constexpr double kFadeStep = 0.1;
constexpr double kBackdropAlpha = 0.8;
// The banner hangs just under the status bar's strip, the title on it.
constexpr double kBannerY = 32;
constexpr double kTitleY = 44;
constexpr const char* kTileSlideSprite = "spr_tile_slide";
// The team tiles sit either side of the centre inside the team band.
constexpr double kTeamTileOffset = 155;
constexpr double kTeamTileY = 122;
constexpr double kTeamTileDelay = 1;
// The menu tiles: two columns either side of the centre, rows from the
// bottom; the lower a row, the later it slides in.
constexpr double kColumnOffset = 150;
constexpr double kBottomRowY = 400;
constexpr double kRowStep = 90;
constexpr double kRowDelays[3] = {6, 4, 2};
constexpr const char* kMemoryNone = "none";

double f() { return frame::state().sys_speed; }

// One menu tile of the hub, in index order (bottom row first, left then
// right). A tile whose title is the player's name has no title key.
struct MenuTile {
  const char* title;
  const char* sub;
  int icon;
  const char* command;
};
constexpr MenuTile kMenuTiles[6] = {
    {"s_settings", "s_settings_desc", frame::sprite_ids::kIconSettings, "mnSettings"},
    {"s_notifications", "d_notifications", frame::sprite_ids::kIconNotifications, "mnNotifications"},
    {nullptr, "s_rescuer_desc", frame::sprite_ids::kIconRescuerCard, "mnUserData"},
    {"s_zorldex", "s_zorldex_desc", frame::sprite_ids::kIconZorldex, "mnZorldex"},
    {"s_items", "s_items_desc", frame::sprite_ids::kIconItems, "mnInventory"},
    {"s_zorlets", "s_zorlets_mang_desc", frame::sprite_ids::kIconZorlets, "mnZorlets"},
};
constexpr int kNotificationTile = 1;

}  // namespace

void objZorletMenu::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  valueToMenu = "mnRestart";
  tapback_enabled = 1;
  alpha = 0;
  depth = kDepth;
}

void objZorletMenu::open() {
  make_team_tiles();
  phase_ = Phase::FadingIn;
  // A screen that was open when the room changed opens again at once.
  const std::string memory = frame::state().dg_zorletMenu_last_return;
  if (memory != kMemoryNone) send_command(memory);
}

void objZorletMenu::on_step() {
  switch (phase_) {
    case Phase::FadingIn:
      alpha = frame::fade_up(alpha, kFadeStep * f());
      if (alpha < 1) return;
      phase_ = Phase::Open;
      send_command("mnMain");
      send_command("mnShowOptions");
      ok = 1;
      break;
    case Phase::Hiding:
      alpha = frame::fade_down(alpha, kFadeStep * f());
      break;
    case Phase::Closing:
      alpha = frame::fade_down(alpha, kFadeStep * f());
      if (alpha <= 0) plat::rt().destroy(this);
      break;
    case Phase::Open:
      break;
  }
}

void objZorletMenu::on_global_release() {
  // Whether the release ended a plain tap is known only once the buttons
  // and the frame service have seen it.
  const auto& p = plat::rt().input().pointer(0);
  release_gui_x_ = p.gui_x;
  release_gui_y_ = p.gui_y;
  alarm[kTapCheckTimer] = 1;
}

void objZorletMenu::on_alarm(int timer) {
  if (timer != kTapCheckTimer) return;
  if (ok != 1 || tapback_enabled != 1 || frame::state().action_tap != 0) return;
  const bool below_bar = release_gui_y_ > kTopBand;
  const bool off_team_band = release_gui_y_ > kTeamBandBottom ||
                             std::fabs(release_gui_x_ - plat::rt().gui_width() / 2) > kTeamBandHalfWidth;
  if (below_bar && off_team_band) send_command("mnClose");
}

void objZorletMenu::make_team_tiles() {
  const auto& cr = creatures::state();
  const double cx = plat::rt().gui_width() / 2;
  const plat::Sprite* slide = plat::sprite(kTileSlideSprite);
  const int used = creatures::team_used_slots();
  // The first tile slides in from the left, the second from the right; an
  // unused slot gets an empty tile, which takes no press.
  const struct {
    double x, slide;
    const char* command;
  } tiles[2] = {{cx - kTeamTileOffset, 1, "zl1"}, {cx + kTeamTileOffset, -1, "zl2"}};
  for (int slot = 0; slot < 2; ++slot) {
    const auto& t = tiles[slot];
    const int position = slot < used ? cr.team_zorlet[static_cast<size_t>(slot)] : -1;
    ZorletButton* b = boton_zorlet_new(id, t.x, kTeamTileY, slide, position, t.slide, plat::Value(t.command),
                                       kTeamTileDelay, cr.zorlet_list, kNoFilter);
    b->fromTeam = 1;
    b->depth = depth - 1;
    team_tiles[slot] = b->id;
  }
}

void objZorletMenu::make_close_button() {
  frame::Boton* b = frame::boton_new(id, 40, 440, 1, plat::sprite(frame::ui_sprites::kIconOk), 1, "mnClose", 1);
  b->depth = depth - 1;
  close_button = b->id;
}

void objZorletMenu::make_menu_tiles() {
  const double cx = plat::rt().gui_width() / 2;
  for (int i = 0; i < 6; ++i) {
    const MenuTile& t = kMenuTiles[i];
    const bool left = i % 2 == 0;
    const int row = i / 2;
    const std::string title = t.title ? system_string_get(t.title) : frame::state().rescuer;
    frame::BotonMenu* b = frame::boton_menu_new(
        id, cx + (left ? -kColumnOffset : kColumnOffset), kBottomRowY - kRowStep * row, 1, title, left ? 1 : -1,
        t.command, kRowDelays[row], frame::sprite_by_number(t.icon), system_string_get(t.sub));
    b->depth = depth - 1;
    if (i != kNotificationTile) continue;
    bnotif_p_ = b->id;
    // The badge shows while any notification is unread, not only new ones.
    b->notif_enabled = startup::state().unread_notifications_real != 0 ? 1 : 0;
  }
}

void objZorletMenu::fade_out_for_screen() {
  frame::dismiss_buttons();
  phase_ = Phase::Hiding;
  ok = 0;
  tapback_enabled = 0;
}

void objZorletMenu::open_detail(int slot) {
  // An empty tile takes no press; a team member that is gone opens nothing.
  const int zorlet = creatures::team_member_id(slot);
  if (zorlet < 0) return;
  fade_out_for_screen();
  zorlet_view_open(id, zorlet, &empty_list);
}

void objZorletMenu::hide() {
  phase_ = Phase::Hiding;
  frame::dismiss_buttons();
  ok = 0;
}

void objZorletMenu::show_again() {
  make_team_tiles();
  phase_ = Phase::FadingIn;
  ok = 0;
  tapback_enabled = 1;
}

void objZorletMenu::close() {
  frame::dismiss_buttons();
  ok = 0;
  phase_ = Phase::Closing;
  frame::state().dg_zorletMenu_last_return = kMemoryNone;
  // The buttons go first: the opener makes its own again as it is answered.
  frame::answer_owner(myCTRL, valueToMenu);
}

void objZorletMenu::on_user_event(int n) {
  if (n != 10 || phase_ == Phase::Closing) return;
  using Handler = std::function<void(objZorletMenu&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnTeam", [](objZorletMenu& m) { m.make_team_tiles(); }},
      {"mnMain",
       [](objZorletMenu& m) {
         m.make_close_button();
         startup::state().unread_notifications = 0;
         frame::set_onbar_default();
       }},
      {"mnShowOptions", [](objZorletMenu& m) { m.make_menu_tiles(); }},
      {"zl1", [](objZorletMenu& m) { m.open_detail(0); }},
      {"zl2", [](objZorletMenu& m) { m.open_detail(1); }},
      {"mnSettings",
       [](objZorletMenu& m) {
         m.fade_out_for_screen();
         startup::config_menu_new(m.id, "mnRestart");
       }},
      {"mnZorlets",
       [](objZorletMenu& m) {
         m.fade_out_for_screen();
         zorlet_list_open(m.id, "mnRestart");
       }},
      {"mnInventory",
       [](objZorletMenu& m) {
         if (!items_screen_opener()) return;
         m.fade_out_for_screen();
         items_screen_opener()(m.id, "mnRestart");
       }},
      {"mnNotifications",
       [](objZorletMenu& m) {
         if (!inbox_opener()) return;
         m.fade_out_for_screen();
         // Remembered until the hub closes, so a room change reopens it.
         frame::state().dg_zorletMenu_last_return = "mnNotifications";
         inbox_opener()(m.id, "mnRestart");
       }},
      // The card answers "mnShow": the hub only hides itself under it.
      {"mnUserData",
       [](objZorletMenu& m) {
         if (!own_card_opener()) return;
         m.hide();
         own_card_opener()(m.id, "mnShow");
       }},
      {"mnZorldex",
       [](objZorletMenu& m) {
         m.fade_out_for_screen();
         zorldex_open(m.id, "mnRestart");
       }},
      {"mnHide", [](objZorletMenu& m) { m.hide(); }},
      {"mnShow", [](objZorletMenu& m) { m.show_again(); }},
      {"mnRestart", [](objZorletMenu& m) { m.show_again(); }},
      {"mnClose", [](objZorletMenu& m) { m.close(); }},
  };
  const auto it = kCommands.find(valueReturn.str());
  if (it != kCommands.end()) it->second(*this);
}

void objZorletMenu::on_draw_gui() {
  if (alpha <= 0) return;
  const double w = plat::rt().gui_width(), cx = w / 2;
  plat::draw::rect(0, 0, w, plat::rt().gui_height(), frame::state().palette.color_back_new, kBackdropAlpha * alpha);
  draw_hub_banner(cx, kBannerY, alpha);
  // The title is drawn in a state of its own; what others set stays as it was.
  const frame::TextDrawState before = frame::text_draw_state();
  frame::draw_set_font(frame::font_of(frame::FontRole::Button));
  frame::draw_set_halign(plat::HAlign::Center);
  frame::draw_set_valign(plat::VAlign::Top);
  frame::draw_set_alpha(alpha);
  frame::draw_onbar(cx, kTitleY, frame::replace_all(system_string_get("s_team_of"), "%RESCUERNAME%",
                                                    frame::state().rescuer));
  frame::text_draw_state() = before;
}

objZorletMenu* zorlet_menu_open(plat::InstanceId owner, const std::string& answer) {
  auto* menu = plat::rt().create<objZorletMenu>(0, 0);
  menu->myCTRL = owner;
  menu->valueToMenu = answer;
  menu->open();
  return menu;
}

}  // namespace creature_screens
