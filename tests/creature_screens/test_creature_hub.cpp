#include <gtest/gtest.h>

#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "creature_screens/hub_screen_openers.h"
#include "creature_screens/obj_zorlet_menu.h"
#include "creature_screens/startup_links.h"
#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_view.h"
#include "creature_screens/zorldex_screen.h"
#include "creatures/state.h"
#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "creatures/zorldex.h"
#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "platform/state_dump.h"
#include "startup/obj_config_menu.h"
#include "startup/settings_dump_fields.h"
#include "startup/state.h"
#include "tests/creature_screens/figure_room.h"
#include "tests/frame/live_button.h"

namespace {

using creature_screens::objZorletMenu;
using creature_screens::ZorletButton;

// The hub opened over a screen that keeps its answers, with a team of one
// or two hatched Zorlets.
class Hub : public figuretest::FigureRoom {
 protected:
  void SetUp() override {
    FigureRoom::SetUp();
    frame::state().rescuer = "Ada";
  }
  void make_team(int members) {
    for (int i = 0; i < members; ++i) {
      const int id = creatures::state().zorletMaxID;
      creatures::zorlet_new(1 + i, 0);
      creatures::zorlet_set_stat(id, "stage", 0);
    }
    // Each new Zorlet goes in at the front of the list: the first made is last.
    auto& cr = creatures::state();
    cr.team_zorlets = members;
    for (int s = 0; s < members; ++s) cr.team_zorlet[static_cast<size_t>(s)] = members - 1 - s;
  }
  // The hub opened and every one of its buttons ready to be pressed.
  objZorletMenu* open_hub(const std::string& answer = "mnRestart") {
    objZorletMenu* m = creature_screens::zorlet_menu_open(screen->id, answer);
    EXPECT_GT(frames_until([&] { return m->ok == 1 && all_ready(m->id); }), 0);
    return m;
  }
  bool all_ready(plat::InstanceId owner) {
    int live = 0;
    bool ready = true;
    rt.each<frame::Boton>([&](frame::Boton& b) {
      if (b.myCTRL != owner || b.vanishing()) return;
      ++live;
      ready = ready && (b.ok == 1 || dynamic_cast<ZorletButton*>(&b));
    });
    return ready && live == 9;
  }
  // The live button of this owner that sends `command` (nullptr for none).
  frame::Boton* button(plat::InstanceId owner, const std::string& command) {
    return testroom::live_button(rt, owner, command);
  }
  int live_buttons(plat::InstanceId owner) {
    int n = 0;
    rt.each<frame::Boton>([&](frame::Boton& b) { n += b.myCTRL == owner && !b.vanishing() ? 1 : 0; });
    return n;
  }
  void tap_gui(double gx, double gy) {
    rt.input().pointer_move(0, gx, gy);
    rt.input().pointer_press(0, gx, gy);
    frames(1);
    rt.input().pointer_release(0, gx, gy);
    frames(2);
  }
  void tap_button(frame::Boton* b) {
    ASSERT_NE(b, nullptr);
    tap_gui(b->gui_x, b->gui_y);
  }
  void clear_stage() {
    rt.each<frame::Boton>([&](frame::Boton& b) { rt.destroy(&b); });
    rt.each<startup::objConfigMenu>([&](startup::objConfigMenu& c) { rt.destroy(&c); });
    rt.each<objZorletMenu>([&](objZorletMenu& h) { rt.destroy(&h); });
    frames(1);
    screen->got.clear();
  }
  double cx() { return rt.gui_width() / 2; }
};

// Where a tap lands and whether the hub closes, answering "mnRestart".
TEST_P(Hub, ATapClosesOnlyBelowTheBarAndOutsideTheTeamBand) {
  make_team(2);
  const struct {
    const char* what;
    double dx, y;  // from the screen's centre, GUI units
    bool closes;
  } cases[] = {
      {"in the status bar", -400, 60, false},
      {"between the team tiles", 0, 100, false},
      {"under the team tiles, still in the band", 0, 155, false},
      {"in the band just inside its width", -309, 100, false},
      {"in the band beyond its width", -315, 100, true},
      {"just under the band", 0, 165, true},
      {"low on empty space", 0, 460, true},
  };
  for (const auto& c : cases) {
    objZorletMenu* m = open_hub();
    tap_gui(cx() + c.dx, c.y);
    EXPECT_EQ(m->closing(), c.closes) << c.what;
    EXPECT_EQ(screen->got == std::vector<std::string>{"mnRestart"}, c.closes) << c.what;
    clear_stage();
  }
}

// A tap that a button used, or one before the hub takes input, never closes.
TEST_P(Hub, ATapOnAButtonOrWhileFadingInKeepsTheHub) {
  make_team(2);
  objZorletMenu* m = open_hub();
  tap_button(button(m->id, "mnZorldex"));
  EXPECT_FALSE(m->closing());
  rt.first<creature_screens::Zorldex>()->send_command("mnClose");
  ASSERT_GT(frames_until([&] { return m->ok == 1 && all_ready(m->id); }), 0);
  tap_button(button(m->id, "zl1"));
  EXPECT_FALSE(m->closing());
  clear_stage();

  m = creature_screens::zorlet_menu_open(screen->id);
  frames(1);
  ASSERT_EQ(m->ok, 0);
  tap_gui(cx(), 460);
  EXPECT_FALSE(m->closing());
  EXPECT_TRUE(screen->got.empty());
}

TEST_P(Hub, AOneMemberTeamsSecondTileIsEmptyAndInert) {
  for (int members : {1, 2}) {
    SCOPED_TRACE(members);
    make_team(members);
    objZorletMenu* m = open_hub();
    auto* first = dynamic_cast<ZorletButton*>(button(m->id, "zl1"));
    auto* second = dynamic_cast<ZorletButton*>(button(m->id, "zl2"));
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->isVoid, 0);
    EXPECT_EQ(first->zl_id, creatures::state().zorletMaxID - members);
    EXPECT_EQ(second->isVoid, members == 1 ? 1 : 0);
    EXPECT_EQ(first->fromTeam, 1);
    EXPECT_EQ(second->fromTeam, 1);
    EXPECT_LT(first->gui_x, cx());
    EXPECT_GT(second->gui_x, cx());
    tap_button(second);
    EXPECT_EQ(m->valueReturn.str() == "zl2", members == 2);
    EXPECT_FALSE(m->closing());
    clear_stage();
  }
}

