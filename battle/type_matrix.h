#pragma once

// The Type matrix: the damage multiplier of an attacking element against a
// defending one, kept in kind_comp_map under "<attacking>_<defending>".
// Only the pairs that differ from 1 are stored, so the plain element, eggs
// and any unknown code are neutral on either side.

namespace battle {

// Creates kind_comp_map with its 96 entries; a second call rebuilds it.
void type_matrix_create();
// The multiplier of the pair: 3, 2, 0.5, 0 (immune), -0.5 (the damage
// heals) or 1 when the pair has no entry.
double type_get_bonus(int attacking, int defending);

}  // namespace battle
