/*
 * Makes the list's tiles as they scroll into reach and turns pointer input into scrolling, tab
 * changes and mode commands. build_index sets up the grid's records, and lay_out then fills them
 * from the current offset and has to run again after each change of it. A press sets the anchor,
 * drag_step moves the grid from there, and drag_end either settles it or hands the last move to
 * glide_step. The offset, the column marks and the tile ids are shared by all these steps.
 */
#include <algorithm>
#include <cmath>

#include "creature_screens/zorlet_button.h"
#include "creature_screens/zorlet_list.h"
#include "creature_screens/zorlet_list_grid.h"
#include "creatures/zorlet_team.h"
#include "frame/boton.h"
#include "frame/music.h"
#include "frame/state.h"
#include "platform/assets.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr int kTapCheckTimer = 1, kDragEndTimer = 2;
constexpr double kDragStart = 20;
constexpr double kTopStrip = 32;
constexpr const char* kTileSlideSprite = "spr_tile_slide";

double gui_w() { return plat::rt().gui_width(); }
double f() { return frame::state().sys_speed; }

}  // namespace

using namespace zlist;

// Resets the column marks and tile ids but destroys no tile. When old tiles are still standing,
// they must be dismissed before lay_out makes new ones, as order_exchange does.
void ZorletList::build_index() {
  zl_list_act = grid_index(tab_ids(), creatures::team_ids());
  const size_t columns = static_cast<size_t>(columns_of(static_cast<int>(zl_list_act.size())));
  column_made.assign(columns, 0);
  tiles.assign(zl_list_act.size(), plat::kNoone);
}

void ZorletList::lay_out(bool staggered) {
  const int columns = static_cast<int>(column_made.size());
  // The list may have shrunk since the last layout, so an old offset can lie past the new limit.
  x_list = std::min(x_list, scroll_limit(columns, gui_w()));
  x_list = std::max(0.0, x_list);
  const int first = static_cast<int>(x_list / kColumnWidth);
  const int fit = columns_fit(gui_w());
  for (int c = std::max(0, first - 1); c <= first + fit && c < columns; ++c)
    if (!column_made[static_cast<size_t>(c)]) make_column(c, staggered);
  // Scrolled tiles follow the offset; those far off the screen go and are
  // made again when they come back.
  auto& r = plat::rt();
  r.each<ZorletButton>([&](ZorletButton& b) {
    // Only this list's grid tiles follow the offset; make_column marks them with mover 1. Tiles
    // already vanishing are left to finish.
    if (b.myCTRL != id || b.mover != 1 || b.vanishing()) return;
    const double left = column_left(b.x_list, x_list);
    b.orig_x = b.gui_x = left + kTileHalfWidth;
    if (left >= -kColumnWidth && left <= gui_w() + kColumnWidth) return;
    // Clearing the mark lets a later layout make the column again. The range check covers tiles
    // from a longer list whose column no longer exists.
    if (b.x_list >= 0 && b.x_list < columns) column_made[static_cast<size_t>(b.x_list)] = 0;
    for (plat::InstanceId& t : tiles)
      if (t == b.id) t = plat::kNoone;
    r.destroy(&b);
  });
}

void ZorletList::make_column(int c, bool staggered) {
  column_made[static_cast<size_t>(c)] = 1;
  const int first = static_cast<int>(x_list / kColumnWidth);
  const double fit = columns_fit(gui_w());
  // Columns appear one after another, with a cap on the wait. At a width of 1000 four columns fit,
  // so the first visible one waits 25, the next 30, and none more than 40.
  const double delay = staggered ? std::min(20.0 + 5 * (c - first + 1), 20 + 5 * fit) : 0;
  for (int row = 0; row < kRows; ++row) {
    // Entries run down each column before the next one starts: column 2, row 1 is entry 9. The
    // last column may be only partly filled.
    const int k = kRows * c + row;
    if (k >= static_cast<int>(zl_list_act.size())) break;
    ZorletButton* b = boton_zorlet_new(id, column_left(c, x_list) + kTileHalfWidth, kRowTop + kRowStep * row,
                                       plat::sprite(kTileSlideSprite), zl_list_act[static_cast<size_t>(k)], -1,
                                       plat::Value(k), delay, tab_container(), added_filters);
    b->mover = 1;
    b->x_list = c;
    b->depth = depth - 1;
    tiles[static_cast<size_t>(k)] = b->id;
    dress_new_tile(*b, k);
  }
}

// --- Drag and glide -----------------------------------------------------------------

