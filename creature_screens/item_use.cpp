/*
 * Turns an item's table row into changes of a Zorlet's record and into what its tile shows
 * afterwards. A position becomes an id, the id an effect, and applying the effect yields one
 * outcome from which the dimming, the text and the icon are all derived. item_use_on_zorlet runs
 * that whole path, while renaming has its own path and checks because usable_item turns the name
 * card away. item_apply checks neither stock nor Zorlet and takes no unit, so its callers validate
 * first and remove the unit themselves.
 */
#include "creature_screens/item_use.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "creature_screens/zorlet_button_filter.h"
#include "creatures/zorlet_record.h"
#include "frame/asset_registry.h"
#include "frame/ui_text.h"
#include "frame/zl_board.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_kinds.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

// Filter codes of the tiles (see the Zorlet button filter).
constexpr int kFilterEggsOnly = 0;
constexpr int kFilterFedLately = 2;
constexpr int kFilterHpFull = 3;
constexpr int kFilterApFull = 4;
constexpr int kFilterNotParalysed = 5;
constexpr int kFilterNotPoisoned = 6;
constexpr int kFilterNotStressed = 7;
constexpr int kFilterNotAsleep = 8;
constexpr int kFilterPerfectShape = 9;

// The cures recognised by id come before any rule by kind.
struct CureFilter {
  int item, code;
};
constexpr std::array<CureFilter, 4> kCureFilters = {{{kItemStressCure, kFilterNotStressed},
                                                     {kItemSleepCure, kFilterNotAsleep},
                                                     {kItemParalysisCure, kFilterNotParalysed},
                                                     {kItemPoisonCure, kFilterNotPoisoned}}};

// Items whose use always dims the tile afterwards.
constexpr std::array<int, 6> kDimmingItems = {kItemElixir,        kItemFood,       kItemStressCure,
                                              kItemSleepCure,     kItemParalysisCure, kItemPoisonCure};

// One row for each message that can be shown; `cure` picks between the two icons.
struct MessageText {
  ItemMessage message;
  const char* key;
  const char* maxed_key;  // the key once the stat is full, else nullptr
  bool cure;
};
// A message without a row, such as None, ends up with no text and no icon, so a new ItemMessage
// needs a row here to be seen.
constexpr std::array<MessageText, 9> kMessageTexts = {{
    {ItemMessage::Happiness, "s_happiness", nullptr, false},
    {ItemMessage::Nutrition, "s_nutrition", nullptr, false},
    {ItemMessage::HP, "s_hp_restore", "s_HP_maxed", false},
    {ItemMessage::AP, "s_ap_restore", "s_AP_maxed", false},
    {ItemMessage::Paralysis, "s_cc_paralysis", nullptr, true},
    {ItemMessage::Stress, "s_cc_stress", nullptr, true},
    {ItemMessage::Poison, "s_cc_poison", nullptr, true},
    {ItemMessage::Sleep, "s_cc_sleep", nullptr, true},
    {ItemMessage::All, "s_cc_all", nullptr, true},
}};

const MessageText* message_text(ItemMessage m) {
  for (const MessageText& t : kMessageTexts)
    if (t.message == m) return &t;
  return nullptr;
}

// The keyboard's renaming kind and the sprite-set entry it shows.
constexpr int kRenameBoardKind = 2;
constexpr size_t kRenameFigureEntry = 1;

// The match is exact: any other rate, a partial one included, counts as no cure, and so does an
// absent field, which reads 0.
bool cured(double rate) { return rate == gamedata::kCureRate; }

// Adds a bonus to a 0..100 field of the record.
void add_bounded(int zorlet, const char* field, double current, double bonus) {
  // 90 plus 20 stops at 100, and a negative bonus of -30 on 10 stops at 0.
  creatures::zorlet_set_stat(zorlet, field, std::clamp(current + bonus, 0.0, 100.0));
}

// Restores HP or AP up to the maximum; the outcome carries the points the
// bar shows gained and whether it is full.
ItemOutcome restore(int zorlet, const std::string& stat, double amount, ItemMessage message) {
  const double before = creatures::zorlet_get_stat(zorlet, stat);
  // The maximum is read from the field named after the stat, "maxHP" for "HP", so the stat string
  // must match the record's spelling.
  const double maximum = creatures::zorlet_get_stat(zorlet, "max" + stat);
  const double after = std::min(before + amount, maximum);
  creatures::zorlet_set_stat(zorlet, stat, after);
  // Points and fullness use the value rounded up, while the record keeps the fraction. From 40
  // with 25.5 restored the points are 66 - 40 = 26; with a maximum of 80, a result of 79.5 already
  // counts as full.
  return {message, std::ceil(after) - before, std::ceil(after) == std::ceil(maximum)};
}

}  // namespace