// A team tile opens the detail view on its member, swiping through the team
// alone; the hub hides under it and comes back when it closes.
TEST_P(Hub, ATeamTileOpensTheDetailViewOnItsMemberAndTheHubComesBack) {
  make_team(2);
  const std::vector<int> team = creatures::team_ids();
  for (int slot : {0, 1}) {
    SCOPED_TRACE(slot);
    objZorletMenu* m = open_hub();
    tap_button(button(m->id, slot == 0 ? "zl1" : "zl2"));
    auto* view = rt.first<creature_screens::ZorletView>();
    ASSERT_NE(view, nullptr);
    // The view destroys itself once closed: it is read through its id after.
    const plat::InstanceId view_id = view->id;
    EXPECT_EQ(view->myCTRL, m->id);
    EXPECT_EQ(view->target_zl, team[static_cast<size_t>(slot)]);
    EXPECT_TRUE(view->current_zorlet_list.empty());
    EXPECT_EQ(view->cycle, team);
    EXPECT_TRUE(m->hidden());
    EXPECT_EQ(m->ok, 0);
    EXPECT_EQ(m->tapback_enabled, 0);
    EXPECT_EQ(live_buttons(m->id), 0);
    ASSERT_GT(frames_until([&] { return m->alpha == 0 && view->ok == 1; }), 0);
    view->send_command("mnClose");
    EXPECT_GT(frames_until([&] { return m->ok == 1 && m->alpha == 1 && all_ready(m->id); }), 0);
    EXPECT_EQ(m->tapback_enabled, 1);
    EXPECT_TRUE(screen->got.empty());
    EXPECT_GT(frames_until([&] { return !rt.exists(view_id); }), 0);
    clear_stage();
  }
}

// The hub answers its opener with the answer it was opened with, however it
// closes, and forgets the remembered screen.
TEST_P(Hub, ClosingAnswersTheOpenerAndClearsTheMemory) {
  make_team(1);
  const struct {
    const char* answer;
    bool by_button;
  } cases[] = {{"mnRestart", true}, {"mnRestart", false}, {"mnZLClose", true}, {"mnZLClose", false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.answer) + (c.by_button ? " by the close button" : " by a tap outside"));
    objZorletMenu* m = open_hub(c.answer);
    frame::state().dg_zorletMenu_last_return = "mnNotifications";
    if (c.by_button) tap_button(button(m->id, "mnClose"));
    else tap_gui(cx(), 460);
    ASSERT_TRUE(m->closing());
    EXPECT_EQ(screen->got, std::vector<std::string>{c.answer});
    EXPECT_EQ(frame::state().dg_zorletMenu_last_return, "none");
    EXPECT_EQ(live_buttons(m->id), 0);
    const plat::InstanceId hub = m->id;
    EXPECT_GT(frames_until([&] { return !rt.exists(hub); }), 0);
    clear_stage();
  }
}

// The hub comes back rebuilt: a team that grew while the settings were up
// shows its second member.
TEST_P(Hub, SettingsOpenOverTheHubAndTheHubComesBackWhenTheyClose) {
  make_team(1);
  objZorletMenu* m = open_hub();
  tap_button(button(m->id, "mnSettings"));
  auto* settings = rt.first<startup::objConfigMenu>();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->myCTRL, m->id);
  EXPECT_EQ(settings->valueToMenu, "mnRestart");
  EXPECT_TRUE(m->hidden());
  EXPECT_EQ(m->ok, 0);
  EXPECT_EQ(m->tapback_enabled, 0);
  EXPECT_EQ(live_buttons(m->id), 0);
  ASSERT_GT(frames_until([&] { return m->alpha == 0 && settings->ok == 1; }), 0);
  make_team(2);
  // A tap outside the settings closes them, not the hub under them.
  tap_gui(60, 300);
  EXPECT_TRUE(settings->closing());
  EXPECT_FALSE(m->closing());
  EXPECT_GT(frames_until([&] { return m->ok == 1 && m->alpha == 1 && all_ready(m->id); }), 0);
  EXPECT_EQ(m->tapback_enabled, 1);
  EXPECT_TRUE(screen->got.empty());
  auto* second = dynamic_cast<ZorletButton*>(button(m->id, "zl2"));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->isVoid, 0);
}

// The Zorldex opens over the hidden hub, named as the topmost overlay, and
// its closing brings the hub back.
TEST_P(Hub, TheZorldexOpensOverTheHubAndTheHubComesBackWhenItCloses) {
  creature_screens::connect_to_startup();
  startup::add_settings_dump_fields();
  auto overlay = [] { return nlohmann::json::parse(plat::state_dump_json()).at("overlay").get<std::string>(); };
  make_team(1);
  objZorletMenu* m = open_hub();
  tap_button(button(m->id, "mnZorldex"));
  auto* dex = rt.first<creature_screens::Zorldex>();
  ASSERT_NE(dex, nullptr);
  EXPECT_EQ(dex->myCTRL, m->id);
  EXPECT_EQ(dex->valueToMenu, "mnRestart");
  EXPECT_TRUE(m->hidden());
  EXPECT_EQ(m->ok, 0);
  EXPECT_EQ(m->tapback_enabled, 0);
  EXPECT_EQ(overlay(), "Zorldex");
  dex->send_command("mnClose");
  EXPECT_GT(frames_until([&] { return m->ok == 1 && m->alpha == 1 && all_ready(m->id); }), 0);
  EXPECT_TRUE(screen->got.empty());
  EXPECT_GT(frames_until([&] { return !rt.any<creature_screens::Zorldex>(); }), 0);
  EXPECT_EQ(overlay(), "objZorletMenu");
  // The dump counts the registered kinds and kind-stage pairs.
  creatures::zorldex_create();
  for (const auto& [kind, stage] : {std::pair{3, 0}, std::pair{3, 1}, std::pair{7, 0}})
    creatures::zorldex_register(kind, stage);
  const auto dex_dump = nlohmann::json::parse(plat::state_dump_json()).at("zorldex");
  EXPECT_EQ(dex_dump, nlohmann::json::parse(R"({"slots":2,"stages":3})"));
  plat::state_dump_remove("config");
  plat::state_dump_remove("overlay");
  plat::state_dump_remove("zorldex");
}

// A remembered screen opens again at once as the hub opens, the hub staying
// hidden without input under it.
// The state dump names the topmost overlay: the hub, the detail view over
// it, the settings over it.
TEST_P(Hub, TheDumpNamesTheTopmostOverlay) {
  creature_screens::connect_to_startup();
  startup::add_settings_dump_fields();
  auto overlay = [] { return nlohmann::json::parse(plat::state_dump_json()).at("overlay").get<std::string>(); };
  make_team(1);
  objZorletMenu* m = open_hub();
  EXPECT_EQ(overlay(), "objZorletMenu");
  tap_button(button(m->id, "zl1"));
  EXPECT_EQ(overlay(), "ZorletView");
  rt.first<creature_screens::ZorletView>()->send_command("mnClose");
  ASSERT_GT(frames_until([&] { return !rt.any<creature_screens::ZorletView>() && m->ok == 1 && all_ready(m->id); }),
            0);
  tap_button(button(m->id, "mnSettings"));
  EXPECT_EQ(overlay(), "objConfigMenu");
  plat::state_dump_remove("config");
  plat::state_dump_remove("overlay");
}

TEST_P(Hub, TheRememberedScreenOpensAgainOnOpening) {
  make_team(1);
  frame::state().dg_zorletMenu_last_return = "mnSettings";
  objZorletMenu* m = creature_screens::zorlet_menu_open(screen->id);
  ASSERT_NE(rt.first<startup::objConfigMenu>(), nullptr);
  frames(30);
  EXPECT_TRUE(m->hidden());
  EXPECT_EQ(m->alpha, 0);
  EXPECT_EQ(m->ok, 0);
  EXPECT_EQ(live_buttons(m->id), 0);
}

// Until their screens exist, these tiles leave the hub up and as it was.
TEST_P(Hub, TheTilesOfScreensNotYetBuiltLeaveTheHubUp) {
  make_team(1);
  for (const char* command : {"mnNotifications", "mnInventory", "mnUserData"}) {
    SCOPED_TRACE(command);
    objZorletMenu* m = open_hub();
    tap_button(button(m->id, command));
    EXPECT_EQ(m->valueReturn.str(), command);
    frames(5);
    EXPECT_EQ(m->ok, 1);
    EXPECT_EQ(m->alpha, 1);
    EXPECT_EQ(live_buttons(m->id), 9);
    EXPECT_EQ(frame::state().dg_zorletMenu_last_return, "none");
    clear_stage();
  }
}

// The inbox tile fades the hub out and remembers the inbox; the rescuer
// tile only hides the hub under the card, which answers "mnShow".
TEST_P(Hub, TheInboxAndCardTilesOpenTheirScreensOverTheHub) {
  make_team(1);
  const struct {
    const char* command;
    creature_screens::ScreenOpener& (*slot)();
    const char* answer;
    const char* memory;
  } cases[] = {{"mnNotifications", &creature_screens::inbox_opener, "mnRestart", "mnNotifications"},
               {"mnUserData", &creature_screens::own_card_opener, "mnShow", "none"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.command);
    std::vector<std::string> answers;
    plat::InstanceId owner = plat::kNoone;
    c.slot() = [&](plat::InstanceId o, const std::string& answer) {
      owner = o;
      answers.push_back(answer);
    };
    objZorletMenu* m = open_hub();
    tap_button(button(m->id, c.command));
    frames(30);
    EXPECT_EQ(owner, m->id);
    EXPECT_EQ(answers, std::vector<std::string>{c.answer});
    EXPECT_EQ(m->ok, 0);
    EXPECT_EQ(live_buttons(m->id), 0);
    EXPECT_EQ(frame::state().dg_zorletMenu_last_return, c.memory);
    c.slot() = nullptr;
    frame::state().dg_zorletMenu_last_return = "none";
    clear_stage();
  }
}

