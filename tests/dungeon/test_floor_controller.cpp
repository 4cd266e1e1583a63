// The floor controller in play: the floor start (growth first, a waiting
// rescuer next, then the buttons and the banner), the overlays it opens
// only while the walker stands still, the stairs question, the rescuers'
// lines, the rock, the prayer, the state dump's floor fields and the look
// of the floor with its buttons and banner.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "creatures/zorlet_creation.h"
#include "creatures/zorlet_growth.h"
#include "creatures/zorlet_record.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/dungeon_map.h"
#include "dungeon/floor_action_prompt.h"
#include "dungeon/floor_files.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_grid.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/floor_records.h"
#include "dungeon/floor_rescuer.h"
#include "dungeon/obj_dungeon_menu.h"
#include "frame/boton_menu.h"
#include "frame/boton_txt.h"
#include "frame/fonts.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/owner_answer.h"
#include "frame/talk_box.h"
#include "frame/text_draw.h"
#include "frame/tutorial.h"
#include "frame/ui_sprites.h"
#include "gamedata/inventory_lists.h"
#include "platform/state_dump.h"
#include "startup/battle_handover.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/ctrl_init.h"
#include "startup/save_io.h"
#include "startup/links.h"
#include "startup/state_dump_fields.h"
#include "tests/dungeon/floor_overlay_room.h"
#include "tests/dungeon/team_member.h"
#include "tests/support/shot_pixels.h"

namespace {

using dungeon::CTRL_Dungeon;

// The floor's waits in units, as the game's own numbers: before each growth
// ceremony, before a waiting rescuer speaks, and each step of the rock.
constexpr double kGrowthWait = 45;
constexpr double kRescuerWait = 30;
constexpr double kRockWait = 90;

// The keys the floor shows, each read as itself.
const std::initializer_list<const char*> kFloorTexts = {
    "s_floor", "s_upstairs", "level_name_w0_lv1", "al_header_go_upstairs", "al_body_go_upstairs",
    "al_bt_go_upstairs_yes", "al_bt_go_upstairs_no", "t_greeting3", "t_lose3", "t_win3", "t_flee3",
    "s_rescuer", "s_NPC_rescuer", "s_pray", "s_sacred_sculpture", "s_team_restored", "tu_header_7", "tu_body_7",
    "al_header_rock_activated", "al_body_rock_activated"};

// Fixture for the controller tests. The three hooks replace the growth ceremony, the creature hub
// and the rescuer card with entries in `calls`, so a test checks what the controller asked for
// without those screens being built. The order in a test is SetUp, then enter(), then whatever the
// floor should find at its start, then start_floor(). `ctrl` and `walker` belong to the room of
// the last enter() and must not be used between a new SetUp() and the next enter().
class FloorControllerTest : public floortest::FloorOverlayRoom {
 protected:
  // Tests that loop over cases call this again for each case on top of the framework's own call,
  // so it must bring everything back to the beginning. Without the two clears, the counts of a
  // second case would include the calls of the first. `written` is not cleared here but in
  // log_writes().
  void SetUp() override {
    FloorOverlayRoom::SetUp();
    start_new_game();
    name_texts(kFloorTexts);
    calls.clear();
    buttons_at_ceremony.clear();
    dungeon::hooks().growth_ceremony_open = [this](plat::InstanceId owner, int zorlet, const std::string& answer) {
      calls.push_back("grow " + std::to_string(zorlet) + " " + answer);
      // The ceremony opens with its answer still to come: the buttons must
      // not be there yet.
      buttons_at_ceremony.push_back(button(owner, "mnZorlets") != nullptr);
      // The member grows before the answer goes out, so by the time the controller hears it and
      // looks for the next ready member, this one is done. The answer is sent within the hook
      // itself, so no ceremony stays open and the wait for the next one can begin at once.
      creatures::zorlet_grow(zorlet);
      frame::answer_owner(owner, answer);
    };
    // Unlike the ceremony, the hub and the card give no answer here. The controller stays in its
    // overlay state until the test sends the closing command itself.
    dungeon::hooks().creature_hub_open = [this](plat::InstanceId, const std::string& answer) {
      calls.push_back("hub " + answer);
    };
    dungeon::hooks().rescuer_card_open = [this](plat::InstanceId, plat::InstanceId, bool fight,
                                                const std::string& answer) {
      calls.push_back(std::string("card ") + (fight ? "fight " : "nofight ") + answer);
    };
  }

