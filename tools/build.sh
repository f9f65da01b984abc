#!/usr/bin/env bash
# Configures and builds Zorv into ${BUILD_DIR:-build}; extra CMake arguments in ZORV_CMAKE_ARGS.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${BUILD_DIR:-build}
# shellcheck disable=SC2086
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=${CMAKE_BUILD_TYPE:-RelWithDebInfo} ${ZORV_CMAKE_ARGS:-} >/dev/null
cmake --build "$build_dir" -j "$(nproc)"
