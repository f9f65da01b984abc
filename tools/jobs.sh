# shellcheck shell=bash
# Sourced by the tools and .ci/run. zorv_jobs prints how many jobs a build or a test run starts:
# the CPUs this process may run on (nproc), or fewer where its cgroup, or one above it, has a CPU
# quota: quota / period rounded up, at least 1. nproc counts CPUs, not a quota: in a container
# given one CPU's time on a machine of 16, it says 16.
# cgroup v2: cpu.max holds "QUOTA PERIOD" ("max PERIOD" without a quota); v1: cpu.cfs_quota_us
# (-1 without a quota) and cpu.cfs_period_us, in the cpu controller's own hierarchy. The process's
# cgroup is read from /proc/self/cgroup; where that path is not under the mount (a container sees
# its own cgroup as the root), the levels that exist are read. ZORV_CGROUP_ROOT and
# ZORV_PROC_CGROUP stand in for /sys/fs/cgroup and /proc/self/cgroup (tests/runner/check_jobs.sh).
zorv_jobs() {
    local cpus root=${ZORV_CGROUP_ROOT:-/sys/fs/cgroup} proc=${ZORV_PROC_CGROUP:-/proc/self/cgroup}
    local limit hierarchy controllers path mount dir quota period jobs
    cpus=$(nproc 2>/dev/null) || cpus=1
    [[ $cpus =~ ^[0-9]+$ ]] && [ "$cpus" -ge 1 ] || cpus=1
    limit=$cpus
    # QUOTA PERIOD: lowers the limit to that quota's CPUs.
    _zorv_jobs_take() {
        [[ $1 =~ ^[0-9]+$ && $2 =~ ^[0-9]+$ ]] && [ "$2" -gt 0 ] && [ "$1" -gt 0 ] || return 0
        jobs=$(( ($1 + $2 - 1) / $2 ))
        [ "$jobs" -ge "$limit" ] || limit=$jobs
    }
    while IFS=: read -r hierarchy controllers path; do
        mount=
        if [ "$hierarchy" = 0 ] && [ -z "$controllers" ]; then
            [ -e "$root/cgroup.controllers" ] && mount=$root
            [ -z "$mount" ] && [ -e "$root/unified/cgroup.controllers" ] && mount=$root/unified
        elif [[ ,$controllers, == *,cpu,* ]]; then
            for dir in "$root/$controllers" "$root/cpu" "$root/cpu,cpuacct"; do
                [ -d "$dir" ] && { mount=$dir; break; }
            done
        fi
        [ -n "$mount" ] || continue
        # From the process's own cgroup up to the root of the mount.
        dir=${path%/}
        while :; do
            if [ -r "$mount$dir/cpu.max" ]; then
                read -r quota period <"$mount$dir/cpu.max" && _zorv_jobs_take "$quota" "$period"
            elif [ -r "$mount$dir/cpu.cfs_quota_us" ] && [ -r "$mount$dir/cpu.cfs_period_us" ]; then
                _zorv_jobs_take "$(cat "$mount$dir/cpu.cfs_quota_us")" "$(cat "$mount$dir/cpu.cfs_period_us")"
            fi
            [ -n "$dir" ] || break
            dir=${dir%/*}
        done
    done <"$proc" 2>/dev/null
    unset -f _zorv_jobs_take
    echo "$limit"
}
