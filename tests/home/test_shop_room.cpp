#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/map_rooms.h"
#include "frame/toasts.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/shop_catalogue.h"
#include "home/croco_scene.h"
#include "home/croco_trader.h"
#include "home/ctrl_store_rules.h"
#include "home/shop_scenes.h"
#include "home/shop_sparks.h"
#include "platform/datetime.h"
#include "tests/home/shop_room.h"

namespace {

using home::CTRL_Store;
using shoptest::ShopRoom;

constexpr int kStylePlanItem = 27;

class ShopList : public ShopRoom {
 protected:
  std::string bubble() const {
    std::string shown;
    const_cast<plat::Runtime&>(rt).each<frame::objTutorialDisplay>([&](frame::objTutorialDisplay& b) {
      if (!b.closing()) shown = b.str_main;
    });
    return shown;
  }
  bool window_open() const { return rt.any<home::BuyingWindow>(); }
};

// A first visit opens on the items tab with its first row selected and the
// buy bubble shown; the first tab change puts the bubble away for good.
TEST_P(ShopList, AFirstVisitShowsTheItemsAndTheBubbleUntilATabChange) {
  enter();
  EXPECT_EQ(shop_->current_list, home::kShopTabItems);
  EXPECT_EQ(shop_->n_elements, 13);
  EXPECT_EQ(shop_->selected_item, 0);
  EXPECT_EQ(frame::state().buton_instance_select_id[0], shop_->itm_ins[0]);
  EXPECT_EQ(bubble(), "tu_header_5");
  tap_tab(home::kShopTabDecor);
  frames(30);
  EXPECT_EQ(shop_->current_list, home::kShopTabDecor);
  EXPECT_EQ(bubble(), "");
  EXPECT_EQ(startup::control_var_get("g_tutorial_5", plat::Value(0)).number(), 1);
  tap_tab(home::kShopTabItems);
  frames(30);
  EXPECT_EQ(bubble(), "");
}

// The shop's shelves sparkle: its emitters come with the room and sparks
// show over the shelves (the room's upper band) soon after.
TEST_P(ShopList, TheShelvesSparkle) {
  enter();
  EXPECT_GE(rt.count<home::ShopParticleGenerator>(), 3);
  EXPECT_GT(frames_until([&] { return rt.any<home::ParticleShopSpark>(); }, 600), 0);
  rt.each<home::ParticleShopSpark>([](home::ParticleShopSpark& s) { EXPECT_LT(s.y, 120) << "over the shelves"; });
}

// The tabs' filters: 13 items, 15 decor pieces, and the home styles whose
// plan item is held; style 1 comes first once item 27 is held.
TEST_P(ShopList, EachTabShowsItsRowsInCatalogueOrder) {
  struct Case {
    int tab;
    bool plan_held;
    int rows;
    std::vector<int> style_ids;
  } const cases[] = {
      {home::kShopTabItems, false, 13, {}},
      {home::kShopTabDecor, false, 15, {}},
      {home::kShopTabStyles, false, 1, {0}},
      {home::kShopTabStyles, true, 2, {1, 0}},
  };
  enter();
  for (const Case& c : cases) {
    gamedata::inventory_delete(kStylePlanItem, 999);
    if (c.plan_held) gamedata::inventory_add(kStylePlanItem, 1);
    shop_->current_list = c.tab;
    shop_->on_user_event(15);
    EXPECT_EQ(shop_->n_elements, c.rows) << "tab " << c.tab;
    for (int pos : shop_->it_list_act) {
      const int kind = shop_->entry(pos).kind;
      if (c.tab == home::kShopTabItems) {
        EXPECT_LT(kind, 0);
      }
      if (c.tab == home::kShopTabDecor) {
        EXPECT_TRUE(gamedata::decor_kind_valid(kind)) << kind;
      }
    }
    if (c.tab == home::kShopTabStyles) {
      EXPECT_EQ(tab_ids(), c.style_ids);
    }
  }
}

// The drag stops with the last of 13 rows in the fourth place (9 x 56) and
// at the top; a tab of 4 rows or fewer never scrolls.
TEST_P(ShopList, TheDragStopsAtEitherEndAndShortListsStayPut) {
  enter();
  drag_list(390, 40);
  drag_list(390, 40);
  drag_list(390, 40);
  EXPECT_DOUBLE_EQ(shop_->target_y, 9 * 56);
  settle();
  EXPECT_DOUBLE_EQ(shop_->y_list, 9 * 56);
  ASSERT_NE(row(12), nullptr);
  EXPECT_DOUBLE_EQ(row(12)->gui_y, CTRL_Store::kListTop + 3 * 56);
  EXPECT_EQ(row(0), nullptr) << "a row far above the band is gone";
  drag_list(220, 390);
  drag_list(220, 390);
  drag_list(220, 390);
  drag_list(220, 390);
  settle();
  EXPECT_DOUBLE_EQ(shop_->y_list, 0);
  tap_tab(home::kShopTabStyles);
  frames(40);
  press(CTRL_Store::kListX, 380);
  for (double y = 375; y > 200; y -= 5) {
    move(CTRL_Store::kListX, y);
    EXPECT_EQ(shop_->moving, 0);
  }
  release(CTRL_Store::kListX, 200);
  frames(5);
  EXPECT_DOUBLE_EQ(shop_->target_y, 0);
}

// A row cut at the bottom is selected and scrolled into the fourth place;
// a second tap on the selected, fully shown row opens the purchase window,
// while a tap on a selected row less than 75 % visible only scrolls it.
TEST_P(ShopList, RowTapsSelectScrollAndBuy) {
  set_coins(100000);
  enter();
  ASSERT_NE(row(4), nullptr);
  EXPECT_LT(row(4)->alpha_factor_list, 1);
  tap_row(4);
  EXPECT_EQ(shop_->selected_item, 4);
  EXPECT_DOUBLE_EQ(shop_->target_y, 56);
  settle();
  EXPECT_DOUBLE_EQ(row(4)->gui_y, CTRL_Store::kListTop + 3 * 56);
  EXPECT_FALSE(window_open());
  tap_row(0);
  EXPECT_EQ(shop_->selected_item, 0);
  EXPECT_DOUBLE_EQ(shop_->target_y, 0) << "a row cut at the top becomes the first";
  settle();
  tap_row(0);
  EXPECT_TRUE(window_open());
  EXPECT_EQ(shop_->ok, 0);
}

// Once the list scrolled a row to under 75 % at the top, a tap on it (the
// selected row) scrolls it back into view without opening the window.
TEST_P(ShopList, ASecondTapOnAMostlyHiddenRowOnlyScrolls) {
  set_coins(100000);
  enter();
  shop_->target_y = 30;
  settle();
  ASSERT_NE(row(0), nullptr);
  ASSERT_LT(row(0)->alpha_factor_list, 0.75);
  tap_row(0);
  EXPECT_FALSE(window_open());
  EXPECT_DOUBLE_EQ(shop_->target_y, 0);
}

// A drag of more than 20 GUI units that starts on a row neither selects
// nor buys it.
TEST_P(ShopList, ADragNeverSelectsARow) {
  set_coins(100000);
  enter();
  // Within the row's own height, so the release still falls on it.
  const double y = row(1)->gui_y;
  press(CTRL_Store::kListX, y + 24);
  for (int i = 1; i <= 8; ++i) move(CTRL_Store::kListX, y + 24 - 6 * i);
  release(CTRL_Store::kListX, y - 24);
  frames(3);
  EXPECT_EQ(shop_->selected_item, 0);
  EXPECT_FALSE(window_open());
  EXPECT_EQ(shop_->moving, 0);
}

// Buying 5 units at 50 through the window takes 250 coins, adds the units,
// writes the main save set and answers the shop with "mnBought".
TEST_P(ShopList, FiveUnitsAtFiftyTakeTwoHundredFiftyCoinsAndSave) {
  set_coins(1000);
  enter();
  const CTRL_Store::Entry e = shop_->selected_entry();
  set_price(shop_->it_list_act[0], 50);
  const double held = gamedata::inventory_item_get_units(e.id);
  tap_row(0);
  auto* w = rt.first<home::BuyingWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->units_amount_max, 20);
  for (int i = 0; i < 4; ++i) tap_command(w->id, "mnMore");
  EXPECT_EQ(w->units_amount, 5);
  EXPECT_DOUBLE_EQ(w->total_value, 250);
  ASSERT_TRUE(profile_on_disk().empty());
  tap_command(w->id, "mnOK");
  EXPECT_DOUBLE_EQ(coins(), 750);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(e.id), held + 5);
  EXPECT_FALSE(profile_on_disk().empty());
  EXPECT_EQ(shop_->valueReturn.str(), "mnBought");
  ASSERT_GT(frames_until([&] { return !window_open() && shop_->ok == 1; }), 0);
}

