/*
 * Builds the pages of the action bar by resetting shared choice state, filling the info bar and
 * target card, and making the buttons. menu_page_open clears what one page could leave behind for
 * the next, then runs the page's function. List pages share one opening routine and then add their
 * cells; target pages hand their differences to another, which lays out the bar and ends by
 * choosing a default target. Item cells are tracked by object id in the choice state, so scrolling
 * can drop and remake them one at a time.
 */
#include "battle/menu_pages.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>

#include "battle/skill_table.h"
#include "frame/asset_registry.h"
#include "frame/boton_hex.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/item_table.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace battle {

namespace {

// Item cells fade past 171 and GUI width - 244 (they are dropped outside
// the stretch the item bar keeps).
constexpr double kFadeRightInset = 244;
constexpr double kSkillIconScale = 0.6;
constexpr double kPrecisionBasic = 95;
constexpr double kPrecisionSure = 100;

// What a target page shows and aims with.
struct TargetPage {
  // Command name handed to make_back.
  std::string back;
  std::string option;
  double precision = kPrecisionSure;
  // Becomes def_target, the rule default_target uses to pick a side and a selection mode.
  int target = kTargetOneOpponent;
  int type = kBasic;
  int battlekind = kBattleOffensive;
};

// The shared steps of both list pages, before their cells.
void list_page_start(BattleChoice& c, bool skills) {
  c.dismiss_cursors();
  c.host().camera_sway(true);
  c.host().set_battle_look(false);
  if (skills) c.st.recent_option.clear();
  // An empty title is what hides the target card, so a list page never shows the card of an
  // earlier target page.
  c.bar().card.str_full_show.clear();
  if (!skills) c.host().set_item_bar_enabled(true);
  c.dismiss_buttons();
  c.st.enemy_selection = 0;
  c.st.list_page = true;
  c.make_back("mnMain", false);
  c.bar().info.display_info = 0;
  c.bar().info.display_info2 = 1;
  // Runs after the layout switches are set, because the layout is measured from them once and not
  // again at draw time.
  c.host().layout_info_bar();
  c.make_select(skills ? "mnSelectSpell" : "mnSelectItem");
}

// Every cell stays drawn as the highlighted one once tapped.
void make_cells_perma(BattleChoice& c) {
  // Matches on the owner and not on a list of cells, so it must run after the page has made its
  // cells; hex buttons made later have to set perma themselves, as item_cells_build does.
  plat::rt().each<frame::BotonHex>([&c](frame::BotonHex& b) {
    if (b.myCTRL == c.host().owner().id) b.perma = 1;
  });
}

void skill_page(BattleChoice& c) {
  list_page_start(c, true);
  const Fighter& f = c.chooser();
  const int cells = f.skills_max;
  const double centre = kCellsX + 2 * kCellPitch;
  // Runs over the member's skill capacity, not the skills held, so the remaining places get empty
  // cells whose command is "none".
  for (int i = 0; i < cells; ++i) {
    // Centres the row whatever its length: 4 cells stand at -1.5, -0.5, 0.5 and 1.5 pitches from
    // the centre. Dividing by 2.0 keeps the half pitch that integer division would lose.
    const double x = centre + kCellPitch * (i - (cells - 1) / 2.0);
    const double delay = 1 + 2 * i;
    if (i >= static_cast<int>(f.skills.size())) {
      frame::boton_hex_new(c.host().owner().id, x, kCellsY, nullptr, "none", delay, "");
      continue;
    }
    const FighterSkill& k = f.skills[static_cast<size_t>(i)];
    frame::BotonHex* b = frame::boton_hex_new(c.host().owner().id, x, kCellsY, plat::sprite("spr_skill_icons"),
                                              "mnSkill" + std::to_string(i), delay, std::to_string(k.ap));
    b->ico_sub = skill_get_icon(k.id);
    b->icon_scale = kSkillIconScale;
    // Too little AP only recolours the cost; the cell keeps its command, and skill_info_page
    // raises the no-AP warning.
    if (f.ap < k.ap) b->info_color = frame::state().palette.color_error;
    if (i == f.last_skill) {
      frame::set_button_selected(b->id);
      c.highlight_skill(i);
    }
  }
  make_cells_perma(c);
}

void item_page(BattleChoice& c) {
  list_page_start(c, false);
  ChoiceState& st = c.st;
  const BattleState& s = c.battle();
  // Forgets the old ids so that item_cells_build fills each place in view afresh, and the flag
  // below makes it stagger their delays.
  st.item_cells.fill(plat::kNoone);
  st.item_cells_built = false;
  st.total_bitems = static_cast<int>(s.items.size());
  c.bar().total_bitems = st.total_bitems;
  st.max_list_move = max_list_move(st.total_bitems, max_elements_bitems(c.host().gui_width()));
  // Stays 0 when the last used item is no longer held, so the page then opens on the first entry.
  int position = 0;
  for (size_t p = 0; p < s.items.size(); ++p)
    if (s.items[p].id == c.chooser().last_item) position = static_cast<int>(p);
  // Must come before item_cells_build, which reads the offset back from the host to decide which
  // cells to make and where.
  c.host().set_item_bar_offset(item_bar_opening_offset(position, st.max_list_move), true);
  c.bar().arrows_on = true;
  item_cells_build(c);
  make_cells_perma(c);
  // With no items the bar still has its empty cells, but there is no entry to select or highlight.
  if (s.items.empty()) return;
  // The cell ids sit in a fixed-size array, so a position past its end gets no selected button;
  // highlight_item still runs for it.
  if (position < static_cast<int>(st.item_cells.size())) frame::set_button_selected(st.item_cells[static_cast<size_t>(position)]);
  c.highlight_item(position);
}

// The shared steps of the target pages around their own fields.
void target_page(BattleChoice& c, const TargetPage& page, const std::function<void(InfoBarContent&)>& fill) {
  ChoiceState& st = c.st;
  if (page.option == "Item") c.host().set_item_bar_enabled(false);
  c.dismiss_buttons();
  st.recent_option.clear();
  st.enemy_selection = 1;
  st.list_page = false;
  st.target_chosen = false;
  c.make_back(page.back, false);
  st.current_option = page.option;
  c.host().camera_sway(false);
  c.host().camera_centre();
  c.host().set_battle_look(true);
  st.att_prob = page.precision;
  // default_target reads this at the end of the page, so it has to be stored before that call.
  st.def_target = page.target;
  st.def_type = page.type;
  TargetCard& card = c.bar().card;
  card.offensive = page.battlekind == kBattleOffensive ? 1 : 0;
  card.restoring = page.battlekind == kBattleRestoring ? 1 : 0;
  fill(c.bar().info);
  card.str_full_show = frame::system_string_get("s_target");
  card.str_full_show_desc = frame::system_string_get("s_select_target");
  card.ico_full_show = -1;
  c.host().layout_info_bar();
  // The status page only looks at a combatant, so it has nothing to confirm. The flag must be set
  // before target_page is called.
  if (!st.status_page) c.make_ok();
  default_target(c);
}

void basic_attack_page(BattleChoice& c) {
  const Fighter& f = c.chooser();
  target_page(c, {"mnMain", "basicAttack", kPrecisionBasic, kTargetOneOpponent, f.type, kBattleOffensive},
              [&f](InfoBarContent& info) {
                // Starting from a blank content drops the icon, description and cost of the page
                // before, and also switches the description layout off.
                info = InfoBarContent{};
                info.str_show = frame::system_string_get("s_elemental_attack");
                basic_attack_info(f, info);
                info.display_info = 1;
              });
}

void status_page(BattleChoice& c) {
  Fighter& f = c.chooser();
  f.last_page = kRememberStatusPage;
  // Set here and not after target_page, which tests it when deciding on the OK button;
  // menu_page_open clears it for the other pages.
  c.st.status_page = true;
  target_page(c, {"mnMain", "Status", kPrecisionSure, kTargetStatusPage, f.type, kBattleOffensive},
              [&f](InfoBarContent& info) {
                info = InfoBarContent{};
                info.str_show = frame::system_string_get("s_status");
                basic_attack_info(f, info);
                info.display_info = 1;
                info.status_layout = 1;
              });
}

void skill_info_page(BattleChoice& c) {
  const Fighter& f = c.chooser();
  // A stale or unset selection leaves the page unbuilt; by then menu_page_open has already reset
  // the card flags.
  if (c.st.skill_id_select < 0 || c.st.skill_id_select >= static_cast<int>(f.skills.size())) return;
  const FighterSkill& k = f.skills[static_cast<size_t>(c.st.skill_id_select)];
  const int kind = skill_get_battlekind(k.id);
  const bool lacks_ap = f.ap < k.ap;
  // Overrides the 0 that menu_page_open stored, and precedes target_page because the layout is
  // measured in there.
  c.bar().card.show_noap = lacks_ap ? 1 : 0;
  target_page(c, {"mnSkillsReturn", "Skill", static_cast<double>(skill_get_precission(k.id)), k.target,
                  skill_get_type(k.id), kind},
              [&](InfoBarContent& info) {
                info = InfoBarContent{};
                info.str_show = skill_get_name(k.id);
                info.ico_show = element_icons();
                info.ico_sub = skill_get_type(k.id);
                info.req_ap = k.ap;
                info.req_ap_color = lacks_ap ? frame::state().palette.color_error : 0xFFFFFF;
                // Power and its label are filled for offensive skills only; other kinds leave both
                // empty.
                info.power_show = kind == kBattleOffensive ? std::to_string(skill_get_power(k.id)) : "";
                const int basic = skill_get_basickind(k.id);
                info.power_kind =
                    kind == kBattleOffensive ? frame::system_string_get(basic == kBasicPhysical ? "s_physical" : "s_mental")
                                             : "";
                info.display_info = 1;
              });
}

void item_info_page(BattleChoice& c) {
  const BattleState& s = c.battle();
  if (c.st.item_id_select < 0 || c.st.item_id_select >= static_cast<int>(s.items.size())) return;
  const int id = s.items[static_cast<size_t>(c.st.item_id_select)].id;
  target_page(c,
              {"mnItemsReturn", "Item", kPrecisionSure, static_cast<int>(gamedata::item_get_target(id)),
               static_cast<int>(gamedata::item_get_type(id)), static_cast<int>(gamedata::item_get_battlekind(id))},
              [](InfoBarContent& info) {
                // Unlike the other target pages this one keeps the existing content, so the title,
                // description and icon already in the info bar stay, and only the layout is forced
                // to the description.
                info.display_info = 0;
                info.display_info2 = 1;
              });
}

}  // namespace

