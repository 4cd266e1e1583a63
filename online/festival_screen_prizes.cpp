#include <string>

#include "battle/obj_battle_prepare.h"
#include "frame/boton.h"
#include "frame/toasts.h"
#include "online/festival_results.h"
#include "online/festival_screen.h"
#include "online/festival_special_battle.h"
#include "platform/datetime.h"
#include "platform/runtime.h"

// The festival screen's ways out of an event: a special battle's fight and
// the taking of a festival's prize.

namespace online {

namespace {

// The floating text of a prize stands this far above the Take button.
constexpr double kPrizeTextRise = 48;

}  // namespace

void FestivalScreen::on_go_fight() {
  if (description.button != DescriptionButton::Fight || !description.button_enabled) return;
  if (!special_battle_fight_allowed(festival, event_position, plat::datetime_utc_now())) return;
  // The menu memory keeps the festival and the event for the way back.
  run("mnHide");
  special_battle_handover(festival, event_position);
  plat::rt().create<battle::objBattlePrepareMap>(0, 0);
}

void FestivalScreen::on_take_prize() {
  if (!description.results || !description.results->prize) return;
  const RewardLook look = *description.results->prize;
  const Reward prize = *description.results->view.prize;
  double gx = plat::rt().gui_width() / 2, gy = kButtonY;
  if (auto* take = dynamic_cast<frame::Boton*>(plat::rt().find(description_button))) {
    gx = take->gui_x;
    gy = take->gui_y;
    // Only the Take button goes; the back button stays.
    take->on_user_event(10);
  }
  if (!festival_prize_take(festival)) return;
  plat::Runtime& rt = plat::rt();
  frame::objFloatingInfo* toast = frame::floating_worldtext_new(
      rt.gui_to_room_x(gx), rt.gui_to_room_y(gy - kPrizeTextRise), look.name,
      prize.amount > 1 ? "x" + std::to_string(prize.amount) : "", look.icon, nullptr, 0xFFFFFF);
  // The prize's own picture of its strip (an item's icon frame).
  toast->left_sub = look.frame;
  description = event_description(festival, event_position, plat::datetime_utc_now());
  description_button = plat::kNoone;
}

}  // namespace online
