#pragma once
#include <optional>
#include <string>

#include "platform/value.h"

namespace plat {
class ValueList;
}

// The flat records of the save files: one string-keyed map per line, with
// lists flattened into a count key and one key per element, and whole maps
// embedded as their own JSON text. Counts read from a file are loop bounds
// the file controls, so every reader caps them: by the size of the table it
// fills, or by the number of keys the decoded line holds.

namespace startup {

// A map made for one line and destroyed with the scope.
class LineRecord {
 public:
  // A new empty record.
  LineRecord();
  // Takes ownership of a decoded map (-1 for none).
  explicit LineRecord(int map_id) : id_(map_id) {}
  LineRecord(const LineRecord&) = delete;
  LineRecord& operator=(const LineRecord&) = delete;
  ~LineRecord();

  // The map's id, -1 when the line did not decode.
  int id() const { return id_; }
  // Whether a map is held.
  bool decoded() const { return id_ >= 0; }

 private:
  int id_;
};

// The number of keys a record holds (0 for no map): the most elements a
// list stored in it can really have.
int record_keys(int record);

// Inserts or replaces a record value.
void zl_gs_map_add(int record, const std::string& key, const plat::Value& value);
// The stored record value, or the default when the key is absent.
plat::Value zl_gs_map_load(int record, const std::string& key, const plat::Value& def);
// The stored record value, or nullopt when the key is absent.
std::optional<plat::Value> zl_gs_map_find(int record, const std::string& key);
// The stored value as a real; a text or an absent key gives the default.
double zl_gs_map_load_real(int record, const std::string& key, double def);

// A real as an int: to the nearest whole number, halves to even, held
// within the int range (a file may hold any number).
int whole_int(double v);

// The list emptied, created first when the id names no list.
plat::ValueList& emptied_list(int& list);

// Writes the list as "<count_key>" and "<prefix><i>" for every element.
void save_list(int record, const std::string& count_key, const std::string& prefix, int list);
// Empties the list (creating it when missing) and appends the elements 0
// to count - 1, each "<prefix><i>" or the default. The count is capped by
// the number of keys in the record. Rounded lists take every element to
// the nearest whole number.
void load_list(int record, const std::string& count_key, const std::string& prefix, int& list,
               double element_default, bool rounded);
// The stored count, 0 when absent, capped to 0..limit.
int load_count(int record, const std::string& count_key, int limit);

// Stores the map as one text value holding its JSON.
void save_embedded_map(int record, const std::string& key, int map);
// Replaces the map with the one decoded from the embedded text, or with a
// new empty map when the key is absent or its text does not decode.
void load_embedded_map(int record, const std::string& key, int& map);
// Destroys the map held and takes the new one in its place.
void replace_map(int& map, int new_map);

}  // namespace startup
