#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/input.h"
#include "platform/instance.h"
#include "platform/room.h"

namespace plat {

class Gfx;

// Makers of object kinds by name, for room files and tests.
using KindFactory = std::function<std::unique_ptr<Instance>()>;
void kind_register(const std::string& name, KindFactory factory);
bool kind_known(const std::string& name);
template <class T>
void kind_register() {
  kind_register(T::kKindName, [] { return std::make_unique<T>(); });
}

// The object runtime: the instances of the current room, the room itself,
// the view, the GUI layer and the frame loop. One is current at a time
// (the game's, or a test's own fresh one).
class Runtime {
 public:
  Runtime();
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime& current();
  static bool has_current();

  // --- Instances ---------------------------------------------------------
  // Creates an instance and runs its create event at once, so the caller
  // can set its fields right after.
  template <class T>
  T* create(double x, double y, double depth = 0) {
    auto owned = std::make_unique<T>();
    T* raw = owned.get();
    adopt(std::move(owned), x, y, depth);
    return raw;
  }
  // Creates a registered kind by name; nullptr when unknown.
  Instance* create_named(const std::string& kind, double x, double y, double depth = 0);
  // Runs the destroy event and removes the instance; its memory is freed
  // at the end of the frame, so loops in progress stay valid.
  void destroy(InstanceId id);
  void destroy(Instance* inst);

  // An active, living instance, or nullptr. Deactivated instances count as
  // not existing.
  Instance* find(InstanceId id) const;
  template <class T>
  T* get(InstanceId id) const {
    return dynamic_cast<T*>(find(id));
  }
  bool exists(InstanceId id) const { return find(id) != nullptr; }
  // Living instance whether active or not (activation calls reach these).
  Instance* find_any(InstanceId id) const;

  // Every active instance of kind T (children included) in creation order.
  // Instances created during the loop are not visited; destroyed or
  // deactivated ones are skipped from then on.
  template <class T, class F>
  void each(F&& fn) {
    for (Instance* inst : snapshot()) {
      if (!inst->is_active()) continue;
      if (T* t = dynamic_cast<T*>(inst)) fn(*t);
    }
  }
  template <class T>
  int count() const {
    int n = 0;
    for (const auto& inst : instances_)
      if (inst->is_active() && dynamic_cast<const T*>(inst.get())) ++n;
    return n;
  }
  template <class T>
  bool any() const {
    return first<T>() != nullptr;
  }
  template <class T>
  T* first() const {
    for (const auto& inst : instances_)
      if (inst->is_active())
        if (T* t = dynamic_cast<T*>(inst.get())) return t;
    return nullptr;
  }
  // Every active instance of kind T whose hit area holds the room point.
  template <class T>
  std::vector<T*> all_at_point(double rx, double ry) const {
    std::vector<T*> out;
    for (const auto& inst : instances_)
      if (inst->is_active())
        if (T* t = dynamic_cast<T*>(inst.get()))
          if (t->point_inside(rx, ry)) out.push_back(t);
    return out;
  }
  int instance_count() const;

  // Whether a shape fits at a place: the instance's hit area, with `mask`
  // as its shape (its own mask or sprite when null) and moved to (x, y),
  // overlaps no active instance that `blocking` accepts (every other one
  // when empty). Precise masks count only their opaque pixels. The instance
  // itself never blocks, nor does an instance without a shape.
  using InstanceFilter = std::function<bool(const Instance&)>;
  bool place_free(const Instance& inst, double x, double y, const Sprite* mask = nullptr,
                  const InstanceFilter& blocking = {}) const;

  // Runs custom event n of an instance, synchronously and nested.
  void user_event(InstanceId id, int n);
  template <class T>
  void user_event_all(int n) {
    each<T>([n](T& t) { t.on_user_event(n); });
  }

  // --- Activation --------------------------------------------------------
  void deactivate(InstanceId id);
  void activate(InstanceId id);
  // Deactivates the instances (matching `filter`, all when empty) whose
  // bounding box lies inside the rectangle (or outside when !inside).
  void deactivate_region(double left, double top, double w, double h, bool inside,
                         const InstanceFilter& filter = {});
  void activate_region(double left, double top, double w, double h, bool inside,
                       const InstanceFilter& filter = {});
  void deactivate_all(const InstanceFilter& filter = {});
  void activate_all(const InstanceFilter& filter = {});

  // --- Rooms -------------------------------------------------------------
  // Enters a room at once (the first room; tests).
  bool start_room(const std::string& name);
  // Asks for a room change; it takes effect at the end of the frame.
  void goto_room(const std::string& name);
  void restart_room();
  const std::string& room_name() const { return room_.name; }
  const std::string& pending_room() const { return pending_room_; }
  int room_width() const { return room_.width; }
  int room_height() const { return room_.height; }
  void set_room_size(int w, int h);
  int room_speed() const { return room_.speed; }
  void set_room_speed(int fps);
  RoomDef& room() { return room_; }

