/*
 * Fills the shared units window for a purchase and carries the purchase out. purchase_window_open
 * creates the window, sets its fields and then sends event 15, which runs setup; the frame class
 * calls make_deal when OK is pressed. The reward kind steers both: below 0 the goods are an
 * inventory item, kRewardHomeStyle sets the home style, and other values mean a decor piece.
 */
#include "home/purchase_window.h"

#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/music.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/currencies.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_styles.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "gamedata/shop_catalogue.h"
#include "gamedata/state.h"
#include "home/ctrl_store_text.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "platform/runtime.h"
#include "startup/save_set.h"

namespace home {

namespace {

constexpr int kSfxBought = 28;
constexpr int kSfxRemodelled = 38;

}  // namespace

void BuyingWindow::setup() {
  str_title = frame::system_string_get("s_buying");
  str_total = frame::system_string_get("s_total_coins");
  str_units = frame::system_string_get("s_units_to_buy");
  if (item_kindf < 0) {
    // Items are frames of one sheet, so the frame has to be chosen too; the other branches look up
    // a sprite of their own and leave goods_frame at 0.
    goods_icon = plat::sprite("spr_item_icons");
    goods_frame = static_cast<int>(gamedata::item_get_subimage(item_raw));
    str_name = gamedata::item_get_name(item_raw);
    str_held = shop_held_text(gamedata::inventory_item_get_units(item_raw));
  } else if (item_kindf == gamedata::kRewardHomeStyle) {
    goods_icon = frame::sprite_by_number(gamedata::refuge_style_get_icon(item_raw));
    str_name = gamedata::refuge_style_get_name(item_raw);
    // Has to be set before finish_setup, which asks counted(): with 1 it adds no steppers and the
    // count stays 1, so the total equals the unit price.
    isReform = 1;
    str_title = frame::system_string_get("s_shelter_remodelling");
    str_total = frame::system_string_get("s_remodelling_price");
    str_warning = frame::system_string_get("s_remodelling_warning");
  } else {
    goods_icon = frame::sprite_by_number(gamedata::decor_get_icon(item_kindf, item_raw));
    str_name = gamedata::decor_get_name(item_kindf, item_raw);
    str_held = shop_held_text(gamedata::decor_get_units(item_kindf, item_raw));
  }
  finish_setup();
}

std::string BuyingWindow::ok_text() const { return frame::system_string_get("s_buy"); }

void BuyingWindow::make_deal() {
  // Rounded just as on_draw_gui rounds the total it shows, so the player pays the number on
  // screen: 2.5 costs 2 and 3.5 costs 4.
  gamedata::system_coins_use(plat::round_half_even(total_value));
  if (item_kindf < 0) {
    gamedata::inventory_add(item_raw, units_amount);
    frame::sfx_play(kSfxBought);
  } else if (item_kindf == gamedata::kRewardHomeStyle) {
    // The former style is not kept: the home shows only the new one.
    frame::zl_map_add(gamedata::state().refuge_decor_map, "refuge_style", item_raw);
    frame::sfx_play(kSfxRemodelled);
  } else {
    gamedata::decor_add(item_kindf, item_raw, units_amount);
    frame::sfx_play(kSfxBought);
  }
  // A failed write tells the player itself; the goods stay bought in play.
  startup::zl_game_save_all();
}

BuyingWindow* purchase_window_open(plat::InstanceId owner, int id, int kind, int units_max, double unit_price,
                                   const std::string& answer) {
  BuyingWindow* w = plat::rt().create<BuyingWindow>(0, 0);
  w->myCTRL = owner;
  w->item_raw = id;
  w->item_kindf = kind;
  w->units_amount_max = units_max;
  w->today_value = unit_price;
  w->valueToReturn = answer;
  // setup reads the goods and the price from the fields above, so the event has to come after
  // them.
  w->on_user_event(15);
  return w;
}

}  // namespace home
