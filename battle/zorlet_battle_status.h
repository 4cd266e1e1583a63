#pragma once
#include <array>
#include <string>
#include <vector>

#include "frame/owner.h"
#include "frame/pressable_panel.h"

namespace battle {

// The battle controller's side of the status panels: whether a target is
// being chosen, and where a panel writes who is levelling up.
class BattleStatusOwner : public frame::Owner {
 public:
  ZL_KIND(BattleStatusOwner)

  int enemy_selection = 0;  // a target page is open: panel taps choose
  int levelup_zl_id = -1;   // Zorlet record id of the member levelling up
  int status_id = -1;       // slot of the panel that reported the level-up
  int levelup_slot = -1;    // slot of the member levelling up
};

// One bar of a panel: its shown and target lengths in bar-image pixels and
// whether its glow sits at its end.
struct StatusBar {
  double shown = 0;
  double target = 0;
  bool glow = false;
};

// The fixed lengths of one kind of bar: where the fill starts, how far the
// share of the value stretches, the full length and the near-full mark.
struct StatusBarScale {
  double empty;  // length when the value is below 1
  double start;
  double span;
  double full;
  double near_full;
};

// HP, AP and experience bars, in bar-image pixels.
inline constexpr StatusBarScale kHpScale{0, 5, 334, 344, 339};
inline constexpr StatusBarScale kApScale{0, 5, 58, 68, 63};
inline constexpr StatusBarScale kExpScale{5, 5, 415, 425, 420};

// Sets a bar's target from a value and its maximum: empty below 1, full at
// the maximum or above (so a maximum of 0 or less never divides), else the
// share of the span with the glow on.
void status_bar_set_target(StatusBar& bar, double value, double max, const StatusBarScale& scale);

// Moves a bar a fifth of its gap (scaled by the frame-time factor) and snaps
// it when close, overshot, both ends below 5 or both past the near-full
// mark; the glow shows while the bar is 5 or longer. True when it moved.
bool status_bar_animate(StatusBar& bar, const StatusBarScale& scale, double factor);

// What one frame of the experience feed did.
struct ExpFeedStep {
  double exp = 0;
  double earned = 0;
  bool level_up = false;
};

// One frame of the experience feed: a 120th of the level's requirement (at
// most what is left), scaled by the frame-time factor and rounded up, moves
// from `earned` into `exp`; a full bar keeps the excess for the next level.
ExpFeedStep exp_feed_step(double exp, double max_exp, double earned, double factor);

// The status panel of one combatant in a battle: name, level or its status
// tags in turn, type icon, HP and AP bars (numbers for the player's team
// only), and after a victory the experience bar that the earned experience
// is fed into. Drawn on the GUI layer, tapped through its room-space twin.
class ZorletBattleStatus : public frame::PressablePanel {
 public:
  ZL_KIND(ZorletBattleStatus)

  static constexpr int kStatusCount = 7;

  // --- Written by the creator and the controller -------------------------------
  int battle_id = -1;
  int zl_id = -1;
  std::string zl_name;
  std::string str_lv;
  int typeZL = 13;
  double HP = 0, maxHP = 0, AP = 0, maxAP = 0, EXP = 0, maxEXP = 1;
  int hp_is_public = 1;
  std::array<int, kStatusCount> status_enabled{};
  double earned_exp = 0;
  int level_up_available = 1;
  int display_kind = 0;  // 0 HP and AP bars, 1 experience bar
  int perma = 0;
  double gui_x = 0, gui_y = 0;

  // --- The panel's own state ----------------------------------------------------
  StatusBar hp_bar{127, 127, false};
  StatusBar ap_bar;
  StatusBar exp_bar;
  std::vector<int> tags;  // enabled effects in tag order
  int tag_index = 0;
  bool tags_on = false;

  // The text at the level's place: the current tag while tags show in the
  // HP display, else the level.
  std::string level_place_text() const;
  // The text at the number's place of a team panel: the HP, the experience
  // still needed, or the "max" text once no level is left to gain.
  std::string number_text() const;
  bool animating() const { return animating_; }
  bool feeding() const { return feed_next_; }
  bool reported_end() const { return reported_; }
  bool closing() const { return closing_; }

  void on_create() override;
  void on_step() override;
  void on_alarm(int timer) override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;
  void camera_twin_update(const frame::CameraFrame& cam) override;

 protected:
  // Panels choose targets only while a target page is open.
  bool owner_takes_taps(const frame::Owner& o) const override;
  bool stays_lit_after_tap() const override { return perma != 0; }

 private:
  void rebuild_tags();
  void set_targets();
  void animate_bars(double factor);
  void continue_feed();
  void feed_step(double factor);
  BattleStatusOwner* owner() const;
  void draw_team_texts(double a) const;
  void draw_enemy_texts(double a) const;
  void draw_bars(double a) const;

  bool animating_ = false;
  bool feed_next_ = false;
  bool reported_ = false;
  bool closing_ = false;
};

}  // namespace battle
