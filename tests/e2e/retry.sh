#!/usr/bin/env bash
# Runs one whole-game test, and again (up to three runs) when it fails. These tests drive a real
# window under Xvfb with timed keys and clicks, and a busy machine can make a click land before
# the screen is ready; a fault in the game fails every run. Each failed run's output is kept above
# the next one.
script="$1"
for run in 1 2 3; do
    if bash "$script"; then
        [ "$run" = 1 ] || echo "passed on run $run"
        exit 0
    fi
    echo "---- run $run of $(basename "$script") failed ----"
done
exit 1
