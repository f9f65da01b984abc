#!/bin/bash
# Checks that tools/run.sh and tools/test.sh use the build folder tools/build.sh builds: each row
# is a BUILD_DIR (absolute, relative to the top of the tree, or none) with the folder whose
# program run.sh must start, or where test.sh must run CTest. The scripts run as they are, copied
# into a scratch tree beside stand-ins of deps.sh and build.sh (which install and build nothing),
# with a stand-in program in each build folder and a stand-in ctest on the PATH.
# Usage: check_tool_scripts.sh TOOLS_FOLDER
set -u
tools=$(cd "${1:?the tools folder}" && pwd)
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
work=$(cd "$work" && pwd -P)
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

tree=$work/tree
mkdir -p "$tree/tools" "$work/bin"
cp "$tools/run.sh" "$tools/test.sh" "$tools/jobs.sh" "$tree/tools/"
printf '#!/bin/bash\n' >"$tree/tools/deps.sh"
printf '#!/bin/bash\necho "build.sh built $*"\n' >"$tree/tools/build.sh"
# shellcheck disable=SC2016 # expanded by the stand-in ctest
printf '#!/bin/bash\necho "ctest ran in $(pwd -P)"\n' >"$work/bin/ctest"
chmod +x "$work/bin/ctest"
for folder in "$work/elsewhere/build" "$tree/build" "$tree/out/rel"; do
    mkdir -p "$folder"
    # shellcheck disable=SC2016 # expanded by the stand-in program
    printf '#!/bin/bash\necho "the program of $(cd "$(dirname "$0")" && pwd -P) ran with $*"\n' >"$folder/zorv"
    chmod +x "$folder/zorv"
done

# check TITLE SCRIPT BUILD_DIR SAYS: runs SCRIPT (with the argument --flag) where BUILD_DIR is
# set to it (unset where it is "-"); it must end with 0 and its output hold SAYS.
check() {
    local title=$1 script=$2 build_dir=$3 says=$4 status
    local variables=(-u ZORV_SKIP_LOG -u BUILD_DIR PATH="$work/bin:$PATH")
    [ "$build_dir" = - ] || variables+=(BUILD_DIR="$build_dir")
    env "${variables[@]}" bash "$tree/tools/$script" --flag >"$work/output" 2>&1
    status=$?
    local wrong=()
    [ "$status" = 0 ] || wrong+=("status $status, not 0")
    grep -qF -- "$says" "$work/output" || wrong+=("the output does not say \"$says\"")
    verdict "$title" "$work/output" "${wrong[@]}"
}

check "run.sh starts the program of an absolute BUILD_DIR" run.sh "$work/elsewhere/build" \
    "the program of $work/elsewhere/build ran with --flag"
check "run.sh takes a relative BUILD_DIR from the top of the tree" run.sh out/rel \
    "the program of $tree/out/rel ran with --flag"
check "run.sh starts the program of build/ without BUILD_DIR" run.sh - "the program of $tree/build ran with --flag"
# run.sh says what it does before it builds, and where the program starts from after.
env -u BUILD_DIR bash "$tree/tools/run.sh" >"$work/output" 2>&1
line_of() { grep -nF -m1 -- "$1" "$work/output" | cut -d: -f1; }
told=$(line_of "the first build takes several minutes") built=$(line_of "build.sh built zorv")
started=$(line_of "starting $tree/build/zorv")
wrong=()
[ -n "$told" ] && [ -n "$built" ] && [ -n "$started" ] && [ "$told" -lt "$built" ] && [ "$built" -lt "$started" ] \
    || wrong+=("not: what it does, the build, then the program's path (lines ${told:-none}, ${built:-none}, ${started:-none})")
verdict "run.sh says what it does before the build and where the program starts after" "$work/output" ${wrong[@]+"${wrong[@]}"}

check "test.sh runs CTest in an absolute BUILD_DIR" test.sh "$work/elsewhere/build" "ctest ran in $work/elsewhere/build"
check "test.sh takes a relative BUILD_DIR from the top of the tree" test.sh out/rel "ctest ran in $tree/out/rel"
check "test.sh runs CTest in build/ without BUILD_DIR" test.sh - "ctest ran in $tree/build"

end_checks
