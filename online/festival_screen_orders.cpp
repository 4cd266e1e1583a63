/*
 * Sends the screen's requests and turns their answers into the next view. Joining runs in a fixed
 * order: the team names are asked for, the choice is shown, the join is sent, its answer is stored
 * and saved, and the event list follows. Each request id is kept in its own field, by which
 * on_async tells the answers apart. festival and chosen_team must stay unchanged while a request
 * is out, because the answer is stored under whatever they hold on arrival.
 */
#include "dungeon/menu_tiles.h"
#include "frame/boton_menu.h"
#include "frame/keyed_map.h"
#include "frame/message.h"
#include "frame/obj_alarm.h"
#include "frame/overlays.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "online/festival_join.h"
#include "online/festival_record.h"
#include "online/festival_screen.h"
#include "online/nexus_orders.h"
#include "platform/assets.h"
#include "platform/datetime.h"
#include "platform/log.h"
#include "platform/runtime.h"
#include "startup/save_set.h"

// The festival screen's orders: the team names, the join with its team
// choice and the event list, and what their answers and failures show.

namespace online {

namespace {

// The soft alarm of the pause after an answer, run as a command (custom
// event 10).
constexpr int kPauseAlarm = 30;
constexpr int kCommandEvent = 20;
// The team tiles, one above the other, 150 units from the centre.
constexpr double kTeamTileY[2] = {190, 290};

const char* kTeamCommands[2] = {"mnSelectTeam0", "mnSelectTeam1"};
const char* kTeamEmblems[2] = {"spr_festival_emblem_0", "spr_festival_emblem_1"};

}  // namespace

// Reached when an order has failed, so the wait is over and its overlay is stopped first. The
// command handed to the message leads back to the festival's description.
void FestivalScreen::message(const FailureTexts& texts) {
  frame::waiting_overlays_stop();
  frame::message_new(id, frame::system_string_get(texts.header), frame::system_string_get(texts.body), "mnBackShow");
}

void FestivalScreen::after_pause(const std::string& command) {
  frame::set_alarm(id, kPauseAlarm, kAnswerPause, frame::kCustomEventFamily, kCommandEvent, command);
}

void FestivalScreen::on_join() {
  // Checked again at the tap, since time has moved on since the description and its button were
  // built.
  if (!festival_join_allowed(festival, plat::datetime_utc_now())) return;
  run("mnHide");
  const int64_t sent = nexus_get_festival_data(festival);
  // A negative number means nothing was sent, so no answer would come; the view is already hidden,
  // and the message is what brings it back.
  if (sent < 0) {
    message(festival_failure(FestivalOrder::Data, FailureClass::NotSent, "", "", 0).message);
    return;
  }
  request_data = static_cast<double>(sent);
  frame::waiting_overlay_new();
}

void FestivalScreen::on_show_teams() {
  frame::waiting_overlays_stop();
  choosing = true;
  chosen_team = -1;
  // Stays 0 through the whole choice, so a tap outside the panel doesn't act as back; leaving has
  // its own button.
  tapback_enabled = 0;
  fade_to(0, 0, 0, 1, &FestivalScreen::on_choice_shown);
}

void FestivalScreen::on_choice_shown() {
  const double cx = plat::rt().gui_width() / 2;
  const int map = festival_record_map();
  for (int team = 0; team < 2; ++team) {
    const std::string name =
        frame::zl_map_find(map, festival_key(festival, "_team" + std::to_string(team)), plat::Value("????")).str();
    frame::BotonMenu* tile = frame::boton_menu_new(id, cx, kTeamTileY[team], 1, name, 0, kTeamCommands[team], 0,
                                                   plat::sprite(kTeamEmblems[team]),
                                                   frame::system_string_get("s_special_event_team"));
    tile->depth = depth - 2;
  }
  frame::Boton* confirm =
      dungeon::menu_corner_button_new(id, depth - 2, dungeon::Corner::Right, "spr_icon_ok", "mnChooseTeam");
  // The dimming is only the look, which on_select_team lifts; what refuses an early confirm is the
  // chosen_team test in on_choose_team.
  confirm->alpha_factor = dungeon::kTileDimmed;
  confirm_button = confirm->id;
  // The way back stands on screen, bottom left.
  dungeon::menu_corner_button_new(id, depth - 2, dungeon::Corner::Left, "spr_icon_back", "mnCancelChoose");
  ok = 1;
}

void FestivalScreen::on_select_team(int team) {
  if (!choosing) return;
  chosen_team = team;
  if (auto* confirm = dynamic_cast<frame::Boton*>(plat::rt().find(confirm_button))) confirm->alpha_factor = 1;
}

void FestivalScreen::on_choose_team() {
  if (!choosing || chosen_team < 0) return;
  frame::dismiss_buttons(id);
  ok = 0;
  // choosing stays set here; on_show or on_back_show clears it once the answer or a failure has
  // led on.
  fade_to(0, 0, 0, 0, nullptr);
  const int64_t sent = nexus_join_festival(festival, chosen_team);
  if (sent < 0) {
    message(festival_failure(FestivalOrder::Join, FailureClass::NotSent, "", "", 0).message);
    return;
  }
  request_join = static_cast<double>(sent);
  frame::waiting_overlay_new();
}

void FestivalScreen::on_cancel_choose() {
  frame::dismiss_buttons(id);
  run("mnBackShow");
}

void FestivalScreen::fetch_events() {
  run("mnHide");
  const int64_t sent = nexus_get_festival_events(festival);
  // An unsent fetch isn't reported: the stored list is shown instead, even if empty, and
  // on_view_content brings back the view hidden above.
  if (sent < 0) {
    on_view_content();
    return;
  }
  request_events = static_cast<double>(sent);
  frame::waiting_overlay_new();
}

void FestivalScreen::on_async(const plat::AsyncEvent& ev) {
  const WebAnswer answer = web_answer_of(ev);
  // A status of 1 is not a final answer, so the request must stay open and its id must not be
  // settled yet.
  if (answer.status == 1) return;
  if (settle(request_data, answer.id)) take_answer(FestivalOrder::Data, answer);
  else if (settle(request_join, answer.id)) take_answer(FestivalOrder::Join, answer);
  else if (settle(request_events, answer.id)) take_answer(FestivalOrder::Events, answer);
}

void FestivalScreen::take_answer(FestivalOrder order, const WebAnswer& web) {
  const ServerAnswer answer = read_answer(web, false);
  if (answer.outcome != AnswerClass::Ok) {
    answer_failed(order, failure_class_of(answer), answer);
    return;
  }
  switch (order) {
    case FestivalOrder::Data:
      festival_store_teams(festival, answer.fields);
      after_pause("mnShowTeams");
      break;
    case FestivalOrder::Join:
      // The choice is stored first so that the save can include it. A failed save is only logged:
      // the join stays in the record and the events are fetched all the same.
      festival_store_join(festival, chosen_team);
      if (!startup::zl_game_save_all()) plat::log_line("festival: the joined festival could not be saved yet");
      fetch_events();
      break;
    case FestivalOrder::Events:
      festival_store_events(festival, answer.fields, plat::datetime_utc_now());
      after_pause("mnViewContent");
      break;
  }
}

void FestivalScreen::answer_failed(FestivalOrder order, FailureClass failure, const ServerAnswer& answer) {
  const FestivalFailure outcome =
      festival_failure(order, failure, answer.status, answer.err_code, festival_stored_events(festival));
  // A failure needn't end in a message: when festival_failure, given the count of stored events,
  // says so, the stored list is shown after the usual pause.
  if (outcome.show_stored_events) {
    after_pause("mnViewContent");
    return;
  }
  message(outcome.message);
}

}  // namespace online
