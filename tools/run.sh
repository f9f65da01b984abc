#!/usr/bin/env bash
# Installs what is missing, builds the program alone (no tests, no benchmarks) and starts Zorv,
# saying first what it does and then where the program starts from.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# The build folder as tools/build.sh takes it: an absolute path, or one from the top of the tree.
build_dir=${BUILD_DIR:-build}
[[ $build_dir == /* ]] || build_dir=$(cd "$here/.." && pwd)/$build_dir
echo "tools/run.sh: installs the Debian packages that are missing (tools/deps.sh), builds Zorv in"
echo "  $build_dir (the first build takes several minutes; later ones build what changed), then starts it."
bash "$here/deps.sh"
bash "$here/build.sh" zorv
echo "tools/run.sh: starting $build_dir/zorv (its folder holds its run-time files and what it writes by default)"
exec "$build_dir/zorv" "$@"
