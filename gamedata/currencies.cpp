/*
 * Changes and reads currency totals that live in the game state. Where a total is rounded, the sum
 * is rounded and not the amount, with ties going to the even number: 10 + 0.5 gives 10, and 11 +
 * 0.5 gives 12.
 */
#include "gamedata/currencies.h"

#include <algorithm>

#include "frame/hooks.h"
#include "gamedata/state.h"
#include "platform/rounding.h"

namespace gamedata {

namespace {

// Rounds half to even; adding 0 turns a rounded -0 into 0, so a total
// never shows as "-0".
double whole(double v) { return plat::round_half_even(v) + 0.0; }

}  // namespace

void system_coins_add(double n) { state().coins = whole(state().coins + n); }

void system_coins_use(double n) {
  // Rounded before the floor is applied: 3 less 5 gives -2 and ends as 0.
  const double left = whole(state().coins - n);
  state().coins = left < 0 ? 0 : left;
}

void inventory_add_magmagems(double n) {
  state().magmarocks = std::max(0.0, whole(state().magmarocks + n));
  frame::status_bar_refresh();
}

void inventory_use_magmagems(double n) {
  state().magmarocks = std::max(0.0, state().magmarocks - n);
  frame::status_bar_refresh();
}

double coins_held() { return state().coins; }
double magmarocks_held() { return state().magmarocks; }
double chromacrystals_held() { return state().chromacrystals; }
double hearts_held() { return state().hearts; }

void connect_currencies_to_status_bar() {
  // Captures nothing and reads the state at each call, so the hook keeps giving current totals.
  frame::hooks().currencies = [] {
    return frame::Hooks::Currencies{.coins = coins_held(), .chromacrystals = chromacrystals_held(),
                                    .magmarocks = magmarocks_held()};
  };
}

}  // namespace gamedata
