/*
 * Runs a rescuer standing on a floor and chooses what it says. Its battle status selects a
 * conversation, and the line key joins that family to the chat number. Facing and sprite go
 * together: code that changes the direction must have the sprite chosen again, through set_up or
 * the stand event.
 */
#include "dungeon/floor_rescuer.h"

#include <cmath>

#include "dungeon/ctrl_dungeon.h"
#include "dungeon/floor_figures.h"
#include "dungeon/floor_fixtures.h"
#include "frame/state.h"

namespace dungeon {

namespace {

constexpr double kPi = 3.14159265358979323846;

// Battle status to conversation: the statuses a fight can end in, then
// the greeting of a rescuer not fought; anything else is a fight left
// unfinished.
struct StatusLine {
  int battle_status;
  RescuerConversation conversation;
};
constexpr StatusLine kStatusLines[] = {{0, {2, "t_greeting"}}, {1, {1, "t_lose"}}, {-1, {0, "t_win"}}};
constexpr RescuerConversation kUnfinished{4, "t_flee"};
// Avatars below this speak with the higher voice.
constexpr int kHighVoiceAvatars = 5;

}  // namespace

RescuerConversation rescuer_conversation(int battle_status) {
  for (const StatusLine& s : kStatusLines)
    if (s.battle_status == battle_status) return s.conversation;
  // A status of -2, or any other outside the table, ends here.
  return kUnfinished;
}

std::string rescuer_line_key(const DO_Character& rescuer) {
  // Battle status 1 with chat_id 3 gives "t_lose3".
  return rescuer_conversation(rescuer.battle_status).family + std::to_string(rescuer.chat_id);
}

int rescuer_voice_pitch(int avatar) { return avatar < kHighVoiceAvatars ? 1 : 0; }

int facing_towards(double from_x, double from_y, double to_x, double to_y) {
  // Screen y grows downwards, so the y difference is reversed to make angles run anticlockwise. A
  // target straight above gives 90 degrees.
  return main_facing(std::atan2(from_y - to_y, to_x - from_x) * 180 / kPi);
}

void face_each_other(plat::Instance& walker, DO_Character& rescuer) {
  walker.direction = facing_towards(walker.x, walker.y, rescuer.x, rescuer.y);
  rescuer.direction = facing_towards(rescuer.x, rescuer.y, walker.x, walker.y);
  // Sent after the new direction is set, because the handler picks the sprite from it.
  rescuer.on_user_event(DO_Character::kStandEvent);
}

void DO_Character::on_create() {
  DO_DungeonElement::on_create();
  direction = random_facing();
  set_up();
  alarm[kCellsTimer] = 1;
}

void DO_Character::on_alarm(int timer) {
  if (timer == kCellsTimer) put_action_cells(*this, "mnCharacterScreen" + std::to_string(map_id));
}

void DO_Character::on_step() {
  DO_DungeonElement::on_step();
  image_speed = kFigureSpeed * frame::state().sys_speed;
}

void DO_Character::on_user_event(int n) {
  DO_DungeonElement::on_user_event(n);
  // Repeats the set-up with the current chara_v, position and direction.
  if (n == kSetUpEvent) set_up();
  if (n == kStandEvent) sprite_index = avatar_sprite(chara_v, direction, false);
}

void DO_Character::set_up() {
  if (const CTRL_Dungeon* ctrl = dungeon_controller()) {
    // Stops at the first open side. If all four are blocked, a rescuer facing 0 turns through 90,
    // 180, 270 and 0 and stays at 90.
    for (int turn = 0; turn < kMaxTurns && ctrl->walker_blocked(x, y, direction); ++turn)
      direction = main_facing(direction + 90);
  }
  sprite_index = avatar_sprite(chara_v, direction, false);
}

void DO_Character::on_draw() { draw_figure_on_cell(sprite_index, image_index, x, y, image_alpha); }

}  // namespace dungeon
