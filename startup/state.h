#pragma once
#include <string>
#include <vector>

namespace startup {

// The number of one-time Game events (floor events and shrine rewards).
inline constexpr int kGameEvents = 14;

// The start-up and saved-game state: the save chain, the control flags and
// the saved globals that no lower subsystem keeps yet (the online records
// among them, until the online subsystem takes them over). Containers are
// platform container ids (-1 until created). One process-wide instance; a
// test starts from a fresh one with reset_state().
struct State {
  // The running save-chain value of the set being written or read.
  std::string mgvs_saving_string_to_hash;
  // 1 when the last profile read was rejected, 0 when it was accepted.
  int error_loading_saved_data_init = 0;
  // Set once the files of a rejected saved game are kept beside it, so that
  // later saves of the session do not copy the new game over those copies.
  bool rejected_sets_kept = false;
  // Whether the last main-set write replaced every file; the backup set is
  // written only after a whole main set, so one good set always survives.
  bool main_set_written_whole = true;

  // The control flags, flag name to number.
  int control_map = -1;

  // Player and progress kept in the profile.
  int chara_version = 2;
  std::string osec_code;
  double last_shop_day = 0;
  int config_notifications = 1;
  int game_zones = 1;
  std::vector<double> last_chara_position = std::vector<double>(1, -1);
  int game_events = kGameEvents;
  std::vector<int> game_event_done = std::vector<int>(kGameEvents, 0);

  // Notifications: the records, the three inbox lists and the two counters.
  int notification_map = -1;
  int notification_list_inv = -1;
  int notification_list_ingame = -1;
  int notification_list_official = -1;
  double notifications_last_id = 0;
  double notifications_last_news_id = 0;
  int unread_notifications = 0;
  int unread_notifications_real = 0;
  int unread_events = 0;

  // Festivals joined (the festival map and the pending results list are
  // the frame's).
  int festival_list = -1;

  // The server request key, as the game keeps it (Base64); given at start.
  std::string wvr_srvKey;
  // The ids of the server orders under way, -1 while none is pending, and
  // the times the periodic ones were last sent (0 before the first).
  double orequest_account = -1;
  double orequest_update = -1;
  double orequest_fest_update = -1;
  double orequest_dungeon_rescuers = -1;
  double orequest_rescuer_notifications = -1;
  double orequest_rescuer_festivals = -1;
  double orequest_rescuer_festivals_results = -1;
  double orequest_update_time = 0;
  double orequest_fest_update_time = 0;
  double orequest_notif_time = 0;
  double orequest_festivals_time = 0;
  double orequest_festivals_results_time = 0;

  // The inbox screen: the list shown (container id), its spacing and
  // scroll offsets, and the notification whose rematch is being fought
  // (-1 for none).
  int notification_list = -1;
  double notif_space_y = 0;
  double notif_list_ydiff = 0;
  double notif_list_ydiff_real = 0;
  double notif_list_ydiff2 = 0;
  double notif_list_ydiff_real2 = 0;
  double notif_id_to_change_bt = -1;

  // Another rescuer met: the home being visited, and the records of the
  // rival's team and home (container ids; -1 for none).
  double refuge_visit_id = -1;
  int current_rescuer_team = -1;
  int current_rescuer_refuge = -1;
  // The visited rescuer's avatar (sub-image of the avatar icons), as the
  // rescuer card leaves it beside the rival's name of the hand-over.
  int rival_rescuer_avatar = 0;

  // Whether the shaded looks can be drawn (set one frame after start).
  int battleFX_shader_enabled = 0;
  int blend_shader_enabled = 0;

  // Other rescuers' card data, kept in the cache file.
  int charas_cached_map = -1;
};

// The one start-up state of the process.
State& state();
// Replaces the state, and the Battle hand-over with it, by fresh ones
// (containers are not destroyed here: tests pair this with
// plat::containers_reset()).
void reset_state();
// Creates, empty, the containers the save set fills that no lower subsystem
// creates: the control flags, the notification records and inbox lists, the
// festival map and lists and the rescuers cache (earlier ones destroyed).
void create_saved_game_containers();

}  // namespace startup
