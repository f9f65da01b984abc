#!/bin/bash
# Checks .ci/run-benchmarks, which runs each benchmark program of a build folder briefly: each row
# is a folder of stand-in programs, with the status the run must end with and a text its output
# must hold.
# Usage: check_run_benchmarks.sh RUN_BENCHMARKS
set -u
run_benchmarks=${1:?.ci/run-benchmarks}
work=$(mktemp -d) || exit 1
trap 'rm -rf "$work"' EXIT
# shellcheck source=tests/runner/verdict.sh
. "$(dirname "$0")/verdict.sh"

# check TITLE STATUS SAYS NAME=BODY...: each NAME a program bench/NAME running the shell BODY.
check() {
    local title=$1 want_status=$2 says=$3 entry status
    shift 3
    rm -rf "${work:?}/build"
    mkdir -p "$work/build/bench/bench_x_autogen"
    for entry in "$@"; do
        printf '#!/bin/bash\n%s\n' "${entry#*=}" >"$work/build/bench/${entry%%=*}"
        chmod +x "$work/build/bench/${entry%%=*}"
    done
    bash "$run_benchmarks" "$work/build" >"$work/output" 2>&1
    status=$?
    local wrong=()
    [ "$status" = "$want_status" ] || wrong+=("status $status, not $want_status")
    grep -qF -- "$says" "$work/output" || wrong+=("the output does not say \"$says\"")
    verdict "$title" "$work/output" "${wrong[@]}"
}

# A stand-in passes only where it is run briefly, as the real ones are.
# shellcheck disable=SC2016 # expanded by the stand-in
brief='[ "$1" = --benchmark_min_time=0.001 ] && [ "$ZORV_BENCH_BRIEF" = 1 ] || exit 3; echo ran'
check "programs that end with 0 pass, run briefly" 0 "Every benchmark program (2) ran to its end." \
    "bench_a=$brief" "bench_b=$brief"
check "a crash at the end fails, named" 1 "FAILED: bench_b: killed by SIGSEGV" \
    "bench_a=$brief" "bench_b=echo done; kill -SEGV \$\$"
check "a status other than 0 fails" 1 "FAILED: bench_a: status 2" "bench_a=exit 2" "bench_b=$brief"
check "the output of a failed program is shown" 1 "    | the last words" "bench_a=echo 'the last words'; exit 1"
check "a build without benchmark programs fails" 1 "no benchmark program in"

end_checks
