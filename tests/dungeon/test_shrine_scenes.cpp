// The shrine's scenes in a shrine room: the first prayer's pillar scene
// (its timeline, the pillars rising, the tear), the healing flash of every
// prayer, the bell scene that runs once in the whole game, and the chips
// the special rock throws at the chest it opens.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "creatures/zorlet_record.h"
#include "dungeon/bell_scene.h"
#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/full_healing.h"
#include "dungeon/particle_rocks.h"
#include "dungeon/pillar_scene.h"
#include "dungeon/sacred_pillar.h"
#include "dungeon/shrine_ambience.h"
#include "frame/music.h"
#include "frame/owner_answer.h"
#include "frame/talk_box.h"
#include "frame/toasts.h"
#include "gamedata/inventory_lists.h"
#include "platform/random.h"
#include "startup/control_flag_names.h"
#include "startup/control_flags.h"
#include "startup/save_io.h"
#include "tests/dungeon/floor_overlay_room.h"
#include "tests/dungeon/team_member.h"

namespace {

using dungeon::CTRL_Dungeon;

constexpr double kPi = 3.14159265358979323846;
constexpr int kTearItem = 20;
// The same number ends the key item_name_21, which the bell test looks for among the floating
// texts.
constexpr int kGiftItem = 21;
constexpr int kShrine = 1;
// Marks a row of the timeline whose music is not checked; it is not a track.
constexpr int kAnyMusic = -9;

// The keys the scenes show, each read as itself.
const std::initializer_list<const char*> kSceneTexts = {
    "s_pray", "s_sacred_sculpture", "s_team_restored", "s_sacred_tear_got1", "s_sacred_tear_got2",
    "s_sacred_tear_got3", "item_name_21", "t_conver78", "t_conver79", "t_conver80", "t_conver81",
    "t_conver82", "t_conver83", "t_conver84", "t_conver85", "t_conver86", "t_conver87", "t_conver88",
    "t_conver89", "t_conver90", "t_conver91", "t_conver92", "t_conver93"};

// Stands in for the battle's dust puff, which lives above the floors.
class FX_Dust_Map : public plat::Instance {
 public:
  // Nothing here ends a puff, so the puffs made during a scene add up and can be counted
  // afterwards: 8 after one burst, 16 after two.
  ZL_KIND(FX_Dust_Map)
  void on_draw() override {}
};

// Plays the scenes in a small shrine room set up by enter(). Time is counted in units rather than
// frames, so one timeline holds at both frame rates the suite runs with. A test typically starts a
// scene, calls mark(), moves on with until() and answers boxes with read_dialog(), while the
// writes list gathers attempts to save.
class ShrineScenesTest : public floortest::FloorOverlayRoom {
 protected:
  // Some tests call this again for a second pass, so it must also wipe what the pass before left
  // behind, such as the recorded writes.
  void SetUp() override {
    FloorOverlayRoom::SetUp();
    start_new_game();
    frame::state().rescuer = "Ana";
    name_texts(kSceneTexts);
    plat::kind_register<FX_Dust_Map>();
    // A fixed seed makes the random delays, chips and sparkles the same from run to run.
    plat::random_reset_all(7);
    gamedata::state().current_shrine_id = kShrine;
    writes.clear();
    // The callback notes the names of written files and returns false, so it asks for no failure.
    // A floor save goes into the same list as "floor", which lets one comparison with an empty
    // list cover both ways of saving.
    startup::set_file_fault([this](startup::FileOp op, const std::string& name) {
      if (op == startup::FileOp::WriteFile) writes.push_back(name);
      return false;
    });
    startup::hooks().store_floor = [this] { writes.push_back("floor"); };
  }
  void TearDown() override {
    // The callback holds a pointer to this fixture, so it has to go before the fixture does.
    startup::set_file_fault({});
    FloorOverlayRoom::TearDown();
  }