  // A floor of one screen with its controller, the stick and the walker on
  // cell (2, 2), frozen until the floor starts.
  CTRL_Dungeon& enter(const std::string& room = dungeon::kRoomFloor) {
    // The controller exists and knows its grid size before the stick and the walker are created.
    // The grid is one screen by one, so cells such as (2, 2) and (8, 8) are on it without any
    // scrolling.
    enter_floor(room, false);
    ctrl = rt.create<CTRL_Dungeon>(0, 0);
    const dungeon::FloorGrid grid(1, 1);
    ctrl->set_grid_size(grid.width(), grid.height());
    rt.create<dungeon::objScreenController>(0, 0);
    const dungeon::Cell at = dungeon::FloorGrid::cell_centre({2, 2});
    walker = rt.create<dungeon::objDungeonChara>(at.x, at.y);
    return *ctrl;
  }
  // Kept apart from enter() because the start reads what is already waiting: the remembered hub
  // page, the battle handover and the rescuer it names must be set before this event.
  void start_floor() { rt.user_event(ctrl->id, CTRL_Dungeon::kFloorStartEvent); }
  // Waits are counted in units, not frames. Going through frames_for() lets the same numbers hold
  // at both frame rates the suite runs at.
  void units(double u) { frames(frames_for(u)); }

  // A rescuer standing right of the walker.
  dungeon::DO_Character* add_rescuer(int battle_status, int chat_id, int avatar) {
    // Cell (3, 2) is directly right of the walker's (2, 2), which is why the tests expect the
    // walker at direction 0 and the rescuer at 180. The map_id of 4 is the number that ends
    // commands such as "mnCharacterScreen4", and chat_id becomes the number that ends the
    // rescuer's line.
    const dungeon::Cell at = dungeon::FloorGrid::cell_centre({3, 2});
    auto* r = rt.create<dungeon::DO_Character>(at.x, at.y);
    r->map_id = 4;
    r->battle_status = battle_status;
    r->chat_id = chat_id;
    r->chara_v = avatar;
    r->chara_name = "Nadia";
    return r;
  }

  // Play counts as running only when all four signs agree: the controller is ok, the walker is
  // free, the floor's info is displayed and the creature button exists. A negative result
  // therefore says only that at least one is missing, and tests that care which one check it
  // separately.
  bool playing() const {
    return ctrl->ok == 1 && !walker->frozen() && ctrl->info_display == 1 &&
           const_cast<FloorControllerTest*>(this)->button(ctrl->id, "mnZorlets") != nullptr;
  }
  void TearDown() override {
    // The callback set by log_writes() captures this fixture, so it is replaced by an empty one
    // before the fixture goes away. Otherwise a later file operation could call into a destroyed
    // object.
    startup::set_file_fault({});
    FloorOverlayRoom::TearDown();
  }

  // Null when no dialog is open. Where several follow each other, a test destroys the one it has
  // answered so that the next call finds the new one.
  frame::objBasicDialog* dialog() { return rt.first<frame::objBasicDialog>(); }
  // Notes in `written` every save-set file written from now on.
  void log_writes() {
    written.clear();
    // The fault callback is used only as a listener: returning false lets the operation go ahead
    // as usual. Call this after the floor has started, so that the writes of the new game and of
    // entering are not counted.
    startup::set_file_fault([this](startup::FileOp op, const std::string& name) {
      if (op == startup::FileOp::WriteFile) written.push_back(name);
      return false;
    });
  }
  // Every file of the data folder with its contents.
  static std::map<std::string, std::string> data_files() {
    // Keyed by path with the full bytes as value, so comparing two of these maps shows added,
    // removed and changed files alike, including changes that never passed through the fault
    // callback.
    std::map<std::string, std::string> out;
    for (const auto& e : std::filesystem::recursive_directory_iterator(plat::data_dir())) {
      if (!e.is_regular_file()) continue;
      std::ifstream in(e.path(), std::ios::binary);
      out[e.path().string()] = std::string(std::istreambuf_iterator<char>(in), {});
    }
    return out;
  }