ItemEffect item_effect_read(int item) {
  using gamedata::item_get_field;
  ItemEffect e;
  e.item = item;
  e.kind = item_get_field(item, "kind", -1);
  e.happiness = item_get_field(item, "bonus_happiness", 0);
  e.nutrition = item_get_field(item, "bonus_nutrition", 0);
  e.hp_restore = item_get_field(item, "HP_restore", 0);
  e.ap_restore = item_get_field(item, "AP_restore", 0);
  e.cures_stress = cured(item_get_field(item, "conf_rate", 0));
  e.cures_paralysis = cured(item_get_field(item, "paral_rate", 0));
  e.cures_poison = cured(item_get_field(item, "poison_rate", 0));
  e.cures_sleep = cured(item_get_field(item, "sleep_rate", 0));
  return e;
}

int item_filter_code(const ItemEffect& e) {
  for (const CureFilter& c : kCureFilters)
    if (c.item == e.item) return c.code;
  if (e.kind == gamedata::kItemKindFood) return kFilterFedLately;
  if (e.kind == gamedata::kItemKindMedicine) {
    // The elixir is tested before the restores, so HP or AP points in its row cannot give it one
    // of their codes.
    if (e.item == kItemElixir) return kFilterPerfectShape;
    // An item that restores both is filtered by AP, in line with item_apply, where the AP outcome
    // replaces the HP one.
    if (e.ap_restore > 0) return kFilterApFull;
    if (e.hp_restore > 0) return kFilterHpFull;
    return kNoFilter;
  }
  if (e.kind == gamedata::kItemKindNameCard || e.kind == gamedata::kItemKindTreat) return kFilterEggsOnly;
  return kNoFilter;
}

// Runs the effects in a fixed order, each one overwriting the message of the one before.
// Reordering the steps would leave the record the same for independent stats but change which text
// the player sees.
ItemOutcome item_apply(const ItemEffect& e, int zorlet) {
  using namespace creatures;
  ItemOutcome out;
  // This goes by the id and not by the kind, so another item of the food kind leaves food_time as
  // it was.
  if (e.item == kItemFood) zorlet_set_stat(zorlet, "food_time", plat::datetime_now());
  if (e.happiness != 0) {
    add_bounded(zorlet, "happiness", zorlet_get_happiness(zorlet), e.happiness);
    out.message = ItemMessage::Happiness;
  }
  if (e.nutrition != 0) {
    add_bounded(zorlet, "nutrition", zorlet_get_nutrition(zorlet), e.nutrition);
    out.message = ItemMessage::Nutrition;
  }
  // The row order decides the message when several cures apply: an item curing paralysis and sleep
  // clears both and reports Sleep.
  const struct {
    bool cures;
    void (*clear)(int, double);
    ItemMessage message;
  } cures[] = {{e.cures_paralysis, zorlet_set_paralyzed, ItemMessage::Paralysis},
               {e.cures_stress, zorlet_set_stressed, ItemMessage::Stress},
               {e.cures_poison, zorlet_set_poisoned, ItemMessage::Poison},
               {e.cures_sleep, zorlet_set_sleeping, ItemMessage::Sleep}};
  for (const auto& c : cures) {
    if (!c.cures) continue;
    c.clear(zorlet, 0);
    out.message = c.message;
  }
  // A restore replaces the whole outcome, so points and maxed belong to the last stat restored.
  // With HP filled and AP left at half, the outcome is AP and not maxed.
  if (e.hp_restore > 0) out = restore(zorlet, "HP", e.hp_restore, ItemMessage::HP);
  if (e.ap_restore > 0) out = restore(zorlet, "AP", e.ap_restore, ItemMessage::AP);
  // Only the message changes here; points and maxed stay from the restores, and the row for All
  // has no maxed key that could pick them up.
  if (e.item == kItemElixir) out.message = ItemMessage::All;
  return out;
}

bool item_outcome_dims_tile(int item, const ItemOutcome& o) {
  if (std::find(kDimmingItems.begin(), kDimmingItems.end(), item) != kDimmingItems.end()) return true;
  // An HP restore ending at 60 of 80 returns false here, while one ending at 80 returns true.
  return (o.message == ItemMessage::HP || o.message == ItemMessage::AP) && o.maxed;
}

