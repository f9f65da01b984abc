#!/bin/bash
# Checks tests/CheckTestSources.cmake, which fails the configure where a source under tests/ is
# built into no program or a test case sits in the support library, on small trees: each row is
# a tree with the sources the build compiles, the status the check must end with and a text its
# output must hold.
# Usage: check_test_sources.sh CMAKE CHECK_TEST_SOURCES
set -u
cmake=${1:?cmake} script=${2:?CheckTestSources.cmake}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

# check TITLE STATUS SAYS BUILT NOT_ADDED FILE=CONTENT...: the tree holds the files (paths from
# the tests folder); BUILT and NOT_ADDED name files and folders of it, separated by spaces.
check() {
    local title=$1 want_status=$2 says=$3 built=() not_added=() entry status
    read -ra built <<<"$4"
    read -ra not_added <<<"$5"
    shift 5
    rm -rf "${work:?}/tests"
    mkdir -p "$work/tests"
    for entry in "$@"; do
        mkdir -p "$(dirname "$work/tests/${entry%%=*}")"
        printf '%b\n' "${entry#*=}" >"$work/tests/${entry%%=*}"
    done
    local built_list="" not_added_list=""
    for entry in ${built[@]+"${built[@]}"}; do built_list+="${built_list:+;}$work/tests/$entry"; done
    for entry in ${not_added[@]+"${not_added[@]}"}; do not_added_list+="${not_added_list:+;}$work/tests/$entry"; done
    "$cmake" -D ROOT="$work/tests" -D BUILT="$built_list" -D NOT_ADDED="$not_added_list" -P "$script" >"$work/output" 2>&1
    status=$?
    local wrong=()
    [ "$status" = "$want_status" ] || wrong+=("status $status, not $want_status")
    [ -z "$says" ] || grep -qF -- "$says" "$work/output" || wrong+=("the output does not say \"$says\"")
    verdict "$title" "$work/output" "${wrong[@]}"
}

case='TEST(A, B) {}'
area="core/ATest.cpp core/Fixture.cpp support/Helper.cpp"
common=("core/ATest.cpp=$case" "core/Fixture.cpp=int f() { return 1; }" "support/Helper.cpp=int helper();")

check "every source built passes" 0 "" "$area" "" "${common[@]}"
check "a test file in a subfolder of an area fails" 1 "tests/core/model/sub/StrayTest.cpp: built into no program" \
    "$area" "" "${common[@]}" "core/model/sub/StrayTest.cpp=$case"
check "a helper source no target lists fails too" 1 "tests/output/Helper.cpp: built into no program" \
    "$area" "" "${common[@]}" "output/Helper.cpp=int g();"
check "a test case in a support source fails though it is built" 1 \
    "tests/support/Dropped.cpp: test cases in the support library" \
    "$area support/Dropped.cpp" "" "${common[@]}" "support/Dropped.cpp=TEST_F(Fixture, IsDropped) {}"
check "a test case in a support header fails" 1 "tests/support/Cases.h: test cases in the support library" \
    "$area" "" "${common[@]}" "support/Cases.h=#pragma once\n  TEST_P(Param, Case) {}"
check "a helper of the support library without cases passes" 0 "" "$area support/Times.cpp" "" "${common[@]}" \
    "support/Times.cpp=// a TEST( in a comment is no case\nint times();"
check "the inputs of tests/data are no sources" 0 "" "$area" "" "${common[@]}" "data/layering/app/frmMain.cpp=int m();"
check "a folder this build does not add passes where its CMakeLists.txt names the file" 0 "" "$area" fuzz \
    "${common[@]}" "fuzz/CMakeLists.txt=add_executable(f f_fuzz.cpp)" "fuzz/f_fuzz.cpp=int f();"
check "a folder this build does not add fails where its CMakeLists.txt does not name the file" 1 \
    "tests/fuzz/g_fuzz.cpp: built into no program" "$area" fuzz \
    "${common[@]}" "fuzz/CMakeLists.txt=add_executable(f f_fuzz.cpp)" "fuzz/f_fuzz.cpp=int f();" "fuzz/g_fuzz.cpp=int g();"

end_checks
