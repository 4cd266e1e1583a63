#pragma once
#include <string>

#include "frame/boton.h"

namespace dungeon {

// What the world map's area bar says about an area.
struct MapAreaTexts {
  std::string level;  // the area label, or the shop's title
  std::string kind;   // the kind text ("" for the shop)
  std::string name;   // the area name, or "locked"
  std::string icon;   // the kind's icon, or the lock
};

// The area bar's texts for an area: a locked area shows its label, an
// unknown kind, the lock and "locked"; the open shop its title, its icon
// and its name; any other open area its label, kind text, kind icon and
// name.
MapAreaTexts map_area_texts(int world, int area);

// The bar at the bottom centre of the world map naming the area the avatar
// stands on: the bar image, the kind icon at its left, the area label and
// the kind text on the upper line, the area name below and the go icon at
// its right. It fades in and out by 0.05 a unit; a tap sends its command
// to its owner under the family's rules.
class BotonMapAction : public frame::Boton {
 public:
  ZL_KIND(BotonMapAction)

  std::string str_zone_level, str_zone_kind, str_zone_name;
  const plat::Sprite* icon_zone = nullptr;

  void on_draw_gui() override;

 protected:
  void vanish_step() override;
};

// Makes the area bar for `owner` with an area's texts and the go icon,
// sending `command` when tapped.
BotonMapAction* boton_map_action_new(plat::InstanceId owner, const MapAreaTexts& texts, const std::string& command);

}  // namespace dungeon
