// The talk table of dungeon 0: which conversation kinds floor characters
// may use.
#include <array>

#include "gamedata/floor_reward_tables.h"
#include "gamedata/hooks.h"

namespace gamedata {

namespace {

// Conversation kinds that hint at a one-time floor event, heard only until
// the event's reward is taken.
struct EventHint {
  int conversation_kind;
  int game_event;
};
constexpr std::array<EventHint, 3> kEventHints = {{{7, 0}, {10, 1}, {12, 2}}};

int enabled(int kind) {
  for (const EventHint& h : kEventHints)
    if (h.conversation_kind == kind) return game_event_done(h.game_event) ? 0 : 1;
  return 1;
}

}  // namespace

void reward_text_prob_lv0(int /*floor*/, FloorTalkTable& table) {
  table.reward_texts = kFloorTalkRows;
  for (int i = 0; i < kFloorTalkRows; ++i) {
    table.reward_text_id[static_cast<size_t>(i)] = i;
    table.reward_text_enabled[static_cast<size_t>(i)] = enabled(i);
  }
}

}  // namespace gamedata