std::string item_outcome_text_key(const ItemOutcome& o) {
  const MessageText* t = message_text(o.message);
  if (!t) return "";
  // maxed has an effect only on rows with a second key, so HP switches to "s_HP_maxed" while a
  // cure keeps its text.
  return o.maxed && t->maxed_key ? t->maxed_key : t->key;
}

std::string item_outcome_text(const ItemOutcome& o) {
  const std::string key = item_outcome_text_key(o);
  if (key.empty()) return "";
  return frame::replace_all(frame::system_string_get(key), "%POINTS%", std::to_string(static_cast<long long>(o.points)));
}

const char* item_outcome_icon(const ItemOutcome& o) {
  const MessageText* t = message_text(o.message);
  if (!t) return "";
  return t->cure ? "spr_icon_cure" : "spr_icon_care";
}

std::string item_amount_text(double units) {
  // The fraction is cut and negatives become 0: 3.9 reads "x3" and -2 reads "x0".
  return "x" + std::to_string(static_cast<long long>(std::max(0.0, units)));
}

int item_at_position(int item_position) {
  const plat::ValueList* ids = plat::list_get(gamedata::state().inventory_list);
  // A missing list is treated like an empty one, and a position equal to the size is already out
  // of range.
  if (!ids || item_position < 0 || item_position >= ids->size()) return -1;
  return static_cast<int>(ids->at(item_position).real());
}

int usable_item(int zorlet, int item_position) {
  const int item = item_at_position(item_position);
  // A kind below 0 is taken to mean that there is no such Zorlet.
  if (item < 0 || item == kItemNameCard || creatures::zorlet_get_kind(zorlet) < 0) return -1;
  return gamedata::inventory_item_get_units(item) > 0 ? item : -1;
}

ItemTileResult item_use_on_zorlet(int zorlet, int item_position) {
  ItemTileResult r;
  const int item = usable_item(zorlet, item_position);
  // The untouched result already says that nothing was applied, with no text and no units.
  if (item < 0) return r;
  const ItemOutcome outcome = item_apply(item_effect_read(item), zorlet);
  gamedata::inventory_delete(item, 1);
  r.applied = true;
  r.dimmed = item_outcome_dims_tile(item, outcome);
  r.text = item_outcome_text(outcome);
  r.icon = item_outcome_icon(outcome);
  // The count is read after the removal: with one unit held it becomes 0 and used_up turns true.
  r.units_left = gamedata::inventory_item_get_units(item);
  r.used_up = r.units_left <= 0;
  return r;
}

RenameResult item_use_rename(int zorlet, int item_position, const std::string& name) {
  RenameResult r;
  const int item = item_at_position(item_position);
  // A bad position counts as 0 units, which sets used_up below as well, so used_up alone does not
  // prove that a card was spent.
  r.units_left = item < 0 ? 0 : gamedata::inventory_item_get_units(item);
  const bool same = name == creatures::zorlet_get_name(zorlet);
  // Every condition is checked before the first write, so a refused rename leaves both the record
  // and the cards alone.
  if (item == kItemNameCard && !same && r.units_left > 0 && creatures::zorlet_get_kind(zorlet) >= 0) {
    creatures::zorlet_set_text(zorlet, "name", name);
    gamedata::inventory_delete(item, 1);
    r.renamed = true;
    r.units_left = gamedata::inventory_item_get_units(item);
  }
  r.used_up = r.units_left <= 0;
  return r;
}

// Only sets up the keyboard; the record keeps the old name until item_use_rename is called with
// the chosen one.
plat::InstanceId item_rename_keyboard_open(plat::InstanceId host, double depth, int zorlet) {
  auto* board = plat::rt().create<frame::ZLBoard>(0, 0, depth);
  board->myCTRL = host;
  board->valueToReturn = "mnNameChoose";
  board->zl_board_kind = kRenameBoardKind;
  const std::string name = creatures::zorlet_get_name(zorlet);
  board->default_string = name;
  board->icon = frame::sprite_by_number(creatures::zorlet_get_sprites(zorlet)[kRenameFigureEntry]);
  board->str_desc = frame::replace_all(frame::system_string_get("s_rename_zorlet_desc"), "%ZORLETNAME%", name);
  return board->id;
}

std::string item_used_up_header() { return frame::system_string_get("al_header_wasted_item"); }

std::string item_used_up_body(int item) {
  return frame::replace_all(frame::system_string_get("al_body_wasted_item"), "%ITEMNAME%",
                            gamedata::item_get_name(item));
}

}  // namespace creature_screens
