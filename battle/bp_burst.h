#pragma once
#include "battle/bp_particle.h"
#include "platform/runtime.h"

namespace battle {

// What is left where a piece breaks or pops: it plays its image once and is
// gone. Each kind names its image and how fast it plays.
class BP_Burst : public BP_Particle {
 public:
  ZL_KIND(BP_Burst)

  void on_step() override;
  void on_animation_end() override;

 protected:
  // Takes its image and starts playing it.
  void start_burst(const char* image, double frames_per_unit);

 private:
  double rate_ = 0;
};

// Makes a burst of kind T at a place and depth.
template <class T>
T* burst_at(double x, double y, double depth) {
  T* b = plat::rt().create<T>(x, y);
  b->depth = depth;
  return b;
}

}  // namespace battle