  // The shrine room's controller, the stick, the walker on cell (6, 4) and
  // two pillars: one in the view, one below it; then the floor starts.
  void enter() {
    enter_floor(dungeon::kRoomShrine, false);
    ctrl = rt.create<CTRL_Dungeon>(0, 0);
    // The same 19 by 11 cells as the shipped hall, set before anything is placed on the grid.
    ctrl->set_grid_size(19, 11);
    rt.create<dungeon::objScreenController>(0, 0);
    const dungeon::Cell at = dungeon::FloorGrid::cell_centre({6, 4});
    walker = rt.create<dungeon::objDungeonChara>(at.x, at.y);
    seen_pillar = rt.create<dungeon::objSacredPillar>(at.x - 96, at.y - 40);
    // Four pixels above the room's lower edge, so that it lies below the view while the other
    // pillar is in sight. The two take different paths when they are lit.
    low_pillar = rt.create<dungeon::objSacredPillar>(at.x + 96, rt.room_height() - 4);
    // Sent once the walker and both pillars exist, so the floor starts with them in place. The 20
    // units after it let the start pass before a test begins its scene.
    rt.user_event(ctrl->id, CTRL_Dungeon::kFloorStartEvent);
    units(20);
  }
  void units(double u) { frames(frames_for(u)); }
  // Runs on until `u` units have passed since the mark.
  void until(double u) {
    while (elapsed < u) frames(1), elapsed += unit();
  }
  // The clock moves only in until(). Frames run through units() or frames() are not counted, so a
  // test that mixes them has to mark again. As until() stops on the first frame at or past its
  // goal, it can overshoot by part of a frame, which is why the checks keep a few units' distance.
  void mark() { elapsed = 0; }
  // A scene holds both the controller and the walker, so play is back only when both are released.
  bool playing() const { return ctrl->ok == 1 && !walker->frozen(); }
  frame::objBasicDialog* dialog() { return rt.first<frame::objBasicDialog>(); }
  // Answers the open talk box as a read one does, and closes it.
  void read_dialog() {
    frame::objBasicDialog* d = dialog();
    ASSERT_NE(d, nullptr);
    // The owner and the answer are copied out while the box still exists. The answer is sent after
    // the box has gone, so a further box opened in reply is the one dialog() finds next.
    const plat::InstanceId owner = d->myCTRL;
    const std::string answer = d->myValueReturn;
    if (auto* log = rt.get<frame::TextLog>(d->myLog)) rt.destroy(log);
    rt.destroy(d);
    frame::answer_owner(owner, answer);
  }
  // Sends the two commands of the prayer prompt in their order. The clock starts right after the
  // second, so the scene times in the tests are counted from the prayer itself.
  void pray() {
    ctrl->send_command("mnPrayDuvaverar");
    ctrl->send_command("mnPrayDuvaverar2");
    mark();
  }
  int count_puffs() const { return rt.count<FX_Dust_Map>(); }

  // Filled by enter() and owned by the runtime, not by the fixture. After another SetUp() they are
  // stale until enter() has run again.
  CTRL_Dungeon* ctrl = nullptr;
  dungeon::objDungeonChara* walker = nullptr;
  dungeon::objSacredPillar* seen_pillar = nullptr;
  dungeon::objSacredPillar* low_pillar = nullptr;
  double elapsed = 0;
  std::vector<std::string> writes;
};

// No frame runs between the prayer and the checks, so the tear and the flag must come from the
// command itself. Leaving during the scene could then neither lose the tear nor earn a second one.
TEST_P(ShrineScenesTest, TheFirstPrayerGivesOneTearAndSetsTheFlagBeforeItsScene) {
  enter();
  pray();
  EXPECT_EQ(gamedata::inventory_item_get_units(kTearItem), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::shrine_enabled(kShrine), plat::Value(0)).real(), 1);
  EXPECT_TRUE(rt.any<dungeon::objPillarScene>());
  EXPECT_FALSE(rt.any<dungeon::FX_FullHealing>()) << "the healing waits for the scene";
  EXPECT_TRUE(walker->frozen());
  EXPECT_EQ(ctrl->ok, 0);
}

