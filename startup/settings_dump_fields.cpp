#include "startup/settings_dump_fields.h"

#include <string>

#include "frame/message.h"
#include "frame/state.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "platform/value.h"
#include "startup/config_graphics_window.h"
#include "startup/obj_config_menu.h"
#include "startup/state.h"

namespace startup {

namespace {

std::string number(double v) { return plat::real_text(v); }

std::string config_json() {
  const auto& fr = frame::state();
  const int fps = plat::Runtime::has_current() ? plat::rt().room_speed() : fr.default_room_speed;
  return "{\"language_type\":" + number(fr.config_language_type) + ",\"game_lang\":" + plat::json_quote(fr.game_lang) +
         ",\"notifications\":" + number(state().config_notifications) + ",\"saving\":" + number(fr.config_saving) +
         ",\"quality\":" + number(fr.config_quality) + ",\"frame_rate\":" + number(fps) + "}";
}

// The name of the first kind of the list with a live instance.
template <class... Kinds>
std::string first_existing() {
  std::string found = "none";
  auto probe = [&found](auto* kind) {
    using T = std::remove_pointer_t<decltype(kind)>;
    if (found != "none") return;
    if (const T* t = plat::rt().first<T>()) found = t->kind_name();
  };
  (probe(static_cast<Kinds*>(nullptr)), ...);
  return found;
}

// Overlays from the topmost down: a message box covers the graphics window,
// which covers the settings.
std::string overlay_json() {
  if (!plat::Runtime::has_current()) return plat::json_quote("none");
  return plat::json_quote(first_existing<frame::Message, ConfigGraphicsWindow, objConfigMenu>());
}

}  // namespace

void add_settings_dump_fields() {
  plat::state_dump_add("config", config_json);
  plat::state_dump_add("overlay", overlay_json);
}

}  // namespace startup
