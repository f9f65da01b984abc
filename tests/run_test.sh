#!/bin/bash
# Runs one CTest test so that what it skipped shows: usage
#   run_test.sh NAME [--gtest] [--namespace] -- COMMAND [ARG...]
#
# --gtest: COMMAND is a GoogleTest binary. When every case it ran passed but some were skipped
# (GTEST_SKIP), the run ends with 77, the tests' SKIP_RETURN_CODE, so that CTest shows the test
# as skipped, and the skipped cases with their reasons are listed at the end of its output.
# Without --gtest, COMMAND skips by ending with 77 itself and gives its reasons on lines
# "SKIPPED: <reason>".
#
# Where ZORV_SKIP_LOG names a file, each skipped case is appended to it as one line
# NAME<TAB>CASE<TAB>REASON (CASE is "-" for a command that is not a GoogleTest binary); .ci/run
# checks the reasons against .ci/allowed-skips.
#
# --namespace: run by a user other than root, COMMAND runs inside a new user and mount namespace
# in which that user is root (unshare -Urm), so that the cases which mount a scratch tmpfs run
# for every developer; mounts made there stay there and go with the process. Where newuidmap
# (package uidmap) and subordinate uid and gid ranges of the user (/etc/subuid, /etc/subgid)
# exist, the namespace also maps them to the uids and gids from 1 on (unshare --map-auto), so
# that a file can be given to another user. The namespace's root may not do what needs the real
# root (setting a file's immutable flag); those cases say so when they skip.
# ZORV_TEST_NAMESPACE=0 runs COMMAND as it is.
set -u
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

log_skip() {  # CASE REASON
    if [ -n "${ZORV_SKIP_LOG:-}" ]; then
        printf '%s\t%s\t%s\n' "$name" "$1" "$2" >>"$ZORV_SKIP_LOG"
    fi
}

# Ends as the command ended: with its status, or killed by the same signal (so that CTest
# reports a crash as one).
finish() {
    local rc=$1
    if [ "$rc" -gt 128 ] && [ "$rc" -lt 160 ]; then
        local signal=$((rc - 128))
        trap - "$signal" 2>/dev/null
        kill -s "$signal" $$ 2>/dev/null
    fi
    exit "$rc"
}

output=$(mktemp)
trap 'rm -f "$output"' EXIT
"${prefix[@]}" "$@" | tee "$output"
rc=${PIPESTATUS[0]}

if [ "$gtest" = 0 ]; then
    if [ "$rc" = 77 ]; then
        reasons=$(sed -n 's/^SKIPPED: //p' "$output")
        [ -n "$reasons" ] || reasons="(no reason given)"
        while IFS= read -r reason; do log_skip - "$reason"; done <<<"$reasons"
    fi
    rm -f "$output"
    finish "$rc"
fi
[ "$rc" = 0 ] || { rm -f "$output"; finish "$rc"; }

# GoogleTest prints a skip as "FILE:LINE: Skipped", the message's lines, the traces of
# SCOPED_TRACE after "Google Test trace:", then "[  SKIPPED ] Suite.Case (N ms)".
skipped=$(awk '
    /^\[ RUN      \] / { reason = ""; collecting = 0; next }
    /: Skipped$/ { collecting = 1; next }
    /^Google Test trace:$/ { collecting = 0; next }
    /^\[  SKIPPED \] [^ ]+ \([0-9]+ ms\)$/ {
        if (reason == "") reason = "(no reason given)"
        print $4 "\t" reason
        collecting = 0
        next
    }
    collecting { reason = reason (reason == "" ? "" : " ") $0 }
' "$output")
rm -f "$output"
if [ -z "$skipped" ]; then
    exit 0
fi
echo
echo "Skipped cases (the test counts as skipped):"
while IFS=$'\t' read -r case reason; do
    echo "  $case: $reason"
    log_skip "$case" "$reason"
done <<<"$skipped"
exit 77
