#pragma once
#include <string>

#include "dungeon/floor_overlay.h"
#include "dungeon/minimap_layout.h"

namespace dungeon {

// The minimap over a generated floor: the floor's screens on a grid, the
// visited ones lit, the links the walker has crossed between them, the
// chests, eggs and stairs seen and not yet taken as marks on their
// screens, and the walker's avatar on its screen. Everything is read from
// the minimap record when it opens; the marks and the avatar are drawn
// without smoothing. Its one button closes it, as does a plain tap
// outside the header box; closing answers the opener `valueToMenu`.
class DungeonMap : public FloorOverlay {
 public:
  ZL_KIND(DungeonMap)

  // The floor as read at opening.
  MinimapLayout layout;

  // Reads the record and names the minimap in the status bar.
  void on_create() override;
  // The commands (custom event 10).
  void on_user_event(int n) override;
  // The backdrop, the crossed links, the screens, the marks and the avatar.
  void on_draw_gui() override;

 private:
  void on_opened() override;
};

// The sprite of each mark.
const char* minimap_mark_sprite(MinimapMark mark);
// The avatars' strip, one frame per avatar.
inline constexpr const char* kMinimapAvatars = "spr_minimap_avatars";

// Opens the minimap over `owner`, which is answered `answer` on closing.
DungeonMap* dungeon_map_open(plat::InstanceId owner, const std::string& answer = "mnZLClose");

}  // namespace dungeon