void menu_page_open(BattleChoice& c, const std::string& page) {
  const std::pair<std::string_view, void (*)(BattleChoice&)> pages[] = {
      {"basicAttack", basic_attack_page}, {"Skill", skill_page},         {"SkillInfo", skill_info_page},
      {"Items", item_page},               {"ItemInfo", item_info_page}, {"Status", status_page},
  };
  for (const auto& [name, open] : pages) {
    if (page != name) continue;
    InfoBarContent& info = c.bar().info;
    // These resets come before the page function because some pages set the same fields again,
    // such as show_noap for a skill or status_layout for the status page.
    info.req_ap_color = 0xFFFFFF;
    info.status_layout = 0;
    TargetCard& card = c.bar().card;
    card.show_noap = 0;
    card.offensive = 1;
    card.restoring = 0;
    c.st.status_page = false;
    open(c);
    return;
  }
}

void default_target(BattleChoice& c) {
  BattleState& s = c.battle();
  Fighter& f = c.chooser();
  const int rule = c.st.def_target;
  int slot = -1;
  if (rule == kTargetStatusPage) {
    slot = s.creature_turn;
    c.st.target_choosing = kTargetStatusPage;
  } else {
    const bool ally = rule == kTargetOneAlly || rule == kTargetOwnSide;
    // A reference, so a replacement target is written back to the member and remembered for the
    // next action.
    int& memory = ally ? f.last_team_target : f.last_enemy_target;
    const std::vector<int> side = enabled_slots(s, ally ? kSideTeam : kSideEnemy);
    // The remembered slot is kept while it is still enabled. If memory is 5 and the enabled slots
    // are 3 and 4, it becomes 3 and "mnCreatureSelect3" is issued; with no enabled slot it stays 5
    // and no command is sent.
    if (std::find(side.begin(), side.end(), memory) == side.end() && !side.empty()) memory = side.front();
    if (!side.empty()) slot = memory;
    if (ally)
      c.st.target_choosing = rule == kTargetOneAlly ? kTargetOneOpponent : kTargetOwnSide;
    else
      c.st.target_choosing = rule == kTargetOneOpponent || rule == kTargetOtherSide ? rule : kTargetEverybody;
  }
  if (slot >= 0) c.command("mnCreatureSelect" + std::to_string(slot));
}

