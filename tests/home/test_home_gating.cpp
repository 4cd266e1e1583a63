#include <gtest/gtest.h>

#include <string>

#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/zorlet_view.h"
#include "home/obj_refuge_menu.h"
#include "tests/home/home_room.h"

namespace {

using hometest::HomeRoom;
namespace flags = startup::flags;

class HomeGating : public HomeRoom {
 protected:
  // Waits until the camera rests on the figure of a slot.
  void wait_camera_on(int slot) {
    ASSERT_GT(frames_until([&] { return frame::camera_is_targeted(figure(slot)->x); }), 0);
  }
  // Enters the home and runs 120 units past its start.
  void enter_without_input() {
    rt.start_room(startup::kRoomRefuge);
    home_ = rt.first<home::CTRLRefugio>();
    frames_until([] { return frame::state().create_load_screen == 0; });
    units(120);
  }
  // Closes the creature hub by its close button.
  void close_hub() {
    const auto* hub = rt.first<creature_screens::objZorletMenu>();
    ASSERT_NE(hub, nullptr);
    ASSERT_GT(frames_until([&] { return rt.exists(hub->close_button); }), 0);
    tap_when_ready(hub->close_button);
    ASSERT_GT(frames_until([&] { return !rt.any<creature_screens::objZorletMenu>(); }), 0);
    frames(2);
  }
  // Closes the detail view by a tap outside its panel.
  void close_view() {
    units(60);
    tap_gui(rt.gui_width() - 100, 200);
    ASSERT_GT(frames_until([&] { return !rt.any<creature_screens::ZorletView>(); }), 0);
    frames(2);
  }
  // Closes the home menu by its close button.
  void close_home_menu() {
    ASSERT_GT(frames_until([&] { return button_of_menu("mnClose") != nullptr; }), 0);
    tap_when_ready(button_of_menu("mnClose")->id);
    ASSERT_GT(frames_until([&] { return !rt.any<home::objRefugeMenu>(); }), 0);
    frames(2);
  }
  frame::Boton* button_of_menu(const std::string& command) const {
    const home::objRefugeMenu* menu = rt.first<home::objRefugeMenu>();
    frame::Boton* found = nullptr;
    const_cast<plat::Runtime&>(rt).each<frame::Boton>([&](frame::Boton& b) {
      if (menu && b.myCTRL == menu->id && b.command() == command && !b.vanishing()) found = &b;
    });
    return found;
  }
  bool panel_open(int slot) const { return figure(slot) && rt.exists(figure(slot)->status); }
  // The main buttons as (command, dimmed) in the order the home makes them.
  std::vector<std::pair<std::string, bool>> main_buttons() const {
    std::vector<std::pair<std::string, bool>> out;
    for (const char* c : {"mnZorlets", "mnMenu", "mnAdventure", "mnRefuge"})
      if (const frame::Boton* b = button(c)) out.emplace_back(c, b->alpha_factor < 1);
    return out;
  }
};

// A first run: only the egg's bubble, the egg's panel on the first tap, the
// detail view on the second tap once the camera has arrived; after hatching
// the creatures button alone works, after the hub all four; taps on the
// figure are ignored from hatching until both later steps are done.
TEST_P(HomeGating, FirstRunWalk) {
  add_member(0, false);
  enter();
  EXPECT_EQ(bubble(), "tu_header_0");
  EXPECT_TRUE(main_buttons().empty());

  tap_figure(0);
  EXPECT_EQ(bubble(), "tu_header_1");
  EXPECT_TRUE(panel_open(0));
  wait_camera_on(0);
  tap_figure(0);
  EXPECT_TRUE(rt.any<creature_screens::ZorletView>()) << "the second tap opens the detail view";
  EXPECT_EQ(home_->p_move, 0);

  // What hatching in the detail view leaves; then the view is closed.
  creatures::zorlet_grow(creatures::team_member_id(0));
  set_flags({flags::kTutorial0, flags::kTutorial1});
  close_view();
  using Row = std::vector<std::pair<std::string, bool>>;
  EXPECT_EQ(main_buttons(), (Row{{"mnZorlets", false}, {"mnMenu", true}, {"mnAdventure", true}, {"mnRefuge", true}}));
  EXPECT_EQ(bubble(), "tu_header_2");
  units(30);
  tap_figure(0);
  EXPECT_FALSE(panel_open(0)) << "figure taps are ignored after hatching";
  tap_button("mnAdventure");
  EXPECT_EQ(flag(flags::kTutorial3), 0) << "a dimmed button does not fire";

  units(30);
  tap_button("mnZorlets");
  EXPECT_EQ(flag(flags::kTutorial2), 1);
  close_hub();
  EXPECT_EQ(main_buttons(), (Row{{"mnZorlets", false}, {"mnMenu", false}, {"mnAdventure", false}, {"mnRefuge", false}}));
  EXPECT_EQ(bubble(), "tu_header_3");
  units(30);
  tap_figure(0);
  EXPECT_FALSE(panel_open(0)) << "still ignored until the column was used";

  units(30);
  tap_button("mnMenu");
  EXPECT_EQ(flag(flags::kTutorial3), 1);
  EXPECT_TRUE(rt.any<home::objRefugeMenu>());
  close_home_menu();
  units(30);
  EXPECT_EQ(bubble(), "");
  tap_figure(0);
  EXPECT_TRUE(panel_open(0));
}

// A release that is no figure tap closes the open panels one frame later.
TEST_P(HomeGating, ReleaseElsewhereClosesThePanel) {
  add_member(0, true);
  set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
  enter();
  tap_figure(0);
  ASSERT_TRUE(panel_open(0));
  tap_gui(rt.gui_width() / 2, 120);
  frames(2);
  EXPECT_FALSE(panel_open(0));
}

// Coming home with the hub's memory set reopens the hub instead of the
// main buttons; with the home menu's memory set the home menu's turn
// comes, and its memory is cleared so the home cannot loop.
TEST_P(HomeGating, MenuMemoriesReopenTheirOverlay) {
  add_member(0, true);
  set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
  frame::state().dg_zorletMenu_last_return = "mnNotifications";
  enter_without_input();
  EXPECT_TRUE(rt.any<creature_screens::objZorletMenu>());
  EXPECT_EQ(home_->p_move, 0) << "an overlay is up";
  EXPECT_EQ(main_buttons().size(), 0u);

  new_home_game();
  add_member(0, true);
  set_flags({flags::kTutorial0, flags::kTutorial1, flags::kTutorial2, flags::kTutorial3});
  frame::state().dg_rightMenu_last_return = "mnGalas";
  enter_without_input();
  EXPECT_TRUE(rt.any<home::objRefugeMenu>()) << "the home menu opens again";
  EXPECT_EQ(frame::state().dg_rightMenu_last_return, "none") << "with no festival screen there is nothing to reopen";
  EXPECT_EQ(main_buttons().size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(FrameRates, HomeGating, ::testing::Values(60, 20));

}  // namespace
