// The walker on a floor: its cell steps and their timing, the steering by
// drag and by the arrow keys, the checks on arriving at each cell and the
// screen bookkeeping when it enters a screen.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "frame/asset_registry.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/walker_dump.h"
#include "platform/containers.h"
#include "tests/dungeon/walker_fixture.h"
#include "tests/support/shot_pixels.h"

namespace {

using namespace dungeon;
using plat::Key;

class Walker : public WalkerFixture {};

TEST_F(Walker, ACellTakesTwelveFramesAtSixtyAndFourAtTwentyAndMonstersStepWithEachCell) {
  // The frames in which the walker arrives at each of three cells, holding
  // right. At 48 frames per second a cell is not a whole number of frames:
  // the overshoot is kept and the next step counts from the destination,
  // so the third cell comes a frame early rather than late.
  struct Case {
    int fps;
    int arrivals[3];
  } cases[] = {{60, {12, 24, 36}}, {20, {4, 8, 12}}, {48, {10, 20, 29}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fps);
    SetUp();
    objDungeonChara& w = walk_from(1, 1, {2, 2});
    MonsterRecord far;
    far.pos = centre_of(14, 12);
    DO_Monster* m = spawn_monster(0, far);
    const double x0 = w.x, px = 32.0 / 12 * 60 / c.fps;
    hold({Key::Right});
    std::vector<int> walker_steps, monster_steps;
    double last_dest = m->dest_x_ + 1000 * m->dest_y_;
    int was_moving = 0;
    for (int f = 1; f <= c.arrivals[2]; ++f) {
      frames(1, c.fps);
      const double dest = m->dest_x_ + 1000 * m->dest_y_;
      if (dest != last_dest) monster_steps.push_back(f);
      last_dest = dest;
      if (w.doMove && !was_moving) walker_steps.push_back(f);
      if (!w.doMove) {
        EXPECT_TRUE(f == c.arrivals[0] || f == c.arrivals[1] || f == c.arrivals[2]) << "arrived in frame " << f;
        EXPECT_NEAR(w.x, x0 + f * px, 1e-6);
      }
      was_moving = w.doMove;
    }
    const std::vector<int> starts{1, c.arrivals[0] + 1, c.arrivals[1] + 1};
    EXPECT_EQ(walker_steps, starts);
    EXPECT_EQ(monster_steps, starts);
    EXPECT_EQ(w.doMove, 0);
    EXPECT_DOUBLE_EQ(w.dest_x_, x0 + 96);
  }
}

TEST_F(Walker, SteeringSlidesAlongWallsAndOnlyTurnsWhenNoStepIsFree) {
  struct Case {
    const char* name;
    bool drag;
    double degrees;                    // drag direction
    std::vector<Key> keys;             // or the keys held
    std::vector<Cell> walls;           // relative to the walker
    Cell moved;                        // cells moved after one cell's time
    int facing;
  } cases[] = {
      {"30 degrees, a wall on the right: up", true, 30, {}, {{1, 0}}, {0, -1}, 90},
      {"90 degrees into a wall above: turns up", true, 90, {}, {{0, -1}}, {0, 0}, 90},
      {"200 degrees in the open: left", true, 200, {}, {}, {-1, 0}, 180},
      {"120 degrees, walls above and left: turns up", true, 120, {}, {{0, -1}, {-1, 0}}, {0, 0}, 90},
      {"330 degrees, a wall on the right: down", true, 330, {}, {{1, 0}}, {0, 1}, 270},
      {"280 degrees, a wall below: turns down", true, 280, {}, {{0, 1}}, {0, 0}, 270},
      {"right and up: up", false, 0, {Key::Right, Key::Up}, {}, {0, -1}, 90},
      {"right and up, a wall above: right", false, 0, {Key::Right, Key::Up}, {{0, -1}}, {1, 0}, 0},
      {"left and down: down", false, 0, {Key::Left, Key::Down}, {}, {0, 1}, 270},
      {"left alone into a wall: turns left", false, 0, {Key::Left}, {{-1, 0}}, {0, 0}, 180},
  };
  const Cell start{6, 6};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    objDungeonChara& w = walk_from(1, 1, start);
    for (Cell d : c.walls) wall({{start.x + d.x, start.y + d.y}});
    if (c.drag) {
      stick->touch_steering = true;
      const double r = c.degrees * 3.14159265358979323846 / 180;
      rt.input().pointer_press(0, 200, 200);
      frames(1);
      rt.input().pointer_move(0, 200 + 40 * std::cos(r), 200 - 40 * std::sin(r));
    } else {
      hold(c.keys);
    }
    frames(12);
    EXPECT_EQ(walker_cell().x - start.x, c.moved.x);
    EXPECT_EQ(walker_cell().y - start.y, c.moved.y);
    EXPECT_EQ(static_cast<int>(w.direction), c.facing);
  }
}

