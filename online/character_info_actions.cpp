/*
 * Carries out the rescuer card's actions, some at once and some in stages. A visit starts in
 * visit, which leaves through the loading screen, and visit_go then saves and changes room. An
 * offline fight begins its transition within fight, while an online one waits for the server in
 * on_prepare_answer before start_battle. What must outlast the card goes into the battle handover
 * and the startup state.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "dungeon/dungeon_save.h"
#include "dungeon/floor_rescuer.h"
#include "dungeon/state.h"
#include "frame/boton.h"
#include "frame/keyed_map.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/overlays.h"
#include "frame/resizer.h"
#include "frame/state.h"
#include "frame/talk_box.h"
#include "frame/ui_text.h"
#include "gamedata/conversation_table.h"
#include "gamedata/place.h"
#include "online/nexus_orders.h"
#include "online/nexus_request_answer.h"
#include "online/nexus_request_failure.h"
#include "online/notification_records.h"
#include "online/obj_character_info_menu.h"
#include "online/rescuer_cache.h"
#include "platform/containers.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/battle_handover_fills.h"
#include "startup/rooms.h"
#include "startup/save_set.h"
#include "startup/state.h"

// The rescuer card's actions: like, visit the home, talk, fight.

namespace online {

namespace {

constexpr double kDimmed = 0.5;

void connection_error(plat::InstanceId card, const std::string& answer) {
  frame::message_new(card, frame::system_string_get("al_header_connection_error"),
                     frame::system_string_get("al_body_connection_error"), answer);
}

}  // namespace

void objCharacterInfoMenu::like() {
  const CardButtonState s = button_state();
  // Checked again at the tap, so a card without the button, or with it dimmed, sends nothing.
  if (!card_has_like_button(s) || card_like_dimmed(s)) return;
  // A like that did not go out changes nothing and says so.
  if (nexus_like_rescuer(chara_id) < 0) {
    connection_error(id, "none");
    return;
  }
  shown.liked = 1;
  // A negative count is taken as 0 first, so -1 becomes 1 and not 0. The card shows the new like
  // without waiting for the server's answer.
  shown.likes = std::max(0.0, shown.likes) + 1;
  if (auto* b = plat::rt().get<frame::Boton>(like_button)) b->alpha_factor = kDimmed;
  cache_mark_for_update(chara_id);
}

void objCharacterInfoMenu::visit() {
  // Entry 0 of the option looks is the visit, and a dimmed one does nothing.
  if (card_option_looks(button_state())[0].dimmed) return;
  ok = 0;
  startup::state().refuge_visit_id = chara_id;
  startup::BattleHandover& h = startup::battle_handover();
  h.dg_chara_refuge_return = 1;
  h.dg_room_from = plat::rt().room_name();
  // Written only when the card's player instance is found; otherwise the handover keeps the value
  // it had.
  if (const auto* r = plat::rt().get<dungeon::DO_Character>(id_player)) h.dg_chara_status_change = r->map_id;
  frame::loading_screen_leave(id, "mnVisitRefugeGo");
}

void objCharacterInfoMenu::visit_go() {
  if (gamedata::current_place() == gamedata::Place::GeneratedFloor) {
    // The floor is saved before its objects map is destroyed just below. A failed write is logged
    // and the visit still goes on.
    if (!dungeon::dungeon_save()) plat::log_line("card: the floor's objects file was not written");
    dungeon::State& ds = dungeon::state();
    plat::map_destroy(ds.dungeon_objects_map);
    // Clears the id so that nothing goes on using the destroyed map.
    ds.dungeon_objects_map = -1;
  }
  if (!startup::zl_game_save_all()) plat::log_line("card: the main save set was not written whole");
  frame::flush_memory();
  plat::rt().goto_room(startup::kRoomRefuge);
}

void objCharacterInfoMenu::talk() {
  const auto* r = plat::rt().get<dungeon::DO_Character>(id_player);
  if (!r) return;
  auto* dialog = plat::rt().create<frame::objBasicDialog>(0, 0);
  dialog->myCTRL = id;
  // The card hides itself below, and this is the answer the dialog holds for bringing it back.
  dialog->myValueReturn = "mnShow";
  dialog->voice_pitch = dungeon::rescuer_voice_pitch(r->chara_v);
  const int lines = gamedata::conver_get_lines(r->expl_id);
  for (int i = 0; i < lines; ++i) dialog->text_string.push_back(gamedata::conver_get_textline(r->expl_id, i));
  // Taken from the list itself, so the count matches the lines that were added.
  dialog->text_n = static_cast<int>(dialog->text_string.size());
  hide();
}

void objCharacterInfoMenu::fight() {
  if (!card_fight_offered(button_state())) return;
  const auto* r = plat::rt().get<dungeon::DO_Character>(id_player);
  // -1 means the card has no rescuer on the floor behind it.
  const double floor_rescuer = r ? r->map_id : -1;
  const bool online_rival = chara_kind == 1;
  startup::fill_rescuer_fight(online_rival ? startup::kBattleOnlineRival : startup::kBattleOfflineRescuer, chara_id,
                              floor_rescuer);
  hide();
  // An offline rescuer needs no server, so the battle starts straight away, after the rescuer is
  // marked as fought.
  if (!online_rival) {
    if (r) mark_floor_rescuer_fought();
    startup::start_battle_transition();
    return;
  }
  // A card opened from a notification asks for a rematch of that notification's battle; otherwise
  // a new battle is asked for.
  const int64_t sent = notif_id >= 0 ? nexus_rematch_prepare(chara_id, notif_battle_id) : nexus_battle_prepare(chara_id);
  orequest_prepare = static_cast<double>(sent);
  startup::battle_handover().dg_chara_status_change = floor_rescuer;
  // A negative result means the request did not go out, so the card reports it and closes.
  // Otherwise the overlay stays up until on_prepare_answer fails or start_battle runs.
  if (sent < 0) connection_error(id, "mnClose");
  else frame::waiting_overlay_new();
}

void objCharacterInfoMenu::mark_floor_rescuer_fought() {
  auto* r = plat::rt().get<dungeon::DO_Character>(id_player);
  if (!r) return;
  // Set on the live instance and in the floor's objects map, so the two agree. For map_id 7 the
  // key is "npc_7_battle_status".
  r->battle_status = -2;
  frame::zl_map_add(dungeon::state().dungeon_objects_map, "npc_" + std::to_string(r->map_id) + "_battle_status", -2);
  startup::battle_handover().dg_chara_status_change = r->map_id;
}

void objCharacterInfoMenu::on_prepare_answer(const plat::AsyncEvent& ev) {
  const WebAnswer wa = web_answer_of(ev);
  // Status 1 is not the final answer: the request id and the overlay stay as they are for a later
  // event.
  if (wa.status == 1) return;
  orequest_prepare = -1;
  const ServerAnswer a = read_answer(wa, false);
  if (a.outcome != AnswerClass::Ok) {
    frame::waiting_overlays_stop();
    // A lost connection may be tried again; any other failure closes.
    const bool retry = a.outcome == AnswerClass::TransportFailure;
    const FailureTexts t = failure_texts(a, {"ZP900", "ZP605"});
    frame::message_new(id, frame::system_string_get(t.header), frame::system_string_get(t.body),
                       retry ? "mnShow" : "mnClose");
    return;
  }
  startup::battle_handover().dg_battle_id_online = answer_whole(a.fields, "battle_id", -1);
  startup::State& st = startup::state();
  // Cleared first, so an id left by an earlier rematch cannot be carried into this battle.
  st.notif_id_to_change_bt = -1;
  // The floor rescuer goes first: the notification's revenge entries change only when the card was
  // not opened for one.
  if (opened_for_floor_rescuer()) {
    mark_floor_rescuer_fought();
  } else if (notif_id >= 0) {
    frame::zl_map_add(st.notification_map, notification_key(notif_id, "_revenge_status"), 0);
    frame::zl_map_add(st.notification_map, notification_key(notif_id, "_revenged"), 1);
    st.notif_id_to_change_bt = notif_id;
  }
  // The battle is started by a delayed event, and the waiting overlay stays up until then.
  frame::set_alarm(id, kBattleTimer, kAnswerDelayUnits, frame::kCustomEventFamily, kBattleEvent + 10, "");
}

void objCharacterInfoMenu::start_battle() {
  frame::waiting_overlays_stop();
  startup::start_battle_transition();
}

}  // namespace online
