// Radars on the items screen: on a dungeon floor a radar marks the stairs,
// the chests, the eggs or all three on the minimap at once, uses one unit
// and shows the minimap.
#include <array>

#include "dungeon/dungeon_map.h"
#include "dungeon/floor_fixtures.h"
#include "dungeon/floor_pickups.h"
#include "dungeon/room_adjust.h"
#include "frame/music.h"
#include "gamedata/inventory_lists.h"
#include "home/inventory_screen.h"
#include "platform/runtime.h"

namespace home {

namespace {

constexpr int kSfxRadar = 26;

// What each radar reveals.
struct Radar {
  int item;
  bool stairs, chests, eggs;
};
constexpr std::array<Radar, 4> kRadars = {{
    {22, true, false, false},
    {23, false, true, false},
    {24, false, false, true},
    {25, true, true, true},
}};

const Radar* radar_of(int item) {
  for (const Radar& r : kRadars)
    if (r.item == item) return &r;
  return nullptr;
}

template <class T>
void mark_seen() {
  plat::rt().each<T>([](T& t) { t.on_user_event(dungeon::DO_SeenElement::kSeenEvent); });
}

bool is_woken_kind(const Radar& r, const plat::Instance& i) {
  return (r.chests && dynamic_cast<const dungeon::DO_Chest*>(&i)) || (r.eggs && dynamic_cast<const dungeon::DO_Egg*>(&i));
}

}  // namespace

void Inventory::use_radar() {
  const Radar* radar = radar_of(info.item);
  if (!radar) return;
  radar_item_ = info.item;
  if (radar->chests || radar->eggs) {
    // The floor keeps distant objects asleep: they are woken first and
    // looked at one frame later.
    plat::rt().activate_all([radar](const plat::Instance& i) { return is_woken_kind(*radar, i); });
    ok = 0;
    alarm[kRadarTimer] = 1;
    return;
  }
  send_command("mnHide");
  mark_seen<dungeon::DO_Stairs>();
  gamedata::inventory_delete(radar_item_, 1);
  dungeon::dungeon_map_open(id, "mnDisplay");
  frame::sfx_play(kSfxRadar);
}

void Inventory::radar_look_round() {
  const Radar* radar = radar_of(radar_item_);
  if (!radar) return;
  if (radar->chests) mark_seen<dungeon::DO_Chest>();
  if (radar->eggs) mark_seen<dungeon::DO_Egg>();
  if (radar->stairs) mark_seen<dungeon::DO_Stairs>();
  gamedata::inventory_delete(radar_item_, 1);
  dungeon::dungeon_map_open(id, "mnDisplay");
  dungeon::room_adjust_instances2();
  send_command("mnHide");
}

}  // namespace home
