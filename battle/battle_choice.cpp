/*
 * Turns the menu commands of the battle's buttons into one recorded action per team member.
 * Commands enter through BattleChoice::command, which opens pages, highlights entries or picks a
 * target; a highlight repeated on the same entry opens the next page. What has been picked so far
 * gathers in `st`, while the texts go to the host's bar. Once a target is chosen, record() hands a
 * Choice to the host, and next_member() reads the front request to open another menu or start the
 * enemy's actions. Free functions work out the shown numbers and texts.
 */
#include "battle/battle_choice.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string_view>
#include <utility>

#include "battle/battle_flight.h"
#include "battle/menu_pages.h"
#include "battle/modifier_curves.h"
#include "battle/skill_table.h"
#include "battle/type_matrix.h"
#include "frame/asset_registry.h"
#include "frame/boton.h"
#include "frame/boton_hex.h"
#include "frame/boton_txt.h"
#include "frame/state.h"
#include "frame/ui_text.h"
#include "gamedata/item_table.h"
#include "platform/assets.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace battle {

namespace {

// One option of the action menu: its command, the page it highlights, the
// menu memory it leaves, its texts and its icon.
struct MenuOption {
  const char* command;
  // Becomes current_option on a highlight, and is the page name that "mnSelectAction" then opens.
  const char* option;
  int remember;
  const char* title;
  const char* desc;
  const char* icon;
};

// The status option leaves kRememberStatus (4), which kRemembered does not list, so a status
// option that was only highlighted is not pre-highlighted when the menu opens again.
constexpr MenuOption kMenu[kMenuOptions] = {
    {"mnStatus", "Status", kRememberStatus, "s_status", "s_status_desc_b", "spr_icon_status"},
    {"mnBasicAttack", "basicAttack", 0, "s_elemental_attack", "s_basic_attack_desc", "spr_icon_basic_attack"},
    {"mnSkills", "Skill", 1, "s_skills", "s_skills_desc_b", "spr_icon_skills"},
    {"mnItems", "Items", 2, "s_items", "s_items_desc_b", "spr_icon_battle_items"},
    // The chromacrystal option is shown and never reacts.
    {"none", "none", -1, "", "", "spr_icon_battle_crystals"},
};
// The option buttons slide in one after another.
constexpr double kOptionDelays[kMenuOptions] = {1, 3, 5, 7, 7};

// The option that the menu memory pre-highlights.
constexpr std::pair<int, const char*> kRemembered[] = {
    {kRememberStatusPage, "mnStatus"}, {0, "mnBasicAttack"}, {1, "mnSkills"}, {2, "mnItems"}};

// Commands that open a page directly.
constexpr std::pair<std::string_view, std::string_view> kPageCommands[] = {
    {"mnSelectSpell", "SkillInfo"}, {"mnSkillsReturn", "Skill"}, {"mnItemsReturn", "Items"}};

// Buttons of the bar's corners (GUI units).
constexpr double kBackX = 40;
constexpr double kCornerY = 440;
constexpr double kSelectInset = 60;
// Dimming changes only the look: a dimmed button still sends its command, so the handlers check
// for themselves whether they may act.
constexpr double kDimmed = 0.5;

// An id whose button is gone is skipped, so highlights may call this whether or not the page has
// that button.
void set_alpha(plat::InstanceId id, double a) {
  if (frame::Boton* b = plat::rt().get<frame::Boton>(id)) b->alpha_factor = a;
}

// Whether a member is choosing: before the first choice, or with nobody
// left on the team, no menu command has anyone to act for.
bool has_chooser(const BattleState& s) {
  // Both bounds are needed because chooser() indexes `fighters` with creature_turn unchecked.
  return s.creature_turn >= 0 && s.creature_turn < s.n_creatures &&
         s.creature_turn < static_cast<int>(s.fighters.size());
}

bool on_team_side(const BattleState& s, int slot) {
  return s.fighters[static_cast<size_t>(slot)].side == kSideTeam;
}

}  // namespace

