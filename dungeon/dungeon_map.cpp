/*
 * Shows the minimap from a layout computed once in on_create, so drawing never goes back to the
 * minimap record. Draw order is stacking order: crossed links lie under the screens, marks go over
 * both, and the avatar comes last. The corner button made in on_opened reports back through custom
 * event 10, which closes the overlay.
 */
#include "dungeon/dungeon_map.h"

#include "dungeon/menu_tiles.h"
#include "frame/obj_menu_bar.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/assets.h"
#include "platform/draw.h"
#include "platform/runtime.h"
#include "startup/state.h"

namespace dungeon {

namespace {

constexpr double kHalfScale = 0.5;
constexpr const char* kVisitedScreen = "spr_minimap_visited";
constexpr const char* kUnvisitedScreen = "spr_minimap_unvisited";
constexpr const char* kLink = "spr_minimap_link";

// Draws with smoothing off for as long as it lives, then puts it back.
class Unsmoothed {
 public:
  // The initialiser runs before the body, so was_ holds the setting found on entry and not the one
  // just made.
  Unsmoothed() : was_(plat::draw::interpolation()) { plat::draw::set_interpolation(false); }
  ~Unsmoothed() { plat::draw::set_interpolation(was_); }
  // A copy would put the setting back a second time, when its own life ends.
  Unsmoothed(const Unsmoothed&) = delete;
  Unsmoothed& operator=(const Unsmoothed&) = delete;

 private:
  bool was_;
};

}  // namespace

const char* minimap_mark_sprite(MinimapMark mark) {
  switch (mark) {
    case MinimapMark::Chest: return "spr_minimap_chest";
    case MinimapMark::Egg: return "spr_minimap_egg";
    case MinimapMark::Stairs: return "spr_minimap_stairs";
  }
  // Reached only by a value outside the three named marks, such as one cast from a number; it is
  // then drawn as a chest.
  return "spr_minimap_chest";
}

void DungeonMap::on_create() {
  FloorOverlay::on_create();
  layout = read_minimap(gamedata::state().minimap_data, plat::rt().gui_width() / 2);
  frame::set_onbar(frame::system_string_get("s_dungeon_map"));
}

void DungeonMap::on_opened() {
  menu_corner_button_new(id, depth, Corner::Right, "spr_icon_cancel", "mnClose");
  ok = 1;
}

void DungeonMap::on_user_event(int n) {
  // The compared text must stay the same as the value given to the corner button in on_opened, or
  // the button no longer closes the map.
  if (n == 10 && taking_commands() && valueReturn.str() == "mnClose") close();
}

void DungeonMap::on_draw_gui() {
  draw_backdrop();
  const plat::Sprite* link = plat::sprite(kLink);
  for (const MinimapLink& l : layout.links)
    if (l.visited) plat::draw::sprite(link, 0, l.gui_x, l.gui_y, kHalfScale, kHalfScale, l.angle, 0xFFFFFF, alpha);
  const plat::Sprite* visited = plat::sprite(kVisitedScreen);
  const plat::Sprite* unvisited = plat::sprite(kUnvisitedScreen);
  for (const MinimapScreen& s : layout.screens)
    plat::draw::sprite(s.visited ? visited : unvisited, 0, s.gui_x, s.gui_y, kHalfScale, kHalfScale, 0, 0xFFFFFF,
                       alpha);
  // Lives until the function returns, so it covers the marks and the avatar. The links and screens
  // above are drawn at half scale under whatever smoothing was already set.
  const Unsmoothed sharp;
  for (const MinimapScreen& s : layout.screens)
    for (const MinimapMarkPlace& m : s.marks)
      plat::draw::sprite(plat::sprite(minimap_mark_sprite(m.mark)), 0, m.gui_x, m.gui_y, 1, 1, 0, 0xFFFFFF, alpha);
  if (layout.avatar_shown)
    plat::draw::sprite(plat::sprite(kMinimapAvatars), startup::state().chara_version, layout.avatar_gui_x,
                       layout.avatar_gui_y, 1, 1, 0, 0xFFFFFF, alpha);
}

DungeonMap* dungeon_map_open(plat::InstanceId owner, const std::string& answer) {
  auto* map = plat::rt().create<DungeonMap>(0, 0);
  map->myCTRL = owner;
  map->valueToMenu = answer;
  return map;
}

}  // namespace dungeon
