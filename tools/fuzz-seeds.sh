#!/usr/bin/env bash
# Builds the metafile fuzz target with clang (libFuzzer, AddressSanitizer) into ${FUZZ_BUILD_DIR:-build-fuzz}
# and runs it once on every seed, each whole: those kept in tests/fuzz/wmf-corpus/ and those the
# build writes (megabytes long) into its tests/fuzz/wmf-corpus-generated/. -max_len is the reader's
# largest file, so libFuzzer cuts no seed short. Fails when any seed makes the target abort.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=${FUZZ_BUILD_DIR:-build-fuzz}
bash tools/deps.sh clang libclang-rt-14-dev
# shellcheck source=tools/jobs.sh
. tools/jobs.sh
CC=clang CXX=clang++ cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZORV_FUZZ=ON \
  -DZORV_BENCHMARKS=OFF >/dev/null
cmake --build "$build_dir" -j "${CMAKE_BUILD_PARALLEL_LEVEL:-$(zorv_jobs)}" --target wmf_fuzz
fuzz=$PWD/$build_dir/tests/fuzz
[[ $build_dir == /* ]] && fuzz=$build_dir/tests/fuzz
LSAN_OPTIONS=suppressions=$PWD/tests/fuzz/lsan.supp QT_QPA_PLATFORM=offscreen \
  "$fuzz/wmf_fuzz" -runs=0 -max_len=8388608 -artifact_prefix="$fuzz/" \
  "$PWD/tests/fuzz/wmf-corpus" "$fuzz/wmf-corpus-generated"
echo "every metafile seed ran whole without an abort"
