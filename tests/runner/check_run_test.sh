#!/bin/bash
# Checks tests/run_test.sh on a small GoogleTest program (fixture_cases.cpp) and on plain
# commands: each row is a way in which cases go unrun, or a command ends, with the status the
# wrapper must end with, the skipped cases it must log, and a text its output must hold.
# Usage: check_run_test.sh RUNNER FIXTURE
set -u
runner=${1:?run_test.sh} fixture=${2:?the fixture program}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

# check TITLE STATUS LOGGED SAYS [VARIABLE=VALUE...] -- RUNNER_ARGS...
# LOGGED: the logged cases as "CASE: REASON", joined by " | "; SAYS: a text of the output.
check() {
    local title=$1 want_status=$2 want_logged=$3 says=$4 status logged
    shift 4
    local variables=()
    while [ "$1" != -- ]; do variables+=("$1"); shift; done
    shift
    : >"$work/log"
    # A wrapper that stops itself would wait for CTest's timeout; here it ends after 20 s (124).
    # (The braces keep bash's own note of a command killed by a signal out of the output.)
    # The order of the cases is the source's unless the row sets one (.ci/run shuffles its own).
    { env -u ZORV_GTEST_SHUFFLE -u ZORV_GTEST_SEED "${variables[@]}" ZORV_SKIP_LOG="$work/log" timeout 20 \
        bash "$runner" t "$@" >"$work/output" 2>&1; } 2>/dev/null
    status=$?
    logged=$(awk -F '\t' '{ printf "%s%s: %s", (NR > 1 ? " | " : ""), $2, $3 }' "$work/log")
    local wrong=()
    [ "$status" = "$want_status" ] || wrong+=("status $status, not $want_status")
    [ "$logged" = "$want_logged" ] || wrong+=("logged \"$logged\", not \"$want_logged\"")
    [ -z "$says" ] || grep -qF -- "$says" "$work/output" || wrong+=("the output does not say \"$says\"")
    verdict "$title" "$work/output" "${wrong[@]}"
}

gtest=(--gtest -- "$fixture")
disabled="disabled (its name begins with DISABLED_)"
reason="the fixture skips on two lines"

check "a case that passes passes" 0 "" "" -- "${gtest[@]}" --gtest_filter=Plain.Passes
check "a disabled case counts as skipped" 77 "Plain.DISABLED_IsOff: $disabled" "Plain.DISABLED_IsOff: $disabled" \
    -- "${gtest[@]}" '--gtest_filter=Plain.*'
check "skips keep their messages, without the traces" 77 \
    "Skips.WithAReason: $reason | Skips.InsideATrace: the fixture skips in a trace | Skips.WithoutAReason: (no reason given)" \
    "Skipped cases (the test counts as skipped):" -- "${gtest[@]}" '--gtest_filter=Skips.*'
for variable in GTEST_BRIEF=1 GTEST_COLOR=yes GTEST_PRINT_TIME=0; do
    check "a skip shows where $variable" 77 "Skips.WithAReason: $reason" "" \
        "$variable" -- "${gtest[@]}" --gtest_filter=Skips.WithAReason
done
# Whatever GoogleTest variables the caller set, every case of the filter runs once: a shard of the
# cases would leave the failing case out of both the listing and the run (Plain.Passes falls to
# the first shard, Fails.Fails to the second), a repeat count of 0 would run nothing, and the
# disabled cases would run as if they were not.
check "a shard of the caller's runs every case" 1 "" "[  FAILED  ] Fails.Fails" \
    GTEST_TOTAL_SHARDS=2 GTEST_SHARD_INDEX=0 -- "${gtest[@]}" --gtest_filter=Plain.Passes:Fails.Fails
check "a repeat count of 0 of the caller's runs every case" 0 "" "GTEST_REPEAT left out" \
    GTEST_REPEAT=0 -- "${gtest[@]}" --gtest_filter=Plain.Passes
