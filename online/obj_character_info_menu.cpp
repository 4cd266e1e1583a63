/*
 * Runs the rescuer card from opening to closing: it gathers one rescuer's values and team, fades
 * in, makes the tiles and buttons, and answers its opener when closed. load goes straight to show
 * when the values are at hand; otherwise it sends a request, and on_async takes the answer.
 * on_step makes the controls once the fade is complete, and their commands come back through
 * on_user_event. The rival's team and home maps are kept in the startup state, where the old ones
 * must be destroyed before new ids are stored.
 */
#include "online/obj_character_info_menu.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <unordered_map>

#include <nlohmann/json.hpp>

#include "creature_screens/zorlet_button.h"
#include "creatures/state.h"
#include "creatures/zorldex.h"
#include "dungeon/floor_rescuer.h"
#include "frame/boton.h"
#include "frame/boton_menu.h"
#include "frame/obj_alarm.h"
#include "frame/fade.h"
#include "frame/keyed_map.h"
#include "frame/message.h"
#include "frame/overlays.h"
#include "frame/owner_answer.h"
#include "frame/state.h"
#include "frame/ui_sprites.h"
#include "frame/ui_text.h"
#include "gamedata/state.h"
#include "online/nexus_orders.h"
#include "online/nexus_request.h"
#include "online/nexus_request_answer.h"
#include "online/nexus_request_failure.h"
#include "online/npc_card.h"
#include "online/order_data.h"
#include "online/rescuer_cache.h"
#include "online/visited_records.h"
#include "platform/assets.h"
#include "platform/containers.h"
#include "platform/datetime.h"
#include "platform/json.h"
#include "platform/runtime.h"
#include "startup/battle_handover.h"
#include "startup/state.h"

