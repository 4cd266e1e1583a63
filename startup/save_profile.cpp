/*
 * Stages the profile as two lines, its JSON text and the resulting chain value, and on load lets
 * that value decide whether the profile is applied. Saving and loading both put the line's text
 * through the same chain step, so the values agree only if the files before it took the same steps
 * in the same order. The verdict stays in error_loading_saved_data_init, which keep_rejected_sets
 * reads before the next save.
 */
#include "startup/save_profile.h"

#include "platform/json.h"
#include "platform/rounding.h"
#include "startup/profile_fields.h"
#include "startup/save_chain.h"
#include "startup/save_lines.h"
#include "startup/save_record.h"
#include "startup/state.h"

namespace startup {

namespace {

// A profile without the key predates the versioned format.
constexpr double kUnversioned = 3;

}  // namespace

bool profile_accepted(std::optional<double> version, const std::optional<std::string>& stored_chain,
                      const std::string& running_chain) {
  if (!version) return false;
  if (stored_chain) return *stored_chain == running_chain;
  return *version < kFirstChainedVersion;
}

bool zl_save_profile(int bk, StagedFiles& set) {
  LineRecord record;
  zl_gs_map_add(record.id(), "game_version", kProfileVersion);
  profile_fields_write(record.id());
  const std::string text = plat::json_encode_map(record.id());
  zl_chain_profile_step(text);
  return stage_lines(set, save_file_name(kProfileFile, bk), {text, zl_chain_value()});
}

int zl_load_profile(int bk) {
  const auto lines = read_save_lines(save_file_name(kProfileFile, bk));
  if (!lines) return 0;
  // The raw line takes the step, not a re-encoded map, so the text hashed is the one that was
  // saved.
  zl_chain_profile_step(lines->front());
  LineRecord record(plat::json_decode_map(lines->front()));
  std::optional<double> version;
  // A missing or text version loads as 3, below 4, so it passes only when no second line follows.
  if (record.decoded()) version = plat::round_half_even(zl_gs_map_load_real(record.id(), "game_version", kUnversioned));
  std::optional<std::string> stored_chain;
  if (lines->size() > 1) stored_chain = (*lines)[1];
  if (!profile_accepted(version, stored_chain, zl_chain_value())) {
    state().error_loading_saved_data_init = 1;
    return 0;
  }
  profile_fields_apply(record.id());
  state().error_loading_saved_data_init = 0;
  return 1;
}

}  // namespace startup
