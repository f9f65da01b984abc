#!/usr/bin/env bash
# Installs what is missing, builds and runs every test, and ends with the test cases that were
# skipped and why (tests/run_test.sh logs them to ZORV_SKIP_LOG; by default skipped-cases.txt in
# the build folder).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
# shellcheck source=tools/jobs.sh
. "$here/jobs.sh"
bash "$here/deps.sh"
bash "$here/build.sh"
# The build folder as tools/build.sh takes it: an absolute path, or one from the top of the tree.
build_dir=${BUILD_DIR:-build}
[[ $build_dir == /* ]] || build_dir=$here/../$build_dir
cd "$build_dir"
export ZORV_SKIP_LOG=${ZORV_SKIP_LOG:-$PWD/skipped-cases.txt}
: >"$ZORV_SKIP_LOG"
status=0
# As many tests at once as the build runs jobs (tools/jobs.sh).
ctest --output-on-failure -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(zorv_jobs)}" --timeout 300 || status=$?
if [ -s "$ZORV_SKIP_LOG" ]; then
    echo
    echo "Skipped test cases and their reasons (from $ZORV_SKIP_LOG):"
    sort "$ZORV_SKIP_LOG" | awk -F '\t' '{ print "  " $1 " " $2 ": " $3 }'
fi
exit "$status"
