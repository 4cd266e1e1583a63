#pragma once
#include <array>
#include <vector>

#include "dungeon/floor_element.h"

namespace dungeon {

// A team of one or two wild creatures wandering a floor. It is drawn with
// its first member's creature look, or the plain monster figure when that
// creature has no look.
class DO_Monster : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Monster)
  // The most members a team has.
  static constexpr int kMaxMembers = 2;
  // Images advanced per 1/60 s.
  static constexpr double kFigureSpeed = 0.1;
  // A creature look drawn on the floor at this scale of its battle size.
  static constexpr double kLookScale = 0.4;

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

  void on_create() override;
  void on_step() override;
  void on_draw() override;

  // The first member's creature look (a sprite number), -1 when none.
  int look_sprite() const;
};

}  // namespace dungeon
