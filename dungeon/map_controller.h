#pragma once
#include "frame/owner.h"

namespace dungeon {

// The world map's controller as its places, area buttons and avatar see
// it: the owner of the command protocol whose `ok`, `moving` and `p_move`
// they obey and to which they send their commands ("lv" + area,
// "displayMap", "mnNewAreaDone"). The map screen's controller is one.
class MapController : public frame::Owner {
 public:
  ZL_KIND(MapController)
};

// The room's map controller, or -1 when there is none.
plat::InstanceId map_controller_id();

}  // namespace dungeon
