/*
 * Generates a floor in stages that must run in the order size_floor, stamp, link. Stamping
 * dereferences the grid that sizing creates, and linking reads the models and the per-screen
 * choices that stamping leaves behind.
 */
#include "dungeon/floor_build.h"

#include <cstddef>
#include <utility>

#include "dungeon/floor_frame.h"

namespace dungeon {

FloorBuild::FloorBuild(int dungeon, int floor, int objects, int minimap)
    : dungeon_(dungeon), floor_(floor), objects_(objects), minimap_(minimap) {}

void FloorBuild::size_floor() {
  size_ = floor_size_on_generation(floor_);
  write_floor_size(minimap_, size_);
  grid_.emplace(size_.w, size_.h);
  lay_floor_frame(*grid_);
}

void FloorBuild::stamp(plat::Random& rng) { stamp(admitted_room_models(dungeon_, floor_), rng); }

void FloorBuild::stamp(std::vector<RoomModel> models, plat::Random& rng) {
  // The models are kept as a member because link later takes pointers into this vector, using the
  // indices found in stamped_.
  models_ = std::move(models);
  stamped_ = stamp_rooms(*grid_, models_, rng);
  write_decors(objects_, stamped_.decors);
}

void FloorBuild::link(plat::Random& rng) {
  std::vector<const RoomModel*> screen_models;
  screen_models.reserve(stamped_.screen_model.size());
  // A negative index means a screen without a model; it becomes null so that the list stays
  // aligned with the screens.
  for (int m : stamped_.screen_model)
    screen_models.push_back(m >= 0 ? &models_[static_cast<std::size_t>(m)] : nullptr);
  links_ = link_screens(*grid_, screen_models, rng);
  write_links(minimap_, links_);
}

}  // namespace dungeon
