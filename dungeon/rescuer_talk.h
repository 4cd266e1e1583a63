#pragma once
#include <string>

namespace dungeon {

// How a conversation with a floor rescuer goes after the player's history
// with it: the conversation kind (0 the player lost to it, 1 beat it, 2 not
// fought, 4 a fight begun and not finished) and the family of its lines.
struct ConversationKind {
  int kind = 2;
  const char* family = "t_greeting";
};

// The kind for a rescuer's battle status (0 not fought, 1 the player won,
// -1 the player lost, anything else a fight left unfinished).
ConversationKind conversation_kind(int battle_status);
// The key of the line a rescuer says: its family followed by its greeting
// set ("t_lose" and 3 give "t_lose3").
std::string conversation_line_key(int battle_status, int chat_id);
// The voice of a rescuer's talk box from its avatar: 1 below avatar 5, else 0.
int rescuer_voice_pitch(int avatar);

}  // namespace dungeon
