#pragma once
#include <cstdint>
#include <string>

#include "platform/sprite.h"

// What one row of the festival screen's two lists shows: a festival of the
// festival list, or an event of a joined festival's event list.

namespace online {

struct FestivalRowLook {
  std::string main_text;
  std::string sub_text;
  std::string right_text;
  uint32_t right_color = 0xFFFFFF;
  const plat::Sprite* right_icon = nullptr;
  const plat::Sprite* icon = nullptr;
  bool badge = false;
};

// The festival with that id, at the UTC and local times given.
FestivalRowLook festival_row_look(int festival, double utc_now, double local_now);
// The event at that position of a festival.
FestivalRowLook event_row_look(int festival, int position, double utc_now);

// The kind of an event (1 when absent), its header and body ("????").
int event_kind(int festival, int position);
std::string event_text(int festival, int position, const char* suffix);
// The name of the player's team in a festival ("????" while not known).
std::string chosen_team_name(int festival);

// Festival event kinds.
inline constexpr int kEventInformation = 1;
inline constexpr int kEventTournament = 2;
inline constexpr int kEventSpecialBattle = 3;

}  // namespace online