namespace online {

namespace {

// The card draws in front of the hub and the inbox, behind message boxes.
constexpr double kDepth = -8100;
constexpr double kFadeStep = 0.1;
constexpr double kTileOffset = 155, kTileY = 282, kTileDelay = 1;
constexpr const char* kTileSlideSprite = "spr_tile_slide";
constexpr double kColumnOffset = 150, kFightRowY = 356, kVisitRowY = 434;
constexpr double kCloseX = 40, kCloseY = 440;
constexpr double kLikeOffset = 262, kLikeY = 112;
constexpr double kDimmed = 0.5;

// Both ids go back to -1 so that no later call uses or destroys a map that is already gone.
void discard_rival_records() {
  startup::State& st = startup::state();
  plat::map_destroy(st.current_rescuer_team);
  plat::map_destroy(st.current_rescuer_refuge);
  st.current_rescuer_team = -1;
  st.current_rescuer_refuge = -1;
}

// A record held to the visited bounds, the one it came from destroyed.
int bounded_taking(int raw, int (*bound)(int)) {
  // The bound function has to return a map of its own; if it returned raw, the caller would get an
  // id destroyed on the next line.
  const int out = bound(raw);
  plat::map_destroy(raw);
  return out;
}

int dungeon_now() { return gamedata::state().dungeon_id; }

double utc_now() { return plat::datetime_utc_now(); }

}  // namespace

objCharacterInfoMenu* rescuer_card_open(const CardOpening& o) {
  auto* c = plat::rt().create<objCharacterInfoMenu>(0, 0, kDepth);
  c->myCTRL = o.owner;
  c->valueToMenu = o.answer;
  c->chara_kind = o.chara_kind;
  c->chara_id = o.chara_id;
  c->id_player = o.id_player;
  c->battle_enabled = o.battle_enabled;
  c->notif_id = o.notif_id;
  c->notif_battle_id = o.notif_battle_id;
  c->battle_is_revenged = o.battle_is_revenged;
  c->battle_result_status = o.battle_result_status;
  // Loading comes last because it reads the fields set above. It may reach show at once, so the
  // returned card can already be fading in.
  c->on_user_event(objCharacterInfoMenu::kLoadEvent);
  return c;
}

void objCharacterInfoMenu::on_create() {
  ok = 0;
  moving = 0;
  p_move = 0;
  valueToMenu = "mnRestart";
  // kNoone marks places whose button or tile has not been made yet.
  option_buttons.fill(plat::kNoone);
  team_tiles.fill(plat::kNoone);
}

// Kind 2 is the player's card whatever chara_id holds; kind 1 is too when its id equals the
// player's.
bool objCharacterInfoMenu::own_card() const {
  return chara_kind == 2 || (chara_kind == 1 && chara_id == frame::state().rescuer_id);
}

bool objCharacterInfoMenu::opened_for_floor_rescuer() const {
  return plat::rt().get<dungeon::DO_Character>(id_player) != nullptr;
}

CardButtonState objCharacterInfoMenu::button_state() const {
  CardButtonState s;
  s.chara_kind = chara_kind;
  s.own_card = own_card();
  // The floor rescuer is looked up on each call because it may have gone since the card opened;
  // its battle status then counts as 0.
  const auto* r = plat::rt().get<dungeon::DO_Character>(id_player);
  s.floor_rescuer = r != nullptr;
  s.floor_battle_status = r ? r->battle_status : 0;
  s.battle_enabled = battle_enabled;
  s.battle_is_revenged = battle_is_revenged;
  s.battle_result_status = battle_result_status;
  s.has_team = plat::map_exists(startup::state().current_rescuer_team);
  s.liked = shown.liked;
  return s;
}

// --- Load and show ---------------------------------------------------------------

void objCharacterInfoMenu::load() {
  shown = CardValues{};
  // The placeholder name stays in the handover until show replaces it, so a failed load leaves no
  // earlier rival's name there. The old maps are dropped for the same reason.
  startup::battle_handover().rival_rescuer_name = "????";
  discard_rival_records();
  // For kind 0, chara_id is an index into the NPC table, so no cache or server is involved.
  if (chara_kind == 0) {
    shown = npc_card_values(static_cast<int>(chara_id));
    startup::state().current_rescuer_team = npc_team_data(static_cast<int>(chara_id));
    show();
    return;
  }
  // A fresh cached record saves the request. Its team and home are decoded from JSON and bounded
  // just like those of a server answer.
  if (cache_record_fresh(chara_id, utc_now())) {
    const CachedRescuer c = cache_read(chara_id, frame::state().current_dateevent, dungeon_now());
    shown = c.values;
    startup::state().current_rescuer_team = bounded_taking(record_from_json(c.team_json), bounded_rival_team);
    startup::state().current_rescuer_refuge = bounded_taking(record_from_json(c.refuge_json), bounded_visited_home);
    show();
    return;
  }
  // A negative id means that no request is under way. The player's own card can still be shown
  // from local values, while any other card has to report the failure and close.
  orequest_id_data = static_cast<double>(nexus_get_rescuer_data(chara_id, frame::state().current_dateevent));
  if (orequest_id_data >= 0) {
    phase_ = Phase::Loading;
    frame::waiting_overlay_new();
  } else if (own_card()) {
    show();
  } else {
    fail_and_close(frame::system_string_get("al_header_connection_error"),
                   frame::system_string_get("al_body_connection_error"));
  }
}

void objCharacterInfoMenu::show() {
  // The local values must be in place first, because the rival name, avatar and texts below are
  // all derived from shown.
  if (own_card()) take_own_local_values();
  frame::waiting_overlays_stop();
  phase_ = Phase::FadingIn;
  startup::battle_handover().rival_rescuer_name = shown.name;
  startup::state().rival_rescuer_avatar = shown_avatar(shown.avatar);
  compose_texts();
  portrait_set = true;
}

void objCharacterInfoMenu::take_own_local_values() {
  const frame::State& fr = frame::state();
  const gamedata::State& gs = gamedata::state();
  const double me = fr.rescuer_id;
  const int cache = startup::state().charas_cached_map;
  CardValues v;
  v.name = fr.rescuer;
  v.avatar = startup::state().chara_version;
  v.playtime_secs = fr.game_playtime_secs;
  v.playtime_hours = fr.game_playtime_hours;
  v.rescues = creatures::state().zorletMaxID;
  v.coins = gs.coins;
  v.zorldex_slots = creatures::zorldex_get_slots();
  v.zorldex_stages = creatures::zorldex_get_stages();
  v.liked = 1;
  v.floor_record = gs.dungeon_floor_record.empty() ? 0 : gs.dungeon_floor_record[0];
  // Likes, victories and defeats come from the cached records, with 0 for a missing entry, unlike
  // the values above, which are read from the running game.
  v.likes = frame::zl_map_find_int(cache, cache_key(me, "_likes"), 0);
  v.victories = frame::zl_map_find_int(cache, cache_key(me, "_victories"), 0);
  v.defeats = frame::zl_map_find_int(cache, cache_key(me, "_defeats"), 0);
  // Festival 3 reads "3_points" and "3_choice"; without a current festival the defaults of
  // CardValues stay.
  if (const int f = fr.current_dateevent; f >= 0) {
    v.festival_points = frame::zl_map_find_int(fr.festival_map, std::to_string(f) + "_points", -1);
    v.festival_team = frame::zl_map_find_whole(fr.festival_map, std::to_string(f) + "_choice", -1);
  }
  shown = v;
  discard_rival_records();
  // Decoding the JSON text gives the card a new map, which a later discard can destroy. The home
  // record stays at -1.
  startup::state().current_rescuer_team = plat::json_decode_map(json_text(team_data()));
}

void objCharacterInfoMenu::compose_texts() {
  points = rescuer_points(shown);
  str_points = frame::replace_all(frame::system_string_get("s_rescuer_points"), "%POINTS%",
                                  std::to_string(static_cast<long long>(points)));
  str_playtime = playtime_text(shown.playtime_hours, shown.playtime_secs);
  str_record = floor_record_text(shown.floor_record);
}

// --- The data answer --------------------------------------------------------------

void objCharacterInfoMenu::on_async(const plat::AsyncEvent& ev) {
  // Idle request fields hold -1, so events with negative ids are dropped before they could match
  // one.
  if (ev.kind != plat::AsyncEvent::Kind::Http || ev.id < 0) return;
  if (ev.id == static_cast<int64_t>(orequest_id_data)) on_data_answer(ev);
  else if (ev.id == static_cast<int64_t>(orequest_prepare)) on_prepare_answer(ev);
}

void objCharacterInfoMenu::on_data_answer(const plat::AsyncEvent& ev) {
  const WebAnswer wa = web_answer_of(ev);
  // Status 1 leaves the request open: the id is kept so that a later event still matches it.
  if (wa.status == 1) return;
  // Clearing the id before the answer is handled keeps a repeated event from being taken twice.
  orequest_id_data = -1;
  const ServerAnswer a = read_answer(wa, false);
  if (a.outcome == AnswerClass::Ok) {
    take_data_answer(a.fields);
    // The show event is passed as 14 + 10 = 24. Until the 60 units have run out, the card stays in
    // Loading under its waiting overlay.
    frame::set_alarm(id, kShowTimer, kAnswerDelayUnits, frame::kCustomEventFamily, kShowEvent + 10, "");
    return;
  }
  // A failed answer does not stop the player's own card, since show fills it from local values.
  if (own_card()) {
    show();
    return;
  }
  const FailureTexts t = failure_texts(a, {"ZP900", "ZP605"});
  fail_and_close(frame::system_string_get(t.header), frame::system_string_get(t.body));
}

void objCharacterInfoMenu::take_data_answer(const nlohmann::json& fields) {
  const int team = bounded_taking(decode_nested_record(answer_text(fields, "rescuer_team", "")), bounded_rival_team);
  const int home =
      bounded_taking(decode_nested_record(answer_text(fields, "rescuer_refuge", "")), bounded_visited_home);
  const int festival = frame::state().current_dateevent;
  // The answer is written to the cache and read back, so a card shown now and one opened later
  // from the cache get their values the same way. The maps must still exist here to be turned into
  // JSON.
  cache_write_answer(chara_id, fields, festival, record_json(team), record_json(home), utc_now());
  shown = cache_read(chara_id, festival, dungeon_now()).values;
  // The earlier maps go before their ids are overwritten; from here on the startup state holds the
  // new ones, and discard_rival_records destroys them.
  discard_rival_records();
  startup::state().current_rescuer_team = team;
  startup::state().current_rescuer_refuge = home;
}

void objCharacterInfoMenu::fail_and_close(const std::string& header, const std::string& body) {
  frame::waiting_overlays_stop();
  // The card closes only when "mnClose" comes back from the message box, so it stays in its
  // current phase until then.
  frame::message_new(id, header, body, "mnClose");
}

// --- Life on screen ------------------------------------------------------------------

void objCharacterInfoMenu::on_step() {
  const double f = frame::state().sys_speed;
  switch (phase_) {
    case Phase::FadingIn:
      // At speed 1 a full fade takes about ten steps.
      alpha = frame::fade_up(alpha, kFadeStep * f);
      if (alpha < 1) return;
      phase_ = Phase::Shown;
      // Tiles and buttons are made only at full opacity. show_again passes through here too, which
      // brings back the controls that hide dismissed. ok is set last, so taps outside do not count
      // before the controls have been asked for.
      send_command("mnTeam");
      send_command("mnMain");
      send_command("mnShowOptions");
      ok = 1;
      break;
    case Phase::Hidden:
      alpha = frame::fade_down(alpha, kFadeStep * f);
      break;
    case Phase::Closing:
      alpha = frame::fade_down(alpha, kFadeStep * f);
      // The card outlives its answer to the opener until it has faded out.
      if (alpha <= 0) plat::rt().destroy(this);
      break;
    default:
      break;
  }
}

void objCharacterInfoMenu::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  // The position is kept because the check runs one timer frame later, when the pointer may have
  // moved. A button hit by the same release may by then have changed ok or the phase, which the
  // check respects.
  release_gui_x_ = p.gui_x;
  release_gui_y_ = p.gui_y;
  alarm[kTapCheckTimer] = 1;
}

