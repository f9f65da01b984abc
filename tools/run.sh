#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks) and starts Zorv.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
bash "$here/build.sh" zorv
exec "$here/../${BUILD_DIR:-build}/zorv" "$@"
