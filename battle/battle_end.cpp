/*
 * Runs the end of a battle as a chain of steps, each of which adds log lines or a request whose
 * answer calls battle_end_step again. A victory goes through experience, levels with their skills
 * and rewards before it leaves; a defeat goes from its text straight to leaving. s.end carries the
 * position in the level list and the chosen exit from step to step. The exit itself runs after the
 * loading cover answers, and may pause for a server's answer before a room is requested.
 */
#include "battle/battle_end.h"

#include <string>
#include <vector>

#include "battle/battle_flow.h"
#include "battle/battle_rewards.h"
#include "battle/skill_table.h"
#include "creatures/zorlet_record.h"
#include "frame/keyed_map.h"
#include "frame/state.h"
#include "platform/value.h"
#include "startup/battle_handover.h"

namespace battle {

namespace {

constexpr int kVictoryMusic = 22;
constexpr int kLevelUpSound = 23;
constexpr int kSkillSound = 26;
constexpr int kRewardSound = 13;

void cue(BattleState& s, RequestKind kind, int number) {
  Request r;
  r.kind = kind;
  r.number = number;
  battle_emit(s, std::move(r));
}

bool against_rival(int battle_kind) {
  return battle_kind == startup::kBattleOnlineRival || battle_kind == startup::kBattleOfflineRescuer;
}

void announce_result(BattleState& s) {
  const bool rival = against_rival(s.battle_kind);
  const std::string key = s.winner ? (rival ? "bl_battle_win_rival" : "bl_battle_win")
                                   : (rival ? "bl_battle_lost_rival" : "bl_battle_lost");
  const LineSubs subs = {{"%RESCUERNAME%", startup::battle_handover().rival_rescuer_name}};
  // The answer given here splits the two paths, so a defeat never reaches experience or rewards.
  // ToRefuge stands for a lost battle in general: the exit chosen later may still lead back to the
  // dungeon.
  log_add(s.log, log_line(key, subs), s.winner ? Step::ExpShow : Step::ToRefuge, true);
  if (s.winner) cue(s, RequestKind::Music, kVictoryMusic);
  battle_await_log(s);
}

// The line answers Step::None and the log isn't awaited, because the feed request moves the flow
// on with ExpFed.
void show_experience(BattleState& s) {
  log_add(s.log, log_line("bl_received_experience", {{"%POINTS%", plat::real_text(s.earned_exp)}}), Step::None,
          false);
  Request feed;
  feed.kind = RequestKind::FeedExp;
  feed.answer = Step::ExpFed;
  feed.amount = s.earned_exp;
  battle_emit(s, std::move(feed));
}

// Every living member takes the whole experience; the fallen keep theirs.
void hand_out_experience(BattleState& s) {
  // Clears the level list and both positions before new levels are pushed. It also resets the
  // exit, which is harmless only because leave chooses it later.
  s.end = EndState{};
  for (int slot = 0; slot < s.team_count && slot < static_cast<int>(s.fighters.size()); ++slot) {
    Fighter& f = s.fighters[static_cast<size_t>(slot)];
    if (!f.enabled || f.zorlet_id < 0) continue;
    // The sum isn't divided among the members. The fighter's level and experience fields are then
    // refreshed, so they agree with the result of the feed.
    const ExperienceResult r = experience_feed(f.zorlet_id, s.earned_exp, f.hp, f.ap);
    f.level = creatures::zorlet_get_level(f.zorlet_id);
    f.exp = r.exp;
    f.max_exp = creatures::zorlet_get_stat(f.zorlet_id, "maxEXP");
    // A member who gains two levels adds two entries with the same slot, so each level gets its
    // own line and skills. Entries follow the slot order.
    for (const LevelGain& g : r.levels) s.end.levels.push_back({slot, g});
  }
  battle_run(s, Step::ExpContinue);
}

// The level position must be inside the list; both callers check that first.
int level_zorlet(const BattleState& s) {
  return s.fighters[static_cast<size_t>(s.end.levels[s.end.level].slot)].zorlet_id;
}

void mark_festival_reward_got() {
  const auto& fs = frame::state();
  // Both ids must be 0 or more. The key joins them, so each event of a festival has its own mark.
  if (fs.dg_festival_id <= -1 || fs.dg_festival_event_id <= -1) return;
  const std::string key = plat::real_text(fs.dg_festival_id) + "_event_" + plat::real_text(fs.dg_festival_event_id) +
                          "_reward_got";
  frame::zl_map_add(fs.festival_map, key, plat::Value(1));
}

// The festival mark is set before the exit saves the game. Whether there are items or not, the
// last answer is ToDungeon, so the flow can't stop here.
void grant_rewards(BattleState& s) {
  mark_festival_reward_got();
  const std::vector<std::string> names = rewards_grant_all(s.rewards, s.battle_kind);
  for (const std::string& name : names)
    log_add_ext(s.log, log_line("bl_received_item", {{"%ITEMNAME%", name}}, LineColour::GetItem), Step::ToDungeon);
  if (names.empty()) log_add(s.log, log_line("bl_no_items"), Step::ToDungeon, true);
  else cue(s, RequestKind::Sound, kRewardSound);
  battle_await_log(s);
}

// The next level gained, with a tap before its skills; after the last one,
// the rewards.
void show_next_level(BattleState& s) {
  if (s.end.level >= s.end.levels.size()) {
    grant_rewards(s);
    return;
  }
  // Each level starts again at its first skill; without this the position left by the level before
  // would skip some.
  s.end.skill = 0;
  const int zorlet = level_zorlet(s);
  cue(s, RequestKind::Sound, kLevelUpSound);
  const LineSubs subs = {{"%ZORLETNAME%", creatures::zorlet_get_name(zorlet)},
                         {"%LEVEL%", std::to_string(s.end.levels[s.end.level].gain.level)}};
  log_add(s.log, log_line("bl_level_up", subs), Step::None, false);
  log_add(s.log, LogLine{}, Step::CheckSkills, true);
  battle_await_log(s);
}

// One line for each skill the level made due, each after a tap.
void check_skills(BattleState& s) {
  if (s.end.level >= s.end.levels.size()) {
    grant_rewards(s);
    return;
  }
  const std::vector<int>& skills = s.end.levels[s.end.level].gain.skills;
  // For a level with two skills this step runs three times: twice to show a skill and once to find
  // the list used up and go on to the next level.
  if (s.end.skill >= skills.size()) {
    ++s.end.level;
    show_next_level(s);
    return;
  }
  // The position advances before the log is awaited, so the next CheckSkills answer finds the
  // following skill and not this one again.
  const int skill = skills[s.end.skill++];
  cue(s, RequestKind::Sound, kSkillSound);
  const LineSubs subs = {{"%ZORLETNAME%", creatures::zorlet_get_name(level_zorlet(s))},
                         {"%SKILLNAME%", skill_get_name(plat::Value(skill))}};
  log_add_color(s.log, log_line("bl_learn_skill", subs, LineColour::InfoGreen), Step::CheckSkills, true);
  battle_await_log(s);
}

// The command is chosen now and kept in s.end.exit, but runs when the Loading request answers
// EndExit.
void leave(BattleState& s, bool won) {
  s.end.exit = exit_leave(won);
  Request cover;
  cover.kind = RequestKind::Loading;
  cover.answer = Step::EndExit;
  battle_emit(s, std::move(cover));
}

// Fallen members and slots without a zorlet are included, and the write-back tells them apart by
// enabled and a negative id. The values are given by position, so they must follow the field order
// of TeamSlotResult.
std::vector<TeamSlotResult> team_results(const BattleState& s) {
  std::vector<TeamSlotResult> out;
  for (int slot = 0; slot < s.team_count && slot < static_cast<int>(s.fighters.size()); ++slot) {
    const Fighter& f = s.fighters[static_cast<size_t>(slot)];
    out.push_back({f.zorlet_id, f.enabled, f.hp, f.ap, f.paralysis, f.poison, f.sleep, f.confusion});
  }
  return out;
}

void enter(BattleState& s, const ExitResult& r) {
  s.end.online_request = r.request;
  // An empty room means the exit is waiting for the server: only the request number is kept, and
  // battle_end_online_answer calls this again with a room.
  if (r.room.empty()) return;
  Request exit;
  exit.kind = RequestKind::Exit;
  exit.room = r.room;
  battle_emit(s, std::move(exit));
}

void run_exit(BattleState& s) { enter(s, exit_run(s.end.exit, team_results(s), s.outcome == Outcome::Fled)); }

void remember(const BattleState& s) { last_battle() = {s.outcome, s.rounds, s.earned_exp}; }

const char* outcome_name(Outcome o) {
  switch (o) {
    case Outcome::Won: return "won";
    case Outcome::Lost: return "lost";
    case Outcome::Fled: return "fled";
    case Outcome::Undecided: break;
  }
  return "none";
}

}  // namespace

void battle_end_begin(BattleState& s) {
  s.outcome = s.winner ? Outcome::Won : Outcome::Lost;
  remember(s);
  announce_result(s);
}

void battle_end_step(BattleState& s, Step step) {
  switch (step) {
    case Step::EndDecided: battle_end_begin(s); return;
    case Step::ExpShow: show_experience(s); return;
    case Step::ExpFed: hand_out_experience(s); return;
    case Step::ExpContinue: show_next_level(s); return;
    case Step::CheckSkills: check_skills(s); return;
    case Step::ToDungeon: leave(s, true); return;
    case Step::ToRefuge: leave(s, false); return;
    case Step::EndExit:
      // Recorded a second time because battle_end_begin sets only Won or Lost; an outcome of Fled
      // gets into the summary here.
      remember(s);
      run_exit(s);
      return;
    default: return;
  }
}

bool battle_end_online_answer(BattleState& s, int64_t request) {
  if (request < 0 || request != s.end.online_request) return false;
  // The team results are built anew, since the waiting exit hasn't written them back yet. Passing
  // false for fled keeps the music from being started a second time after a defeat.
  enter(s, exit_run(ExitCommand::kDungeonGo, team_results(s), false));
  return true;
}

BattleSummary& last_battle() {
  static BattleSummary summary;
  return summary;
}

// The result field is read from the hand-over at the time of the call, while the other values come
// from the stored summary.
std::string battle_summary_json() {
  const BattleSummary& b = last_battle();
  return "{\"outcome\":\"" + std::string(outcome_name(b.outcome)) + "\",\"rounds\":" + std::to_string(b.rounds) +
         ",\"earned_exp\":" + plat::real_text(b.earned_exp) +
         ",\"dg_chara_bresult\":" + std::to_string(startup::battle_handover().dg_chara_bresult) + "}";
}

}  // namespace battle
