/*
 * Checks how an action's result changes the fighters, and what the battle log and the request
 * queue tell about it. Some tests call the effect functions directly on a prepared BattleState;
 * others build the action under way and show one target's result, or run the flow from a chosen
 * step and acknowledge requests until it reaches a known point. The helpers share that one state,
 * so a table row sets it up again or clears the log where it reads the whole log. Rolls come from
 * the battle's rules stream, and counting its draws proves when nothing was rolled.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "battle/battle_effects.h"
#include "battle/battle_flow.h"
#include "gamedata/item_table.h"
#include "gamedata/state.h"
#include "tests/battle/battle_test.h"

using namespace battle;

namespace {

// Two team members (slots 0, 1) against two enemies (slots 2, 3), all at
// 100 of 100 HP and 50 of 50 AP, with no status.
class BattleEffects : public BattleTest {
 protected:
  // Tests with tables call this again for each row to get healthy fighters, an empty log and an
  // empty request queue. It leaves told and noted alone, so those two carry over within a test.
  void SetUp() override {
    BattleTest::SetUp();
    s = BattleState{};
    gamedata::reset_state();
    gamedata::db_inventory_create();
    s.fighters.resize(4);
    for (int i = 0; i < 4; ++i) {
      Fighter& f = s.fighters[i];
      f.slot = i;
      // Slots 0 and 1 form the team; this split and the counts set after the loop have to agree.
      f.side = i < 2 ? kSideTeam : kSideEnemy;
      f.enabled = true;
      f.name = "F" + std::to_string(i);
      f.level = 10;
      f.hp = f.max_hp = 100;
      f.ap = f.max_ap = 50;
    }
    s.team_count = 2;
    s.n_creatures = 4;
  }

  // Makes the action under way one attack of `what`/`which` by slot 0 on
  // `slot`, with its rolls and result.
  void aim(int what, int which, int slot, HitRoll roll, HitOutcome out, int powerkind = kPowerFormula,
           int battlekind = kBattleOffensive) {
    // Clearing the action first keeps the attacks and parameters of an earlier aim from leaking
    // into this one.
    s.current = {};
    s.current.who = 0;
    s.current.what = what;
    s.current.which = which;
    s.current.where = slot;
    s.current.params.powerkind = powerkind;
    s.current.params.battlekind = battlekind;
    TargetAttack a;
    a.slot = slot;
    a.prepared.roll = roll;
    a.outcome = out;
    // There is exactly one attack, so tests pass index 0 to show_target_result whichever slot is
    // aimed at: the index counts attacks, not fighters.
    s.current.attacks = {a};
  }

  // The keys of the log lines in order. Comparing keys keeps a test independent of the wording,
  // which only the tests that add their own texts look at.
  std::vector<std::string> keys() const {
    std::vector<std::string> out;
    for (const LogLine& l : s.log.lines) out.push_back(l.key);
    return out;
  }

  // Counts the requests now in the queue; a negative number accepts any number, so a kind can be
  // counted without naming its sound.
  int cues(RequestKind kind, int number = -1) const {
    return static_cast<int>(std::count_if(s.requests.begin(), s.requests.end(), [&](const Request& r) {
      return r.kind == kind && (number < 0 || r.number == number);
    }));
  }

  // Acknowledges requests until the oldest one is of `kind` with `answer`
  // (false when none came), noting each line the log showed on the way as
  // "key text" in `told`, also across a new round's log.
  bool ack_until(RequestKind kind, Step answer) {
    // The limit makes a flow that never reaches the wanted request fail instead of hanging.
    for (int i = 0; i < 500; ++i) {
      // Lines are noted before the acknowledgement, since that may move the battle on and replace
      // the log.
      note_lines();
      const Request* r = battle_front(s);
      if (!r) return false;
      // The wanted request is left unacknowledged at the front, so the battle stands still exactly
      // there when the test looks at it.
      if (r->kind == kind && r->answer == answer) return true;
      battle_ack(s);
    }
    return false;
  }

  // Copies only the lines added since the last call; noted is the index of the first one not yet
  // copied. A log shorter than that index must be a new one, so with 3 noted and 1 line present
  // the copying starts again at 0.
  void note_lines() {
    if (s.log.lines.size() < noted) noted = 0;
    for (; noted < s.log.lines.size(); ++noted) told.push_back(s.log.lines[noted].key + " " + s.log.lines[noted].text);
  }

  // Gives each key a text of just the fighter's name, so an entry in told reads as the key
  // followed by, say, F2.
  static void name_texts(std::initializer_list<const char*> keys) {
    for (const char* k : keys) add_text(k, "%ZORLETNAME%");
  }

  // The three flags are decisive, critical and hit, in that order.
  static HitRoll hit() { return {false, false, true}; }
  // Negative damage is healing by absorption, and a multiplier of 0 also sets the immune flag.
  static HitOutcome damage(double d, double m = 1) { return {d, m, m == 0}; }

  BattleState s;
  std::vector<std::string> told;
  size_t noted = 0;
};

using Keys = std::vector<std::string>;

}  // namespace

// The seven statuses in their rolling order: given when missing, cured by a
// negative rate (never for mute, pain and manipulation), never rolled again
// while they last.
TEST_F(BattleEffects, StatusTable) {
  // One row per status, tied to the fighter's flag by a member pointer. A null cured key marks a
  // status that a negative rate does not lift.
  struct Status {
    bool Fighter::*flag;
    const char* given;
    const char* cured;
  };
  // The order is that of status_rate, since the loop uses the same index for both; moving a row
  // would pair a rate with the wrong flag.
  const Status statuses[kEffectStatuses] = {
      {&Fighter::confusion, "bl_zorlet_confussion", "bl_zorlet_confussion_end"},
      {&Fighter::sleep, "bl_zorlet_sleep", "bl_zorlet_sleep_end"},
      {&Fighter::poison, "bl_zorlet_poison", "bl_zorlet_poison_end"},
      {&Fighter::paralysis, "bl_zorlet_paralysis", "bl_zorlet_paralysis_end"},
      {&Fighter::mute, "bl_zorlet_muted", nullptr},
      {&Fighter::pain, "bl_zorlet_pain", nullptr},
      {&Fighter::manipulation, "bl_zorlet_manipulation", nullptr},
  };
  struct Case {
    bool has;
    double rate;
    bool has_after;
    bool line;
    int draws;
  };
  for (int i = 0; i < kEffectStatuses; ++i) {
    const Status& st = statuses[i];
    const bool curable = st.cured != nullptr;
    const Case cases[] = {
        {false, 100, true, true, 1},         // given
        {false, 0, false, false, 0},         // no chance: no draw
        {false, -10, false, false, 0},       // a cure on a healthy target
        {true, 100, true, false, 0},         // never rolled again
        {true, -10, !curable, curable, 0},   // cured, where the battle cures it
    };
    for (const Case& c : cases) {
      // Every combination of status and case starts from healthy fighters, so the check of the
      // other flags below means something.
      SetUp();
      Fighter& f = s.fighters[2];
      f.*st.flag = c.has;
      ActionEffects e;
      e.status_rate[i] = c.rate;
      // The draw count is compared as a difference. A stray draw would shift every later roll of
      // the battle, so the cases where nothing can happen must take none.
      const uint64_t before = draws();
      // The last argument is the damage done; 0 keeps the waking by damage out of this table.
      const int lines = apply_effects(s, 2, e, 0);
      const std::string what = std::string(st.given) + " has " + std::to_string(c.has) + " rate " +
                               std::to_string(c.rate);
      EXPECT_EQ(f.*st.flag, c.has_after) << what;
      EXPECT_EQ(lines, c.line ? 1 : 0) << what;
      EXPECT_EQ(draws() - before, static_cast<uint64_t>(c.draws)) << what;
      if (c.line) {
        EXPECT_EQ(keys(), Keys{c.has ? st.cured : st.given}) << what;
        EXPECT_EQ(cues(RequestKind::PanelRefresh), 1) << what;
      }
      for (int j = 0; j < kEffectStatuses; ++j) {
        if (j != i) {
          EXPECT_FALSE(f.*statuses[j].flag) << what << " touched " << statuses[j].given;
        }
      }
    }
  }
}

// Damage above zero wakes a sleeper, and the same action does not put it back to sleep: at rate
// 100 with 12 damage only the waking line appears. A target that was awake can fall asleep from
// that very action. Healing arrives as negative damage and wakes nobody.
TEST_F(BattleEffects, SleepEndsWithDamageAndDamageCanStillGiveIt) {
  struct Case {
    bool asleep;
    double rate;
    double damage;
    bool asleep_after;
    const char* line;
  };
  const Case cases[] = {
      {true, 0, 12, false, "bl_zorlet_sleep_end"},   // woken by the hit
      {true, 100, 12, false, "bl_zorlet_sleep_end"},  // even by one that puts to sleep
      {true, 0, 0, true, nullptr},                    // no damage, no cure: sleeps on
      {true, 0, -19, true, nullptr},                  // healing is no damage
      {true, -10, 0, false, "bl_zorlet_sleep_end"},   // cured
      {false, 100, 12, true, "bl_zorlet_sleep"},      // a damaging action that gives sleep
  };
  for (const Case& c : cases) {
    SetUp();
    s.fighters[3].sleep = c.asleep;
    ActionEffects e;
    // Index 1 is sleep in the rolling order.
    e.status_rate[1] = c.rate;
    apply_effects(s, 3, e, c.damage);
    EXPECT_EQ(s.fighters[3].sleep, c.asleep_after) << c.rate << " " << c.damage;
    EXPECT_EQ(keys(), c.line ? Keys{c.line} : Keys{}) << c.rate << " " << c.damage;
  }
}

TEST_F(BattleEffects, StatusesAndModifiersRollInTheirOrder) {
  ActionEffects e;
  e.status_rate = {100, 100, 100, 100, 100, 100, 100};
  e.modifier_rate = {100, 100, 100, 100, 100, 100};
  e.modifier_step = {1, 1, 1, 1, 1, 1};
  // The return value counts the lines written: seven statuses and six modifiers, all certain at
  // rate 100, give 13.
  EXPECT_EQ(apply_effects(s, 2, e, 0), 13);
  EXPECT_EQ(keys(), (Keys{"bl_zorlet_confussion", "bl_zorlet_sleep", "bl_zorlet_poison", "bl_zorlet_paralysis",
                          "bl_zorlet_muted", "bl_zorlet_pain", "bl_zorlet_manipulation", "bl_bonus_str_action",
                          "bl_bonus_psy_action", "bl_bonus_def_action", "bl_bonus_agi_action",
                          "bl_bonus_dex_action", "bl_bonus_avd_action"}));
  // The first line is shown, the others queue behind it.
  EXPECT_EQ(s.log.shown, 1);
  // The log as a whole carries one answer, the step that follows once its lines have been told.
  EXPECT_EQ(s.log.answer, Step::ShowDamage);
}

// Status and modifier chances are rolled against 99: a roll U[0, 99) below
// the rate succeeds, so 99 always does.
TEST_F(BattleEffects, ChancesAreRolledAgainstNinetyNine) {
  struct Case {
    double rate;
    bool modifier;
  };
  const Case cases[] = {{30, false}, {30, true}, {99, false}, {98.5, true}, {1, false}};
  for (const Case& c : cases) {
    int successes = 0;
    const int trials = 400;
    for (int t = 0; t < trials; ++t) {
      // Both are reset for each trial: a poisoned target is not rolled again, and the modifier
      // would otherwise climb from trial to trial.
      s.fighters[2].poison = false;
      s.fighters[2].mod_def = 0;
      // A copy of the stream foretells the next roll without advancing the real one, so each trial
      // can be checked exactly and not only on average.
      plat::Random next = *s.streams.rules;
      const bool expected = next.range(0, 99) < c.rate;
      ActionEffects e;
      if (c.modifier) {
        e.modifier_rate[2] = c.rate;
        e.modifier_step[2] = 1;
      } else {
        e.status_rate[2] = c.rate;
      }
      // The line count serves as the success flag, as only one chance is set.
      const bool got = apply_effects(s, 2, e, 0) == 1;
      ASSERT_EQ(got, expected) << c.rate << " trial " << t;
      successes += got;
    }
    if (c.rate >= 99) {
      EXPECT_EQ(successes, trials);
    }
    if (c.rate == 30) {
      // The expected share is 30 / 99, about 0.303. With 400 trials the spread is about 0.023, so
      // 0.07 allows roughly three times that.
      EXPECT_NEAR(successes / double(trials), 30.0 / 99, 0.07);
    }
  }
}

// The step is added and the sum held between -6 and 6: 3 + 5 ends at 6. The word follows the
// result before the direction, so 6 is the top, -6 the bottom and 0 normal, even for a rise from
// -1; only other results say rises or falls.
TEST_F(BattleEffects, ModifiersStayWithinSixAndTellTheirWord) {
  struct Case {
    int stat;  // str, psy, def, agi, dex, avd
    int start, step;
    int result;
    const char* line;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 1, 1, "bl_bonus_str_action", "F1: rises"},
      {1, 0, -1, -1, "bl_bonus_psy_action", "F1: falls"},
      {2, 5, 1, 6, "bl_bonus_def_action", "F1: is at its top"},
      {3, 6, 1, 6, "bl_bonus_agi_action", "F1: is at its top"},  // at the limit: still rolled and told
      {4, -6, -1, -6, "bl_bonus_dex_action", "F1: is at its bottom"},
      {5, -1, 1, 0, "bl_bonus_avd_action", "F1: is normal"},
      {0, 1, -1, 0, "bl_bonus_str_action", "F1: is normal"},
      {2, 3, 5, 6, "bl_bonus_def_action", "F1: is at its top"},
      {3, -3, -5, -6, "bl_bonus_agi_action", "F1: is at its bottom"},
  };
  // Listed in the order of modifier_rate, so that the stat number of a case picks the same entry
  // in both.
  int Fighter::*mods[] = {&Fighter::mod_str, &Fighter::mod_psy, &Fighter::mod_def,
                          &Fighter::mod_agi, &Fighter::mod_dex, &Fighter::mod_avd};
  add_text("bl_bonus_action_raise", "rises");
  add_text("bl_bonus_action_decrease", "falls");
  add_text("bl_bonus_action_maxed", "is at its top");
  add_text("bl_bonus_action_min", "is at its bottom");
  add_text("bl_bonus_action_normal", "is normal");
  for (const char* key : {"bl_bonus_str_action", "bl_bonus_psy_action", "bl_bonus_def_action",
                          "bl_bonus_agi_action", "bl_bonus_dex_action", "bl_bonus_avd_action"})
    add_text(key, "%ZORLETNAME%: %ACTION%");
  for (const Case& c : cases) {
    // Only the log is cleared between rows; the fighter stays the same, which is why the modifier
    // is put back to 0 at the end of the loop.
    s.log = {};
    Fighter& f = s.fighters[1];
    f.*mods[c.stat] = c.start;
    ActionEffects e;
    e.modifier_rate[c.stat] = 100;
    e.modifier_step[c.stat] = c.step;
    const uint64_t before = draws();
    EXPECT_EQ(apply_effects(s, 1, e, 0), 1);
    // One draw is taken in every row, also when the modifier already stands at its limit and
    // cannot move.
    EXPECT_EQ(draws() - before, 1u);
    EXPECT_EQ(f.*mods[c.stat], c.result) << c.line << " " << c.start;
    ASSERT_EQ(keys(), Keys{c.line});
    EXPECT_EQ(s.log.lines[0].text, c.text) << c.line << " " << c.start;
    for (int j = 0; j < kEffectModifiers; ++j) {
      if (j != c.stat) {
        EXPECT_EQ(f.*mods[j], 0) << c.line;
      }
    }
    // Without this the next row would find a second modifier that is not 0 and fail its check of
    // the others.
    f.*mods[c.stat] = 0;
  }
}

// A restore that leaves room in the bar tells its nominal amount, so 500 + 300 reads +300. One
// that fills the bar says so without a number: 950 + 300 stops at 1000. A bar that is already full
// changes nothing and writes no line. HP is handled before AP, which fixes the order when both are
// restored.
TEST_F(BattleEffects, RestoresShowTheNominalAmountOrMaxedOut) {
  struct Case {
    double hp, ap;  // of 1000 HP and 100 AP
    double hp_restore, ap_restore;
    double hp_after, ap_after;
    Keys lines;
    std::string first_text;
  };
  const Case cases[] = {
      {950, 100, 300, 0, 1000, 100, {"bl_zorlet_HP_maxed_out"}, "F0 HP full"},
      {500, 100, 300, 0, 800, 100, {"bl_zorlet_recovers_HP"}, "F0 +300 HP"},
      {1000, 100, 300, 0, 1000, 100, {}, ""},  // a full bar: nothing, no line
      {700, 100, 99999, 0, 1000, 100, {"bl_zorlet_HP_maxed_out"}, "F0 HP full"},
      {1000, 10, 0, 80, 1000, 90, {"bl_zorlet_recovers_AP"}, "F0 +80 AP"},
      {1000, 30, 0, 80, 1000, 100, {"bl_zorlet_AP_maxed_out"}, "F0 AP full"},
      {999, 99, 99999, 99999, 1000, 100, {"bl_zorlet_HP_maxed_out", "bl_zorlet_AP_maxed_out"}, "F0 HP full"},
  };
  add_text("bl_zorlet_recovers_HP", "%ZORLETNAME% +%POINTS% HP");
  add_text("bl_zorlet_HP_maxed_out", "%ZORLETNAME% HP full");
  add_text("bl_zorlet_recovers_AP", "%ZORLETNAME% +%POINTS% AP");
  add_text("bl_zorlet_AP_maxed_out", "%ZORLETNAME% AP full");
  for (const Case& c : cases) {
    s.log = {};
    Fighter& f = s.fighters[0];
    // The maxima are set before the effects run, as they decide both the cap and the choice of
    // line.
    f.max_hp = 1000;
    f.max_ap = 100;
    f.hp = c.hp;
    f.ap = c.ap;
    ActionEffects e;
    e.hp_restore = c.hp_restore;
    e.ap_restore = c.ap_restore;
    EXPECT_EQ(apply_effects(s, 0, e, 0), static_cast<int>(c.lines.size()));
    EXPECT_EQ(f.hp, c.hp_after) << c.hp << " +" << c.hp_restore;
    EXPECT_EQ(f.ap, c.ap_after) << c.ap << " +" << c.ap_restore;
    EXPECT_EQ(keys(), c.lines) << c.hp << " +" << c.hp_restore;
    if (!c.lines.empty()) {
      EXPECT_EQ(s.log.lines[0].text, c.first_text);
    }
  }
}

// Samples from the skill and item tables, checked by position: the arrays follow the orders of the
// status and modifier tests above. Skill 4 thus raises str at index 0 and lowers agi at index 3.
TEST_F(BattleEffects, SkillAndItemEffectsComeFromTheirTables) {
  const ActionEffects sk25 = skill_effects(25);
  EXPECT_EQ(sk25.status_rate, (std::array<double, kEffectStatuses>{100, 100, 100, 0, 0, 0, 0}));
  const ActionEffects sk4 = skill_effects(4);
  EXPECT_EQ(sk4.modifier_rate, (std::array<double, kEffectModifiers>{100, 0, 0, 100, 0, 0}));
  EXPECT_EQ(sk4.modifier_step, (std::array<int, kEffectModifiers>{1, 0, 0, -1, 0, 0}));
  const ActionEffects sk24 = skill_effects(24);
  EXPECT_EQ(sk24.status_rate, (std::array<double, kEffectStatuses>{0, 0, 50, 50, 0, 0, 0}));
  const ActionEffects it0 = item_effects(0);
  EXPECT_EQ(it0.hp_restore, 300);
  EXPECT_EQ(item_effects(18).ap_restore, 80);
  const ActionEffects it28 = item_effects(28);
  EXPECT_EQ(it28.hp_restore, gamedata::kRestoreAll);
  EXPECT_EQ(it28.ap_restore, gamedata::kRestoreAll);
  // Only the first four statuses can be cured, so the last three are not looked at.
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(it28.status_rate[i], gamedata::kCureRate) << i;
  }
  EXPECT_EQ(item_effects(16).status_rate[1], gamedata::kCureRate);
  EXPECT_EQ(item_effects(29).status_rate, (std::array<double, kEffectStatuses>{}));
}

// One target's result as the log tells it, by how the attack went.
TEST_F(BattleEffects, TargetResultLines) {
  // One attack from its roll to the log. The row gives the action, the roll, the computed outcome
  // and the kinds from its parameters, then the HP, lines and flashes expected. A miss, an
  // immunity or an absorption gives no flash; a hit does, even if it only changes a status or has
  // no effect at all.
  struct Case {
    const char* what;
    int action, which;
    HitRoll roll;
    HitOutcome out;
    int powerkind, battlekind;
    double hp_after;
    Keys lines;
    int flashes;
  };
  const HitRoll h = hit();
  const HitRoll miss = {false, false, false};
  // The critical flag is the middle one and needs the hit flag as well; a decisive roll sets the
  // first.
  const HitRoll crit = {false, true, true};
  const HitRoll decisive = {true, false, true};
  const Case cases[] = {
      {"basic hit", kActionBasic, 0, h, damage(37), 0, 0, 63, {"bl_zorlet_takes_damage"}, 1},
      {"basic miss", kActionBasic, 0, miss, damage(0), 0, 0, 100, {"bl_avoid_damage"}, 0},
      {"immune", kActionBasic, 0, h, damage(0, 0), 0, 0, 100, {"bl_inmune_damage"}, 0},
      {"absorbed", kActionBasic, 0, h, damage(-19, -0.5), 0, 0, 100, {"bl_absorb_damage"}, 0},
      {"critical resisted", kActionBasic, 0, crit, damage(20, 0.5), 0, 0, 80,
       {"bl_zorlet_takes_damage"}, 1},
      {"decisive", kActionBasic, 0, decisive, damage(9999999), 0, 0, 0, {"bl_all_damage"}, 1},
      // Skill 2 poisons with 50: the kill stops it before any roll.
      {"killed by a skill", kActionSkill, 2, h, damage(150), 0, 0, 0, {"bl_zorlet_takes_damage"}, 1},
      // Skill 14 poisons with 100 and does no damage.
      {"status only", kActionSkill, 14, h, damage(0), 3, 2, 100, {"bl_zorlet_poison"}, 1},
      {"status only missed", kActionSkill, 14, miss, damage(0), 3, 2, 100, {"bl_avoid_damage"}, 0},
      // Item 0 restores 300 of a full bar.
      {"restore on full HP", kActionItem, 0, h, damage(0), 2, 1, 100, {"bl_not_working"}, 1},
      // Skill 4 on an ally raises str and lowers agi.
      {"raise", kActionSkill, 4, h, damage(0), 3, 1, 100, {"bl_bonus_str_action", "bl_bonus_agi_action"}, 1},
  };
  for (const Case& c : cases) {
    SetUp();
    aim(c.action, c.which, 2, c.roll, c.out, c.powerkind, c.battlekind);
    // Taken after aim, so that the difference covers only what showing the result rolls.
    const uint64_t before = draws();
    show_target_result(s, 0);
    EXPECT_EQ(keys(), c.lines) << c.what;
    EXPECT_EQ(s.fighters[2].hp, c.hp_after) << c.what;
    // A fighter is enabled exactly while it has HP left: 150 damage to 100 HP ends at 0 and not at
    // -50, and switches it off.
    EXPECT_EQ(s.fighters[2].enabled, c.hp_after > 0) << c.what;
    EXPECT_EQ(cues(RequestKind::Flash), c.flashes) << c.what;
    // Flash and hit sound come as a pair, hence the same expected number.
    EXPECT_EQ(cues(RequestKind::Sound, kHitSound), c.flashes) << c.what;
    EXPECT_EQ(s.log.answer, Step::ShowDamage) << c.what;
    if (c.hp_after == 0) {
      EXPECT_EQ(draws(), before) << c.what << ": a fallen target rolls nothing";
    }
  }
}

TEST_F(BattleEffects, DamageLinesShowTheSizeAndPrefix) {
  add_text("bl_absorb_damage", "%ZORLETNAME% absorbs %POINTS%");
  add_text("bl_zorlet_takes_damage", "%ZORLETNAME% takes %POINTS%");
  add_text("s_critical_hit", "CRIT");
  add_text("bl_avoid_damage", "%ZORLETNAME% dodges");
  s.fighters[2].hp = 90;
  // Absorbing 19 is stored as -19: the target gains HP, held at its maximum, and the line drops
  // the sign.
  aim(kActionBasic, 0, 2, hit(), damage(-19, -0.5));
  show_target_result(s, 0);
  // The log is not cleared between the three attacks, so the newest line is the last one.
  EXPECT_EQ(s.log.lines.back().text, "F2 absorbs 19");
  EXPECT_EQ(s.fighters[2].hp, 100);  // healed to full, no further
  // The target was healed to 100 just before, so 74 does not fell it and the critical prefix
  // stands before an ordinary damage line.
  aim(kActionBasic, 0, 2, {false, true, true}, damage(74, 1));
  show_target_result(s, 0);
  EXPECT_EQ(s.log.lines.back().text, "CRIT F2 takes 74");
  aim(kActionBasic, 0, 2, {false, false, false}, damage(0));
  show_target_result(s, 0);
  EXPECT_EQ(s.log.lines.back().text, "F2 dodges");
}

TEST_F(BattleEffects, AnImmuneTargetCanStillTakeTheStatus) {
  // Skill 3 (sleep 100, fixed damage) on a target the element cannot touch.
  aim(kActionSkill, 3, 3, hit(), damage(0, 0), kPowerPlain);
  // With plain power the zero multiplier does not lead to the immunity line: the damage line is
  // told and the effects are still rolled. No damage was done, so there is no flash.
  show_target_result(s, 0);
  EXPECT_EQ(keys(), (Keys{"bl_zorlet_takes_damage", "bl_zorlet_sleep"}));
  EXPECT_TRUE(s.fighters[3].sleep);
  EXPECT_EQ(cues(RequestKind::Flash), 0);
}

TEST_F(BattleEffects, ABasicAttackHasNoEffects) {
  // A sleeping target hit by a basic attack: only the damage line.
  s.fighters[2].sleep = true;
  // A basic attack does not pass through the effects, and waking is one of them: these 10 points
  // leave the target asleep, while damage given to apply_effects wakes it.
  aim(kActionBasic, 0, 2, hit(), damage(10));
  show_target_result(s, 0);
  EXPECT_EQ(keys(), Keys{"bl_zorlet_takes_damage"});
  EXPECT_TRUE(s.fighters[2].sleep);
}

// The rows fit 80 plus level times factor over 3, rounded up: level 22 with 260 gives 80 +
// 1906.67, so 1987. The team member's row proves that the side is checked, since with a factor of
// 0 the sum alone would still give 80.
TEST_F(BattleEffects, AFallenEnemyYieldsItsExperienceAndLeaves) {
  struct Case {
    int slot;
    int level;
    double factor;
    double exp;
  };
  const Case cases[] = {
      {2, 22, 260, 1987},  // monster 0 at level 22
      {3, 5, 110, 264},    // ceil(80 + 183.33)
      {2, 3, 100, 180},
      {0, 30, 0, 0},  // team members yield nothing
  };
  for (const Case& c : cases) {
    SetUp();
    // A sum other than zero at the start shows that the experience is added and not assigned.
    s.earned_exp = 100;
    s.fighters[c.slot].level = c.level;
    s.fighters[c.slot].exp_factor = c.factor;
    // The fall itself is set by hand, as fighter_leaves is called here without the damage that
    // would have caused it.
    s.fighters[c.slot].enabled = false;
    fighter_leaves(s, c.slot, Step::TurnEndCheck);
    EXPECT_EQ(s.earned_exp, 100 + c.exp) << c.level;
    ASSERT_EQ(keys(), Keys{"bl_zorlet_fighting_leave"});
    EXPECT_EQ(s.log.lines[0].colour, LineColour::Orange);
    // The step passed in comes back as the log's answer, so the caller decides where the battle
    // goes on after the leaving line.
    EXPECT_EQ(s.log.answer, Step::TurnEndCheck);
    EXPECT_EQ(s.log.ready_in, kLogReadyUnits);
    EXPECT_EQ(cues(RequestKind::FigureLeaves), 1);
  }
}

// The loss depends on the maximum and not on the HP left: with 75 it is ceil(7.5) = 8, so 9 HP
// leave 1, while 8 and 5 both end at 0. A fall changes the log's answer to CheckLast, so the
// fallen fighter is dealt with before the check goes on to other slots.
TEST_F(BattleEffects, PoisonTakesATenthOfMaxHpRoundedUp) {
  struct Case {
    double hp, max_hp;
    double hp_after;
    Step answer;
  };
  const Case cases[] = {
      {75, 75, 67, Step::TurnEndCheck},   // ceil(7.5) = 8
      {100, 100, 90, Step::TurnEndCheck},
      {101, 101, 90, Step::TurnEndCheck},  // ceil(10.1) = 11
      {5, 75, 0, Step::CheckLast},         // falls
      {8, 75, 0, Step::CheckLast},         // exactly to 0
      {9, 75, 1, Step::TurnEndCheck},
  };
  for (const Case& c : cases) {
    SetUp();
    add_text("bl_zorlet_poison_damage", "%ZORLETNAME% -%POINTS%");
    Fighter& f = s.fighters[1];
    f.poison = true;
    f.hp = c.hp;
    f.max_hp = c.max_hp;
    poison_tick(s, 1);
    EXPECT_EQ(f.hp, c.hp_after) << c.hp << "/" << c.max_hp;
    EXPECT_EQ(f.enabled, c.hp_after > 0) << c.hp;
    EXPECT_EQ(s.log.answer, c.answer) << c.hp;
    ASSERT_EQ(keys(), Keys{"bl_zorlet_poison_damage"});
    // The damage can be computed again after the tick because it rests on the maximum alone. The
    // line shows the full 8 even when only 5 HP were left; the cast keeps decimals out of the
    // text.
    EXPECT_EQ(s.log.lines[0].text, "F1 -" + std::to_string(static_cast<int>(poison_damage(f))));
    EXPECT_EQ(cues(RequestKind::Flash), 1);
    EXPECT_EQ(cues(RequestKind::Sound, kPoisonSound), 1);
  }
}

// The round-end check in slot order: each poisoned slot loses its HP only
// after the one before has been told, and one that falls leaves first.
TEST_F(BattleEffects, PoisonRunsInSlotOrderAndAFallLeavesBeforeTheNextSlot) {
  name_texts({"bl_zorlet_poison_damage", "bl_zorlet_fighting_leave"});
  s.fighters[0].poison = true;
  s.fighters[2].poison = true;
  // Poison costs this fighter 10 of its 100 maximum HP, so with 4 left it falls during the check.
  s.fighters[2].hp = 4;
  s.fighters[3].poison = true;
  s.fighters[1].poison = true;
  s.fighters[1].enabled = false;  // fallen already: skipped
  s.fighters[1].hp = 0;
  // The check moves to the next slot before it looks, so -1 makes it begin at slot 0.
  s.i_check = -1;
  battle_run(s, Step::TurnEndCheck);
  EXPECT_EQ(s.fighters[0].hp, 90);
  EXPECT_EQ(s.fighters[3].hp, 100);  // not yet: the first line waits
  // Runs through the whole round end up to the request for the next choice, collecting the lines
  // on the way.
  ASSERT_TRUE(ack_until(RequestKind::Choose, Step::None));
  EXPECT_EQ(told, (std::vector<std::string>{"bl_zorlet_poison_damage F0", "bl_zorlet_poison_damage F2",
                                              "bl_zorlet_fighting_leave F2", "bl_zorlet_poison_damage F3"}));
  EXPECT_EQ(s.fighters[3].hp, 90);
  EXPECT_FALSE(s.fighters[2].enabled);
  EXPECT_EQ(s.fighters[1].hp, 0);
}

// Two enemies felled by one group attack leave one after the other, each
// after its own result, before the actor goes home.
TEST_F(BattleEffects, EnemiesFelledByAGroupAttackLeaveInSlotOrder) {
  // Both texts are reduced to the name, and the decisive prefix to an exclamation mark, which
  // explains the mark in the expected lines.
  name_texts({"bl_all_damage", "bl_zorlet_fighting_leave"});
  add_text("s_decisive_hit", "!");
  // The action is built by hand because aim prepares a single attack, and this one needs two on
  // the opposing side.
  s.current = {};
  s.current.who = 0;
  s.current.where = kTargetOtherSide;
  s.current.params.powerkind = kPowerFormula;
  s.current.params.battlekind = kBattleOffensive;
  for (int slot : {2, 3}) {
    TargetAttack a;
    a.slot = slot;
    // The decisive roll is what fells both fighters; no outcome is filled in, and their HP stays
    // at the 100 given by SetUp.
    a.prepared.roll = {true, false, true};
    s.current.attacks.push_back(a);
  }
  s.fighters[2].level = 22;
  s.fighters[2].exp_factor = 260;
  s.fighters[3].level = 3;
  s.fighters[3].exp_factor = 100;
  // Starting at AttacksDone skips the approach and the attack itself, so the results are the first
  // thing told.
  battle_run(s, Step::AttacksDone);
  // The jump that answers ReturnDone is the actor going home; stopping there proves that both
  // enemies have left before it.
  ASSERT_TRUE(ack_until(RequestKind::Jump, Step::ReturnDone));
  EXPECT_EQ(told, (std::vector<std::string>{"bl_all_damage ! F2", "bl_zorlet_fighting_leave F2",
                                              "bl_all_damage ! F3", "bl_zorlet_fighting_leave F3"}));
  // The two rewards are added up, each worked out from its own level and factor.
  EXPECT_EQ(s.earned_exp, 1987 + 180);
  EXPECT_FALSE(s.fighters[2].enabled);
  EXPECT_FALSE(s.fighters[3].enabled);
}
