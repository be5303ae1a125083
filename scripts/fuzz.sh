#!/usr/bin/env bash
# Runs the readers' libFuzzer fuzzers, each for N minutes, as many at once as
# the machine has processors, and prints per reader what the run came to.
#   scripts/fuzz.sh [--minutes N] [--jobs J] [READER...]   (default: 10 minutes, every reader)
# Each fuzzer starts from its checked-in corpus (fuzz/corpus/<reader>/) and
# keeps what it finds under the run folder (FUZZ_RUN_DIR, default
# build-fuzz/runs/<date>): new inputs that reach new code in
# <reader>/corpus/, inputs that found a fault in <reader>/findings/. After a
# finding the fuzzer starts again for the rest of its time, so one fault
# does not end the reader's run. An input that found a fault joins
# fuzz/corpus/<reader>/ with the fault's fix.
# The fuzz build (FUZZ_BUILD_DIR, default build-fuzz) is configured with
# clang and HORTIPLAN_FUZZ=ON and brought up to date first. The fuzzers run
# at the lowest priority (nice 19): the machine stays usable.
set -euo pipefail
TIMEFORMAT='%U %S'
cd "$(dirname "$0")/.."
root="$PWD"

minutes=10
jobs="$(nproc)"
readers=()
while [ $# -gt 0 ]; do
  case "$1" in
    --minutes) minutes="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    -h|--help) sed -n '2,16p' "$0"; exit 0 ;;
    -*) echo "unknown option $1" >&2; exit 2 ;;
    *) readers+=("$1"); shift ;;
  esac
done
case "$minutes" in ''|*[!0-9]*) echo "--minutes takes a whole number" >&2; exit 2 ;; esac
case "$jobs" in ''|*[!0-9]*|0) echo "--jobs takes a number from 1" >&2; exit 2 ;; esac

# Every reader of the table, in its order (fuzz/CMakeLists.txt keeps the list).
all=$(sed -n '/set(HORTIPLAN_FUZZ_READERS/,/)/p' fuzz/CMakeLists.txt |
      sed -e 's/set(HORTIPLAN_FUZZ_READERS//' -e 's/)//' | tr -s ' \n' '\n' | sed '/^$/d')
if [ ${#readers[@]} -eq 0 ]; then
  mapfile -t readers <<<"$all"
fi
for r in "${readers[@]}"; do
  grep -qx "$r" <<<"$all" || { echo "no reader named $r; the readers are: $(echo $all)" >&2; exit 2; }
done

# The compiler with libFuzzer (clang's runtime libraries) and the build
# tools, when missing.
scripts/install-missing.sh clang libclang-rt-dev cmake ninja-build qt6-base-dev

build="${FUZZ_BUILD_DIR:-build-fuzz}"
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG -gline-tables-only" \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ -DHORTIPLAN_FUZZ=ON "${launcher[@]}" >/dev/null
fi
targets=()
for r in "${readers[@]}"; do targets+=("fuzz_$r"); done
nice -n 19 cmake --build "$build" -j"$jobs" --target "${targets[@]}"

run="${FUZZ_RUN_DIR:-$build/runs/$(date -u +%Y%m%d-%H%M%S)}"
mkdir -p "$run"
run="$(cd "$run" && pwd)"
seconds=$((minutes * 60))
# The replay test's allocation limit: the largest plan at 4 bytes per pixel,
# with 16 MiB to spare; an input that makes a reader ask for more at once is
# a finding. Leaks are not looked for: the toolkit keeps some of its own.
export ASAN_OPTIONS="detect_leaks=0:max_allocation_size_mb=272:allocator_may_return_null=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1:${UBSAN_OPTIONS:-}"
export QT_QPA_PLATFORM=offscreen

# One reader's run: the fuzzer again after each finding until its time is
# up; the executions of every start are added up.
fuzz_one() {
  local r="$1" dir="$run/$1"
  mkdir -p "$dir/corpus" "$dir/findings"
  local start end left units=0 n starts=0
  # The readers' scratch files, in memory where the system has such a
  # folder; cleared here, as a fuzzer stopped by a finding cannot.
  local scratch="$dir/scratch"
  [ -d /dev/shm ] && [ -w /dev/shm ] && scratch="/dev/shm/hortiplan-fuzz-run-$$-$r"
  start=$(date +%s)
  end=$((start + seconds))
  while left=$((end - $(date +%s))); [ "$left" -gt 0 ]; do
    starts=$((starts + 1))
    # The processor time it took (user and system seconds), for the rate
    # per core whatever else the machine is doing.
    { time HORTIPLAN_FUZZ_SCRATCH="$scratch" nice -n 19 "$root/$build/fuzz/fuzz_$r" -max_total_time="$left" \
        -rss_limit_mb=2560 -timeout=30 -print_final_stats=1 -artifact_prefix="$dir/findings/" \
        "$dir/corpus" "$root/fuzz/corpus/$r" >"$dir/log-$starts.txt" 2>&1 || true; } 2>"$dir/cpu-$starts.txt"
    n=$(sed -n 's/^stat::number_of_executed_units: *//p' "$dir/log-$starts.txt" | tail -1)
    units=$((units + ${n:-0}))
    rm -rf "$scratch"
    # A fuzzer that dies before fuzzing (at start or on its corpus) would
    # only die again.
    [ -n "$n" ] && grep -q ' INITED ' "$dir/log-$starts.txt" || break
  done
  local took=$(( $(date +%s) - start )) cpu
  [ "$took" -gt 0 ] || took=1
  cpu=$(cat "$dir"/cpu-*.txt | awk '{ s += $1 + $2 } END { printf "%d", s < 1 ? 1 : s }')
  echo "$r $units $((units / took)) $((units / cpu)) $(find "$dir/findings" -type f | wc -l)" \
    "$(find "$dir/corpus" -type f | wc -l) $took" >"$dir/summary.txt"
}

echo "Fuzzing ${#readers[@]} readers for $minutes min each, $jobs at once; run folder $run"
active=0
for r in "${readers[@]}"; do
  if [ "$active" -ge "$jobs" ]; then
    wait -n || true
    active=$((active - 1))
  fi
  fuzz_one "$r" &
  active=$((active + 1))
done
wait

# exec/s: executions per second of the run; per core: per second of
# processor time, what one core of an otherwise idle machine would make.
printf '%-14s %12s %8s %9s %9s %11s\n' reader executions exec/s per-core findings new-inputs
findings=0
for r in "${readers[@]}"; do
  if [ -f "$run/$r/summary.txt" ]; then
    read -r _ units rate core found new _ <"$run/$r/summary.txt"
  else
    units=0 rate=0 core=0 found="?" new=0
  fi
  printf '%-14s %12s %8s %9s %9s %11s\n' "$r" "$units" "$rate" "$core" "$found" "$new"
  [ "$found" = "0" ] || findings=1
done
if [ "$findings" -ne 0 ]; then
  echo "Findings are in $run/<reader>/findings/; the fuzzer's report in $run/<reader>/log-N.txt."
  exit 1
fi