void objCharacterInfoMenu::on_alarm(int timer) {
  if (timer == kTapCheckTimer) tap_outside_check();
}

void objCharacterInfoMenu::tap_outside_check() {
  if (phase_ != Phase::Shown || ok != 1 || frame::state().action_tap != 0 || frame::message_box_exists()) return;
  const bool below_bar = release_gui_y_ > kTopBand;
  // With the centre at 400, a release at x 700, y 120 is 300 away and stays in the header, while x
  // 720 at the same height closes the card. At y 50 nothing closes, whatever x is.
  const bool in_header = release_gui_y_ <= kHeaderBottom &&
                         std::fabs(release_gui_x_ - plat::rt().gui_width() / 2) <= kHeaderHalfWidth;
  if (below_bar && !in_header) send_command("mnClose");
}

void objCharacterInfoMenu::make_team_tiles() {
  const double cx = plat::rt().gui_width() / 2;
  const plat::Sprite* slide = plat::sprite(kTileSlideSprite);
  const int team = startup::state().current_rescuer_team;
  const int members = frame::zl_map_find_whole(team, "team_zorlets", 1);
  for (int slot = 0; slot < 2; ++slot) {
    const double x = cx + (slot == 0 ? -kTileOffset : kTileOffset), side = slot == 0 ? 1 : -1;
    creature_screens::ZorletButton* b = nullptr;
    // A team of one fills slot 0 and leaves slot 1 with a tile of index -1, so both entries of
    // team_tiles are set either way.
    if (plat::map_exists(team) && slot < members)
      b = creature_screens::boton_zorlet_other_new(id, x, kTileY, slide, slot, side, plat::Value("none"), kTileDelay);
    else
      b = creature_screens::boton_zorlet_new(id, x, kTileY, slide, -1, side, plat::Value("none"), kTileDelay,
                                             creatures::state().zorlet_list, creature_screens::kNoFilter);
    b->fromTeam = 1;
    // Lower depths draw nearer the front, so the tile lies on top of the card.
    b->depth = depth - 1;
    team_tiles[static_cast<size_t>(slot)] = b->id;
  }
}

