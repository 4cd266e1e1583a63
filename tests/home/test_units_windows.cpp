#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "gamedata/currencies.h"
#include "gamedata/daily_prices.h"
#include "gamedata/inventory_lists.h"
#include "home/sale_window.h"
#include "platform/datetime.h"
#include "tests/home/shop_room.h"

namespace {

using shoptest::ShopRoom;
using shoptest::SpyOwner;

constexpr int kItem = 3;

// The purchase and sale windows opened by a test owner in a room of the
// frame services alone.
class UnitsWindows : public ShopRoom {
 protected:
  void SetUp() override {
    ShopRoom::SetUp();
    setenv("TZ", "UTC", 1);
    tzset();
    rt.start_room(shoptest::kBareRoom);
    frames(2);
    owner_ = rt.create<SpyOwner>(0, 0);
  }
  void TearDown() override {
    plat::clock_set_real();
    ShopRoom::TearDown();
  }
  // Runs until the window takes input and its buttons do.
  template <class W>
  W* ready(W* w) {
    EXPECT_GT(frames_until([&] { return w->ok == 1 && button(w->id, "mnOK") && button(w->id, "mnOK")->ok == 1; }), 0);
    return w;
  }
  double track_left() const { return rt.gui_width() / 2 - home::UnitsWindow::kTrackHalf; }
  double track_y() const { return rt.gui_height() / 2 + 30; }
  // The names and contents of every file in the data folder.
  static std::string saved_files() {
    const std::filesystem::path dir = plat::data_dir();
    std::string all;
    if (!std::filesystem::exists(dir)) return all;
    for (const auto& f : std::filesystem::recursive_directory_iterator(dir))
      if (f.is_regular_file()) all += f.path().string() + "\n" + testenv::read_file(f.path().string());
    return all;
  }
  SpyOwner* owner_ = nullptr;
};

// A press on the track, and a drag held from it, pick the count nearest
// to the pointer: 23 right of the track's left end 1, 23 + 305 the
// maximum, a drag left of it 1, beyond 328 the maximum; a maximum of 1
// always gives 1.
TEST_P(UnitsWindows, TheSliderFollowsThePressAndTheDrag) {
  struct Case {
    int max;
    double d;
    int want;
  } const cases[] = {{7, 23, 1}, {7, 23 + 305, 7}, {7, -20, 1}, {7, 340, 7}, {7, 23 + 305.0 * 4 / 7, 4},
                     {1, 23, 1}, {1, 200, 1},      {1, 340, 1}};
  for (const Case& c : cases) {
    auto* w = ready(home::purchase_window_open(owner_->id, kItem, -1, c.max, 10, "mnBought"));
    // A press starts only inside the track's band.
    if (c.d > 0 && c.d < 2 * home::UnitsWindow::kTrackHalf) {
      tap_gui(track_left() + 150, track_y());
      tap_gui(track_left() + c.d, track_y());
      EXPECT_EQ(w->units_amount, c.want) << "press at " << c.d << " of " << c.max;
    }
    // A drag from the far left end to the same place.
    press(track_left() + 1, track_y());
    EXPECT_EQ(w->units_amount, 1);
    move(track_left() + c.d, track_y() + 200);
    EXPECT_EQ(w->units_amount, c.want) << "drag to " << c.d << " of " << c.max;
    release(track_left() + c.d, track_y() + 200);
    w->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return !rt.any<home::UnitsWindow>(); }), 0);
  }
  EXPECT_TRUE(owner_->got.empty()) << "a cancel sends nothing";
}

// The steppers wrap around: "+" past the maximum gives 1, "-" below 1 the
// maximum; with one unit both give 1.
TEST_P(UnitsWindows, TheSteppersWrapAround) {
  struct Case {
    int max;
    const char* command;
    int from, want;
  } const cases[] = {
      {7, "mnLess", 1, 7}, {7, "mnMore", 7, 1}, {7, "mnMore", 3, 4}, {1, "mnMore", 1, 1}, {1, "mnLess", 1, 1}};
  for (const Case& c : cases) {
    auto* w = ready(home::purchase_window_open(owner_->id, kItem, -1, c.max, 10, "mnBought"));
    w->units_amount = c.from;
    tap_command(w->id, c.command);
    EXPECT_EQ(w->units_amount, c.want) << c.command << " from " << c.from << " of " << c.max;
    EXPECT_DOUBLE_EQ(w->total_value, 10.0 * c.want);
    w->send_command("mnClose");
    ASSERT_GT(frames_until([&] { return !rt.any<home::UnitsWindow>(); }), 0);
  }
}