TEST_P(ShrineScenesTest, ThePillarSceneFollowsItsTimeline) {
  enter();
  pray();
  // Each moment: just before it the walker still faces the old way and
  // what it makes is not there; just after it is.
  const struct {
    // Units since the prayer. Directions are degrees counted anticlockwise with 0 to the right, so
    // the walker turns from up to down, right, left, down and up again. A row's facing_before is
    // the facing_after of the row above it.
    double at;
    int facing_before, facing_after;
    int music_after;
  } moments[] = {
      {120, 90, 270, 36}, {180, 270, 0, 36}, {300, 0, 180, 36}, {330, 180, 270, kAnyMusic}, {560, 270, 90, kAnyMusic},
  };
  // The first row, for example, expects direction 90 at 116 units and direction 270 with track 36
  // at 124.
  for (const auto& m : moments) {
    until(m.at - 4);
    EXPECT_EQ(walker->direction, m.facing_before) << m.at;
    until(m.at + 4);
    EXPECT_EQ(walker->direction, m.facing_after) << m.at;
    if (m.music_after != kAnyMusic) {
      EXPECT_EQ(frame::state().bgm_index, m.music_after) << m.at;
    }
    // The tear must be missing after the first four moments and present after the one at 560.
    EXPECT_EQ(rt.any<dungeon::FX_SacredItem>(), m.at == 560) << m.at;
  }
  const auto* tear = rt.first<dungeon::FX_SacredItem>();
  ASSERT_NE(tear, nullptr);
  EXPECT_EQ(tear->x, walker->x);
  EXPECT_LT(tear->y, rt.view().y) << "it falls from above the view";
  // The tear has gone by 706 units but the box is not open yet; it must be there by 714.
  until(706);
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_FALSE(rt.any<dungeon::FX_SacredItem>()) << "the tear went when it reached the walker";
  until(714);
  ASSERT_NE(dialog(), nullptr);
  EXPECT_EQ(dialog()->text_string,
            (std::vector<std::string>{"s_sacred_tear_got1", "s_sacred_tear_got2", "s_sacred_tear_got3"}));
  EXPECT_EQ(dialog()->voice_pitch, 3);
  EXPECT_EQ(dialog()->myValueReturn, "mnTearGot");
  read_dialog();
  // The rest of the scene is timed from the answer, not from the prayer, so the clock starts again
  // here. However long the player reads, the healing comes kEndUnits later.
  mark();
  until(dungeon::objPillarScene::kEndUnits - 4);
  EXPECT_FALSE(rt.any<dungeon::FX_FullHealing>());
  until(dungeon::objPillarScene::kEndUnits + 4);
  EXPECT_TRUE(rt.any<dungeon::FX_FullHealing>()) << "the scene asked for the healing";
  EXPECT_FALSE(rt.any<dungeon::objPillarScene>());
}

TEST_P(ShrineScenesTest, PillarsRiseWithDustInSightAndAreLitAtOnceBelowTheView) {
  enter();
  pray();
  // The pillars get their cue at 330 units, and 19 units later neither of them may have begun.
  until(330 + 19);
  EXPECT_FALSE(seen_pillar->lit() || seen_pillar->rising() || low_pillar->lit()) << "none before its delay";
  EXPECT_EQ(count_puffs(), 0);
  // Every delay is over by 80 units; rising takes 20.
  bool seen_rising = false;
  int most_puffs = 0;
  while (elapsed < 330 + 80 + 4) {
    // Moves on by exactly one frame, so the short rise is seen even at the lower frame rate, where
    // it spans few frames.
    until(elapsed + unit());
    seen_rising = seen_rising || seen_pillar->rising();
    most_puffs = std::max(most_puffs, count_puffs());
    // The pillar out of sight skips the rise: once it is lit, it must not be rising in the same
    // frame.
    if (low_pillar->lit()) {
      EXPECT_FALSE(low_pillar->rising());
    }
  }
  EXPECT_TRUE(seen_rising);
  EXPECT_TRUE(low_pillar->lit());
  EXPECT_GE(most_puffs, dungeon::objSacredPillar::kPuffs);
  // The latest delay of 80 and the rise of 20 end at 430 units, which leaves 10 to spare.
  until(330 + 80 + 30);
  EXPECT_TRUE(seen_pillar->lit());
  EXPECT_FALSE(seen_pillar->rising());
  EXPECT_EQ(count_puffs(), 2 * dungeon::objSacredPillar::kPuffs) << "8 at its start, 8 at its end, none below";
}

