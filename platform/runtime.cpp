/*
 * Runs the game one frame at a time: frame() takes the instances through a fixed order of passes,
 * from begin step, alarms and input through motion and collisions to drawing. Passes walk a
 * snapshot of pointers, so handlers may create or destroy instances meanwhile; destroy() only
 * marks an instance dead, and free_dead() releases it once no snapshot is in use. goto_room and
 * restart_room are requests that frame() carries out after the passes, while start_room switches
 * at once and so belongs outside them. The current room is a copy, so changes to it leave the room
 * table untouched.
 */
#include "platform/runtime.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>

#include "platform/async.h"
#include "platform/datetime.h"
#include "platform/draw.h"
#include "platform/gfx.h"
#include "platform/log.h"
#include "platform/path.h"

namespace plat {

namespace {

Runtime*& current_runtime() {
  static Runtime* r = nullptr;
  return r;
}

// Created on first use, so kind_register can be called while static objects of other files are
// still being set up.
std::map<std::string, KindFactory>& factories() {
  static std::map<std::string, KindFactory> f;
  return f;
}

bool boxes_overlap(const Instance::Box& a, const Instance::Box& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// Precise overlap of two instances: some room point inside both hit areas,
// sampled on a one-unit grid over the overlap of their boxes.
bool hit_areas_overlap(const Instance& a, const Instance& b) {
  const auto ba = a.bbox(), bb = b.bbox();
  if (!boxes_overlap(ba, bb)) return false;
  const Sprite* ma = a.mask_index ? a.mask_index : a.sprite_index;
  const Sprite* mb = b.mask_index ? b.mask_index : b.sprite_index;
  // With no precise mask and no turned instance the boxes are taken as the hit areas, so their
  // overlap is already the answer and the sampling is spared.
  const bool precise = (ma && ma->precise) || (mb && mb->precise) || a.image_angle != 0 || b.image_angle != 0;
  if (!precise) return true;
  const double l = std::max(ba.left, bb.left), r = std::min(ba.right, bb.right);
  const double t = std::max(ba.top, bb.top), btm = std::min(ba.bottom, bb.bottom);
  for (double py = std::floor(t) + 0.5; py < btm; py += 1)
    for (double px = std::floor(l) + 0.5; px < r; px += 1)
      if (a.point_inside(px, py) && b.point_inside(px, py)) return true;
  return false;
}

// A stand-in with the instance's geometry at another place and shape.
void place_probe(Instance& probe, const Instance& inst, double x, double y, const Sprite* mask) {
  probe.x = x;
  probe.y = y;
  probe.sprite_index = inst.sprite_index;
  probe.mask_index = mask ? mask : inst.mask_index;
  probe.image_index = inst.image_index;
  probe.image_xscale = inst.image_xscale;
  probe.image_yscale = inst.image_yscale;
  probe.image_angle = inst.image_angle;
}

bool box_inside_rect(const Instance::Box& b, double l, double t, double w, double h) {
  // A box counts as inside when its centre is inside: a region call then
  // reaches an instance straddling the edge exactly once.
  const double cx = (b.left + b.right) / 2, cy = (b.top + b.bottom) / 2;
  // The far edges are excluded, so regions side by side never share an instance: a box from 90 to
  // 110 belongs to the region starting at 100, not to the one ending there.
  return cx >= l && cx < l + w && cy >= t && cy < t + h;
}

}  // namespace

// Instances and tiles draw from this one counter, so an id never names both.
int64_t next_unique_id() {
  static int64_t next = 100000;
  return next++;
}

void kind_register(const std::string& name, KindFactory factory) { factories()[name] = std::move(factory); }
bool kind_known(const std::string& name) { return factories().count(name) != 0; }

// Runtimes can nest: the new one becomes current and remembers the one before, which the
// destructor puts back. They must end in reverse order of creation.
Runtime::Runtime() {
  previous_ = current_runtime();
  current_runtime() = this;
}

Runtime::~Runtime() {
  // Free without running handlers: the game is ending, not the room.
  instances_.clear();
  by_id_.clear();
  if (current_runtime() == this) current_runtime() = previous_;
}

Runtime& Runtime::current() { return *current_runtime(); }
bool Runtime::has_current() { return current_runtime() != nullptr; }

// --- Instances ------------------------------------------------------------

void Runtime::adopt(std::unique_ptr<Instance> owned, double x, double y, double depth) {
  Instance* inst = owned.get();
  inst->id = next_unique_id();
  inst->creation_order = next_order_++;
  inst->x = inst->xstart = inst->xprevious = x;
  inst->y = inst->ystart = inst->yprevious = y;
  inst->depth = depth;
  // Registered before on_create runs, so the handler can find its instance by id and can create
  // further ones. Those may grow instances_, but the Instance itself does not move, as the vector
  // stores just its owning pointer.
  by_id_[inst->id] = inst;
  instances_.push_back(std::move(owned));
  inst->on_create();
}

Instance* Runtime::create_named(const std::string& kind, double x, double y, double depth) {
  auto it = factories().find(kind);
  if (it == factories().end()) {
    log_line("unknown object kind " + kind);
    return nullptr;
  }
  auto owned = it->second();
  if (!owned) {
    log_line("object kind " + kind + " made nothing");
    return nullptr;
  }
  Instance* raw = owned.get();
  adopt(std::move(owned), x, y, depth);
  return raw;
}

void Runtime::destroy(InstanceId id) { destroy(find_any(id)); }

void Runtime::destroy(Instance* inst) {
  if (!inst || inst->dead_) return;
  // Set before on_destroy, so a destroy call from inside the handler returns at once. The id goes
  // after the handler, which can therefore still look itself up.
  inst->dead_ = true;
  inst->on_destroy();
  by_id_.erase(inst->id);
}

Instance* Runtime::find(InstanceId id) const {
  Instance* inst = find_any(id);
  return inst && inst->active_ ? inst : nullptr;
}

Instance* Runtime::find_any(InstanceId id) const {
  auto it = by_id_.find(id);
  return it == by_id_.end() ? nullptr : it->second;
}

int Runtime::instance_count() const {
  int n = 0;
  for (const auto& inst : instances_)
    if (inst->is_active()) ++n;
  return n;
}

bool Runtime::place_free(const Instance& inst, double x, double y, const Sprite* mask,
                         const InstanceFilter& blocking) const {
  // The probe is never adopted, so it gets no id and fires no events. Without a mask nothing can
  // block it.
  Instance probe;
  place_probe(probe, inst, x, y, mask);
  if (!probe.has_mask()) return true;
  for (const auto& other : instances_) {
    if (other.get() == &inst || !other->is_active() || !other->has_mask()) continue;
    if (blocking && !blocking(*other)) continue;
    if (hit_areas_overlap(probe, *other)) return false;
  }
  return true;
}

// Handlers may add instances while a caller walks this list; the newcomers wait for the next
// snapshot. Callers test is_active again as they go, since an earlier handler may have destroyed
// or deactivated a later entry.
std::vector<Instance*> Runtime::snapshot() const {
  std::vector<Instance*> out;
  out.reserve(instances_.size());
  for (const auto& inst : instances_)
    if (inst->is_active()) out.push_back(inst.get());
  return out;
}

void Runtime::user_event(InstanceId id, int n) {
  if (Instance* inst = find(id)) inst->on_user_event(n);
}

// Must not run while a snapshot is being walked, as its pointers would dangle. remove_if keeps the
// order of the rest, so creation order survives.
void Runtime::free_dead() {
  instances_.erase(std::remove_if(instances_.begin(), instances_.end(), [](const auto& i) { return i->dead_; }),
                   instances_.end());
}

// --- Activation -------------------------------------------------------------

void Runtime::deactivate(InstanceId id) {
  if (Instance* inst = find_any(id)) inst->active_ = false;
}

void Runtime::activate(InstanceId id) {
  if (Instance* inst = find_any(id)) inst->active_ = true;
}

// `inside` false turns the test round and acts on instances whose centre is outside the rectangle.
// The loop walks instances_ itself, not a snapshot, so the filter must not create instances.
void Runtime::deactivate_region(double l, double t, double w, double h, bool inside, const InstanceFilter& filter) {
  for (const auto& inst : instances_) {
    if (inst->dead_ || !inst->active_ || (filter && !filter(*inst))) continue;
    if (box_inside_rect(inst->bbox(), l, t, w, h) == inside) inst->active_ = false;
  }
}

void Runtime::activate_region(double l, double t, double w, double h, bool inside, const InstanceFilter& filter) {
  for (const auto& inst : instances_) {
    if (inst->dead_ || inst->active_ || (filter && !filter(*inst))) continue;
    if (box_inside_rect(inst->bbox(), l, t, w, h) == inside) inst->active_ = true;
  }
}

void Runtime::deactivate_all(const InstanceFilter& filter) {
  for (const auto& inst : instances_)
    if (!inst->dead_ && (!filter || filter(*inst))) inst->active_ = false;
}

void Runtime::activate_all(const InstanceFilter& filter) {
  for (const auto& inst : instances_)
    if (!inst->dead_ && (!filter || filter(*inst))) inst->active_ = true;
}

// --- Rooms -------------------------------------------------------------------

bool Runtime::start_room(const std::string& name) {
  const RoomDef* def = room_find(name);
  if (!def) {
    log_line("unknown room " + name);
    return false;
  }
  if (!room_.name.empty()) leave_room();
  enter_room(*def);
  return true;
}

void Runtime::goto_room(const std::string& name) {
  if (!room_find(name)) {
    log_line("goto of unknown room " + name);
    return;
  }
  pending_room_ = name;
}

void Runtime::restart_room() { pending_restart_ = true; }

// Changes only the running copy: a restart reads the table again and brings the old size back.
void Runtime::set_room_size(int w, int h) {
  room_.width = std::max(1, w);
  room_.height = std::max(1, h);
}

void Runtime::set_room_speed(int fps) { room_.speed = std::max(1, fps); }

void Runtime::leave_room() {
  for (Instance* inst : snapshot()) {
    if (inst->is_active()) inst->on_room_end();
  }
  // Everything but persistent instances ends with the room (without its
  // destroy event, as a room change is not a destruction by the game).
  for (auto& inst : instances_) {
    if (!inst->persistent && !inst->dead_) {
      inst->dead_ = true;
      by_id_.erase(inst->id);
    }
  }
  free_dead();
}

// The order matters: tiles get ids, instances are created and given their fields, then the
// creation code runs, and on_room_start comes last, so it sees the finished room. Persistent
// instances carried over receive on_room_start as well. `def` is read throughout and must outlive
// the call.
void Runtime::enter_room(const RoomDef& def) {
  room_ = def;
  room_.instances.clear();
  room_.creation_code = nullptr;
  for (auto& t : room_.tiles) t.id = next_unique_id();
  tile_order_stale_ = true;
  for (const auto& p : def.instances) {
    Instance* inst = create_named(p.kind, p.x, p.y);
    if (!inst) continue;
    inst->image_xscale = p.xscale;
    inst->image_yscale = p.yscale;
    inst->image_angle = p.angle;
    for (const auto& [field, value] : p.fields) inst->set_field(field, value);
  }
  if (def.creation_code) def.creation_code(*this);
  for (Instance* inst : snapshot())
    if (inst->is_active()) inst->on_room_start();
}

// --- View and GUI --------------------------------------------------------------

void Runtime::set_surface_size(int w, int h) {
  surface_w_ = std::max(1, w);
  surface_h_ = std::max(1, h);
}

void Runtime::set_gui_size(double w, double h) {
  // Kept above zero because the gui_to_room functions divide by these; NaN also fails the test and
  // becomes 1.
  gui_w_ = w > 0 ? w : 1;
  gui_h_ = h > 0 ? h : 1;
}

// With the view at 100, 640 wide, on a GUI 1280 wide, 640 maps to 100 + 640 * 640 / 1280 = 420,
// and room_to_gui_x(420) gives 640 back.
double Runtime::gui_to_room_x(double gx) const { return view().x + gx * view().w / gui_w_; }
double Runtime::gui_to_room_y(double gy) const { return view().y + gy * view().h / gui_h_; }
double Runtime::room_to_gui_x(double rx) const { return (rx - view().x) * gui_w_ / view().w; }
double Runtime::room_to_gui_y(double ry) const { return (ry - view().y) * gui_h_ / view().h; }

// --- Tiles ---------------------------------------------------------------------

int64_t Runtime::tile_add(Tile tile) {
  tile.id = next_unique_id();
  room_.tiles.push_back(std::move(tile));
  tile_order_stale_ = true;
  return room_.tiles.back().id;
}

bool Runtime::tile_delete(int64_t id) {
  auto& tiles = room_.tiles;
  auto it = std::find_if(tiles.begin(), tiles.end(), [id](const Tile& t) { return t.id == id; });
  if (it == tiles.end()) return false;
  tiles.erase(it);
  tile_order_stale_ = true;
  return true;
}

namespace {
// Depth must match exactly. The right and bottom edges are excluded: a 32 wide tile at 64 with
// xscale 2 holds 64 up to but not including 128, where a neighbour can begin.
bool tile_holds(const Tile& t, double x, double y, double depth) {
  return t.depth == depth && x >= t.x && y >= t.y && x < t.x + t.width * t.xscale && y < t.y + t.height * t.yscale;
}
}  // namespace

int Runtime::tile_delete_at(double x, double y, double depth) {
  auto& tiles = room_.tiles;
  const auto before = tiles.size();
  tiles.erase(std::remove_if(tiles.begin(), tiles.end(), [&](const Tile& t) { return tile_holds(t, x, y, depth); }),
              tiles.end());
  tile_order_stale_ = tile_order_stale_ || tiles.size() != before;
  return static_cast<int>(before - tiles.size());
}

const Tile* Runtime::tile_at(double x, double y, double depth) const {
  for (const auto& t : room_.tiles)
    if (tile_holds(t, x, y, depth)) return &t;
  return nullptr;
}

void Runtime::tiles_clear() {
  room_.tiles.clear();
  tile_order_stale_ = true;
}

const std::vector<const Tile*>& Runtime::tile_draw_order() {
  // Comparing address and count also catches a list that was resized or moved without setting the
  // flag. Altering a tile's depth or visibility in place changes neither, so that needs the flag.
  if (!tile_order_stale_ && tile_order_data_ == room_.tiles.data() && tile_order_count_ == room_.tiles.size())
    return tile_order_;
  tile_order_.clear();
  tile_order_.reserve(room_.tiles.size());
  for (const auto& t : room_.tiles)
    if (t.visible) tile_order_.push_back(&t);
  std::stable_sort(tile_order_.begin(), tile_order_.end(),
                   [](const Tile* a, const Tile* b) { return a->depth > b->depth; });
  tile_order_stale_ = false;
  tile_order_data_ = room_.tiles.data();
  tile_order_count_ = room_.tiles.size();
  return tile_order_;
}

// --- The frame -------------------------------------------------------------------

void Runtime::frame(double dt_seconds) {
  last_frame_us_ = dt_seconds * 1e6;
  in_frame_ = true;
  run_begin_step();
  run_timers();
  run_input();
  run_step();
  run_motion();
  run_collisions();
  run_end_step();
  run_animation();
  run_view_edges();
  run_draw();
  run_frame_services(dt_seconds, deterministic_);
  deliver_async();
  input_.end_frame();
  free_dead();
  if (!pending_room_.empty() || pending_restart_) {
    std::string next = pending_room_.empty() ? room_.name : pending_room_;
    // Cleared before the change, so a goto_room made by a room end, create or room start handler
    // is kept for the next frame.
    pending_room_.clear();
    pending_restart_ = false;
    if (const RoomDef* def = room_find(next)) {
      leave_room();
      enter_room(*def);
    }
  }
  // The clock moves on once the frame is over, so frame 0 runs at the
  // starting time exactly.
  clock_advance(dt_seconds);
  // By now the new room, if any, is in place and the clock has advanced, but frame_ still has the
  // number of the frame just run.
  if (on_frame_end) on_frame_end(*this);
  in_frame_ = false;
  ++frame_;
}

void Runtime::run_begin_step() {
  auto order = snapshot();
  std::stable_sort(order.begin(), order.end(), [](const Instance* a, const Instance* b) {
    return a->begin_step_priority() < b->begin_step_priority();
  });
  for (Instance* inst : order) {
    if (!inst->is_active()) continue;
    inst->xprevious = inst->x;
    inst->yprevious = inst->y;
    inst->on_begin_step();
  }
}

void Runtime::run_timers() {
  // Every timer of an instance counts down first; those that ran out then
  // fire in order. A timer armed by one of these handlers counts from the
  // next frame, and one re-armed before its turn does not fire.
  for (Instance* inst : snapshot()) {
    if (!inst->is_active()) continue;
    std::array<bool, 12> due{};
    bool any = false;
    for (size_t t = 0; t < inst->alarm.size(); ++t) {
      int& a = inst->alarm[t];
      // An alarm set to 1 is due in this pass; 0 and below means idle and is not counted.
      if (a > 0 && --a == 0) {
        a = -1;
        due[t] = any = true;
      }
    }
    for (size_t t = 0; any && t < due.size(); ++t) {
      if (!inst->is_active()) break;
      if (due[t] && inst->alarm[t] == -1) inst->on_alarm(static_cast<int>(t));
    }
  }
}

void Runtime::run_input() {
  const Pointer& p = input_.pointer(0);
  // Worked out once, so a handler that moves the view does not shift the pointer for the handlers
  // after it.
  const double rx = gui_to_room_x(p.gui_x), ry = gui_to_room_y(p.gui_y);
  if (p.pressed) {
    for (Instance* inst : snapshot())
      if (inst->is_active()) inst->on_global_press();
    for (Instance* inst : snapshot()) {
      if (inst->is_active() && inst->point_inside(rx, ry)) {
        inst->pointer_over_ = true;
        inst->on_press();
      }
    }
  }
  if (p.down) {
    for (Instance* inst : snapshot())
      if (inst->is_active()) inst->on_global_hold();
    for (Instance* inst : snapshot()) {
      // In this pass only a press on the instance sets pointer_over_, so leaving is reported once
      // per press; sliding back on does not set it again.
      if (inst->is_active() && inst->pointer_over_ && !inst->point_inside(rx, ry)) {
        inst->pointer_over_ = false;
        inst->on_pointer_leave();
      }
    }
  }
  if (p.released) {
    for (Instance* inst : snapshot())
      if (inst->is_active()) inst->on_global_release();
    for (Instance* inst : snapshot()) {
      if (!inst->is_active()) continue;
      inst->pointer_over_ = false;
      if (inst->point_inside(rx, ry)) inst->on_release();
    }
  }
}

void Runtime::run_step() {
  for (Instance* inst : snapshot())
    if (inst->is_active()) inst->on_step();
}

namespace {

// Moves a follower along its path; returns true when it reached an end.
bool advance_on_path(Instance& inst) {
  const Path* p = path_get(inst.path_index);
  if (!p) {
    inst.path_index = -1;
    return false;
  }
  const double len = p->length();
  const double factor = p->at(inst.path_position).speed / 100.0;
  // path_position is a fraction of the length: speed 4 at a point speed of 100 on a path 200 long
  // adds 0.02. A path without length jumps straight to its end.
  double pos = inst.path_position + (len > 0 ? inst.path_speed * factor / len : (inst.path_speed >= 0 ? 1 : -1));
  const bool reached = pos >= 1 || pos <= 0;
  if (reached) {
    const bool forward = inst.path_speed >= 0;
    switch (inst.path_endaction) {
      case Instance::PathEnd::Stop: pos = forward ? 1 : 0; break;
      // The overshoot is carried over: 1.03 becomes 0.03 here and 0.97 under Reverse.
      case Instance::PathEnd::Restart: pos = forward ? pos - 1 : pos + 1; break;
      case Instance::PathEnd::Continue: {
        const Path::Point a = p->at(0), b = p->at(1);
        // Shifts the path by the distance between its ends so the next lap starts where this one
        // stopped: from (0, 0) to (100, 20), a forward lap adds 100 and 20.
        inst.path_xoffset += forward ? b.x - a.x : a.x - b.x;
        inst.path_yoffset += forward ? b.y - a.y : a.y - b.y;
        pos = forward ? pos - 1 : pos + 1;
        break;
      }
      case Instance::PathEnd::Reverse:
        pos = forward ? 2 - pos : -pos;
        inst.path_speed = -inst.path_speed;
        break;
    }
    pos = std::clamp(pos, 0.0, 1.0);
  }
  inst.path_position = pos;
  const Path::Point now = p->at(pos);
  const double nx = now.x + inst.path_xoffset, ny = now.y + inst.path_yoffset;
  // Room y grows downward, so the y difference is turned round: a move straight up gives 90.
  // Without a move the old direction stays.
  if (nx != inst.x || ny != inst.y) inst.direction = std::atan2(inst.y - ny, nx - inst.x) * 180.0 / 3.14159265358979323846;
  inst.x = nx;
  inst.y = ny;
  if (reached && inst.path_endaction == Instance::PathEnd::Stop) inst.path_index = -1;
  return reached;
}

}  // namespace

void Runtime::run_motion() {
  constexpr double kDegToRad = 3.14159265358979323846 / 180.0;
  for (Instance* inst : snapshot()) {
    // advance_on_path has already let go of a stopped path, so on_path_end may start another.
    if (inst->is_active() && inst->path_index >= 0 && advance_on_path(*inst)) inst->on_path_end();
  }
  for (Instance* inst : snapshot()) {
    if (!inst->is_active() || inst->speed == 0) continue;
    inst->x += inst->speed * std::cos(inst->direction * kDegToRad);
    // Minus because y grows downward: direction 90 at speed 2 takes 2 off y.
    inst->y -= inst->speed * std::sin(inst->direction * kDegToRad);
  }
}

// Pairs are tried both ways, so two seeking instances can each get the event. Positions are read
// afresh for every pair, so a handler that pushes its instance away affects the tests that follow.
void Runtime::run_collisions() {
  auto all = snapshot();
  for (Instance* a : all) {
    if (!a->is_active() || !a->seeks_collisions() || !a->has_mask()) continue;
    for (Instance* b : all) {
      if (!a->is_active()) break;
      if (a == b || !b->is_active() || !b->has_mask() || !a->collides_with(*b)) continue;
      if (hit_areas_overlap(*a, *b)) a->on_collision(*b);
    }
  }
}

void Runtime::run_end_step() {
  for (Instance* inst : snapshot())
    if (inst->is_active()) inst->on_end_step();
}

void Runtime::run_animation() {
  for (Instance* inst : snapshot()) {
    if (!inst->is_active() || !inst->sprite_index || inst->image_speed == 0) continue;
    const double frames = inst->sprite_index->frames;
    inst->image_index += inst->image_speed;
    if (inst->image_index >= frames) {
      // Wraps any overshoot: with 4 frames, 9.5 - 4 * floor(9.5 / 4) = 1.5. The event fires once,
      // however many rounds were passed.
      inst->image_index -= frames * std::floor(inst->image_index / frames);
      inst->on_animation_end();
    } else if (inst->image_index < 0) {
      inst->image_index += frames * std::ceil(-inst->image_index / frames);
      // A tiny negative index such as -1e-20 plus 4 rounds to exactly 4, one past the last frame.
      if (inst->image_index >= frames) inst->image_index = 0;
      inst->on_animation_end();
    }
  }
}

void Runtime::run_view_edges() {
  const View& v = view();
  for (Instance* inst : snapshot()) {
    if (!inst->is_active() || !inst->has_mask()) continue;
    const auto b = inst->bbox();
    const bool overlaps = b.left < v.x + v.w && b.right > v.x && b.top < v.y + v.h && b.bottom > v.y;
    const bool inside = b.left >= v.x && b.right <= v.x + v.w && b.top >= v.y && b.bottom <= v.y + v.h;
    if (overlaps && !inside) inst->on_view_edge();
  }
}

std::vector<Instance*> Runtime::draw_order() const {
  auto order = snapshot();
  // Higher depth is farther: drawn first. Equal depths keep creation order.
  std::stable_sort(order.begin(), order.end(), [](const Instance* a, const Instance* b) { return a->depth > b->depth; });
  return order;
}

void Runtime::run_backgrounds(bool foreground) {
  const View& v = view();
  for (auto& bg : room_.backgrounds) {
    // run_draw calls this twice a frame; scrolling in the first call alone moves each layer once,
    // foreground and hidden ones included.
    if (!foreground) {
      bg.x += bg.hspeed;
      bg.y += bg.vspeed;
    }
    if (!bg.visible || bg.foreground != foreground || bg.image.empty()) continue;
    const Sprite* s = sprite(bg.image);
    if (!s || s->width <= 0 || s->height <= 0) continue;
    if (bg.stretch) {
      draw::sprite_stretched(s, 0, 0, 0, room_.width, room_.height, bg.blend, bg.alpha);
      continue;
    }
    double x0 = bg.x, y0 = bg.y;
    // Starts the tiling at the last copy at or before the view's edge: view 100, layer 10, width
    // 64 gives 10 + floor(90 / 64) * 64 = 74. floor keeps this right for negative offsets too.
    if (bg.htiled) x0 = bg.x + std::floor((v.x - bg.x) / s->width) * s->width;
    if (bg.vtiled) y0 = bg.y + std::floor((v.y - bg.y) / s->height) * s->height;
    // Without tiling, a limit one past the start makes the loop run once, as the width is at least
    // 1.
    const double x1 = bg.htiled ? v.x + v.w : x0 + 1;
    const double y1 = bg.vtiled ? v.y + v.h : y0 + 1;
    for (double yy = y0; yy < y1; yy += s->height)
      for (double xx = x0; xx < x1; xx += s->width)
        draw::sprite_part(s, 0, 0, 0, s->width, s->height, xx, yy, 1, 1, bg.blend, bg.alpha);
  }
}

void Runtime::run_draw() {
  auto order = draw_order();
  if (gfx_) gfx_->begin_world(view(), surface_w_, surface_h_, room_.show_background_color ? room_.background_color : 0);
  run_backgrounds(false);
  for (Instance* inst : order)
    if (inst->is_active() && inst->visible) inst->on_draw_begin();
  // Tiles are drawn in depth layers interleaved with the instances; those
  // wholly outside an unturned view are skipped.
  const std::vector<const Tile*>& tiles = tile_draw_order();
  const View& v = view();
  const bool cull = v.angle == 0;
  const auto outside_view = [&](const Tile& t) {
    const double w = t.width * t.xscale, h = t.height * t.yscale;
    const double x0 = std::min(t.x, t.x + w), x1 = std::max(t.x, t.x + w);
    const double y0 = std::min(t.y, t.y + h), y1 = std::max(t.y, t.y + h);
    return x1 < v.x || y1 < v.y || x0 > v.x + v.w || y0 > v.y + v.h;
  };
  // Both lists run from far to near, so one index merges them in a single walk. Tiles at an
  // instance's own depth are held back and drawn after it: tiles at 20, 10 and 5 with instances at
  // 10 and 0 give tile 20, instance 10, tiles 10 and 5, instance 0.
  size_t ti = 0;
  auto draw_tiles_down_to = [&](double depth, bool inclusive) {
    while (ti < tiles.size() && (tiles[ti]->depth > depth || (inclusive && tiles[ti]->depth == depth))) {
      const Tile& t = *tiles[ti++];
      if (gfx_ && !(cull && outside_view(t)))
        draw::sprite_part(sprite(t.image), 0, t.left, t.top, t.width, t.height, t.x, t.y, t.xscale, t.yscale, t.blend,
                          t.alpha);
    }
  };
  for (Instance* inst : order) {
    draw_tiles_down_to(inst->depth, false);
    if (inst->is_active() && inst->visible) inst->on_draw();
  }
  // Draws the tiles not yet reached: those at or nearer than the last instance's depth, or the
  // full list when there is no instance.
  draw_tiles_down_to(-1e300, true);
  run_backgrounds(true);
  if (gfx_) gfx_->begin_gui(gui_w_, gui_h_);
  for (Instance* inst : order)
    if (inst->is_active() && inst->visible) inst->on_draw_gui_begin();
  for (Instance* inst : order)
    if (inst->is_active() && inst->visible) inst->on_draw_gui();
}

void Runtime::deliver_async() {
  for (const AsyncEvent& ev : async_queue().take_all()) {
    // A new snapshot per event, so an instance created by one event's handler receives the events
    // after it.
    for (Instance* inst : snapshot())
      if (inst->is_active()) inst->on_async(ev);
  }
}

}  // namespace plat
