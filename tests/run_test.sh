#!/bin/bash
# Runs one CTest test so that what did not run shows: usage
#   run_test.sh NAME [--gtest] [--namespace] -- COMMAND [ARG...]
#
# --gtest: COMMAND is a GoogleTest binary (ARG its --gtest_filter). Its cases are taken from the
# XML reports it writes, not from its console text (which stays as it is): the cases it lists
# for the filter (--gtest_list_tests) and what became of each (--gtest_output=xml, read by
# GTestReport.py). A listed case without a result (the program ended before it) or with a
# failure fails the test. When every other case passed but some skipped (GTEST_SKIP, in a case
# or in a global set-up) or are disabled (DISABLED_), the run ends with 77, the tests'
# SKIP_RETURN_CODE, so that CTest shows the test as skipped, and the skipped cases with their
# reasons are listed at the end of its output.
# Without --gtest, COMMAND skips by ending with 77 itself and gives its reasons on lines
# "SKIPPED: <reason>".
#
# Every case of the filter runs once, whatever GoogleTest variables the caller set: GoogleTest
# takes its flags from GTEST_* variables too, and a filter, a shard of the cases
# (GTEST_TOTAL_SHARDS and GTEST_SHARD_INDEX), a repeat count, the disabled cases or a report of
# the caller's would change what runs and what the reports hold, so that cases of the test could
# go unrun unseen. So every GTEST_* variable (and Bazel's TESTBRIDGE_TEST_*, which GoogleTest
# reads as a filter and as fail-fast) is left out of the command's environment, and the output
# names them; only those that change nothing but the console text are passed on (GTEST_COLOR,
# GTEST_BRIEF, GTEST_PRINT_TIME, GTEST_PRINT_UTF8, GTEST_STACK_TRACE_DEPTH).
#
# Where ZORV_SKIP_LOG names a file, each skipped case is appended to it as one line
# NAME<TAB>CASE<TAB>REASON (CASE is "-" for a command that is not a GoogleTest binary); .ci/run
# checks the reasons against .ci/allowed-skips.
#
# --namespace: for the files whose cases mount a scratch tmpfs or give a file to another user
# or group (tests/CMakeLists.txt lists them). Run by a user other than root, COMMAND runs inside
# a new user and mount namespace in which that user is root (unshare -Urm); mounts made there
# stay there and go with the process. Where newuidmap (package uidmap) and subordinate uid and
# gid ranges of the user (/etc/subuid, /etc/subgid) exist, the namespace also maps them to the
# uids and gids from 1 on (unshare --map-auto), so that a file can be given to another user. The
# namespace's root may not do what needs the real root (setting a file's immutable flag); those
# cases say so when they skip. ZORV_TEST_NAMESPACE=0 runs COMMAND as it is.
set -u
here=$(cd "$(dirname "$0")" && pwd)
name=${1:?test name}
shift
gtest=0
namespace=0
while [ $# -gt 0 ]; do
    case $1 in
    --gtest) gtest=1 ;;
    --namespace) namespace=1 ;;
    --) shift; break ;;
    *) echo "run_test.sh: unknown option $1" >&2; exit 2 ;;
    esac
    shift