TEST_P(ShrineScenesTest, EveryPrayerHealsTheTeamAtTheFlashAndSavesNothing) {
  // The first prayer heals after its scene; a later one at once and gives
  // nothing more.
  for (const bool prayed_before : {false, true}) {
    // Each pass needs a new game, because the flag and the tear of the first prayer would change
    // the second. The test framework has already called SetUp() once, so the fixture has to stand
    // being set up and torn down repeatedly.
    SetUp();
    const int a = dungeontest::add_team_member(false);
    const int b = dungeontest::add_team_member(false);
    // Set before the room is entered, so the shrine counts as already prayed at from the moment
    // the floor starts.
    if (prayed_before) startup::control_var_set(startup::flags::shrine_enabled(kShrine), plat::Value(1));
    enter();
    // Between them the two members carry all four ailments, and each starts with low HP and AP, so
    // a healing that misses a member or an ailment shows up.
    const struct {
      int member;
      double hp, ap;
      bool poisoned, paralyzed, sleeping, stressed;
    } hurt[] = {{a, 1, 0, true, true, false, false}, {b, 3, 2, false, false, true, true}};
    for (const auto& h : hurt) {
      creatures::zorlet_set_stat(h.member, "HP", h.hp);
      creatures::zorlet_set_stat(h.member, "AP", h.ap);
      creatures::zorlet_set_poisoned(h.member, h.poisoned);
      creatures::zorlet_set_paralyzed(h.member, h.paralyzed);
      creatures::zorlet_set_sleeping(h.member, h.sleeping);
      creatures::zorlet_set_stressed(h.member, h.stressed);
    }
    pray();
    EXPECT_EQ(rt.any<dungeon::objPillarScene>(), !prayed_before);
    if (!prayed_before) {
      // The first prayer reaches its healing by way of the tear's box and the end of the scene. A
      // later prayer has its flash at once, with no frame in between.
      until(714);
      read_dialog();
      mark();
      until(dungeon::objPillarScene::kEndUnits + 2);
    }
    auto* flash = rt.first<dungeon::FX_FullHealing>();
    ASSERT_NE(flash, nullptr) << prayed_before;
    EXPECT_EQ(flash->myCTRL, ctrl->id);
    EXPECT_EQ(creatures::zorlet_get_stat(a, "HP"), 1) << "not before the flash is full";
    // Stops on the very frame the healing happens, so the strength read next belongs to that
    // frame. The limit keeps a flash that does not heal from looping forever.
    for (int f = 0; f < 60 && !flash->healed(); ++f) frames(1);
    EXPECT_EQ(flash->strength(), 1) << "it heals at full strength";
    for (const auto& h : hurt) {
      EXPECT_EQ(creatures::zorlet_get_stat(h.member, "HP"), creatures::zorlet_get_stat(h.member, "maxHP"));
      EXPECT_EQ(creatures::zorlet_get_stat(h.member, "AP"), creatures::zorlet_get_stat(h.member, "maxAP"));
      EXPECT_EQ(creatures::zorlet_is_poisoned(h.member), 0);
      EXPECT_EQ(creatures::zorlet_is_paralyzed(h.member), 0);
      EXPECT_EQ(creatures::zorlet_is_sleeping(h.member), 0);
      EXPECT_EQ(creatures::zorlet_is_stressed(h.member), 0);
    }
    // 10 units fading out, then 30 clear.
    units(10 + dungeon::FX_FullHealing::kClearUnits - 4);
    EXPECT_EQ(dialog(), nullptr) << "the flash waits 30 units once clear";
    units(8);
    ASSERT_NE(dialog(), nullptr);
    EXPECT_FALSE(rt.any<dungeon::FX_FullHealing>());
    EXPECT_EQ(dialog()->text_string, std::vector<std::string>{"s_team_restored"});
    read_dialog();
    units(20);
    // Once the box is answered, the controller and the walker are free again and the shrine's own
    // track is back.
    EXPECT_TRUE(playing()) << prayed_before;
    EXPECT_EQ(frame::state().bgm_index, frame::kTrackShrine);
    EXPECT_EQ(gamedata::inventory_item_get_units(kTearItem), prayed_before ? 0 : 1) << "a tear for the first prayer only";
    EXPECT_EQ(writes, std::vector<std::string>{}) << "praying saves nothing";
    TearDown();
  }
}

