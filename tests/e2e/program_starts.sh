#!/bin/bash
# Starts the real program on a virtual X display, waits for the main window titled "Zorv",
# takes screenshots of the splash and of the main window, checks that they are not blank
# and stops the program. Usage: program_starts.sh <zorv binary> <screenshot folder>
source "$(dirname "$0")/common.sh"

start_program

# The splash (5595 x 3945 twips: 373 x 263 pixels at 96 dpi) is up for three seconds before
# the main window appears.
splash=
for _ in $(seq 1 25); do
    splash=$(xwininfo -root -tree | grep ' 373x263+' | awk '{print $1; exit}')
    [ -n "$splash" ] && break
    alive || fail "program ended during start-up"
    sleep 0.1
done
[ -n "$splash" ] || fail "no splash window within 2.5 s"
wait_still "$splash"
shot_screen "$shots/splash.png"

found=
for _ in $(seq 1 100); do
    if xwininfo -root -tree | grep -q '"Zorv"'; then
        found=1
        break
    fi
    alive || fail "program ended before its main window appeared"
    sleep 0.2
done
[ -n "$found" ] || fail "no window titled Zorv within 20 s"
# No window manager runs here: the maximised main window covers the screen by itself.
filled=
for _ in $(seq 1 20); do
    filled=$(xwininfo -root -tree | grep '"Zorv"' | grep ' 1280x1024+0+0' | awk '{print $1; exit}')
    [ -n "$filled" ] && break
    sleep 0.1
done
[ -n "$filled" ] || fail "the main window does not cover the screen: $(xwininfo -root -tree | grep '"Zorv"')"
wait_still "$filled"
shot_screen "$shots/main.png"

stop_program
passed "program started and showed its main window"
