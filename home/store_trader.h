#pragma once
#include <string>

#include "home/shop_scenes.h"
#include "platform/datetime.h"
#include "platform/instance.h"

// The shop's keeper and his scenes, as the shop controller drives them: it
// makes the keeper at room start, has him greet when its pictures are
// loaded and say goodbye when it closes, and tells him of purchases, tab
// changes and list drags. A tap on the keeper he takes himself.

namespace home {

// The shop's answers for the end of its greeting and of its goodbye.
inline constexpr const char* kGreetingAnswer = "mnStartStore";
inline constexpr const char* kGoodbyeAnswer = "mnExitRoom";

// The keeper as the shop holds him: the ids of the shop and of the keeper,
// and the visit's game day.
class StoreTrader {
 public:
  // Makes the keeper at the room point (x, y) for the shop controller
  // `shop` (an owner whose `ok` lets taps through), the visit's game day
  // taken from the local date-time `local_now`.
  static StoreTrader create(plat::InstanceId shop, double x, double y,
                            double local_now = plat::datetime_local_now());

  // Plays the visit's greeting (the intro, the day's or the standard one),
  // which answers the shop with kGreetingAnswer when it ends.
  ShopScene greet();
  // Plays the goodbye, which answers the shop with kGoodbyeAnswer.
  void say_goodbye();
  // A purchase: a thank-you quip and a smile, unless a home style.
  void on_item_bought(bool home_style);
  // The shop's tab changed (2 is the home styles tab, where he takes no
  // taps).
  void on_tab(int tab);
  // A press the shop routes to him, and its release (he also takes them
  // himself when the pointer is over him).
  void on_press();
  void on_release();
  // A list drag started: a pending tap on him is dropped.
  void on_drag_start();

  // The keeper's instance; kNoone once the room is gone.
  plat::InstanceId trader() const { return trader_; }
  // The greeting played this visit as its number, -1 before it.
  int scene_played() const { return scene_played_; }

 private:
  plat::InstanceId shop_ = plat::kNoone;
  plat::InstanceId trader_ = plat::kNoone;
  double game_day_ = 0;
  int scene_played_ = -1;
};

// Registers the keeper's kinds, the sparkle emitters among them (the shop
// room places those).
void register_store_trader_kinds();

}  // namespace home
