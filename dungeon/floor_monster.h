#pragma once
#include <array>
#include <functional>
#include <vector>

#include "dungeon/floor_element.h"

namespace dungeon {

// A team of one or two wild creatures wandering a floor. It never moves on
// its own: it takes one cell's step each time the walker starts one, and
// when it touches the walker (while the player may steer) it fills the
// Battle hand-over for a wild battle and starts the transition into it.
// Every floor monster shows the same monster figure, whatever its team.
class DO_Monster : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Monster)
  // The most members a team has.
  static constexpr int kMaxMembers = 2;
  // Images advanced per 1/60 s.
  static constexpr double kFigureSpeed = 0.1;
  // Custom event: the monster's step, run by the walker's step start.
  static constexpr int kStepEvent = 4;
  // Pixels per 1/60 s it runs at the walker after the touch, and how near
  // it comes.
  static constexpr double kRunSpeed = 4;
  static constexpr double kRunStopDistance = 16;

  int team_members = 1;
  std::array<int, kMaxMembers> valueKind{};
  std::array<int, kMaxMembers> valueStage{};
  std::array<int, kMaxMembers> valueVersion{};
  std::array<int, kMaxMembers> valueLevel{1, 1};
  std::array<int, kMaxMembers> valueCrystal{};
  // The rewards a victory grants (none for generated monsters).
  int reward_items = 0;
  std::vector<int> reward_item_kind, reward_item, reward_item_amount, reward_item_version;
  // Centre of the cell it stands on or steps into (room pixels).
  double dest_x_ = 0, dest_y_ = 0;
  int doMove = 0;
  int gotochara = 0;
  // The step under way, each -1, 0 or 1.
  int step_x = 0, step_y = 0;

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_user_event(int n) override;
  void on_draw() override;

  // The figure every floor monster shows, whatever its team: one image per
  // facing.
  const char* figure_name() const;

 private:
  void take_step();
  void advance();
  void touch();
  void fill_handover() const;
  void run_at_walker();
};

// The facing a monster steps to from its first choice, turning a quarter
// at a time in one sense (+90 counter-clockwise, -90 clockwise) while
// `blocked` says the cell ahead is closed, at most three times; -1 when
// all four are closed.
int monster_step_facing(int first, int sense, const std::function<bool(int facing)>& blocked);

}  // namespace dungeon
