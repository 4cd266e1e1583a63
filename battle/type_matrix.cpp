#include "battle/type_matrix.h"

#include <array>
#include <cstddef>
#include <string>

#include "battle/elements.h"
#include "battle/state.h"
#include "frame/keyed_map.h"
#include "platform/containers.h"

namespace battle {

namespace {

using Row = std::array<double, kMatrixElements>;

// Rows attack, columns defend, both in element order water .. dragon. Every
// row holds one x3, three x2, three x0.5 and either one -0.5 (the first four
// elements heal one foe) or one 0 (the rest leave one foe immune).
constexpr std::array<Row, kMatrixElements> kMatrix = {{
    //  wat  fire earth wind grass plas steam cosm cryst numen necr drag
    {1, 3, 0.5, 1, 0.5, 1, 0.5, 2, 2, 1, -0.5, 2},  // water
    {0.5, 1, 1, 3, 2, 0.5, 0.5, 1, 2, -0.5, 2, 1},  // fire
    {3, 1, 1, 0.5, 0.5, 2, 1, 0.5, -0.5, 2, 1, 2},  // earth
    {1, 0.5, 3, 1, 1, 0.5, 2, 0.5, 1, 2, 2, -0.5},  // wind
    {2, 0, 2, 1, 1, 1, 0.5, 3, 0.5, 1, 0.5, 2},     // grass
    {1, 2, 0, 2, 1, 1, 3, 0.5, 1, 0.5, 2, 0.5},     // plasma
    {2, 2, 1, 0, 3, 0.5, 1, 1, 2, 0.5, 0.5, 1},     // steam
    {0, 1, 2, 2, 0.5, 3, 1, 1, 0.5, 2, 1, 0.5},     // cosmos
    {0.5, 0.5, 1, 1, 2, 1, 0, 2, 2, 1, 3, 0.5},     // crystal
    {1, 1, 0.5, 0.5, 1, 2, 2, 0, 1, 2, 0.5, 3},     // numen
    {1, 0.5, 1, 0.5, 2, 0, 2, 1, 0.5, 3, 2, 1},     // necros
    {0.5, 1, 0.5, 1, 0, 2, 1, 2, 3, 0.5, 1, 2},     // dragon
}};

constexpr double kNeutral = 1;

std::string pair_key(int attacking, int defending) {
  return std::to_string(attacking) + "_" + std::to_string(defending);
}

}  // namespace

void type_matrix_create() {
  plat::map_destroy(state().kind_comp_map);
  state().kind_comp_map = plat::map_create();
  for (int a = 0; a < kMatrixElements; ++a)
    for (int d = 0; d < kMatrixElements; ++d) {
      const double m = kMatrix[static_cast<size_t>(a)][static_cast<size_t>(d)];
      if (m != kNeutral) frame::zl_map_add(state().kind_comp_map, pair_key(a, d), m);
    }
}

double type_get_bonus(int attacking, int defending) {
  return frame::zl_map_find(state().kind_comp_map, pair_key(attacking, defending), kNeutral).real();
}

}  // namespace battle
