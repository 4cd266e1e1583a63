#pragma once
#include <optional>
#include <string>

#include "online/rescuer_card_opening.h"

// What selecting an inbox entry leads to: the detail view of a local
// notification or a news item, with its header, body, sender line and
// link; the rescuer card of the rival a server notification names, with
// its rematch state; or, for anything else, only the read mark.

namespace online {

struct DetailLook {
  std::string header, body, sender, link;
};

// The detail view of the local kinds and news; nullopt for other kinds.
std::optional<DetailLook> detail_look(int record);

// The card opening of a server notification about a rival (a rival id of
// 0 or more), answered "mnShow" to the inbox; nullopt otherwise. Only a
// lost battle whose rematch the server has not prepared yet may be fought.
std::optional<CardOpening> card_opening(int record, plat::InstanceId inbox);

}  // namespace online