  CTRL_Dungeon* ctrl = nullptr;
  dungeon::objDungeonChara* walker = nullptr;
  std::vector<std::string> calls;
  std::vector<bool> buttons_at_ceremony;
  std::vector<std::string> written;
};

TEST_P(FloorControllerTest, ReadyMembersGrowOneAfterTheOtherBeforeTheButtons) {
  // Each case lists which team members are ready. With {false, true} one ceremony is expected, for
  // the second member only, and it comes after a single wait: the member that is not ready costs
  // no time.
  const struct {
    std::vector<bool> ready;
    int ceremonies;
  } cases[] = {{{true, true}, 2}, {{false, true}, 1}, {{false, false}, 0}};
  for (const auto& k : cases) {
    SetUp();
    std::vector<int> ids;
    for (bool r : k.ready) ids.push_back(dungeontest::add_team_member(r));
    enter();
    start_floor();
    // With nobody ready the floor must be in play straight from the start event. With anybody
    // ready it must not be, as the first ceremony is still ahead.
    EXPECT_EQ(playing(), k.ceremonies == 0);
    for (int c = 0; c < k.ceremonies; ++c) {
      // The wait is checked from both sides: after 43 units the count is still c, and 2 units
      // later it is c + 1. With two ready members the ceremonies thus come at about 45 and 90
      // units.
      units(kGrowthWait - 2);
      EXPECT_EQ(static_cast<int>(calls.size()), c) << "each ceremony waits 45 units";
      units(2);
      ASSERT_EQ(static_cast<int>(calls.size()), c + 1) << ::testing::PrintToString(calls);
    }
    std::vector<std::string> want;
    for (size_t i = 0; i < ids.size(); ++i)
      if (k.ready[i]) want.push_back("grow " + std::to_string(ids[i]) + " mnCheckGrow");
    EXPECT_EQ(calls, want);
    for (bool shown : buttons_at_ceremony) EXPECT_FALSE(shown) << "no button before the last ceremony";
    // Waits 50 units, longer than one growth wait, so a wrongly repeated ceremony would have had
    // time to show up in `calls`.
    units(kGrowthWait + 5);
    EXPECT_EQ(static_cast<int>(calls.size()), k.ceremonies) << "nobody grows twice";
    EXPECT_TRUE(playing());
    EXPECT_EQ(rt.first<dungeon::objScreenController>()->ready, 1);
    EXPECT_EQ(startup::state().notif_space_y, CTRL_Dungeon::kNotifSpace);
  }
}

TEST_P(FloorControllerTest, ARememberedHubPageReopensTheHubInsteadOfPlay) {
  // Must be set before the floor starts, since the start decides between play and the hub from it.
  // The hook leaves the hub unanswered, so the floor stays frozen until "mnZLClose" is sent below.
  frame::state().dg_zorletMenu_last_return = "mnItems";
  enter();
  start_floor();
  frames(2);
  EXPECT_EQ(calls, std::vector<std::string>{"hub mnZLClose"});
  EXPECT_EQ(ctrl->ok, 0);
  EXPECT_TRUE(walker->frozen());
  ctrl->send_command("mnZLClose");
  frames(frames_for(20));
  EXPECT_TRUE(playing());
}

TEST_P(FloorControllerTest, AWaitingRescuerSpeaksItsLineThirtyUnitsAfterTheStart) {
  // The battle status picks the line and chat_id 3 ends its name, so status 1 gives "t_lose3" and
  // status -2 gives "t_flee3". The kinds do not follow the order of the statuses, so each is
  // listed by hand.
  const struct {
    int battle_status;
    const char* line;
    int kind;
  } cases[] = {{1, "t_lose3", 1}, {0, "t_greeting3", 2}, {-1, "t_win3", 0}, {-2, "t_flee3", 4}};
  for (const auto& k : cases) {
    SetUp();
    enter();
    dungeon::DO_Character* r = add_rescuer(k.battle_status, 3, 2);
    // The handover names the waiting rescuer by instance id. The start uses it up and puts back
    // -1, so the same rescuer is not greeted again on a later start.
    startup::battle_handover().dg_chara_status_change_id_act = static_cast<double>(r->id);
    start_floor();
    EXPECT_EQ(startup::battle_handover().dg_chara_status_change_id_act, -1);
    EXPECT_EQ(walker->direction, 0) << "the walker turns to the rescuer";
    EXPECT_EQ(r->direction, 180) << "and the rescuer to the walker";
    // 28 units is still short of the 30-unit wait and 31 is just past it, so the box has to open
    // between the two checks.
    units(kRescuerWait - 2);
    EXPECT_EQ(dialog(), nullptr) << k.line;
    units(3);
    ASSERT_NE(dialog(), nullptr) << k.line;
    ASSERT_EQ(dialog()->text_string.size(), 1u);
    EXPECT_EQ(dialog()->text_string[0], k.line);
    EXPECT_EQ(dialog()->voice_pitch, 1) << "a low avatar number speaks higher";
    EXPECT_EQ(ctrl->current_conver_kind, k.kind);
    EXPECT_EQ(dialog()->myValueReturn, "mnZLClose");
    EXPECT_FALSE(playing()) << "the buttons wait for the talk box";
    EXPECT_TRUE(walker->frozen());
    frame::answer_owner(ctrl->id, dialog()->myValueReturn);
    units(20);
    EXPECT_TRUE(playing()) << k.line;
  }
}

TEST_P(FloorControllerTest, AReturnFromAHomeVisitReopensTheRescuerCard) {
  // Only status 0, the rescuer not yet fought, offers the fight on the card. The other two
  // statuses listed open the same card without it.
  const struct {
    int battle_status;
    const char* call;
  } cases[] = {{0, "card fight mnZLClose"}, {1, "card nofight mnZLClose"}, {-2, "card nofight mnZLClose"}};
  for (const auto& k : cases) {
    SetUp();
    enter();
    dungeon::DO_Character* r = add_rescuer(k.battle_status, 1, 7);
    startup::battle_handover().dg_chara_status_change_id_act = static_cast<double>(r->id);
    // This flag, together with the rescuer's id, makes the start open the card where the spoken
    // line would have come. It is cleared at the start, but the card itself still waits its 30
    // units, hence the 31 below.
    startup::battle_handover().dg_chara_refuge_return = 1;
    start_floor();
    EXPECT_EQ(startup::battle_handover().dg_chara_refuge_return, 0);
    units(kRescuerWait + 1);
    EXPECT_EQ(dialog(), nullptr);
    EXPECT_EQ(calls, std::vector<std::string>{k.call});
  }
}

// A rescuer's prompt shows its name over what it is, the name cut to what
// the prompt has room for as drawn (110 GUI units of its text at half
// size): whole when it fits, at a blank when it has one, letter by letter
// when it has none.
TEST_P(FloorControllerTest, ARescuersPromptCutsItsNameToThePrompt) {
  constexpr double kRoom = 220;  // full-size units of the prompt's font
  // Sets the font before every measurement, because the width depends on the font currently set
  // and the frames run in between draw with fonts of their own.
  const auto drawn_width = [](const std::string& text) {
    frame::draw_set_font(frame::font_of(frame::FontRole::Body));
    return frame::text_width_full(text);
  };
  const struct {
    const char* name;
    int kind;
    const char* shown;  // nullptr: cut letter by letter
    const char* sub;
  } cases[] = {
      {"Nadia", 0, "Nadia", "s_NPC_rescuer"},
      {"Lucia Ferrer", 1, "Lucia Ferrer", "s_rescuer"},
      {"Ana Maria Lopez", 1, "Ana Maria...", "s_rescuer"},
      {"WWWWWWWWWWWW", 1, nullptr, "s_rescuer"},
  };
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    SetUp();
    enter();
    start_floor();
    units(20);
    dungeon::DO_Character* r = add_rescuer(0, 1, 2);
    r->chara_name = k.name;
    r->chara_kind = k.kind;
    // The command carries the rescuer's map number, but the instance it is about is taken from
    // called_ins, so this has to be set before the command is sent.
    ctrl->called_ins = r->id;
    ctrl->send_command("mnCharacterScreen4");
    const auto* prompt = rt.first<frame::BotonAction>();
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->command(), "mnCharacterTalk4");
    EXPECT_EQ(prompt->substr, k.sub);
    EXPECT_LE(drawn_width(prompt->str), kRoom) << prompt->str;
    if (k.shown) {
      EXPECT_EQ(prompt->str, k.shown);
      continue;
    }
    // As many letters as fit before the "...".
    const std::string head = prompt->str.substr(0, prompt->str.size() - 3);
    // Three checks pin down the cut: the text ends in "...", what comes before is an unchanged
    // beginning of the name, and one more letter with the dots would be wider than 220. Together
    // with the width check above, this means the longest beginning that fits was kept, without
    // writing down a letter count that depends on the font.
    EXPECT_EQ(prompt->str, head + "...");
    EXPECT_EQ(std::string(k.name).substr(0, head.size()), head);
    EXPECT_GT(drawn_width(std::string(k.name).substr(0, head.size() + 1) + "..."), kRoom);
  }
}

