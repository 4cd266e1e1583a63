/*
 * Looks a battle status up in a small table to get the conversation kind and line family, from
 * which the line key is built.
 */
#include "dungeon/rescuer_talk.h"

namespace dungeon {

namespace {

struct StatusKind {
  int battle_status;
  ConversationKind kind;
};

constexpr StatusKind kKinds[] = {
    {0, {2, "t_greeting"}},
    {1, {1, "t_lose"}},
    {-1, {0, "t_win"}},
};
constexpr ConversationKind kUnfinished{4, "t_flee"};
constexpr int kHighVoiceAvatars = 5;

}  // namespace

ConversationKind conversation_kind(int battle_status) {
  // A status outside the table, such as 2, falls through to the t_flee family.
  for (const StatusKind& k : kKinds)
    if (k.battle_status == battle_status) return k.kind;
  return kUnfinished;
}

std::string conversation_line_key(int battle_status, int chat_id) {
  return conversation_kind(battle_status).family + std::to_string(chat_id);
}

int rescuer_voice_pitch(int avatar) { return avatar < kHighVoiceAvatars ? 1 : 0; }

}  // namespace dungeon
