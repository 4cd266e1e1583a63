#include "frame/hooks.h"

namespace frame {

Hooks& hooks() {
  static Hooks h;
  return h;
}

void status_bar_refresh() {
  if (hooks().status_bar_refresh) hooks().status_bar_refresh();
}

void battle_music_ready() {
  if (hooks().battle_music_ready) hooks().battle_music_ready();
}

void display_applied(int render_height) {
  if (hooks().display_applied) hooks().display_applied(render_height);
}

}  // namespace frame
