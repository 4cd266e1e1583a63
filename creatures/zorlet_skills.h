#pragma once

// A Zorlet's learned skills (skill ids in the order learned; the list only
// grows) and its equipped slots (each holds a POSITION in the learned list).

namespace creatures {

// The next skill the Zorlet can learn: the first entry of its stage lists
// (stage 0 up to its own) at or below its level that it has not learned;
// -1 when none.
int zorlet_get_skill_tolearn(int id);
// Learns a skill (once) and equips it while fewer than stage + 2 slots are used.
void zorlet_add_skill(int id, int skill);
// The number of slots in use; 0 when absent.
int zorlet_get_equiped_skills(int id);
// The learned position a slot holds; -1 when absent.
int zorlet_get_equiped_skill(int id, int slot);
// Puts a learned position into a used slot, or appends it as a new slot
// (slot below 0 or past the used ones) while under max(2, stage + 2) slots.
void zorlet_equip_skill(int id, int position, int slot);
// Empties a used slot and closes the gap; any other slot changes nothing.
void zorlet_equiped_skill_remove(int id, int slot);
// The first slot whose skill is that skill id; -1 when none.
int zorlet_equiped_skill_pos(int id, int skill);
// The first learned position holding that skill id; -1 when none.
int zorlet_skill_pos(int id, int skill);

}  // namespace creatures
