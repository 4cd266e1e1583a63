#pragma once
#include <string>

#include "platform/instance.h"

namespace dungeon {

// A decorative Zorlet on the world map: it walks the map path it was
// given over and over at `df_speed` a unit, turned the way it goes, and is
// drawn in depth order as if it stood `elevation` units lower. Only the
// room's data places one.
class ZorletMap : public plat::Instance {
 public:
  ZL_KIND(ZorletMap)

  double df_speed = 1;
  double elevation = 0;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  // Room data: "elevation", "speed", "path" (a map path asset to walk,
  // starting over at its end) and "kind" (the Zorlet kind it looks like).
  void set_field(const std::string& name, const plat::Value& value) override;

  // Walks a map path asset from its start, again and again.
  void follow(int path_asset);
  // Takes the look of a Zorlet kind (its first stage, first version).
  void look_like(int kind);
};

// Sets a map figure's elevation, the depth offset it is drawn with.
void set_elevation(ZorletMap& figure, double elevation);

}  // namespace dungeon
