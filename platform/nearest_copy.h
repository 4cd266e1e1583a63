#pragma once
#include <cstdint>
#include <vector>

typedef union pixman_image pixman_image_t;
struct pixman_transform;
typedef struct pixman_transform pixman_transform_t;

// An a8r8g8b8 image put on another through an unturned scale and shift with
// nearest sampling (the world's picture on the output, every frame): each
// output column then takes one whole source column and each row one source
// row, so the copy is runs of whole pixels moved as memory. Which column
// and row pixman would take is learnt from pixman itself, by sampling two
// strips of numbered pixels under the same transform, so the result is the
// one its SRC composite gives, to the bit.
namespace plat {

class NearestCopy {
 public:
  // Puts what `src` shows under `t` (target to source, nearest filter, no
  // repeat: outside the source is clear) into the box (0, 0, w, h) of
  // `dst`. False, with nothing drawn, when the transform turns, shears or
  // projects, or either image is not a8r8g8b8.
  bool copy(pixman_image_t* src, pixman_image_t* dst, const pixman_transform_t& t, int w, int h);

 private:
  // A stretch of one output row: `count` pixels from source column `from`
  // on (-1: clear pixels).
  struct Run {
    int at = 0;
    int from = 0;
    int count = 0;
  };
  // Learns the columns and rows for a transform and sizes not seen last.
  void learn(const pixman_transform_t& t, int src_w, int src_h, int w, int h);

  std::vector<int32_t> key_;
  std::vector<Run> runs_;
  std::vector<int> rows_;
};

}  // namespace plat
