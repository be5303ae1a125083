#!/usr/bin/env bash
# The test suite under AddressSanitizer + UndefinedBehaviorSanitizer, in its
# own build folder (build-asan); the first report stops the test that made it.
#   scripts/sanitize.sh            the whole suite
#   scripts/sanitize.sh --replay   only the readers' replay test (what CI runs)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${SANITIZE_BUILD_DIR:-build-asan}"
# Clang where it can build a sanitized program: with the sanitizers on it
# compiles this tree in about half the time GCC takes. GCC otherwise.
compiler=()
clang="$(command -v clang++ || true)"
if [ -n "$clang" ] && echo 'int main() { return 0; }' |
     "$clang" -x c++ -fsanitize=address,undefined -o /dev/null - 2>/dev/null; then
  compiler=(-DCMAKE_CXX_COMPILER="$clang")
fi
# A tree configured before with another compiler is configured afresh:
# CMake would otherwise drop the options below along with its old cache.
if [ ${#compiler[@]} -gt 0 ] && [ -f "$build/CMakeCache.txt" ] &&
   ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$clang" "$build/CMakeCache.txt"; then
  rm -rf "$build/CMakeCache.txt" "$build/CMakeFiles"
fi
# Unoptimised, with line tables only: reports name the file and line. The
# libraries compile in half the time they take at -O1, which is more than
# their slower run under the sanitizers costs the suite. The sources are
# compiled in batches (unity build), each test program's in one: this tree
# is built whole and not edited.
cmake -S . -B "$build" -G Ninja "${compiler[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O0 -g1 -DNDEBUG" -DHORTIPLAN_SANITIZE=ON -DHORTIPLAN_UNITY=ON \
  -DHORTIPLAN_UNITY_TEST_BATCH=0 >/dev/null
# The allocation limit of the replay test: the largest plan at 4 bytes per
# pixel, with 16 MiB to spare. Leaks are not looked for: the toolkit keeps
# some of its own until the process ends.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=0:detect_leaks=0:max_allocation_size_mb=272:allocator_may_return_null=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
export QT_QPA_PLATFORM=offscreen
if [ "${1:-}" = "--replay" ]; then
  cmake --build "$build" -j"$(nproc)" --target test_fuzz
  ctest --test-dir "$build" -j"$(nproc)" --output-on-failure -R '^Readers/Replay$'
else
  cmake --build "$build" -j"$(nproc)"
  ctest --test-dir "$build" -j"$(nproc)" --output-on-failure
fi
