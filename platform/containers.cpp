/*
 * Keeps maps, lists and stacks that callers name by integer id, where maps and lists can own
 * further maps and lists. A child is stored as its id in an ordinary value with a kind beside it.
 * Removing, overwriting or clearing that slot destroys the child through the registry, and the
 * child's own children follow. Before a child is stored, can_adopt walks down from it to keep
 * ownership free of cycles. Larger maps also carry a hash index over their ordered entries, which
 * must change in step with them.
 */
#include "platform/containers.h"

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>

#include "platform/random.h"

namespace plat {

namespace {

// Holding containers by pointer keeps their addresses fixed when the table grows, so a pointer
// from map_get outlives the creation of other containers and ends only with its own.
template <typename T>
using Registry = std::unordered_map<int, std::unique_ptr<T>>;

// The three registries live together and are never destroyed: containers
// still alive at exit may own children in another registry, so no registry
// may go away before the others (the process's end frees the memory).
struct Registries {
  Registry<KeyedMap> maps;
  Registry<ValueList> lists;
  Registry<ValueStack> stacks;
};
Registries& registries() {
  static Registries* r = new Registries;
  return *r;
}
Registry<KeyedMap>& maps() { return registries().maps; }
Registry<ValueList>& lists() { return registries().lists; }
Registry<ValueStack>& stacks() { return registries().stacks; }

// Shared by all three kinds, so an id names at most one container ever.
int next_id() {
  // Ids start at 0, which leaves -1 free to mean no container. containers_reset does not restart
  // the counter, so an old id stays dead.
  static int counter = 0;
  return counter++;
}

template <typename T>
int create_in(Registry<T>& reg) {
  int id = next_id();
  reg.emplace(id, std::make_unique<T>());
  return id;
}

template <typename T>
T* get_in(Registry<T>& reg, int id) {
  auto it = reg.find(id);
  return it == reg.end() ? nullptr : it->second.get();
}

// The container leaves the registry before it is freed, so the destruction of
// its children never sees it half-destroyed.
template <typename T>
void destroy_in(Registry<T>& reg, int id) {
  // An unknown id extracts an empty node, so destroying a container a second time does nothing.
  auto node = reg.extract(id);
}

// The number alone does not show that it is an id; the ChildKind stored beside it does.
int child_id(const Value& v) { return static_cast<int>(v.real()); }

// ChildKind::None matches neither line, so plain values pass through untouched.
void destroy_child(ChildKind kind, const Value& v) {
  if (kind == ChildKind::Map) map_destroy(child_id(v));
  if (kind == ChildKind::List) list_destroy(child_id(v));
}

// Whatever is not Map is looked up as a list, so callers must rule out None first.
bool child_alive(ChildKind kind, int id) {
  return kind == ChildKind::Map ? map_exists(id) : list_exists(id);
}

// Whether `target` is the container (kind, id) or one of its descendants.
// Storing such a child would make a container own itself.
bool reaches(ChildKind kind, int id, const void* target, std::unordered_set<const void*>& seen) {
  const void* here = kind == ChildKind::Map ? static_cast<const void*>(map_get(id))
                                            : static_cast<const void*>(list_get(id));
  // A dead id ends the walk here. The seen set makes a container reached by two paths be searched
  // once.
  if (!here || !seen.insert(here).second) return false;
  if (here == target) return true;
  auto visit = [&](ChildKind k, const Value& v) {
    return k != ChildKind::None && reaches(k, child_id(v), target, seen);
  };
  if (kind == ChildKind::Map) {
    for (const auto& e : map_get(id)->entries())
      if (visit(e.child, e.value)) return true;
  } else {
    for (const auto& s : list_get(id)->slots())
      if (visit(s.child, s.value)) return true;
  }
  return false;
}

// A child may be stored when it is alive and does not own the container
// that stores it.
bool can_adopt(ChildKind kind, int id, const void* parent) {
  // For example, when map A owns list B, storing A in B walks from A to B, meets the parent and is
  // refused. Storing A in itself is refused at the first step.
  std::unordered_set<const void*> seen;
  return child_alive(kind, id) && !reaches(kind, id, parent, seen);
}

// A child can be destroyed directly by its id while its slot remains in the parent. Such a slot
// yields -1 instead of the stale id.
int live_child(ChildKind want, ChildKind have, const Value& v) {
  if (have != want) return -1;
  int id = child_id(v);
  return child_alive(want, id) ? id : -1;
}

// Numbers sort before strings, and strings compare as text: 10, 9, "2", "10" becomes 9, 10, "10",
// "2".
bool value_less(const Value& a, const Value& b) {
  if (a.is_string() != b.is_string()) return b.is_string();
  if (a.is_string()) return a.str() < b.str();
  return a.real() < b.real();
}

}  // namespace

// ---- KeyedMap ----

KeyedMap::~KeyedMap() { clear(); }

namespace {

// Maps up to this many entries have no index: a scan of a few keys is
// quicker than hashing one.
constexpr std::size_t kScannedEntries = 8;

std::size_t key_hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

}  // namespace

// Finds the key's slot, or the empty slot where it belongs, by stepping on from its hash. A slot
// holds an entry's position plus one, so 0 means empty. The index must not be empty, its size must
// be a power of two for the mask to work, and it needs a free slot or the search for an absent key
// would not end.
std::size_t KeyedMap::slot_of(std::string_view key) const {
  const std::size_t mask = index_.size() - 1;
  for (std::size_t i = key_hash(key) & mask;; i = (i + 1) & mask) {
    const uint32_t at = index_[i];
    if (at == 0 || entries_[at - 1].key == key) return i;
  }
}

std::ptrdiff_t KeyedMap::position(std::string_view key) const {
  if (index_.empty()) {
    for (std::size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].key == key) return static_cast<std::ptrdiff_t>(i);
    return -1;
  }
  const uint32_t at = index_[slot_of(key)];
  return at == 0 ? -1 : static_cast<std::ptrdiff_t>(at) - 1;
}

