/*
 * Fills the shared units window for selling one held item and carries the sale out.
 * sale_window_open creates the window, sets the owner's ok to 0 and runs setup through event 15;
 * the frame class calls make_deal on OK.
 */
#include "home/sale_window.h"

#include "frame/music.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/daily_prices.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "home/ctrl_store_text.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace home {

namespace {
constexpr int kSfxSold = 28;
}  // namespace

void SellingWindow::setup() {
  // The whole held stock may be sold. This has to be set before finish_setup, which works out the
  // bar from it.
  units_amount_max = static_cast<int>(gamedata::inventory_item_get_units(item_raw));
  str_name = gamedata::item_get_name(item_raw);
  str_held = shop_held_text(units_amount_max);
  goods_icon = plat::sprite("spr_item_thumbs");
  goods_frame = static_cast<int>(gamedata::item_get_subimage(item_raw));
  // Read once here; later totals are multiples of this value, so the price holds while the window
  // is open.
  today_value = gamedata::item_get_today_value(item_raw);
  str_title = frame::system_string_get("s_selling");
  str_units = frame::system_string_get("s_units_to_sell");
  str_total = frame::system_string_get("s_total_coins");
  finish_setup();
}

std::string SellingWindow::ok_text() const { return frame::system_string_get("s_sell"); }

void SellingWindow::make_deal() {
  gamedata::system_coins_add(total_value);
  gamedata::inventory_delete(item_raw, units_amount);
  frame::sfx_play(kSfxSold);
}

SellingWindow* sale_window_open(plat::InstanceId owner, int item, const std::string& answer) {
  SellingWindow* w = plat::rt().create<SellingWindow>(0, 0);
  w->myCTRL = owner;
  w->item_raw = item;
  w->valueToReturn = answer;
  // The frame class sets ok back to 1 after a cancel; after a sale the owner gets the answer
  // instead.
  if (frame::Owner* o = frame::owner_of(owner)) o->ok = 0;
  w->on_user_event(15);
  return w;
}

}  // namespace home
