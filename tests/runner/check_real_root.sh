#!/bin/bash
# Checks .ci/is-real-root, by which .ci/run tells the real root from every other runner: each row
# is a runner, or a uid map given in place of /proc/self/uid_map, with whether it must be taken
# as the real root. The root of a user namespace has uid 0 as the real root has, so `id -u`
# alone does not tell them apart.
# Usage: check_real_root.sh IS_REAL_ROOT
set -u
is_real_root=$(cd "$(dirname "${1:?.ci/is-real-root}")" && pwd)/$(basename "$1")
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# A copy that every runner below can read, wherever the checkout lies (a clone in a folder only
# its owner may enter, say).
cp "$is_real_root" "$work/is-real-root" && chmod 755 "$work" && chmod 644 "$work/is-real-root" || exit 1
is_real_root=$work/is-real-root
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

# check TITLE WANT [PREFIX...] [-- MAP]: runs is-real-root under PREFIX (a command that runs it
# as another runner), given MAP (lines of a uid map) where there is one; WANT: "root" where it
# must end with 0, "other" where with 1. The command's output says the uid and the user
# namespace it ran in.
check() {
    local title=$1 want=$2 prefix=() map=() status=
    shift 2
    while [ $# -gt 0 ] && [ "$1" != -- ]; do prefix+=("$1"); shift; done
    if [ $# -gt 0 ]; then
        printf '%b\n' "$2" >"$work/uid_map"
        map=("$work/uid_map")
    fi
    # shellcheck disable=SC2016 # expanded by the runner's shell
    "${prefix[@]}" bash -c 'echo "uid $(id -u) in $(readlink /proc/self/ns/user), map:"; cat /proc/self/uid_map
        bash "$@"; echo "status $?"' - "$is_real_root" "${map[@]}" >"$work/output" 2>&1
    status=$(sed -n 's/^status //p' "$work/output")
    local wrong=() want_status=1
    [ "$want" = root ] && want_status=0
    [ "$status" = "$want_status" ] || wrong+=("status ${status:-(none: the runner did not start)}, not $want_status")
    verdict "$title: $want" "$work/output" "${wrong[@]}"
}

# The first user namespace has this number in every kernel (PROC_USER_INIT_INO).
first_namespace="user:[4026531837]"
caller=other
[ "$(id -u)" = 0 ] && [ "$(readlink /proc/self/ns/user)" = "$first_namespace" ] && caller=root
check "this check's own runner, uid $(id -u) in $(readlink /proc/self/ns/user)" "$caller"

# A user namespace whose root is the caller (unshare -r); a rootless container's root is one.
if unshare --map-root-user true 2>/dev/null; then
    check "the root of a user namespace (unshare -r)" other unshare --map-root-user
else
    echo "NOT RUN: the root of a user namespace (unshare -r): no user namespace may be made here; the maps below stand in for one"
fi
# As root, the check runs is-real-root as the user nobody too, where its namespace maps that uid.
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)
if [ "$(id -u)" = 0 ]; then
    if "${nobody[@]}" true 2>/dev/null; then
        check "a user other than root (nobody)" other "${nobody[@]}"
    else
        echo "NOT RUN: a user other than root (nobody): uid 65534 is not mapped here"
    fi
fi

# The maps below count as the real root's only where this check runs with uid 0.
identity=other
[ "$(id -u)" = 0 ] && identity=root
check "the first namespace's map, every uid onto itself" "$identity" -- "0 0 4294967295"
check "unshare -r by root: uid 0 onto the real root alone" other -- "0 0 1"
check "unshare -r by a user: uid 0 onto 1000" other -- "0 1000 1"
check "a rootless container: uid 0 onto 1000, then subordinate uids" other -- "0 1000 1\n1 100000 65536"

end_checks
