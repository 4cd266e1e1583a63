#pragma once
#include <cstddef>
#include <vector>

#include "platform/instance.h"
#include "platform/room.h"

namespace dungeon {

// The builder of the shrine room: it turns the hand-made room into a
// playable floor. Over a few frames it builds the walk grid from the room's
// tiles (200 a frame), puts the walker and the stairs on their markers,
// lights the pillars of a shrine already prayed at, blocks their cells,
// offers the shrine's one-time reward in a chest until it has been taken,
// and then hands the floor to play. Nothing of it is stored: every visit,
// and every restart of the room, builds it afresh.
class objPredefLevelGenerator : public plat::Instance {
 public:
  ZL_KIND(objPredefLevelGenerator)
  // The frame timers of its stages.
  static constexpr int kListTimer = 0;
  static constexpr int kTileTimer = 1;
  static constexpr int kPlaceTimer = 2;
  static constexpr int kStartTimer = 5;
  // Tiles read into the walk grid per frame.
  static constexpr std::size_t kTilesPerRun = 200;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_draw() override {}

  // How many of the room's listed tiles are in the walk grid so far.
  std::size_t tiles_done() const { return next_tile_; }
  std::size_t tiles_listed() const { return tiles_.size(); }

 private:
  void list_tiles();
  void mark_tiles();
  void place_objects();
  void start_floor();

  std::vector<plat::Tile> tiles_;
  std::size_t next_tile_ = 0;
  plat::InstanceId cover_ = plat::kNoone;
};

}  // namespace dungeon
