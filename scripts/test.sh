#!/usr/bin/env bash
# Set-up, build, then run the whole test suite headless; then the readers'
# replay test again under AddressSanitizer + UndefinedBehaviorSanitizer
# (its own build folder, only the model libraries and that test).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
scripts/sanitize.sh --replay
