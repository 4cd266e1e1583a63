/*
 * Drives the festival screen with simulated taps and drags while a local server plays scripted
 * replies, then checks the view shown, the stored fields, the requests received and the battle
 * hand-over. A test stores its festivals and queues its replies first, then opens the screen and
 * moves through the views by row or command. Replies arrive in real time, so the helpers run
 * frames until a condition holds instead of counting a fixed number. The scroll offsets, festival
 * fields and menu memory live in global state outside the screen, so they outlast it and some
 * tests reset them by hand.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include <nlohmann/json.hpp>

#include "battle/obj_battle_prepare.h"
#include "frame/boton.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/obj_menu_bar.h"
#include "frame/overlays.h"
#include "frame/toasts.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "online/festival_screen.h"
#include "platform/assets.h"
#include "platform/http.h"
#include "startup/battle_handover.h"
#include "tests/frame/gui_pointer.h"
#include "tests/online/festival_fixture.h"
#include "tests/online/online_game.h"
#include "tests/support/english_texts.h"
#include "tests/support/shot_pixels.h"

namespace {

using namespace festtest;
using onlinetest::OnlineGame;
using testserver::Reply;

// The festival screen over a stand-in opener, the player registered with
// the local game server.
class FestivalScreenTest : public OnlineGame {
 protected:
  // The order matters: the room runs before instances are created in it, and the server is started
  // before the player is registered with it. The hand-over is global, so it is reset to keep one
  // test's battle out of the next.
  void SetUp() override {
    OnlineGame::SetUp();
    plat::set_display_size(1920, 1080);
    ASSERT_TRUE(plat::assets_load_manifests());
    testenv::load_english_texts();
    // Added rooms outlast a single test, so the room is added just once per process.
    if (!plat::room_find("rmFestivalScreenTest")) {
      plat::RoomDef r;
      r.name = "rmFestivalScreenTest";
      r.width = 1000;
      r.height = 480;
      r.view = plat::View{0, 0, 240 * 16.0 / 9.0, 240, 0, true};
      plat::room_add(r);
    }
    rt.start_room("rmFestivalScreenTest");
    // Taps use these GUI units: the width is 853.33, so x 427 is the horizontal middle.
    rt.set_gui_size(480 * 16.0 / 9.0, 480);
    rt.set_surface_size(853, 480);
    rt.create<frame::objAlarm>(0, 0);
    rt.create<frame::objMenuBar>(0, 0);
    opener = rt.create<frame::Owner>(0, 0);
    start_server();
    register_player(57, "code-57");
    startup::reset_battle_handover();
  }
  // The speed is set again before each frame, so every step starts at speed 1 whatever the frame
  // before left there.
  void frames(int n) {
    for (int i = 0; i < n; ++i) {
      frame::state().sys_speed = 1;
      rt.frame(1.0 / 60);
    }
  }
  // Frames (with real time for the server's answers) until `done`.
  template <class F>
  bool until(F done, int limit = 3000) {
    // At least one frame runs even if the condition already holds. The default limit allows 50
    // seconds of game time (3000 / 60) and at least 3 seconds of real time for the server. Running
    // out returns false without failing the test, so callers have to assert the result.
    for (int i = 0; i < limit; ++i) {
      frames(1);
      if (done()) return true;
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return false;
  }
  online::FestivalScreen* screen() { return rt.first<online::FestivalScreen>(); }
  void open() {
    online::festival_screen_open(opener->id, "mnRestart");
    // A fatal assertion in a helper leaves just the helper, not the test that called it. The
    // condition reads the screen without a null check, so the open call must have created it by
    // the first frame.
    ASSERT_TRUE(until([&] { return screen()->ok == 1; }));
  }
  // Waits for input to be accepted as well as for the view name, so a tap may follow at once. A
  // null screen counts as not yet showing.
  bool shows(const std::string& view) {
    return until([&] { return screen() && screen()->ok == 1 && screen()->view_name() == view; });
  }
  // The screen's button of a command, once it takes presses.
  frame::Boton* button(const std::string& command) {
    // Filters by owner, since other controls such as message boxes have buttons too, and skips
    // vanishing ones so that a button fading out with the last view is not tapped. With several
    // matches the last one visited wins; after the time limit the result is null.
    frame::Boton* found = nullptr;
    until([&] {
      rt.each<frame::Boton>([&](frame::Boton& b) {
        if (b.myCTRL == screen()->id && b.command() == command && !b.vanishing() && b.ok == 1) found = &b;
      });
      return found != nullptr;
    });
    return found;
  }
  void tap(double gx, double gy) {
    // The tap helper is handed the frame stepper so that it can advance the game during the press.
    // The two further frames let the fired command take effect before the test looks.
    testroom::gui_tap(rt, [this](int n) { frames(n); }, gx, gy);
    frames(2);
  }
  void tap_command(const std::string& command) {
    frame::Boton* b = button(command);
    ASSERT_NE(b, nullptr) << command;
    tap(b->gui_x, b->gui_y);
  }
  // Taps the row at a list position once it takes presses.
  void tap_row(int position) {
    // Rows are stored as ids by list position and a position may have no row yet, so the lookup is
    // repeated each frame and a missing row means waiting on. Both the row and the screen must
    // accept input, or the tap would be lost.
    frame::BotonList* row = nullptr;
    ASSERT_TRUE(until([&] {
      const auto it = screen()->rows.find(position);
      row = it == screen()->rows.end() ? nullptr : rt.get<frame::BotonList>(it->second);
      return row && row->ok == 1 && screen()->ok == 1;
    })) << position;
    tap(row->gui_x, row->gui_y);
  }
  std::string message_header() {
    // Stays empty when no message exists; with several, the last one visited wins.
    std::string header;
    rt.each<frame::Message>([&](frame::Message& m) { header = m.str_header; });
    return header;
  }
  void press_message_ok() {
    frame::Message* m = rt.first<frame::Message>();
    ASSERT_NE(m, nullptr);
    // The button is looked up by id on each pass because it may not exist or accept presses yet.
    ASSERT_TRUE(until([&] { return rt.get<frame::Boton>(m->bt_ok) && rt.get<frame::Boton>(m->bt_ok)->ok == 1; }));
    const frame::Boton* ok = rt.get<frame::Boton>(m->bt_ok);
    tap(ok->gui_x, ok->gui_y);
    // Waits for the box to go, so that the next tap reaches the screen and not the message.
    ASSERT_TRUE(until([&] { return !frame::message_box_exists(); }));
  }
  // Set in SetUp; the screen gets its id on opening, and the closing answer arrives in its
  // valueReturn.
  frame::Owner* opener = nullptr;
};

TEST_F(FestivalScreenTest, WithoutFestivalsTheListIsEmptyAndATapOutsideCloses) {
  open();
  EXPECT_EQ(screen()->view_name(), "festivals");
  EXPECT_EQ(screen()->n_elements, 0);
  // A value other than -1 is planted, so the check below proves that closing resets it.
  frame::state().dg_EventScreen_last_fest = 3;
  tap(20, 240);
  EXPECT_EQ(opener->valueReturn.str(), "mnRestart");
  // The answer is there right after the tap, but the screen itself may take more frames to go,
  // hence the wait.
  EXPECT_TRUE(until([&] { return screen() == nullptr; }));
  EXPECT_EQ(frame::state().dg_EventScreen_last_fest, -1) << "closing forgets the menu memory";
}

// A list moves only with more than three rows, and never past its last
// row; a row tapped while half hidden scrolls into view without opening.
TEST_F(FestivalScreenTest, TheListScrollsWithinItsRowsAndHalfHiddenRowsComeIntoView) {
  struct Case {
    int festivals;
    double dragged_target;
  };
  // The furthest target is 64 units for each row beyond three: 4 rows give 64 and 6 give (6 - 3) *
  // 64 = 192. The drag covers 300 units, more than any of these, so the limit and not the drag's
  // length decides the result.
  for (const Case c : {Case{3, 0}, Case{4, 64}, Case{6, 192}}) {
    for (int id = 1; id <= c.festivals; ++id) register_festival(id, 600);
    open();
    testroom::gui_drag(rt, [this](int n) { frames(n); }, 427, 320, 427, 20, 10);
    frames(2);
    EXPECT_DOUBLE_EQ(screen()->list_target(), c.dragged_target) << c.festivals << " rows";
    EXPECT_EQ(screen()->view_name(), "festivals") << "a drag opens nothing";
    // The offsets and the festival list are kept outside the screen, so destroying it is not
    // enough: without these resets the next case would start scrolled and with the old rows still
    // listed.
    rt.destroy(screen());
    startup::state().notif_list_ydiff = startup::state().notif_list_ydiff_real = 0;
    plat::list_get(startup::state().festival_list)->clear();
    frames(1);
  }
  for (int id = 1; id <= 5; ++id) register_festival(id, 600);
  open();
  // Position 3 is the fourth row, just past the three that fit, so it is built but partly faded.
  ASSERT_TRUE(until([&] { return screen()->rows.count(3) && rt.get<frame::BotonList>(screen()->rows[3])->ok == 1; }));
  const frame::BotonList* half = rt.get<frame::BotonList>(screen()->rows[3]);
  // Guards the setup: a fully visible row would open on the tap and the scrolling would go
  // untested.
  ASSERT_LT(half->alpha_factor_list, 1);
  tap(half->gui_x, half->gui_y);
  EXPECT_EQ(screen()->view_name(), "festivals");
  EXPECT_DOUBLE_EQ(screen()->list_target(), 64) << "the row becomes the third visible one";
  // The target jumps at once while the drawn offset eases towards it. Tapping before it arrives
  // would meet a row that is still half hidden.
  ASSERT_TRUE(until([&] { return std::abs(screen()->list_offset() - 64) < 0.01; }));
  tap_row(3);
  ASSERT_TRUE(shows("festival"));
  // Positions 0 to 4 hold festivals 5, 4, 3, 2 and 1, so position 3 is festival 2.
  EXPECT_EQ(screen()->festival, 2) << "newest first";
}

// Join, the team choice and the event list, against the server: the team
// names come, the choice shows a second later with its confirm dimmed
// until a team is tapped, and the join stores the team, makes the festival
// current and fetches its events.
TEST_F(FestivalScreenTest, JoiningChoosesATeamAndShowsTheFetchedEvents) {
  register_festival(1, 600);
  register_festival(2, 600);
  // Replies are queued under the name of the request they answer and must be in place before the
  // tap that sends it.
  server->script("get+festival+data", testserver::scripted(Reply::Ok, 0, {{"fest_team0", "Suns"}, {"fest_team1", "Moons"}}));
  server->script("join+festival", testserver::scripted(Reply::Ok));
  // The list gives an id for each index and the other fields are keyed by that id, not by the
  // index: index 1 is event 9, whose header is event_header_9.
  server->script("get+festival+events",
                 testserver::scripted(Reply::Ok, 0,
                                      {{"n_events", 2}, {"event_id_0", 8}, {"event_kind_8", 1}, {"event_id_1", 9},
                                       {"event_kind_9", 2}, {"event_header_9", "Cup"}}));
  open();
  ASSERT_EQ(screen()->n_elements, 2);
  tap_row(1);  // newest first: festival 1 is the second row
  ASSERT_TRUE(shows("festival"));
  EXPECT_EQ(screen()->festival, 1);
  // Opening the description is enough to mark the festival read; no button is needed.
  EXPECT_EQ(num(1, "_read"), 1);
  EXPECT_EQ(screen()->description.header, "Fair 1");
  tap_command("mnJoinEvent");
  ASSERT_TRUE(shows("choice"));
  // The loader may still exist when the choice appears, as long as it has stopped waiting.
  EXPECT_TRUE(rt.any<frame::objOLoader>() == false || rt.first<frame::objOLoader>()->stopped == 1);
  EXPECT_EQ(frame::zl_map_find(map(), "1_team1", "").str(), "Moons");
  frame::Boton* confirm = button("mnChooseTeam");
  ASSERT_NE(confirm, nullptr);
  EXPECT_LT(confirm->alpha_factor, 1) << "confirm is dimmed until a team is chosen";
  // A dimmed button can still be tapped, so the tap itself has to be ignored. The count of one
  // join request further down also covers this tap.
  tap(confirm->gui_x, confirm->gui_y);
  EXPECT_EQ(screen()->view_name(), "choice");
  tap_command("mnSelectTeam0");
  // The same pointer is read as before the choice, so the confirm button has to light up in place
  // and not be rebuilt.
  EXPECT_EQ(confirm->alpha_factor, 1);
  tap_command("mnSelectTeam1");
  EXPECT_EQ(screen()->chosen_team, 1) << "the tile tapped last is the choice";
  tap_command("mnChooseTeam");
  ASSERT_TRUE(shows("events"));
  EXPECT_EQ(frame::state().current_dateevent, 1);
  EXPECT_EQ(num(1, "_choice"), 1);
  EXPECT_EQ(num(1, "_points"), 0);
  EXPECT_EQ(screen()->n_elements, 2);
  ASSERT_EQ(server->received("join+festival").size(), 1u);
  EXPECT_EQ(server->received("join+festival")[0].data["team_id"], 1);
  EXPECT_EQ(server->received("join+festival")[0].data["fest_id"], 1);

  // Back on the list, the other festival's Join is dimmed.
  tap_command("mnQuitDetails");
  ASSERT_TRUE(shows("festivals"));
  tap_row(0);
  ASSERT_TRUE(shows("festival"));
  EXPECT_EQ(screen()->festival, 2);
  frame::Boton* join = button("mnJoinEvent");
  ASSERT_NE(join, nullptr);
  EXPECT_LT(join->alpha_factor, 1);
  tap(join->gui_x, join->gui_y);
  EXPECT_EQ(screen()->view_name(), "festival");
  // The one request is from joining festival 1; tapping the dimmed Join sent no second one.
  EXPECT_EQ(server->received("get+festival+data").size(), 1u);
}

TEST_F(FestivalScreenTest, JoinWithoutANetworkTellsAtOnceAndComesBackToTheDescription) {
  register_festival(1, 600);
  plat::http().set_network_enabled(false);
  open();
  tap_row(0);
  ASSERT_TRUE(shows("festival"));
  // No reply is scripted, because the request must fail before it reaches the server.
  tap_command("mnJoinEvent");
  ASSERT_TRUE(until([&] { return frame::message_box_exists(); }));
  EXPECT_EQ(message_header(), frame::system_string_get("al_header_connection_error"));
  EXPECT_FALSE(rt.any<frame::objOLoader>()) << "nothing was sent, so nothing is awaited";
  press_message_ok();
  ASSERT_TRUE(shows("festival"));
  EXPECT_NE(button("mnJoinEvent"), nullptr);
  // The value -1 stands for no current festival.
  EXPECT_EQ(frame::state().current_dateevent, -1);
}

TEST_F(FestivalScreenTest, TheTeamChoiceCanBeLeftForTheDescription) {
  register_festival(1, 600);
  server->script("get+festival+data", testserver::scripted(Reply::Ok, 0, {{"fest_team0", "Suns"}, {"fest_team1", "Moons"}}));
  open();
  tap_row(0);
  ASSERT_TRUE(shows("festival"));
  tap_command("mnJoinEvent");
  ASSERT_TRUE(shows("choice"));
  frame::Boton* cancel = button("mnCancelChoose");
  ASSERT_NE(cancel, nullptr);
  EXPECT_LT(cancel->gui_x, rt.gui_width() / 2) << "bottom left";
  EXPECT_GT(cancel->gui_y, rt.gui_height() / 2);
  EXPECT_LT(cancel->gui_y, rt.gui_height()) << "on screen";
  tap(cancel->gui_x, cancel->gui_y);
  ASSERT_TRUE(shows("festival"));
  // The choice is local until it is confirmed, so leaving it sends no join request.
  EXPECT_TRUE(server->received("join+festival").empty());
}

TEST_F(FestivalScreenTest, ARefusedJoinStoresNothingAndShowsTheEventError) {
  register_festival(1, 600);
  server->script("get+festival+data", testserver::scripted(Reply::Ok, 0, {{"fest_team0", "Suns"}, {"fest_team1", "Moons"}}));
  // The team names still arrive, so the choice opens normally and the refusal meets the join
  // alone.
  server->script("join+festival", testserver::refusal("ER", "ZP950"));
  open();
  tap_row(0);
  ASSERT_TRUE(shows("festival"));
  tap_command("mnJoinEvent");
  ASSERT_TRUE(shows("choice"));
  tap_command("mnSelectTeam0");
  tap_command("mnChooseTeam");
  ASSERT_TRUE(until([&] { return frame::message_box_exists(); }));
  EXPECT_EQ(message_header(), frame::system_string_get("al_header_event_error"));
  EXPECT_EQ(frame::state().current_dateevent, -1);
  // The default -1 tells an absent field from a stored team: team 0 was chosen, so a join stored
  // too early would read 0.
  EXPECT_EQ(num(1, "_choice", -1), -1);
  press_message_ok();
  ASSERT_TRUE(shows("festival"));
}

// A failed event fetch of a joined festival shows the events stored
// before; without any it tells the server error.
TEST_F(FestivalScreenTest, AFailedEventFetchFallsBackOnTheStoredEvents) {
  register_festival(1, 600);
  join(1, 0, 3);
  event(1, 0, 2);
  server->script("get+festival+events", testserver::refusal("ER"));
  open();
  tap_row(0);
  ASSERT_TRUE(shows("events"));
  EXPECT_EQ(server->received("get+festival+events").size(), 1u) << "never fetched counts as long ago";
  EXPECT_EQ(screen()->n_elements, 1);

  // The festival stays joined but has no stored events left, so the second failed fetch has
  // nothing to fall back on.
  put(1, "_events", 0);
  server->script("get+festival+events", testserver::refusal("ER"));
  tap_command("mnQuitDetails");
  ASSERT_TRUE(shows("festivals"));
  tap_row(0);
  ASSERT_TRUE(until([&] { return frame::message_box_exists(); }));
  EXPECT_EQ(message_header(), frame::system_string_get("al_header_server_error"));
  press_message_ok();
  ASSERT_TRUE(shows("festival"));
}

// Fight hands the special battle over and keeps the menu memory, so the
// screen opened again replays the festival and the event.
TEST_F(FestivalScreenTest, FightStartsTheFestivalBattleAndTheMemoryReopensIt) {
  register_festival(1, 600);
  join(1, 0, 100);
  // A fetch stamp of now keeps the screen from asking the server, so the events stored below are
  // the ones shown.
  put(1, "_event_lasttime", utc_now());
  event(1, 0, 1);
  // The 100 points required here are exactly what the player joined with, so Fight is open. The 3
  // in n_enemies comes back as the hand-over's enemy count.
  event(1, 1, 3, 100, R"({"n_enemies":3,"2_kind":4})");
  open();
  tap_row(0);
  ASSERT_TRUE(shows("events"));
  EXPECT_TRUE(server->received("get+festival+events").empty()) << "fetched less than 20 minutes ago";
  tap_row(1);
  ASSERT_TRUE(shows("event"));
  tap_command("mnGoFight");
  EXPECT_TRUE(rt.any<battle::objBattlePrepareMap>());
  EXPECT_EQ(startup::battle_handover().battle_kind, startup::kBattleFestival);
  EXPECT_EQ(startup::battle_handover().aux_battle_enemies, 3);
  EXPECT_EQ(frame::state().dg_EventScreen_last_fest, 1);
  EXPECT_EQ(frame::state().dg_EventScreen_last_event, 1);

  // The screen is destroyed, not closed, because closing would set the remembered festival back to
  // -1. Removing the battle preparation too leaves the memory as the one way back to the event.
  rt.destroy(screen());
  rt.each<battle::objBattlePrepareMap>([&](battle::objBattlePrepareMap& p) { rt.destroy(&p); });
  frames(1);
  online::festival_screen_open(opener->id, "mnRestart");
  ASSERT_TRUE(shows("event"));
  EXPECT_EQ(screen()->festival, 1);
  EXPECT_EQ(screen()->event_position, 1);
  EXPECT_EQ(screen()->description.button, online::DescriptionButton::Fight);
}

TEST_F(FestivalScreenTest, TheResultsPrizeIsTakenOnceFromTheInformationEvent) {
  // The festival ended an hour ago. The player is in team 0, which leads 573 to 427, so the
  // winner's prize applies: kind -3 pays out 250 coins.
  register_festival(1, -60);
  put(1, "_choice", 0);
  put(1, "_results", 1);
  put(1, "_result_team0", 573);
  put(1, "_result_team1", 427);
  put(1, "_result_prize_winner", R"({"0_kind":-3,"0_amount":250})");
  event(1, 0, 1);
  const double coins = gamedata::state().coins;
  open();
  tap_row(0);
  ASSERT_TRUE(shows("events"));
  EXPECT_TRUE(server->received("get+festival+events").empty()) << "results never refetch";
  tap_row(0);
  ASSERT_TRUE(shows("event"));
  EXPECT_EQ(num(1, "_read_results"), 1);
  // The results bar: team 0's fill over 57.3 % of it from the left end.
  const testshot::Shot shot = testshot::shot_of_frames(rt, "festival_results_shot", 853, 480, [&] { frames(2); });
  // The bar is 360 units wide and centred, so it starts 180 left of the middle. Team 0's share is
  // 573 of 1000, and 0.573 * 360 gives about 206 units of fill: the samples at 20 and 190 lie
  // inside it, those at 230 and 340 beyond.
  const double bar_left = shot.gui_width() / 2 - 180;
  const auto reddish = [&](double x) {
    // Red must lead green and blue by more than 60, which leaves room for shading where an exact
    // colour would not.
    const testshot::Rgb p = shot.at(x, 290);
    return p.r > p.g + 60 && p.r > p.b + 60;
  };
  EXPECT_TRUE(reddish(bar_left + 20));
  EXPECT_TRUE(reddish(bar_left + 190)) << "57.3 % of 360 units is filled";
  EXPECT_FALSE(reddish(bar_left + 230));
  EXPECT_FALSE(reddish(bar_left + 340));
  bool green_line = false;
  const testshot::Rgb green = testshot::rgb_of(frame::state().palette.color_info_green);
  // Looks for one matching pixel in a box 160 by 16 units around the middle. Half-unit steps are
  // used because the strokes of a text are thin and a coarse grid could miss them.
  for (double x = bar_left + 100; x < bar_left + 260 && !green_line; x += 0.5)
    for (double y = 248; y < 264 && !green_line; y += 0.5)
      green_line = testshot::shows_colour(shot, x, y, green, 30);
  EXPECT_TRUE(green_line) << "the player's team won";
  tap_command("mnTakePrize");
  EXPECT_EQ(gamedata::state().coins, coins + 250);
  EXPECT_EQ(num(1, "_result_prize_taken"), 1);
  // The open description loses its prize at once, without being left and opened again.
  EXPECT_FALSE(screen()->description.results->prize.has_value());
  tap_command("mnBack");
  ASSERT_TRUE(shows("events"));
  tap_row(0);
  ASSERT_TRUE(shows("event"));
  // Opened anew, the description is built from the stored fields, so this shows that the taken
  // mark holds beyond the first view.
  EXPECT_EQ(screen()->description.button, online::DescriptionButton::None);
  EXPECT_EQ(gamedata::state().coins, coins + 250);
}

// An item prize's floating text shows the item's own icon of the strip.
TEST_F(FestivalScreenTest, AnItemPrizesFloatingTextShowsTheItemsIcon) {
  register_festival(1, -60);
  put(1, "_choice", 0);
  put(1, "_results", 1);
  put(1, "_result_team0", 573);
  put(1, "_result_team1", 427);
  put(1, "_result_prize_winner", R"({"0_kind":-1,"0_id":5,"0_amount":2})");
  event(1, 0, 1);
  open();
  tap_row(0);
  ASSERT_TRUE(shows("events"));
  tap_row(0);
  ASSERT_TRUE(shows("event"));
  tap_command("mnTakePrize");
  const frame::objFloatingInfo* toast = rt.first<frame::objFloatingInfo>();
  ASSERT_NE(toast, nullptr);
  EXPECT_EQ(toast->substr, "x2");
  EXPECT_EQ(toast->left_sub, static_cast<int>(gamedata::item_get_subimage(5)));
  // If item 5 had frame 0, the check above would also pass for a text whose frame was left at
  // zero.
  EXPECT_NE(toast->left_sub, 0) << "a frame of its own, not the strip's first";
}

}  // namespace
