#pragma once
#include <optional>
#include <vector>

#include "dungeon/coin_scatter.h"
#include "dungeon/floor_grid.h"
#include "dungeon/floor_size.h"
#include "dungeon/room_model.h"
#include "dungeon/room_stamping.h"
#include "dungeon/screen_linking.h"
#include "platform/random.h"

namespace dungeon {

// A new floor while it is being generated, stage by stage, without any
// object of the room: the floor builder runs one stage a frame (coins a few
// seeds a frame) and turns what each stage leaves into tiles and objects.
// The records go to the floor's objects record and minimap record (map ids).
class FloorBuild {
 public:
  FloorBuild(int dungeon, int floor, int objects, int minimap);

  // Sizes the floor (recording in the control flags that a deeper floor is
  // being generated), stores its size in the minimap record and lays the
  // grid with its separators and frame.
  void size_floor();
  // Stamps a model of the floor's admitted templates into every screen and
  // collects the candidates; the decorations go to the objects record.
  void stamp(plat::Random& rng);
  // The same from a given set of models (a test's or a benchmark's own).
  void stamp(std::vector<RoomModel> models, plat::Random& rng);
  // Links the screens and stores the links in the minimap record.
  void link(plat::Random& rng);

  int floor() const { return floor_; }
  const FloorSize& size() const { return size_; }
  bool tutorial() const { return size_.tutorial; }
  FloorGrid& grid() { return *grid_; }
  const FloorGrid& grid() const { return *grid_; }
  bool has_grid() const { return grid_.has_value(); }
  StampedFloor& stamped() { return stamped_; }
  const std::vector<ScreenLink>& links() const { return links_; }
  int objects() const { return objects_; }
  int minimap() const { return minimap_; }

 private:
  int dungeon_;
  int floor_;
  int objects_;
  int minimap_;
  FloorSize size_;
  std::optional<FloorGrid> grid_;
  std::vector<RoomModel> models_;
  StampedFloor stamped_;
  std::vector<ScreenLink> links_;
};

}  // namespace dungeon
