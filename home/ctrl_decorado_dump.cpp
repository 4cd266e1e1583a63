/*
 * Builds the decor section of the state dump as one JSON object. The storage half asks the decor
 * storage for each kind's entries in turn, the layout half reads one home layout record, and both
 * pass their figures through the same number formatter. The text is pieced together by hand, so
 * the brackets and commas of each helper must match what decor_dump_json wraps around them.
 */
#include "home/ctrl_decorado_dump.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_layout.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/state_dump.h"

namespace home {

namespace {

// A number as JSON: whole numbers without a fraction, others to six places;
// a value JSON cannot hold is null.
std::string number(double v) {
  // printf would write nan or inf here, and one such word makes the whole dump unreadable as JSON.
  if (!std::isfinite(v)) return "null";
  char buf[40];
  // 3.0 becomes 3 and 2.5 becomes 2.500000.
  if (v == std::floor(v) && std::fabs(v) < 1e15) std::snprintf(buf, sizeof buf, "%.0f", v);
  else std::snprintf(buf, sizeof buf, "%.6f", v);
  return buf;
}

// One kind's storage: counted kinds as {"id", "units"} entries, curtains and
// carpets as their ids, in storage order.
std::string storage_json(int kind) {
  // The list may be null; the loop condition tests for that, and the kind then shows as [].
  const plat::ValueList* ids = plat::list_get(gamedata::decor_get_inventory(kind));
  std::string out = "[";
  for (int i = 0; ids && i < ids->size(); ++i) {
    const double id = ids->at(i).number();
    if (i > 0) out += ",";
    out += gamedata::decor_kind_counted(kind)
               ? "{\"id\":" + number(id) + ",\"units\":" +
                     number(gamedata::decor_get_units(kind, static_cast<int>(id))) + "}"
               : number(id);
  }
  return out + "]";
}

std::string layout_json() {
  // Reads the player's own record directly, so the dump does not follow a visit.
  const int record = gamedata::state().refuge_decor_map;
  std::string pieces = "[";
  const int n = gamedata::home_layout_piece_count(record);
  for (int i = 0; i < n; ++i) {
    const gamedata::LayoutPiece p = gamedata::home_layout_piece(record, i);
    if (i > 0) pieces += ",";
    pieces += "{\"kind\":" + number(p.kind) + ",\"id\":" + number(p.id) + ",\"x\":" + number(p.x) +
              ",\"y\":" + number(p.y) + "}";
  }
  return "{\"carpet_id\":" + number(gamedata::home_layout_carpet(record)) +
         ",\"curtain_id\":" + number(gamedata::home_layout_curtain(record)) +
         ",\"refuge_style\":" + number(gamedata::home_layout_style(record)) + ",\"pieces\":" + pieces + "]}";
}

}  // namespace

std::string decor_dump_json() {
  std::string storage = "{";
  for (int kind = 0; kind < gamedata::kDecorKinds; ++kind) {
    if (kind > 0) storage += ",";
    storage += plat::json_quote(gamedata::decor_text_word(kind)) + ":" + storage_json(kind);
  }
  return "{\"storage\":" + storage + "},\"layout\":" + layout_json() + "}";
}

// Hands over the function itself, not its result, so no JSON is built at this point.
void register_decor_dump() { plat::state_dump_add("decor", decor_dump_json); }

}  // namespace home
