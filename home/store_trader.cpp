/*
 * Drives the shop's keeper for the shop controller, holding him by instance id and looking him up
 * again for each event. create comes first, since greet and say_goodbye pass on the ids and game
 * day it stores. Purchases, tab changes, presses and drags are handed to the keeper, and are
 * dropped when the lookup finds none.
 */
#include "home/store_trader.h"

#include "home/croco_scene.h"
#include "home/croco_trader.h"
#include "home/shop_sparks.h"
#include "platform/runtime.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/state.h"

namespace home {

namespace {

// Can be null, so the callers test the result before they use it.
CrocoTrader* keeper(plat::InstanceId id) { return plat::rt().get<CrocoTrader>(id); }

}  // namespace

StoreTrader StoreTrader::create(plat::InstanceId shop, double x, double y, double local_now) {
  StoreTrader t;
  t.shop_ = shop;
  t.game_day_ = shop_game_day(local_now);
  auto* croco = plat::rt().create<CrocoTrader>(x, y);
  croco->myCTRL = shop;
  t.trader_ = croco->id;
  return t;
}

ShopScene StoreTrader::greet() {
  // A flag never set reads as 0, so a new player counts as not yet welcomed.
  const bool welcome_seen = startup::control_var_get(startup::flags::kShopWelcome, plat::Value(0)).real() != 0;
  const ShopScene scene = shop_get_scene(game_day_, welcome_seen, startup::state().last_shop_day);
  croco_scene_start(scene, shop_, trader_, kGreetingAnswer, game_day_);
  // Stored as a number so that -1 can stand for no greeting yet.
  scene_played_ = static_cast<int>(scene);
  return scene;
}

void StoreTrader::say_goodbye() { croco_scene_start(ShopScene::Bye, shop_, trader_, kGoodbyeAnswer, game_day_); }

void StoreTrader::on_item_bought(bool home_style) {
  if (CrocoTrader* t = keeper(trader_)) t->item_bought(home_style);
}

void StoreTrader::on_tab(int tab) {
  if (CrocoTrader* t = keeper(trader_)) t->tab = tab;
}

void StoreTrader::on_press() {
  if (CrocoTrader* t = keeper(trader_)) t->on_press();
}

void StoreTrader::on_release() {
  if (CrocoTrader* t = keeper(trader_)) t->on_global_release();
}

void StoreTrader::on_drag_start() {
  if (CrocoTrader* t = keeper(trader_)) t->drag_started();
}

void register_store_trader_kinds() {
  plat::kind_register<CrocoTrader>();
  plat::kind_register<objCrocoScene>();
  plat::kind_register<ShopParticleGenerator>();
  plat::kind_register<ParticleShopSpark>();
}

}  // namespace home