check "disabled cases stay skipped where the caller runs them" 77 "Plain.DISABLED_IsOff: $disabled" "" \
    GTEST_ALSO_RUN_DISABLED_TESTS=1 -- "${gtest[@]}" '--gtest_filter=Plain.*'
check "a skip in a global set-up skips every case" 77 \
    "Plain.Passes: skipped by a global set-up before it ran (the test's output holds the message)" "" \
    ZORV_FIXTURE_SKIP_ALL=1 -- "${gtest[@]}" --gtest_filter=Plain.Passes
check "an exit with 0 before the last case fails" 1 "" "EarlyExit.Third: no result" \
    -- "${gtest[@]}" '--gtest_filter=EarlyExit.*'
check "a failure the program's status hides fails" 1 "" "Fails.Fails: Failed the fixture fails" \
    ZORV_FIXTURE_ENDS_WELL=1 -- "${gtest[@]}" '--gtest_filter=Fails.*'
check "a filter that selects no case fails" 1 "" "no case is listed for the filter" \
    -- "${gtest[@]}" '--gtest_filter=Nothing.*'
check "a status of 147 is a status, not a stop" 147 "" "" -- "${gtest[@]}" --gtest_filter=Ends.With147
check "a crash ends the wrapper by the same signal" $((128 + 6)) "" "" -- "${gtest[@]}" --gtest_filter=Ends.ByAbort
check "no temporary folder fails the test" 1 "" "cannot make a temporary folder" \
    TMPDIR=/nonexistent/folder -- "${gtest[@]}" --gtest_filter=Plain.Passes
# ZORV_GTEST_SHUFFLE=1 runs the cases in a random order, naming its seed: the seed 2 puts
# Order.NeedsTheFirst before Order.First, the seed 1 after it, in the order of the source.
check "in the order of the source a case that needs another passes" 0 "" "" -- "${gtest[@]}" '--gtest_filter=Order.*'
check "a random order fails a case that needs another, naming the seed" 1 "" \
    "cases in a random order, seed 2 (ZORV_GTEST_SHUFFLE=1 ZORV_GTEST_SEED=2 replays it)" \
    ZORV_GTEST_SHUFFLE=1 ZORV_GTEST_SEED=2 -- "${gtest[@]}" '--gtest_filter=Order.*'
check "the seed is GoogleTest's" 0 "" "Randomizing tests' orders with a seed of 1 " \
    ZORV_GTEST_SHUFFLE=1 ZORV_GTEST_SEED=1 -- "${gtest[@]}" '--gtest_filter=Order.*'
check "without a seed one is picked and named" 0 "" "cases in a random order, seed " \
    ZORV_GTEST_SHUFFLE=1 -- "${gtest[@]}" --gtest_filter=Plain.Passes
check "a seed out of GoogleTest's range fails" 1 "" "ZORV_GTEST_SEED=100000 is not a seed" \
    ZORV_GTEST_SHUFFLE=1 ZORV_GTEST_SEED=100000 -- "${gtest[@]}" --gtest_filter=Plain.Passes
check "a command's own skip is logged" 77 "-: its reason" "" \
    -- -- sh -c 'echo "SKIPPED: its reason"; exit 77'
check "a command's status of 148 is a status" 148 "" "" -- -- sh -c 'exit 148'

# A file that needs the namespace runs as its root; every other one as the user.
uid=$(id -u)
root=0  # where no namespace may be made, a user other than root stays one (status 1)
[ "$uid" = 0 ] || unshare --map-root-user --mount true 2>/dev/null || root=1
# shellcheck disable=SC2016 # the id is the one inside the namespace
check "--namespace runs the command as the root of a namespace" "$root" "" "" \
    -- --namespace -- sh -c '[ "$(id -u)" = 0 ]'
check "without --namespace the command runs as the user" 0 "" "" -- -- sh -c "[ \"\$(id -u)\" = $uid ]"

end_checks
