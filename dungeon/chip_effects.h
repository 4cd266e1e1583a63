#pragma once
#include "platform/instance.h"

namespace dungeon {

// The highlight of the 3 x 3 block round an opened empty box (GUI layer):
// fades in by 0.075 a frame, holds 20 units, fades out by 0.1 a frame and
// goes. Its width and height factors shrink it at the grid's edges.
class objCrystalArea : public plat::Instance {
 public:
  ZL_KIND(objCrystalArea)

  double gui_x = 0, gui_y = 0;
  double width_factor = 1, height_factor = 1;
  double alpha = 0;

  void on_step() override;
  void on_draw() override {}
  void on_draw_gui() override;

 private:
  enum class Phase { FadingIn, Holding, FadingOut };
  Phase phase_ = Phase::FadingIn;
  double held_ = 0;
};

// A crystal shard flying off and slowing down: one of two random frames at
// a random turn, its speed multiplied by its decay each frame, fading by
// 0.05 a unit and gone once clear. The kinds say where it is drawn.
class CrystalShard : public plat::Instance {
 public:
  ZL_KIND(CrystalShard)

  // Where it is (GUI or room units, by kind), its speed and direction in
  // degrees, and what is left of its speed each frame.
  double px = 0, py = 0;
  double shard_speed = 0, shard_direction = 0;
  double decay = 0.8;
  double alpha = 1;

  void on_create() override;
  void on_step() override;
  void on_draw() override {}

 protected:
  void draw_at(double x, double y) const;
};

// A shard of an opened box, on the GUI layer.
class objCrystalParticle : public CrystalShard {
 public:
  ZL_KIND(objCrystalParticle)
  void on_draw_gui() override { draw_at(px, py); }
};

// A shard of a chromacrystal breaking on the floor, in the room.
class objCrystalParticleDungeon : public CrystalShard {
 public:
  ZL_KIND(objCrystalParticleDungeon)
  void on_draw() override { draw_at(px, py); }
};

// Sends a box shard from a GUI point in a direction (degrees): speed
// 3 + random(2), keeping 0.8 of it a frame.
objCrystalParticle* crystal_particle_new(double gui_x, double gui_y, double direction, double depth);
// Sends a floor shard from a room point in a direction (degrees): speed
// 2 + random(2), keeping 0.7 of it a frame.
objCrystalParticleDungeon* crystal_particle_dungeon_new(double x, double y, double direction, double depth);

}  // namespace dungeon
