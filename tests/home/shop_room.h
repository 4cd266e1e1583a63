#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/boton.h"
#include "frame/boton_txt.h"
#include "frame/keyed_map.h"
#include "frame/owner.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/tutorial.h"
#include "gamedata/state.h"
#include "home/ctrl_store.h"
#include "home/item_button.h"
#include "home/purchase_window.h"
#include "home/rooms.h"
#include "home/state.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/paths.h"
#include "platform/random.h"
#include "platform/room.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/rooms.h"
#include "startup/state.h"
#include "tests/frame/gui_pointer.h"
#include "tests/home/home_room.h"
#include "tests/support/test_env.h"

namespace shoptest {

// Every text key the shop and its windows show, given its own name.
inline const std::vector<std::string> kShopTexts = {"s_buying",
                                                    "s_buy",
                                                    "s_units_to_buy",
                                                    "s_total_coins",
                                                    "s_shelter_remodelling",
                                                    "s_remodelling_price",
                                                    "s_remodelling_warning",
                                                    "s_selling",
                                                    "s_sell",
                                                    "s_units_to_sell",
                                                    "s_own_item",
                                                    "s_acquired_item",
                                                    "s_acquired_item_short",
                                                    "s_current",
                                                    "s_cancel",
                                                    "tu_header_5",
                                                    "tu_body_5"};

// A room of the frame services only, for windows opened by a test owner.
inline constexpr const char* kBareRoom = "rm_ShopTestBare";

// An owner that records the commands it is sent.
class SpyOwner : public frame::Owner {
 public:
  ZL_KIND(SpyOwner)
  std::vector<std::string> got;
  void on_user_event(int n) override {
    if (n == 10) got.push_back(valueReturn.str());
  }
};

// Shop tests run the home tests' new game, with the shop's texts and a
// bare room for windows opened by a test owner.
class ShopRoom : public hometest::HomeRoom {
 protected:
  void SetUp() override {
    HomeRoom::SetUp();
    for (const std::string& key : kShopTexts) frame::zl_map_add(frame::state().db_system_strings, key, key);
    plat::kind_register<SpyOwner>();
    plat::room_add(startup::screen_room(kBareRoom, nullptr));
  }

  static void set_coins(double n) { gamedata::state().coins = n; }
  static double coins() { return gamedata::state().coins; }
  static std::string profile_on_disk() { return testenv::read_file(plat::data_dir() + "/savedata/profile"); }

  // Enters the shop and runs until it takes input, tapping through the
  // trader's greeting.
  home::CTRL_Store* enter() {
    rt.start_room(home::kRoomStore);
    shop_ = rt.first<home::CTRL_Store>();
    EXPECT_GT(talk_until([this] { return shop_->ok == 1 && ready_rows(); }), 0);
    return shop_;
  }
  // Runs until `done`, tapping the trader's talk box whenever its line is
  // whole; the frames it took, or -1.
  template <class F>
  int talk_until(F done, int limit = 4000) {
    return frames_until(
        [&] {
          if (const auto* box = rt.first<frame::TextLog>(); box && box->ok == 1) tap_gui(400, 60);
          return done();
        },
        limit);
  }
  // True once every row of the list's window takes presses.
  bool ready_rows() const {
    for (plat::InstanceId r : shop_->itm_ins)
      if (const auto* b = rt.get<home::ItemButton>(r); b && b->ok != 1) return false;
    const auto* buy = rt.get<frame::Boton>(shop_->bbuy);
    return buy && buy->ok == 1;
  }
  // A vertical drag on the list, in steps of 5 GUI units.
  void drag_list(double from_y, double to_y) {
    press(home::CTRL_Store::kListX, from_y);
    const double step = to_y > from_y ? 5 : -5;
    for (double y = from_y + step; step > 0 ? y <= to_y : y >= to_y; y += step) move(home::CTRL_Store::kListX, y);
    release(home::CTRL_Store::kListX, to_y);
    frames(2);
  }
  // Lets the list's scroll come to rest.
  void settle() {
    frames_until([this] { return shop_->y_list == shop_->target_y; });
    frames(2);
  }
  void tap_tab(int tab) { tap_gui(30, home::CTRL_Store::kTabTop + home::CTRL_Store::kTabPitch * (tab + 0.5)); }
  // Taps a row of the list (by list index) where it stands.
  void tap_row(int i) {
    const auto* b = row(i);
    ASSERT_NE(b, nullptr) << i;
    tap_gui(home::CTRL_Store::kListX, b->gui_y);
  }
  home::ItemButton* row(int i) const {
    if (i < 0 || i >= static_cast<int>(shop_->itm_ins.size())) return nullptr;
    return rt.get<home::ItemButton>(shop_->itm_ins[static_cast<size_t>(i)]);
  }
  // The live (not vanishing) button of an owner's command, or nullptr.
  frame::Boton* button(plat::InstanceId owner, const std::string& command) const {
    frame::Boton* found = nullptr;
    const_cast<plat::Runtime&>(rt).each<frame::Boton>([&](frame::Boton& b) {
      if (b.myCTRL == owner && b.command() == command && !b.vanishing()) found = &b;
    });
    return found;
  }
  // A wide text button hangs from its anchor at a screen edge, so it is
  // tapped a little inside.
  void tap_command(plat::InstanceId owner, const std::string& command) {
    ASSERT_GT(frames_until([&] { return button(owner, command) && button(owner, command)->ok == 1; }), 0) << command;
    const frame::Boton* b = button(owner, command);
    if (dynamic_cast<const frame::BotonTXT*>(b)) tap_gui(b->gui_x + 20 * b->side, b->gui_y - 20);
    else tap_gui(b->gui_x, b->gui_y);
  }
  // The catalogue ids the current tab shows, in list order.
  std::vector<int> tab_ids() const {
    std::vector<int> ids;
    for (int pos : shop_->it_list_act) ids.push_back(shop_->entry(pos).id);
    return ids;
  }
  // The list position of the first row of a Reward kind (-1 for none).
  int first_row_of_kind(int kind) const {
    for (size_t i = 0; i < shop_->it_list_act.size(); ++i)
      if (shop_->entry(shop_->it_list_act[i]).kind == kind) return static_cast<int>(i);
    return -1;
  }
  // Sets the price of a catalogue position.
  void set_price(int pos, double price) { plat::list_get(shop_->it_list_price)->set(pos, plat::Value(price)); }

  home::CTRL_Store* shop_ = nullptr;
};

}  // namespace shoptest
