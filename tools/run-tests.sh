#!/usr/bin/env bash
# Installs what is missing, builds the game and its tests twice (a plain
# Debug build and an AddressSanitizer + UndefinedBehaviorSanitizer build)
# and runs every test in both.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup-deps.sh

export SDL_VIDEODRIVER=offscreen SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0 SDL_AUDIODRIVER=dummy
unset DISPLAY WAYLAND_DISPLAY || true
JOBS=${JOBS:-$(nproc)}

PASSED=0
FAILED=0
run_suite() {
  local dir=$1; shift
  cmake -S . -B "$dir" -G Ninja "$@" >/dev/null
  cmake --build "$dir" -j"$JOBS"
  ctest --test-dir "$dir" --output-on-failure -j"$JOBS" --timeout 300 | tee "$dir/ctest-summary.log"
  local total failed
  total=$(grep -Eo 'tests failed out of [0-9]+' "$dir/ctest-summary.log" | grep -Eo '[0-9]+$' || echo 0)
  failed=$(grep -Eo '[0-9]+ tests failed' "$dir/ctest-summary.log" | grep -Eo '^[0-9]+' || echo 0)
  PASSED=$((PASSED + total - failed))
  FAILED=$((FAILED + failed))
}

# Every UI text key the code names has its English and Spanish text.
bash tools/check-text-keys.sh

run_suite build/debug -DCMAKE_BUILD_TYPE=Debug -DZL_BENCH=ON
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  run_suite build/sanitize -DCMAKE_BUILD_TYPE=Debug -DZL_SANITIZE=ON -DZL_BENCH=OFF

# Headless pictures are the same in every build: the first run's notices
# kept by the play test of each build, byte for byte.
for shot in build/debug/test-shots/first_run/notice{1,2,3}.png; do
  if ! cmp -s "$shot" "build/sanitize/test-shots/first_run/$(basename "$shot")"; then
    echo "screenshot $(basename "$shot") differs between the Debug and sanitizer builds" >&2
    exit 1
  fi
done

# The save-file readers, the UI text loader and the asset file readers,
# fuzzed briefly.
bash tools/run-fuzz.sh

echo "tests: $PASSED passed, $FAILED failed"
