// The action choice: the menu and its options, remembered options, the
// second-tap rule, the target choice and its card, moving between members.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "battle/battle_choice.h"
#include "battle/type_matrix.h"
#include "frame/state.h"
#include "tests/battle/choice_test.h"

namespace {

using battle::command_number;

// The rest after the prefix counts as a number only when it is not empty, holds digits alone and
// fits an int: mnItem12 less mnItem gives 12, while a sign, a space, a trailing letter or an
// overflowing 99999999999 gives none. This is what keeps mnSkills and mnSkillsReturn, which also
// begin with mnSkill, from being read as skill slots.
TEST(ChoiceCommands, DigitsMustBeTheWholeRest) {
  struct Case {
    const char* cmd;
    const char* prefix;
    std::optional<int> n;
  };
  for (const Case& c : {
           Case{"mnSkill3", "mnSkill", 3},
           Case{"mnItem12", "mnItem", 12},
           Case{"mnCreatureSelect0", "mnCreatureSelect", 0},
           Case{"mnCreatureSelect-1", "mnCreatureSelect", std::nullopt},
           Case{"mnCreatureSelect+1", "mnCreatureSelect", std::nullopt},
           Case{"mnCreatureSelect", "mnCreatureSelect", std::nullopt},
           Case{"mnSkills", "mnSkill", std::nullopt},
           Case{"mnSkillsReturn", "mnSkill", std::nullopt},
           Case{"mnItems", "mnItem", std::nullopt},
           Case{"mnItem1x", "mnItem", std::nullopt},
           Case{"mnItem 1", "mnItem", std::nullopt},
           Case{"mnItem99999999999", "mnItem", std::nullopt},
       }) {
    // The expectation below does not stop the loop, so the trace is what tells which row failed.
    SCOPED_TRACE(c.cmd);
    EXPECT_EQ(command_number(c.cmd, c.prefix), c.n);
  }
}

// The rows fit precision times the dexterity share times the avd share, divided by the evasion
// modifier's factor, cut to a whole number and capped at 100. A modifier of 2 weighs 5/3 and one
// of -3 weighs 1/2, so 95 becomes 95 * 3 / 5 = 57 and 35 becomes 70. Fractions are dropped and not
// rounded: 35 * 0.9 = 31.5 shows as 31.
TEST(ChoiceNumbers, HitRateOfATarget) {
  struct Case {
    const char* what;
    double dex, precision, avd;
    int mod_dex, mod_avd;
    int rate;
  };
  for (const Case& c : {
           Case{"plain basic attack", 100, 95, 100, 0, 0, 95},
           Case{"a raised dexterity is capped at 100", 100, 95, 100, 3, 0, 100},
           Case{"a raised evasion lowers it", 100, 95, 100, 0, 2, 57},
           Case{"a lowered evasion raises it", 100, 35, 100, 0, -3, 70},
           Case{"kind with avd 95", 100, 95, 95, 0, 0, 90},
           Case{"kind with dex 90, skill of 35", 90, 35, 100, 0, 0, 31},
       }) {
    SCOPED_TRACE(c.what);
    // The attacker supplies only the dexterity and the target only the evasion; the other fields
    // keep their defaults, so swapping the two arguments of shown_hit_rate would change the
    // results.
    battle::Fighter a, t;
    a.dex = c.dex;
    a.mod_dex = c.mod_dex;
    t.avd = c.avd;
    t.mod_avd = c.mod_avd;
    EXPECT_EQ(battle::shown_hit_rate(a, t, c.precision), c.rate);
  }
}

// The status page has no target and no cap, unlike the rate shown for an attack: a modifier of 3
// doubles 100 to 200, and -3 halves 90 to 45. Evasion is the inverse of avd, so 95 gives 100 / 95,
// shown as 105%. An avd of zero or below has no meaningful inverse and shows a dash, whatever its
// modifier.
TEST(ChoiceNumbers, StatusPageRates) {
  struct Case {
    const char* what;
    double dex, avd;
    int mod_dex, mod_avd;
    int hit;
    const char* evasion;
  };
  for (const Case& c : {
           Case{"plain", 100, 100, 0, 0, 100, "100%"},
           Case{"raised modifiers", 100, 100, 3, 3, 200, "200%"},
           Case{"lowered dexterity", 90, 100, -3, 0, 45, "100%"},
           Case{"avd 95", 100, 95, 0, 0, 100, "105%"},
           Case{"avd 0 never divides", 100, 0, 0, 0, 100, "-"},
           Case{"avd -1 (a rival's default)", 100, -1, 0, 2, 100, "-"},
       }) {
    SCOPED_TRACE(c.what);
    battle::Fighter f;
    f.dex = c.dex;
    f.avd = c.avd;
    f.mod_dex = c.mod_dex;
    f.mod_avd = c.mod_avd;
    EXPECT_EQ(battle::status_hit_rate(f), c.hit);
    EXPECT_EQ(battle::status_evasion_text(f), c.evasion);
  }
}

// The sign and size of the bonus choose the text: negative absorbs, zero is immune, anything else
// is a factor. The colour splits elsewhere, at 1: a bonus below it takes the error colour, while 1
// itself already counts as green.
TEST(ChoiceNumbers, TypeTextAndColour) {
  // The texts must be loaded first, because the expected strings are the English ones.
  testenv::load_english_texts();
  const uint32_t error = frame::state().palette.color_error, green = frame::state().palette.color_info_green;
  struct Case {
    double bonus;
    const char* text;
    uint32_t colour;
  };
  for (const Case& c : {
           // The two escaped bytes are the UTF-8 form of the one-half sign, so 0.5 is written as a
           // fraction and not as a decimal.
           Case{0.5, "Damage x\xC2\xBD", error},
           Case{2, "Damage x2", green},
           Case{3, "Damage x3", green},
           Case{1, "Damage x1", green},
           Case{0, "Immune", error},
           Case{-0.5, "Absorbs", error},
       }) {
    SCOPED_TRACE(c.bonus);
    const battle::TypeText t = battle::type_text(c.bonus);
    EXPECT_EQ(t.text, c.text);
    EXPECT_EQ(t.colour, c.colour);
  }
}

// --- The menu -------------------------------------------------------------------

TEST_F(ChoiceTest, MenuOpensForTheChooserWithItsRememberedOption) {
  // With a team of one, slot 0 is the chooser and slot 1 the enemy; the slot numbers in the tests
  // below follow from the team size in the same way.
  start(1, {3});
  EXPECT_EQ(host->state.creature_turn, 0);
  EXPECT_TRUE(host->glow[0]);
  EXPECT_EQ(host->ap_displays, 1);
  EXPECT_TRUE(host->sway);
  EXPECT_FALSE(host->look);
  // A new member remembers the basic attack: it is highlighted at once.
  EXPECT_EQ(st().current_option, "basicAttack");
  // Two fields describe the highlight: current_option holds the option's name and recent_option
  // the command that a repeated tap is compared with.
  EXPECT_EQ(st().recent_option, "mnBasicAttack");
  EXPECT_EQ(info().str_show, "Elemental attack");
  EXPECT_DOUBLE_EQ(button("mnSelectAction")->alpha_factor, 1);
  EXPECT_EQ(cells().size(), 5u) << "five option buttons";
}

// The menu's option buttons come in after 1, 3, 5, 7 and 7 units, a skill
// page's cells after 1 + 2i units: each starts appearing that many units
// after the first would at a delay of 0.
TEST_F(ChoiceTest, ButtonsOfTheBarComeInOneAfterAnother) {
  struct Case {
    const char* what;
    int page;  // the remembered option; 1 opens the skill page
    std::vector<double> delays;
  };
  for (const Case& c : {Case{"the menu's options", -1, {1, 3, 5, 7, 7}}, Case{"three skill cells", 1, {1, 3, 5}}}) {
    SCOPED_TRACE(c.what);
    // A fresh fixture for each row, since the buttons and the remembered option of the row before
    // would otherwise still be there.
    SetUp();
    // Passing false leaves the menu closed, so the fighter can be changed before open_menu reads
    // it.
    start(1, {3}, false);
    // One skill with room for three still gives three cells, which is why the second row expects
    // three delays.
    fighter(0).skills.resize(1);
    fighter(0).skills_max = 3;
    fighter(0).last_page = c.page;
    choice->open_menu();
    // The skill option is the remembered one here, so a single command opens its page.
    if (c.page == 1) send("mnSkills");
    // Ids are kept instead of pointers and looked up again each frame, so a button that has gone
    // is skipped and not dereferenced.
    std::vector<plat::InstanceId> ids;
    for (frame::BotonHex* b : cells()) ids.push_back(b->id);
    ASSERT_EQ(ids.size(), c.delays.size());
    std::vector<int> first(ids.size(), -1);
    for (int f = 1; f <= 20; ++f) {
      frames(1);
      // Only the first frame in which a button appears is stored; the test for a negative value
      // keeps later frames from overwriting it.
      for (size_t i = 0; i < ids.size(); ++i)
        if (const auto* b = rt.get<frame::BotonHex>(ids[i]); b && b->appearing() && first[i] < 0) first[i] = f;
    }
    // Comparing with the first button removes the common start: delays 1, 3, 5, 7, 7 must show as
    // gaps of 0, 2, 4, 6, 6 frames. A later button that never appears keeps -1 and fails here.
    for (size_t i = 0; i < ids.size(); ++i)
      EXPECT_EQ(first[i] - first[0], c.delays[i] - c.delays[0]) << "button " << i;
  }
}

// The first chooser has nobody to go back to, so the button flees however many members follow.
// Where flight is forbidden the command stays the same and only the fading to 0.5 marks the button
// as inactive.
TEST_F(ChoiceTest, TheBackButtonFleesForTheFirstChooserAndGoesBackForTheNext) {
  struct Case {
    const char* what;
    int members;
    int flee_enabled;
    const char* command;
    double alpha;
  };
  for (const Case& c : {
           Case{"a team of one flees", 1, 1, "mnFlee", 1},
           Case{"the first of two flees", 2, 1, "mnFlee", 1},
           Case{"no flight where the battle forbids it", 1, 0, "mnFlee", 0.5},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(c.members, {3}, true, c.flee_enabled);
    frame::Boton* back = plat::rt().get<frame::Boton>(st().bclose);
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(back->command(), c.command);
    EXPECT_DOUBLE_EQ(back->alpha_factor, c.alpha);
  }
}

// A menu command that comes while no member is choosing (before the first
// choice, or with no team member left) is refused and touches nothing.
TEST_F(ChoiceTest, CommandsWithoutAChooserAreRefused) {
  for (const int turn : {-1, 9}) {
    SCOPED_TRACE(turn);
    SetUp();
    start(1, {3}, false);
    s().creature_turn = turn;
    // The remembered option is saved because a menu command could write it even while being
    // refused.
    const int remembered = fighter(0).last_page;
    for (const char* cmd : {"mnMain", "mnStatus", "mnBasicAttack", "mnSkills", "mnItems", "mnSelectAction",
                            "mnSkill0", "mnItem0", "mnCreatureSelect1", "mnSelectSpell", "mnSelectItem",
                            "mnSkillsReturn", "mnItemsReturn", "mnDo", "mnPreviousCreature"}) {
      SCOPED_TRACE(cmd);
      EXPECT_FALSE(choice->command(cmd));
    }
    EXPECT_EQ(st().current_option, "none");
    EXPECT_EQ(fighter(0).last_page, remembered);
    EXPECT_TRUE(cells().empty()) << "no menu or page was built";
    EXPECT_TRUE(host->recorded.empty());
  }
}

TEST_F(ChoiceTest, ATeamOfOneFleesWithItsBackButton) {
  start(1, {3});
  // A true result from tap means that the button was found and pressed, not that its command had
  // an effect; the next test gets true from a flight that never starts.
  ASSERT_TRUE(tap("mnFlee"));
  EXPECT_EQ(host->flees, 1);
  EXPECT_TRUE(s().flee_pending);
  EXPECT_FALSE(host->glow[0]);
  EXPECT_EQ(host->own->p_move, 0);
}

TEST_F(ChoiceTest, AForbiddenFlightDoesNotReact) {
  start(1, {3}, true, 0);
  ASSERT_TRUE(tap("mnFlee"));
  EXPECT_EQ(host->flees, 0);
  // The tap above meets the inactive button, while send goes straight to the command, so the ban
  // has to hold in both places.
  send("mnFlee");
  EXPECT_EQ(host->flees, 0) << "nor does the command itself";
  EXPECT_FALSE(s().flee_pending);
}

TEST_F(ChoiceTest, TheSecondMembersBackReopensTheFirstWithItsOptionAndDropsItsAction) {
  start(2, {3});
  fighter(0).skills.resize(1);
  // A new member remembers the basic attack, so this first command only moves the highlight to the
  // skills.
  send("mnSkills");
  send("mnSkills");  // second tap opens the skill page, its first skill highlighted
  ASSERT_TRUE(st().list_page);
  // From the skill page the highlighted skill goes to the target choice, and mnDo then records the
  // action and passes the turn to slot 1.
  send("mnSelectSpell");
  ASSERT_EQ(st().enemy_selection, 1);
  send("mnDo");
  ASSERT_EQ(s().actions.size(), 1u);
  ASSERT_EQ(s().creature_turn, 1);
  EXPECT_FALSE(host->glow[0]);
  EXPECT_TRUE(host->glow[1]);
  frame::Boton* back = plat::rt().get<frame::Boton>(st().bclose);
  ASSERT_NE(back, nullptr);
  ASSERT_EQ(back->command(), "mnPreviousCreature");

  ASSERT_TRUE(tap("mnPreviousCreature"));
  EXPECT_EQ(s().creature_turn, 0);
  EXPECT_TRUE(s().actions.empty()) << "the first member's action is dropped";
  // The rules' oldest request must ask for slot 0 again; turning back only the menu would leave
  // the two out of step.
  EXPECT_EQ(battle::battle_front(s())->slot, 0);
  // The option used for the dropped action is now the remembered one, in place of the basic attack
  // the member began with.
  EXPECT_EQ(st().current_option, "Skill");
  EXPECT_EQ(st().recent_option, "mnSkills");
  send("mnSkills");
  EXPECT_TRUE(st().list_page) << "one tap on the pre-highlighted option opens its page";
  // Choosing again goes on to the second member as before.
  send("mnSelectSpell");
  send("mnDo");
  EXPECT_EQ(s().creature_turn, 1);
  EXPECT_EQ(s().actions.size(), 1u);
}

// The first tap on an option that is not highlighted only highlights it, and a tap on the
// highlighted one opens it. The remembered option starts highlighted and so needs one tap less.
TEST_F(ChoiceTest, OneTapOpensThePreHighlightedOptionAndTwoAnyOther) {
  struct Case {
    const char* what;
    int remembered;
    const char* cmd;
    int taps_to_open;
  };
  for (const Case& c : {
           Case{"basic attack remembered", 0, "mnBasicAttack", 1},
           Case{"skills remembered", 1, "mnSkills", 1},
           Case{"items remembered", 2, "mnItems", 1},
           Case{"status page remembered", battle::kRememberStatusPage, "mnStatus", 1},
           Case{"status option not remembered", 0, "mnStatus", 2},
           Case{"skills not remembered", 0, "mnSkills", 2},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(1, {3}, false);
    fighter(0).last_page = c.remembered;
    choice->open_menu();
    for (int t = 1; t <= c.taps_to_open; ++t) {
      // Either sign counts as open, since the basic attack goes straight to the target choice and
      // has no list page. Checking before each tap proves that the page does not open too early.
      const bool open = st().list_page || st().enemy_selection == 1;
      EXPECT_FALSE(open) << "open before tap " << t;
      send(c.cmd);
    }
    EXPECT_TRUE(st().list_page || st().enemy_selection == 1);
  }
}

TEST_F(ChoiceTest, TheSelectButtonOpensTheHighlightedOption) {
  start(1, {3});
  // The status option is not the remembered one, so this only highlights it, and the select button
  // then does the work of the second tap.
  send("mnStatus");
  EXPECT_EQ(st().enemy_selection, 0);
  ASSERT_TRUE(tap("mnSelectAction"));
  EXPECT_TRUE(st().status_page);
  EXPECT_EQ(st().enemy_selection, 1);
}

TEST_F(ChoiceTest, AFigureTapOnTheMenuDoesNothing) {
  start(1, {3});
  // A copy by value, so that it still holds the old selection after the command has run.
  const battle::ChoiceState before = st();
  send("mnCreatureSelect1");
  EXPECT_EQ(st().enemy_select, before.enemy_select);
  EXPECT_TRUE(host->cursors.empty());
  EXPECT_FALSE(host->panel[1]);
  EXPECT_TRUE(card().str_full_show_desc.empty());
}

TEST_F(ChoiceTest, TheChromacrystalOptionNeverReacts) {
  start(1, {3});
  std::vector<frame::BotonHex*> options = cells();
  ASSERT_EQ(options.size(), 5u);
  frame::BotonHex* crystal = options.back();
  EXPECT_DOUBLE_EQ(crystal->alpha_factor, 0.5);
  // The count is taken just before the press because commands sent earlier stay in the same list.
  const size_t sent = host->own->commands.size();
  ASSERT_TRUE(tap(crystal->command()));
  EXPECT_EQ(host->own->commands.size(), sent) << "a press on it fires nothing";
  EXPECT_EQ(st().current_option, "basicAttack");
}

// --- The target choice ---------------------------------------------------------

TEST_F(ChoiceTest, TheBasicAttackPageChoosesTheFirstEnemyAndShowsItsCard) {
  start(1, {3});
  send("mnBasicAttack");
  ASSERT_EQ(st().enemy_selection, 1);
  EXPECT_TRUE(host->look);
  EXPECT_FALSE(host->sway);
  EXPECT_EQ(st().enemy_select, 1);
  const battle::Fighter& e = fighter(1);
  // The card prefers the panel name and falls back on the plain name when that is empty.
  EXPECT_EQ(card().str_full_show_desc, e.panel_name.empty() ? e.name : e.panel_name);
  EXPECT_EQ(card().ico_full_show, 501);
  // The basic attack is shown with a precision of 95, passed through the same function as a
  // skill's.
  EXPECT_EQ(info().str_hit_rate, std::to_string(battle::shown_hit_rate(fighter(0), e, 95)) + "%");
  const battle::TypeText tt = battle::type_text(battle::type_get_bonus(fighter(0).type, e.type));
  EXPECT_EQ(card().str_full_show_damage, tt.text);
  EXPECT_TRUE(host->panel[1]);
  EXPECT_TRUE(host->pulse[1]);
  ASSERT_EQ(host->cursors.size(), 1u);
  EXPECT_EQ(host->cursors[0], std::make_pair(1, 0));
  EXPECT_DOUBLE_EQ(button("mnDo")->alpha_factor, 1);
}

TEST_F(ChoiceTest, EnemiesShowQuestionMarksOnTheCardAndTeammatesNumbers) {
  start(2, {3});
  send("mnBasicAttack");
  struct Case {
    int slot;
    bool hidden;
  };
  // The enemy comes first and the teammates after it, so the question marks must also give way to
  // numbers when the selection moves on.
  for (const Case& c : {Case{2, true}, Case{1, false}, Case{0, false}}) {
    SCOPED_TRACE(c.slot);
    send("mnCreatureSelect" + std::to_string(c.slot));
    const battle::Fighter& f = fighter(c.slot);
    EXPECT_EQ(st().enemy_select, c.slot) << "a single-target page accepts either side";
    EXPECT_EQ(card().str_fs_hp, c.hidden ? "???" : std::to_string(static_cast<int>(f.hp)));
    EXPECT_EQ(card().str_fs_max_ap, c.hidden ? "/???" : "/" + std::to_string(static_cast<int>(f.max_ap)));
    EXPECT_DOUBLE_EQ(card().fs_hp, f.hp) << "the bars show the true share";
    EXPECT_DOUBLE_EQ(card().fs_maxap, f.max_ap);
    EXPECT_EQ(card().str_fs_level, "Level " + std::to_string(f.level));
  }
}

// Two kinds of bad slot end alike but travel differently. A slot of -1 or no number at all is
// refused as a command, while 7 reads as a number and is accepted, yet finds no fighter and leaves
// the selection at 1.
TEST_F(ChoiceTest, ARefusedSlotCommandChoosesNothing) {
  start(1, {3});
  send("mnBasicAttack");
  ASSERT_EQ(st().enemy_select, 1);
  for (const char* cmd : {"mnCreatureSelect-1", "mnCreatureSelect7", "mnCreatureSelect"}) {
    SCOPED_TRACE(cmd);
    send(cmd);
    EXPECT_EQ(st().enemy_select, 1);
  }
  EXPECT_EQ(host->own->refused, (std::vector<std::string>{"mnCreatureSelect-1", "mnCreatureSelect"}));
}

// A group target is a negative code: -1 for the chooser's side, -2 for the opposing side and -3
// for everybody. Tapping a figure on the other side turns the page to that side, but a page for
// everybody stays at -3.
TEST_F(ChoiceTest, AGroupPageTurnsToTheSideThePlayerTaps) {
  struct Case {
    const char* what;
    int target;
    // A value of -1 means that no figure is tapped, so the page is checked as it opens.
    int tap;
    int select;
    std::vector<bool> highlighted;
  };
  for (const Case& c : {
           Case{"opposing side opens on the enemies", -2, -1, -2, {false, false, true, true}},
           Case{"opposing side turned to one's own", -2, 0, -1, {true, true, false, false}},
           Case{"own side turned to the enemies", -1, 3, -2, {false, false, true, true}},
           Case{"everybody", -3, 0, -3, {true, true, true, true}},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(2, {3, 3}, false);
    fighter(0).skills.resize(1);
    fighter(0).skills[0].target = c.target;
    fighter(0).last_page = 1;
    choice->open_menu();
    send("mnSkills");
    send("mnSelectSpell");
    ASSERT_EQ(st().enemy_selection, 1);
    if (c.tap >= 0) send("mnCreatureSelect" + std::to_string(c.tap));
    EXPECT_EQ(st().enemy_select, c.select);
    for (int slot = 0; slot < 4; ++slot) EXPECT_EQ(host->panel[static_cast<size_t>(slot)], c.highlighted[static_cast<size_t>(slot)]) << slot;
    EXPECT_DOUBLE_EQ(button("mnDo")->alpha_factor, 1);
    send("mnDo");
    ASSERT_EQ(host->recorded.size(), 1u);
    // The recorded target is the side shown last and not the skill's own code: a skill of -2
    // turned by a tap on slot 0 is recorded as -1.
    EXPECT_EQ(host->recorded[0].target, c.select);
    EXPECT_EQ(host->recorded[0].option, battle::Option::Skill);
  }
}

TEST_F(ChoiceTest, OkRecordsTheActionAndTheLastMemberEndsTheChoices) {
  start(1, {3});
  send("mnBasicAttack");
  ASSERT_TRUE(tap("mnDo"));
  ASSERT_EQ(host->recorded.size(), 1u);
  EXPECT_EQ(host->recorded[0].option, battle::Option::BasicAttack);
  EXPECT_EQ(host->recorded[0].target, 1);
  // With no further member to choose, the same command that records the action also hands over to
  // the enemies, after the choice's highlights and cursor have been taken down.
  EXPECT_EQ(host->enemy_turns, 1);
  EXPECT_EQ(host->own->p_move, 0);
  EXPECT_FALSE(host->glow[0]);
  EXPECT_FALSE(host->panel[1]);
  EXPECT_TRUE(host->cursors.empty());
  EXPECT_EQ(host->ap_dismissals, 1);
}

// The next member's command on its own, after the rules took the first
// member's action: the first member's glow and AP box go before the second
// one's menu opens.
TEST_F(ChoiceTest, NextMemberEndsTheTurnOfTheOneBefore) {
  start(2, {3});
  // The choice goes to the rules directly, past the menu, so slot 0 still glows when mnNext
  // arrives and that command alone has to clear it.
  battle::Choice c;
  c.option = battle::Option::BasicAttack;
  c.target = 2;
  battle::battle_choose(s(), c);
  ASSERT_EQ(s().creature_turn, 1);
  send("mnNext");
  EXPECT_FALSE(host->glow[0]);
  EXPECT_TRUE(host->glow[1]);
  EXPECT_EQ(host->ap_dismissals, 1) << "the first member's AP box leaves";
  // One display for each member's menu, against a single dismissal: the second member's box is
  // still up.
  EXPECT_EQ(host->ap_displays, 2);
  ASSERT_NE(button("mnPreviousCreature"), nullptr);
}

}  // namespace
