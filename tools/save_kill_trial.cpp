// The kill trial: a game that starts, then saves again and again, is killed
// at a random moment, N times over; each next start must load a whole set
// holding the last save that finished or the one under way. Run by hand
// (it takes about a minute for 1,000 kills), never by the test command:
//
//   save_kill_trial [--kills N] [--max-delay-us U] [--seed S] [--dir FOLDER]
//
// Prints its figures and exits 1 when a set was lost, 2 on bad arguments.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <thread>

#include "creatures/zorlet_creation.h"
#include "gamedata/inventory_lists.h"
#include "gamedata/state.h"
#include "platform/paths.h"
#include "platform/textfile.h"
#include "startup/ctrl_init.h"
#include "startup/save_recovery.h"
#include "startup/save_set.h"
#include "startup/state.h"

namespace {

namespace fs = std::filesystem;

struct Options {
  long kills = 1000;
  long max_delay_us = 30000;
  unsigned long seed = std::random_device{}();
  std::string dir;
};

// What the saving process tells the trial, one message per write.
struct Message {
  enum Kind : std::int64_t { Started, SaveBegun, SaveDone } kind;
  std::int64_t save;     // the save's number (Started: the number loaded)
  std::int64_t detail;   // Started: 1 main set, 2 backup set, 0 new game
  std::int64_t leftovers;  // Started: temporary files left after the start
  std::int64_t repaired;   // Started: files the start rewrote from a journal slot
};

template <typename T>
std::optional<T> parse_number(std::string_view text) {
  T value{};
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::optional<Options> parse_options(int argc, char** argv) {
  Options o;
  o.dir = (fs::temp_directory_path() / ("zorlets-kill-trial-" + std::to_string(::getpid()))).string() + "/";
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string_view flag = argv[i], value = argv[i + 1];
    if (flag == "--kills") {
      const auto n = parse_number<long>(value);
      if (!n || *n < 1 || *n > 1000000) return std::nullopt;
      o.kills = *n;
    } else if (flag == "--max-delay-us") {
      const auto n = parse_number<long>(value);
      if (!n || *n < 1 || *n > 10000000) return std::nullopt;
      o.max_delay_us = *n;
    } else if (flag == "--seed") {
      const auto n = parse_number<unsigned long>(value);
      if (!n) return std::nullopt;
      o.seed = *n;
    } else if (flag == "--dir") {
      o.dir = std::string(value) + "/";
    } else {
      return std::nullopt;
    }
  }
  if (argc % 2 == 0) return std::nullopt;
  return o;
}

void send(int fd, const Message& m) {
  // One message is far below PIPE_BUF, so it arrives whole or not at all.
  if (::write(fd, &m, sizeof m) != static_cast<ssize_t>(sizeof m)) std::_Exit(3);
}

int leftover_temporaries() {
  int n = 0;
  for (const char* folder : {"savedata", "cache"}) {
    std::error_code ec;
    for (fs::directory_iterator it(plat::data_path(folder), ec), end; !ec && it != end; it.increment(ec))
      if (it->path().filename().string().find(".tmp-") != std::string::npos) ++n;
  }
  return n;
}

// The game's start (saves stopped part-way dealt with, the main set, else
// the backup set, else a new game), then saving for ever, each save a
// little different from the last in several files.
[[noreturn]] void play_and_save(int fd) {
  const std::int64_t repaired = startup::recover_interrupted_saves();
  startup::reset_and_prepare_saved_game();
  std::int64_t loaded_from = 1;
  if (startup::zl_game_load_all() == 0) {
    loaded_from = startup::zl_game_load_all_bk() == 1 ? 2 : 0;
    if (loaded_from == 0) {
      startup::new_game();
      for (int k = 0; k < 12; ++k) creatures::zorlet_new(plat::Value(k % 20), plat::Value(0));
    }
  }
  auto& gd = gamedata::state();
  std::int64_t save = static_cast<std::int64_t>(gd.coins);
  send(fd, {Message::Started, save, loaded_from, leftover_temporaries(), repaired});
  for (;;) {
    ++save;
    gd.coins = static_cast<double>(save);
    startup::state().notifications_last_id = static_cast<double>(save);
    gamedata::inventory_add(static_cast<int>(save % 20), 1);
    send(fd, {Message::SaveBegun, save, 0, 0, 0});
    if (!startup::zl_game_save_all()) std::_Exit(4);
    if (save % 5 == 0 && !startup::zl_game_save_all_bk()) std::_Exit(4);
    send(fd, {Message::SaveDone, save, 0, 0, 0});
  }
}

struct Figures {
  long kills = 0;
  long kills_during_a_save = 0;
  long sets_lost = 0;
  long backup_loads = 0;
  long leftover_temporaries = 0;
  long starts_repairing = 0;
  long files_repaired = 0;
  std::int64_t saves_done = 0;
};

// What the trial knows of the saving process before the kill.
struct Progress {
  std::int64_t done = 0;
  std::int64_t begun = 0;
};

// Judges a start against the saves of the process before it.
void judge_start(const Message& started, const Progress& before, Figures& f) {
  f.leftover_temporaries += started.leftovers;
  f.files_repaired += started.repaired;
  if (started.repaired > 0) ++f.starts_repairing;
  if (started.detail == 2) ++f.backup_loads;
  const bool whole_and_recent = started.detail == 1 && (started.save == before.done || started.save == before.begun);
  const bool nothing_saved_yet = before.done == 0 && started.detail == 0;
  if (whole_and_recent || nothing_saved_yet) return;
  ++f.sets_lost;
  std::printf("set lost: loaded %s save %lld, last finished %lld, under way %lld\n",
              started.detail == 1 ? "main" : started.detail == 2 ? "backup" : "no",
              static_cast<long long>(started.save), static_cast<long long>(before.done),
              static_cast<long long>(before.begun));
}

// One run of the game: started, judged, left to save, killed after `delay`
// (or, for the last start, ended as soon as it is judged).
Progress run_once(const Progress& before, std::optional<std::chrono::microseconds> delay, Figures& f) {
  int fds[2];
  if (::pipe(fds) != 0) std::exit(3);
  const pid_t child = ::fork();
  if (child < 0) std::exit(3);
  if (child == 0) {
    ::close(fds[0]);
    play_and_save(fds[1]);
  }
  ::close(fds[1]);
  Message m{};
  Progress now = before;
  if (::read(fds[0], &m, sizeof m) != static_cast<ssize_t>(sizeof m) || m.kind != Message::Started) std::exit(3);
  judge_start(m, before, f);
  now.done = now.begun = m.save;
  if (delay) std::this_thread::sleep_for(*delay);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  if (WIFEXITED(status)) {
    std::printf("the saving process failed (exit %d)\n", WEXITSTATUS(status));
    std::exit(3);
  }
  while (::read(fds[0], &m, sizeof m) == static_cast<ssize_t>(sizeof m)) {
    if (m.kind == Message::SaveBegun) now.begun = m.save;
    if (m.kind == Message::SaveDone) {
      now.done = m.save;
      ++f.saves_done;
    }
  }
  ::close(fds[0]);
  return now;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = parse_options(argc, argv);
  if (!options) {
    std::fprintf(stderr, "usage: save_kill_trial [--kills 1..1000000] [--max-delay-us 1..10000000] [--seed N] "
                         "[--dir FOLDER]\n");
    return 2;
  }
  std::error_code ec;
  fs::remove_all(options->dir, ec);
  if (!plat::make_dirs(options->dir)) {
    std::fprintf(stderr, "save_kill_trial: cannot make the folder %s\n", options->dir.c_str());
    return 2;
  }
  plat::set_game_dir(ZL_GAME_DIR);
  plat::set_data_dir(options->dir);

  std::mt19937_64 random(options->seed);
  std::uniform_int_distribution<long> delay_us(0, options->max_delay_us);
  Figures f;
  Progress progress;
  for (long i = 0; i < options->kills; ++i) {
    progress = run_once(progress, std::chrono::microseconds(delay_us(random)), f);
    ++f.kills;
    if (progress.begun > progress.done) ++f.kills_during_a_save;
  }
  run_once(progress, std::nullopt, f);  // the start after the last kill

  std::printf("kills: %ld (during a save: %ld; starts that rewrote files from a journal slot: %ld, files "
              "rewritten: %ld), saves finished: %lld, sets lost: %ld, backup loads: %ld, temporary files left "
              "after a start: %ld, seed: %lu\n",
              f.kills, f.kills_during_a_save, f.starts_repairing, f.files_repaired,
              static_cast<long long>(f.saves_done), f.sets_lost,
              f.backup_loads, f.leftover_temporaries, options->seed);
  fs::remove_all(options->dir, ec);
  return f.sets_lost == 0 ? 0 : 1;
}