TEST_P(FloorControllerTest, TheStayAnswerShowsTheStairsPromptAgainAtOnce) {
  enter();
  start_floor();
  units(20);
  ASSERT_TRUE(playing());
  ctrl->send_command("mnDisplayUP");
  frames(frames_for(20));
  EXPECT_EQ(dungeon::action_prompt_shown(), "mnUpstairs");
  ctrl->send_command("mnUpstairs");
  EXPECT_EQ(dungeon::action_prompt_shown(), "none");
  EXPECT_EQ(ctrl->ok, 0);
  EXPECT_TRUE(walker->frozen());
  // The box exists before its buttons can be tapped, so the test waits for both. A tap sent
  // earlier could be lost, and the test would then wait in vain for the prompt.
  ASSERT_GT(frames_until([&] {
              const auto* box = rt.first<frame::MessageChoice>();
              return box && buttons_ready(box->id);
            }),
            0);
  const auto* box = rt.first<frame::MessageChoice>();
  EXPECT_EQ(box->str_header, "al_header_go_upstairs");
  EXPECT_EQ(box->str_bt_no, "al_bt_go_upstairs_no");
  // A text button is anchored at a screen corner: tap its text.
  const auto* no = dynamic_cast<frame::BotonTXT*>(rt.find(box->bt_no));
  ASSERT_NE(no, nullptr);
  tap_gui(no->gui_x + no->gui_xt, no->gui_y + no->gui_yt);
  ASSERT_GT(frames_until([&] { return dungeon::action_prompt_shown() == "mnUpstairs"; }, 300), 0)
      << "the prompt comes back without stepping off the stairs";
  // The walker has not taken a step, so the prompt came back because of the answer and not because
  // the walker arrived on the stairs again.
  EXPECT_EQ(walker->doMove, 0);
  units(20);
  EXPECT_TRUE(playing());
  EXPECT_EQ(dungeon::action_prompt_shown(), "mnUpstairs");
}

