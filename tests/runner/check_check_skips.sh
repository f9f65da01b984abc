#!/bin/bash
# Checks .ci/check-skips on small logs of skipped cases and CTest summaries: each row is a run's
# skips with the status check-skips must end with and a text its output must hold.
# Usage: check_check_skips.sh CHECK_SKIPS
set -u
check_skips=${1:?.ci/check-skips}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

printf '# allowed\n\nan allowed reason\n%s\n' "disabled in CTest (the test's DISABLED property)" >"$work/allowed"
printf 'an allowed reason\n' >"$work/allowed-no-disabled"
printf '# needs root\nonly root may\n' >"$work/root-only"

# check TITLE STATUS SAYS ALLOWED LOG CTEST_SUMMARY [ROOT_ONLY]
# LOG: lines TEST<TAB>CASE<TAB>REASON; CTEST_SUMMARY: the lines CTest lists after "The following
# tests did not run:".
check() {
    local title=$1 want_status=$2 says=$3 allowed=$4 status
    printf '%b' "$5" >"$work/log"
    printf 'The following tests did not run:\n%b' "$6" >"$work/output"
    bash "$check_skips" "$work/$allowed" "$work/log" "$work/output" ${7:+"$work/$7"} >"$work/said" 2>&1
    status=$?
    local wrong=()
    [ "$status" = "$want_status" ] || wrong+=("status $status, not $want_status")
    grep -qF -- "$says" "$work/said" || wrong+=("the output does not say \"$says\"")
    verdict "$title" "$work/said" "${wrong[@]}"
}

skipped='\t  4 - platform/A (Skipped)\n'
check "an allowed reason passes" 0 "skipped, as allowed: platform/A X.Y: an allowed reason" \
    allowed 'platform/A\tX.Y\tan allowed reason\n' "$skipped"
check "another reason fails" 1 "SKIPPED FOR A REASON NOT IN" \
    allowed 'platform/A\tX.Y\tanother reason\n' "$skipped"
check "a skipped test without a logged case fails" 1 "SKIPPED WITHOUT A LOGGED REASON: platform/B" \
    allowed '' '\t  5 - platform/B (Skipped)\n'
check "a disabled CTest test fails" 1 "platform/C -: disabled in CTest" \
    allowed-no-disabled '' '\t  6 - platform/C (Disabled)\n'
check "a disabled CTest test whose reason is allowed passes" 0 "skipped, as allowed: platform/C -: disabled in CTest" \
    allowed '' '\t  6 - platform/C (Disabled)\n'
check "a reason only root removes passes where root-only reasons are given" 0 \
    "1 test case(s) above need the real root" \
    allowed 'platform/A\tX.Y\tonly root may\n' "$skipped" root-only
check "a reason only root removes fails where they are not given (a root runner)" 1 \
    "SKIPPED FOR A REASON NOT IN" allowed 'platform/A\tX.Y\tonly root may\n' "$skipped"
check "root-only reasons let no other reason pass" 1 "SKIPPED FOR A REASON NOT IN" \
    allowed 'platform/A\tX.Y\tonly root may\nplatform/A\tX.Z\tanother reason\n' "$skipped" root-only

end_checks