TEST_F(Walker, ATapWithoutADragDoesNotSteer) {
  objDungeonChara& w = walk_from(1, 1, {6, 6});
  stick->touch_steering = true;
  rt.input().pointer_press(0, 200, 200);
  frames(2);
  rt.input().pointer_move(0, 215, 200);  // within 20 units of the start
  frames(12);
  EXPECT_EQ(stick->press_strength, 0);
  EXPECT_EQ(w.doMove, 0);
  EXPECT_EQ(walker_cell(), (Cell{6, 6}));
  EXPECT_EQ(static_cast<int>(w.direction), kFacingDown);
}

TEST_F(Walker, AHeldDirectionChecksEveryCellPassedAndHidesThePromptLeftBehind) {
  objDungeonChara& w = walk_from(1, 1, {3, 5});
  for (int cx = 3; cx <= 9; ++cx) wall({{cx, 4}, {cx, 6}});
  auto* first = rt.create<DO_ActionAsk>(centre_of(4, 5).x, centre_of(4, 5).y);
  first->myValueReturn = "mnRockChip";
  auto* second = rt.create<DO_ActionAsk>(centre_of(5, 5).x, centre_of(5, 5).y);
  second->myValueReturn = "mnRockEnable";
  hold({Key::Right});
  // The prompt of each cell passed comes up in the frame of arrival...
  frames(11);
  EXPECT_EQ(ctrl->show_stair, 0);
  frames(1);
  EXPECT_EQ(ctrl->valueReturn.str(), "mnRockChip");
  EXPECT_EQ(ctrl->last_actionAsk_id, first->id);
  frames(12);
  EXPECT_EQ(ctrl->valueReturn.str(), "mnRockEnable");
  EXPECT_EQ(ctrl->last_actionAsk_id, second->id);
  EXPECT_EQ(ctrl->show_stair, 1);
  // ...and the last one goes when the walker reaches a cell without.
  frames(12);
  EXPECT_EQ(ctrl->valueReturn.str(), "mnHideUP");
  EXPECT_EQ(ctrl->show_stair, 0);
  EXPECT_EQ(ctrl->last_actionAsk_id, plat::kNoone);
  // The walk never paused: the next step is under way at once.
  frames(1);
  EXPECT_EQ(w.doMove, 1);
  EXPECT_EQ(walker_cell(), (Cell{7, 5}));
}

TEST_F(Walker, AFrozenWalkerEndsItsStepOnTheCellWithoutAnArrivalCheck) {
  objDungeonChara& w = walk_from(1, 1, {3, 5});
  rt.create<DO_ActionAsk>(centre_of(4, 5).x, centre_of(4, 5).y)->myValueReturn = "mnRockChip";
  hold({Key::Right});
  frames(5);
  w.move_enabled = 0;
  frames(12);
  EXPECT_EQ(w.doMove, 0);
  EXPECT_DOUBLE_EQ(w.x, centre_of(4, 5).x);
  EXPECT_EQ(ctrl->show_stair, 0);
  EXPECT_NE(ctrl->valueReturn.str(), "mnRockChip");
}

