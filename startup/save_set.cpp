/*
 * Runs whole-set saves and loads by walking one table of save and load functions. Each pass starts
 * from a reset chain, which the table's functions advance in turn, and the profile at the end
 * compares or stores the result. A main save records its outcome in main_set_written_whole, which
 * decides whether the backup may be written.
 */
#include "startup/save_set.h"

#include <algorithm>
#include <array>

#include "startup/save_cache.h"
#include "startup/save_chain.h"
#include "startup/save_decor.h"
#include "startup/save_failed_notice.h"
#include "startup/save_festivals.h"
#include "startup/save_inventory.h"
#include "startup/save_io.h"
#include "startup/save_notifications.h"
#include "startup/save_profile.h"
#include "startup/save_rejected.h"
#include "startup/save_zorldex.h"
#include "startup/save_zorlets.h"
#include "startup/state.h"

namespace startup {

namespace {

// One file of the set, in chain order.
struct SetFile {
  bool (*save)(int bk, StagedFiles& set);
  int (*load)(int bk);
  // Whether its read result counts towards the set's.
  bool counts;
};

// Moving a row changes the chain value, so sets already on disk would be rejected. The profile
// stays last because its second line must cover the files before it.
constexpr std::array<SetFile, 7> kSaveSet = {{
    {zl_save_zorlets, zl_load_zorlets, true},
    {zl_save_decor, zl_load_decor, true},
    {zl_save_inventory, zl_load_inventory, true},
    {zl_save_zorldex, zl_load_zorldex, true},
    {zl_save_notifications, zl_load_notifications, false},
    {zl_save_festivals, zl_load_festivals, true},
    {zl_save_profile, zl_load_profile, true},
}};

bool write_set(int bk) {
  // A saved game rejected at the start is never overwritten unseen.
  if (!keep_rejected_sets()) return false;
  zl_chain_reset();
  StagedFiles set(bk);
  // all_of stops at the first failed save, and && then skips the cache and the commit.
  const bool whole =
      std::all_of(kSaveSet.begin(), kSaveSet.end(), [&](const SetFile& f) { return f.save(bk, set); }) &&
      zl_save_cache(set) && set.commit();
  zl_chain_reset();
  return whole;
}

bool save_or_notify(int bk) {
  const bool whole = write_set(bk);
  if (!whole) show_save_failed_notice();
  return whole;
}

int read_set(int bk) {
  zl_chain_reset();
  // One 0 from a counted file holds the minimum at 0, yet the loop goes on so the later files
  // still load.
  int result = 1;
  for (const SetFile& f : kSaveSet) {
    const int r = f.load(bk);
    if (f.counts) result = std::min(result, r);
  }
  zl_chain_reset();
  zl_load_cache();
  return result;
}

}  // namespace

bool zl_game_save_all() {
  const bool whole = save_or_notify(0);
  state().main_set_written_whole = whole;
  return whole;
}

// The flag starts out true, so a backup can be written before any main save of the session.
bool zl_game_save_all_bk() {
  // The failed main set has shown its notice already.
  if (!state().main_set_written_whole) return false;
  return save_or_notify(1);
}

int zl_game_load_all() { return read_set(0); }

int zl_game_load_all_bk() { return read_set(1); }

}  // namespace startup
