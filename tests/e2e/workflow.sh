#!/bin/bash
# Drives the real program on a virtual X display as a user does, with the shipped databases built
# from DataFile/*.sql: the four input steps (identifier with comments, chemical, environment,
# dosage) and Compute; the four output windows (the tabs of the environmental parameters and of
# the results, the unit switch of the concentration table); the three prints (tables, diagram,
# both), which go to PDF files beside the program as no printer is installed; the CSV export
# through the Save As dialog; and at the end New Simulation, which answers only after Compute.
# Checks the text of each PDF file and the bytes of the CSV file, and writes a screenshot of each
# window and each PDF page to the screenshot folder.
# Usage: workflow.sh <zorv binary> <screenshot folder>
# shellcheck disable=SC2034 # read by common.sh
e2e_tools=(xdotool compare pdftotext pdftoppm pdfinfo)
source "$(dirname "$0")/common.sh"

program_folder=$(cd "$(dirname "$program")" && pwd)
sim_id="E2E run 42"
comments="typed under Xvfb"
chemical="2,4-D"        # the first row of the shipped chemical database
environment="Default - version 2.00"
csv="$shots/simulation.csv"
rm -f "$shots"/*.png "$shots"/*.pdf "$csv"

# The program's shown windows other than the main window, one X id a line.
dialogs() { xdotool search --onlyvisible --pid "$pid" 2>/dev/null | grep -vx "$main"; }

size_of() { xdotool getwindowgeometry --shell "$1" 2>/dev/null | sed -n 's/^WIDTH=//p;s/^HEIGHT=//p' | paste -sd x; }

# The window that has the keyboard focus.
focused() { xdotool getwindowfocus 2>/dev/null; }

root=$(( $(xwininfo -root | awk '/Window id:/ {print $4}') ))

# The window that keys go to: the focus window, or where the focus is the screen itself (as
# after a dialog closed, without a window manager), the window under the mouse pointer.
keyboard_window() {
    local f
    f=$(focused)
    if [ -z "$f" ] || [ "$f" -le 1 ] || [ "$f" = "$root" ]; then
        xdotool getmouselocation --shell 2>/dev/null | sed -n 's/^WINDOW=//p'
    else
        echo "$f"
    fi
}

# Waits until the keys go to one of the program's shown windows other than $1 (up to 5 s).
wait_focus_moved() {
    local from=$1 what=$2 f
    for _ in $(seq 1 50); do
        f=$(keyboard_window)
        if [ -n "$f" ] && [ "$f" != "$from" ] && { [ "$f" = "$main" ] || dialogs | grep -qx "$f"; }; then
            return 0
        fi
        alive || fail "program ended after $what"
        sleep 0.1
    done
    fail "after $what the keys go to no window of the program (focus: $(focused), keys: $(keyboard_window))"
}

# Waits for a shown dialog of the given size in pixels (WIDTHxHEIGHT; any size when empty) and
# keeps its id in $win. The dialogs have no caption of their own, so the size tells them apart.
# Then waits until it holds the keyboard focus and its picture holds still (painted).
win=
wait_window() {
    local size=$1 what=$2 w
    for _ in $(seq 1 100); do
        for w in $(dialogs); do
            if [ -z "$size" ] || [ "$(size_of "$w")" = "$size" ]; then
                win=$w
                local f=
                for _ in $(seq 1 50); do
                    f=$(focused)
                    [ "$f" = "$win" ] && break
                    alive || fail "program ended while waiting for $what"
                    sleep 0.1
                done
                [ "$f" = "$win" ] || fail "$what: shown but without the keyboard focus (focus: $f)"
                wait_still "$win"
                return 0
            fi
        done
        alive || fail "program ended while waiting for $what"
        sleep 0.1
    done
    fail "$what: no window${size:+ of $size pixels} within 10 s (shown: $(for w in $(dialogs); do size_of "$w"; done))"
}

# Waits until the dialog $1 is no longer shown and the keyboard has gone back to the program.
wait_closed() {
    local window=$1 what=$2
    for _ in $(seq 1 100); do
        if ! dialogs | grep -qx "$window"; then
            wait_focus_moved "$window" "$what closed"
            return 0
        fi
        alive || fail "program ended while $what closed"
        sleep 0.1
    done
    fail "$what did not close (a question or a rejection?)"
}

# Keys, typing and clicks go into the X server's queue in order, and the program takes them in
# that order: what needs their effect waits for it (a window shown or closed, a picture changed).
key() { xdotool key --clearmodifiers "$@"; }
type_text() { xdotool type --clearmodifiers --delay 20 "$1"; }

# A click at a place in twips inside a window (15 twips a pixel).
click_twips() { xdotool mousemove --window "$1" $(( $2 / 15 )) $(( $3 / 15 )) click 1; }

# A screenshot of a window once what was done in it since the fingerprint $2 has been painted.
shot_changed() {
    wait_changed "$1" "$2"
    shot_window "$1" "$3"
}

# One input step: the focused step button opens its dialog (space), Enter presses its OK.
step() {
    local name=$1 size=$2
    key space
    wait_window "$size" "$name"
    shot_window "$win" "$shots/$name.png"
    key Return
    wait_closed "$win" "$name"
}

# The window sizes in pixels (twips / 15).
size_simid=343x202
size_chemparm=477x404
size_envparm=542x457
size_results=600x439
size_diagram=600x439
size_print=453x403

# The buttons of the tools frames at 1280x1024: the frame at 13500, 5700 twips, the buttons at
# 240, 360 / 840 / 1320 inside it, 1335 x 375.
new_simulation() { click_twips "$main" $(( 13500 + 240 + 1335 / 2 )) $(( 5700 + 360 + 375 / 2 )); }
print_simulation() { click_twips "$main" $(( 13500 + 240 + 1335 / 2 )) $(( 5700 + 840 + 375 / 2 )); }
asks_new_simulation() { xwininfo -root -tree | grep -q '" New Simulation "'; }

# True when two screenshots have the same pixels.
same_picture() { [ "$(compare -metric AE "$1" "$2" null: 2>&1)" = 0 ]; }

pdfs() { find "$program_folder" -maxdepth 1 -name 'Zorv print*.pdf' | sort; }

# Fails unless the text of the PDF file holds every given word.
pdf_has() {
    local file=$1 text word
    shift
    text=$(pdftotext -layout "$file" -) || fail "$file: pdftotext failed"
    for word in "$@"; do
        grep -qF -- "$word" <<<"$text" || fail "$file: no \"$word\" in its text"
    done
}

# One print from the print dialog: the option ($1: 0 tables, 1 diagram, 2 both) is clicked, Enter
# prints. The new PDF file beside the program is moved to $shots/$name.pdf, its pages rendered.
print_job() {
    local option=$1 name=$2 before new dialog
    before=$(pdfs)
    print_simulation
    wait_window "$size_print" "print dialog ($name)"
    dialog=$win
    if [ "$option" -ne 0 ]; then
        # The options sit in the frame at 600, 4080; the buttons at 720 / 2040 / 3480, 360 in it.
        local lefts=(720 2040 3480) before
        before=$(picture "$dialog")
        click_twips "$dialog" $(( 600 + ${lefts[$option]} + 120 )) $(( 4080 + 360 + 127 ))
        wait_changed "$dialog" "$before"
    fi
    shot_window "$dialog" "$shots/frmPrint_$name.png"
    key Return
    wait_closed "$dialog" "print dialog ($name)"
    # The program says where the PDF file went; Enter closes its message.
    wait_window "" "message after printing ($name)"
    shot_window "$win" "$shots/print_message_$name.png"
    key Return
    wait_closed "$win" "message after printing ($name)"
    new=$(comm -13 <(echo "$before") <(pdfs))
    [ "$(grep -c . <<<"$new")" -eq 1 ] || fail "$name: expected one new PDF file beside the program, found: $new"
    mv "$new" "$shots/$name.pdf" || fail "$name: cannot move $new"
    pdftoppm -r 80 -png "$shots/$name.pdf" "$shots/pdf_$name" || fail "$name: pdftoppm failed"
}

start_program
wait_main_window
# Without a window manager the keyboard goes to the window that has the input focus.
xdotool windowfocus --sync "$main" 2>/dev/null
wait_still "$main"
shot_window "$main" "$shots/frmMain_start.png"

# The identifier dialog opens with the focus on OK: a click puts the caret in the identifier box.
key space
wait_window "$size_simid" "identifier"
before=$(picture "$win")
click_twips "$win" $(( 360 + 4335 / 2 )) $(( 960 + 285 / 2 ))
type_text "$sim_id"
key Tab
type_text "$comments"
shot_changed "$win" "$before" "$shots/frmSimID.png"
key Return
wait_closed "$win" "identifier"

step frmChemProp 495x431
step frmEnvProp 582x439
step frmConc 308x151
# Before Compute the tools are off: the click finds a disabled button. Tab, queued after the
# click, takes the focus from Compute (where the dosage step left it): once that is painted, the
# click has been taken too.
before=$(picture "$main")
new_simulation
key Tab
wait_changed "$main" "$before"
asks_new_simulation && fail "New Simulation answered before Compute"
before=$(picture "$main")
key shift+Tab   # back to Compute
wait_changed "$main" "$before"
before=$(picture "$main")
key space       # Compute
wait_changed "$main" "$before"
[ -z "$(dialogs)" ] || fail "Compute showed a message: $(for w in $(dialogs); do size_of "$w"; done)"
shot_window "$main" "$shots/frmMain_computed.png"

# Compute puts the focus on Chemical Parameters; each output window's OK hands it to the next.
key space
wait_window "$size_chemparm" "Chemical Parameters"
shot_window "$win" "$shots/frmChemParm.png"
key Return
wait_closed "$win" "Chemical Parameters"

key space
wait_window "$size_envparm" "Environmental Parameters"
shot_window "$win" "$shots/frmEnvParm_system.png"
before=$(picture "$win")
key shift+Tab   # from OK back to the tabs
key Right       # Phase Properties
shot_changed "$win" "$before" "$shots/frmEnvParm_phases.png"
same_picture "$shots/frmEnvParm_system.png" "$shots/frmEnvParm_phases.png" && fail "Environmental Parameters: the second tab looks like the first"
key Tab         # OK
key Return
wait_closed "$win" "Environmental Parameters"

key space
wait_window "$size_results" "Results"
results=$win
shot_window "$results" "$shots/frmResults_summary.png"
before=$(picture "$results")
key shift+Tab   # the tabs
key Right
shot_changed "$results" "$before" "$shots/frmResults_concentration_mol.png"
before=$(picture "$results")
key Tab         # the checked unit button, mol
key Down        # grams
shot_changed "$results" "$before" "$shots/frmResults_concentration_g.png"
same_picture "$shots/frmResults_concentration_mol.png" "$shots/frmResults_concentration_g.png" \
    && fail "Results: the switch to grams changed nothing"
before=$(picture "$results")
key shift+Tab   # the tabs
key Right
shot_changed "$results" "$before" "$shots/frmResults_transfer.png"
before=$(picture "$results")
key Right
shot_changed "$results" "$before" "$shots/frmResults_residence.png"
for a in summary concentration_g transfer; do
    same_picture "$shots/frmResults_$a.png" "$shots/frmResults_residence.png" && fail "Results: the $a tab looks like the residence tab"
done
key Tab         # OK (the unit buttons are on a hidden page)
key Return
wait_closed "$results" "Results"

key space
wait_window "$size_diagram" "Diagram"
shot_window "$win" "$shots/frmDiagram.png"
# Of the same size as the results window: the focus chain must not have opened that one again.
same_picture "$shots/frmDiagram.png" "$shots/frmResults_summary.png" && fail "Diagram: the results window opened again"
key Return
wait_closed "$win" "Diagram"

print_job 0 tables
print_job 1 diagram
print_job 2 both
# Words of the report: the names, the identifier, the comments and table headings; of the
# diagram: its heading and the names.
pdf_has "$shots/tables.pdf" "$chemical" "$environment" "$sim_id" "$comments" "Pore Water" "Residence Time"
pdf_has "$shots/diagram.pdf" "ZORV" "Chemical:" "Environment:" "$chemical" "$sim_id"
pdf_has "$shots/both.pdf" "$chemical" "Pore Water" "Residence Time" "ZORV" "Environment:"
[ "$(pdfinfo "$shots/tables.pdf" | sed -n 's/^Pages: *//p')" = 2 ] || fail "the tables are not two pages"
[ "$(pdfinfo "$shots/diagram.pdf" | sed -n 's/^Pages: *//p')" = 1 ] || fail "the diagram is not one page"
[ "$(pdfinfo "$shots/both.pdf" | sed -n 's/^Pages: *//p')" = 3 ] || fail "tables and diagram are not three pages"

