#!/bin/bash
# Regenerates committed files from their sources in tools/ into a temporary folder and compares
# them byte for byte with the committed ones. Usage: check.sh help|diagram|icons <source folder>
# Exits 77 (skipped) when the tool a generator needs is not installed, and says which.
set -u
what=${1:?help, diagram or icons}
root=$(cd "${2:?source folder}" && pwd)
tmp=$(mktemp -d) || { echo "FAIL: cannot make a temporary folder"; exit 1; }
trap 'rm -rf "$tmp"' EXIT
# What the generators' tools write to a temporary folder (ImageMagick's magick-* files) goes in
# one of the check's own, which goes with it.
mkdir "$tmp/scratch" || exit 1
export TMPDIR="$tmp/scratch" MAGICK_TEMPORARY_PATH="$tmp/scratch"

skip() {
    echo "SKIPPED: $*"
    exit 77
}

need_python() {
    command -v python3 >/dev/null || skip "python3 is not installed, so $1 cannot be regenerated"
}

# Compares each committed file with the one of the same name in $tmp; also fails when the
# generator wrote files that are not committed, or left out committed ones.
compare() {
    local committed=$1 pattern=$2 failed=0 f name
    for f in "$committed"/$pattern; do
        name=$(basename "$f")
        if [ ! -e "$tmp/$name" ]; then
            echo "FAIL: ${f#"$root"/} is committed but no longer generated"
            failed=1
        elif ! cmp -s "$f" "$tmp/$name"; then
            echo "FAIL: ${f#"$root"/} differs from what its generator writes now ($(cmp "$f" "$tmp/$name" 2>&1 | sed 's/^.* differ: /first difference at /'))"
            failed=1
        fi
    done
    for f in "$tmp"/$pattern; do
        [ -e "$f" ] || continue
        name=$(basename "$f")
        [ -e "$committed/$name" ] || { echo "FAIL: the generator writes $name, which is not committed"; failed=1; }
    done
    local count
    count=$(find "$tmp" -maxdepth 1 -name "$pattern" | wc -l)
    [ "$count" -gt 0 ] || { echo "FAIL: the generator wrote no $pattern"; failed=1; }
    [ $failed -eq 0 ] && echo "$count file(s) ${committed#"$root"/}/$pattern in step with their sources"
    return $failed
}

case $what in
help)
    need_python "the help pages"
    python3 "$root/tools/make-help.py" "$tmp" >/dev/null || { echo "FAIL: tools/make-help.py failed"; exit 1; }
    compare "$root/HelpFile" '*.rtf'
    ;;
diagram)
    need_python "the diagram picture"
    python3 "$root/tools/make-diagram.py" "$root/tools/diagram.txt" "$tmp/ZorvDiag.wmf" >/dev/null \
        || { echo "FAIL: tools/make-diagram.py failed"; exit 1; }
    compare "$root/Images" '*.wmf'
    ;;
icons)
    command -v convert >/dev/null || skip "ImageMagick's convert is not installed, so the icons cannot be regenerated"
    # The committed icons are ImageMagick's own SVG coder's rendering (Debian: in
    # libmagickcore-6.q16-6-extra); an external renderer draws the edges differently.
    convert -list format 2>/dev/null | grep -qE '^ +SVG +SVG +rw' \
        || skip "ImageMagick here has no SVG coder (Debian: libmagickcore-6.q16-6-extra), so the icons cannot be regenerated"
    sh "$root/tools/make-icons.sh" "$tmp" >/dev/null || { echo "FAIL: tools/make-icons.sh failed"; exit 1; }
    compare "$root/Images" '*.ico'
    ;;
*)
    echo "unknown files: $what" >&2
    exit 2
    ;;
esac
