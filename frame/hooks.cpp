/*
 * Keeps the single Hooks object that subsystems fill in, and forwards frame events to it or to the
 * status bars. A call with no runtime or no registered hook to serve it does nothing.
 */
#include "frame/hooks.h"

#include "frame/obj_menu_bar.h"
#include "platform/runtime.h"

namespace frame {

Hooks& hooks() {
  static Hooks h;
  return h;
}

void status_bar_refresh() {
  if (plat::Runtime::has_current()) plat::rt().each<objMenuBar>([](objMenuBar& b) { b.refresh(); });
}

void battle_music_ready() {
  if (hooks().battle_music_ready) hooks().battle_music_ready();
}

void display_applied(int render_height) {
  if (plat::Runtime::has_current())
    plat::rt().each<objMenuBar>([render_height](objMenuBar& b) { b.set_steps_from_render_height(render_height); });
}

}  // namespace frame
