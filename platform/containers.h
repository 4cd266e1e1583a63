#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/value.h"

// The game keeps its maps, lists and stacks in one registry and passes them
// around as numeric ids (-1 for none), so a stale or unknown id must always be
// harmless: lookups give nullptr, destruction of it does nothing. Ids are
// never reused within a run, so a stale id never reaches a newer container.
// The registry belongs to the game thread.

namespace plat {

class Random;

// What a map entry or list element holds besides its plain value: nothing,
// or the id of a nested map or list it owns (destroyed with it, and written
// nested in JSON).
enum class ChildKind { None, Map, List };

// One map entry, in insertion order.
struct MapEntry {
  std::string key;
  Value value;
  ChildKind child = ChildKind::None;
};

// A string-keyed map of Values that iterates in insertion order with
// constant-time lookup. Replacing or erasing an entry that owns a child
// destroys the child.
class KeyedMap {
 public:
  // An empty container; the registry makes them, and they are never copied,
  // since two copies would own the same children.
  KeyedMap() = default;
  KeyedMap(const KeyedMap&) = delete;
  KeyedMap& operator=(const KeyedMap&) = delete;
  // Destroys the children it owns.
  ~KeyedMap();

  // Stores the value under the key, replacing any earlier one in place.
  void set(std::string_view key, Value value);
  // Stores the value only when the key is absent; true when it was added.
  bool add(std::string_view key, Value value);
  // The value under the key, or nullptr when it is missing.
  const Value* find(std::string_view key) const;
  // The value under the key, or the fallback when it is missing.
  Value find_or(std::string_view key, const Value& fallback) const;
  // Whether the key is present.
  bool contains(std::string_view key) const;
  // Removes the key; true when it was present.
  bool erase(std::string_view key);
  // Removes every entry.
  void clear();
  // The number of entries.
  std::size_t size() const { return entries_.size(); }
  // The keys in insertion order.
  std::vector<std::string> keys() const;
  // Every entry in insertion order.
  const std::vector<MapEntry>& entries() const { return entries_; }

  // Stores an existing map or list under the key as an owned child; false
  // (and nothing stored) when the id names no container of that kind.
  bool set_child_map(std::string_view key, int child_id);
  bool set_child_list(std::string_view key, int child_id);
  // The id of the live child map or list stored under the key, or -1.
  int child_map(std::string_view key) const;
  int child_list(std::string_view key) const;

 private:
  void put(std::string_view key, Value value, ChildKind child);
  const MapEntry* entry(std::string_view key) const;
  // The position of the key's entry, or -1.
  std::ptrdiff_t position(std::string_view key) const;
  // The index slot holding the key's entry, or the empty slot where it
  // would go.
  std::size_t slot_of(std::string_view key) const;
  // Makes the index for every entry anew, large enough to grow into.
  void rebuild_index();
  // Empties an index slot, moving later entries of its probe run back so
  // every key stays reachable from its home slot.
  void free_slot(std::size_t slot);

  std::vector<MapEntry> entries_;
  // Small maps are searched entry by entry. Larger ones keep an
  // open-addressing index: a power-of-two table of entry positions plus
  // one (0 for an empty slot), probed linearly from the key's hash and at
  // most half full. It holds no copy of the keys, so adding an entry
  // stores its key once.
  std::vector<uint32_t> index_;
};

// One list element: a value and whether it owns a nested container.
struct ListSlot {
  Value value;
  ChildKind child = ChildKind::None;
};

// A list of Values. Positions outside the list read as the default Value and
// writes to them do nothing. Overwriting or erasing an element that owns a
// child destroys the child.
class ValueList {
 public:
  // An empty container; the registry makes them, and they are never copied,
  // since two copies would own the same children.
  ValueList() = default;
  ValueList(const ValueList&) = delete;
  ValueList& operator=(const ValueList&) = delete;
  // Destroys the children it owns.
  ~ValueList();

  // Appends a value.
  void push_back(Value value);
  // Inserts before pos (0..size); false when pos is outside that range.
  bool insert(int pos, Value value);
  // Removes the element at pos; false when there is none.
  bool erase(int pos);
  // Replaces the element at pos; false when there is none.
  bool set(int pos, Value value);
  // The element at pos, or Value{0} when pos is outside the list.
  Value at(int pos) const;
  // The first position holding an equal value, or -1.
  int find_index(const Value& value) const;
  // The number of elements.
  int size() const { return static_cast<int>(slots_.size()); }
  // Removes every element.
  void clear();
  // Sorts ascending, stable: reals first by value, then strings by bytes.
  void sort();
  // Shuffles with the given generator (one draw per element but the first).
  void shuffle(Random& rng);
  // Every element in order.
  const std::vector<ListSlot>& slots() const { return slots_; }

  // Appends an existing map or list as an owned child; false when the id
  // names no container of that kind.
  bool push_child_map(int child_id);
  bool push_child_list(int child_id);
  // The id of the live child map or list at pos, or -1.
  int child_map(int pos) const;
  int child_list(int pos) const;

 private:
  bool in_range(int pos) const { return pos >= 0 && pos < size(); }

  std::vector<ListSlot> slots_;
};

// A last-in first-out stack of Values; reading an empty one gives Value{0}.
class ValueStack {
 public:
  // Pushes a value on top.
  void push(Value value) { items_.push_back(std::move(value)); }
  // Removes and returns the top value.
  Value pop();
  // The top value, left in place.
  Value top() const;
  // The number of values.
  std::size_t size() const { return items_.size(); }
  // Whether the stack holds nothing.
  bool empty() const { return items_.empty(); }
  // Removes every value.
  void clear() { items_.clear(); }

 private:
  std::vector<Value> items_;
};

// Creates an empty map and returns its id.
int map_create();
// Destroys the map and the children it owns; unknown ids are ignored.
void map_destroy(int id);
// Whether the id names a live map.
bool map_exists(int id);
// The live map with that id, or nullptr.
KeyedMap* map_get(int id);

// Creates an empty list and returns its id.
int list_create();
// Destroys the list and the children it owns; unknown ids are ignored.
void list_destroy(int id);
// Whether the id names a live list.
bool list_exists(int id);
// The live list with that id, or nullptr.
ValueList* list_get(int id);

// Creates an empty stack and returns its id.
int stack_create();
// Destroys the stack; unknown ids are ignored.
void stack_destroy(int id);
// Whether the id names a live stack.
bool stack_exists(int id);
// The live stack with that id, or nullptr.
ValueStack* stack_get(int id);

// How many maps, lists and stacks are alive (leak checks in tests).
std::size_t containers_alive();
// Destroys every container (a fresh game, tests); ids keep counting upwards.
void containers_reset();

}  // namespace plat
