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
programs=()
for program in "$build"/*_tests; do
    name=$(basename "$program" _tests)
    if [[ " ${pending[*]} " == *" $name "* ]]; then
        echo "Not yet run whole: $name"
    else
        programs+=("$program")
    fi
done

run_one() {
    local program=$1 log=$2/$(basename "$1").log status=0
    # The tests that boot the sample, the sweeps of every member over both worlds and the loading screen do all their
    # work in a process of their own, started afresh for that one test, and the whole match runs the client as a
    # program of its own: a whole run adds nothing to what ctest showed of them.
    local own='Sample*:WholeMatch.*:*/SampleMatchRetries.*:*/SampleRetryMoments.*:*/MatchSweep.*:*/MenusSweep.*:*/MenusSweepOfHidden.*'
    own+=':LoadingScreen.*'
    # Where ctest starts them.
    (cd "$(dirname "$program")/tests" &&
        timeout 1200 "$program" --gtest_shuffle --gtest_filter="$3-$own" >"$log" 2>&1) ||
        status=$?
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

if ! printf '%s\n' "${programs[@]}" |
    xargs -P "$(($(nproc) / 2 > 0 ? $(nproc) / 2 : 1))" -I{} bash -c 'run_one "$@"' _ {} "$logs" "$filter"; then
    exit 1
fi