// Sizes the index to at least four slots per entry. The ninth entry needs 36, so 32 doubles to 64;
// that lasts until the 33rd entry, which needs 132 and gets 256.
void KeyedMap::rebuild_index() {
  index_.clear();
  if (entries_.size() <= kScannedEntries) return;
  std::size_t size = 32;
  while (size < entries_.size() * 4) size *= 2;
  index_.assign(size, 0);
  for (std::size_t i = 0; i < entries_.size(); ++i) index_[slot_of(entries_[i].key)] = static_cast<uint32_t>(i + 1);
}

// Empties a slot without leaving a marker, by pulling later entries of the same run back into the
// hole. A plain 0 would cut the run, and keys beyond it would no longer be found. The keys are
// hashed again here, so entries_ must still be unchanged.
void KeyedMap::free_slot(std::size_t slot) {
  const std::size_t mask = index_.size() - 1;
  std::size_t hole = slot;
  for (std::size_t i = (hole + 1) & mask; index_[i] != 0; i = (i + 1) & mask) {
    const std::size_t home = key_hash(entries_[index_[i] - 1].key) & mask;
    // The entry at i may fill the hole unless its home lies after the hole
    // (cyclically) up to i itself.
    const bool stays = hole <= i ? hole < home && home <= i : hole < home || home <= i;
    if (stays) continue;
    index_[hole] = index_[i];
    hole = i;
  }
  index_[hole] = 0;
}

void KeyedMap::put(std::string_view key, Value value, ChildKind child) {
  const std::ptrdiff_t pos = position(key);
  if (pos < 0) {
    entries_.push_back(MapEntry{std::string(key), std::move(value), child});
    // An unindexed map has index size 0, so this branch runs on each insertion and rebuild_index
    // decides whether an index is due. Otherwise it keeps the index at most half full.
    if (entries_.size() * 2 > index_.size())
      rebuild_index();
    else
      index_[slot_of(key)] = static_cast<uint32_t>(entries_.size());
    return;
  }
  MapEntry& slot = entries_[static_cast<std::size_t>(pos)];
  // The old value is moved out first and its child destroyed last, when the entry already holds
  // the new value.
  MapEntry old{std::string(), std::move(slot.value), slot.child};
  slot.value = std::move(value);
  slot.child = child;
  // Storing the same child under its key again must not destroy it, or the entry would keep the id
  // of a container just freed.
  bool same_child = old.child == child && child != ChildKind::None && old.value == slot.value;
  if (!same_child) destroy_child(old.child, old.value);
}

