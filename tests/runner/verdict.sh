# shellcheck shell=bash
# Sourced by the checks of this folder. verdict TITLE OUTPUT [WRONG...]: says "ok: TITLE", or,
# where something was wrong, "FAILED:" with what, followed by OUTPUT (a file), and counts it;
# end_checks ends the check, failing where any did.
failures=0
verdict() {
    local title=$1 output=$2
    shift 2
    if [ $# = 0 ]; then
        echo "ok: $title"
        return
    fi
    failures=$((failures + 1))
    echo "FAILED: $title: $*"
    sed 's/^/    | /' "$output"
}
end_checks() {
    [ "$failures" = 0 ] || { echo "$failures check(s) failed"; exit 1; }
}