// The six tiles: two columns, rows from the bottom, the left column sliding
// in from the left and the right one from the right, the lower rows later.
TEST_P(Hub, MenuTilesByIndexWithTheirTextsIconsAndSlides) {
  make_team(1);
  startup::state().unread_notifications = 1;
  const struct {
    const char* command;
    const char* title;
    int icon;
    bool left;
    int row;  // from the bottom
  } tiles[] = {
      {"mnSettings", "s_settings", 76, true, 0}, {"mnNotifications", "s_notifications", 99, false, 0},
      {"mnUserData", nullptr, 384, true, 1},     {"mnZorldex", "s_zorldex", 82, false, 1},
      {"mnInventory", "s_items", 94, true, 2},   {"mnZorlets", "s_zorlets", 75, false, 2},
  };
  objZorletMenu* m = creature_screens::zorlet_menu_open(screen->id);
  ASSERT_GT(frames_until([&] { return m->ok == 1; }), 0);
  EXPECT_EQ(startup::state().unread_notifications, 0);
  EXPECT_EQ(m->bnotif_p_, button(m->id, "mnNotifications")->id);
  // Frames until each tile has begun to show.
  std::vector<int> shown(6, -1);
  for (int frame = 0; frame < 60; ++frame) {
    for (size_t i = 0; i < 6; ++i) {
      auto* b = dynamic_cast<frame::BotonMenu*>(button(m->id, tiles[i].command));
      ASSERT_NE(b, nullptr) << tiles[i].command;
      if (shown[i] < 0 && b->opacity > 0) {
        shown[i] = frame;
        EXPECT_EQ(b->gui_x_diff < 0, tiles[i].left) << tiles[i].command;
      }
    }
    frames(1);
  }
  for (size_t i = 0; i < 6; ++i) {
    auto* b = dynamic_cast<frame::BotonMenu*>(button(m->id, tiles[i].command));
    SCOPED_TRACE(tiles[i].command);
    EXPECT_EQ(b->str, tiles[i].title ? frame::system_string_get(tiles[i].title) : "Ada");
    EXPECT_EQ(b->ico, frame::sprite_by_number(tiles[i].icon));
    EXPECT_EQ(b->gui_x < cx(), tiles[i].left);
    EXPECT_EQ(b->gui_x_diff, 0);
    for (size_t j = 0; j < 6; ++j) {
      if (tiles[j].row == tiles[i].row) {
        EXPECT_EQ(b->gui_y, button(m->id, tiles[j].command)->gui_y);
        EXPECT_EQ(shown[i], shown[j]);
      }
      if (tiles[j].row > tiles[i].row) {
        EXPECT_GT(b->gui_y, button(m->id, tiles[j].command)->gui_y);
        // Two units apart: apart at 60 frames per second; at 20 a frame
        // may hold both.
        if (fps() == 60) EXPECT_GT(shown[i], shown[j]);
        else EXPECT_GE(shown[i], shown[j]);
      }
    }
  }
}

// The notification tile wears its badge while any notification is unread,
// whatever the fresh-arrival flag the hub clears as it opens says.
TEST_P(Hub, TheNotificationTilesBadgeFollowsTheUnreadNotifications) {
  make_team(1);
  const struct {
    int unread, unread_real, badge;
  } cases[] = {{0, 0, 0}, {1, 1, 1}, {0, 1, 1}, {1, 0, 0}};
  for (const auto& c : cases) {
    startup::state().unread_notifications = c.unread;
    startup::state().unread_notifications_real = c.unread_real;
    objZorletMenu* m = open_hub();
    SCOPED_TRACE(std::to_string(c.unread) + "/" + std::to_string(c.unread_real));
    EXPECT_EQ(button(m->id, "mnNotifications")->notif_enabled, c.badge);
    clear_stage();
  }
}

INSTANTIATE_TEST_SUITE_P(Fps, Hub, ::testing::Values(60, 20));

}  // namespace
