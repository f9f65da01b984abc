#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks) and starts Zorv.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
bash "$here/deps.sh"
bash "$here/build.sh" zorv
# The build folder as tools/build.sh takes it: an absolute path, or one from the top of the tree.
build_dir=${BUILD_DIR:-build}
[[ $build_dir == /* ]] || build_dir=$here/../$build_dir
exec "$build_dir/zorv" "$@"
