#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/instance.h"

namespace frame {

// The UI palette, as 0xRRGGBB.
struct Palette {
  uint32_t color_orange = 0xFFC947;
  uint32_t color_back = 0x112833;
  uint32_t color_back_new = 0x5788AE;
  uint32_t color_blue_border = 0xB3F6FF;
  uint32_t color_error = 0xFD73A1;
  uint32_t color_green_header = 0xC2F678;
  uint32_t color_back_green = 0x113328;
  uint32_t color_back_red = 0x331128;
  uint32_t color_info_green = 0xB5F46B;
  uint32_t color_yellow = 0xFFD972;
  uint32_t color_pink = 0xFF3E67;
  uint32_t color_getitem = 0xFF6A6A;
  std::array<uint32_t, 3> battlelog_color{0xFFFFFF, 0xC9D1E6, 0x93A4CD};
  // The tones of crystal-look battle creatures, by crystal colour 0 or 1,
  // with the colour-blend shader and without it; the effect colour of
  // crystal-look enemies.
  std::array<uint32_t, 2> shader_color_blend{0xFF2B99, 0xFF852B};
  std::array<uint32_t, 2> not_shader_color_blend{0xFF1B9C, 0xFFA11B};
  std::array<uint32_t, 1> area_color_blend{0xFF2EC2};
};

// The game frame's global state: everything the frame services publish
// and the settings they read. One process-wide instance; a test starts
// from a fresh one with reset_state().
struct State {
  // Frame clock and tap tracking.
  double sys_speed = 1;
  int action_tap = 0;
  double action_tap_x = 0, action_tap_y = 0;
  int instance_moving_busy = 0;
  std::array<plat::InstanceId, 2> buton_instance_select_id{plat::kNoone, plat::kNoone};

  // Settings (kept in the profile save file by the start-up subsystem).
  int config_saving = 0;
  double config_quality = 4;
  int default_room_speed = 60;
  int config_language_type = 0;
  int config_bgm_enabled = 1;
  int config_sfx_enabled = 1;

  // UI texts.
  std::string game_lang = "en";
  int db_system_strings = -1;  // container id of the UI text table

  Palette palette;

  // The step of the view's sliding movements.
  double fact_move = 0;

  // What the screens remember between their openings and hand over to the
  // next screen: the event and festival last shown, the sub-screen last
  // returned from ("none" for none), and the festival fight and the
  // monster to remove after a battle (-1 for none).
  double dg_EventScreen_last_event = -1;
  double dg_EventScreen_last_fest = -1;
  std::string dg_rightMenu_last_return = "none";
  std::string dg_zorletMenu_last_return = "none";
  std::string dg_noticicationScreen_last_return = "none";
  double dg_festival_event_id = -1;
  double dg_festival_id = -1;
  double dg_monster_destroy = -1;

  // Notices the player must see even when the room changes in the frame
  // that made them (a save that was not written whole, just before the
  // room it was saved for is entered): each lives until its toast has
  // faded out, and a new room shows again the ones it has not seen.
  struct CarriedNotice {
    int serial = 0;
    std::string text;
    uint32_t color = 0xFFFFFF;
    bool shown_in_room = false;
  };
  std::vector<CarriedNotice> carried_notices;
  int next_notice_serial = 0;

  // Loading-screen hand-over between rooms.
  int create_load_screen = 1;
  double image_alpha_loading_bg = 1;
  double image_alpha_loading = 0;
  int alarm_loading = 2;
  double loading_depth = -100000;

  // Music: the current track (-1 none, 1 while the battle intro sounds),
  // the tracks fading out, the playing voices and the intro hand-over.
  int bgm_index = -1;
  std::vector<int> bgm_destroy_list;
  int64_t audio_line = -1;
  int64_t audio_line_ext = -1;
  int set_audio = 0;

  // The player (start-up keeps these in the profile).
  std::string rescuer;
  double rescuer_id = -1;
  int game_playtime_secs = 0;
  int game_playtime_hours = 0;

  // Festivals and notifications, as the status bar sees them (the online
  // subsystem fills them).
  int current_dateevent = -1;
  double current_dateevent_date_end = 0;
  int festival_map = -1;            // container id
  int festival_results_list = -1;   // container id
  int required_notif_display = 0;

  // Zorlet ids about to be given away (the creature screens fill it; the
  // two-answer box shows them).
  int sharing_list = -1;

  // The name of the start room, where no soft alarms or music exist.
  std::string start_room = "rmInit";
};

State& state();
void reset_state();

}  // namespace frame