TEST_P(FloorControllerTest, OverlaysAndTheWorldMapWaitWhileTheWalkerIsMidStep) {
  // Each command needs its own sign of having opened: the hub is seen through the hook's entry in
  // `calls`, the others through an object they create. The world map is no overlay, so instead of
  // the buttons going, its case checks that the controller has stopped.
  const struct {
    const char* command;
    bool overlay;
    std::function<bool(plat::Runtime&, const std::vector<std::string>&)> opened;
  } cases[] = {
      {"mnZorlets", true, [](plat::Runtime&, const std::vector<std::string>& c) { return !c.empty(); }},
      {"mnOptions", true,
       [](plat::Runtime& r, const std::vector<std::string>&) { return r.any<dungeon::objDungeonMenu>(); }},
      {"mnMiniMap", true, [](plat::Runtime& r, const std::vector<std::string>&) { return r.any<dungeon::DungeonMap>(); }},
      {"mnWorldMap", false,
       [](plat::Runtime& r, const std::vector<std::string>&) { return r.any<frame::objLoadingDisplay>(); }},
  };
  for (const auto& k : cases) {
    SetUp();
    enter();
    start_floor();
    units(20);
    ASSERT_TRUE(playing());
    // The same command is sent twice on the same floor, first in mid-step and then standing still.
    // The first must be dropped rather than kept for later, and it must leave play untouched, or
    // the second would not be a fair trial.
    walker->doMove = 1;
    ctrl->send_command(k.command);
    EXPECT_FALSE(k.opened(rt, calls)) << k.command;
    EXPECT_TRUE(playing()) << k.command;
    walker->doMove = 0;
    ctrl->send_command(k.command);
    EXPECT_TRUE(k.opened(rt, calls)) << k.command;
    EXPECT_TRUE(walker->frozen()) << k.command;
    if (k.overlay) {
      EXPECT_EQ(button(ctrl->id, "mnZorlets"), nullptr) << k.command;
      EXPECT_EQ(ctrl->info_display, 0) << k.command;
    } else {
      EXPECT_EQ(ctrl->ok, 0) << "the floor waits for its cover";
    }
  }
}

