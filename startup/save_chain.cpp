/*
 * Computes the running hash that links the stored lines. Each step hashes the previous value
 * together with the new line, so the result depends on the lines and their order: writer and
 * reader must both reset first and then take the same steps.
 */
#include "startup/save_chain.h"

#include "platform/crypto.h"
#include "startup/settings.h"
#include "startup/state.h"

namespace startup {

std::string chain_step(std::string_view running, std::string_view line) {
  std::string text;
  text.reserve(settings::kChainSalt.size() + running.size() + line.size());
  text.append(settings::kChainSalt).append(running).append(line);
  return plat::sha1_hex(text);
}

std::string chain_profile_step(std::string_view running, std::string_view line) {
  std::string text;
  text.reserve(settings::kChainSalt.size() + running.size() + line.size() + settings::kProfileSalt.size());
  text.append(settings::kChainSalt).append(running).append(line).append(settings::kProfileSalt);
  return plat::sha1_hex(text);
}

void zl_chain_reset() { state().mgvs_saving_string_to_hash.clear(); }

void zl_chain_step(std::string_view line) {
  std::string& h = state().mgvs_saving_string_to_hash;
  // The new hash is built in a string of its own before h, which is also an input, is overwritten.
  h = chain_step(h, line);
}

void zl_chain_profile_step(std::string_view line) {
  std::string& h = state().mgvs_saving_string_to_hash;
  h = chain_profile_step(h, line);
}

const std::string& zl_chain_value() { return state().mgvs_saving_string_to_hash; }

}  // namespace startup
