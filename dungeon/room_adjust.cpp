/*
 * Updates what depends on the screen the walker is heading for. room_adjust_instances2 works out
 * that screen once and hands it to the minimap notes and to the culling; between them the
 * monsters' destinations are recorded, and stale festival coins go last. The results live in two
 * shared keyed maps, the minimap data and the dungeon objects record.
 */
#include "dungeon/room_adjust.h"

#include <cmath>
#include <string>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_makers.h"
#include "dungeon/markers.h"
#include "dungeon/state.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/runtime.h"

namespace dungeon {

namespace {

std::string screen_key(Cell s) { return std::to_string(s.x) + "_" + std::to_string(s.y); }

// The minimap notes the screen entered and the link crossed from the last.
void note_screen(Cell s) {
  // current_x and current_y still hold the previous screen here, so they must be read before they
  // are overwritten below. On a map without them the previous screen counts as 0, 0.
  const int minimap = gamedata::state().minimap_data;
  const Cell was{frame::zl_map_find_whole(minimap, "current_x", 0),
                 frame::zl_map_find_whole(minimap, "current_y", 0)};
  if (!(was == s)) {
    const plat::Value* link = nullptr;
    // Going from screen (1, 2) to (2, 2) looks up "1_2_2_2_link". The value found there names the
    // link whose visited key is set; neighbours without such a key mark no link.
    if (const plat::KeyedMap* m = plat::map_get(minimap)) link = m->find(screen_key(was) + "_" + screen_key(s) + "_link");
    if (link) frame::zl_map_add(minimap, plat::Value(link->number()).str() + "_link_visited", 1);
  }
  frame::zl_map_add(minimap, "current_x", s.x);
  frame::zl_map_add(minimap, "current_y", s.y);
  frame::zl_map_add(minimap, screen_key(s) + "_visited", 1);
}

void store_monster_destinations() {
  const int objects = state().dungeon_objects_map;
  plat::rt().each<DO_Monster>([objects](DO_Monster& m) {
    const std::string k = "monster_" + std::to_string(m.map_id);
    frame::zl_map_add(objects, k + "_x", m.dest_x_);
    frame::zl_map_add(objects, k + "_y", m.dest_y_);
  });
}

bool is_culled_kind(const plat::Instance& i) {
  return dynamic_cast<const DO_DungeonElement*>(&i) || dynamic_cast<const DM_Decor*>(&i);
}

// Keeps active only the floor objects of the 3 x 3 screens round screen s,
// the stairs and the event chest.
void cull_round(Cell s) {
  // The window starts one screen before s and spans three, so s.x = 4 covers columns 3 to 5. At
  // the floor's edge it simply reaches past the frame, where no special case is needed.
  const double left = kFrameCellsX * kCellPixels + kScreenPitchW * kCellPixels * (s.x - 1);
  const double top = kFrameCellsY * kCellPixels + kScreenPitchH * kCellPixels * (s.y - 1);
  const double w = 3 * kScreenPitchW * kCellPixels, h = 3 * kScreenPitchH * kCellPixels;
  const plat::InstanceId event_chest = state().event_chest_id;
  plat::Runtime& rt = plat::rt();
  // Everything culled goes inactive first and the window is then switched back on; in the reverse
  // order nothing would stay active.
  rt.deactivate_all(is_culled_kind);
  rt.activate_all([&](const plat::Instance& i) {
    if (!is_culled_kind(i)) return false;
    if (dynamic_cast<const DO_Stairs*>(&i) || (event_chest != plat::kNoone && i.id == event_chest)) return true;
    return i.x >= left && i.x < left + w && i.y >= top && i.y < top + h;
  });
}

// Festival coins of a festival other than the one joined now go.
void drop_stale_festival_coins() {
  const int joined = frame::state().current_dateevent;
  const int objects = state().dungeon_objects_map;
  plat::rt().each<DO_Coin>([&](DO_Coin& c) {
    // A negative event_coin marks a coin of no festival, which stays. The toDie test keeps a coin
    // that is already fading from being started again on the next screen change.
    if (c.event_coin < 0 || c.event_coin == joined || c.toDie) return;
    c.toDie = 1;
    if (plat::KeyedMap* m = plat::map_get(objects)) {
      for (const char* field : {"_x", "_y", "_value", "_event"}) m->erase("coin_" + std::to_string(c.map_id) + field);
    }
    c.on_user_event(DO_DungeonElement::kFadeOutEvent);
  });
}

}  // namespace

Cell screen_at_pixel(double x, double y) {
  const Cell c = grid_cell_at(x, y);
  // Plain integer division rounds toward zero and would put cell -1 on screen 0; rounding down
  // gives screen -1.
  const auto div_down = [](int a, int b) { return static_cast<int>(std::floor(static_cast<double>(a) / b)); };
  return {div_down(c.x, kScreenPitchW), div_down(c.y, kScreenPitchH)};
}

void room_adjust_instances2() {
  const objDungeonChara* walker = dungeon_walker();
  if (!walker) return;
  const Cell s = screen_at_pixel(walker->dest_x_, walker->dest_y_);
  // With a shrine id of 0 or more the minimap is left untouched, while the other steps still run.
  if (gamedata::state().current_shrine_id < 0) note_screen(s);
  store_monster_destinations();
  cull_round(s);
  drop_stale_festival_coins();
}

}  // namespace dungeon
