#!/bin/bash
# Runs check.sh (same arguments) with a temporary folder (TMPDIR) of its own, and fails where the
# check leaves anything there, such as ImageMagick's magick-* files. Ends as check.sh otherwise.
set -u
dir=$(mktemp -d) || { echo "FAIL: cannot make a temporary folder"; exit 1; }
trap 'rm -rf "$dir"' EXIT
TMPDIR=$dir "$(dirname "$0")/check.sh" "$@"
status=$?
left=$(ls -A "$dir")
if [ -n "$left" ]; then
    echo "FAIL: check.sh $1 left files in the temporary folder:"
    echo "$left"
    exit 1
fi
exit "$status"
