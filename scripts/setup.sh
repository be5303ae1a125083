#!/usr/bin/env bash
# Installs the Debian packages Hortiplan needs (when missing) and configures + builds it.
# Usage: scripts/setup.sh [build-dir]   (default: build)
set -euo pipefail
cd "$(dirname "$0")/.."
# clang and lld build the sanitizer tree and link quickly (scripts/sanitize.sh,
# cmake/QuickBuild.cmake); the build falls back to GCC and its linker without.
packages=(build-essential cmake ninja-build pkg-config clang libclang-rt-dev lld
          qt6-base-dev qt6-base-dev-tools qt6-svg-dev libdxflib-dev libqt6sql6-sqlite libqt6sql6-psql libgl1-mesa-dev
          libgtest-dev libgmock-dev libbenchmark-dev postgresql
          fonts-dejavu-core xvfb xauth imagemagick poppler-utils
          desktop-file-utils shared-mime-info libxml2-utils dpkg-dev file)
scripts/install-missing.sh "${packages[@]}"
build="${1:-build}"
# Optimised without debug information: a fifth less compile time on the
# two-core machines the project is built and tested on.
# A tree set up here for the first time compiles its sources in batches (a
# unity build, cmake/QuickBuild.cmake): a fresh machine builds it in two
# thirds of the time. While editing, one source per compile rebuilds less:
# `cmake -B build -DHORTIPLAN_UNITY=OFF` once, and this script keeps it.
batches=()
[ -f "$build/CMakeCache.txt" ] || batches=(-DHORTIPLAN_UNITY=ON)
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" "${batches[@]}"
cmake --build "$build" -j"$(nproc)"
