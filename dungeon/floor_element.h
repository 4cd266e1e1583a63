#pragma once
#include "platform/instance.h"

namespace dungeon {

// The parent of every object lying on a dungeon floor: it stands on a cell
// centre, is drawn in front of what stands higher up, fades in and, once
// taken, fades out and goes. Its number among the floor's objects of its
// kind names its keys in the floor's objects record.
class DO_DungeonElement : public plat::Instance {
 public:
  ZL_KIND(DO_DungeonElement)
  // Opacity change of a fade per 1/60 s.
  static constexpr double kFadeSpeed = 0.1;
  // Custom events: fade out (and go once taken), fade in.
  static constexpr int kFadeOutEvent = 0;
  static constexpr int kFadeInEvent = 1;

  int map_id = -1;
  int map_added = 0;    // seen, so counted on the minimap
  int enabled_add = 0;  // seeing is armed once the floor is ready
  int toDie = 0;        // taken: it fades out and is destroyed

  void on_create() override;
  void on_step() override;
  void on_end_step() override;
  void on_user_event(int n) override;
  void on_draw() override { draw_on_cell(); }

  // Whether it fades away while the walker or a monster stands over it
  // (monsters and chromacrystals do not).
  virtual bool fades_under_figures() const;
  // The walker touches it this frame (their shapes overlap).
  virtual void on_walker_contact(class objDungeonChara& walker) {}

 protected:
  // Draws the current sprite with its top-left corner on the cell's corner
  // (the floor objects' images fill one cell from there).
  void draw_on_cell() const;

 private:
  // +1 fading in, -1 fading out: the last request of a frame holds.
  double fade_dir_ = 1;
};

// The depth that draws what stands lower in the room in front.
double floor_depth(double y);
// Whether two floor figures standing at these room points overlap: their
// shapes are boxes of most of a cell round their centres.
bool floor_shapes_overlap(double ax, double ay, double bx, double by);

}  // namespace dungeon
