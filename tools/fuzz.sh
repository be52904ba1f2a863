#!/usr/bin/env bash
# Runs the fuzz targets of a build for a while each, three at a time unless QX_FUZZ_JOBS says how many:
# tools/fuzz.sh BUILD SECONDS [target...]
# Each starts from its seeds (tests/fuzz/corpus/<target>), with the words of tests/fuzz/<target>.dict where there
# is one, and from what earlier runs of this build found (BUILD/fuzz/found/<target>), and then reads each of those
# five times over, to see that none leaves memory behind for good (QX_FUZZ_GROWTH). An input that crashes, hangs,
# leaks or keeps memory lands in BUILD/fuzz/crashes/<target>/, and the run fails after printing the end of that
# target's log. It prints the executions of each target.
set -euo pipefail
root=$(cd "$(dirname "$(readlink -f "$0")")/.." && pwd)
build=$(cd "$1" && pwd)
seconds=$2
shift 2
targets=("$@")
if ((${#targets[@]} == 0)); then
    for program in "$build"/fuzz/fuzz_*; do
        targets+=("${program##*/fuzz_}")
    done
fi

run_one() {
    local name=$1
    local found=$build/fuzz/found/$name crashes=$build/fuzz/crashes/$name log=$build/fuzz/logs/$name.txt
    # The targets' scratch folders, which one that crashes leaves behind.
    export TMPDIR=$build/fuzz/scratch/$name
    rm -rf "$TMPDIR"
    mkdir -p "$found" "$crashes" "${log%/*}" "$TMPDIR"
    # A single input that takes 10 s is a hang; 2 GiB at once, or in all, is a reader that believes a header.
    local program=$build/fuzz/fuzz_$name corpus=("$found" "$root/tests/fuzz/corpus/$name") words=()
    # A target whose input is a text of keywords has them listed beside its seeds.
    if [[ -f $root/tests/fuzz/$name.dict ]]; then
        words=(-dict="$root/tests/fuzz/$name.dict")
    fi
    if "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 "${words[@]}" \
        -artifact_prefix="$crashes/" "${corpus[@]}" >"$log" 2>&1 &&
        QX_FUZZ_GROWTH=1 "$program" -runs=0 -timeout=30 -artifact_prefix="$crashes/" "${corpus[@]}" >>"$log" 2>&1; then
        printf '%-14s %12s executions in %s s\n' "$name" \
            "$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")" "$seconds"
    else
        echo "$name FAILED; the end of $log:"
        tail -n 40 "$log"
        return 1
    fi
}

failed=0
running=0
at_once=${QX_FUZZ_JOBS:-3}
for name in "${targets[@]}"; do
    run_one "$name" &
    if ((++running >= at_once)); then
        wait -n || failed=1
        ((running--))
    fi
done
while ((running > 0)); do
    wait -n || failed=1
    ((running--))
done
exit $failed
