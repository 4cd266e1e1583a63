/*
 * Answers questions about catalogue rows from the current game state without changing it. List,
 * panel and purchase code share these answers, so a row's colour, its label and what can be bought
 * agree.
 */
#include "home/ctrl_store_rules.h"

#include <algorithm>
#include <cmath>

#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/home_styles.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/shop_catalogue.h"
#include "gamedata/state.h"

namespace home {

namespace {

bool once_only(int kind) {
  return kind == gamedata::kDecorCurtain || kind == gamedata::kDecorCarpet || kind == gamedata::kRewardHomeStyle;
}

}  // namespace

bool shop_tab_shows(int tab, int kind, int id) {
  switch (tab) {
    case kShopTabItems:
      return kind < 0;
    case kShopTabDecor:
      return gamedata::decor_kind_valid(kind);
    case kShopTabStyles: {
      // A style tied to a plan item disappears from the tab once none is held.
      if (kind != gamedata::kRewardHomeStyle) return false;
      const int plan = gamedata::refuge_style_get_plan_id(id);
      return plan == -1 || gamedata::inventory_item_get_units(plan) > 0;
    }
    default:
      return false;
  }
}

// A style counts as owned only while it is in use; switching to another makes it purchasable
// again.
bool shop_is_current_style(int kind, int id) {
  return kind == gamedata::kRewardHomeStyle && gamedata::home_layout_style(gamedata::state().refuge_decor_map) == id;
}

bool shop_is_owned_once(int kind, int id) {
  return (kind == gamedata::kDecorCurtain || kind == gamedata::kDecorCarpet) && gamedata::decor_get_units(kind, id) > 0;
}

bool shop_row_owned(int kind, int id) { return shop_is_current_style(kind, id) || shop_is_owned_once(kind, id); }

int shop_row_stock(int amount, int kind) {
  // Tested first, so even an unlimited curtain offers one unit.
  if (once_only(kind)) return 1;
  return amount == gamedata::kUnlimitedStock ? kShopUnitCap : amount;
}

// Example: 1000 coins, price 30, unlimited stock and 980 held give min(999, 33, 19) = 19. A price
// of 0 skips the division and leaves stock as the limit.
int shop_units_max(double coins, double price, int amount, int kind, double held) {
  const int stock = shop_row_stock(amount, kind);
  const double affordable = price > 0 ? std::floor(coins / price) : stock;
  double most = std::min<double>(stock, affordable);
  if (kind < 0) most = std::min(most, kShopUnitCap - held);
  return most < 1 ? 0 : static_cast<int>(most);
}

}  // namespace home
