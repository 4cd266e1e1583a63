#pragma once
#include <string>
#include <vector>

#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creatures/state.h"
#include "creatures/table_keys.h"
#include "creatures/zorlet_lists.h"
#include "creatures/zorlet_record.h"
#include "creatures/zorlet_team.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/containers.h"
#include "tests/creature_screens/view_room.h"
#include "tests/frame/live_button.h"

namespace listtest {

// Zorlet-list tests: the detail view's room with the list opened over the
// test's screen, and helpers to make Zorlets, tap tiles and read the lists.
class ListRoom : public viewtest::ViewRoom {
 protected:
  using ZorletList = creature_screens::ZorletList;
  using ZorletButton = creature_screens::ZorletButton;

  // `n` hatched Zorlets of kind 1 (the first made stands last in the
  // list); their ids in list order.
  std::vector<int> zorlets(int n, bool eggs = false) {
    plat::ValueList* egg_list = plat::list_get(creatures::state().zorlet_list_eggs);
    for (int i = 0; i < n; ++i) {
      const int id = zorlet(eggs);
      // A hatched Zorlet has left the egg list.
      if (!eggs) egg_list->erase(egg_list->find_index(plat::Value(id)));
    }
    return ids_of(creatures::state().zorlet_list);
  }
  static std::vector<int> ids_of(int container) {
    std::vector<int> out;
    if (const plat::ValueList* l = plat::list_get(container))
      for (int i = 0; i < l->size(); ++i) out.push_back(static_cast<int>(l->at(i).real()));
    return out;
  }
  // Opens the list over the screen and waits until it takes input with
  // every tile in.
  ZorletList* open_list(int manager_kind = -1, ZorletList::TileCommand on_tile = {}) {
    ZorletList* l = creature_screens::zorlet_list_open(screen->id, "mnRestart", manager_kind, std::move(on_tile));
    const plat::InstanceId lid = l->id;
    EXPECT_GT(frames_until([&] { return list() && list()->ok == 1 && list()->current_step == ZorletList::kBrowsing && tiles_ready(); }), 0);
    frames(2);
    return rt.get<ZorletList>(lid);
  }
  ZorletList* list() { return rt.first<ZorletList>(); }
  bool tiles_ready() {
    bool ready = true;
    rt.each<ZorletButton>([&](ZorletButton& b) { ready = ready && (b.vanishing() || b.ready()); });
    return ready;
  }
  // The live grid tiles, their count and the tile of a grid index.
  int grid_tiles() {
    int n = 0;
    rt.each<ZorletButton>([&](ZorletButton& b) { n += b.mover == 1 && !b.vanishing() ? 1 : 0; });
    return n;
  }
  ZorletButton* tile(int command) { return list()->tile_of(command); }
  // Ids shown by the live grid tiles, in grid order.
  std::vector<int> grid_ids() {
    std::vector<int> out;
    for (size_t k = 0; k < list()->tiles.size(); ++k)
      if (ZorletButton* b = tile(static_cast<int>(k))) out.push_back(static_cast<int>(b->zl_id));
    return out;
  }
  // A tap on a tile once it is ready, then the frames the list takes.
  void tap_tile(int command) {
    ZorletButton* b = tile(command);
    ASSERT_NE(b, nullptr) << command;
    const plat::InstanceId bid = b->id;
    ASSERT_GT(frames_until([&] { auto* t = rt.get<ZorletButton>(bid); return t && t->ready() && list()->ok == 1; }, 200), 0);
    tap(b);
  }
  void tap_command(const std::string& command) {
    frame::Boton* b = testroom::live_button(rt, list()->id, command);
    ASSERT_NE(b, nullptr) << command;
    tap(b);
  }
  // Waits until the list takes input again.
  void settle() { ASSERT_GT(frames_until([&] { return list()->ok == 1 && tiles_ready(); }, 400), 0); frames(1); }
  std::vector<int> team_now() { return creatures::team_ids(); }
  // A GUI of 800 x 480 units over the same room, the view kept in step.
  void narrow_gui() {
    rt.set_gui_size(800, 480);
    rt.view().w = 400;
  }
};

}  // namespace listtest
