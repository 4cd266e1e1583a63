#!/usr/bin/env bash
# Builds the libFuzzer targets with clang (AddressSanitizer, UBSan and
# coverage on the game libraries too) in build/fuzz, then runs each one for
# a short, bounded time over a copy of its committed seed corpus. Fails when
# a fuzzer reports a crash, a leak, a hang or runaway memory; the input that
# did it is kept in build/fuzz/artifacts/. ZL_FUZZ_SECONDS changes the run
# time of each fuzzer (20 s).
set -euo pipefail
cd "$(dirname "$0")/.."

BUILD=build/fuzz
SECONDS_EACH=${ZL_FUZZ_SECONDS:-20}
TARGETS=(fuzz_save_readers fuzz_strings_loader fuzz_asset_readers fuzz_floor_files)
# -O1 on top of the Debug build gives about six times the runs per second
# and keeps full debug information for the reports.
FLAGS="-O1 -fsanitize=address,undefined -fsanitize=fuzzer-no-link -fno-sanitize-recover=undefined -fno-omit-frame-pointer"

command -v clang++ >/dev/null || { echo "clang++ is missing: run tools/setup-deps.sh" >&2; exit 1; }
export CC=clang CXX=clang++
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
unset DISPLAY WAYLAND_DISPLAY || true

cmake -S . -B "$BUILD" -G Ninja -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DZL_FUZZ=ON -DZL_TESTS=OFF -DZL_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_FLAGS="$FLAGS" -DCMAKE_CXX_FLAGS="$FLAGS" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
cmake --build "$BUILD" -j"${JOBS:-$(nproc)}" --target "${TARGETS[@]}"

RUN="$BUILD/run"
rm -rf "$RUN" "$BUILD/artifacts"
mkdir -p "$RUN" "$BUILD/artifacts"

# All run at once; each works on a copy, so what it adds never reaches
# the committed corpus.
pids=()
for t in "${TARGETS[@]}"; do
  corpus=${t#fuzz_}
  mkdir -p "$RUN/$corpus"
  cp -R "fuzz/corpus/$corpus/." "$RUN/$corpus/"
  "$BUILD/fuzz/$t" "$RUN/$corpus" -max_total_time="$SECONDS_EACH" -timeout=10 -rss_limit_mb=1024 \
    -max_len=16384 -print_final_stats=1 -artifact_prefix="$BUILD/artifacts/$t-" >"$RUN/$t.log" 2>&1 &
  pids+=($!)
done

failed=0
for i in "${!TARGETS[@]}"; do
  t=${TARGETS[$i]}
  if wait "${pids[$i]}"; then
    echo "$t: $(grep -E '^stat::number_of_executed_units' "$RUN/$t.log" | awk '{print $2}') runs, no failure"
  else
    failed=1
    echo "$t FAILED (input kept in $BUILD/artifacts/):"
    # From the sanitizer's or libFuzzer's report on, else the log's end.
    report=$(sed -n '/ERROR: \|runtime error\|deadly signal/,$p' "$RUN/$t.log" | head -n 80)
    if [ -n "$report" ]; then echo "$report"; else tail -n 40 "$RUN/$t.log"; fi
  fi
done
exit "$failed"
