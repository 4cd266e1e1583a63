#pragma once
#include <functional>
#include <string>

#include "platform/instance.h"

namespace online {

// What an opener tells the rescuer card before it loads.
struct CardOpening {
  plat::InstanceId owner = plat::kNoone;  // receives `answer` when the card closes
  std::string answer = "mnRestart";
  int chara_kind = 2;                     // 0 NPC on a floor, 1 another player, 2 the player
  double chara_id = -1;                   // player number (kinds 1, 2) or NPC id (kind 0)
  plat::InstanceId id_player = plat::kNoone;  // the floor rescuer it was opened for
  int battle_enabled = 0;
  // The inbox record it was opened from and its rematch state.
  int notif_id = -1;
  int notif_battle_id = -1;
  int battle_is_revenged = 1;
  int battle_result_status = -1;
};

// Opens the rescuer card; set by the card when the online screens start,
// so the inbox can open it without depending on it. Unset opens nothing.
using CardOpener = std::function<void(const CardOpening&)>;
CardOpener& rescuer_card_opener();

}  // namespace online
