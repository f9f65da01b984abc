#!/bin/bash
# Checks zorv_jobs (tools/jobs.sh), the job count of the builds and test runs, on small stand-ins
# of /sys/fs/cgroup and /proc/self/cgroup: each row is a cgroup with or without a CPU quota, with
# the count it must give on this machine, whose nproc is the upper bound.
# Usage: check_jobs.sh JOBS_SH
set -u
jobs_sh=$(cd "$(dirname "${1:?tools/jobs.sh}")" && pwd)/$(basename "$1")
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"
cpus=$(nproc)

# check TITLE WANT PROC_CGROUP FILE=CONTENT...: a cgroup tree of the files given (paths from the
# mount root), /proc/self/cgroup holding PROC_CGROUP (\n between lines).
check() {
    local title=$1 want=$2 proc=$3 got entry
    shift 3
    rm -rf "${work:?}/root"
    mkdir -p "$work/root"
    printf '%b\n' "$proc" >"$work/proc"
    for entry in "$@"; do
        mkdir -p "$(dirname "$work/root/${entry%%=*}")"
        printf '%s\n' "${entry#*=}" >"$work/root/${entry%%=*}"
    done
    got=$(ZORV_CGROUP_ROOT=$work/root ZORV_PROC_CGROUP=$work/proc bash -c '. "$1"; zorv_jobs' - "$jobs_sh" 2>&1)
    local wrong=()
    [ "$got" = "$want" ] || wrong+=("gave \"$got\", not $want")
    (cd "$work/root" && find . -type f -exec grep -H . {} +) >"$work/output"
    verdict "$title" "$work/output" "${wrong[@]}"
}

v2="0::/ci/job"
check "v2 without a quota: every CPU" "$cpus" "$v2" cgroup.controllers=cpu ci/job/cpu.max="max 100000"
check "v2 one CPU's quota: 1" 1 "$v2" cgroup.controllers=cpu ci/job/cpu.max="100000 100000"
check "v2 a part of a CPU: rounded up to 1" 1 "$v2" cgroup.controllers=cpu ci/job/cpu.max="20000 100000"
if [ "$cpus" -ge 2 ]; then
    check "v2 one and a half CPUs: rounded up to 2" 2 "$v2" cgroup.controllers=cpu ci/job/cpu.max="150000 100000"
else
    echo "NOT RUN: v2 one and a half CPUs: this machine has one CPU, the count cannot exceed it"
fi
check "v2 a quota of more CPUs than there are: every CPU" "$cpus" "$v2" cgroup.controllers=cpu \
    ci/job/cpu.max="$(( (cpus + 3) * 100000 )) 100000"
check "v2 a parent's quota bounds its child's" 1 "$v2" cgroup.controllers=cpu ci/cpu.max="50000 100000" \
    ci/job/cpu.max="max 100000"
check "v2 a container's own root (the path not under the mount)" 1 "$v2" cgroup.controllers=cpu \
    cpu.max="100000 100000"
check "v2 beside v1 (the unified mount)" 1 "$v2" unified/cgroup.controllers=cpu unified/ci/job/cpu.max="100000 100000"
check "v1 without a quota: every CPU" "$cpus" "4:cpu,cpuacct:/ci\n0::/" cpu,cpuacct/ci/cpu.cfs_quota_us=-1 \
    cpu,cpuacct/ci/cpu.cfs_period_us=100000
check "v1 one CPU's quota: 1" 1 "4:cpu,cpuacct:/ci\n0::/" cpu,cpuacct/ci/cpu.cfs_quota_us=100000 \
    cpu,cpuacct/ci/cpu.cfs_period_us=100000
check "v1 mounted as cpu alone" 1 "2:cpu:/\n1:cpuacct:/" cpu/cpu.cfs_quota_us=50000 cpu/cpu.cfs_period_us=100000
check "no cgroup to read: every CPU" "$cpus" "" 

end_checks
