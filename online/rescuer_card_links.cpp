/*
 * Joins the rescuer card to the screens that open it by filling their opener hooks, so those
 * screens call a function instead of the card's class. Each opener packs its arguments into a
 * CardOpening and hands it to rescuer_card_open. The dump field reads the live card instance
 * instead and changes nothing.
 */
#include "online/rescuer_card_links.h"

#include <nlohmann/json.hpp>

#include "creature_screens/hub_screen_openers.h"
#include "dungeon/floor_rescuer.h"
#include "dungeon/hooks.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "online/nexus_request.h"
#include "online/obj_character_info_menu.h"
#include "online/rescuer_card_opening.h"
#include "platform/runtime.h"
#include "platform/state_dump.h"
#include "startup/settings_dump_fields.h"

namespace online {

namespace {

// The battle and inbox fields keep their defaults, so no fight and no rematch is set up.
void open_own_card(plat::InstanceId owner, const std::string& answer) {
  CardOpening o;
  o.owner = owner;
  o.answer = answer;
  o.chara_kind = 2;
  o.chara_id = frame::state().rescuer_id;
  rescuer_card_open(o);
}

void open_floor_card(plat::InstanceId owner, plat::InstanceId rescuer, bool battle_enabled, const std::string& answer) {
  const auto* r = plat::rt().get<dungeon::DO_Character>(rescuer);
  // With the rescuer gone no card opens, so the owner gets its answer here; otherwise it would
  // wait for a closing that never comes.
  if (!r) {
    frame::answer_owner(owner, answer);
    return;
  }
  CardOpening o;
  o.owner = owner;
  o.answer = answer;
  // A floor rescuer is either another player (1) or an NPC; any other kind counts as 0.
  o.chara_kind = r->chara_kind == 1 ? 1 : 0;
  o.chara_id = r->chara_id;
  o.id_player = rescuer;
  o.battle_enabled = battle_enabled ? 1 : 0;
  rescuer_card_open(o);
}

std::string card_json() {
  const objCharacterInfoMenu* c = plat::rt().first<objCharacterInfoMenu>();
  // A card that is closing already counts as gone.
  if (!c || c->phase() == objCharacterInfoMenu::Phase::Closing) return "null";
  nlohmann::ordered_json out;
  out["kind"] = c->chara_kind;
  out["id"] = json_number(c->chara_id);
  out["likes"] = json_number(c->shown.likes);
  // Reports whether the button can be used, not the raw flag: an enabled battle without a team
  // gives 0.
  out["battle_enabled"] = card_fight_offered(c->button_state()) ? 1 : 0;
  return out.dump();
}

}  // namespace

void connect_rescuer_card() {
  // Above the inbox, which stays (hidden) under the card it opened.
  startup::add_overlay_kind_above(objCharacterInfoMenu::kKindName);
  rescuer_card_opener() = [](const CardOpening& o) { rescuer_card_open(o); };
  creature_screens::own_card_opener() = open_own_card;
  dungeon::hooks().rescuer_card_open = open_floor_card;
}

void add_rescuer_card_dump_field() { plat::state_dump_add("card", card_json); }

}  // namespace online