TEST_P(ShrineScenesTest, TheBellSceneRunsOnceAndGivesItsItemAtTheVeryEnd) {
  enter();
  auto* scene = rt.create<dungeon::Scene_Bell_Launch>(walker->x, walker->y);
  // The scene removes itself at its end, so the test keeps the id and looks it up later instead of
  // following a pointer that may be stale.
  const plat::InstanceId scene_id = scene->id;
  const double walker_y = walker->y;
  rt.user_event(scene_id, dungeon::Scene_Bell_Launch::kStartEvent);
  // The second start comes while the first is running and must not add another messenger.
  rt.user_event(scene_id, dungeon::Scene_Bell_Launch::kStartEvent);
  mark();
  EXPECT_TRUE(walker->frozen());
  EXPECT_EQ(ctrl->ok, 0);
  EXPECT_EQ(rt.count<dungeon::objDungeonMannequin>(), 1) << "a second start changes nothing";
  EXPECT_EQ(frame::state().bgm_index, frame::kTrackFanfare);
  const auto* messenger = rt.first<dungeon::objDungeonMannequin>();
  ASSERT_NE(messenger, nullptr);
  EXPECT_EQ(messenger->y, walker_y - 192);
  // 160 units down at 2 a unit, then 30 units standing.
  until(80 + 30 - 4);
  // The way from 192 to 32 above the walker is 160 pixels, which ends one cell above the walker,
  // not on the walker's own cell.
  EXPECT_EQ(messenger->y, walker_y - 32);
  EXPECT_TRUE(messenger->standing);
  EXPECT_EQ(dialog(), nullptr);
  until(80 + 30 + 4);
  ASSERT_NE(dialog(), nullptr);
  // Keys 78 to 84 make seven lines; the second box carries on with 85 to 93, which makes nine.
  ASSERT_EQ(dialog()->text_string.size(), 7u);
  EXPECT_EQ(dialog()->text_string.front(), "t_conver78");
  EXPECT_EQ(dialog()->text_string.back(), "t_conver84");
  EXPECT_EQ(dialog()->voice_pitch, 0);
  read_dialog();
  mark();
  // The gift's name shows 30 units after the first box is answered, and the second box follows 60
  // units later. The item itself is not handed over yet.
  until(30 + 4);
  int gift_toasts = 0;
  rt.each<frame::objFloatingInfo>([&](frame::objFloatingInfo& t) { gift_toasts += t.str == "item_name_21"; });
  EXPECT_EQ(gift_toasts, 1) << "the item's name floats over the walker";
  EXPECT_EQ(dialog(), nullptr);
  until(30 + 60 + 4);
  ASSERT_NE(dialog(), nullptr);
  ASSERT_EQ(dialog()->text_string.size(), 9u);
  EXPECT_EQ(dialog()->text_string.front(), "t_conver85");
  EXPECT_EQ(dialog()->text_string.back(), "t_conver93");
  read_dialog();
  mark();
  // 224 units down at 2 a unit, then 30 more.
  until(30 + 112 - 4);
  EXPECT_TRUE(rt.any<dungeon::objDungeonMannequin>());
  until(30 + 112 + 30 - 4);
  EXPECT_FALSE(rt.any<dungeon::objDungeonMannequin>());
  EXPECT_EQ(gamedata::inventory_item_get_units(kGiftItem), 0) << "only at the very end";
  EXPECT_FALSE(playing());
  until(30 + 112 + 30 + 4);
  EXPECT_EQ(gamedata::inventory_item_get_units(kGiftItem), 1);
  EXPECT_EQ(startup::control_var_get(startup::flags::kStoryVar0, plat::Value(0)).real(), 1);
  EXPECT_EQ(rt.find(scene_id), nullptr);
  EXPECT_EQ(frame::state().bgm_index, frame::kTrackShrine);
  units(20);
  EXPECT_TRUE(playing());
  EXPECT_EQ(writes, std::vector<std::string>{});

  // Never again: a scene made after it has run removes itself.
  auto* again = rt.create<dungeon::Scene_Bell_Launch>(walker->x, walker->y);
  // The scene is already dead when create() returns, before any frame, so it cannot be started
  // again. The 200 units after it would show a gift given twice.
  EXPECT_TRUE(again->is_dead());
  units(200);
  EXPECT_EQ(gamedata::inventory_item_get_units(kGiftItem), 1);
}

TEST_P(ShrineScenesTest, TheBellSceneStartsWhenTheWalkerStopsOnItsCell) {
  enter();
  const dungeon::Cell next = dungeon::FloorGrid::cell_centre({7, 4});
  rt.create<dungeon::Scene_Bell_Launch>(next.x, next.y);
  // Direction 0 is to the right, so a step from cell (6, 4) leads to (7, 4), where the scene lies.
  walker->direction = 0;
  rt.user_event(walker->id, dungeon::objDungeonChara::kStepStartEvent);
  units(30);
  EXPECT_EQ(walker->x, next.x) << "it lands on the scene's cell";
  EXPECT_TRUE(rt.any<dungeon::objDungeonMannequin>());
  EXPECT_TRUE(walker->frozen());
}

