#pragma once
#include <array>
#include <string>
#include <vector>

#include "battle/battle_choice.h"
#include "battle/battle_state.h"
#include "battle/ctrl_battle_host.h"
#include "battle/info_bar.h"
#include "battle/stand_in_attack.h"
#include "battle/zorlet_battle_status.h"
#include "creatures/sprite_sets.h"
#include "frame/talk_box.h"

// The battle room's controller: it holds the battle's rules state, makes
// the figures, status panels, background and log, plays the intro, slides
// the action bar in and out, answers the rules engine's requests with
// their presentation (jumps, attacks, log lines, experience feed, sounds,
// exits), takes the screen and item-bar drags and waits for the server's
// answer to an online result behind the loading screen.

namespace battle {

class objBattleCreature;

// The step of the controller's request pump, for the dump and tests.
enum class PumpWait {
  // Nothing holds the rules: the next request is served.
  None,
  // The intro runs; the first round starts once the bar is in.
  Intro,
  // The action bar slides in (then the member chooses) or out.
  BarIn,
  // The team members choose their actions on the action bar.
  Choose,
  BarOut,
  // A figure's jump, then for a return the pause after it.
  Jump,
  ReturnPause,
  // The attack objects of an action report.
  Attacks,
  // The log waits for the player's taps.
  Log,
  // The panels feed the experience.
  Feed,
  // The loading screen covers the battle, then the server answers.
  Loading,
  Server,
  // The battle has left (or could not start).
  Done,
};

// The name of a pump step ("log", "bar_in" ...).
const char* pump_wait_name(PumpWait w);

// Where the stand positions of a side are: offsets from the room's centre
// by the side's size and the position in it.
struct StandPlace {
  double x = 0, y = 0;
};
// The stand place of a team member (slot) in a team of `team`, or of enemy
// i in a wave of `wave`, in a room `room_width` wide.
StandPlace team_place(int slot, int team, double room_width);
StandPlace enemy_place(int i, int wave, double room_width);
// The GUI place of a slot's status panel.
StandPlace team_panel_place(int slot, int team);
StandPlace enemy_panel_place(int i, int wave, double gui_width);

// The exit command run by the winning or the losing exit for a Battle kind.
const char* winning_exit_command(int battle_kind);
const char* losing_exit_command(int battle_kind);

// The sprite set a fighter's figure is drawn with (its mini icon first).
creatures::SpriteSet fighter_sprites(const Fighter& f);

// The drag thresholds, in GUI units.
inline constexpr double kScreenDragThreshold = 15;
inline constexpr double kItemBarDragThreshold = 25;
// The item bar's target after a drag step, kept in [min(0, lowest), 0].
double item_bar_drag_target(double target, double moved, double lowest);

// A status panel shows a fighter as the rules hold it now: the level text
// (also after a level-up), bars, tags.
void panel_show_fighter(ZorletBattleStatus& p, const Fighter& fi);

class CTRLBattle : public BattleStatusOwner, public AttackReportTaker, public frame::TalkListener {
 public:
  ZL_KIND(CTRLBattle)
  // The room is wider than the view, so the camera can be dragged.
  static constexpr int kRoomWidth = 854;
  static constexpr int kRoomHeight = 240;
  // Frame timers (also run by soft alarms of the same number).
  static constexpr int kBarInIntroTimer = 0;
  static constexpr int kBarInTimer = 2;
  static constexpr int kBarOutTimer = 3;
  static constexpr int kWhiteFlashAlarm = 4;
  static constexpr int kIntroPollTimer = 5;
  static constexpr int kWinExitAlarm = 6;
  static constexpr int kLoseExitAlarm = 7;
  static constexpr int kEnemiesEnterAlarm = 8;
  static constexpr int kMusicOffAlarm = 9;
  static constexpr int kIntroLimitAlarm = 10;
  // Soft alarm of the experience feed's start (it runs custom event 1).
  static constexpr int kFeedAlarm = 20;
  // Custom events: info bar layout, feed start, default target, attack
  // report, intro end, log answer, item cells in view.
  static constexpr int kLayoutEvent = 0;
  static constexpr int kFeedEvent = 1;
  static constexpr int kDefaultTargetEvent = 2;
  static constexpr int kAttackReportEvent = 3;
  static constexpr int kIntroEndEvent = 5;
  static constexpr int kLogAnswerEvent = 8;
  static constexpr int kItemCellsEvent = 13;

