/*
 * Turns a constant list of pieces into one keyed map per kind and answers lookups from those maps.
 * decor_load resolves asset names to sprite numbers and stores them with the price under keys made
 * of the id and a field name, such as "3_price"; the getters build the same keys. Whether a piece
 * exists is judged by its stored sprite, so decor_exists depends on decor_load having run. Names
 * and descriptions are not in the maps: their UI text keys are composed from a word for the kind
 * and the id.
 */
#include "gamedata/decor_table.h"

#include <array>

#include "frame/asset_registry.h"
#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "gamedata/record_maps.h"
#include "gamedata/state.h"

namespace gamedata {

namespace {

// One piece: its prices and the asset names of its pictures. Floor pieces
// share collision shapes (furniture 0-2, toys 0-1); curtains and carpets
// have none.
struct DecorRow {
  int kind;
  int id;
  double price;
  const char* sprite;
  const char* icon;
  const char* mask;
};

// An id is unique just within its kind. It forms both the map keys and the text keys, so
// renumbering a row also changes which name and description the piece shows.
constexpr std::array<DecorRow, 19> kDecorRows = {{
    {kDecorFurniture, 0, 1200, "spr_decor_furniture_0", "spr_decor_icon_furniture_0", "spr_decor_mask_furniture"},
    {kDecorFurniture, 1, 1050, "spr_decor_furniture_1", "spr_decor_icon_furniture_1", "spr_decor_mask_furniture"},
    {kDecorFurniture, 2, 2100, "spr_decor_furniture_2", "spr_decor_icon_furniture_2", "spr_decor_mask_furniture"},
    {kDecorFurniture, 3, 2500, "spr_decor_furniture_3", "spr_decor_icon_furniture_3", "spr_decor_mask_furniture_3"},
    {kDecorFurniture, 4, 2750, "spr_decor_furniture_4", "spr_decor_icon_furniture_4", "spr_decor_mask_furniture_4"},
    {kDecorFurniture, 5, 3100, "spr_decor_furniture_5", "spr_decor_icon_furniture_5", "spr_decor_mask_furniture_5"},
    {kDecorPlant, 0, 500, "spr_decor_plant_0", "spr_decor_icon_plant_0", "spr_decor_mask_plant_0"},
    {kDecorToy, 0, 190, "spr_decor_toy_0", "spr_decor_icon_toy_0", "spr_decor_mask_toy"},
    {kDecorToy, 1, 190, "spr_decor_toy_1", "spr_decor_icon_toy_1", "spr_decor_mask_toy"},
    {kDecorToy, 2, 8000, "spr_decor_toy_2", "spr_decor_icon_toy_2", "spr_decor_mask_toy_2"},
    {kDecorToy, 3, 650, "spr_decor_toy_3", "spr_decor_icon_toy_3", "spr_decor_mask_toy_3"},
    {kDecorCurtain, 0, 150, "spr_decor_curtain_0", "spr_decor_icon_curtain_0", nullptr},
    {kDecorCurtain, 1, 420, "spr_decor_curtain_1", "spr_decor_icon_curtain_1", nullptr},
    {kDecorCurtain, 2, 1350, "spr_decor_curtain_2", "spr_decor_icon_curtain_2", nullptr},
    {kDecorCarpet, 0, 90, "spr_decor_carpet_0", "spr_decor_icon_carpet_0", nullptr},
    {kDecorCarpet, 1, 150, "spr_decor_carpet_1", "spr_decor_icon_carpet_1", nullptr},
    {kDecorCarpet, 2, 720, "spr_decor_carpet_2", "spr_decor_icon_carpet_2", nullptr},
    {kDecorCarpet, 3, 450, "spr_decor_carpet_3", "spr_decor_icon_carpet_3", nullptr},
    {kDecorCarpet, 4, 650, "spr_decor_carpet_4", "spr_decor_icon_carpet_4", nullptr},
}};

// Returns a reference so that decor_load can renew the map id held in the state. Any kind without
// a case gives the carpet table, which is why decor_get_map checks the kind first.
int& table_of(State& st, int kind) {
  switch (kind) {
    case kDecorFurniture: return st.decor_furniture_map;
    case kDecorPlant: return st.decor_plants_map;
    case kDecorToy: return st.decor_toys_map;
    case kDecorCurtain: return st.decor_curtain_map;
    default: return st.decor_carpet_map;
  }
}

// A null name leaves the field out, so a later read falls to its default: the mask of a curtain
// reads as -1.
void store_sprite(int table, int id, const char* field, const char* name) {
  if (name) frame::zl_map_add(table, key_of(id, field), frame::sprite_id(name));
}

int read_number(int kind, int id, const char* field, double def) {
  return frame::zl_map_find_whole(decor_get_map(kind), key_of(id, field), def);
}

}  // namespace

bool decor_kind_valid(int kind) { return kind >= kDecorFurniture && kind < kDecorKinds; }
// Relies on the counted kinds standing together from furniture to toy; a new counted kind has to
// fall within that range.
bool decor_kind_counted(int kind) { return kind >= kDecorFurniture && kind <= kDecorToy; }

void decor_load() {
  State& st = state();
  // All tables are renewed before the first row is added, so a second run starts empty. Renewing
  // inside the row loop would drop the earlier rows of the same kind.
  for (int kind = 0; kind < kDecorKinds; ++kind) renew_map(table_of(st, kind));
  for (const DecorRow& r : kDecorRows) {
    const int table = table_of(st, r.kind);
    store_sprite(table, r.id, "_sprite", r.sprite);
    store_sprite(table, r.id, "_mask", r.mask);
    store_sprite(table, r.id, "_icon", r.icon);
    frame::zl_map_add(table, key_of(r.id, "_price"), r.price);
  }
}

int decor_get_map(int kind) { return decor_kind_valid(kind) ? table_of(state(), kind) : -1; }

// Tests the sprite number and not the price, so a piece whose sprite is stored as a negative
// number counts as absent even though its price is there.
bool decor_exists(int kind, int id) { return decor_get_sprite(kind, id) >= 0; }

double decor_get_price(int kind, int id) {
  return frame::zl_map_find(decor_get_map(kind), key_of(id, "_price"), kNoDecorPrice).real();
}

int decor_get_icon(int kind, int id) { return read_number(kind, id, "_icon", -1); }
int decor_get_sprite(int kind, int id) { return read_number(kind, id, "_sprite", -1); }
int decor_get_mask(int kind, int id) { return read_number(kind, id, "_mask", -1); }

// The word for toys is "item", so toy 2 has the name key "dc_item_name_2". A kind outside the
// table gets the furniture word.
const char* decor_text_word(int kind) {
  switch (kind) {
    case kDecorPlant: return "plant";
    case kDecorToy: return "item";
    case kDecorCurtain: return "curtain";
    case kDecorCarpet: return "carpet";
    default: return "furniture";
  }
}

std::string decor_name_key(int kind, int id) { return key_of("dc_", decor_text_word(kind), "_name_", id); }
std::string decor_desc_key(int kind, int id) { return key_of("dc_", decor_text_word(kind), "_desc_", id); }
std::string decor_get_name(int kind, int id) { return frame::system_string_get(decor_name_key(kind, id)); }
std::string decor_get_desc(int kind, int id) { return frame::system_string_get(decor_desc_key(kind, id)); }

}  // namespace gamedata
