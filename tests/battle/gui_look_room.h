#pragma once
#include <string>
#include <vector>

#include "battle/zorlet_battle_status.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/room.h"
#include "platform/runtime.h"

namespace battletest {

// A battle controller stand-in that keeps every command it was sent.
class RecordingOwner : public battle::BattleStatusOwner {
 public:
  ZL_KIND(RecordingOwner)
  std::vector<std::string> commands;
  void on_user_event(int n) override {
    if (n == 10) commands.push_back(valueReturn.str());
  }
  int count(const std::string& c) const {
    int k = 0;
    for (const auto& s : commands) k += s == c;
    return k;
  }
};

// Enters a plain room whose GUI layer is an 854 x 480 picture over a view
// of half that size, with the soft alarm service, for shots of widgets.
inline void enter_look_room(plat::Runtime& rt, const std::string& name) {
  plat::RoomDef r;
  r.name = name;
  r.width = 854;
  r.height = 240;
  r.background_color = 0x204060;
  plat::room_add(r);
  plat::assets_load_manifests();
  rt.set_deterministic(true);
  rt.start_room(name);
  rt.set_surface_size(854, 480);
  rt.set_gui_size(854, 480);
  rt.view() = plat::View{0, 0, 427, 240};
  rt.create<frame::objAlarm>(0, 0);
}

}  // namespace battletest
