#!/usr/bin/env bash
# Set-up, build, then start the program on the default data home.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh build
exec build/app/hortiplan "$@"
