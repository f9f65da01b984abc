#!/bin/bash
# Checks tests/GTestByFile.cmake on the small GoogleTest program (fixture_cases.cpp, one source
# file): whatever GoogleTest variables the build was started with, the CTest file it writes runs
# every suite of the program. Each row is a set of variables.
# Usage: check_gtest_by_file.sh CMAKE GTEST_BY_FILE FIXTURE
set -u
cmake=${1:?cmake} script=${2:?GTestByFile.cmake} fixture=${3:?the fixture program}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

# The fixture's suites in the order of its source.
every_suite="--gtest_filter=Plain.*:Skips.*:EarlyExit.*:Ends.*:Fails.*:Order.*"

# check TITLE [VARIABLE=VALUE...]: the listing must succeed and register one test, runner/fixture_cases,
# whose filter names every suite.
check() {
    local title=$1 status
    shift
    rm -f "$work/tests.cmake"
    env "$@" "$cmake" -D EXE="$fixture" -D RUNNER=run_test.sh -D AREA=runner -D OUT="$work/tests.cmake" \
        -D UNIT_FILES=ALL -D NAMESPACE_FILES= -D TIMEOUT=60 -P "$script" >"$work/output" 2>&1
    status=$?
    local wrong=() tests=""
    [ "$status" = 0 ] || wrong+=("status $status, not 0")
    [ ! -f "$work/tests.cmake" ] || { cat "$work/tests.cmake" >>"$work/output"; tests=$(grep -c '^add_test(' "$work/tests.cmake"); }
    [ "$tests" = 1 ] || wrong+=("${tests:-no} tests registered, not 1")
    grep -qF -- "add_test([==[runner/fixture_cases]==]" "$work/tests.cmake" 2>/dev/null \
        || wrong+=("no test runner/fixture_cases")
    grep -qF -- "[==[$every_suite]==]" "$work/tests.cmake" 2>/dev/null || wrong+=("the filter is not $every_suite")
    verdict "$title" "$work/output" "${wrong[@]}"
}

check "every suite is registered"
check "a shard of the build's leaves no case out" GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0
check "a filter of the build's leaves no case out" GTEST_FILTER=Plain.*
check "a filter given the Bazel way leaves no case out" TESTBRIDGE_TEST_ONLY=Fails.*

end_checks