  BattleState battle;
  // Per-slot figures and panels (kNoone where none).
  std::array<plat::InstanceId, kMaxFighters> creature{};
  std::array<plat::InstanceId, kMaxFighters> status{};
  std::array<StandPlace, kMaxFighters> home{};
  plat::InstanceId myLog = plat::kNoone;
  plat::InstanceId level_panel = plat::kNoone;
  plat::InstanceId loading = plat::kNoone;
  int64_t orequest_inform = -1;
  // Intro state and the action bar's opacity and offset.
  bool do_appear = false;
  bool ready_to_qui_black = false;
  double white_alpha = 1;
  double bar_alpha = 0;
  double y_diff = 60;
  // Input state: a target is being chosen; the item bar shows.
  bool battle_look = false;
  bool enabled_list = false;
  // The item bar's target and eased positions and its lowest position.
  double list_target = 0, list_eased = 0, list_lowest = 0;
  PumpWait wait = PumpWait::Intro;
  // The action choice and what the action bar shows, laid out.
  ActionBarState bar_state;
  InfoBarLabels labels;
  InfoBarLayout layout;
  // The widgets of the choice: the AP display, the target cursors and the
  // camera point that sways while a list shows.
  plat::InstanceId ap_display = plat::kNoone;
  std::array<plat::InstanceId, kMaxFighters> cursor{};
  plat::InstanceId camera = plat::kNoone;

  void on_create() override;
  void on_room_end() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_global_press() override;
  void on_global_hold() override;
  void on_global_release() override;
  void on_async(const plat::AsyncEvent& ev) override;
  void on_draw() override {}
  void on_draw_gui() override;

  // The figure or panel of a slot, or null.
  objBattleCreature* figure(int slot) const;
  ZorletBattleStatus* panel(int slot) const;
  // The state fields of the dump.
  std::string dump_json() const;

 private:
  // Start and intro.
  void set_up();
  void make_team();
  void make_wave();
  objBattleCreature* make_figure(const Fighter& f, StandPlace at);
  void make_panel(const Fighter& f, StandPlace gui_at);
  void refresh_panel(int slot);
  void intro_poll();
  void white_flash_step();
  void enemies_enter();
  // Timers and the bar.
  bool bar_slide(double dir);
  void bar_in_step(int timer);
  void bar_out_step();
  // The request pump.
  void pump();
  bool serve(const Request& r);
  void choose_for(int slot);
  void start_jump(const Request& r);
  void jump_done();
  void make_attacks(const Request& r);
  void show_lines();
  void feed_start();
  void play_cue(const Request& r);
  void figure_leaves(int slot, bool to_die);
  void open_log();
  void check_result_line();
  void check_level_line();
  void acknowledge();
  // Commands, answers and exits.
  void command(const std::string& c);
  void log_answer(const std::string& answer);
  void open_loading(const std::string& command);
  void leave_to(const std::string& room);
  // Drags and the item bar's scroll.
  void drag_hold(double px);
  void item_bar_step();

  CtrlChoiceHost host_{*this};

 public:
  // The action choice of the member choosing.
  BattleChoice choice{host_};

 private:

  plat::InstanceId entry_cover_ = plat::kNoone;
  int jump_slot_ = -1;
  int reports_ = 0;
  int expected_reports_ = 0;
  std::vector<plat::InstanceId> attacks_;
  int feeding_ = 0;
  bool set_up_ = false;
  bool first_round_started_ = false;
  bool banner_made_ = false;
  // Drag state: the remembered x (NaN none) and which drag.
  double drag_x_ = 0;
  bool drag_armed_ = false;
  bool item_drag_ = false;
  // Stats of the team's records before the experience was handed out,
  // shown as the gains of the level-up panel.
  std::array<std::array<double, 6>, kMaxFighters> stats_before_{};
};

}  // namespace battle
