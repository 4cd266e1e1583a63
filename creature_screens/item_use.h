#pragma once
#include <string>

#include "platform/instance.h"

// Using an item from the inventory on one of the player's Zorlets: which
// Zorlets the item can help (the tile filter), what it changes in the
// Zorlet's record, how the tile looks afterwards and the floating text it
// shows, and the name card's renaming. The screen that hosts the tiles
// keeps the timing (the tile's refresh, the pauses, the used-up box);
// everything here acts at once and saves nothing.

namespace creature_screens {

// Items recognised by id.
inline constexpr int kItemFood = 12;
inline constexpr int kItemPoisonCure = 14;
inline constexpr int kItemParalysisCure = 15;
inline constexpr int kItemSleepCure = 16;
inline constexpr int kItemStressCure = 17;
inline constexpr int kItemNameCard = 26;
inline constexpr int kItemElixir = 28;

// What an item does to a Zorlet, as the item table stores it.
struct ItemEffect {
  int item = -1;
  double kind = -1;
  double happiness = 0, nutrition = 0;
  double hp_restore = 0, ap_restore = 0;
  bool cures_stress = false, cures_paralysis = false, cures_poison = false, cures_sleep = false;
};

// Reads an item's effect from the item table (absent fields read 0, the
// kind -1).
ItemEffect item_effect_read(int item);

// The tile filter code that dims the Zorlets the item cannot help (and
// every egg); kNoFilter for an item that dims nothing.
int item_filter_code(const ItemEffect& effect);

// The message an application shows; the last effect applied decides it.
enum class ItemMessage { None, Happiness, Nutrition, HP, AP, Paralysis, Stress, Poison, Sleep, All };

// What one application did: the message with the HP or AP points gained
// and whether that stat reached its maximum.
struct ItemOutcome {
  ItemMessage message = ItemMessage::None;
  double points = 0;
  bool maxed = false;
};

// Applies an item's effect (not the name card's) to the Zorlet record.
ItemOutcome item_apply(const ItemEffect& effect, int zorlet);

// Whether the tile is dimmed after the application: a cure, the food, the
// elixir, or a restore that filled its bar. A treat and a partial restore
// leave it bright, so the same Zorlet can be chosen again.
bool item_outcome_dims_tile(int item, const ItemOutcome& outcome);

// The UI text key of the floating text for an outcome ("" for none).
std::string item_outcome_text_key(const ItemOutcome& outcome);
// The floating text itself, with the points put in.
std::string item_outcome_text(const ItemOutcome& outcome);
// The left icon of the floating text: the care icon for happiness,
// nutrition, HP and AP, the cure icon for the cures ("" for none).
const char* item_outcome_icon(const ItemOutcome& outcome);

// The amount text of item mode: "x" and the units, never below 0.
std::string item_amount_text(double units);

// The item id at a position of the inventory lists; -1 when there is none.
int item_at_position(int item_position);

// The item at `item_position` when it may be used on the Zorlet as a plain
// item (held, at least one unit, not the name card, the Zorlet exists);
// else -1.
int usable_item(int zorlet, int item_position);

// What a Zorlet's tile shows after an item of the inventory was used on it.
struct ItemTileResult {
  bool applied = false;  // false: no such item, no unit left or no Zorlet
  bool dimmed = false;
  std::string text;  // the floating text, "" for none
  const char* icon = "";
  double units_left = 0;
  bool used_up = false;  // the last unit went: the used-up box follows
};

// Uses one unit of the item at `item_position` of the inventory lists on
// the Zorlet: applies it to the record and takes the unit. The name card
// is not applied this way (see item_use_rename).
ItemTileResult item_use_on_zorlet(int zorlet, int item_position);

// The result of renaming with the name card.
struct RenameResult {
  bool renamed = false;  // false for the same name: no card is used
  double units_left = 0;
  bool used_up = false;
};

// Writes a new name into the Zorlet's record with the name card at
// `item_position`, using one card; the same name, or no card left, changes
// nothing.
RenameResult item_use_rename(int zorlet, int item_position, const std::string& name);

// Opens the name keyboard over `host` (its owner, answered
// "mnNameChoose") to rename the Zorlet with the name card: it starts with
// the current name and shows the Zorlet's figure and the rename texts.
// The keyboard's id.
plat::InstanceId item_rename_keyboard_open(plat::InstanceId host, double depth, int zorlet);

// The header and body of the used-up box for the item.
std::string item_used_up_header();
std::string item_used_up_body(int item);

}  // namespace creature_screens
