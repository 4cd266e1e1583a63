/*
 * Hooks the festival screen into the rest of the program: its object kind is registered, the home
 * menu gets a function that opens it, and the state dump gets a field describing it. The two
 * functions handed over run later, whenever the menu or the dump calls them, so the dump function
 * must cope with no runtime and no screen.
 */
#include "online/festival_links.h"

#include <nlohmann/json.hpp>

#include "frame/boton.h"
#include "home/obj_refuge_menu.h"
#include "online/festival_screen.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/settings_dump_fields.h"

namespace online {

namespace {

const char* button_word(DescriptionButton b) {
  switch (b) {
    case DescriptionButton::Join: return "join";
    case DescriptionButton::Fight: return "fight";
    case DescriptionButton::Take: return "take";
    default: return "none";
  }
}

// {"view", "festival", "event", "rows", "button", "button_enabled",
// "chosen_team"} while the screen is up, else null.
std::string festival_screen_json() {
  if (!plat::Runtime::has_current()) return "null";
  FestivalScreen* s = plat::rt().first<FestivalScreen>();
  if (!s) return "null";
  // Unless a description is up, the button is reported as "none" and disabled, whatever
  // `description` still holds.
  const bool described = s->desc_screen == 1;
  // Gives null when the id leads to no object or to one that is not a Boton; the enabled test
  // below then yields false.
  const auto* button = dynamic_cast<const frame::Boton*>(plat::rt().find(s->description_button));
  return nlohmann::json{{"view", s->view_name()},
                        {"festival", s->festival},
                        {"event", s->event_position},
                        {"rows", s->n_elements},
                        {"button", described ? button_word(s->description.button) : "none"},
                        {"button_enabled", described && button && button->alpha_factor >= 1},
                        {"chosen_team", s->chosen_team}}
      .dump();
}

void open_over(plat::InstanceId menu, const std::string& answer) { festival_screen_open(menu, answer); }

}  // namespace

void connect_festival_screen() {
  plat::kind_register<FestivalScreen>();
  startup::add_overlay_kind_above(FestivalScreen::kKindName);
  home::set_festival_screen_opener(open_over);
  plat::state_dump_add("festival_screen", festival_screen_json);
}

}  // namespace online
