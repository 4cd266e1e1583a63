/*
 * Turns the keyed minimap record into GUI positions for the screens, their marks, the links and
 * the avatar. The record is flat: its keys are built from a screen's coordinates or a link's
 * number. The grid size is read and clamped first because it bounds the loops and centres the
 * grid, and the avatar comes last because it takes its position from the finished list of screens.
 */
#include "dungeon/minimap_layout.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "frame/keyed_map.h"

namespace dungeon {

namespace {

struct MarkKey {
  MinimapMark mark;
  const char* suffix;
};
// A screen's marks in reading order.
constexpr MarkKey kMarkKeys[] = {
    {MinimapMark::Chest, "_chests"}, {MinimapMark::Egg, "_eggs"}, {MinimapMark::Stairs, "_stairs"}};
constexpr double kHalfPitch = kMinimapPitch / 2;
constexpr double kLinkAcross = 90;

double number(int minimap, const std::string& key) { return frame::zl_map_find(minimap, key, 0).number(); }

// A whole number of the record, kept within a range any floor fits in so a
// damaged value converts safely.
constexpr double kWholeLimit = 1e6;
int whole(int minimap, const std::string& key) {
  const double v = frame::zl_map_find_int(minimap, key, 0);
  // The finite test comes first because clamp lets a NaN through, and converting that to int is
  // undefined.
  return std::isfinite(v) ? static_cast<int>(std::clamp(v, -kWholeLimit, kWholeLimit)) : 0;
}

std::string screen_key(int x, int y, const char* what) { return std::to_string(x) + "_" + std::to_string(y) + what; }

MinimapScreen read_screen(int minimap, int i, int j, int w, int h, double centre_x) {
  MinimapScreen s;
  s.x = i;
  s.y = j;
  s.visited = number(minimap, screen_key(i, j, "_visited")) == 1;
  s.gui_x = minimap_screen_x(i, w, centre_x);
  s.gui_y = minimap_screen_y(j, h);
  for (const MarkKey& k : kMarkKeys) {
    if (number(minimap, screen_key(i, j, k.suffix)) <= 0) continue;
    // The offset counts the marks already added, not the table row, so a missing kind leaves no
    // gap: without chests, the eggs take the first spot.
    const double dx = kMarkFirstDx - kMarkStep * static_cast<double>(s.marks.size());
    s.marks.push_back({k.mark, s.gui_x + dx, s.gui_y + kMarkDy});
  }
  return s;
}

MinimapLink read_link(int minimap, int n, int w, int h, double centre_x) {
  const std::string k = std::to_string(n) + "_link_";
  const double xfrom = number(minimap, k + "xfrom"), yfrom = number(minimap, k + "yfrom");
  const double xto = number(minimap, k + "xto"), yto = number(minimap, k + "yto");
  MinimapLink l;
  // The middle between the two screens: a link from column 1 to column 2 lies 1.5 pitches from the
  // first column.
  l.gui_x = centre_x - (w - 1) * kHalfPitch + kMinimapPitch * (xfrom + xto) / 2;
  l.gui_y = kMinimapCentreY - (h - 1) * kHalfPitch + kMinimapPitch * (yfrom + yto) / 2;
  l.angle = xfrom != xto ? kLinkAcross : 0;
  l.visited = number(minimap, k + "visited") == 1;
  return l;
}

}  // namespace

// Centres the row on `centre_x`: with three screens the offsets are -1, 0 and 1 pitch, with two
// they are half a pitch either side.
double minimap_screen_x(int i, int w, double centre_x) { return centre_x - (w - 1) * kHalfPitch + kMinimapPitch * i; }

double minimap_screen_y(int j, int h) { return kMinimapCentreY - (h - 1) * kHalfPitch + kMinimapPitch * j; }

MinimapLayout read_minimap(int minimap, double centre_x) {
  MinimapLayout m;
  m.w = std::clamp(whole(minimap, "w_rooms"), 0, kMinimapMaxAcross);
  m.h = std::clamp(whole(minimap, "h_rooms"), 0, kMinimapMaxDown);
  // Filled row by row, so screen (x, y) has index y * w + x, which the avatar's lookup below
  // relies on.
  for (int j = 0; j < m.h; ++j)
    for (int i = 0; i < m.w; ++i) m.screens.push_back(read_screen(minimap, i, j, m.w, m.h, centre_x));
  // A grid of screens has fewer links than twice its screens.
  const int links = std::clamp(whole(minimap, "n_links"), 0, 2 * m.w * m.h);
  for (int n = 0; n < links; ++n) m.links.push_back(read_link(minimap, n, m.w, m.h, centre_x));
  m.current_x = whole(minimap, "current_x");
  m.current_y = whole(minimap, "current_y");
  // Guards the index below; it is also false for an empty grid, where no screen exists to stand
  // on.
  m.avatar_shown = m.current_x >= 0 && m.current_y >= 0 && m.current_x < m.w && m.current_y < m.h;
  if (m.avatar_shown) {
    const MinimapScreen& here = m.screens[static_cast<size_t>(m.current_y * m.w + m.current_x)];
    m.avatar_gui_x = here.gui_x;
    m.avatar_gui_y = here.gui_y - (here.marks.empty() ? 0 : kAvatarLift);
  }
  return m;
}

}  // namespace dungeon
