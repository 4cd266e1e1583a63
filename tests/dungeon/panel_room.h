#pragma once
// The map test room with what the map's overlays read: the Zorldex, the
// shrine table, the Game events done and a UI text table in which every
// key reads as itself (the habitat texts keep their amount tag), so tests
// compare the keys a screen shows. The test owner has given up its input
// to the overlay, as the map does before it opens one.
#include <string>

#include "creatures/kind_table.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/shrine_table.h"
#include "platform/containers.h"
#include "startup/links.h"
#include "tests/dungeon/map_room_fixture.h"

namespace maptest {

class PanelRoom : public MapRoom {
 protected:
  void SetUp() override {
    MapRoom::SetUp();
    creatures::reset_state();
    creatures::zorlets_load();
    creatures::zorldex_create();
    gamedata::db_shrines_create();
    startup::connect_saved_game();
    frame::state().db_system_strings = plat::map_create();
    enter_map(1);
    owner->p_move = 0;
  }

  // Every key the overlay asks for reads as itself.
  void name_texts(std::initializer_list<const char*> keys) {
    for (const char* k : keys) frame::zl_map_add(frame::state().db_system_strings, k, k);
  }
  void set_text(const std::string& key, const std::string& text) {
    frame::zl_map_add(frame::state().db_system_strings, key, text);
  }
};

}  // namespace maptest