// A cancelled purchase changes nothing, sends nothing and gives the owner
// its input back only once the window has faded out.
TEST_P(UnitsWindows, ACancelChangesNothingAndGivesInputBackAfterTheFade) {
  set_coins(500);
  owner_->ok = 0;
  auto* w = ready(home::purchase_window_open(owner_->id, kItem, -1, 5, 10, "mnBought"));
  tap_command(w->id, "mnClose");
  EXPECT_EQ(owner_->ok, 0);
  ASSERT_GT(frames_until([&] { return !rt.any<home::UnitsWindow>(); }), 0);
  EXPECT_EQ(owner_->ok, 1);
  EXPECT_DOUBLE_EQ(coins(), 500);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(kItem), 0);
  EXPECT_TRUE(owner_->got.empty());
  EXPECT_TRUE(profile_on_disk().empty());
}

// Selling 3 units at today's price adds three times that price, takes the
// units, answers the owner and writes no file.
TEST_P(UnitsWindows, SellingThreeUnitsPaysTodaysPriceAndSavesNothing) {
  plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(2026, 12, 19, 12, 0, 0)));
  set_coins(100);
  gamedata::inventory_add(kItem, 5);
  const double price = gamedata::item_get_today_value(kItem);
  const std::string files_before = saved_files();
  auto* w = ready(home::sale_window_open(owner_->id, kItem, "mnChangeList"));
  EXPECT_EQ(owner_->ok, 0);
  EXPECT_EQ(w->units_amount_max, 5);
  EXPECT_DOUBLE_EQ(w->today_value, price);
  w->units_amount = 2;
  tap_command(w->id, "mnMore");
  tap_command(w->id, "mnOK");
  EXPECT_DOUBLE_EQ(coins(), 100 + 3 * price);
  EXPECT_DOUBLE_EQ(gamedata::inventory_item_get_units(kItem), 2);
  EXPECT_EQ(owner_->got, (std::vector<std::string>{"mnChangeList"}));
  ASSERT_GT(frames_until([&] { return !rt.any<home::UnitsWindow>(); }), 0);
  EXPECT_EQ(saved_files(), files_before);
}

// Selling every unit removes the item from the inventory; with one unit
// the count stays 1.
TEST_P(UnitsWindows, SellingEveryUnitRemovesTheItem) {
  gamedata::inventory_add(kItem, 1);
  auto* w = ready(home::sale_window_open(owner_->id, kItem, "mnChangeList"));
  tap_command(w->id, "mnMore");
  EXPECT_EQ(w->units_amount, 1);
  tap_command(w->id, "mnLess");
  EXPECT_EQ(w->units_amount, 1);
  tap_command(w->id, "mnOK");
  const plat::ValueList* ids = plat::list_get(gamedata::state().inventory_list);
  ASSERT_NE(ids, nullptr);
  EXPECT_EQ(ids->find_index(plat::Value(kItem)), -1);
  EXPECT_EQ(owner_->got, (std::vector<std::string>{"mnChangeList"}));
}

// The sale pays the price of the window's opening even when the game day
// turns at 06:00 while it is open.
TEST_P(UnitsWindows, TheSalePaysThePriceOfTheOpeningAcrossSixOClock) {
  // A day whose price differs from the next day's, so the test can tell.
  int day = 1;
  double before = 0, after = 0;
  for (; day < 28; ++day) {
    plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(2027, 3, day + 1, 6, 0, 30)));
    after = gamedata::item_get_today_value(kItem);
    plat::clock_set_simulated(plat::datetime_to_unix(plat::datetime_create(2027, 3, day + 1, 5, 59, 50)));
    before = gamedata::item_get_today_value(kItem);
    if (before != after) break;
  }
  ASSERT_NE(before, after);
  set_coins(0);
  gamedata::inventory_add(kItem, 3);
  auto* w = ready(home::sale_window_open(owner_->id, kItem, "mnChangeList"));
  units(60 * 40);
  ASSERT_DOUBLE_EQ(gamedata::item_get_today_value(kItem), after) << "the game day has turned";
  w->units_amount = 3;
  w->on_user_event(12);
  tap_command(w->id, "mnOK");
  EXPECT_DOUBLE_EQ(coins(), 3 * before);
}

// Opened by a screen drawn far in front (the items screen), the window and
// its buttons still stand before it; before a shop at any depth behind
// its own, it keeps its own depth.
TEST_P(UnitsWindows, TheWindowStandsInFrontOfItsOpener) {
  gamedata::inventory_add(kItem, 5);
  for (double owner_depth : {-8000.0, 0.0}) {
    SCOPED_TRACE(owner_depth);
    owner_->depth = owner_depth;
    auto* w = ready(home::sale_window_open(owner_->id, kItem, "mnChangeList"));
    EXPECT_LT(w->depth, owner_depth);
    EXPECT_LE(w->depth, -1000);
    for (const char* command : {"mnOK", "mnClose", "mnMore", "mnLess"}) EXPECT_LT(button(w->id, command)->depth, w->depth);
    tap_command(w->id, "mnClose");
    ASSERT_GT(frames_until([&] { return !rt.any<home::UnitsWindow>(); }), 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Rate, UnitsWindows, ::testing::Values(60, 20));

}  // namespace