void item_cells_build(BattleChoice& c) {
  ChoiceState& st = c.st;
  const BattleState& s = c.battle();
  const double w = c.host().gui_width();
  const double offset = c.host().item_bar_offset();
  const int entries = static_cast<int>(s.items.size());
  const CellWindow win = item_bar_window(entries, offset, w);
  for (int i = win.first; i < win.end && i < static_cast<int>(st.item_cells.size()); ++i) {
    // Skipping cells that still exist lets this be called repeatedly while scrolling without
    // making duplicates.
    if (plat::rt().find(st.item_cells[static_cast<size_t>(i)])) continue;
    // The first build staggers the cells at 3, 6, 9 and so on from the left; cells that scroll in
    // later use 1.
    const double delay = st.item_cells_built ? 1 : std::max(1, 3 + 3 * (i - win.first));
    const double x = item_cell_x(i, offset);
    frame::BotonHex* b = nullptr;
    if (i < entries) {
      const BattleItem& item = s.items[static_cast<size_t>(i)];
      b = frame::boton_hex_new(c.host().owner().id, x, kCellsY, plat::sprite("spr_item_icons"),
                               "mnItem" + std::to_string(i), delay, std::to_string(item.units));
      b->ico_sub = static_cast<int>(gamedata::item_get_subimage(item.id));
      // A cell dropped by scrolling loses its button, so the selection is given again to the new
      // one.
      if (item.id == c.chooser().last_item) frame::set_button_selected(b->id);
    } else {
      b = frame::boton_hex_new(c.host().owner().id, x, kCellsY, nullptr, "none", delay, "");
    }
    b->movible = 1;
    b->limit_left = kCellsX;
    b->limit_right = w - kFadeRightInset;
    b->perma = 1;
    st.item_cells[static_cast<size_t>(i)] = b->id;
  }
  st.item_cells_built = true;
}

