/*
 * Joins the walker's state into JSON by hand with no escaping, which holds only while numbers and
 * true or false are the values put in.
 */
#include "dungeon/walker_dump.h"

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/dungeon_chara.h"
#include "dungeon/floor_figures.h"

namespace dungeon {

std::string walker_dump_json() {
  const objDungeonChara* w = dungeon_walker();
  if (!w) return "null";
  const Cell c = grid_cell_at(w->dest_x_, w->dest_y_);
  return "{\"cell\":{\"x\":" + std::to_string(c.x) + ",\"y\":" + std::to_string(c.y) +
         "},\"direction\":" + std::to_string(main_facing(w->direction)) +
         ",\"frozen\":" + (w->frozen() ? "true" : "false") + "}";
}

}  // namespace dungeon
