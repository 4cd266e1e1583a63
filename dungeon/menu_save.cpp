/*
 * Writes the main save set and uses the tile's opacity to tell whether it may save.
 */
#include "dungeon/menu_save.h"

#include "dungeon/hooks.h"
#include "dungeon/menu_tiles.h"
#include "frame/boton.h"
#include "platform/runtime.h"
#include "startup/save_set.h"

namespace dungeon {

bool menu_save_main(plat::InstanceId save_entry, bool& main_saved) {
  auto* entry = dynamic_cast<frame::Boton*>(plat::rt().find(save_entry));
  if (!entry || entry->alpha_factor < 1) return false;
  // The tile is dimmed even when the write fails; the return value only says that a save was
  // tried.
  main_saved = startup::zl_game_save_all();
  entry->alpha_factor = kTileDimmed;
  if (hooks().force_uploads) hooks().force_uploads();
  return true;
}

}  // namespace dungeon
