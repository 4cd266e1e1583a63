// The floor's objects as a player sees them: each drawn on its cell with
// its own picture, the figures standing on their shadows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/floor_makers.h"
#include "frame/asset_registry.h"
#include "platform/backend.h"
#include "platform/image_io.h"
#include "tests/dungeon/floor_room_fixture.h"
#include "tests/support/shot_pixels.h"
#include "tests/support/test_env.h"

namespace {

using namespace dungeon;

// The view shows the top-left of the floor at twice its size.
constexpr double kZoom = 2;
constexpr int kOutW = 854, kOutH = 480;

class FloorObjectLooks : public FloorRoomFixture {
 protected:
  testshot::Shot shot_of(const std::string& name) {
    plat::Backend backend(plat::BackendOptions{true, kOutW, kOutH, "t", plat::Drawing::Pixman});
    rt.set_gfx(backend.gfx());
    rt.frame(1.0 / 60);
    std::vector<uint8_t> out;
    int w = 0, h = 0;
    EXPECT_TRUE(backend.gfx()->read_output(out, w, h));
    const std::string png = testenv::fresh_dir("floor_objects_" + name) + "shot.png";
    EXPECT_TRUE(plat::image_write_png(png, out, w, h));
    rt.set_gfx(nullptr);
    plat::assets_release_gpu();
    testshot::Shot shot;
    EXPECT_TRUE(shot.load(png));
    return shot;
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

// Whether the shot shows the sprite's picture where it was placed: most of
// its inner opaque texels (those whose neighbours are opaque too, so
// scaling does not blend them with the floor) have their own colour there.
::testing::AssertionResult shows_sprite(const testshot::Shot& shot, const testshot::Placed& p) {
  constexpr int kTolerance = 48;
  constexpr double kShare = 0.75;
  const plat::Sprite* s = plat::sprite(p.sprite);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  if (!s || !plat::image_read_rgba(s->file, px, w, h)) return ::testing::AssertionFailure() << "no picture " << p.sprite;
  const int fw = w / std::max(1, s->frames), x0 = p.frame * fw;
  const auto alpha = [&](int x, int y) { return px[(static_cast<size_t>(y) * w + x0 + x) * 4 + 3]; };
  int inner = 0, shown = 0;
  for (int ty = 1; ty < h - 1; ++ty) {
    for (int tx = 1; tx < fw - 1; ++tx) {
      bool opaque = true;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) opaque = opaque && alpha(tx + dx, ty + dy) == 255;
      if (!opaque) continue;
      ++inner;
      const uint8_t* t = &px[(static_cast<size_t>(ty) * w + x0 + tx) * 4];
      const double gx = p.gui_x + (tx + 0.5 - s->xorigin) * p.xscale;
      const double gy = p.gui_y + (ty + 0.5 - s->yorigin) * p.yscale;
      shown += static_cast<bool>(testshot::shows_colour(shot, gx, gy, {t[0], t[1], t[2]}, kTolerance));
    }
  }
  if (inner > 0 && shown >= kShare * inner) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << p.sprite << " shows " << shown << " of " << inner << " texels where it stands";
}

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
    EXPECT_TRUE(shows_sprite(shot, placed(s.sprite, s.frame, at.x - 16, at.y - 16))) << s.sprite;
  }
  // Figures stand with their feet low in their cells.
  EXPECT_TRUE(shows_sprite(shot, placed(walker->sprite_index->name, 0, walker->x, walker->y + 12)));
  EXPECT_EQ(walker->sprite_index->name, "spr_walker_3_down_stand");
  ASSERT_NE(rescuer->sprite_index, nullptr);
  EXPECT_TRUE(shows_sprite(shot, placed(rescuer->sprite_index->name, 0, rescuer->x, rescuer->y + 12)));
  const char* look = frame::sprite_name(monster->look_sprite());
  ASSERT_NE(look, nullptr) << "kind 3 has a creature look";
  EXPECT_TRUE(shows_sprite(shot, placed(look, 0, monster->x, monster->y + 12, DO_Monster::kLookScale)));
  EXPECT_EQ(plain->look_sprite(), -1);
  const std::string figure = std::string("spr_monster_walk_") +
                             (const char*[]){"right", "up", "left", "down"}[static_cast<int>(plain->direction) / 90];
  EXPECT_TRUE(shows_sprite(shot, placed(figure, 0, plain->x, plain->y + 12)));
}

}  // namespace
