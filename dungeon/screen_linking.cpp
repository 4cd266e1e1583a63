/*
 * Joins the screens of a floor by a random walk that starts on a random screen and stops once all
 * are reached. Each step looks at the neighbours of the current screen and either opens a passage
 * and moves there, or jumps to a random reached screen without opening anything. Visit counters,
 * one per screen, steer the choice. The links come out in the order they were opened, and
 * write_links uses that order as their numbers.
 */
#include "dungeon/screen_linking.h"

#include <algorithm>
#include <string>

#include "frame/keyed_map.h"

namespace dungeon {

namespace {

// A best counter above any real one.
constexpr int kNoCounter = 1000000;
// Above this share of screens reached, a step towards a reached screen
// opens an extra passage with kLoopChance percent.
constexpr double kLoopShare = 0.8;
constexpr double kLoopChance = 10;

// Where an exit lies when a model names none on that side: the middle of
// its outermost column or row.
Cell fallback_exit(int side) {
  constexpr Cell kMiddles[kSides] = {{kScreenCellsW - 1, kScreenCellsH / 2},
                                     {kScreenCellsW / 2, 0},
                                     {0, kScreenCellsH / 2},
                                     {kScreenCellsW / 2, kScreenCellsH - 1}};
  return kMiddles[side];
}

class ScreenWalk {
 public:
  ScreenWalk(FloorGrid& grid, const std::vector<const RoomModel*>& models, plat::Random& rng)
      : grid_(grid), models_(models), rng_(rng), counter_(models.size(), 0) {}

  std::vector<ScreenLink> run() {
    const int w = grid_.screens_w();
    const int h = grid_.screens_h();
    // The min keeps each index on the floor even if a draw came out at its upper limit.
    Cell at{std::min(w - 1, static_cast<int>(rng_.real(w))), std::min(h - 1, static_cast<int>(rng_.real(h)))};
    counter(at) = 1;
    reached_.push_back(at);
    while (static_cast<int>(reached_.size()) < w * h) at = step(at);
    return std::move(links_);
  }

 private:
  int& counter(Cell s) { return counter_[static_cast<size_t>(s.x) * grid_.screens_h() + s.y]; }
  bool on_floor(Cell s) const { return s.x >= 0 && s.y >= 0 && s.x < grid_.screens_w() && s.y < grid_.screens_h(); }
  const RoomModel* model(Cell s) const { return models_[static_cast<size_t>(s.x) * grid_.screens_h() + s.y]; }

  Cell step(Cell at) {
    const int d = static_cast<int>(rng_.integer(3));
    const int sense = rng_.integer(1) ? 1 : -1;
    int choice_dir = -1;
    bool choice_unreached = false;
    int best = kNoCounter;
    bool link = false;
    // On a floor of 10 screens, 8 reached give 0.8, which is not yet above kLoopShare; 9 are.
    const double share = static_cast<double>(reached_.size()) / counter_.size();
    for (int t = 0; t < kSides; ++t) {
      // Adding kSides keeps the remainder from going negative: with four sides, d = 1 and sense =
      // -1 the order is 1, 0, 3, 2.
      const int dir = ((d + t * sense) % kSides + kSides) % kSides;
      const Cell n{at.x + direction_step(dir).x, at.y + direction_step(dir).y};
      if (!on_floor(n)) continue;
      if (counter(n) == 0) {
        if (choice_dir < 0 || !choice_unreached) {
          choice_dir = dir;
          choice_unreached = true;
          link = true;
        }
      } else if (counter(n) < best) {
        choice_dir = dir;
        choice_unreached = false;
        best = counter(n);
        // The share is tested first, so rng_ is drawn from only above it; swapping the tests would
        // change the later draws of the walk.
        if (share > kLoopShare && rng_.real(100) < kLoopChance) link = true;
      }
    }
    if (choice_dir >= 0 && link) return follow(at, choice_dir);
    const int r = static_cast<int>(reached_.size());
    return reached_[std::min(r - 1, static_cast<int>(rng_.real(r)))];
  }