TEST_P(FloorControllerTest, TheFirstPrayerGivesTheShrineItemAndLaterOnesOnlyHeal) {
  gamedata::state().current_shrine_id = 2;
  // The member is not ready to grow, so no ceremony delays the floor's start. Its health is put to
  // 1 before each prayer, so that reaching the maximum proves that this very prayer healed it.
  const int member = dungeontest::add_team_member(false);
  enter(dungeon::kRoomShrine);
  start_floor();
  units(20);
  const std::string flag = startup::flags::shrine_enabled(2);
  for (int prayer = 0; prayer < 2; ++prayer) {
    creatures::zorlet_set_stat(member, "HP", 1);
    ctrl->send_command("mnPrayDuvaverar");
    frames(frames_for(20));
    EXPECT_EQ(dungeon::action_prompt_shown(), "mnPrayDuvaverar2");
    ctrl->send_command("mnPrayDuvaverar2");
    EXPECT_EQ(walker->direction, 90);
    EXPECT_EQ(startup::control_var_get(flag, plat::Value(0)).real(), 1);
    // Item 20 must stay at one unit after the second prayer as well. The shrine's flag is what
    // tells the first prayer from later ones, and it is already set when the prayer begins, not at
    // the end of the scene.
    EXPECT_EQ(gamedata::inventory_item_get_units(20), 1) << "prayer " << prayer;
    // The first prayer's scene ends with the tear's talk box; every prayer
    // then heals at the flash and says so.
    for (int f = 0; f < frames_for(1200) && !(dialog() && dialog()->myValueReturn == "mnPrayDuvaverarHealing3");
         ++f) {
      if (dialog() && dialog()->myValueReturn == "mnTearGot") {
        EXPECT_EQ(prayer, 0) << "only the first prayer has the scene";
        // The answer goes to the owner the box itself names, which need not be the controller. The
        // box is destroyed only afterwards, since the owner and the answer are read from it.
        frame::answer_owner(dialog()->myCTRL, dialog()->myValueReturn);
        rt.destroy(dialog());
      }
      frames(1);
    }
    EXPECT_EQ(creatures::zorlet_get_stat(member, "HP"), creatures::zorlet_get_stat(member, "maxHP")) << "healed";
    ASSERT_NE(dialog(), nullptr);
    EXPECT_EQ(dialog()->voice_pitch, 3);
    frames(2);
    EXPECT_EQ(dialog()->text_string, std::vector<std::string>{"s_team_restored"});
    frame::answer_owner(ctrl->id, dialog()->myValueReturn);
    rt.destroy(dialog());
    units(20);
    EXPECT_TRUE(playing());
  }
}

// Praying, the first time with its scene and any later time, writes
// nothing: the shrine's flag and its item wait in memory for the next save.
TEST_P(FloorControllerTest, PrayingWritesNothing) {
  gamedata::state().current_shrine_id = 2;
  dungeontest::add_team_member(false);
  enter(dungeon::kRoomShrine);
  start_floor();
  units(20);
  log_writes();
  const std::map<std::string, std::string> before = data_files();
  for (int prayer = 0; prayer < 2; ++prayer) {
    SCOPED_TRACE(prayer);
    ctrl->send_command("mnPrayDuvaverar");
    ctrl->send_command("mnPrayDuvaverar2");
    // Makes sure the prayer has really taken over. If play were still running here, the wait below
    // would end on its first check with no scene played.
    ASSERT_FALSE(playing());
    // Every scene played out and every talk box answered, until play is back.
    ASSERT_GT(frames_until(
                  [&] {
                    // The condition also does the work: each time it is checked it answers and
                    // removes an open box. A box whose text has not arrived yet is left alone
                    // until a later check.
                    frame::objBasicDialog* d = dialog();
                    if (d && !d->text_string.empty()) {
                      frame::answer_owner(d->myCTRL, d->myValueReturn);
                      rt.destroy(d);
                    }
                    return playing();
                  },
                  3000),
              0);
  }
  // Without this check the test would also pass if the prayers had been ignored, because then
  // nothing would be written either.
  EXPECT_EQ(gamedata::inventory_item_get_units(20), 1) << "the prayers did happen";
  EXPECT_EQ(written, std::vector<std::string>{});
  EXPECT_EQ(data_files(), before);
}