// An owned curtain and the current home style cannot be bought, neither
// from the buy button nor by a second tap; their rows say why.
TEST_P(ShopList, AnOwnedCurtainAndTheCurrentStyleCannotBeBought) {
  set_coins(100000);
  enter();
  shop_->current_list = home::kShopTabDecor;
  shop_->on_user_event(15);
  const int curtain = first_row_of_kind(gamedata::kDecorCurtain);
  ASSERT_GE(curtain, 0);
  gamedata::decor_add(gamedata::kDecorCurtain, shop_->entry(shop_->it_list_act[static_cast<size_t>(curtain)]).id, 1);
  shop_->current_list = home::kShopTabItems;
  shop_->on_user_event(15);
  struct Case {
    int tab, kind;
    const char* row_text;
  } const cases[] = {{home::kShopTabDecor, gamedata::kDecorCurtain, "s_acquired_item_short"},
                     {home::kShopTabStyles, gamedata::kRewardHomeStyle, "s_current"}};
  for (const Case& c : cases) {
    tap_tab(c.tab);
    frames(60);
    int i = -1;
    for (int k = 0; k < shop_->n_elements; ++k) {
      const CTRL_Store::Entry e = shop_->entry(shop_->it_list_act[static_cast<size_t>(k)]);
      if (e.kind == c.kind && home::shop_row_owned(e.kind, e.id)) i = k;
    }
    ASSERT_GE(i, 0) << c.row_text;
    shop_->target_y = std::max(0, i - 3) * 56.0;
    settle();
    frames(40);
    tap_row(i);
    tap_row(i);
    EXPECT_EQ(shop_->selected_item, i);
    EXPECT_FALSE(window_open()) << c.row_text;
    EXPECT_EQ(row(i)->str_amount, c.row_text);
    EXPECT_EQ(row(i)->buying, 0);
    EXPECT_LE(rt.get<frame::Boton>(shop_->bbuy)->alpha_factor, 0.5);
    shop_->send_command("mnBuy");
    EXPECT_FALSE(window_open()) << c.row_text;
  }
}

