#pragma once
// A stored floor as the generator leaves it: a floor of the given size laid,
// stamped from the synthetic models and linked, its coins scattered, and
// every other kind placed on its candidate cells with values drawn from a
// fixed seed; the objects and minimap records filled through their writers.
#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_frame.h"
#include "dungeon/floor_records.h"
#include "dungeon/floor_size.h"
#include "dungeon/room_stamping.h"
#include "dungeon/screen_linking.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"
#include "platform/random.h"
#include "tests/dungeon/synthetic_rooms.h"

namespace sample {

// The tile set the synthetic models' tiles are stored under: one the game
// has, so a restore accepts them.
inline constexpr int kStoredTileSet = 13;

struct Floor {
  dungeon::FloorSize size;
  int room_w_px = 0;
  int room_h_px = 0;
  std::vector<dungeon::FloorTile> tiles;
  int objects = -1;
  int minimap = -1;
};

// The centre pixel of the k-th candidate of a kind (cycling), where an
// object placed there stands.
inline dungeon::Cell spot(const dungeon::StampedFloor& s, dungeon::Spot kind, int k) {
  const auto& cells = s.candidates_of(kind);
  return dungeon::FloorGrid::cell_centre(cells[static_cast<std::size_t>(k) % cells.size()]);
}

inline void place_objects(const dungeon::StampedFloor& s, int objects, int screens, plat::Random& rng) {
  using namespace dungeon;
  const int chests = 2 + screens / 4;
  for (int n = 0; n < chests; ++n) {
    const bool event = n == 0;
    const int amount = static_cast<int>(rng.integer_range(1, 9));
    write_chest_record(objects, n,
                       {spot(s, Spot::Chest, n), event ? 2 : static_cast<int>(rng.integer_range(0, 3)),
                        static_cast<int>(rng.integer(40)), amount, event ? 5 : -1, event ? 0 : 1, n % 3 == 0});
  }
  write_count(objects, "chests", chests);
  const int eggs = 1 + screens / 10;
  for (int n = 0; n < eggs; ++n)
    write_egg_record(objects, n, {spot(s, Spot::Egg, n), static_cast<int>(rng.integer(19)), n % 2, 0});
  write_count(objects, "eggs", eggs);
  const int monsters = 2 + screens / 2;
  for (int n = 0; n < monsters; ++n) {
    MonsterRecord m;
    m.pos = spot(s, Spot::Monster, n);
    m.team_members = 1 + n % 2;
    for (int k = 0; k < m.team_members; ++k)
      m.members[k] = {static_cast<int>(rng.integer(19)), static_cast<int>(rng.integer(1)), 0,
                      static_cast<int>(rng.integer_range(3, 40)), k};
    write_monster_record(objects, n, m);
  }
  write_count(objects, "monsters", monsters);
  const RescuerRecord rescuers[] = {{spot(s, Spot::Npc, 0), 3, 1, 80412, "\xC3\x8D\xC3\xB1igo \"Z\"", 0, 2, 1},
                                    {spot(s, Spot::Npc, 1), 7, 0, 4, "Marta", -2, 0, 3}};
  for (int n = 0; n < 2; ++n) write_rescuer_record(objects, n, rescuers[n]);
  write_count(objects, "npcs", 2);
  write_rock_record(objects, {spot(s, Spot::Rock, 0), 1});
  write_count(objects, "rocks", 1);
  for (int n = 0; n < 2; ++n)
    write_crystal_record(objects, n, {spot(s, Spot::Chroma, n), static_cast<int>(rng.integer_range(1, 1999999999))});
  write_count(objects, "chromacrystals", 2);
  const Cell chara = spot(s, Spot::CharaPos, 0);
  const Cell stairs = spot(s, Spot::Chest, chests);
  for (const auto& [key, v] : {std::pair{"chara_x", chara.x}, {"chara_y", chara.y}, {"stairs_x", stairs.x},
                               {"stairs_y", stairs.y}})
    frame::zl_map_add(objects, key, v);
}

// A whole stored floor of floor number `floor` (floors above 1 and 2 taken
// as generated), laid from `seed`.
inline Floor make_floor(int floor, uint64_t seed) {
  using namespace dungeon;
  static const std::vector<RoomModel> models = {synthetic::walled_room(0), synthetic::walled_room(1),
                                                synthetic::walled_room(2, {{5}, {2, 12}, {3}, {9, 14}})};
  plat::Random rng;
  rng.seed(seed);
  Floor f;
  f.size = floor_size_for(floor, true, true);
  FloorGrid grid(f.size.w, f.size.h);
  lay_floor_frame(grid);
  const StampedFloor stamped = stamp_rooms(grid, models, rng);
  std::vector<const RoomModel*> per_screen;
  for (int pick : stamped.screen_model) per_screen.push_back(&models[pick]);
  const auto links = link_screens(grid, per_screen, rng);
  const auto& seeds = stamped.candidates_of(Spot::Coin);
  CoinScatter scatter(seeds, static_cast<int>(seeds.size()), floor, {});
  scatter.run_all(grid, rng);

  f.objects = plat::map_create();
  f.minimap = plat::map_create();
  write_coins(f.objects, scatter.coins());
  write_decors(f.objects, stamped.decors);
  write_count(f.objects, "decors", static_cast<int>(stamped.decors.size()));
  place_objects(stamped, f.objects, f.size.w * f.size.h, rng);
  write_floor_size(f.minimap, f.size);
  write_links(f.minimap, links);
  for (const auto& [key, v] : {std::pair{"current_x", 0}, {"current_y", 0}, {"0_0_visited", 1}, {"0_0_chests", 2}})
    frame::zl_map_add(f.minimap, key, v);

  f.room_w_px = grid.room_width() * kCellPixels;
  f.room_h_px = grid.room_height() * kCellPixels;
  f.tiles = grid.tiles();
  for (FloorTile& t : f.tiles)
    if (t.set == 1) t.set = kStoredTileSet;
  return f;
}

}  // namespace sample