TEST_P(FloorControllerTest, TheRockOpensTheEventChestOnlyWhenTheFloorHasOne) {
  for (const bool with_chest : {true, false}) {
    SetUp();
    enter();
    // Two cells below the walker in the same column, so turning to the rock gives direction 270.
    const dungeon::Cell at = dungeon::FloorGrid::cell_centre({2, 4});
    rt.create<dungeon::DO_SpecialRock>(at.x, at.y);
    dungeon::DO_Chest* chest = nullptr;
    if (with_chest) {
      const dungeon::Cell c = dungeon::FloorGrid::cell_centre({8, 8});
      chest = rt.create<dungeon::DO_Chest>(c.x, c.y);
      chest->map_id = 5;
      chest->event_id = 1;
      chest->enabled = 0;
      // The rock finds its chest through this id, so the case without a chest leaves it as it was.
      // The chest's map_id of 5 is the number in the key "chest_5_enabled".
      dungeon::state().event_chest_id = chest->id;
    }
    start_floor();
    units(20);
    ctrl->send_command("mnRockEnable");
    ctrl->send_command("mnRockEnableDo");
    EXPECT_EQ(walker->direction, 270) << "the walker faces the rock";
    EXPECT_EQ(ctrl->ok, 0);
    units(kRockWait + 1);
    const int objects = dungeon::state().dungeon_objects_map;
    if (with_chest) {
      EXPECT_EQ(chest->enabled, 1);
      // The default of -1 tells a missing key from a stored 0. With the chest, "rock_enabled" must
      // really be written as 0; without it, the key must not be there at all.
      EXPECT_EQ(frame::zl_map_find_int(objects, "chest_5_enabled", -1), 1);
      EXPECT_EQ(frame::zl_map_find_int(objects, "rock_enabled", -1), 0);
    } else {
      EXPECT_EQ(frame::zl_map_find_int(objects, "rock_enabled", -1), -1) << "no chest, no key changes";
    }
    // The message comes one more step of 90 units after the chest, so about 180 units after the
    // command, and it comes whether or not there was a chest.
    units(kRockWait + 1);
    const frame::Message* box = rt.first<frame::Message>();
    ASSERT_NE(box, nullptr) << with_chest;
    EXPECT_EQ(box->str_header, "al_header_rock_activated");
    ctrl->send_command("mnRockEnableEnd");
    units(20);
    EXPECT_TRUE(playing());
  }
}

// The floor's own exits: the stairs store the floor (none in the shrine
// room), the world map stores it too, and both save the main set and keep
// the floor number.
TEST_P(FloorControllerTest, LeavingStoresTheFloorSavesAndChangesRoom) {
  // Going up from the shrine room is the case that differs: no floor is stored and the shrine
  // check drops to 0. Leaving for the map stores the floor but must not raise the upstairs mark.
  const struct {
    const char* from;
    const char* command;
    const char* to;
    int upstairs, check_shrine;
    bool stored;
  } cases[] = {{dungeon::kRoomFloor, "mnUpGo", dungeon::kRoomFloor, 1, 1, true},
               {dungeon::kRoomShrine, "mnUpGo", dungeon::kRoomFloor, 1, 0, false},
               {dungeon::kRoomFloor, "mnMapGo", dungeon::kRoomMap, 0, 1, true}};
  for (const auto& k : cases) {
    SetUp();
    // Plain rooms to arrive in: no floor is built and no map is shown.
    for (const char* room : {dungeon::kRoomMap, dungeon::kRoomFloor}) {
      plat::RoomDef plain;
      plain.name = room;
      plat::room_add(plain);
    }
    gamedata::state().current_shrine_id = k.from == dungeon::kRoomShrine ? 1 : -1;
    // The starting values are the opposite of what a change would leave: upstairs at 0 and the
    // shrine check at 1. A case that expects a change cannot pass by finding the value already
    // there.
    gamedata::state().dungeon_upstairs[0] = 0;
    gamedata::state().dungeon_check_shrine[0] = 1;
    gamedata::state().dungeon_floor[0] = 4;
    ASSERT_EQ(gamedata::state().dungeon_id, 0);
    enter(k.from);
    // The map's id is kept now because it is needed after the room change, when the test checks
    // that this very map was freed.
    const int objects = dungeon::state().dungeon_objects_map;
    start_floor();
    units(20);
    log_writes();
    ctrl->send_command(k.command);
    frames(2);
    EXPECT_EQ(dungeon::objects_file_exists(0), k.stored) << k.command << " from " << k.from;
    // Counts one exact name, so the floor's own files may be written as well, while a second save
    // of the main set would fail the test.
    EXPECT_EQ(std::count(written.begin(), written.end(), "savedata/profile"), 1) << "the main set, once";
    EXPECT_EQ(gamedata::state().dungeon_floor[0], 4);
    EXPECT_EQ(rt.room_name(), k.to) << k.command;
    EXPECT_FALSE(plat::map_exists(objects)) << "the floor's record is let go";
    EXPECT_EQ(gamedata::state().dungeon_upstairs[0], k.upstairs) << k.command << " from " << k.from;
    EXPECT_EQ(gamedata::state().dungeon_check_shrine[0], k.check_shrine) << k.from;
  }
}

TEST_P(FloorControllerTest, TheEggTutorialShowsOnce) {
  enter();
  start_floor();
  units(20);
  ctrl->send_command("mnEggExplain");
  ctrl->send_command("mnEggExplain");
  EXPECT_EQ(rt.count<frame::objTutorialDisplay>(), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::kTutorial7, plat::Value(0)).real(), 1);
}

