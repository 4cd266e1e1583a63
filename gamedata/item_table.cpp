/*
 * Turns three constant tables into one keyed map and reads it back field by field. Each row type
 * covers one side of an item: shop data, effects on a Zorlet and battle action. The build step
 * goes through the three tables and adds only the fields that hold a value, so what a row leaves
 * out stays absent from the map. The readers build the same key from id and field name and pass a
 * default for an absent field. The map handle sits in the shared game state, so the build has to
 * run before reads give real data.
 */
#include "gamedata/item_table.h"

#include <array>
#include <optional>
#include <utility>

#include "frame/keyed_map.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "platform/containers.h"

namespace gamedata {

namespace {

// A stored number, or nothing when the item does not store the field.
using Stored = std::optional<double>;

// Icon and kind are plain ints because every item stores them. An empty price, as on item 27, is
// not written, so its reader gets the default.
struct ItemRow {
  int id;
  int kind;
  // The frame is not the id: item 5 uses frame 7 and item 12 uses frame 5.
  int icon;
  Stored purchase_price, sell_price_min, sell_price_max;
};

// A row beyond kGameItems does not compile, but a missing one leaves a zeroed row at the end,
// which would be stored under id 0 as well.
constexpr std::array<ItemRow, kGameItems> kItemRows = {{
    // id kind icon  price  sell min, max
    {0, 1, 0, 50, 10, 30},
    {1, 1, 1, 120, 20, 50},
    {2, 1, 2, 300, 30, 120},
    {3, 1, 3, 500, 50, 150},
    {4, 7, 4, 8000, 100, 800},
    {5, 5, 7, {}, 50, 100},
    {6, 5, 8, {}, 70, 150},
    {7, 5, 9, {}, 120, 200},
    {8, 5, 10, {}, 300, 650},
    {9, 5, 11, {}, 500, 1200},
    {10, 5, 12, {}, 1000, 2000},
    {11, 5, 13, {}, 5000, 10000},
    {12, 0, 5, 20, 2, 10},
    {13, 6, 6, {}, 1000, 3000},
    {14, 1, 18, 75, 10, 30},
    {15, 1, 17, 75, 10, 30},
    {16, 1, 16, 50, 10, 30},
    {17, 1, 15, 50, 10, 20},
    {18, 1, 14, 80, 10, 30},
    {19, 5, 19, {}, 1, 8},
    {20, 6, 20, {}, 1, 8},
    {21, 6, 21, {}, 1, 8},
    {22, 4, 22, 420, 50, 280},
    {23, 4, 23, 120, 15, 80},
    {24, 4, 24, 200, 30, 120},
    {25, 4, 25, {}, 500, 1000},
    {26, 3, 26, 2500, 100, 600},
    {27, 6, 27, {}, {}, {}},
    {28, 1, 28, 1200, 150, 350},
    {29, 8, 29, 960, 25, 220},
}};

// What an item does to a Zorlet; items without a row store none of it.
struct EffectRow {
  int id = 0;
  // A stored 0 is not the same as an empty value: item 0 stores AP_restore 0, while item 1 stores
  // no AP_restore at all. Both read as 0 through item_get_ap_restore, but a read with another
  // default tells them apart.
  Stored HP_restore = {}, AP_restore = {}, HP_absorb = {};
  Stored bonus_happiness = {}, bonus_nutrition = {};
  Stored conf_rate = {}, sleep_rate = {}, poison_rate = {}, paral_rate = {}, mute_rate = {}, pain_rate = {};
};

// Rows are tied to items by their id and not by position, so ids may be skipped. The array size
// must grow with a new row.
constexpr std::array<EffectRow, 12> kEffectRows = {{
    {.id = 0, .HP_restore = 300, .AP_restore = 0, .HP_absorb = 0, .conf_rate = 0, .sleep_rate = 0,
     .poison_rate = 0, .paral_rate = 0, .mute_rate = 0, .pain_rate = 0},
    {.id = 1, .HP_restore = 800},
    {.id = 2, .HP_restore = 1600},
    {.id = 3, .HP_restore = kRestoreAll},
    {.id = 4, .bonus_happiness = 5},
    {.id = 12, .bonus_nutrition = 5},
    {.id = 14, .poison_rate = kCureRate},
    {.id = 15, .paral_rate = kCureRate},
    {.id = 16, .sleep_rate = kCureRate},
    {.id = 17, .conf_rate = kCureRate},
    {.id = 18, .AP_restore = 80},
    {.id = 28, .HP_restore = kRestoreAll, .AP_restore = kRestoreAll, .HP_absorb = 0, .conf_rate = kCureRate,
     .sleep_rate = kCureRate, .poison_rate = kCureRate, .paral_rate = kCureRate, .mute_rate = kCureRate,
     .pain_rate = kCureRate},
}};

// How an item acts in battle; only the kinds the battle takes have a row.
struct BattleRow {
  int id = 0;
  Stored target = {}, battlekind = {}, power = {}, powerkind = {};
  // Null means that no object name is stored, and item_get_object then answers AT_Basic.
  const char* obj = nullptr;
  Stored element = {};
};

constexpr int kTargetOneAlly = 0;
constexpr int kTargetOpposingSide = -2;
constexpr int kBattlekindRestoring = 1;
constexpr int kBattlekindOffensive = 0;
constexpr int kElementFire = 1;

constexpr BattleRow hp_restorer(int id) {
  return {.id = id, .target = kTargetOneAlly, .battlekind = kBattlekindRestoring, .power = 0, .powerkind = 2,
          .obj = "AT_Restore_HP"};
}

// Leaves power and powerkind absent, so item 14 reads power 0 and powerkind 2 from the getters'
// defaults, the same numbers that hp_restorer stores.
constexpr BattleRow curer(int id, const char* obj) {
  return {.id = id, .target = kTargetOneAlly, .battlekind = kBattlekindRestoring, .obj = obj};
}

// A new item of kind 1 or 8 needs a row here too, or else it reads target 0, battlekind 0 and
// object AT_Basic.
constexpr std::array<BattleRow, 11> kBattleRows = {{
    hp_restorer(0),
    hp_restorer(1),
    hp_restorer(2),
    hp_restorer(3),
    curer(14, "AT_Restore_Poison"),
    curer(15, "AT_Restore_Paral"),
    curer(16, "AT_Restore_Sleep"),
    curer(17, "AT_Restore_Stress"),
    curer(18, "AT_Restore_AP"),
    hp_restorer(28),
    {.id = 29, .target = kTargetOpposingSide, .battlekind = kBattlekindOffensive, .power = 50, .powerkind = 1,
     .obj = "AT_Basic_Fire", .element = kElementFire},
}};

// Fetches the handle from the state on each call, since the build replaces the map and a handle
// kept from before would be stale.
int table() { return state().inventory_data_map; }

// The test asks whether a value is present, not whether it is nonzero, so a stored 0 is written.
void store(int item, const char* field, const Stored& value) {
  if (value) frame::zl_map_add(table(), item_field_key(item, field), *value);
}

void store_item(const ItemRow& r) {
  store(r.id, "icon", r.icon);
  store(r.id, "kind", r.kind);
  store(r.id, "purchase_price", r.purchase_price);
  store(r.id, "sell_price_min", r.sell_price_min);
  store(r.id, "sell_price_max", r.sell_price_max);
}

void store_effects(const EffectRow& r) {
  // These names must match the strings the getters ask for, letter for letter and in the same
  // case; after a mismatch the getter answers its default and reports no error.
  const std::array<std::pair<const char*, Stored>, 11> fields = {{{"HP_restore", r.HP_restore},
                                                                  {"AP_restore", r.AP_restore},
                                                                  {"HP_absorb", r.HP_absorb},
                                                                  {"bonus_happiness", r.bonus_happiness},
                                                                  {"bonus_nutrition", r.bonus_nutrition},
                                                                  {"conf_rate", r.conf_rate},
                                                                  {"sleep_rate", r.sleep_rate},
                                                                  {"poison_rate", r.poison_rate},
                                                                  {"paral_rate", r.paral_rate},
                                                                  {"mute_rate", r.mute_rate},
                                                                  {"pain_rate", r.pain_rate}}};
  for (const auto& [field, value] : fields) store(r.id, field, value);
}

void store_battle(const BattleRow& r) {
  store(r.id, "target", r.target);
  store(r.id, "battlekind", r.battlekind);
  store(r.id, "power", r.power);
  store(r.id, "powerkind", r.powerkind);
  // The name is added directly, since store takes only numbers.
  if (r.obj) frame::zl_map_add(table(), item_field_key(r.id, "obj"), plat::Value(r.obj));
  store(r.id, "element", r.element);
}

}  // namespace

void db_inventory_create() {
  plat::map_destroy(state().inventory_data_map);
  state().inventory_data_map = plat::map_create();
  state().game_items = kGameItems;
  for (const ItemRow& r : kItemRows) store_item(r);
  for (const EffectRow& r : kEffectRows) store_effects(r);
  for (const BattleRow& r : kBattleRows) store_battle(r);
}

std::string item_field_key(int item, std::string_view field) {
  std::string key = std::to_string(item);
  key += '_';
  key += field;
  return key;
}

double item_get_field(int item, std::string_view field, double def) {
  return frame::zl_map_find(table(), item_field_key(item, field), def).real();
}

double item_get_subimage(int item) { return item_get_field(item, "icon", -1); }
double item_get_kind(int item) { return item_get_field(item, "kind", 6); }
double item_get_purchase_price(int item) { return item_get_field(item, "purchase_price", kNoPurchasePrice); }
double item_get_power(int item) { return item_get_field(item, "power", 0); }
double item_get_powerkind(int item) { return item_get_field(item, "powerkind", 2); }
double item_get_conf_rate(int item) { return item_get_field(item, "conf_rate", 0); }
double item_get_sleep_rate(int item) { return item_get_field(item, "sleep_rate", 0); }
double item_get_poison_rate(int item) { return item_get_field(item, "poison_rate", 0); }
double item_get_paral_rate(int item) { return item_get_field(item, "paral_rate", 0); }
double item_get_mute_rate(int item) { return item_get_field(item, "mute_rate", 0); }
double item_get_pain_rate(int item) { return item_get_field(item, "pain_rate", 0); }
double item_get_ap_restore(int item) { return item_get_field(item, "AP_restore", 0); }
double item_get_hp_absorb(int item) { return item_get_field(item, "HP_absorb", 0); }
double item_get_manipulation_rate(int item) { return item_get_field(item, "manipulation_rate", 0); }
// The stored field is called element, not type: item 29 reads 1 and the other items read 12.
double item_get_type(int item) { return item_get_field(item, "element", 12); }
double item_get_hp_restore(int item) { return item_get_field(item, "HP_restore", 0); }
double item_get_target(int item) { return item_get_field(item, "target", 0); }
double item_get_battlekind(int item) { return item_get_field(item, "battlekind", 0); }

std::string item_get_object(int item) {
  return frame::zl_map_find(table(), item_field_key(item, "obj"), plat::Value("AT_Basic")).str();
}

std::string item_name_key(int item) { return "item_name_" + std::to_string(item); }
std::string item_desc_key(int item) { return "item_desc_" + std::to_string(item); }
std::string item_get_name(int item) { return frame::system_string_get(item_name_key(item)); }
std::string item_get_desc(int item) { return frame::system_string_get(item_desc_key(item)); }

}  // namespace gamedata
