#!/bin/bash
# Drives the real program on a virtual X display with the keyboard, as a user does, from the
# start through the four input steps (identifier, chemical, environment, dosage) to Compute, with
# the databases built from DataFile/*.sql, and checks that Compute enabled the outputs and the
# tools: "New Simulation", one of the tools, then answers with its question, as it does not
# before Compute. A screenshot of each step goes to the screenshot folder.
# Usage: workflow_to_compute.sh <zorv binary> <screenshot folder>
set -u
program=${1:?zorv binary}
shots=${2:?screenshot folder}
mkdir -p "$shots"

if [ -z "${ZORV_E2E_INNER:-}" ]; then
    export ZORV_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$shots"
fi

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

shot() {
    xwd -root -silent | convert xwd:- "png:$shots/$1.png" || fail "screenshot $1 not written"
}

# The program's shown windows other than the main window, one id a line.
dialogs() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main"; }

# Waits until a dialog is shown ($1 = yes) or none is ($1 = no); one second more for it to settle.
wait_dialog() {
    for _ in $(seq 1 50); do
        if [ "$1" = yes ] && [ -n "$(dialogs)" ]; then sleep 1; return 0; fi
        if [ "$1" = no ] && [ -z "$(dialogs)" ]; then sleep 1; return 0; fi
        kill -0 "$pid" 2>/dev/null || fail "program ended"
        sleep 0.1
    done
    return 1
}

key() { xdotool key --clearmodifiers "$@"; sleep 0.2; }

# One input step: the focused step button opens its dialog (space), Enter presses its OK.
step() {
    local name=$1
    key space
    wait_dialog yes || fail "$name: no dialog opened"
    shot "$name"
    key Return
    wait_dialog no || fail "$name: the dialog did not close on OK (a question or a rejection?)"
}

unset QT_QPA_PLATFORM
"$program" &
pid=$!

main=
for _ in $(seq 1 100); do
    # The main window, not the splash (373 x 263 pixels) that goes before it.
    for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Zorv$' 2>/dev/null); do
        width=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')
        [ "${width:-0}" -gt 400 ] && main=$w
    done
    [ -n "$main" ] && break
    kill -0 "$pid" 2>/dev/null || fail "program ended before its main window appeared"
    sleep 0.2
done
[ -n "$main" ] || fail "no window titled Zorv within 20 s"
sleep 2
# Without a window manager the keyboard goes to the window that has the input focus.
xdotool windowfocus --sync "$main" 2>/dev/null
shot start

# "New Simulation" sits in the tools frame: at 1280x1024 the frame is at 13500, 5700 twips and the
# button at 240, 360 inside it, 1335 x 375 (15 twips a pixel).
new_sim_x=$(( (13500 + 240 + 1335 / 2) / 15 ))
new_sim_y=$(( (5700 + 360 + 375 / 2) / 15 ))
press_new_simulation() { xdotool mousemove --window "$main" "$new_sim_x" "$new_sim_y" click 1; sleep 0.5; }
asks_new_simulation() { xwininfo -root -tree | grep -q '" New Simulation "'; }

step identifier
step chemical
step environment
step dosage
# Before Compute the tools are off: the click finds a disabled button.
press_new_simulation
asks_new_simulation && fail "New Simulation answered before Compute"
key space  # Compute: the focus is on it after the dosage step
sleep 0.5
shot computed

press_new_simulation
asks_new_simulation || fail "New Simulation does not answer after Compute: outputs and tools not enabled"
shot new_simulation_question
kill "$pid"
wait "$pid" 2>/dev/null
echo "the workflow reached Compute and enabled the outputs and tools"
exit 0