void KeyedMap::set(std::string_view key, Value value) { put(key, std::move(value), ChildKind::None); }

// An existing entry, with any child it owns, is left as it was.
bool KeyedMap::add(std::string_view key, Value value) {
  if (contains(key)) return false;
  put(key, std::move(value), ChildKind::None);
  return true;
}

// The pointer leads into the entries vector, so it holds only until the map is next changed.
const MapEntry* KeyedMap::entry(std::string_view key) const {
  const std::ptrdiff_t pos = position(key);
  return pos < 0 ? nullptr : &entries_[static_cast<std::size_t>(pos)];
}

const Value* KeyedMap::find(std::string_view key) const {
  const MapEntry* e = entry(key);
  return e ? &e->value : nullptr;
}

Value KeyedMap::find_or(std::string_view key, const Value& fallback) const {
  const Value* v = find(key);
  return v ? *v : fallback;
}

bool KeyedMap::contains(std::string_view key) const { return entry(key) != nullptr; }

bool KeyedMap::erase(std::string_view key) {
  const std::ptrdiff_t found = position(key);
  if (found < 0) return false;
  const auto pos = static_cast<std::size_t>(found);
  if (!index_.empty()) {
    // Must come before the entry is moved out, since both the lookup and the closing of the hole
    // read the keys in entries_.
    free_slot(slot_of(key));
    // The entries after it move up one place.
    for (uint32_t& at : index_)
      if (at > pos + 1) --at;
  }
  // Erasing position 2, stored as 3, has by now turned a stored 4 into 3, which matches the vector
  // once it closes up.
  MapEntry gone = std::move(entries_[pos]);
  entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(pos));
  // Back at eight entries the map is scanned again; a later ninth entry builds a new index.
  if (entries_.size() <= kScannedEntries) index_.clear();
  destroy_child(gone.child, gone.value);
  return true;
}

// The entries are swapped out first, so the map is already empty while its children are being
// destroyed.
void KeyedMap::clear() {
  std::vector<MapEntry> gone;
  gone.swap(entries_);
  index_.clear();
  for (const auto& e : gone) destroy_child(e.child, e.value);
}

std::vector<std::string> KeyedMap::keys() const {
  std::vector<std::string> out;
  out.reserve(entries_.size());
  for (const auto& e : entries_) out.push_back(e.key);
  return out;
}

// A refused child leaves both the map and the child as they were.
bool KeyedMap::set_child_map(std::string_view key, int id) {
  if (!can_adopt(ChildKind::Map, id, this)) return false;
  put(key, Value(id), ChildKind::Map);
  return true;
}

bool KeyedMap::set_child_list(std::string_view key, int id) {
  if (!can_adopt(ChildKind::List, id, this)) return false;
  put(key, Value(id), ChildKind::List);
  return true;
}

int KeyedMap::child_map(std::string_view key) const {
  const MapEntry* e = entry(key);
  return e ? live_child(ChildKind::Map, e->child, e->value) : -1;
}

int KeyedMap::child_list(std::string_view key) const {
  const MapEntry* e = entry(key);
  return e ? live_child(ChildKind::List, e->child, e->value) : -1;
}

// ---- ValueList ----

ValueList::~ValueList() { clear(); }

void ValueList::push_back(Value value) { slots_.push_back(ListSlot{std::move(value)}); }

// A position equal to the size is allowed and appends.
bool ValueList::insert(int pos, Value value) {
  if (pos < 0 || pos > size()) return false;
  slots_.insert(slots_.begin() + pos, ListSlot{std::move(value)});
  return true;
}

// The slot leaves the list before its child is destroyed, so the list no longer names a container
// that is going away.
bool ValueList::erase(int pos) {
  if (!in_range(pos)) return false;
  ListSlot gone = std::move(slots_[static_cast<std::size_t>(pos)]);
  slots_.erase(slots_.begin() + pos);
  destroy_child(gone.child, gone.value);
  return true;
}