# Save To File: the focus is on it after a print. Qt's own Save As dialog proposes a name; the
# whole path is typed over it.
key space
wait_window "" "Save As"
saveas=$win
shot_window "$saveas" "$shots/save_as.png"
key ctrl+a
type_text "$csv"
key Return
wait_closed "$saveas" "Save As"
# The file is written after the dialog closed, whole under its name (renamed into place): wait
# for it, or for a message instead, up to 10 s.
for _ in $(seq 1 100); do
    { [ -e "$csv" ] || [ -n "$(dialogs)" ]; } && break
    alive || fail "program ended while saving the CSV file"
    sleep 0.1
done
[ -z "$(dialogs)" ] || fail "the save showed a message"
[ -s "$csv" ] || fail "no CSV file $csv"
lines=$(grep -c '' "$csv")
crlf=$(grep -c $'\r$' "$csv")
[ "$lines" -eq 120 ] || fail "CSV: $lines lines, expected 120 (with comments)"
[ "$crlf" -eq "$lines" ] || fail "CSV: $crlf of $lines lines end in CR LF"
[ "$(tail -c 2 "$csv" | od -An -tx1 | tr -d ' ')" = 0d0a ] || fail "CSV: the last line does not end in CR LF"
# The name with a comma is one quoted field; the degree sign is the Windows-1252 byte B0.
grep -qxF "CHEMICAL NAME:,\"$chemical\""$'\r' "$csv" || fail "CSV: no line with the quoted chemical name \"$chemical\""
grep -qxF "Molar Mass, 221.04 ,g/mol"$'\r' "$csv" || fail "CSV: no line \"Molar Mass, 221.04 ,g/mol\""
LC_ALL=C grep -q $'^Data Temperature, 25 ,\xb0C,' "$csv" || fail "CSV: the degree sign is not the Windows-1252 byte"
grep -qF "$environment" "$csv" || fail "CSV: no environment name"
grep -qF "$sim_id" "$csv" || fail "CSV: no identifier"

# The tools answer after Compute: New Simulation asks its question.
new_simulation
wait_window "" "New Simulation question"
asks_new_simulation || fail "New Simulation does not answer after Compute"
shot_window "$win" "$shots/new_simulation_question.png"

stop_program
passed "the workflow went from the identifier to Compute, the four output windows, three prints and the CSV file"
