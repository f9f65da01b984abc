#!/bin/bash
# Checks that an end-to-end script skips where a command it needs is not installed, naming it,
# and that .ci/check-skips refuses that skip: each row hides some commands from the PATH (a
# folder of links to every other command), runs a script through tests/run_test.sh, and judges
# the logged reason with .ci/allowed-skips. The program is never started.
# Usage: check_missing_tools.sh SOURCE_FOLDER
set -u
root=$(cd "${1:?the source folder}" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$root/tests/runner/verdict.sh"

# check TITLE SCRIPT REASON HIDDEN...: SCRIPT must end with 77 and log REASON; check-skips must
# refuse it.
check() {
    local title=$1 script=$2 reason=$3 status judged logged folder entry
    shift 3
    local hidden=" $* " links=()
    rm -rf "${work:?}/bin"
    mkdir "$work/bin"
    : >"$work/log"
    local folders
    IFS=: read -ra folders <<<"$PATH"
    for folder in "${folders[@]}"; do
        for entry in "$folder"/*; do
            [[ $hidden == *" ${entry##*/} "* ]] || links+=("$entry")
        done
    done
    # A name in two folders of the PATH: the first one's, as the PATH finds it.
    ln -s "${links[@]}" "$work/bin/" 2>/dev/null
    PATH=$work/bin ZORV_SKIP_LOG=$work/log bash "$root/tests/run_test.sh" "$script" -- \
        "$root/tests/e2e/$script.sh" /nonexistent/zorv "$work/shots" >"$work/output" 2>&1
    status=$?
    logged=$(cut -f3 "$work/log")
    printf 'The following tests did not run:\n\t  1 - %s (Skipped)\n' "$script" >"$work/ctest"
    bash "$root/.ci/check-skips" "$root/.ci/allowed-skips" "$work/log" "$work/ctest" >>"$work/output" 2>&1
    judged=$?
    local wrong=()
    [ "$status" = 77 ] || wrong+=("status $status, not 77")
    [ "$logged" = "$reason" ] || wrong+=("logged \"$logged\", not \"$reason\"")
    [ "$judged" = 1 ] || wrong+=("check-skips ended with $judged, not 1 (refused)")
    verdict "$title" "$work/output" "${wrong[@]}"
}

installs="not installed here (tools/deps.sh installs them)"
check "the start skips without Xvfb and xauth" program_starts "the end-to-end run needs Xvfb xauth, $installs" Xvfb xauth
check "the workflow skips without xdotool and pdftotext" workflow \
    "the end-to-end run needs xdotool pdftotext, $installs" xdotool pdftotext

end_checks
