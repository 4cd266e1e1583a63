/*
 * Keeps the sprite number of each festival coin kind in a keyed map, which db_dateevent_create
 * fills and dateevent_get_sprite reads with the ordinary coin as its default.
 */
#include "gamedata/date_events.h"

#include <iterator>

#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace gamedata {

namespace {

// Coin kinds with a picture of their own (one festival coin kind so far).
struct DateEventRow {
  int coin_kind;
  const char* coin_sprite;
};
constexpr DateEventRow kDateEvents[] = {{0, "spr_do_festival_coin"}};

}  // namespace

void db_dateevent_create() {
  auto& st = state();
  // The id is overwritten next, so a second run would leak the old map without this.
  plat::map_destroy(st.dateevent_map);
  st.dateevent_map = plat::map_create();
  for (const auto& row : kDateEvents)
    frame::zl_map_add(st.dateevent_map, std::to_string(row.coin_kind) + "_coin_sprite",
                      plat::Value(frame::sprite_id(row.coin_sprite)));
  st.game_dateevents = static_cast<int>(std::size(kDateEvents));
}

int dateevent_get_sprite(int coin_kind) {
  // Looked up on the first call and then kept, so the number found at that moment serves for the
  // rest of the process.
  static const int ordinary = frame::sprite_id("spr_do_coin");
  return static_cast<int>(
      frame::zl_map_find_int(state().dateevent_map, std::to_string(coin_kind) + "_coin_sprite", ordinary));
}

int get_festival_icon(int icon_id) {
  return frame::sprite_id(icon_id == 0 ? "spr_icon_festival_first" : "spr_icon_festival");
}

}  // namespace gamedata
