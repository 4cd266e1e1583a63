#pragma once
#include <array>
#include <cstdint>
#include <string>

#include "platform/async.h"
#include "platform/value.h"

namespace plat {

class Runtime;
struct Sprite;

// Instance ids are unique for the whole run and never reused; -1 is "none".
using InstanceId = int64_t;
constexpr InstanceId kNoone = -1;

// Declares an object kind's name; put it in the public part of every class
// that a room file, a query by name or a test refers to.
#define ZL_KIND(Name)                                          \
  static constexpr const char* kKindName = #Name;              \
  const char* kind_name() const override { return kKindName; }

// One object of the game. A kind is a C++ class; a parent kind is a base
// class, so handlers are inherited. The runtime owns every instance and
// calls the handlers below; a handler left alone does nothing (except
// on_draw, which draws the instance's sprite).
class Instance {
 public:
  virtual ~Instance() = default;
  Instance() = default;
  Instance(const Instance&) = delete;
  Instance& operator=(const Instance&) = delete;

  virtual const char* kind_name() const { return "Instance"; }

  // Handlers, in the order a frame runs them.
  virtual void on_create() {}
  virtual void on_destroy() {}
  virtual void on_room_start() {}
  virtual void on_room_end() {}
  virtual void on_begin_step() {}
  virtual void on_alarm(int timer) {}
  virtual void on_global_press() {}
  virtual void on_global_hold() {}
  virtual void on_global_release() {}
  // The pointer went down / up over this instance's hit area (room space).
  virtual void on_press() {}
  virtual void on_release() {}
  // The pointer left the hit area while held over it.
  virtual void on_pointer_leave() {}
  virtual void on_step() {}
  virtual void on_collision(Instance& other) {}
  virtual void on_end_step() {}
  virtual void on_animation_end() {}
  // The end of the path being followed was reached.
  virtual void on_path_end() {}
  // The instance's bounds cross an edge of the view this frame.
  virtual void on_view_edge() {}
  virtual void on_draw_begin() {}
  virtual void on_draw();
  virtual void on_draw_gui_begin() {}
  virtual void on_draw_gui() {}
  // Custom events 0 to 15; 10 is the command handler of controllers.
  virtual void on_user_event(int n) {}
  // Finished asynchronous work (HTTP answers, file completions).
  virtual void on_async(const AsyncEvent& ev) {}
  // A field given to this instance by a room file ("fields" of a placed
  // instance); unknown names are ignored.
  virtual void set_field(const std::string& name, const Value& value) {}

  // Collisions: only instances that seek them are tested, each against
  // every other active instance whose kind it accepts.
  virtual bool seeks_collisions() const { return false; }
  virtual bool collides_with(const Instance& other) const { return false; }

  // Begin-step order: lower runs first (the frame clock, then the soft
  // alarms, then everything else in creation order).
  virtual int begin_step_priority() const { return 0; }

  // Draws the sprite with the instance's own transform.
  void draw_self() const;

  // Identity, set by the runtime.
  InstanceId id = kNoone;
  uint64_t creation_order = 0;

  // Placement and motion; the runtime moves an instance by its speed and
  // direction (degrees, counter-clockwise, 0 to the right) after the step.
  double x = 0, y = 0, xstart = 0, ystart = 0, xprevious = 0, yprevious = 0;
  double speed = 0, direction = 0;
  double depth = 0;
  bool visible = true;
  bool persistent = false;

  // Appearance. image_speed is frames advanced per frame.
  const Sprite* sprite_index = nullptr;
  const Sprite* mask_index = nullptr;  // hit area; the sprite when null
  double image_index = 0, image_speed = 1;
  double image_xscale = 1, image_yscale = 1, image_angle = 0, image_alpha = 1;
  uint32_t image_blend = 0xFFFFFF;  // 0xRRGGBB multiplied into the sprite

  // Frame timers 0 to 11, counted in frames; -1 is off.
  std::array<int, 12> alarm{-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1};

  // Every instance can take a command: whoever answers writes it here and
  // runs custom event 10.
  Value valueReturn;

  // Following a path (see platform/path.h): the runtime moves the
  // instance along it by path_speed units per frame, scaled by the speed
  // factor of the path where it is.
  enum class PathEnd { Stop, Restart, Continue, Reverse };
  void path_start(int path, double speed, PathEnd end, bool absolute);
  void path_end();
  int path_index = -1;
  double path_position = 0, path_speed = 0;
  PathEnd path_endaction = PathEnd::Stop;
  double path_xoffset = 0, path_yoffset = 0;

  // Bounding box in room space from the mask, scale and rotation.
  struct Box {
    double left = 0, top = 0, right = 0, bottom = 0;
  };
  bool has_mask() const { return (mask_index ? mask_index : sprite_index) != nullptr; }
  Box bbox() const;
  // True when the room point lies on the hit area (precise masks count
  // only opaque pixels).
  bool point_inside(double px, double py) const;

  bool is_active() const { return active_ && !dead_; }
  bool is_dead() const { return dead_; }

 private:
  friend class Runtime;
  bool active_ = true;
  bool dead_ = false;
  bool pointer_over_ = false;  // held press currently over the hit area
};

}  // namespace plat