void objCharacterInfoMenu::make_close_button() {
  frame::Boton* b =
      frame::boton_new(id, kCloseX, kCloseY, 1, plat::sprite(frame::ui_sprites::kIconOk), 1, "mnClose", 1);
  b->depth = depth - 1;
  close_button = b->id;
}

void objCharacterInfoMenu::make_options() {
  const double cx = plat::rt().gui_width() / 2;
  const CardButtonState s = button_state();
  const auto looks = card_option_looks(s);
  // Fight and talk above, visit and add friend below.
  constexpr struct {
    double dx, y, slide, delay;
  } kPlaces[kOptionButtons] = {{-1, kVisitRowY, 1, 2}, {1, kVisitRowY, -1, 2}, {-1, kFightRowY, 1, 4},
                                {1, kFightRowY, -1, 4}};
  for (int i = 0; i < kOptionButtons; ++i) {
    const OptionLook& l = looks[static_cast<size_t>(i)];
    const auto& p = kPlaces[i];
    frame::BotonMenu* b = frame::boton_menu_new(id, cx + p.dx * kColumnOffset, p.y, 1, frame::system_string_get(l.text),
                                                p.slide, l.command, p.delay, plat::sprite(l.icon),
                                                frame::system_string_get(l.desc));
    b->depth = depth - 1;
    // Dimming changes only the opacity; the button still carries its command.
    if (l.dimmed) b->alpha_factor = kDimmed;
    option_buttons[static_cast<size_t>(i)] = b->id;
  }
  // The id is reset first so that a card without a like button does not keep one from an earlier
  // pass.
  like_button = plat::kNoone;
  if (!card_has_like_button(s)) return;
  frame::Boton* like = frame::boton_new(id, cx + kLikeOffset, kLikeY, 1, plat::sprite("spr_icon_like"), 0, "mnLike", 3);
  like->sp = plat::sprite("spr_like_button");
  like->depth = depth - 1;
  if (card_like_dimmed(s)) like->alpha_factor = kDimmed;
  like_button = like->id;
}

