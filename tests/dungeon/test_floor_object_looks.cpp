// The floor's objects as a player sees them: each drawn on its cell with
// its own picture, the figures standing on their shadows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "dungeon/floor_makers.h"
#include "frame/asset_registry.h"
#include "tests/dungeon/floor_room_fixture.h"
#include "tests/support/shot_pixels.h"

namespace {

using namespace dungeon;

// The view shows the top-left of the floor at twice its size.
constexpr double kZoom = 2;
constexpr int kOutW = 854, kOutH = 480;

class FloorObjectLooks : public FloorRoomFixture {
 protected:
  testshot::Shot shot_of(const std::string& name) {
    return testshot::shot_of_frames(rt, "floor_objects_" + name, kOutW, kOutH, [this] { rt.frame(1.0 / 60); });
  }

  void frame_view() {
    rt.set_surface_size(kOutW, kOutH);
    rt.set_gui_size(kOutW, kOutH);
    rt.view() = plat::View{kFrameCellsX * kCellPixels, kFrameCellsY * kCellPixels, kOutW / kZoom, kOutH / kZoom};
  }

  // Where a sprite drawn with its origin at a room point is in the shot.
  testshot::Placed placed(const std::string& sprite, int frame, double rx, double ry, double scale = 1) const {
    return {sprite, frame, rt.room_to_gui_x(rx), rt.room_to_gui_y(ry), kZoom * scale, kZoom * scale};
  }
};

TEST_F(FloorObjectLooks, EveryObjectIsDrawnOnItsCellWithItsPicture) {
  enter_floor(1, 1);
  frame_view();
  startup::state().chara_version = 3;
  struct Shown {
    Cell cell;
    const char* sprite;
    int frame;
  };
  const Shown cells[] = {{{1, 1}, "spr_do_coin", 0},         {{3, 1}, "spr_do_chest", 0},
                         {{5, 1}, "spr_do_special_chest", 1}, {{7, 1}, "spr_do_egg", 0},
                         {{9, 1}, "spr_do_stairs", 0},       {{1, 4}, "spr_do_special_rock", 0},
                         {{3, 4}, "spr_do_chromacrystal", 0}};
  spawn_coin(0, CoinRecord{centre_of(1, 1), 10, -1});
  spawn_chest(0, ChestRecord{centre_of(3, 1)});
  ChestRecord event{centre_of(5, 1)};
  event.event_id = 3;
  event.enabled = 1;
  spawn_chest(1, event);
  spawn_egg(0, EggRecord{centre_of(7, 1)});
  spawn_stairs(centre_of(9, 1));
  spawn_rock(RockRecord{centre_of(1, 4), 1});
  spawn_crystal(0, CrystalRecord{centre_of(3, 4), 7});
  objDungeonChara* walker = spawn_walker(centre_of(6, 5));
  DO_Character* rescuer = spawn_rescuer(0, RescuerRecord{centre_of(9, 5), 6});
  MonsterRecord creature;
  creature.pos = centre_of(12, 5);
  creature.members[0] = {3, 0, 0, 2, 0};
  DO_Monster* monster = spawn_monster(0, creature);
  MonsterRecord unknown;
  unknown.pos = centre_of(12, 2);
  unknown.members[0].kind = 99;
  DO_Monster* plain = spawn_monster(1, unknown);

  const testshot::Shot shot = shot_of("all");
  for (const Shown& s : cells) {
    const Cell at = centre_of(s.cell.x, s.cell.y);
    EXPECT_TRUE(testshot::shows_picture(shot, placed(s.sprite, s.frame, at.x - 16, at.y - 16))) << s.sprite;
  }
  // Figures stand with their feet low in their cells.
  EXPECT_TRUE(testshot::shows_picture(shot, placed(walker->sprite_index->name, 0, walker->x, walker->y + 12)));
  EXPECT_EQ(walker->sprite_index->name, "spr_walker_3_down_stand");
  ASSERT_NE(rescuer->sprite_index, nullptr);
  EXPECT_TRUE(testshot::shows_picture(shot, placed(rescuer->sprite_index->name, 0, rescuer->x, rescuer->y + 12)));
  // Every monster shows the one monster figure of its facing, whatever its team.
  for (const DO_Monster* m : {monster, plain}) {
    static constexpr const char* kFacings[] = {"right", "up", "left", "down"};
    const std::string figure = std::string("spr_monster_walk_") + kFacings[static_cast<int>(m->direction) / 90];
    EXPECT_EQ(m->figure_name(), figure);
    EXPECT_TRUE(testshot::shows_picture(shot, placed(figure, 0, m->x, m->y + 12)));
  }
}

}  // namespace
