/*
 * Takes the server code and player number from a registration answer, stores both, saves at once
 * and reports whether the number is 1 or more.
 */
#include "online/order_registration.h"

#include <string>

#include "frame/state.h"
#include "online/nexus_request_answer.h"
#include "platform/log.h"
#include "startup/save_bounds.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace online {

bool apply_registration(const nlohmann::json& fields) {
  const std::string code = answer_text(fields, "hash", "");
  // The length is tested before anything is stored, so a refused answer leaves the state and the
  // save as they were.
  if (code.size() > startup::kServerCodeCharacters) {
    plat::log_line("registration answer refused: its server code is longer than a save keeps");
    return false;
  }
  startup::state().osec_code = code;
  frame::state().rescuer_id = answer_whole(fields, "user_id", -1);
  startup::zl_game_save_all();
  return frame::state().rescuer_id >= 1;
}

}  // namespace online