// A home style is bought without a count and replaces the current one:
// the bought style's row then reads "s_current" and the former one is
// offered at its price again.
TEST_P(ShopList, BuyingAHomeStyleReplacesTheCurrentOne) {
  set_coins(100000);
  gamedata::inventory_add(kStylePlanItem, 1);
  enter();
  tap_tab(home::kShopTabStyles);
  frames(60);
  ASSERT_EQ(tab_ids(), (std::vector<int>{1, 0}));
  tap_row(0);
  auto* w = rt.first<home::BuyingWindow>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->isReform, 1);
  frames(40);
  EXPECT_EQ(button(w->id, "mnMore"), nullptr);
  tap_command(w->id, "mnOK");
  EXPECT_EQ(gamedata::home_layout_style(gamedata::state().refuge_decor_map), 1);
  frames(60);
  EXPECT_EQ(shop_->current_list, home::kShopTabStyles);
  ASSERT_NE(row(0), nullptr);
  ASSERT_NE(row(1), nullptr);
  EXPECT_EQ(row(0)->str_amount, "s_current");
  EXPECT_NE(row(1)->str_amount, "s_current");
  EXPECT_EQ(row(1)->buying, 1);
}

// Closing the shop writes the main save set and enters the world map.
TEST_P(ShopList, LeavingSavesAndEntersTheMap) {
  enter();
  ASSERT_TRUE(profile_on_disk().empty());
  tap_command(shop_->id, "mnClose");
  ASSERT_GT(talk_until([&] { return rt.room_name() == dungeon::kRoomMap; }), 0);
  EXPECT_FALSE(profile_on_disk().empty());
}

