#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "dungeon/chip_game.h"
#include "frame/owner.h"

namespace dungeon {

// The chip minigame over the floor: a grid of 7 x 5 closed crystal boxes
// laid out from the chipped crystal's seed hides 8 prizes and 2 boxes of
// extra picks. The player opens boxes with 6 picks (an empty box costs one
// and shows how many of its neighbours hold something), or lets the auto
// mode open one every 30 units. Prizes are granted as their boxes open.
// Once the picks are used up or every prize is found, a close button
// appears; closing answers `myCTRL` with `valueToMenu`. It cannot be
// closed before the game is over.
class objChipMinigame : public frame::Owner {
 public:
  ZL_KIND(objChipMinigame)

  // The frame timer of the layout, and the soft alarms (run as timer
  // events of the same numbers).
  static constexpr int kLayoutTimer = 0;
  static constexpr int kFadeInAlarm = 1;
  static constexpr int kReadyAlarm = 2;
  static constexpr int kOverAlarm = 3;
  static constexpr int kAutoAlarm = 4;

  // Set by the creator: the floor's controller, its answer on closing and
  // the crystal's seed.
  plat::InstanceId myCTRL = plat::kNoone;
  int64_t randomseed = 1;
  int h_cells = kChipColumns;
  int v_cells = kChipRows;

  // The grid and its play (picks, prizes found), the boxes by index, the
  // boxes the auto mode may still open, and the buttons.
  ChipGame game;
  std::array<plat::InstanceId, kChipBoxes> boxid{};
  std::vector<int> auto_list;
  plat::InstanceId auto_button = plat::kNoone;
  plat::InstanceId close_button = plat::kNoone;
  double alpha = 0;

  // Where the play stands.
  enum class Phase { LayingOut, Waiting, FadingIn, Playing, Auto, Over, Closable, Closing };
  Phase phase() const { return phase_; }

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  void lay_out();
  void show_grid();
  void open_box(int index);
  void mark_area(int index) const;
  void end_game();
  void make_closable();
  void run_auto();
  void close();
  void dim_auto_button() const;
  void draw_top_bar() const;

  Phase phase_ = Phase::LayingOut;
};

// Opens the chip minigame for a crystal's seed over `owner`, which is
// answered `answer` once it closes.
objChipMinigame* chip_minigame_open(plat::InstanceId owner, int64_t randomseed,
                                    const std::string& answer = "mnRockDestroy");

}  // namespace dungeon
