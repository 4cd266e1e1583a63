/*
 * Turns the JSON text attached to a festival event into battle data, and judges from the festival
 * record whether the event is won, closed, locked or open. SpecialBattle parses the text once and
 * answers later questions from the kept record, with a fallback for what is absent.
 * special_battle_handover joins the two: it reads the attachment, then writes the enemies, scenery
 * and reward into the state shared with the battle. It does not test whether the fight is allowed,
 * so its caller has to ask special_battle_fight_allowed first.
 */
#include "online/festival_special_battle.h"

#include <algorithm>

#include "creatures/kind_table.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "gamedata/state.h"
#include "online/festival_record.h"
#include "online/festival_times.h"
#include "online/nexus_request_answer.h"

namespace online {

namespace {

// Position 2 with the suffix "_points" passes "_event_2_points" to festival_key, which adds the
// festival's part.
std::string event_key(int festival, int position, const char* suffix) {
  return festival_key(festival, "_event_" + std::to_string(position) + suffix);
}

std::string enemy_key(int i, const char* suffix) { return std::to_string(i) + suffix; }

}  // namespace

SpecialBattle::SpecialBattle(const std::string& attachment) {
  // With exceptions turned off, malformed text gives a discarded value instead of throwing, and
  // the object test below then replaces it with an empty record.
  nlohmann::json parsed = nlohmann::json::parse(attachment, nullptr, false);
  record_ = parsed.is_object() ? std::move(parsed) : nlohmann::json::object();
  // Has to come after record_ is set, because field() reads it. The clamp bounds the loops over
  // enemies: 14 becomes 10 and -3 becomes 0.
  count_ = static_cast<int>(std::clamp(field("n_enemies", 0), 0.0, double(kMaxSpecialEnemies)));
}

double SpecialBattle::field(const std::string& key, double fallback) const {
  return answer_whole(record_, key, fallback);
}

std::vector<startup::HandoverEnemy> SpecialBattle::enemies() const {
  std::vector<startup::HandoverEnemy> out;
  // The count alone decides how many enemies come out; an enemy whose fields are absent is still
  // added, with the defaults.
  for (int i = 0; i < count_; ++i) {
    startup::HandoverEnemy e;
    e.type = static_cast<int>(field(enemy_key(i, "_type"), startup::kEnemyZorlet));
    e.kind = static_cast<int>(field(enemy_key(i, "_kind"), 0));
    e.stage = static_cast<int>(field(enemy_key(i, "_stage"), 0));
    e.version = static_cast<int>(field(enemy_key(i, "_version"), 0));
    e.level = static_cast<int>(field(enemy_key(i, "_level"), 5));
    e.crystal = static_cast<int>(field(enemy_key(i, "_crystal"), 0));
    out.push_back(e);
  }
  return out;
}

int SpecialBattle::background() const { return static_cast<int>(field("bg_kind", 0)); }
int SpecialBattle::tint() const { return static_cast<int>(field("color_kind", 0)); }

int SpecialBattle::boss_level() const {
  // Enemies are numbered from 0, so with 3 of them the boss is read from "2_level". An empty
  // record skips the lookup, as its key would be "-1_level".
  return count_ > 0 ? static_cast<int>(field(enemy_key(count_ - 1, "_level"), 1)) : 1;
}

int SpecialBattle::boss_type() const {
  const int boss = count_ - 1;
  const double kind = field(enemy_key(boss, "_kind"), -1);
  const double stage = field(enemy_key(boss, "_stage"), -1);
  const double version = field(enemy_key(boss, "_version"), -1);
  return creatures::zorletkind_get_type(plat::Value(kind), plat::Value(stage), plat::Value(version));
}

Reward SpecialBattle::reward(bool for_battle) const {
  return reward_fields(record_, "reward_", for_battle ? 0 : -1);
}

double festival_points(int festival) {
  return frame::zl_map_find_int(festival_record_map(), festival_key(festival, "_points"), 0);
}

double event_required_points(int festival, int position) {
  return frame::zl_map_find_int(festival_record_map(), event_key(festival, position, "_points"), 0);
}

bool event_won(int festival, int position) {
  return frame::zl_map_find_int(festival_record_map(), event_key(festival, position, "_reward_got"), 0) == 1;
}

// The order of the tests matters. A won event stays Won after its festival ends, and an ended
// festival is Closed even for a player short of points. With 150 points required, 149 is Locked
// and 150 is Open.
SpecialState special_battle_state(int festival, int position, double utc_now) {
  if (event_won(festival, position)) return SpecialState::Won;
  const double end = frame::zl_map_find(festival_record_map(), festival_key(festival, "_time_end"), 0).number();
  if (!festival_open(end, utc_now)) return SpecialState::Closed;
  return festival_points(festival) < event_required_points(festival, position) ? SpecialState::Locked
                                                                                : SpecialState::Open;
}

// Winning is left out on purpose of the test, so an event that special_battle_state calls Won can
// be fought while the festival is open, but not after its end.
bool special_battle_fight_allowed(int festival, int position, double utc_now) {
  const double end = frame::zl_map_find(festival_record_map(), festival_key(festival, "_time_end"), 0).number();
  return festival_open(end, utc_now) && festival_points(festival) >= event_required_points(festival, position);
}

// Has to run before the battle preparation object is created, as on_go_fight does, so that the
// hand-over is already filled by then.
void special_battle_handover(int festival, int position) {
  startup::BattleHandover& h = startup::battle_handover();
  frame::State& fs = frame::state();
  h.battle_kind = startup::kBattleFestival;
  h.battle_flee_enabled = 0;
  fs.dg_monster_destroy = -1;
  h.dg_chara_status_change = -1;
  h.dg_chara_refuge_return = 0;
  fs.dg_festival_id = festival;
  fs.dg_festival_event_id = position;
  // An event with no stored attachment reads as an empty record, which gives no enemies,
  // background 0 and tint 0.
  const std::string attachment =
      frame::zl_map_find(festival_record_map(), event_key(festival, position, "_attach"), plat::Value("")).str();
  const SpecialBattle battle(attachment);
  h.axu_battle_bg = battle.background();
  gamedata::state().current_crystal_color = battle.tint();
  startup::handover_set_enemies(battle.enemies());
  std::vector<startup::HandoverReward> rewards;
  // Won once, it is fought again for nothing; a reward the game does not
  // know is never handed to the battle.
  const Reward r = battle.reward(true);
  if (!event_won(festival, position) && reward_known(r))
    rewards.push_back({r.kind, r.id, static_cast<double>(r.amount), r.version});
  // Called with an empty list too, so a fight without a reward states that explicitly.
  startup::handover_set_rewards(rewards);
  h.current_battle_level_id = -1;
}

}  // namespace online
