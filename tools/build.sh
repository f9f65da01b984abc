#!/usr/bin/env bash
# Configures and builds Zorv into ${BUILD_DIR:-build}: every target, or only the targets named as
# arguments with what they need ("zorv": the program and its run-time files). Extra CMake
# arguments in ZORV_CMAKE_ARGS; CMAKE_BUILD_PARALLEL_LEVEL sets the jobs (default: the CPUs this
# process may use, within its cgroup's CPU quota: tools/jobs.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
# shellcheck source=tools/jobs.sh
. tools/jobs.sh
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} ${ZORV_CMAKE_ARGS:-} >/dev/null
targets=()
if [ $# -gt 0 ]; then targets=(--target "$@"); fi
cmake --build "$build_dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(zorv_jobs)}" "${targets[@]}"
