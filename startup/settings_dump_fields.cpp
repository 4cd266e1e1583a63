#include "startup/settings_dump_fields.h"

#include <algorithm>
#include <string>
#include <vector>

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

std::vector<std::string>& added_overlay_kinds() {
  static std::vector<std::string> kinds;
  return kinds;
}

// The first of the added overlay kinds with a live instance, or "none".
std::string first_added_existing() {
  for (const std::string& kind : added_overlay_kinds()) {
    bool live = false;
    plat::rt().each<plat::Instance>([&](plat::Instance& i) { live = live || i.kind_name() == kind; });
    if (live) return kind;
  }
  return "none";
}

// Overlays from the topmost down: a message box covers the graphics window,
// which covers the settings, which cover the screens added above start-up.
std::string overlay_json() {
  if (!plat::Runtime::has_current()) return plat::json_quote("none");
  const std::string own = first_existing<frame::Message, ConfigGraphicsWindow, objConfigMenu>();
  return plat::json_quote(own != "none" ? own : first_added_existing());
}

}  // namespace

void add_overlay_kind(const std::string& kind) {
  auto& kinds = added_overlay_kinds();
  if (std::find(kinds.begin(), kinds.end(), kind) == kinds.end()) kinds.push_back(kind);
}

void add_overlay_kind_above(const std::string& kind) {
  auto& kinds = added_overlay_kinds();
  kinds.erase(std::remove(kinds.begin(), kinds.end(), kind), kinds.end());
  kinds.insert(kinds.begin(), kind);
}

void add_settings_dump_fields() {
  plat::state_dump_add("config", config_json);
  plat::state_dump_add("overlay", overlay_json);
}

}  // namespace startup
