/*
 * Keeps a room's timing, screen sizes and tap state. Creation resets the shared tap and selection
 * state, sizes the view and GUI from the display's aspect and applies the frame rate and surface
 * size, which custom event 0 can apply again. Each frame then begins by publishing `sys_speed`,
 * the factor that time-based motion is scaled by. Pointer events maintain `action_tap`, which
 * `tap_notify` also raises, so one flag covers both a drag and a press already used by a button.
 */
#include "frame/resizer.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "frame/hooks.h"
#include "frame/music.h"
#include "frame/obj_alarm.h"
#include "frame/state.h"
#include "frame/toasts.h"
#include "platform/assets.h"
#include "platform/backend.h"
#include "platform/containers.h"
#include "platform/device.h"
#include "platform/draw.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace frame {

namespace {

constexpr int kTapClearTimer = 11;
constexpr double kTapSlop = 15;  // GUI units a press may move and stay a tap
constexpr double kViewHeight = 240;
constexpr double kGuiHeight = 480;
constexpr std::array<int, 4> kRenderHeights = {240, 480, 720, 960};

bool in_start_room() { return plat::rt().room_name() == state().start_room; }

}  // namespace

double display_aspect() {
  const int h = plat::display_height();
  // The cast keeps the fraction (1920 by 1080 gives 1.78, not 1), and an unknown height falls back
  // to 16:9 instead of dividing by zero.
  return h > 0 ? static_cast<double>(plat::display_width()) / h : 16.0 / 9.0;
}

int render_height_for_quality(double config_quality) {
  // Halves go to the even level, so 1.5 and 2.5 both become 2 and give 720.
  const double level = plat::round_half_even(config_quality);
  if (level >= 0 && level < static_cast<double>(kRenderHeights.size()))
    return kRenderHeights[static_cast<size_t>(level)];
  return 1440;
}

bool is_desktop() { return plat::is_desktop(); }

void Resizer::on_create() {
  auto& st = state();
  st.buton_instance_select_id = {plat::kNoone, plat::kNoone};
  if (is_desktop()) plat::rt().create<objMouser>(0, 0);
  st.instance_moving_busy = 0;
  carried_notices_step(true);
  set_tap = 0;
  disabled_tap = 0;
  st.action_tap = 0;
  st.action_tap_x = st.action_tap_y = 0;
  const double aspect = display_aspect();
  auto& view = plat::rt().view();
  view.h = kViewHeight;
  // The view needs its size before the display settings are applied, because the desktop window is
  // set to twice the view: at 16:9, 853 by 480.
  view.w = kViewHeight * aspect;
  apply_display_settings();
  plat::rt().set_gui_size(kGuiHeight * aspect, kGuiHeight);
  // Centres the view across the room; x turns negative when the view is wider than the room.
  view.x = plat::round_half_even((plat::rt().room_width() - view.w) / 2);
  if (!in_start_room()) {
    plat::rt().create<CTRLBackgroundMusic>(0, 0);
    plat::rt().create<objAlarm>(0, 0);
  }
}

void Resizer::on_user_event(int n) {
  if (n == 0) apply_display_settings();
}

void Resizer::apply_display_settings() {
  auto& st = state();
  auto& r = plat::rt();
  const double aspect = display_aspect();
  int fps = 20;
  int render_h = 240;
  r.view().visible = true;
  if (in_start_room()) {
    fps = 60;
    render_h = 480;
  } else if (st.config_saving == 0) {
    // With `config_saving` on, the defaults of 20 frames per second and height 240 stay in force
    // outside the start room.
    fps = st.default_room_speed;
    render_h = render_height_for_quality(st.config_quality);
  }
  r.set_room_speed(fps);
  st.sys_speed = 60.0 / fps;
  r.set_surface_size(static_cast<int>(std::lround(render_h * aspect)), render_h);
  if (is_desktop())
    plat::window_set_size(static_cast<int>(std::lround(2 * r.view().w)), static_cast<int>(std::lround(2 * r.view().h)));
  display_applied(render_h);
}

void Resizer::on_begin_step() {
  // A frame of 33333 microseconds gives 2. The upper limit keeps a one-second stall from counting
  // as 60 and making everything jump.
  state().sys_speed = std::clamp(plat::rt().last_frame_us() / delta_to_draw, 0.01, 4.0);
}

void Resizer::on_global_press() {
  auto& st = state();
  const auto& p = plat::rt().input().pointer(0);
  st.action_tap = 0;
  st.action_tap_x = p.gui_x;
  st.action_tap_y = p.gui_y;
  // A clear still pending from the previous tap would otherwise wipe the flag in the middle of
  // this press.
  alarm[kTapClearTimer] = -1;
  disabled_tap = 0;
  set_tap = 1;
}

void Resizer::on_global_hold() {
  auto& st = state();
  if (set_tap != 1 || disabled_tap != 0) return;
  const auto& p = plat::rt().input().pointer(0);
  // A move of exactly 15 is still a tap. Once exceeded, the press stays a drag until release, even
  // if the pointer returns.
  if (std::hypot(p.gui_x - st.action_tap_x, p.gui_y - st.action_tap_y) > kTapSlop) {
    disabled_tap = 1;
    st.action_tap = 1;
  }
}

// `action_tap` is left alone here, so it lasts until the next press or the clear timer.
void Resizer::on_global_release() {
  set_tap = 0;
  disabled_tap = 0;
  state().instance_moving_busy = 0;
}

void Resizer::on_alarm(int timer) {
  if (timer == kTapClearTimer) state().action_tap = 0;
}

void Resizer::on_step() {
  const auto& in = plat::rt().input();
  if (in.key_pressed(plat::Key::F4)) plat::window_set_fullscreen(!plat::window_get_fullscreen());
  if (in.key_pressed(plat::Key::Escape)) plat::request_game_end();
  carried_notices_step(false);
}

void Resizer::on_draw_begin() {
  for (plat::InstanceId slot : state().buton_instance_select_id) {
    if (slot == plat::kNoone) continue;
    // A remembered button may have been destroyed since, so its id is looked up on each draw.
    if (plat::Instance* b = plat::rt().find(slot)) b->image_index = 1;
  }
  plat::draw::set_interpolation(false);
}

void Resizer::on_draw_gui_begin() { plat::draw::set_interpolation(true); }

void Resizer::on_room_end() { plat::vfx_stop_all(); }

void objMouser::on_draw_gui() {
  const auto& p = plat::rt().input().pointer(0);
  plat::draw::circle(p.gui_x, p.gui_y, 6, 0xFFFFFF, 0.35);
  plat::draw::circle(p.gui_x, p.gui_y, 6, state().palette.color_back, 0.8, true);
}

void tap_notify() {
  state().action_tap = 1;
  if (Resizer* r = plat::rt().first<Resizer>()) r->alarm[kTapClearTimer] = 2;
}

void flush_memory() {
  if (plat::Gfx* g = plat::Gfx::current()) g->flush_textures();
}

void show_debug_ds() {
  int maps = 0, lists = 0;
  // Ids above 299 are not counted, so the totals cover just this range.
  for (int id = 0; id <= 299; ++id) {
    if (plat::map_exists(id)) ++maps;
    if (plat::list_exists(id)) ++lists;
  }
  plat::log_line("Maps: " + std::to_string(maps));
  plat::log_line("Lists: " + std::to_string(lists));
}

}  // namespace frame