TEST_F(Walker, EnteringAScreenFromItsExitCorridorRunsTheBookkeepingOnce) {
  struct Case {
    const char* name;
    Key key;
    Cell start;
    const char* screen;  // the minimap key of the screen entered
  } cases[] = {{"right, across a separator column", Key::Right, {17, 7}, "1_0_visited"},
               {"down, across a separator row", Key::Down, {5, 13}, "0_1_visited"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    walk_from(2, 2, c.start);
    plat::KeyedMap* minimap = plat::map_get(gamedata::state().minimap_data);
    hold({c.key});
    frames(24);  // into the corridor and onto the separator: not yet
    EXPECT_EQ(minimap->size(), 0u);
    frames(1);   // the step off the separator into the next screen
    EXPECT_NE(minimap->find(c.screen), nullptr);
    minimap->erase(c.screen);
    frames(12);  // further into the screen: not again
    EXPECT_EQ(minimap->find(c.screen), nullptr);
  }
}

TEST_F(Walker, TheDumpShowsTheCellOfRecordTheFacingAndWhetherItIsFrozen) {
  EXPECT_EQ(walker_dump_json(), "null");
  objDungeonChara& w = walk_from(1, 1, {3, 5});
  hold({Key::Up});
  frames(3);  // in mid-step: the cell it steps into
  w.move_enabled = 0;
  EXPECT_EQ(walker_dump_json(), R"({"cell":{"x":3,"y":4},"direction":90,"frozen":true})");
  w.move_enabled = 1;
  hold({Key::Left});
  frames(9 + 12);
  EXPECT_EQ(walker_dump_json(), R"({"cell":{"x":2,"y":4},"direction":180,"frozen":false})");
}

TEST_F(Walker, MidStepTheWalkingFigureIsDrawnBetweenTheCellsUnderTheStickArrow) {
  constexpr double kZoom = 2;
  constexpr int kOutW = 854, kOutH = 480;
  startup::state().chara_version = 4;
  objDungeonChara& w = walk_from(1, 1, {6, 5});
  rt.set_surface_size(kOutW, kOutH);
  rt.set_gui_size(kOutW, kOutH);
  rt.view() = plat::View{kFrameCellsX * kCellPixels, kFrameCellsY * kCellPixels, kOutW / kZoom, kOutH / kZoom};
  const double x0 = w.x;
  // A drag to the right, at the bottom left of the screen.
  stick->touch_steering = true;
  rt.input().pointer_press(0, 100, 400);
  frames(1);
  rt.input().pointer_move(0, 160, 400);
  frames(5);
  const testshot::Shot shot = testshot::shot_of_frames(rt, "walker_mid_step", kOutW, kOutH, [this] { frames(1); });
  ASSERT_EQ(w.doMove, 1);
  EXPECT_DOUBLE_EQ(w.draw_x, x0 + 16);
  EXPECT_EQ(w.sprite_index->name, "spr_walker_4_right_walk");
  const testshot::Placed figure{w.sprite_index->name, w.sprite_index->frame_of(w.image_index),
                                rt.room_to_gui_x(w.draw_x), rt.room_to_gui_y(w.draw_y + 12), kZoom, kZoom};
  EXPECT_TRUE(testshot::shows_picture(shot, figure));
  // The stick's arrow points along the drag from where the touch began.
  EXPECT_TRUE(testshot::shows_picture(shot, testshot::Placed{"spr_move_arrow", 0, 100, 400, 1, 1}));
  // Nothing stands on the cell it left.
  const testshot::Placed standing{"spr_walker_4_right_stand", 0, rt.room_to_gui_x(x0), rt.room_to_gui_y(w.y + 12),
                                  kZoom, kZoom};
  EXPECT_FALSE(testshot::shows_picture(shot, standing));
}

}  // namespace
