#pragma once
#include <string>

#include "dungeon/floor_element.h"

namespace dungeon {

// Another rescuer standing on a floor: an NPC of the game's own table or
// another player. It never moves and shows its avatar's standing figure.
class DO_Character : public DO_DungeonElement {
 public:
  ZL_KIND(DO_Character)
  // Custom events: set-up (look, then turn away from a blocked cell) and
  // showing the standing figure of its facing.
  static constexpr int kSetUpEvent = 15;
  static constexpr int kStandEvent = 14;
  // Images advanced per 1/60 s.
  static constexpr double kFigureSpeed = 0.1;
  // The most quarter turns the set-up makes looking for an open cell.
  static constexpr int kMaxTurns = 5;

  int chara_kind = 0;  // 0 an NPC rescuer, 1 another player
  int chara_id = 0;
  std::string chara_name;
  int chara_v = 0;  // avatar
  // 0 not fought, 1 the player won, -1 the player lost, -2 a fight begun.
  int battle_status = 0;
  int chat_id = 0;
  int expl_id = 0;

  // The frame timer that puts its action cells.
  static constexpr int kCellsTimer = 0;

  void on_create() override;
  void on_alarm(int timer) override;
  void on_step() override;
  void on_user_event(int n) override;
  void on_draw() override;

 private:
  void set_up();
};

// What a rescuer says given its battle status: the conversation kind (0
// the player lost to it, 1 beat it, 2 not fought, 4 a fight left
// unfinished) and the family of its lines.
struct RescuerConversation {
  int kind;
  const char* family;
};
RescuerConversation rescuer_conversation(int battle_status);
// The text key of the line a rescuer says now: its family and greeting set.
std::string rescuer_line_key(const DO_Character& rescuer);
// The talk box's voice pitch for a rescuer's avatar: 1 for the first five
// avatars, 0 for the others.
int rescuer_voice_pitch(int avatar);
// The facing of a figure turned towards a point: the direction to it, to
// the nearest quarter turn, as 0, 90, 180 or 270.
int facing_towards(double from_x, double from_y, double to_x, double to_y);
// Turns two figures to face each other; the rescuer shows its standing
// figure of the new facing.
void face_each_other(plat::Instance& walker, DO_Character& rescuer);

}  // namespace dungeon