// Halves go to the even neighbour: 2.5 shows as "2" and 3.5 as "4".
std::string whole_text(double v) { return std::to_string(static_cast<long long>(plat::round_half_even(v))); }

int element_icons() { return frame::sprite_id("sp_elements"); }

// Fills only the icon, AP and power fields; hit rate and evasion stay as they were, so the caller
// sets those. Stage 2 gives a power of 20 + 10 x 2 = 40.
void basic_attack_info(const Fighter& f, InfoBarContent& info) {
  info.ico_show = element_icons();
  info.ico_sub = f.type;
  info.req_ap = 0;
  info.power_show = whole_text(20 + 10 * plat::round_half_even(f.stage));
  info.power_kind = frame::system_string_get(f.basic_kind == kBasicPhysical ? "s_physical" : "s_mental");
}

std::optional<int> command_number(const std::string& cmd, const std::string& prefix) {
  if (cmd.size() <= prefix.size() || cmd.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
  const std::string rest = cmd.substr(prefix.size());
  // At most four digits are taken, which keeps std::stoi within int. "mnSkill12" gives 12 for the
  // prefix "mnSkill", while "mnSkills" leaves "s" and gives nothing.
  if (rest.size() > 4 || !std::all_of(rest.begin(), rest.end(), [](char ch) { return ch >= '0' && ch <= '9'; }))
    return std::nullopt;
  return std::stoi(rest);
}

int shown_hit_rate(const Fighter& chooser, const Fighter& target, double precision) {
  // Dividing by 10000 takes out two percentages, precision and avd. With dex 100, precision 95,
  // avd 100 and both curves at 1, this is 100 x 95 x 100 / 10000 = 95.
  const double r = chooser.dex * precision * accuracy_curve(chooser.mod_dex) * evasion_curve(target.mod_avd) *
                   target.avd / 10000;
  return static_cast<int>(std::min(100.0, std::floor(r)));
}

int status_hit_rate(const Fighter& f) { return static_cast<int>(std::floor(f.dex * accuracy_curve(f.mod_dex))); }

std::string status_evasion_text(const Fighter& f) {
  // Keeps the division below from meeting a zero. A lower avd means better evasion: with the curve
  // at 1, avd 80 shows 100 / 80 x 100 = "125%".
  if (f.avd <= 0) return "-";
  return std::to_string(static_cast<long long>(std::floor(100 / f.avd * 100 * accuracy_curve(f.mod_avd)))) + "%";
}

TypeText type_text(double b) {
  TypeText t;
  // The bands run upwards, so each test relies on the one before it: -1 reads as absorption, 0 as
  // immune, 0.5 as a bonus of one half in the error colour, and 2 as a bonus of 2 in green.
  if (b < -0.25)
    t.text = frame::system_string_get("s_absorption");
  else if (b < 0.25)
    t.text = frame::system_string_get("s_inmune");
  else
    t.text = frame::replace_all(frame::system_string_get("s_damage_bonus"), "%BONUS%",
                                b > 0.75 ? whole_text(b) : std::string("\xC2\xBD"));
  t.colour = b < 0.75 ? frame::state().palette.color_error : frame::state().palette.color_info_green;
  return t;
}

void battle_choose_again(BattleState& s, int slot) {
  // Only a pending Choose request with an action behind it can be rewound; otherwise the state
  // stays untouched.
  if (s.requests.empty() || s.requests.front().kind != RequestKind::Choose || s.actions.empty()) return;
  s.actions.pop_back();
  // The turn and the front request both name the member choosing, so they have to change together.
  s.creature_turn = slot;
  s.requests.front().slot = slot;
}

// --- Shared with the pages ---------------------------------------------------

void BattleChoice::dismiss_buttons() {
  // The buttons fade rather than vanish, so their ids are dropped at once; otherwise a later
  // highlight could light up one that is on its way out.
  frame::dismiss_buttons(host_.owner().id);
  st.bacc = st.buse = st.bclose = plat::kNoone;
  st.options.fill(plat::kNoone);
  st.item_cells.fill(plat::kNoone);
}

void BattleChoice::dismiss_cursors() {
  host_.dismiss_cursors();
  // The flags must fall together with the cursors, since choose_target makes none for a slot whose
  // flag is still set.
  st.cursor.fill(false);
}

void BattleChoice::clear_highlights() {
  // Goes over every slot instead of the flagged ones, so the panels and figures end up plain
  // whatever `highlighted` says.
  for (int slot = 0; slot < battle().n_creatures; ++slot) {
    host_.set_panel_highlight(slot, false);
    host_.set_pulse(slot, false);
  }
  st.highlighted.fill(false);
}

plat::InstanceId BattleChoice::make_back(const std::string& cmd, bool dimmed) {
  frame::Boton* b = frame::boton_new(host_.owner().id, kBackX, kCornerY, 1,
                                     frame::sprite_by_number(frame::sprite_ids::kIconBack), 1, cmd, 1);
  if (dimmed) b->alpha_factor = kDimmed;
  return st.bclose = b->id;
}

plat::InstanceId BattleChoice::make_select(const std::string& cmd) {
  frame::BotonMini* b = frame::boton_mini_new(host_.owner().id, host_.gui_width() - kSelectInset, kCornerY, 1,
                                              frame::system_string_get("s_select"), 0, cmd, 1);
  b->alpha_factor = kDimmed;
  b->depth = host_.owner().depth - 1;
  return st.bacc = b->id;
}

// Stands where the select button does but is kept in `buse`, so choosing a target lights this one
// and highlighting an entry lights `bacc`.
plat::InstanceId BattleChoice::make_ok() {
  frame::BotonMini* b = frame::boton_mini_new(host_.owner().id, host_.gui_width() - kSelectInset, kCornerY, 1,
                                              frame::system_string_get("s_OK"), 0, "mnDo", 1);
  b->alpha_factor = kDimmed;
  b->depth = host_.owner().depth - 1;
  return st.buse = b->id;
}

// --- The menu ------------------------------------------------------------------

void BattleChoice::open_menu() {
  BattleState& s = battle();
  if (!has_chooser(s)) return;
  host_.set_item_bar_enabled(false);
  bar().arrows_on = false;
  // Has to come before any button is made below, because it dismisses all of the owner's buttons
  // and clears their ids.
  dismiss_buttons();
  host_.camera_sway(true);
  host_.set_battle_look(false);
  clear_highlights();
  dismiss_cursors();
  host_.make_ap_display(s.creature_turn);

  // Cleared before the pre-highlight further down; a leftover command equal to the remembered one
  // would count as a second tap and open its page straight away.
  st.recent_option.clear();
  st.enemy_selection = 0;
  st.current_option = "none";
  st.status_page = st.list_page = st.target_chosen = false;
  bar().info = InfoBarContent{};
  bar().card = TargetCard{};
  // Kept apart from creature_turn, which may already name another member by the time
  // leave_member() puts out this glow.
  st.menu_slot = s.creature_turn;
  host_.set_turn_glow(st.menu_slot, true);
  bar().info.str_show = frame::replace_all(frame::system_string_get("s_what_todo"), "%ZORLETNAME%", chooser().name);

  make_select("mnSelectAction");
  // With an action already recorded the back button returns to the previous member. The first
  // chooser gets the flee button instead, dimmed when flight is not offered.
  if (!s.actions.empty())
    make_back("mnPreviousCreature", false);
  else
    make_back("mnFlee", !flight_offered(s));
  for (int i = 0; i < kMenuOptions; ++i) {
    const MenuOption& o = kMenu[i];
    frame::BotonHex* b = frame::boton_hex_new(host_.owner().id, kCellsX + kCellPitch * i, kCellsY,
                                              plat::sprite(o.icon), o.command, kOptionDelays[i], "");
    b->perma = 1;
    if (std::string_view(o.command) == "none") b->alpha_factor = kDimmed;
    st.options[static_cast<size_t>(i)] = b->id;
  }
  // Runs after the select and option buttons exist, since it selects one and lights the other. It
  // also leaves the command in recent_option, so a single tap on the pre-highlighted option opens
  // its page.
  for (const auto& [memory, cmd] : kRemembered) {
    if (chooser().last_page != memory) continue;
    for (int i = 0; i < kMenuOptions; ++i)
      if (std::string_view(kMenu[i].command) == cmd) frame::set_button_selected(st.options[static_cast<size_t>(i)]);
    highlight_option(cmd);
    break;
  }
  host_.layout_info_bar();
  host_.owner().p_move = 1;
  host_.owner().ok = 1;
}

void BattleChoice::highlight_option(const std::string& cmd) {
  for (const MenuOption& o : kMenu) {
    if (cmd != o.command) continue;
    st.current_option = o.option;
    chooser().last_page = o.remember;
    InfoBarContent& info = bar().info;
    // Starts from an empty bar so that nothing of the option highlighted before, such as an icon
    // or a rate, stays on show.
    info = InfoBarContent{};
    info.str_show = frame::system_string_get(o.title);
    info.str_desc = frame::system_string_get(o.desc);
    info.display_info2 = 1;
    set_alpha(st.bacc, 1);
    host_.layout_info_bar();
    // Second tap on the same option. Returning right after the command leaves recent_option as the
    // opened page set it.
    if (st.recent_option == cmd) {
      command("mnSelectAction");
      return;
    }
    st.recent_option = cmd;
  }
}

void BattleChoice::highlight_skill(int n) {
  Fighter& f = chooser();
  if (n < 0 || n >= static_cast<int>(f.skills.size())) return;
  const int id = f.skills[static_cast<size_t>(n)].id;
  st.skill_id_select = n;
  // Remembers the position in the member's skill list, whereas highlight_item remembers the item's
  // id.
  f.last_skill = n;
  InfoBarContent& info = bar().info;
  info.str_show = skill_get_name(id);
  info.str_desc = skill_get_desc(id);
  info.ico_show = element_icons();
  info.ico_sub = skill_get_type(id);
  set_alpha(st.bacc, 1);
  host_.layout_info_bar();
  const std::string cmd = "mnSkill" + std::to_string(n);
  if (st.recent_option == cmd) {
    command("mnSelectSpell");
    return;
  }
  st.recent_option = cmd;
}

void BattleChoice::highlight_item(int n) {
  BattleState& s = battle();
  if (n < 0 || n >= static_cast<int>(s.items.size())) return;
  const int id = s.items[static_cast<size_t>(n)].id;
  // Despite its name this holds a position in the battle's item list, not an item id; record()
  // passes it on as such.
  st.item_id_select = n;
  chooser().last_item = id;
  InfoBarContent& info = bar().info;
  info.str_show = gamedata::item_get_name(id);
  info.str_desc = gamedata::item_get_desc(id);
  info.ico_show = element_icons();
  info.ico_sub = static_cast<int>(gamedata::item_get_type(id));
  set_alpha(st.bacc, 1);
  host_.layout_info_bar();
  const std::string cmd = "mnItem" + std::to_string(n);
  // Called on every highlight, not just the first. A tap that had to scroll the list counts as a
  // highlight only, so even a repeated tap on a partly hidden item does not open its page until
  // the next one.
  const bool scrolled = item_bar_bring_into_view(*this, n);
  if (!scrolled && st.recent_option == cmd) {
    command("mnSelectItem");
    return;
  }
  st.recent_option = cmd;
}

// --- The target choice -----------------------------------------------------------

void BattleChoice::choose_target(int n) {
  BattleState& s = battle();
  // Taps count only while a target page is open, and the index is checked before `fighters` is
  // read. A disabled fighter cannot be tapped.
  if (st.enemy_selection != 1 || n < 0 || n >= s.n_creatures || !s.fighters[static_cast<size_t>(n)].enabled) return;
  const Fighter& t = s.fighters[static_cast<size_t>(n)];
  dismiss_cursors();
  TargetCard& card = bar().card;
  InfoBarContent& info = bar().info;
  info.str_hit_rate = card.restoring ? "100%" : std::to_string(shown_hit_rate(chooser(), t, st.att_prob)) + "%";
  card.str_full_show_desc = t.panel_name.empty() ? t.name : t.panel_name;
  card.ico_full_show = host_.creature_icon(n);
  const bool team = on_team_side(s, n);
  // The texts hide the HP and AP of fighters outside the team, but the numeric card fields below
  // carry the real values for both sides.
  card.str_fs_hp = team ? whole_text(t.hp) : "???";
  card.str_fs_ap = team ? whole_text(t.ap) : "???";
  card.str_fs_max_hp = team ? "/" + whole_text(t.max_hp) : "/???";
  card.str_fs_max_ap = team ? "/" + whole_text(t.max_ap) : "/???";
  card.str_fs_level = frame::replace_all(frame::system_string_get("s_level_full"), "%LEVEL%", std::to_string(t.level));
  card.fs_hp = t.hp;
  card.fs_maxhp = t.max_hp;
  card.fs_ap = t.ap;
  card.fs_maxap = t.max_ap;

  st.enemy_select = n;
  st.target_chosen = true;
  set_alpha(st.buse, 1);
  clear_highlights();
  // Three rules pick a single fighter; any other rule makes the tap stand for a group.
  const bool group = st.def_target != kTargetOneOpponent && st.def_target != kTargetOneAlly &&
                     st.def_target != kTargetStatusPage;
  if (group) {
    const bool everybody = st.def_target != kTargetOwnSide && st.def_target != kTargetOtherSide;
    // Replaces the slot stored above with a group code. For a one-side rule the tapped fighter
    // decides the side: tapping a team member gives kTargetOwnSide, tapping an opponent
    // kTargetOtherSide.
    st.enemy_select = everybody ? kTargetEverybody : team ? kTargetOwnSide : kTargetOtherSide;
    for (int slot = 0; slot < s.n_creatures; ++slot)
      if (s.fighters[static_cast<size_t>(slot)].enabled && (everybody || on_team_side(s, slot) == team))
        st.highlighted[static_cast<size_t>(slot)] = true;
  } else {
    st.highlighted[static_cast<size_t>(n)] = true;
  }
  for (int slot = 0; slot < s.n_creatures; ++slot)
    if (st.highlighted[static_cast<size_t>(slot)]) {
      host_.set_panel_highlight(slot, true);
      host_.set_pulse(slot, true);
    }
  // The multiplier is that of the tapped fighter's type alone, even when a whole group is
  // targeted.
  const TypeText tt = type_text(type_get_bonus(st.def_type, t.type));
  card.str_full_show_damage = tt.text;
  card.str_damage_color = tt.colour;
  // The status page shows the fighter's own figures, so the hit rate against a target worked out
  // above is overwritten here.
  if (st.status_page) {
    basic_attack_info(t, info);
    info.str_hit_rate = std::to_string(status_hit_rate(t)) + "%";
    info.str_avd_rate = status_evasion_text(t);
  }
  host_.layout_info_bar();
  for (int slot = 0; slot < s.n_creatures; ++slot)
    if (st.highlighted[static_cast<size_t>(slot)] && s.fighters[static_cast<size_t>(slot)].enabled &&
        !st.cursor[static_cast<size_t>(slot)]) {
      // The last argument sets the tapped fighter (0) apart from the rest of its group (1).
      host_.make_cursor(slot, slot == n ? 0 : 1);
      st.cursor[static_cast<size_t>(slot)] = true;
    }
}

// --- Moving on ---------------------------------------------------------------------

void BattleChoice::leave_member() {
  // Uses the slot whose menu was opened; resetting it to -1 afterwards makes a second call leave
  // the glows alone.
  if (st.menu_slot >= 0) host_.set_turn_glow(st.menu_slot, false);
  st.menu_slot = -1;
  host_.dismiss_ap_display();
  dismiss_buttons();
  bar().info = InfoBarContent{};
  bar().card = TargetCard{};
}

void BattleChoice::record() {
  static const std::pair<std::string_view, Option> kRecorded[] = {
      {"basicAttack", Option::BasicAttack}, {"Skill", Option::Skill}, {"Item", Option::Item}};
  if (st.enemy_selection != 1 || !st.target_chosen) return;
  for (const auto& [name, option] : kRecorded) {
    // "Items" and "Status" are not in the table, so OK records nothing while the item list or the
    // status page is the current option.
    if (st.current_option != name) continue;
    Choice c;
    c.option = option;
    c.target = st.enemy_select;
    // Skill and item are both copied whatever the option is, so one of them may be left over from
    // an earlier highlight; `option` tells which one counts.
    c.skill = st.skill_id_select;
    c.item = st.item_id_select;
    clear_highlights();
    dismiss_cursors();
    host_.set_item_bar_enabled(false);
    bar().arrows_on = false;
    leave_member();
    // Must come before next_member(), which decides from the battle's front request who acts next.
    host_.record_action(c);
    next_member();
    return;
  }
}

void BattleChoice::next_member() {
  const Request* front = battle_front(battle());
  host_.camera_centre();
  // Another Choose request means a further member is to pick; any other request, or none at all,
  // ends the team's choices.
  if (front && front->kind == RequestKind::Choose) {
    open_menu();
    return;
  }
  host_.owner().p_move = 0;
  host_.enemy_actions();
}

void BattleChoice::previous_member() {
  BattleState& s = battle();
  int previous = -1;
  for (int slot : enabled_slots(s, kSideTeam))
    if (slot < s.creature_turn) previous = slot;
  leave_member();
  host_.camera_centre();
  // Without an earlier member nothing is taken back, and the menu simply opens again for the same
  // one.
  if (previous >= 0) battle_choose_again(s, previous);
  open_menu();
}

void BattleChoice::flee() {
  // Checked here as well as when the button is made, because the dimmed button can still be
  // tapped.
  if (!flight_offered(battle())) return;
  leave_member();
  host_.owner().p_move = 0;
  host_.camera_centre();
  host_.flee();
}

bool BattleChoice::command(const std::string& cmd) {
  // Every handler below may call chooser(), so nothing is run unless a member is choosing.
  if (!has_chooser(battle())) return false;
  const std::pair<std::string_view, std::function<void()>> exact[] = {
      {"mnMain", [this] { open_menu(); }},
      {"mnSelectAction", [this] { menu_page_open(*this, st.current_option); }},
      {"mnSelectItem",
       [this] {
         bar().arrows_on = false;
         menu_page_open(*this, "ItemInfo");
       }},
      {"mnDo", [this] { record(); }},
      {"mnNext",
       [this] {
         leave_member();
         next_member();
       }},
      {"mnPreviousCreature", [this] { previous_member(); }},
      {"mnFlee", [this] { flee(); }},
  };
  // A match returns true even when its handler declines to act, such as "mnDo" without a target:
  // the result says the command is known, not that anything changed.
  for (const auto& [name, run] : exact)
    if (cmd == name) {
      run();
      return true;
    }
  for (const auto& [name, page] : kPageCommands)
    if (cmd == name) {
      menu_page_open(*this, std::string(page));
      return true;
    }
  // "none" is left out, so a tap on the chromacrystal button falls through and returns false.
  for (const MenuOption& o : kMenu)
    if (cmd == o.command && std::string_view(o.command) != "none") {
      highlight_option(cmd);
      return true;
    }
  const std::pair<const char*, std::function<void(int)>> numbered[] = {
      {"mnSkill", [this](int n) { highlight_skill(n); }},
      {"mnItem", [this](int n) { highlight_item(n); }},
      {"mnCreatureSelect", [this](int n) { choose_target(n); }},
  };
  // Comes last, yet cannot swallow the names above: command_number accepts digits alone after the
  // prefix, so "mnItemsReturn" is no "mnItem" command. The handlers check the range of the number
  // themselves.
  for (const auto& [prefix, run] : numbered)
    if (const std::optional<int> n = command_number(cmd, prefix)) {
      run(*n);
      return true;
    }
  return false;
}

}  // namespace battle
