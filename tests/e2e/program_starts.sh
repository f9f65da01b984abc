#!/bin/bash
# Starts the real program on a virtual X display, waits for the main window titled "Zorv",
# takes screenshots of the splash and of the main window, checks that they are not blank
# and stops the program. Usage: program_starts.sh <zorv binary> <screenshot folder>
set -u
program=${1:?zorv binary}
shots=${2:?screenshot folder}
mkdir -p "$shots"

if [ -z "${ZORV_E2E_INNER:-}" ]; then
    export ZORV_E2E_INNER=1
    exec xvfb-run -a -s "-screen 0 1280x1024x24" "$0" "$program" "$shots"
fi

fail() { echo "FAIL: $*" >&2; [ -n "${pid:-}" ] && kill "$pid" 2>/dev/null; exit 1; }

# A screenshot of the whole screen; fails when the file is missing or has a single colour.
shot() {
    local file=$1
    rm -f "$file"
    xwd -root -silent | convert xwd:- "png:$file" || fail "screenshot $file not written"
    [ -s "$file" ] || fail "screenshot $file is empty"
    local colours
    colours=$(identify -format '%k' "$file") || fail "screenshot $file unreadable"
    [ "$colours" -gt 1 ] || fail "screenshot $file is blank ($colours colour)"
    echo "screenshot $file: $colours colours"
}

unset QT_QPA_PLATFORM
"$program" &
pid=$!

# The splash (5595 x 3945 twips: 373 x 263 pixels at 96 dpi) is up for three seconds before
# the main window appears.
splash=
for _ in $(seq 1 25); do
    if xwininfo -root -tree | grep -q ' 373x263+'; then
        splash=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "program ended during start-up"
    sleep 0.1
done
[ -n "$splash" ] || fail "no splash window within 2.5 s"
sleep 0.3
shot "$shots/splash.png"

found=
for _ in $(seq 1 100); do
    if xwininfo -root -tree | grep -q '"Zorv"'; then
        found=1
        break
    fi
    kill -0 "$pid" 2>/dev/null || fail "program ended before its main window appeared"
    sleep 0.2
done
[ -n "$found" ] || fail "no window titled Zorv within 20 s"
# No window manager runs here: the maximised main window covers the screen by itself.
filled=
for _ in $(seq 1 20); do
    if xwininfo -root -tree | grep '"Zorv"' | grep -q ' 1280x1024+0+0'; then
        filled=1
        break
    fi
    sleep 0.1
done
[ -n "$filled" ] || fail "the main window does not cover the screen: $(xwininfo -root -tree | grep '"Zorv"')"
sleep 0.2
shot "$shots/main.png"

kill -0 "$pid" 2>/dev/null || fail "program ended after its main window appeared"
kill "$pid"
wait "$pid" 2>/dev/null
echo "program started and showed its main window"
exit 0