TEST_P(ShrineScenesTest, TheRockThrowsItsChipsAtTheChestItOpens) {
  for (const bool with_chest : {true, false}) {
    SetUp();
    enter();
    const dungeon::Cell rock_at = dungeon::FloorGrid::cell_centre({2, 4});
    const dungeon::Cell chest_at = dungeon::FloorGrid::cell_centre({12, 2});
    auto* rock = rt.create<dungeon::DO_SpecialRock>(rock_at.x, rock_at.y);
    if (with_chest) {
      auto* chest = rt.create<dungeon::DO_Chest>(chest_at.x, chest_at.y);
      chest->enabled = 0;
      // The chips fly to the chest recorded here. In the pass without a chest none is recorded,
      // and no chips may appear.
      dungeon::state().event_chest_id = chest->id;
    }
    units(2);
    // The command does not name a rock, so the controller has to know which one asked before the
    // command arrives.
    ctrl->prompt_who = rock->id;
    ctrl->send_command("mnRockEnableDone");
    std::vector<dungeon::ParticleRocks*> chips;
    // Collected before a frame runs, so the positions, speeds and alpha checked below are the ones
    // the chips start with.
    rt.each<dungeon::ParticleRocks>([&](dungeon::ParticleRocks& p) { chips.push_back(&p); });
    if (!with_chest) {
      EXPECT_TRUE(chips.empty()) << "no chest to fly to";
      continue;
    }
    ASSERT_EQ(chips.size(), static_cast<size_t>(dungeon::kRockParticles));
    for (const auto* p : chips) {
      EXPECT_LE(std::abs(p->x - rock_at.x), dungeon::kRockParticleSpread);
      EXPECT_LE(std::abs(p->y - rock_at.y), dungeon::kRockParticleSpread);
      // Screen y grows downwards while directions turn anticlockwise, hence the minus sign. From
      // the rock's centre the chest is 10 cells right and 2 up, about 11.3 degrees; a chip's own
      // angle differs a little because it starts beside the centre.
      const double towards = std::atan2(-(chest_at.y - p->y), chest_at.x - p->x) * 180 / kPi;
      // The remainder takes off whole turns, so 350 degrees and -10 degrees count as equal.
      EXPECT_NEAR(std::remainder(p->direction - towards, 360.0), 0, 1e-9);
      EXPECT_GE(p->p_speed, dungeon::kRockParticleSpeedMin);
      EXPECT_LT(p->p_speed, dungeon::kRockParticleSpeedMin + dungeon::kRockParticleSpeedMore);
      EXPECT_EQ(p->image_alpha, 0);
    }
    const dungeon::ParticleRocks* first = chips.front();
    const plat::InstanceId first_id = first->id;
    const double start_speed = first->p_speed;
    frames(1);
    // The slowdown is applied once per frame at either frame rate, whereas the fade checked next
    // grows with the units the frame covers.
    EXPECT_DOUBLE_EQ(first->p_speed, start_speed * dungeon::ParticleRocks::kSlowdown);
    EXPECT_NEAR(first->image_alpha, dungeon::ParticleRocks::kFadeSpeed * unit(), 1e-9);
    units(dungeon::kRockParticleFadeUnits - 6);
    EXPECT_FALSE(first->fading_out());
    units(8);
    EXPECT_TRUE(first->fading_out());
    units(12);
    EXPECT_EQ(rt.find(first_id), nullptr) << "gone once clear";
  }
}

TEST(ShrineSparkles, ASlowerSparkleHoldsLonger) {
  const struct {
    double s, hold;
  } cases[] = {{0.5, 90}, {0.375, 105}, {0.625, 75}, {0.3, 114}, {0.4375, 98}};
  for (const auto& k : cases) EXPECT_EQ(dungeon::spark_hold_units(k.s), k.hold) << k.s;
}