TEST_P(FloorControllerTest, TheDumpNamesTheWalkerTheTakenObjectsAndThePrompt) {
  enter();
  // Takes out any walker field registered earlier, so that the one read below is the one
  // add_state_dump_fields() puts in.
  plat::state_dump_remove("walker");
  startup::add_state_dump_fields();
  const int objects = dungeon::state().dungeon_objects_map;
  // Taken objects are worked out from the record: the count says three chests, but once
  // "chest_1_x" is erased only two still have their place, so 3 - 2 = 1 is taken. The single egg
  // keeps its keys and gives 0, and no coins were written, so theirs is 0 too.
  for (int n = 0; n < 3; ++n) dungeon::write_chest_record(objects, n, dungeon::ChestRecord{{300, 300}});
  dungeon::write_count(objects, "chests", 3);
  dungeon::write_egg_record(objects, 0, dungeon::EggRecord{{300, 300}});
  dungeon::write_count(objects, "eggs", 1);
  plat::map_get(objects)->erase("chest_1_x");
  auto dump = [] { return nlohmann::json::parse(plat::state_dump_json()); };
  const nlohmann::json before = dump();
  EXPECT_EQ(before["walker"], nlohmann::json::parse(R"({"cell":{"x":2,"y":2},"direction":270,"frozen":true})"));
  EXPECT_EQ(before["prompt"], "none");
  start_floor();
  units(20);
  ctrl->send_command("mnDisplayUP");
  const nlohmann::json after = dump();
  EXPECT_EQ(after["walker"]["frozen"], false);
  EXPECT_EQ(after["prompt"], "mnUpstairs");
  gamedata::state().floor_summary.source = "generated";
  EXPECT_EQ(dump()["floor"]["taken"], nlohmann::json::parse(R"({"coins":0,"chests":1,"eggs":0})"));
}

INSTANTIATE_TEST_SUITE_P(AtFrameRates, FloorControllerTest, ::testing::Values(60, 20));

// A suite of its own, so that the picture test can run at one frame rate while the rest runs at
// two. The tests of the parent class are not run again through it.
class FloorControllerLook : public FloorControllerTest {};

TEST_P(FloorControllerLook, TheFloorShowsItsButtonsAndBannerUntilAnOverlayOpens) {
  enter();
  start_floor();
  const testshot::Shot open = testshot::shot_of_frames(rt, "floor_controller_play", 854, 480, [&] { units(40); });
  ASSERT_TRUE(playing());
  const double w = open.gui_width();
  using testshot::Placed;
  // Positions on the right are measured from the picture's own GUI width, so they follow the right
  // edge and not a fixed column.
  const Placed banner{"spr_dungeon_banner", 0, w - 6, 0, 0.5, 0.5};
  EXPECT_TRUE(testshot::shows_picture(open, banner)) << "the banner at the top right";
  EXPECT_TRUE(testshot::shows_face(open, Placed{frame::ui_sprites::kButton, 0, 40, 440, 0.5, 0.5}, 0, 25, 24))
      << "the creature menu at the bottom left";
  for (double y : {445.0, 385.0, 325.0})
    EXPECT_TRUE(testshot::shows_face(open, Placed{"spr_button_mm", 0, w - 35, y, -0.5, 0.5}, 0, 25, 24)) << y;
  // The area name in orange on the banner's upper line.
  const testshot::Rgb orange = testshot::rgb_of(frame::state().palette.color_orange);
  // Samples 130 columns by 13 rows, 1690 points in all, and asks for more than 20 in orange. That
  // is enough to show the name is drawn without depending on the exact shape of its letters.
  int orange_pixels = 0;
  for (double x = w - 280; x < w - 150; x += 1)
    for (double y = 10; y <= 22; y += 1) orange_pixels += testshot::shows_colour(open, x, y, orange, 40) ? 1 : 0;
  EXPECT_GT(orange_pixels, 20);

  // The hook draws no hub, so nothing can cover the floor in the second shot. The banner and the
  // button are missing there only if the controller itself has stopped showing them.
  ctrl->send_command("mnZorlets");
  const testshot::Shot hub = testshot::shot_of_frames(rt, "floor_controller_hub", 854, 480, [&] { units(40); });
  EXPECT_FALSE(testshot::shows_picture(hub, banner)) << "no banner behind an overlay";
  EXPECT_FALSE(testshot::shows_face(hub, Placed{frame::ui_sprites::kButton, 0, 40, 440, 0.5, 0.5}, 0, 25, 24));
}

INSTANTIATE_TEST_SUITE_P(AtSixty, FloorControllerLook, ::testing::Values(60));

}  // namespace
