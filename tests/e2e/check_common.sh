#!/bin/bash
# Checks the start and end of the end-to-end scripts (common.sh): a script succeeds only through
# its last step, passed, and ZORV_DISPLAY_RANGE keeps the X server inside its displays. Each row
# is a script, a small one or a shipped one with an early `exit 0` put in after its start, with
# the status it must end with and a text its output must hold. The scripts run beside a copy of
# common.sh, with stand-ins of the X server and the picture tools on the PATH, so that no display
# starts and no program runs: the stand-in server gives display 99 where no number is asked, ends
# at once on a number listed in taken (as Xvfb does on a display another server holds), and waits.
# Usage: check_common.sh SOURCE_FOLDER
set -u
root=$(cd "${1:?the source folder}" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$root/tests/runner/verdict.sh"

mkdir -p "$work/bin" "$work/e2e"
cp "$root/tests/e2e/common.sh" "$work/e2e/"
for tool in xauth xwininfo xwd md5sum identify convert import xdotool compare pdftotext pdftoppm pdfinfo; do
    printf '#!/bin/sh\ncat >/dev/null 2>&1 </dev/null\nexit 0\n' >"$work/bin/$tool"
done
: >"$work/taken"
cat >"$work/bin/Xvfb" <<END
#!/bin/bash
number=99
case \$1 in :*) number=\${1#:} ;; esac
grep -qx "\$number" "$work/taken" && { echo "Server is already active for display \$number" >&2; exit 1; }
echo "\$number" >&3
exec 3>&-
exec sleep 30
END
chmod +x "$work/bin"/*

# check TITLE STATUS SAYS SCRIPT_TEXT [VARIABLE=VALUE...]: SCRIPT_TEXT is the script's text.
check() {
    local title=$1 want_status=$2 says=$3 status
    printf '%s\n' "$4" >"$work/e2e/script.sh"
    shift 4
    env -u ZORV_DISPLAY_RANGE "$@" PATH="$work/bin:$PATH" timeout 20 bash "$work/e2e/script.sh" /nonexistent/zorv "$work/shots" >"$work/output" 2>&1
    status=$?
    local wrong=()
    [ "$status" = "$want_status" ] || wrong+=("status $status, not $want_status")
    [ -z "$says" ] || grep -qF -- "$says" "$work/output" || wrong+=("the output does not say \"$says\"")
    verdict "$title" "$work/output" "${wrong[@]}"
}

# shellcheck disable=SC2016 # the line as the scripts hold it
start='source "$(dirname "$0")/common.sh"'
early="FAIL: the script ended with 0 before its last step (passed) ran its checks"
check "a script ending through passed succeeds" 0 "every check ran" "$start
passed every check ran"
check "an early exit 0 fails" 1 "$early" "$start
exit 0
passed never here"
check "a script that ends without passed fails" 1 "$early" "$start
true"
check "a failed check fails" 1 "FAIL: the window is missing" "$start
fail 'the window is missing'"
check "a skip stays a skip" 77 "SKIPPED:" 'echo "SKIPPED: a reason"; exit 77'

shows_display="$start
passed ran on display number \${DISPLAY#:}"
check "without a range the server picks the display" 0 "ran on display number 99" "$shows_display"
printf '5\n' >"$work/taken"
check "a range starts on its first free display" 0 "ran on display number 6" "$shows_display" ZORV_DISPLAY_RANGE=5-7
check "a range whose displays are all taken fails" 1 "no display of ZORV_DISPLAY_RANGE=5-5 is free" \
    "$shows_display" ZORV_DISPLAY_RANGE=5-5
check "a range that is not FROM-TO fails" 1 "ZORV_DISPLAY_RANGE=7-5 is not FROM-TO" "$shows_display" \
    ZORV_DISPLAY_RANGE=7-5
: >"$work/taken"

# The shipped scripts, each with an exit 0 after the line that starts the display.
for script in program_starts workflow; do
    grep -qxF "$start" "$root/tests/e2e/$script.sh" || {
        verdict "$script.sh starts through common.sh" /dev/null "no line $start"
        continue
    }
    check "$script.sh with an early exit 0 fails" 1 "$early" \
        "$(sed "/^source \"\$(dirname \"\$0\")\/common.sh\"\$/a exit 0" "$root/tests/e2e/$script.sh")"
done

end_checks
