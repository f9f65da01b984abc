#!/bin/bash
# Runs the leak-check program under the sanitizer build's leak check and judges its report.
# Usage: check_report.sh <program> leak|clean
#   leak:  the run must fail with a leak report whose stack names the button's handler;
#   clean: the run must end normally with no leak report.
program=$1 mode=$2
report=$("$program" "$mode" 2>&1)
status=$?
printf '%s\n' "$report"
case $mode in
leak)
    if [ "$status" -eq 0 ]; then
        echo "FAIL: the leak made in the clicked handler was not reported (exit status 0)"
        exit 1
    fi
    if ! grep -q 'ERROR: LeakSanitizer: detected memory leaks' <<<"$report"; then
        echo "FAIL: exit status $status but no leak report"
        exit 1
    fi
    if ! grep -q 'leakyClickHandler' <<<"$report"; then
        echo "FAIL: a leak was reported, but none allocated in the clicked handler"
        exit 1
    fi
    echo "PASS: the leak made in the clicked handler was reported"
    ;;
clean)
    if grep -q 'LeakSanitizer' <<<"$report"; then
        echo "FAIL: leaks reported for a run that keeps nothing: the suppressions are too narrow"
        exit 1
    fi
    if [ "$status" -ne 0 ]; then
        echo "FAIL: exit status $status"
        exit 1
    fi
    echo "PASS: no leak reported"
    ;;
*)
    echo "usage: $0 <program> leak|clean"
    exit 2
    ;;
esac