TEST_P(ShrineScenesTest, EachGeneratorMakesOneSparkleAtATimeWithItsImage) {
  const struct {
    bool sacred;
    const char* image;
  } cases[] = {{true, "spr_sparkle_a"}, {false, "spr_sparkle_b"}};
  for (const auto& k : cases) {
    SetUp();
    enter();
    // Both generators are handled through the one base type; they differ here in the image their
    // sparkle gets.
    dungeon::SacredParticleGenerator* g =
        k.sacred ? rt.create<dungeon::SacredParticleGenerator>(300, 300)
                 : rt.create<dungeon::MapCrystalParticleGenerator>(300, 300);
    EXPECT_GE(g->wait, 12);
    EXPECT_LE(g->wait, 132);
    EXPECT_EQ(g->wait, std::ceil(g->wait)) << "whole units";
    mark();
    // The goal is worked out once, when the call is made, so the wait counting down meanwhile does
    // not move it.
    until(g->wait - 4);
    EXPECT_FALSE(rt.any<dungeon::ParticleSpark>()) << k.image;
    until(elapsed + 4);
    ASSERT_EQ(rt.count<dungeon::ParticleSpark>(), 1) << k.image;
    const auto* spark = rt.first<dungeon::ParticleSpark>();
    const plat::InstanceId spark_id = spark->id;
    EXPECT_EQ(spark->sprite_index, plat::sprite(k.image));
    EXPECT_EQ(spark->generator, g->id);
    // A larger value holds for a shorter time, so 0.7 gives the lower bound of 66 units and 0.3
    // the upper bound of 114.
    EXPECT_GE(spark->hold, dungeon::spark_hold_units(0.7));
    EXPECT_LE(spark->hold, dungeon::spark_hold_units(0.3));
    // 10 units in, its hold, 10 out: one at a time until it has gone.
    const double life = 10 + spark->hold + 10;
    mark();
    until(life - 3);
    EXPECT_NE(rt.find(spark_id), nullptr);
    EXPECT_EQ(rt.count<dungeon::ParticleSpark>(), 1);
    until(life + 3);
    EXPECT_EQ(rt.find(spark_id), nullptr);
    // The new wait starts at 6 or more, but by now it may have run down by the margin of 3 units
    // and a frame's overshoot. That leaves 0 as the lower bound.
    EXPECT_GE(g->wait, 6 - 3 - 3);
    EXPECT_LE(g->wait, 126);
    // 130 units outlast the longest wait of 126, so the next sparkle must have come.
    until(life + 3 + 130);
    EXPECT_EQ(rt.count<dungeon::ParticleSpark>(), 1) << "the next one follows";
  }
}

TEST_P(ShrineScenesTest, FogBreathesBetweenItsNarrowestAndWidest) {
  enter();
  std::vector<dungeon::FXFog*> fog;
  // The start width and the rate are random, so six are made to try several values at once.
  for (int i = 0; i < 6; ++i) fog.push_back(rt.create<dungeon::FXFog>(0, 0));
  for (const auto* f : fog) {
    EXPECT_GE(f->scale, 0.8);
    EXPECT_LT(f->scale, 1.2);
    EXPECT_GE(f->rate, 0.0007);
    EXPECT_LT(f->rate, 0.0011);
  }
  std::vector<int> turns(fog.size(), 0);
  std::vector<int> last(fog.size());
  for (size_t i = 0; i < fog.size(); ++i) last[i] = fog[i]->growing;
  // 0.6 of width at 0.0007 a unit at the slowest: 857 units a sweep.
  for (double u = 0; u < 2000; u += unit()) {
    frames(1);
    for (size_t i = 0; i < fog.size(); ++i) {
      const dungeon::FXFog& f = *fog[i];
      // Assertions rather than expectations, so a fog that leaves its range stops the test at once
      // and does not fail again on the frames that follow.
      ASSERT_GE(f.scale, dungeon::FXFog::kNarrowest);
      ASSERT_LE(f.scale, dungeon::FXFog::kWidest);
      ASSERT_EQ(f.image_xscale, f.mirrored * f.scale);
      // Adds 1 on the frame where the fog changes between growing and shrinking.
      turns[i] += f.growing != last[i];
      last[i] = f.growing;
    }
  }
  for (size_t i = 0; i < fog.size(); ++i) EXPECT_GE(turns[i], 1) << i;
}

// Runs the room tests at both rates. A step counted in frames where units are meant would then
// pass at one rate and fail at the other.
INSTANTIATE_TEST_SUITE_P(AtFrameRates, ShrineScenesTest, ::testing::Values(60, 20));

}  // namespace