// The card itself stays alive while hidden, with its values and maps untouched, so "mnShow" can
// fade it in again without loading.
void objCharacterInfoMenu::hide() {
  phase_ = Phase::Hidden;
  frame::dismiss_buttons();
  ok = 0;
}

void objCharacterInfoMenu::show_again() {
  // A card that is closing has already answered its opener and must not come back.
  if (phase_ == Phase::Closing) return;
  phase_ = Phase::FadingIn;
  ok = 0;
}

void objCharacterInfoMenu::close() {
  // "mnClose" can come from the close button, a tap outside or a message box; this check lets the
  // opener be answered only once.
  if (phase_ == Phase::Closing) return;
  frame::dismiss_buttons();
  ok = 0;
  phase_ = Phase::Closing;
  startup::BattleHandover& h = startup::battle_handover();
  // The handover and visit fields are reset before the opener is answered, so it finds them
  // cleared when it reacts.
  h.dg_chara_status_change_id_act = -1;
  h.dg_chara_refuge_return = 0;
  startup::state().refuge_visit_id = -1;
  frame::answer_owner(myCTRL, valueToMenu);
}

void objCharacterInfoMenu::on_user_event(int n) {
  if (n == kLoadEvent) return load();
  if (n == kShowEvent) return show();
  if (n == kBattleEvent) return start_battle();
  // Event 10 carries a command whose name is in valueReturn; the load, show and battle events
  // above are handled directly.
  if (n != 10) return;
  using Handler = std::function<void(objCharacterInfoMenu&)>;
  static const std::unordered_map<std::string, Handler> kCommands = {
      {"mnTeam", [](objCharacterInfoMenu& c) { c.make_team_tiles(); }},
      {"mnMain", [](objCharacterInfoMenu& c) { c.make_close_button(); }},
      {"mnShowOptions", [](objCharacterInfoMenu& c) { c.make_options(); }},
      {"mnHide", [](objCharacterInfoMenu& c) { c.hide(); }},
      {"mnShow", [](objCharacterInfoMenu& c) { c.show_again(); }},
      {"mnClose", [](objCharacterInfoMenu& c) { c.close(); }},
      {"mnLike", [](objCharacterInfoMenu& c) { c.like(); }},
      {"mnVisitRefuge", [](objCharacterInfoMenu& c) { c.visit(); }},
      {"mnVisitRefugeGo", [](objCharacterInfoMenu& c) { c.visit_go(); }},
      {"mnTalk", [](objCharacterInfoMenu& c) { c.talk(); }},
      {"mnFight", [](objCharacterInfoMenu& c) { c.fight(); }},
  };
  // A command that is not in the table is ignored.
  if (const auto it = kCommands.find(valueReturn.str()); it != kCommands.end()) it->second(*this);
}

}  // namespace online
