#pragma once
#include <deque>
#include <string>
#include <vector>

#include "battle/battle_end_state.h"
#include "battle/battle_log.h"
#include "battle/combatant.h"
#include "battle/damage.h"
#include "battle/hit_rules.h"
#include "battle/rival_team.h"
#include "platform/random.h"
#include "startup/battle_handover.h"

// The battle's whole rules state as plain values: the combatant slots, the
// waves, the round's actions and the action under way, the experience and
// rewards gathered, the log, and the requests the rules wait on. Nothing
// here draws or owns a figure; the turn flow (battle_flow.h) drives it and
// a room (or a test) answers its requests.

namespace battle {

// At most two combatants a side, four slots in all.
inline constexpr int kMaxFighters = 4;
inline constexpr int kMaxWave = 2;
// The highest level a Zorlet reaches.
inline constexpr int kMaxLevel = 30;

// Action kinds of the round's action list.
inline constexpr int kActionBasic = 0;
inline constexpr int kActionSkill = 1;
inline constexpr int kActionItem = 2;

// A skill as a combatant carries it: its id, AP cost and target, and the
// action fields of its skill record, copied at set-up.
struct FighterSkill {
  int id = -1;
  int ap = 0;
  int target = kTargetOneOpponent;
  ActionParams params;
};

// One combatant slot.
struct Fighter {
  int side = kSideTeam;
  int slot = 0;
  // Still fighting; false from the moment its HP reaches 0.
  bool enabled = false;
  // The Zorlet record of a team member; -1 for an enemy.
  int zorlet_id = -1;
  // A monster of the monster table (its id is `kind`), else a Zorlet kind.
  bool monster = false;
  bool crystal = false;
  int kind = 0, stage = 0, version = 0, level = 1;
  // The name in battle texts, and the bare one of the status panel.
  std::string name;
  std::string panel_name;
  double hp = 0, max_hp = 0, ap = 0, max_ap = 0;
  double str = 0, psy = 0, def = 0, agi = 0;
  double dex = 100, avd = 100, lck = 0;
  // Team members only: experience and what the next level needs.
  double exp = 0, max_exp = 0;
  int type = kBasic;
  int basic_kind = kBasicPhysical;
  // Enemies: 100 + round(table factor / 1000 x 200); team members 0.
  double exp_factor = 0;
  std::vector<FighterSkill> skills;
  // Stage + 2: the skill cells of its menu page.
  int skills_max = 2;
  // The four statuses a Zorlet keeps between battles.
  bool confusion = false, poison = false, paralysis = false, sleep = false;
  // Statuses that live only in battle.
  bool mute = false, pain = false, manipulation = false;
  // Modifier stages, -6 .. +6.
  int mod_str = 0, mod_psy = 0, mod_def = 0, mod_agi = 0, mod_dex = 0, mod_avd = 0;
  // Menu memory: page (-1 none, 0 basic attack, 1 skills, 2 items), choice,
  // targets, skill position and item last shown.
  int last_page = 0;
  int last_choice = -1;
  int last_enemy_target = -1;
  int last_team_target = 0;
  int last_skill = 0;
  int last_item = -1;
};

// One entry of the round's action list.
struct BattleAction {
  int who = 0;
  int what = kActionBasic;
  // Skill id or item id; 0 for a basic attack.
  int which = 0;
  // A slot, or a group: -1 the actor's side, -2 the other side, -3 all.
  int where = 0;
  double ap = 0;
  // Speed key: agility times the accuracy curve of its modifier.
  double agi = 0;
};

// One target of the action under way: its rolls and, once its attack has
// reported, its result.
struct TargetAttack {
  int slot = 0;
  PreparedAttack prepared;
  HitOutcome outcome;
  // Units after the attack is made that its animation starts.
  int delay = 1;
};

// The action being carried out and the checks made before it.
struct ActionUnderWay {
  int who = -1, where = 0, what = kActionBasic, which = 0;
  double req_ap = 0;
  bool may_act = true;
  bool enough_ap = true;
  bool confusion_ended = false;
  ActionParams params;
  std::vector<TargetAttack> attacks;
  // The next target whose result is shown; the slot shown last (-1 none).
  int damage_id = 0;
  int ins_to_normal = -1;
};

// One entry of the battle's own item list: item id and units.
struct BattleItem {
  int id = 0;
  int units = 0;
};

// What the host is asked to do. A request with an answer holds the rules
// until it is acknowledged (battle_ack); one without is a cue the host
// plays and acknowledges at once.
enum class RequestKind {
  // The members choose: slot is the chooser; answered by battle_choose.
  Choose,
  // The actor jumps to the centre and is announced.
  Announce,
  // A figure jumps: slot, to `jump`, target slot where it matters.
  Jump,
  // Attack objects for `targets`, each starting `delays` units later; the
  // acknowledgement means every one has reported.
  MakeAttacks,
  // The log holds lines; the acknowledgement means the player tapped past
  // them and the log answered.
  ShowLines,
  // The team's panels feed `amount` experience.
  FeedExp,
  // The battle leaves for `room`.
  Exit,
  // The loading screen covers the battle; acknowledged once it has, and
  // the exit then writes back and saves.
  Loading,
  // Cues.
  Flash,
  Sound,
  Music,
  FigureLeaves,
  PanelRefresh,
  WaveIntro,
};

// Where a Jump request sends the figure.
enum class JumpTo { Centre, BesideTarget, Home, Dodge, OffField };

struct Request {
  RequestKind kind = RequestKind::ShowLines;
  Step answer = Step::None;
  int slot = -1;
  int target = -1;
  JumpTo jump = JumpTo::Home;
  double speed = 0;
  std::vector<int> targets;
  std::vector<int> delays;
  // Sound or music number.
  int number = 0;
  double amount = 0;
  std::string room;
};

// How the battle ended.
enum class Outcome { Undecided, Won, Lost, Fled };

// The two random streams: rules (every roll and draw) and looks (only what
// the eye sees). They point at the process's seeded streams, so a fixed
// driver seed repeats a battle and an animation never shifts a rule.
struct BattleStreams {
  plat::Random* rules = &plat::rules_random();
  plat::Random* looks = &plat::looks_random();
};

// A real uniform in [a, b) from the stream: one draw.
double draw(plat::Random& stream, double a, double b);

// The whole battle.
struct BattleState {
  // The Battle kind of the hand-over and the flags worked out from it.
  int battle_kind = startup::kBattleWildMonster;
  bool weak_first_floor = false;
  bool flee_enabled = false;
  // Slots 0 .. team_count-1 are the team, the wave's enemies follow.
  std::vector<Fighter> fighters;
  int team_count = 0;
  int n_creatures = 0;
  // Enemies brought in so far, and of the whole battle.
  int wave_start = 0;
  int total_enemies = 0;
  // A rival rescuer's members that passed the checks (battle kinds 1, 2).
  std::vector<RivalMember> rivals;
  // The round's action list and its order of execution.
  std::vector<BattleAction> actions;
  std::vector<int> order;
  int current_action = 0;
  ActionUnderWay current;
  // The team slot choosing and the enemy slot being given an action.
  int creature_turn = -1;
  int enemy_turn = -1;
  // The slot the round-end poison check has reached.
  int i_check = -1;
  // 1 while a flight is pending.
  bool flee_pending = false;
  // The team won (set when a side is found empty).
  bool winner = false;
  Outcome outcome = Outcome::Undecided;
  int rounds = 0;
  double earned_exp = 0;
  // Reward entries granted on a victory, in order.
  std::vector<startup::HandoverReward> rewards;
  std::vector<BattleItem> items;
  // The end's progress through levels, skills and the exit.
  EndState end;
  BattleLog log;
  // Emitted and not yet acknowledged, oldest first.
  std::deque<Request> requests;
  BattleStreams streams;
};

}  // namespace battle
