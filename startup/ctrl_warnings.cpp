/*
 * Walks a first-time player through three notices, one box at a time. on_create shows notice 1, or
 * goes straight to the first-time room when the team count is 1 or more. After that each box
 * answers through custom event 10 with its command in valueReturn, and that command picks the next
 * step.
 */
#include "startup/ctrl_warnings.h"

#include <string>

#include "creatures/state.h"
#include "frame/loading_screen.h"
#include "frame/message.h"
#include "frame/ui_text.h"
#include "platform/device.h"
#include "platform/runtime.h"
#include "startup/rooms.h"
#include "startup/settings.h"

namespace startup {

std::string terms_of_service_url() { return std::string(settings::kTermsHost) + "/tos"; }

void CTRL_WarningsDemo::on_create() {
  ok = 1;
  p_move = 0;
  valueReturn = plat::Value("none");
  frame::objLoadingDisplay* cover = frame::loading_screen_new();
  cover->draw_loading_icon = 0;
  cover->depth = 1000;  // behind the boxes
  if (creatures::state().team_zorlets >= 1) {
    plat::rt().goto_room(kRoomFirstTime);
    return;
  }
  notice(1);
}

void CTRL_WarningsDemo::notice(int which) {
  using frame::system_string_get;
  // The number must be 1 to 3: notice 1 counts in slot 0, and anything else would write outside
  // the array.
  ++notices_shown[which - 1];
  const std::string n = std::to_string(which);
  const std::string header = system_string_get("al_header_intro_warning" + n);
  const std::string body = system_string_get("al_body_intro_warning" + n);
  if (which == 2) {
    frame::message_choice_new(id, header, body, system_string_get("al_bt_ToS_agree"), "mnSMS2",
                              system_string_get("al_bt_ToS_read"), "mnToS", nullptr, nullptr, -1, 0, "", nullptr,
                              nullptr);
    return;
  }
  frame::message_new(id, header, body, "mnSMS" + n);
}

void CTRL_WarningsDemo::on_user_event(int n) {
  if (n != 10) return;
  const std::string cmd = valueReturn.str();
  if (cmd == "mnSMS1") {
    notice(2);
  } else if (cmd == "mnToS") {
    plat::open_url(terms_of_service_url());
    // Reading the page is not agreeing, so notice 2 returns and is counted again; mnSMS2 alone
    // leads on to notice 3.
    notice(2);
  } else if (cmd == "mnSMS2") {
    notice(3);
  } else if (cmd == "mnSMS3") {
    plat::rt().goto_room(kRoomFirstTime);
  }
}

}  // namespace startup
