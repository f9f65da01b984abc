# shellcheck shell=bash
# Shared start and stop of the end-to-end scripts; sourced at the top of each one, with the
# script's own arguments: <zorv binary> <screenshot folder>, and with e2e_tools holding the
# commands the script needs beyond those used here.
# Starts a virtual X display of the script's own, starts and stops the real program and takes
# screenshots of the screen or of one window.
set -u
program=${1:?zorv binary}
shots=${2:?screenshot folder}

# Where a command the run needs is not installed, the script skips (77, tests/run_test.sh logs
# the reason) and names what is missing; .ci/run refuses that skip, as tools/deps.sh installs
# them all. Xvfb and xauth: the virtual display; xwininfo, xwd, md5sum: finding windows and
# seeing their pictures change; identify, convert, import (ImageMagick): the screenshots.
missing=()
# shellcheck disable=SC2154 # e2e_tools: set by the script that sources this file, where it needs more
for tool in Xvfb xauth xwininfo xwd md5sum identify convert import ${e2e_tools[@]+"${e2e_tools[@]}"}; do
    command -v "$tool" >/dev/null || missing+=("$tool")
done
if [ ${#missing[@]} -gt 0 ]; then
    echo "SKIPPED: the end-to-end run needs ${missing[*]}, not installed here (tools/deps.sh installs them)"
    exit 77
fi

mkdir -p "$shots"
shots=$(cd "$shots" && pwd)

# ZORV_E2E_TRACE=1 traces every command with the time of day, to see where a run spends its time.
if [ -n "${ZORV_E2E_TRACE:-}" ]; then
    PS4='+ $(date +%T.%N | cut -c1-12) '
    set -x
fi

pid=
main=
server=
number=
display_dir=$(mktemp -d) || { echo "FAIL: cannot make a temporary folder for the display" >&2; exit 1; }
server_log=$display_dir/server.log

# The script succeeds only through passed, its last step, once its checks ran: an exit with 0
# before it (an early `exit 0`, a step that ends the script unseen) fails.
checked=
passed() {
    checked=1
    echo "$*"
    exit 0
}

# At the end of the script, however it ends: the program and the X server stop, their folder goes,
# and an end with 0 before passed becomes a failure.
end_display() {
    local status=$?
    if [ "$status" = 0 ] && [ -z "$checked" ]; then
        echo "FAIL: the script ended with 0 before its last step (passed) ran its checks" >&2
        status=1
    fi
    [ -n "$pid" ] && kill "$pid" 2>/dev/null
    if [ -n "$server" ]; then
        kill "$server" 2>/dev/null
        wait "$server" 2>/dev/null
    fi
    rm -rf "$display_dir"
    exit "$status"
}
trap end_display EXIT

# A failure names what failed, followed by what the X server said (its start, the clients it
# lost), as the program's own messages are in the output already.
fail() {
    echo "FAIL: $*" >&2
    if [ -s "$server_log" ]; then
        echo "The X server${number:+ of display :$number} said:" >&2
        sed 's/^/    | /' "$server_log" >&2
    fi
    exit 1
}

# The virtual display, 1280 x 1024 pixels. Xvfb takes the first display number that is free (it
# makes the number's lock file and sockets itself, so that two servers starting at once never
# take the same one) and writes it to the file descriptor of -displayfd once it accepts clients.
# ZORV_DISPLAY_RANGE=FROM-TO keeps the run inside those display numbers: each is tried in turn,
# and one another server holds ends its Xvfb at once.
# Only clients with this run's cookie may connect, as under xvfb-run: the server reads it from
# the authority file given with -auth, the clients from $XAUTHORITY, the same file. The number is
# not known before the server starts, so the cookie is written for any display (family 0xffff,
# no display number, in the hexadecimal form of xauth nlist).
export XAUTHORITY=$display_dir/Xauthority
: >"$XAUTHORITY"  # xauth warns where its file does not exist yet
cookie=$(od -An -tx1 -N16 /dev/urandom | tr -d ' \n')
protocol=MIT-MAGIC-COOKIE-1
printf 'ffff 0000  0000  %04x %s %04x %s\n' ${#protocol} "$(printf %s "$protocol" | od -An -tx1 | tr -d ' \n')" \
    $((${#cookie} / 2)) "$cookie" | xauth nmerge - || fail "xauth cannot write $XAUTHORITY"
mkfifo "$display_dir/ready" || fail "cannot make a pipe in $display_dir"

# start_server [NUMBER]: starts Xvfb (on display NUMBER, or the first free one) and sets $number
# once it accepts clients; fails where it ends first (returns 1) or says nothing within 20 s.
start_server() {
    number=
    Xvfb ${1:+":$1"} -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -auth "$XAUTHORITY" \
        3>"$display_dir/ready" >>"$server_log" 2>&1 &
    server=$!
    local status=0
    read -r -t 20 number <"$display_dir/ready" || status=$?
    [[ $number =~ ^[0-9]+$ ]] && return 0
    number=
    # read ends with more than 128 at its timeout; the end of the pipe (1) is the server's end.
    [ "$status" -le 128 ] || fail "the X server gave no display number within 20 s"
    wait "$server" 2>/dev/null
    server=
    return 1
}

if [ -n "${ZORV_DISPLAY_RANGE:-}" ]; then
    if ! [[ $ZORV_DISPLAY_RANGE =~ ^([0-9]+)-([0-9]+)$ ]] || [ "${BASH_REMATCH[1]}" -gt "${BASH_REMATCH[2]}" ]; then
        fail "ZORV_DISPLAY_RANGE=$ZORV_DISPLAY_RANGE is not FROM-TO (display numbers, FROM no greater than TO)"
    fi
    for try in $(seq "${BASH_REMATCH[1]}" "${BASH_REMATCH[2]}"); do
        start_server "$try" && break
    done
    [ -n "$number" ] || fail "no display of ZORV_DISPLAY_RANGE=$ZORV_DISPLAY_RANGE is free"
else
    start_server || fail "the X server ended before it accepted clients"
fi
export DISPLAY=:$number
echo "virtual display $DISPLAY"

# Fails unless the PNG file exists and has more than one colour.
check_not_blank() {
    local file=$1 colours
    [ -s "$file" ] || fail "screenshot $file is empty"
    colours=$(identify -format '%k' "$file") || fail "screenshot $file unreadable"
    [ "$colours" -gt 1 ] || fail "screenshot $file is blank ($colours colour)"
}

# A screenshot of the whole screen.
shot_screen() {
    local file=$1
    rm -f "$file"
    xwd -root -silent | convert xwd:- "png:$file" || fail "screenshot $file not written"
    check_not_blank "$file"
}

# A screenshot of one window by its X id (a dialog's own picture, not the screen around it).
shot_window() {
    local window=$1 file=$2
    rm -f "$file"
    import -window "$window" "png:$file" 2>/dev/null || fail "screenshot $file not written"
    check_not_blank "$file"
}

alive() { kill -0 "$pid" 2>/dev/null; }

# The waits below poll a condition every 0.1 s and give up after a timeout; none waits a fixed time.

# A fingerprint of a window's picture: its pixels as the X server holds them.
picture() { xwd -silent -id "$1" 2>/dev/null | md5sum; }

# Waits until the window's picture holds still (painted): the same in two looks 0.1 s apart.
# A window still changing after 5 s is taken as it is (its screenshot shows it). $2: the
# fingerprint of a look just taken, when there is one.
wait_still() {
    local window=$1 last=${2:-} now
    [ -n "$last" ] || last=$(picture "$window")
    for _ in $(seq 1 50); do
        sleep 0.1
        now=$(picture "$window")
        [ "$now" = "$last" ] && return 0
        last=$now
    done
}

# Waits until the window's picture is no longer the one fingerprinted before (an action's effect
# has been painted), then until it holds still. After 5 s without a change it goes on: the checks
# that follow see the unchanged picture.
wait_changed() {
    local window=$1 before=$2 now
    for _ in $(seq 1 50); do
        now=$(picture "$window")
        [ "$now" != "$before" ] && break
        alive || fail "program ended while waiting for window $window to change"
        sleep 0.1
    done
    wait_still "$window" "$now"
}

# Starts the program on the real display (not the offscreen platform the unit tests use).
start_program() {
    unset QT_QPA_PLATFORM
    "$program" &
    pid=$!
}

# Waits for the main window titled "Zorv" (not the splash that goes before it, 373 x 263 pixels)
# and keeps its X id in $main.
wait_main_window() {
    local w width
    for _ in $(seq 1 100); do
        for w in $(xdotool search --onlyvisible --pid "$pid" --name '^Zorv$' 2>/dev/null); do
            width=$(xdotool getwindowgeometry --shell "$w" 2>/dev/null | sed -n 's/^WIDTH=//p')
            [ "${width:-0}" -gt 400 ] && main=$w
        done
        [ -n "$main" ] && return 0
        alive || fail "program ended before its main window appeared"
        sleep 0.2
    done
    fail "no window titled Zorv within 20 s"
}

stop_program() {
    alive || fail "program ended before the end of the run"
    kill "$pid"
    wait "$pid" 2>/dev/null
    pid=
}