void item_bar_follow(BattleChoice& c) {
  ChoiceState& st = c.st;
  const double w = c.host().gui_width();
  const double offset = c.host().item_bar_offset();
  for (size_t i = 0; i < st.item_cells.size(); ++i) {
    frame::BotonHex* b = plat::rt().get<frame::BotonHex>(st.item_cells[i]);
    if (!b) continue;
    b->orig_x = b->gui_x = item_cell_x(static_cast<int>(i), offset);
    // Clearing the id frees the place for a later rebuild. The window used by item_cells_build
    // applies the same test, so the call below does not bring the cell straight back.
    if (!item_bar_keeps(b->gui_x, w)) {
      plat::rt().destroy(b);
      st.item_cells[i] = plat::kNoone;
    }
  }
  item_cells_build(c);
}

bool item_bar_bring_into_view(BattleChoice& c, int n) {
  const ScrollIntoView to =
      item_bar_scroll_into_view(n, c.host().item_bar_offset(), c.st.max_list_move, c.host().gui_width());
  // Clamping can cancel a wanted scroll, as on a short list whose only allowed offset is 0; that
  // counts as no scroll.
  if (!to.scrolled || to.offset == c.host().item_bar_offset()) return false;
  c.host().set_item_bar_offset(to.offset, false);
  return true;
}

}  // namespace battle