bool ValueList::set(int pos, Value value) {
  if (!in_range(pos)) return false;
  ListSlot gone = std::exchange(slots_[static_cast<std::size_t>(pos)], ListSlot{std::move(value)});
  destroy_child(gone.child, gone.value);
  return true;
}

Value ValueList::at(int pos) const {
  return in_range(pos) ? slots_[static_cast<std::size_t>(pos)].value : Value();
}

// Only values are compared, so a child's slot matches the number of its id.
int ValueList::find_index(const Value& value) const {
  for (int i = 0; i < size(); ++i)
    if (slots_[static_cast<std::size_t>(i)].value == value) return i;
  return -1;
}

void ValueList::clear() {
  std::vector<ListSlot> gone;
  gone.swap(slots_);
  for (const auto& s : gone) destroy_child(s.child, s.value);
}

// Whole slots are moved, so a child's kind stays with its id, and equal values keep their order.
void ValueList::sort() {
  std::stable_sort(slots_.begin(), slots_.end(),
                   [](const ListSlot& a, const ListSlot& b) { return value_less(a.value, b.value); });
}

// Works from the end, swapping each slot with one picked by rng, which must give an index from 0
// to i. The same draws on the same list give the same order.
void ValueList::shuffle(Random& rng) {
  for (int i = size() - 1; i > 0; --i) {
    auto j = static_cast<std::size_t>(rng.integer(i));
    std::swap(slots_[static_cast<std::size_t>(i)], slots_[j]);
  }
}

bool ValueList::push_child_map(int id) {
  if (!can_adopt(ChildKind::Map, id, this)) return false;
  slots_.push_back(ListSlot{Value(id), ChildKind::Map});
  return true;
}

bool ValueList::push_child_list(int id) {
  if (!can_adopt(ChildKind::List, id, this)) return false;
  slots_.push_back(ListSlot{Value(id), ChildKind::List});
  return true;
}

int ValueList::child_map(int pos) const {
  if (!in_range(pos)) return -1;
  const ListSlot& s = slots_[static_cast<std::size_t>(pos)];
  return live_child(ChildKind::Map, s.child, s.value);
}

int ValueList::child_list(int pos) const {
  if (!in_range(pos)) return -1;
  const ListSlot& s = slots_[static_cast<std::size_t>(pos)];
  return live_child(ChildKind::List, s.child, s.value);
}

// ---- ValueStack ----

Value ValueStack::pop() {
  // An empty stack gives a default Value and stays empty.
  if (items_.empty()) return Value();
  Value v = std::move(items_.back());
  items_.pop_back();
  return v;
}

Value ValueStack::top() const { return items_.empty() ? Value() : items_.back(); }

// ---- Registry ----

int map_create() { return create_in(maps()); }
void map_destroy(int id) { destroy_in(maps(), id); }
bool map_exists(int id) { return map_get(id) != nullptr; }
KeyedMap* map_get(int id) { return get_in(maps(), id); }

int list_create() { return create_in(lists()); }
void list_destroy(int id) { destroy_in(lists(), id); }
bool list_exists(int id) { return list_get(id) != nullptr; }
ValueList* list_get(int id) { return get_in(lists(), id); }

int stack_create() { return create_in(stacks()); }
void stack_destroy(int id) { destroy_in(stacks(), id); }
bool stack_exists(int id) { return stack_get(id) != nullptr; }
ValueStack* stack_get(int id) { return get_in(stacks(), id); }

// Children are counted too, since each has its own place in a registry.
std::size_t containers_alive() { return maps().size() + lists().size() + stacks().size(); }

// The old registries are freed on return, when the live ones are already empty. A parent's call to
// destroy its child then finds nothing, and the child is freed once, by the old registry that
// holds it.
void containers_reset() {
  // Moved out first: freeing a container destroys its children through the
  // registry, which must not be the one being cleared.
  Registry<KeyedMap> old_maps;
  Registry<ValueList> old_lists;
  Registry<ValueStack> old_stacks;
  old_maps.swap(maps());
  old_lists.swap(lists());
  old_stacks.swap(stacks());
}

}  // namespace plat
