#pragma once
#include "online/nexus_request_answer.h"

// The status bar's handling of the answers to the six periodic orders,
// whose request ids are global: whichever play room is current applies
// them, wherever they were sent from.

namespace online {

// Handles one web answer: a part of an answer is ignored; an answer whose
// id one of the six globals holds clears that global, and a good one gets
// its order's effect (a registration stores the player and saves; the
// others take the periodic answers' effects); any failure changes nothing
// else and shows nothing. True when the answer belonged to one of the six.
bool status_bar_answer(const WebAnswer& answer);

}  // namespace online
