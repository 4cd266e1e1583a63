/*
 * Keeps the home's decor as numbered entries in a keyed map whose id sits in the shared state.
 * decor_save rewrites the entries from the live pieces and decor_save_ext appends one, both
 * through store_piece, while the readers take any map id and clamp whole-number fields.
 * home_layout_create has to come before the writers, since they all work on the map that record()
 * names.
 */
#include "gamedata/home_layout.h"

#include <algorithm>
#include <array>

#include "frame/keyed_map.h"
#include "gamedata/decor_storage.h"
#include "gamedata/decor_table.h"
#include "gamedata/home_objects.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/runtime.h"

namespace gamedata {

namespace {

// Looked up on each use, because home_layout_create hands this field to renew_map, which may
// change the id.
int record() { return state().refuge_decor_map; }

void store_piece(int i, int kind, int id, double x, double y) {
  frame::zl_map_add(record(), key_of(i, "_id"), id);
  frame::zl_map_add(record(), key_of(i, "_kind"), kind);
  frame::zl_map_add(record(), key_of(i, "_x"), x);
  frame::zl_map_add(record(), key_of(i, "_y"), y);
}

// Reads a field back as a whole number and stores it so.
void store_whole(const char* key) { frame::zl_map_add(record(), key, frame::zl_map_find_int(record(), key, 0)); }

// A whole-number field kept within [lo, hi]; a record from the server may
// hold anything, and NaN reads as lo.
int read_whole(int map, const std::string& key, double def, double lo = -1e9, double hi = 1e9) {
  const double v = frame::zl_map_find_int(map, key, def);
  // The range test comes before the cast, since converting NaN or an oversized double to int is
  // undefined. For decor_n, 800 gives 500 and -3 gives 0.
  return v >= lo ? static_cast<int>(std::min(v, hi)) : static_cast<int>(lo);
}

double read_real(int map, const std::string& key, double def) { return frame::zl_map_find(map, key, def).real(); }

// What a new game owns and where its starter pieces stand.
struct StoredPiece {
  int kind, id;
  double units;
};
constexpr std::array<StoredPiece, 4> kStarterStorage = {{
    {kDecorCurtain, 0, 1}, {kDecorCarpet, 2, 1}, {kDecorCarpet, 0, 1}, {kDecorPlant, 0, 1}}};

struct PlacedPiece {
  int kind, id;
  double x, y;
};
// These are not taken out of kStarterStorage: a new game has one plant 0 stored and another set
// out.
constexpr std::array<PlacedPiece, 5> kStarterLayout = {{{kDecorFurniture, 1, 439, 143},
                                                        {kDecorFurniture, 0, 246, 143},
                                                        {kDecorToy, 0, 345, 233},
                                                        {kDecorToy, 1, 416, 143},
                                                        {kDecorPlant, 0, 317, 143}}};

}  // namespace

void home_layout_create() { renew_map(state().refuge_decor_map); }

// Empties the map but keeps its id; without a map it does nothing.
void home_layout_clear() {
  if (plat::KeyedMap* m = plat::map_get(record())) m->clear();
}

void decor_save() {
  // Without a record or a running room there is nothing to save, and the stored layout stays as it
  // was.
  if (!plat::map_exists(record()) || !plat::Runtime::has_current()) return;
  store_whole("carpet_id");
  store_whole("curtain_id");
  int n = 0;
  plat::rt().each<objDecoradoMovible>([&n](objDecoradoMovible& piece) {
    store_piece(n, piece.myKind, piece.myID, piece.x, piece.y);
    ++n;
  });
  // Readers stop at this count, which hides entries left over from a longer layout.
  frame::zl_map_add(record(), "decor_n", n);
}

void decor_save_ext(int kind, int id, double x, double y) {
  // The old count is the new piece's index, so a record without decor_n starts at 0.
  const int n = read_whole(record(), "decor_n", 0);
  store_piece(n, kind, id, x, y);
  frame::zl_map_add(record(), "decor_n", n + 1);
}

int home_layout_carpet(int map) { return read_whole(map, "carpet_id", 0); }
int home_layout_curtain(int map) { return read_whole(map, "curtain_id", 0); }
int home_layout_style(int map) { return read_whole(map, "refuge_style", 0); }

int home_layout_piece_count(int map) { return read_whole(map, "decor_n", 0, 0, kMaxLayoutPieces); }

// i is not checked here: callers keep it below home_layout_piece_count(map), as leftovers past the
// count can still be found.
LayoutPiece home_layout_piece(int map, int i) {
  return {read_whole(map, key_of(i, "_kind"), 0), read_whole(map, key_of(i, "_id"), 0),
          read_real(map, key_of(i, "_x"), -500), read_real(map, key_of(i, "_y"), -500)};
}

void decor_start_new_game() {
  decor_storage_clear();
  for (const StoredPiece& p : kStarterStorage) decor_add(p.kind, p.id, p.units);
  // Has to precede the decor_save_ext calls, which append: from an empty record the five pieces
  // get indexes 0 to 4 and decor_n ends at 5. Clearing also drops refuge_style, which then reads
  // as 0.
  home_layout_clear();
  frame::zl_map_add(record(), "carpet_id", 0);
  frame::zl_map_add(record(), "curtain_id", 0);
  for (const PlacedPiece& p : kStarterLayout) decor_save_ext(p.kind, p.id, p.x, p.y);
}

}  // namespace gamedata
