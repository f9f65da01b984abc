#!/usr/bin/env bash
# Installs what is missing, builds and starts Zorv.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
bash "$here/build.sh"
exec "$here/../${BUILD_DIR:-build}/zorv" "$@"
