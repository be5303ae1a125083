#!/usr/bin/env bash
# Set-up, build, then run the whole test suite headless; then the whole
# suite again under AddressSanitizer + UndefinedBehaviorSanitizer (its own
# build folder), where the first report fails the test that made it.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh
