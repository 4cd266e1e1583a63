#pragma once
#include <string>
#include <string_view>

// The item table: fixed data of the 30 kinds of item, stored as keyed
// fields "<id>_<field>" in inventory_data_map. A field an item does not
// store is absent, and every read names a default. No read checks the id:
// an id without a row reads every default.

namespace gamedata {

// Number of item ids (0 to 29).
inline constexpr int kGameItems = 30;
// Default of the purchase price: an item the shop cannot price.
inline constexpr double kNoPurchasePrice = 99999999;
// An HP or AP restore of this size fills the bar.
inline constexpr double kRestoreAll = 99999;
// A status rate of this value cures the status.
inline constexpr double kCureRate = -10;

// Creates inventory_data_map, sets game_items and stores every item's
// fields. Runs once at start-up; a second run replaces the table.
void db_inventory_create();

// The key of one field of an item, e.g. "12_kind".
std::string item_field_key(int item, std::string_view field);
// A field as a number, or `def` when the item does not store it (for
// readers with defaults of their own, such as "kind" read with -1).
double item_get_field(int item, std::string_view field, double def);

// The frame of the item icon strip; -1 when absent.
double item_get_subimage(int item);
// The item kind; 6 (key item, so never taken into battle) when absent.
double item_get_kind(int item);
// The shop price per unit; 99999999 when absent.
double item_get_purchase_price(int item);
// The battle power; 0 when absent.
double item_get_power(int item);
// The powerkind code of the battle action; 2 when absent.
double item_get_powerkind(int item);
// The confusion (stress) rate; 0 when absent, -10 cures.
double item_get_conf_rate(int item);
// The sleep rate; 0 when absent, -10 cures.
double item_get_sleep_rate(int item);
// The poison rate; 0 when absent, -10 cures.
double item_get_poison_rate(int item);
// The paralysis rate; 0 when absent, -10 cures.
double item_get_paral_rate(int item);
// The mute rate; 0 when absent.
double item_get_mute_rate(int item);
// The pain rate; 0 when absent.
double item_get_pain_rate(int item);
// The AP restored; 0 when absent.
double item_get_ap_restore(int item);
// The HP drained in battle; 0 when absent.
double item_get_hp_absorb(int item);
// The manipulation rate, which no item stores: always 0 in practice.
double item_get_manipulation_rate(int item);
// The attack-animation object of the battle action; "AT_Basic" when absent.
std::string item_get_object(int item);
// The Elemental type of the battle action; 12 (basic) when absent.
double item_get_type(int item);
// The HP restored; 0 when absent.
double item_get_hp_restore(int item);
// The Skill target code of the battle action; 0 when absent.
double item_get_target(int item);
// The battlekind code of the battle action; 0 when absent.
double item_get_battlekind(int item);

// The UI text key of an item's name, "item_name_<id>".
std::string item_name_key(int item);
// The UI text key of an item's description, "item_desc_<id>".
std::string item_desc_key(int item);
// The item's shown name; "????" when the text is missing.
std::string item_get_name(int item);
// The item's shown description; "????" when the text is missing.
std::string item_get_desc(int item);

}  // namespace gamedata