// The shop's keeper greets each visit: the intro on the first, the game
// day's greeting on the second, the standard one on the third; the shop
// takes no input until the greeting ends.
TEST_P(ShopList, TheTraderGreetsEachVisitWithItsScene) {
  const double day = home::shop_game_day(plat::datetime_local_now());
  const home::ShopScene todays = home::shop_get_scene(day, true, 0);
  for (const home::ShopScene want : {home::ShopScene::Intro, todays, home::ShopScene::Standard}) {
    SCOPED_TRACE(static_cast<int>(want));
    rt.start_room(home::kRoomStore);
    shop_ = rt.first<CTRL_Store>();
    EXPECT_EQ(shop_->scene_played, -1);
    ASSERT_GT(frames_until([&] { return rt.any<home::objCrocoScene>(); }, 600), 0);
    EXPECT_EQ(shop_->scene_played, static_cast<int>(want));
    EXPECT_EQ(shop_->ok, 0);
    ASSERT_GT(talk_until([&] { return shop_->ok == 1 && ready_rows(); }), 0);
    EXPECT_FALSE(rt.any<home::objCrocoScene>());
  }
}

// A purchase in the items or decoration tab earns one of the seven
// thank-you quips and a 90-unit smile; a home style earns none, and in the
// home styles tab the trader takes no taps.
TEST_P(ShopList, ThePurchaseQuipAndSmileByTab) {
  for (int k = 13; k <= 19; ++k) {
    const std::string key = "t_croco" + std::to_string(k);
    frame::zl_map_add(frame::state().db_system_strings, key, key);
  }
  set_coins(100000);
  gamedata::inventory_add(kStylePlanItem, 1);
  enter();
  const struct Case {
    int tab;
    bool quip;
  } cases[] = {{home::kShopTabItems, true}, {home::kShopTabDecor, true}, {home::kShopTabStyles, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.tab);
    if (c.tab != shop_->current_list) tap_tab(c.tab);
    ASSERT_GT(frames_until([&] { return shop_->ok == 1 && !frame::toast_showing(); }), 0);
    auto* keeper = rt.get<home::CrocoTrader>(shop_->trader.trader());
    ASSERT_NE(keeper, nullptr);
    EXPECT_EQ(keeper->tab, c.tab);
    EXPECT_EQ(keeper->takes_taps(), c.tab != home::kShopTabStyles);
    shop_->send_command("mnBought");
    std::vector<std::string> quips;
    rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& f) { quips.push_back(f.str); });
    ASSERT_EQ(quips.size(), c.quip ? 1u : 0u);
    EXPECT_EQ(keeper->smiling, c.quip);
    if (!c.quip) continue;
    const int k = std::stoi(quips[0].substr(std::string("t_croco").size()));
    EXPECT_TRUE(k >= 13 && k <= 19) << quips[0];
    units(87);
    EXPECT_TRUE(keeper->smiling);
    units(4);
    EXPECT_FALSE(keeper->smiling);
  }
}

INSTANTIATE_TEST_SUITE_P(Rate, ShopList, ::testing::Values(60, 20));

}  // namespace