  Cell follow(Cell at, int dir) {
    const Cell n{at.x + direction_step(dir).x, at.y + direction_step(dir).y};
    open_link(at, n, dir);
    // Tested before the increment, so a screen enters reached_ once and the size of reached_ can
    // serve as the end condition in run.
    if (counter(n) == 0) reached_.push_back(n);
    ++counter(n);
    return n;
  }

  // Gives a cell of the whole grid: a model's exits are relative to its screen, so the screen's
  // origin is added.
  Cell pick_exit(Cell screen, int side) {
    const RoomModel* m = model(screen);
    const Cell origin = FloorGrid::screen_origin(screen);
    Cell c = fallback_exit(side);
    if (m && !m->exits[side].empty()) {
      const auto& exits = m->exits[side];
      const int n = static_cast<int>(exits.size());
      c = exits[std::min(n - 1, static_cast<int>(rng_.real(n)))];
    }
    return {origin.x + c.x, origin.y + c.y};
  }

  void open_cell(Cell c) {
    if (!grid_.inside(c)) return;
    grid_.remove_blocker(c);
    grid_.move_at(c) = kCellFree;
  }

  void open_link(Cell from, Cell to, int dir) {
    links_.push_back({from, to});
    const Cell a = pick_exit(from, dir);
    // The far screen is entered through the opposite side: leaving by 0 (right) arrives by 2
    // (left).
    const Cell b = pick_exit(to, (dir + 2) % kSides);
    open_cell(a);
    open_cell(b);
    // The corridor runs along the separator next to the first exit.
    const Cell s = direction_step(dir);
    if (s.x != 0) {
      // Works whichever exit lies higher: a.y = 3 and b.y = 6 open rows 3 to 6 of that column, and
      // equal rows open a single cell.
      for (int y = std::min(a.y, b.y); y <= std::max(a.y, b.y); ++y) open_cell({a.x + s.x, y});
    } else {
      for (int x = std::min(a.x, b.x); x <= std::max(a.x, b.x); ++x) open_cell({x, a.y + s.y});
    }
  }

  FloorGrid& grid_;
  const std::vector<const RoomModel*>& models_;
  plat::Random& rng_;
  std::vector<int> counter_;
  std::vector<Cell> reached_;
  std::vector<ScreenLink> links_;
};

std::string cell_pair(Cell a, Cell b) {
  return std::to_string(a.x) + "_" + std::to_string(a.y) + "_" + std::to_string(b.x) + "_" + std::to_string(b.y) +
         "_link";
}

}  // namespace

std::vector<ScreenLink> link_screens(FloorGrid& grid, const std::vector<const RoomModel*>& screen_models,
                                     plat::Random& rng) {
  return ScreenWalk(grid, screen_models, rng).run();
}

void write_links(int minimap, const std::vector<ScreenLink>& links) {
  for (size_t n = 0; n < links.size(); ++n) {
    const std::string k = std::to_string(n) + "_link_";
    const ScreenLink& l = links[n];
    frame::zl_map_add(minimap, k + "xfrom", l.from.x);
    frame::zl_map_add(minimap, k + "yfrom", l.from.y);
    frame::zl_map_add(minimap, k + "xto", l.to.x);
    frame::zl_map_add(minimap, k + "yto", l.to.y);
    // Stored under both orders, so a lookup from either screen finds the link: link 0 from (1, 2)
    // to (2, 2) gets 1_2_2_2_link and 2_2_1_2_link, both with value 0.
    frame::zl_map_add(minimap, cell_pair(l.from, l.to), static_cast<double>(n));
    frame::zl_map_add(minimap, cell_pair(l.to, l.from), static_cast<double>(n));
  }
  frame::zl_map_add(minimap, "n_links", static_cast<double>(links.size()));
}

}  // namespace dungeon
