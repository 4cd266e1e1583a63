/*
 * Raises the unread flags and lights the badges of the buttons that exist now. The flags are set
 * before the runtime is looked for, so they are raised even when there is no button to light.
 */
#include "online/badges.h"

#include "creature_screens/obj_zorlet_menu.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/ctrl_map.h"
#include "frame/boton.h"
#include "home/ctrl_refugio.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace online {

namespace {

void light(plat::InstanceId button) {
  // An id that finds no button is passed over.
  if (frame::Boton* b = plat::rt().get<frame::Boton>(button)) b->notif_enabled = 1;
}

// Fits a controller type with a button_notify member, which here is a button's id and not the
// function below.
template <class Controller>
void light_creature_buttons() {
  plat::rt().each<Controller>([](Controller& c) { light(c.button_notify); });
}

}  // namespace

void button_notify() {
  startup::State& s = startup::state();
  s.unread_notifications = 1;
  s.unread_notifications_real = 1;
  if (!plat::Runtime::has_current()) return;
  plat::rt().each<creature_screens::objZorletMenu>([](creature_screens::objZorletMenu& m) { light(m.bnotif_p_); });
  light_creature_buttons<home::CTRLRefugio>();
  light_creature_buttons<dungeon::CTRLMap>();
  light_creature_buttons<dungeon::CTRL_Dungeon>();
}

}  // namespace online
