#pragma once
#include <array>
#include <optional>
#include <string>

#include "battle/battle_state.h"
#include "battle/choice_host.h"
#include "battle/item_bar.h"
#include "platform/instance.h"

// The action choice of the Zorlet team: the action menu, the highlight and
// second-tap rule, the list and target pages, the target card and type
// text, confirming and moving between members. The battle controller owns
// one and hands it every menu command its buttons send.

namespace battle {

// The options of the action menu, left to right.
inline constexpr int kMenuOptions = 5;
// The menu memory of a member whose status page was opened last.
inline constexpr int kRememberStatusPage = -1000;
// The menu memory of a member whose status option was highlighted last.
inline constexpr int kRememberStatus = 4;
// The target kind of the status page.
inline constexpr int kTargetStatusPage = 100;
// Where the action bar's rows of cells stand (GUI units).
inline constexpr double kCellsX = kItemBarStartX;
inline constexpr double kCellsY = 451;
inline constexpr double kCellPitch = kItemCellGap;

// The state of one member's choice.
struct ChoiceState {
  // The highlighted option or open page: "none", "basicAttack", "Skill",
  // "Items", "Status", and "Item" while an item's target page is open.
  std::string current_option = "none";
  // The option or list command highlighted last ("" after the menu opens).
  std::string recent_option;
  int skill_id_select = 0;
  int item_id_select = 0;
  // The member whose menu was opened last, its figure glowing (-1 none).
  int menu_slot = -1;
  // The chosen target: a slot, or -1 own side, -2 other side, -3 all.
  int enemy_select = -1;
  // 1 while a target page is open: taps on figures and panels choose.
  int enemy_selection = 0;
  // A target has been chosen on the open target page.
  bool target_chosen = false;
  // The open page's target rule, the rule in force for taps, and the type
  // whose multiplier the card shows.
  int def_target = kTargetOneOpponent;
  int target_choosing = kTargetOneOpponent;
  int def_type = kBasic;
  // Precision in percent of the prepared action.
  double att_prob = 95;
  // Page flags.
  bool status_page = false;
  bool list_page = false;
  // Slots that carry a target cursor, and slots highlighted.
  std::array<bool, kMaxFighters> cursor{};
  std::array<bool, kMaxFighters> highlighted{};
  // The item list's positions that have a cell on screen.
  std::array<plat::InstanceId, 64> item_cells{};
  bool item_cells_built = false;
  int total_bitems = 0;
  double max_list_move = 0;
  // The buttons: select, OK, back, and the option buttons of the menu.
  plat::InstanceId bacc = plat::kNoone;
  plat::InstanceId buse = plat::kNoone;
  plat::InstanceId bclose = plat::kNoone;
  std::array<plat::InstanceId, kMenuOptions> options{};
};

// The action choice over a host.
class BattleChoice {
 public:
  explicit BattleChoice(ChoiceHost& host) : host_(host) { st.item_cells.fill(plat::kNoone); }

  // Runs a menu command; false when it is none of the choice's commands
  // (the caller handles it then) or when no member is choosing.
  bool command(const std::string& cmd);
  // Opens the action menu of the member choosing ("mnMain").
  void open_menu();

  // The room the choice is shown in.
  ChoiceHost& host() { return host_; }
  // The battle's rules state.
  BattleState& battle() { return host_.battle(); }
  // The team member choosing now.
  Fighter& chooser() { return battle().fighters[static_cast<size_t>(battle().creature_turn)]; }
  // The action bar's shown fields.
  ActionBarState& bar() { return host_.bar(); }

  // Shared with the pages -------------------------------------------------
  // Every button of the owner fades out and is forgotten.
  void dismiss_buttons();
  // Every target cursor fades out and is forgotten.
  void dismiss_cursors();
  // Every panel and figure loses its highlight and pulse.
  void clear_highlights();
  // Makes the back button at the bar's left with that command.
  plat::InstanceId make_back(const std::string& cmd, bool dimmed);
  // Makes the select button at the bar's right, dimmed until a highlight.
  plat::InstanceId make_select(const std::string& cmd);
  // Makes the OK button of a target page, dimmed until a target is chosen.
  plat::InstanceId make_ok();
  // Highlights the member's n-th skill ("mnSkill" + n).
  void highlight_skill(int n);
  // Highlights the n-th entry of the battle's item list ("mnItem" + n).
  void highlight_item(int n);
  // The target choice ("mnCreatureSelect" + n).
  void choose_target(int slot);

  // The state of the member's choice, read by the pages and the dump.
  ChoiceState st;

 private:
  // Highlights an option of the menu; its second tap opens its page.
  void highlight_option(const std::string& cmd);
  // The next member chooses, or the team's choices are done ("mnNext").
  void next_member();
  // The previous member chooses again ("mnPreviousCreature").
  void previous_member();
  // Ends the member's turn on the bar: glow, AP display, buttons, texts.
  void leave_member();
  // Records the prepared action once a target is chosen ("mnDo").
  void record();
  // The first chooser flees where the battle allows it ("mnFlee").
  void flee();

  ChoiceHost& host_;
};

// A real as the whole number the bar shows.
std::string whole_text(double v);
// The sprite number of the element icon strip.
int element_icons();
// A creature's basic attack on the info bar: its type icon, no AP cost,
// the power 20 + 10 x stage and its physical or mental label.
void basic_attack_info(const Fighter& f, InfoBarContent& info);
// The number at the end of a command after `prefix`: only when the rest is
// one or more digits and nothing else.
std::optional<int> command_number(const std::string& cmd, const std::string& prefix);
// The hit rate shown for a target: min(100, floor(dex x p x A(m_dex) x
// A(-m_avd) x avd / 10000)).
int shown_hit_rate(const Fighter& chooser, const Fighter& target, double precision);
// The status page's hit rate floor(dex x A(m_dex)); its evasion is
// floor(100 / avd x 100 x A(m_avd)) "%", or "-" for an avd of 0 or less.
int status_hit_rate(const Fighter& f);
// The status page's evasion text.
std::string status_evasion_text(const Fighter& f);
// The type text of a multiplier and its colour: "s_absorption" below
// -0.25, "s_inmune" below 0.25, else "s_damage_bonus" with the rounded
// multiplier above 0.75 and "½" otherwise; the error colour below 0.75.
struct TypeText {
  std::string text;
  uint32_t colour = 0;
};
// The type text of a Type matrix multiplier.
TypeText type_text(double bonus);
// Takes back the action recorded last and lets `slot` choose again.
void battle_choose_again(BattleState& s, int slot);

}  // namespace battle
