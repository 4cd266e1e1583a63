#include "startup/ctrl_settings_demo.h"

#include "frame/boton.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/runtime.h"
#include "startup/ctrl_init.h"
#include "startup/obj_config_menu.h"

namespace startup {

void CTRL_SettingsDemo::on_create() {
  ok = 1;
  p_move = 1;
  valueReturn = plat::Value("none");
  if (plat::map_exists(frame::state().db_system_strings)) {
    show_button();
    return;
  }
  prepare_saved_game(id);
  // The loaded settings decide the frame rate and the picture.
  if (frame::Resizer* r = plat::rt().first<frame::Resizer>()) r->on_user_event(0);
}

void CTRL_SettingsDemo::show_button() {
  frame::boton_new(id, plat::rt().gui_width() / 2, plat::rt().gui_height() / 2, 1,
                   plat::sprite(frame::ui_sprites::kIconOk), 0, "mnSettings", 1);
}

void CTRL_SettingsDemo::on_user_event(int n) {
  if (n != 10) return;
  const std::string cmd = valueReturn.str();
  if (cmd == "mnSystemStringsLoaded") {
    show_button();
  } else if (cmd == "mnSettings") {
    // As the creature hub: its own buttons go and it takes no input until
    // the settings answer.
    frame::dismiss_buttons(id);
    ok = 0;
    p_move = 0;
    config_menu_new(id, "mnRestart");
  } else if (cmd == "mnRestart") {
    ok = 1;
    p_move = 1;
    show_button();
  }
}

}  // namespace startup
