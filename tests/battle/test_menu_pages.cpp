// The pages of the action bar: skill cells, the item bar, the target pages
// with their default targets, and the status page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/menu_pages.h"
#include "gamedata/item_table.h"
#include "tests/battle/choice_test.h"

namespace {

// The GUI width at which five item cells fit.
constexpr double kFiveCellsWide = 705;

// The lowest offset is -(entries - cells + 1.5) x 64, for seven entries in five cells -224. The
// opening offset puts the remembered entry first, -64 per position, but stops there: position 3
// gives -192, position 6 would give -384 and is held at -224. Three entries would give a limit of
// +32, which counts as 0.
TEST(ItemBar, CellsThatFitAndOpeningOffsets) {
  struct Case {
    const char* what;
    double width;
    int entries, position;
    int cells;
    double offset;
  };
  for (const Case& c : {
           Case{"seventh of seven opens at the lowest offset", kFiveCellsWide, 7, 6, 5, -224},
           Case{"fourth of seven", kFiveCellsWide, 7, 3, 5, -192},
           Case{"first of seven", kFiveCellsWide, 7, 0, 5, 0},
           Case{"a short list never scrolls", kFiveCellsWide, 3, 2, 5, 0},
           Case{"a wide display fits seven", 854, 9, 8, 7, -224},
       }) {
    SCOPED_TRACE(c.what);
    const int m = battle::max_elements_bitems(c.width);
    EXPECT_EQ(m, c.cells);
    EXPECT_DOUBLE_EQ(battle::item_bar_opening_offset(c.position, battle::max_list_move(c.entries, m)), c.offset);
  }
}

// Cell i stands at offset + 171 + 64 x i and is kept from 100 to width - 150, here 704. At offset
// 0, cell 8 at 683 is the last to fit; at -640, cell 9 at 107 is the first, and the window stops
// two cells after the twelve entries.
TEST(ItemBar, CellWindowStaysOnTheVisibleStretch) {
  struct Case {
    double offset;
    int entries;
    int first, end;
  };
  const double w = 854;
  for (const Case& c : {
           Case{0, 3, 0, 8},       // M + 1 cells, none past the right drop line
           Case{0, 12, 0, 9},      // the right drop line at 704 keeps cells 0..8
           Case{-64, 12, 0, 10},   // cell 0 at 107 is still kept
           Case{-100, 12, 1, 10},  // cell 0 at 71 would be dropped at once
           Case{-640, 12, 9, 14},  // the list's end: n + 2 cells
       }) {
    SCOPED_TRACE(c.offset);
    const battle::CellWindow win = battle::item_bar_window(c.entries, c.offset, w);
    EXPECT_EQ(win.first, c.first);
    EXPECT_EQ(win.end, c.end);
    // Every cell in the window must lie inside the kept band, or it would be made and dropped
    // again straight away.
    for (int i = win.first; i < win.end; ++i) {
      const double x = c.offset + battle::kCellsX + battle::kCellPitch * i;
      EXPECT_GE(x, 100);
      EXPECT_LE(x, w - 150);
    }
  }
}

// The number of cells comes from the stage, not from the skills known: stage 1 with one skill
// still shows three cells, two of them empty.
TEST_F(ChoiceTest, SkillPageHasStagePlusTwoCellsAndEmptyOnesAreInert) {
  struct Case {
    const char* what;
    int stage;
    int skills;
    int cells;
  };
  for (const Case& c : {
           Case{"stage 0 with one skill", 0, 1, 2},
           Case{"stage 1 with one skill", 1, 1, 3},
           Case{"stage 0 without skills", 0, 0, 2},
       }) {
    SCOPED_TRACE(c.what);
    // The framework has already run this once for the whole test. It is repeated so that no case
    // inherits the menu or fighters of the one before.
    SetUp();
    // The last argument keeps the menu from opening, so the fighter can be prepared first and
    // open_menu called by hand.
    start(1, {3}, false);
    fighter(0).stage = c.stage;
    fighter(0).skills_max = c.stage + 2;
    fighter(0).skills.resize(static_cast<size_t>(c.skills));
    // The remembered page decides which menu option opens highlighted. With 1 it is the skills, so
    // a single mnSkills enters the page; otherwise the first one would only move the highlight.
    fighter(0).last_page = 1;
    choice->open_menu();
    send("mnSkills");
    ASSERT_TRUE(st().list_page);
    std::vector<frame::BotonHex*> row = cells();
    ASSERT_EQ(row.size(), static_cast<size_t>(c.cells));
    for (int i = 0; i < c.cells; ++i) {
      const bool skill = i < c.skills;
      EXPECT_EQ(row[static_cast<size_t>(i)]->command(), skill ? "mnSkill" + std::to_string(i) : "none");
      // Button frame 2 is the look of an empty cell, so it has to go together with the command
      // "none".
      EXPECT_EQ(row[static_cast<size_t>(i)]->button_frame() == 2, !skill);
    }
    // The first skill opens highlighted; the select button reacts only then.
    EXPECT_DOUBLE_EQ(button("mnSelectSpell")->alpha_factor, c.skills > 0 ? 1 : 0.5);
    const size_t sent = host->own->commands.size();
    // The tap itself must land, or the unchanged number of commands would prove nothing.
    ASSERT_TRUE(tap("none"));
    EXPECT_EQ(host->own->commands.size(), sent) << "an empty cell never reacts";
  }
}

TEST_F(ChoiceTest, SkillPageReopensWithTheLastSkillAndOneTapConfirmsIt) {
  start(1, {3}, false);
  fighter(0).skills.resize(2);
  fighter(0).skills_max = 3;
  // The page opens on this skill instead of the first, so cell 0 is "another cell" for the taps
  // below: its first tap moves the highlight and its second opens the target page.
  fighter(0).last_skill = 1;
  fighter(0).last_page = 1;
  choice->open_menu();
  send("mnSkills");
  EXPECT_EQ(st().skill_id_select, 1);
  EXPECT_EQ(st().recent_option, "mnSkill1");
  send("mnSkill0");
  EXPECT_EQ(st().enemy_selection, 0) << "another cell needs two taps";
  send("mnSkill0");
  EXPECT_EQ(st().enemy_selection, 1);
  EXPECT_EQ(st().current_option, "Skill");
  send("mnSkillsReturn");
  EXPECT_EQ(st().skill_id_select, 0) << "back from a skill highlights it again";
  EXPECT_TRUE(st().list_page);
}

// The camera by page: a list page sways it and forbids dragging the view,
// also when it is reopened from a target page, which stops the sway,
// centres the camera and lets the view be dragged.
TEST_F(ChoiceTest, ListPagesSwayTheCameraAndTargetPagesCentreIt) {
  struct Case {
    const char* what;
    std::vector<const char*> commands;
    // The state expected after the last command: whether the camera sways, whether the view can be
    // dragged, and whether that command centred the camera.
    bool sway, look, centred;
  };
  for (const Case& c : {
           Case{"a skill's target page", {"mnSkills", "mnSelectSpell"}, false, true, true},
           Case{"back to the skill list", {"mnSkills", "mnSelectSpell", "mnSkillsReturn"}, true, false, false},
           Case{"an item's target page", {"mnItems", "mnItems", "mnSelectItem"}, false, true, true},
           Case{"back to the item list", {"mnItems", "mnItems", "mnSelectItem", "mnItemsReturn"}, true, false, false},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(1, {3}, false);
    fighter(0).skills.resize(1);
    s().items.assign({{0, 1}});
    fighter(0).last_page = 1;
    choice->open_menu();
    int centred = 0;
    for (const char* cmd : c.commands) {
      // Taken before each command, so after the loop it holds the count from just before the last
      // one. The comparison below therefore ignores any centring done by earlier commands.
      centred = host->centred;
      send(cmd);
    }
    EXPECT_EQ(host->sway, c.sway);
    EXPECT_EQ(host->look, c.look);
    EXPECT_EQ(host->centred > centred, c.centred);
  }
}

// A cost of 50 against 10 AP only changes colours and texts: the cell, the card and the cost show
// the warning, yet mnDo still records the action. Whoever carries out the recorded action cannot
// take for granted that the AP suffice.
TEST_F(ChoiceTest, ASkillThatCostsMoreThanTheAPShowsTheWarningAndStillConfirms) {
  start(1, {3}, false);
  fighter(0).skills.resize(1);
  fighter(0).skills[0].ap = 50;
  fighter(0).ap = 10;
  fighter(0).last_page = 1;
  choice->open_menu();
  send("mnSkills");
  EXPECT_EQ(cells()[0]->info_color, frame::state().palette.color_error);
  send("mnSelectSpell");
  EXPECT_EQ(card().show_noap, 1);
  EXPECT_EQ(info().req_ap_color, frame::state().palette.color_error);
  EXPECT_DOUBLE_EQ(info().req_ap, 50);
  send("mnDo");
  EXPECT_EQ(host->recorded.size(), 1u);
}

TEST_F(ChoiceTest, ItemPageOpensAtTheRememberedItem) {
  // The ids have a gap, so an item's id and its position in the list differ: item 16 stands at
  // position 6. A mix-up of the two would show in the selection, the command or the name.
  const int ids[] = {0, 1, 2, 3, 14, 15, 16};
  struct Case {
    const char* what;
    int remembered;  // item id, -1 none
    int position;
    double offset;
  };
  for (const Case& c : {
           Case{"seventh entry with five cells", 16, 6, -224},
           Case{"third entry", 2, 2, -128},
           Case{"nothing remembered", -1, 0, 0},
           Case{"a used-up item opens at the first entry", 29, 0, 0},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(1, {3}, false);
    host->width = kFiveCellsWide;
    s().items.clear();
    for (int id : ids) s().items.push_back({id, 2});
    // This is an item id and has to be looked up in the list. Item 29 is not there, so the page
    // falls back to position 0, just as with -1.
    fighter(0).last_item = c.remembered;
    fighter(0).last_page = 2;
    choice->open_menu();
    send("mnItems");
    ASSERT_TRUE(st().list_page);
    EXPECT_TRUE(host->list_enabled);
    EXPECT_TRUE(host->shown.arrows_on);
    EXPECT_DOUBLE_EQ(host->offset, c.offset);
    // On opening, the list is placed at its offset at once instead of easing there from wherever
    // it was.
    EXPECT_TRUE(host->offset_jumped);
    EXPECT_EQ(st().item_id_select, c.position);
    EXPECT_EQ(st().recent_option, "mnItem" + std::to_string(c.position));
    EXPECT_EQ(info().str_show, gamedata::item_get_name(ids[c.position]));
    EXPECT_DOUBLE_EQ(button("mnSelectItem")->alpha_factor, 1);
    // One more tap on the highlighted cell opens its target page.
    send("mnItem" + std::to_string(c.position));
    EXPECT_EQ(st().current_option, "Item");
    EXPECT_FALSE(host->list_enabled);
    EXPECT_FALSE(host->shown.arrows_on) << "the arrows go with the list";
    // Back to the list brings them again; back to the menu takes them away.
    send("mnItemsReturn");
    EXPECT_TRUE(host->shown.arrows_on);
    send("mnMain");
    EXPECT_FALSE(host->shown.arrows_on);
    EXPECT_FALSE(host->list_enabled);
  }
}

TEST_F(ChoiceTest, ItemTargetPagesAimByTheItemsTarget) {
  struct Case {
    const char* what;
    int item;
    int select;
    // Null means that the rate is not checked for this case, because an aimed item's rate depends
    // on the stats of both sides.
    const char* hit_rate;
    int offensive;
  };
  for (const Case& c : {
           Case{"a potion aims at the member and always hits", 0, 0, "100%", 0},
           Case{"the fire item aims at the enemies", 29, -2, nullptr, 1},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(1, {3}, false);
    s().items.assign({{c.item, 1}});
    fighter(0).last_page = 2;
    fighter(0).mod_dex = -3;  // an aimed action would show 50%
    choice->open_menu();
    send("mnItems");
    send("mnSelectItem");
    ASSERT_EQ(st().current_option, "Item");
    // A value of 0 or more is the slot of a single target, while -2 stands for the whole opposing
    // side.
    EXPECT_EQ(st().enemy_select, c.select);
    if (c.hit_rate) {
      EXPECT_EQ(info().str_hit_rate, c.hit_rate);
    }
    EXPECT_EQ(card().offensive, c.offensive);
    EXPECT_EQ(info().display_info2, 1) << "the item's description stays";
    send("mnDo");
    ASSERT_EQ(host->recorded.size(), 1u);
    EXPECT_EQ(host->recorded[0].option, battle::Option::Item);
    // The choice records the position in the item list, not the item's id: the fire item has id 29
    // but is recorded as 0.
    EXPECT_EQ(host->recorded[0].item, 0);
  }
}

// The bar still shows its cells when there are no items, all of them empty, and the select button
// is dimmed. Sending its command anyway must not open a target page, as there would be no item to
// aim.
TEST_F(ChoiceTest, AnEmptyItemListHighlightsNothing) {
  start(1, {3}, false);
  s().items.clear();
  fighter(0).last_page = 2;
  choice->open_menu();
  send("mnItems");
  ASSERT_TRUE(st().list_page);
  EXPECT_DOUBLE_EQ(button("mnSelectItem")->alpha_factor, 0.5);
  std::vector<frame::BotonHex*> row = cells();
  ASSERT_FALSE(row.empty());
  for (frame::BotonHex* b : row) EXPECT_EQ(b->command(), "none");
  send("mnSelectItem");
  EXPECT_EQ(st().enemy_selection, 0) << "no item page without an item";
}

TEST_F(ChoiceTest, AnItemCellOutOfViewScrollsInsteadOfConfirming) {
  start(1, {3}, false);
  host->width = kFiveCellsWide;
  s().items.clear();
  for (int id : {0, 1, 2, 3, 14, 15, 16}) s().items.push_back({id, 1});
  fighter(0).last_page = 2;
  choice->open_menu();
  send("mnItems");
  ASSERT_DOUBLE_EQ(host->offset, 0);
  // Cell 6 lies beyond the right end (30 units inside the visible cells):
  // the tap scrolls it just into view.
  send("mnItem6");
  // The band ends at 705 - 244 = 461 and cell 6 stands at 171 + 384 = 555, so the list moves by
  // -94. That is within the lowest offset of -224 for seven entries, so the range does not hold it
  // back.
  EXPECT_DOUBLE_EQ(host->offset, (kFiveCellsWide - 244) - 171 - 6 * 64);
  // Unlike on opening, a scroll caused by a tap is eased and not jumped.
  EXPECT_FALSE(host->offset_jumped);
  EXPECT_TRUE(st().list_page);
  // Dragged back out of view, a tap on the highlighted cell only scrolls.
  host->offset = 0;
  // The cell is already highlighted, so this tap would confirm if it were in view. Being seen
  // comes first, which keeps the player from confirming a cell that is mostly hidden.
  send("mnItem6");
  EXPECT_DOUBLE_EQ(host->offset, (kFiveCellsWide - 244) - 171 - 6 * 64);
  EXPECT_TRUE(st().list_page);
  send("mnItem6");
  EXPECT_EQ(st().current_option, "Item") << "now in view, the next tap confirms";
}

TEST_F(ChoiceTest, ScrollingMakesEachCellOnceAndOnlyOnTheVisibleStretch) {
  start(1, {3}, false);
  s().items.clear();
  // Twelve entries, with item 0 listed twice: cells go by position, so equal ids must not be
  // merged.
  for (int id : {0, 1, 2, 3, 14, 15, 16, 17, 18, 28, 29, 0}) s().items.push_back({id, 1});
  fighter(0).last_page = 2;
  choice->open_menu();
  send("mnItems");
  // The offset -300 comes twice to cover a step without movement, and -640 reaches the empty cells
  // after the last entry.
  for (double offset : {0.0, -40.0, -100.0, -300.0, -300.0, -640.0}) {
    SCOPED_TRACE(offset);
    host->offset = offset;
    std::vector<plat::InstanceId> before;
    for (frame::BotonHex* b : cells()) before.push_back(b->id);
    battle::item_bar_follow(*choice);
    const battle::CellWindow win = battle::item_bar_window(12, offset, 854);
    std::vector<frame::BotonHex*> row = cells();
    ASSERT_EQ(row.size(), static_cast<size_t>(win.end - win.first));
    for (size_t k = 0; k < row.size(); ++k) {
      // The row holds only the cells of the window, from left to right, so its first element is
      // entry win.first and not entry 0.
      const int i = win.first + static_cast<int>(k);
      EXPECT_DOUBLE_EQ(row[k]->gui_x, offset + 171 + 64 * i);
      // At -640 the window is 9 to 13, so cells 12 and 13 lie past the twelve entries and must be
      // empty.
      EXPECT_EQ(row[k]->command(), i < 12 ? "mnItem" + std::to_string(i) : "none");
    }
    // Following the same offset again keeps every cell as it is.
    battle::item_bar_follow(*choice);
    std::vector<plat::InstanceId> again;
    for (frame::BotonHex* b : cells()) again.push_back(b->id);
    std::vector<plat::InstanceId> now;
    for (frame::BotonHex* b : row) now.push_back(b->id);
    // Equal ids in the same order mean that no cell was destroyed and made anew, which would lose
    // its state in the middle of a drag.
    EXPECT_EQ(again, now);
  }
}

// The first mnStatus moves the highlight and the second opens the page. After the return the
// status option is still highlighted, so one command is then enough.
TEST_F(ChoiceTest, StatusPageAndBackHighlightStatus) {
  start(1, {3});
  send("mnStatus");
  send("mnStatus");
  ASSERT_TRUE(st().status_page);
  EXPECT_EQ(fighter(0).last_page, battle::kRememberStatusPage);
  EXPECT_EQ(button("mnDo"), nullptr) << "the status page only returns";
  EXPECT_EQ(st().enemy_select, 0) << "it shows the member itself first";
  EXPECT_EQ(info().status_layout, 1);
  send("mnMain");
  EXPECT_EQ(st().current_option, "Status");
  EXPECT_EQ(st().recent_option, "mnStatus");
  send("mnStatus");
  EXPECT_TRUE(st().status_page);
}

// What each target page puts on the info bar and the card for a member of
// stage 1 with a physical basic attack, aiming at the first enemy: the
// basic attack's power 20 + 10 x stage, a skill's own power, cost and
// precision, nothing of power for a restoring skill, which always hits.
TEST_F(ChoiceTest, TargetPagesShowWhatTheActionDoes) {
  struct Case {
    const char* what;
    int skill;  // -1: the basic attack
    const char* title;
    double ap;
    const char* power;
    const char* label;
    double precision;
    int offensive, restoring;
  };
  for (const Case& c : {
           Case{"basic attack", -1, "Elemental attack", 0, "30", "Physical", 95, 1, 0},
           Case{"a physical skill", 0, "Gale Strike", 5, "25", "Physical", 100, 1, 0},
           Case{"a mental skill", 1, "Dazzling Flame", 7, "35", "Mental", 80, 1, 0},
           Case{"a restoring skill", 4, "Draconic Rage", 2, "", "", 100, 0, 1},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(1, {3}, false);
    battle::Fighter& f = fighter(0);
    f.stage = 1;
    f.basic_kind = battle::kBasicPhysical;
    f.ap = 50;
    // A modifier of -3 halves the accuracy, so the shown rate differs from the bare precision and
    // the two cannot be confused. It also proves that a restoring skill ignores the modifier, as
    // it still shows 100%.
    f.mod_dex = -3;  // an aimed action shows less than its precision
    // The skill's id determines its title, power and kind, while the cost and the target rule come
    // from this entry. The restoring skill gets an opponent as its target too, so its card must
    // follow from the skill itself.
    if (c.skill >= 0) f.skills.assign({battle::FighterSkill{c.skill, static_cast<int>(c.ap), battle::kTargetOneOpponent, {}}});
    f.last_page = c.skill >= 0 ? 1 : 0;
    choice->open_menu();
    if (c.skill >= 0) {
      send("mnSkills");
      send("mnSelectSpell");
    } else {
      send("mnBasicAttack");
    }
    ASSERT_EQ(st().enemy_selection, 1);
    EXPECT_EQ(info().str_show, c.title);
    EXPECT_EQ(info().display_info, 1) << "the data layout";
    EXPECT_DOUBLE_EQ(info().req_ap, c.ap);
    EXPECT_EQ(info().power_show, c.power);
    EXPECT_EQ(info().power_kind, c.label);
    // att_prob keeps the precision of the action before any stats are applied. Only the text on
    // the info bar includes the fighter's dexterity and the target's evasion.
    EXPECT_DOUBLE_EQ(st().att_prob, c.precision);
    EXPECT_EQ(card().offensive, c.offensive);
    EXPECT_EQ(card().restoring, c.restoring);
    // The expected rate comes from the same function for this attacker and target, so the check is
    // about the right values reaching the bar, not about the rounding.
    const std::string aimed = std::to_string(battle::shown_hit_rate(f, fighter(1), c.precision)) + "%";
    EXPECT_EQ(info().str_hit_rate, c.restoring ? "100%" : aimed);
  }
}

// The enemy is changed while the page is already open, so the tap has to read its stats afresh. An
// evasion of 0 is shown as a dash rather than as 0%.
TEST_F(ChoiceTest, StatusPageShowsTheTappedCreaturesStats) {
  start(1, {3});
  send("mnStatus");
  send("mnStatus");
  battle::Fighter& e = fighter(1);
  e.avd = 0;
  e.dex = 90;
  send("mnCreatureSelect1");
  EXPECT_EQ(info().str_avd_rate, "-");
  EXPECT_EQ(info().str_hit_rate, "90%");
  EXPECT_EQ(info().ico_sub, e.type);
  EXPECT_EQ(info().power_show, std::to_string(20 + 10 * static_cast<int>(e.stage)));
}

TEST_F(ChoiceTest, DefaultTargetFollowsTheSkillsTargetRule) {
  struct Case {
    const char* what;
    // 0 is one ally, 1 one opponent, -2 the opposing side and -3 everybody. A group rule stays in
    // enemy_select as its negative number, while a single target becomes a slot: the members are 0
    // and 1, the enemies 2 and 3.
    int target;
    int chooser;
    int remembered_enemy;  // -1 none
    int select;
    // For a group the card still shows one creature: the remembered enemy if there is one,
    // otherwise the first.
    int card_slot;
  };
  for (const Case& c : {
           Case{"one ally: the member itself", 0, 0, -1, 0, 0},
           Case{"one ally, second member: itself", 0, 1, -1, 1, 1},
           Case{"everybody: the first enemy", -3, 0, -1, -3, 2},
           Case{"one opponent: the first enemy", 1, 0, -1, 2, 2},
           Case{"one opponent: the remembered enemy", 1, 0, 3, 3, 3},
           Case{"opposing side: the remembered enemy's side", -2, 0, 3, -2, 3},
       }) {
    SCOPED_TRACE(c.what);
    SetUp();
    start(2, {3, 3}, false);
    // The second member gets its turn only after the first has confirmed an action, so a basic
    // attack is entered for the first one.
    if (c.chooser == 1) {
      send("mnMain");
      send("mnBasicAttack");
      send("mnDo");
      ASSERT_EQ(s().creature_turn, 1);
    }
    battle::Fighter& f = fighter(c.chooser);
    f.skills.resize(1);
    f.skills[0].target = c.target;
    f.last_page = 1;
    f.last_enemy_target = c.remembered_enemy;
    choice->open_menu();
    send("mnSkills");
    send("mnSelectSpell");
    EXPECT_EQ(st().enemy_select, c.select);
    const battle::Fighter& shown = fighter(c.card_slot);
    // The panel name is preferred, with the plain name in its place when it is empty.
    EXPECT_EQ(card().str_full_show_desc, shown.panel_name.empty() ? shown.name : shown.panel_name);
  }
}

// With one member the enemies are slots 1 and 2. The remembered enemy 2 is disabled, so the choice
// falls on 1, and the memory is overwritten as well, so that the next turn does not start from the
// missing target again.
TEST_F(ChoiceTest, ARememberedTargetThatLeftTheFightIsReplaced) {
  start(1, {3, 3});
  fighter(0).last_enemy_target = 2;
  fighter(2).enabled = false;
  // The menu was already open when the enemy was disabled, so it is entered anew before the attack
  // is chosen.
  send("mnMain");
  send("mnBasicAttack");
  EXPECT_EQ(st().enemy_select, 1);
  EXPECT_EQ(fighter(0).last_enemy_target, 1);
}

}  // namespace