void ZorletList::on_global_press() {
  const auto& p = plat::rt().input().pointer(0);
  const bool screen_free = ok == 1 && !options_shown && detail_view == plat::kNoone;
  // Tabs are tested before the drag conditions, so a tab press never starts a drag and works even
  // when the grid is too short to scroll.
  if (screen_free && on_tab_strip(p.gui_x, p.gui_y, gui_w() / 2)) {
    tab_press(p.gui_x);
    return;
  }
  // An anchor of 0 or more means a press is already being followed, and a second one must not
  // replace it.
  if (!screen_free || anchor_x >= 0 || moving != 0 || p.gui_y <= kTopStrip) return;
  if (!scrolls(static_cast<int>(column_made.size()), gui_w())) return;
  anchor_x = p.gui_x;
  glide = 0;
  gliding = false;
  x_list = std::round(x_list);
  frame::state().fact_move = 0;
}

void ZorletList::on_global_release() {
  const auto& p = plat::rt().input().pointer(0);
  // The position is stored because tap_check needs the point of release, not wherever the pointer
  // is when it runs.
  release_gx_ = p.gui_x;
  release_gy_ = p.gui_y;
  // The buttons and the frame service see the release first.
  alarm[kTapCheckTimer] = 1;
  alarm[kDragEndTimer] = 1;
}

void ZorletList::drag_step() {
  const auto& in = plat::rt().input();
  if (anchor_x < 0 || !in.pointer(0).down) return;
  const double x = in.pointer(0).gui_x;
  if (moving == 0) {
    if (std::fabs(x - anchor_x) <= kDragStart) return;
    frame::deselect_buttons();
    moving = 1;
    // Moving the anchor here keeps the grid from jumping by the distance that started the drag.
    // After a press at 500, reaching 521 starts the drag without motion, and 530 then moves it by
    // 9.
    anchor_x = x;
    return;
  }
  const double limit = scroll_limit(static_cast<int>(column_made.size()), gui_w());
  const double move = bounded_move(x - anchor_x, x_list, limit);
  frame::state().fact_move = move;
  x_list -= move;
  lay_out(false);
  // The anchor follows the finger even when the move was cut at an end, so turning back moves the
  // grid at once.
  anchor_x = x;
}

void ZorletList::drag_end() {
  anchor_x = -1;
  if (moving == 0) return;
  moving = 0;
  double& fact = frame::state().fact_move;
  // fact_move still holds the move of the last dragged frame. At factor 1 a move of 5 glides on,
  // while a move of 2 stops here.
  if (drag_glides(fact, f())) {
    glide = fact;
    gliding = true;
    return;
  }
  fact = 0;
  x_list = std::round(x_list);
  lay_out(false);
}

void ZorletList::glide_step() {
  if (!gliding) return;
  const double limit = scroll_limit(static_cast<int>(column_made.size()), gui_w());
  double& fact = frame::state().fact_move;
  if (glide_continues(glide, x_list, limit)) {
    // The speed falls before it is used: at factor 1 a speed of 10 moves the grid by 9 this frame,
    // or less if an end is nearer.
    glide = glide_speed(glide, f());
    fact = bounded_move(glide, x_list, limit);
    x_list -= fact;
    lay_out(false);
    return;
  }
  gliding = false;
  glide = 0;
  x_list = std::round(x_list);
  fact = 0;
  lay_out(false);
}

void ZorletList::long_press_step() {
  bool holding = false;
  if (ok == 1 && options_enabled() && current_step == kBrowsing && moving == 0 && plat::rt().input().pointer(0).down)
    plat::rt().each<ZorletButton>([&](ZorletButton& b) {
      holding = holding || (b.myCTRL == id && b.select == 1 && b.button_frame() == 1 && b.isVoid == 0);
    });
  // A single frame without a held tile starts the count again, so separate short presses never add
  // up.
  hold_frames = holding ? hold_frames + 1 : 0;
  if (hold_frames < long_press_limit_) return;
  hold_frames = 0;
  run("mnOrder");
}

// --- Taps ---------------------------------------------------------------------------

void ZorletList::tap_check() {
  if (ok != 1 || frame::state().action_tap != 0) return;
  EmptySpaceTest t;
  t.gx = release_gx_;
  t.gy = release_gy_;
  t.centre = gui_w() / 2;
  t.x_list = x_list;
  t.grid_entries = static_cast<int>(zl_list_act.size());
  t.options_open = options_shown;
  if (!is_empty_space(t)) return;
  // Only one thing is left per tap: open options first, then a running mode, and the list itself
  // only while browsing.
  if (options_shown) {
    brighten_tiles();
    run("mnActions");
  } else if (acc_remove == 1) {
    run("mnRemove");
  } else if (acc_change == 1) {
    run("mnOrder");
  } else if (current_step == kBrowsing) {
    run("mnClose");
  }
}

void ZorletList::tab_press(double gx) {
  const int tab = tab_at(gx, gui_w() / 2);
  // Pressing the current tab does nothing, which avoids a needless rebuild.
  if (tab == current_list) return;
  frame::sfx_play(frame::kSfxSoftClick);
  current_list = tab;
  run("mnChangeList");
}

}  // namespace creature_screens