  // --- View, render surface and GUI layer ---------------------------------
  View& view() { return room_.view; }
  const View& view() const { return room_.view; }
  void set_surface_size(int w, int h);
  int surface_width() const { return surface_w_; }
  int surface_height() const { return surface_h_; }
  void set_gui_size(double w, double h);
  double gui_width() const { return gui_w_; }
  double gui_height() const { return gui_h_; }
  // GUI units to room units through the view (no tilt).
  double gui_to_room_x(double gx) const;
  double gui_to_room_y(double gy) const;
  double room_to_gui_x(double rx) const;
  double room_to_gui_y(double ry) const;

  // --- Tiles and backgrounds ----------------------------------------------
  // Tiles change only through these calls (the drawing order is kept
  // between them).
  int64_t tile_add(Tile tile);
  const std::vector<Tile>& tiles() const { return room_.tiles; }
  bool tile_delete(int64_t id);
  // Deletes the tiles of one depth under a room point; returns how many.
  int tile_delete_at(double x, double y, double depth);
  const Tile* tile_at(double x, double y, double depth) const;
  void tiles_clear();
  BackgroundLayer& background(int layer) { return room_.backgrounds.at(static_cast<size_t>(layer)); }

  // --- The frame -----------------------------------------------------------
  // Runs one whole frame that lasted `dt_seconds`.
  void frame(double dt_seconds);
  uint64_t frame_number() const { return frame_; }
  // The frame that is running, or the last one run when called between
  // frames (tests, drivers): what "this frame" means to a handler.
  int64_t current_frame() const { return in_frame_ ? static_cast<int64_t>(frame_) : static_cast<int64_t>(frame_) - 1; }
  // Duration of the last frame in microseconds.
  double last_frame_us() const { return last_frame_us_; }

  Input& input() { return input_; }
  const Input& input() const { return input_; }
  // Pointer position in room units.
  double pointer_room_x(int i = 0) const { return gui_to_room_x(input_.pointer(i).gui_x); }
  double pointer_room_y(int i = 0) const { return gui_to_room_y(input_.pointer(i).gui_y); }

  void set_gfx(Gfx* gfx) { gfx_ = gfx; }
  Gfx* gfx() const { return gfx_; }
  // Headless runs: asynchronous work completes at frame boundaries.
  void set_deterministic(bool on) { deterministic_ = on; }
  bool deterministic() const { return deterministic_; }

  // A hook run at the end of every frame, after the room change (drivers:
  // screenshots, scripted steps).
  std::function<void(Runtime&)> on_frame_end;

 private:
  void adopt(std::unique_ptr<Instance> inst, double x, double y, double depth);
  std::vector<Instance*> snapshot() const;
  std::vector<Instance*> draw_order() const;
  void enter_room(const RoomDef& def);
  void leave_room();
  void free_dead();

  void run_begin_step();
  void run_timers();
  void run_input();
  void run_step();
  void run_motion();
  void run_collisions();
  void run_end_step();
  void run_animation();
  void run_view_edges();
  void run_draw();
  void run_backgrounds(bool foreground);
  // The visible tiles in drawing order (deepest first, room order among
  // equal depths), kept until the tiles change.
  const std::vector<const Tile*>& tile_draw_order();
  void deliver_async();

  std::vector<std::unique_ptr<Instance>> instances_;
  std::unordered_map<InstanceId, Instance*> by_id_;
  RoomDef room_;
  std::vector<const Tile*> tile_order_;
  bool tile_order_stale_ = true;
  // The tile list the order was made for, so a change made past the tile
  // calls (through room()) is noticed too.
  const Tile* tile_order_data_ = nullptr;
  size_t tile_order_count_ = 0;
  std::string pending_room_;
  bool pending_restart_ = false;
  int surface_w_ = 640, surface_h_ = 480;
  double gui_w_ = 640, gui_h_ = 480;
  uint64_t frame_ = 0;
  uint64_t next_order_ = 0;
  double last_frame_us_ = 1e6 / 60.0;
  Input input_;
  Gfx* gfx_ = nullptr;
  bool deterministic_ = false;
  bool in_frame_ = false;
  Runtime* previous_ = nullptr;
};

// The current runtime (shorthand used all over the game).
inline Runtime& rt() { return Runtime::current(); }

// Next id for instances, tiles and the like: unique for the whole run.
int64_t next_unique_id();

}  // namespace plat