done
[ $# -gt 0 ] || { echo "run_test.sh: no command" >&2; exit 2; }

prefix=()
if [ "$namespace" = 1 ] && [ "$(id -u)" != 0 ] && [ "${ZORV_TEST_NAMESPACE:-1}" != 0 ]; then
    # With the user's subordinate ranges (newuidmap, /etc/subuid) too where it can; they fill
    # the uids and gids from 1 on.
    for try in "--map-root-user --map-auto --mount" "--map-root-user --mount"; do
        read -ra options <<<"$try"
        if unshare "${options[@]}" true 2>/dev/null; then
            prefix=(unshare "${options[@]}")
            break
        fi
    done
    if [ ${#prefix[@]} -gt 0 ]; then
        echo "run_test.sh: running in a user and mount namespace: ${prefix[*]}"
    else
        echo "run_test.sh: no user namespace may be made here (unshare -Urm failed): the cases that mount a scratch file system skip"
    fi
fi

scratch=$(mktemp -d) || {
    echo "run_test.sh: cannot make a temporary folder (mktemp -d failed), so the test cannot run"
    exit 1
}
trap 'rm -rf "$scratch"' EXIT

log_skip() {  # CASE REASON
    if [ -n "${ZORV_SKIP_LOG:-}" ]; then
        printf '%s\t%s\t%s\n' "$name" "$1" "$2" >>"$ZORV_SKIP_LOG"
    fi
}

# Ends as the command ended: with its status, or, where the status is that of a death by a signal
# whose default action ends a process, killed by the same signal (so that CTest reports a crash
# as one). A status such as 147 is an ordinary one: the signal of that number (SIGTSTP) would
# only stop this script.
finish() {
    local rc=$1
    if [ "$rc" -gt 128 ] && [ "$rc" -lt 160 ]; then
        local signal
        signal=$(kill -l $((rc - 128)) 2>/dev/null)
        case $signal in
        HUP | INT | QUIT | ILL | TRAP | ABRT | BUS | FPE | KILL | USR1 | SEGV | USR2 | PIPE | ALRM | TERM | \
            STKFLT | XCPU | XFSZ | VTALRM | PROF | IO | PWR | SYS)
            rm -rf "$scratch"
            trap - EXIT "$signal"
            kill -s "$signal" $$
            ;;
        esac
    fi
    exit "$rc"
}

if [ "$gtest" = 0 ]; then
    "${prefix[@]}" "$@" | tee "$scratch/output"
    rc=${PIPESTATUS[0]}
    if [ "$rc" = 77 ]; then
        reasons=$(sed -n 's/^SKIPPED: //p' "$scratch/output")
        [ -n "$reasons" ] || reasons="(no reason given)"
        while IFS= read -r reason; do log_skip - "$reason"; done <<<"$reasons"
    fi
    finish "$rc"
fi

console_only=" GTEST_COLOR GTEST_BRIEF GTEST_PRINT_TIME GTEST_PRINT_UTF8 GTEST_STACK_TRACE_DEPTH "
left_out=()
while IFS= read -r variable; do
    case $console_only in *" $variable "*) continue ;; esac
    left_out+=("$variable")
    unset "$variable"
done < <(compgen -e | grep -E '^(GTEST_|TESTBRIDGE_TEST_)')
if [ ${#left_out[@]} -gt 0 ]; then
    echo "run_test.sh: ${left_out[*]} left out: every case of the test runs, once"
fi

command -v python3 >/dev/null || {
    echo "run_test.sh: python3 is not installed (tools/deps.sh installs it): GoogleTest's report cannot be read"
    exit 1
}
if ! "$@" --gtest_list_tests "--gtest_output=xml:$scratch/listed.xml" >"$scratch/listing" 2>&1; then
    echo "run_test.sh: the cases cannot be listed ($* --gtest_list_tests failed):"
    cat "$scratch/listing"
    exit 1
fi
# ZORV_GTEST_SHUFFLE=1: the cases run in a random order (--gtest_shuffle), drawn from the seed
# ZORV_GTEST_SEED (1 to 99999), or from a seed picked here where it is unset; the seed is
# printed, so that ZORV_GTEST_SEED=<seed> replays the order. A case that passes only after
# another one fails in some order.
order=()
if [ "${ZORV_GTEST_SHUFFLE:-0}" = 1 ]; then
    seed=${ZORV_GTEST_SEED:-$(((RANDOM * 32768 + RANDOM) % 99999 + 1))}
    if ! [[ $seed =~ ^[0-9]+$ ]] || [ "$seed" -lt 1 ] || [ "$seed" -gt 99999 ]; then
        echo "run_test.sh: ZORV_GTEST_SEED=$seed is not a seed from 1 to 99999"
        exit 1
    fi
    order=(--gtest_shuffle "--gtest_random_seed=$seed")
    echo "run_test.sh: cases in a random order, seed $seed (ZORV_GTEST_SHUFFLE=1 ZORV_GTEST_SEED=$seed replays it)"
fi
"${prefix[@]}" "$@" ${order[@]+"${order[@]}"} "--gtest_output=xml:$scratch/result.xml"
rc=$?
[ "$rc" = 0 ] || finish "$rc"

report=$(python3 "$here/GTestReport.py" "$scratch/listed.xml" "$scratch/result.xml") || exit 1
[ -n "$report" ] || exit 0

# KIND TITLE: prints TITLE and the cases of that kind with their reasons, where there are any.
list() {
    local found
    found=$(awk -F '\t' -v kind="$1" '$2 == kind { print "  " $1 ": " $3 }' <<<"$report")
    [ -z "$found" ] || printf '\n%s\n%s\n' "$2" "$found"
}
list missing "Listed cases without a result, which may not have run (the test fails):"
list failed "Cases the report holds as failed, though the program ended well (the test fails):"
if awk -F '\t' '$2 != "skipped" { found = 1 } END { exit !found }' <<<"$report"; then
    exit 1
fi
list skipped "Skipped cases (the test counts as skipped):"
while IFS=$'\t' read -r test_case _ reason; do
    log_skip "$test_case" "$reason"
done <<<"$report"
exit 77
