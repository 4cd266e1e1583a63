/*
 * Keeps a sliding window of cell buttons over a longer row, keyed by cell index. Callers move the
 * target; glide then eases the drawn offset toward it, moves the living cells, removes those past
 * the edges and fills the gaps through the maker. Offsets run from 0 downwards, so scrolling
 * further right means a more negative number. After a reset the owner has to call build itself,
 * because glide returns early while both offsets are equal.
 */
#include "creature_screens/hex_bar.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "frame/camera_twin.h"
#include "platform/rounding.h"
#include "platform/runtime.h"

namespace creature_screens {

namespace {

constexpr double kGlide = 0.2, kSnap = 1;
// Past the fitting cells the bar keeps a cell and a half of room.
constexpr double kSpareCells = 1.5;
constexpr int kReachCells = 4;
constexpr double kArrowEdge = 22;

double gui_width() { return plat::rt().gui_width(); }

}  // namespace

int HexBar::cells_that_fit() const {
  // At a GUI width of 800 and a margin of 250 this is 550 / 64 = 8.59, so 9 cells.
  return static_cast<int>(plat::round_half_even((gui_width() - layout_.fit_margin) / kStep));
}

double HexBar::lowest_offset(int entries) const {
  // 20 entries with 9 fitting give -(12.5 * 64) = -800; 5 entries would give +160, which the min
  // below turns into 0.
  const double lowest = -plat::round_half_even((entries - cells_that_fit() + kSpareCells) * kStep);
  return std::min(0.0, lowest);
}

double HexBar::clamp(double offset) const { return std::min(0.0, std::max(lowest_offset(entries_), offset)); }

void HexBar::reset(int entries) {
  auto& r = plat::rt();
  for (const auto& [cell, button] : cells_)
    if (plat::Instance* b = r.find(button)) b->on_user_event(10);
  cells_.clear();
  entries_ = entries;
  target = clamp(target);
  shown = target;
  first_build_ = true;
}

void HexBar::build() {
  const int fit = cells_that_fit();
  const int total = std::max(entries_ + 2, fit + 1);
  // One cell before the leftmost visible one is included: an offset of -320 gives 5 - 1 = 4.
  const int first = std::max(0, static_cast<int>(std::floor(std::fabs(shown) / kStep)) - 1);
  for (int cell = first; cell < total && cell < first + fit + kReachCells; ++cell) {
    if (cells_.count(cell)) continue;
    // A first build staggers the delays 3, 6, 9 and so on from the left; later cells come in after
    // 1.
    const double delay = first_build_ ? std::max(1.0, 3.0 + 3.0 * (cell - first)) : 1.0;
    frame::BotonHex* b = maker_(cell, kFirstX + kStep * cell + shown, delay);
    // A cell the maker declines is not recorded, so the next build asks for it again.
    if (!b) continue;
    b->movible = 1;
    b->limit_left = kFirstX;
    b->limit_right = gui_width() - layout_.fade_margin;
    b->alpha_factor_list = b->bar_fade(b->gui_x);
    cells_[cell] = b->id;
  }
  first_build_ = false;
}

bool HexBar::glide(double f) {
  if (shown == target) return false;
  shown += (target - shown) * kGlide * f;
  // Without the snap the gap would only keep shrinking and the glide would go on long after the
  // movement stopped being visible.
  if (std::fabs(target - shown) < kSnap) shown = target;
  // The order matters: dropping reads the places just set, and building skips the cells that
  // survived the drop.
  place_cells();
  drop_out_of_reach();
  build();
  return true;
}

void HexBar::place_cells() {
  auto& r = plat::rt();
  const frame::CameraFrame cam = frame::camera_frame();
  for (const auto& [cell, button] : cells_) {
    auto* b = r.get<frame::BotonHex>(button);
    if (!b) continue;
    b->orig_x = b->gui_x = kFirstX + kStep * cell + shown;
    b->camera_twin_update(cam);
  }
}

void HexBar::drop_out_of_reach() {
  auto& r = plat::rt();
  const double right = gui_width() - layout_.keep_margin;
  std::vector<int> gone;
  for (const auto& [cell, button] : cells_) {
    const auto* b = r.get<frame::BotonHex>(button);
    if (b && b->gui_x >= kKeepLeft && b->gui_x <= right) continue;
    if (b) r.destroy(button);
    // Erasing inside the loop would invalidate its iterator, so the cells are collected first;
    // buttons that vanished by themselves are forgotten too.
    gone.push_back(cell);
  }
  for (int cell : gone) cells_.erase(cell);
}

void HexBar::scroll_into_view(int cell) {
  // At this offset the cell stands at kFirstX. For cell 10 at width 800 and margin 272 the allowed
  // offsets run from -640 to -112, so a target of 0 moves to -112.
  const double left = -kStep * cell;
  if (left > target) target = left;
  const double right = left + (gui_width() - layout_.into_view_margin);
  if (right < target) target = right;
  target = clamp(target);
}

bool HexBar::right_arrow() const {
  return target > -((entries_ - 2) * kStep) + (gui_width() - layout_.into_view_margin) - kArrowEdge;
}

plat::InstanceId HexBar::cell_button(int cell) const {
  // The map may still hold a button destroyed elsewhere since the last glide, hence the check that
  // it exists.
  const auto it = cells_.find(cell);
  return it == cells_.end() || !plat::rt().exists(it->second) ? plat::kNoone : it->second;
}

}  // namespace creature_screens
