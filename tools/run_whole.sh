#!/usr/bin/env bash
# Runs each test program of a build once whole, in a shuffled order, as one process with a data folder of its own:
# tools/run_whole.sh BUILD [gtest filter]. It shows the state that tests leave behind, which ctest, with a process for
# each test, hides. Ends with 1 when a program fails, and prints what that one wrote.
set -euo pipefail

build=$(readlink -f "$1")
filter=${2:-*}

# The programs that still fail when run whole; each is a fault to mend, and leaves this list once it passes.
pending=()

logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT
# The programs that take longest start first, so that none is left running alone at the end: in the order of the times
# that the tree's last whole run kept, and in a tree that has none yet, those that took longest in either tree go
# before the others.
times=$build/Testing/whole_times.txt
longest=(startup engine net match resources)
programs=()
for program in "$build"/*_tests; do
    name=$(basename "$program" _tests)
    if [[ " ${pending[*]} " == *" $name "* ]]; then
        echo "Not yet run whole: $name"
        continue
    fi
    seconds=$(awk -v name="$name" '$2 == name { print $1 }' "$times" 2>/dev/null || true)
    if [[ -z $seconds ]]; then
        seconds=0
        for ((rank = 0; rank < ${#longest[@]}; rank++)); do
            [[ ${longest[rank]} != "$name" ]] || seconds=$((${#longest[@]} - rank))
        done
    fi
    programs+=("$seconds $program")
done
mapfile -t programs < <(printf '%s\n' "${programs[@]}" | sort -k1,1 -g -r | cut -d' ' -f2-)

run_one() {
    local program=$1 log=$2/$(basename "$1").log status=0 started=$SECONDS
    # The tests that boot the sample, the sweeps of every member over both worlds and the loading screen do all their
    # work in a process of their own, started afresh for that one test, and the whole match runs the client as a
    # program of its own: a whole run adds nothing to what ctest showed of them.
    local own='Sample*:WholeMatch.*:*/SampleMatchRetries.*:*/SampleRetryMoments.*:*/MatchSweep.*:*/MenusSweep.*:*/MenusSweepOfHidden.*'
    own+=':LoadingScreen.*'
    # Where ctest starts them.
    (cd "$(dirname "$program")/tests" &&
        timeout 1200 "$program" --gtest_shuffle --gtest_filter="$3-$own" >"$log" 2>&1) ||
        status=$?
    echo "$((SECONDS - started)) $(basename "$program" _tests)" >"$2/$(basename "$program").time"
    if ((status == 0)); then
        echo "Passed whole: $(basename "$program")"
    else
        # The seed lets the order be repeated with --gtest_random_seed.
        echo "Failed whole: $(basename "$program") (status $status, $(grep -m1 -o 'a seed of [0-9]*' "$log"))"
        grep -a -E '^\[  FAILED  \]|Failure|what\(\)' "$log" | head -n 50
        tail -n 100 "$log"
        return 1
    fi
}
export -f run_one

status=0
printf '%s\n' "${programs[@]}" |
    xargs -P "$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$filter" || status=1
# Only a run of every program keeps its times, which a run of a few tests would make look short.
if [[ $filter == '*' ]] && compgen -G "$logs/*.time" >/dev/null; then
    mkdir -p "${times%/*}"
    cat "$logs"/*.time >"$times"
fi
exit $status
