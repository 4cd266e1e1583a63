#include "creature_screens/zorlet_list_item_mode.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <utility>

#include "creature_screens/item_use.h"
#include "creature_screens/item_use_run.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/item_table.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr const char* kItemIcons = "spr_item_icons";
constexpr double kKeyboardLayer = 1;
// The used-up box after the last name card: a soft alarm the list does not use.
constexpr int kUsedUpTimer = 7;
constexpr const char* kUsedUpCommand = "mnItemUsedUp";
constexpr int kCommandEvent = 10;  // the list's command handler

// What item mode keeps between a tap and the name keyboard's answer.
struct ItemMode {
  int position = -1;
  int item = -1;
  int renaming = -1;  // the Zorlet the name card is for
};

void use_on_tile(ZorletList& list, ItemMode& mode, int zorlet, plat::InstanceId tile) {
  if (!list.ok) return;
  if (mode.item == kItemNameCard) {
    mode.renaming = zorlet;
    list.send_command("mnRenameZorlet");
    return;
  }
  if (!item_use_start(list.id, tile, zorlet, mode.position)) return;
  list.amount_text = item_amount_text(gamedata::inventory_item_get_units(mode.item) - 1);
}

void open_keyboard(ZorletList& list, const ItemMode& mode) {
  list.send_command("mnHide");
  item_rename_keyboard_open(list.id, list.depth - kKeyboardLayer, mode.renaming);
}

// The keyboard's answer: the new name (the same name uses no card), then
// the list comes back rebuilt; after the last card its input stays stopped
// and the used-up box follows.
void name_chosen(ZorletList& list, ItemMode& mode) {
  const RenameResult r = item_use_rename(mode.renaming, mode.position, list.keyboard_return);
  mode.renaming = -1;
  list.amount_text = item_amount_text(r.units_left);
  list.send_command("mnDisplay");
  if (!r.used_up) return;
  list.stop_input();
  frame::set_alarm(list.id, kUsedUpTimer, ItemUseRun::kUsedUpPause, frame::kCustomEventFamily, kCommandEvent + 10,
                   kUsedUpCommand);
}

void show_used_up_box(ZorletList& list, ItemMode& mode) {
  frame::message_new(list.id, item_used_up_header(), item_used_up_body(mode.item), "mnClose");
}

// Item mode's own commands; the renaming ones only while a name card has a Zorlet.
bool host_command(ZorletList& list, ItemMode& mode, const std::string& command) {
  using Handler = void (*)(ZorletList&, ItemMode&);
  static const std::unordered_map<std::string, std::pair<bool, Handler>> kCommands = {
      {"mnRenameZorlet", {true, [](ZorletList& l, ItemMode& m) { open_keyboard(l, m); }}},
      {"mnNameChoose", {true, name_chosen}},
      {kUsedUpCommand, {false, show_used_up_box}},
  };
  const auto it = kCommands.find(command);
  if (it == kCommands.end() || (it->second.first && mode.renaming < 0)) return false;
  it->second.second(list, mode);
  return true;
}

}  // namespace

ZorletList* zorlet_list_item_mode_open(plat::InstanceId owner, int item_position) {
  const int item = item_at_position(item_position);
  if (item < 0) return nullptr;
  auto mode = std::make_shared<ItemMode>();
  mode->position = item_position;
  mode->item = item;
  ZorletList* list = zorlet_list_open(owner, "mnDisplay", 0, [mode](ZorletList& l, int zorlet, plat::InstanceId tile) {
    use_on_tile(l, *mode, zorlet, tile);
  });
  list->on_command = [mode](ZorletList& l, const std::string& c) { return host_command(l, *mode, c); };
  list->item_to_use = item_position;
  list->title_text = gamedata::item_get_name(item);
  list->body_text = gamedata::item_get_desc(item);
  const double icon = gamedata::item_get_subimage(item);
  if (icon >= 0) {
    list->title_icon = plat::sprite(kItemIcons);
    list->title_icon_frame = icon;
  }
  list->amount_text = item_amount_text(gamedata::inventory_item_get_units(item));
  list->added_filters = item_filter_code(item_effect_read(item));
  return list;
}

}  // namespace creature_screens
