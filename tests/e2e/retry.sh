#!/usr/bin/env bash
# Runs one whole-game test, and again (up to three runs) when it fails; a fault in the game fails
# every run. Each failed run's output is kept above the next one. Only the settings screen's test
# goes through it: its music-volume drag was once lost on a busy machine (1 run in 6) for a reason
# not found yet. Every other whole-game test runs once.
script="$1"
for run in 1 2 3; do
    if bash "$script"; then
        [ "$run" = 1 ] || echo "passed on run $run"
        exit 0
    fi
    echo "---- run $run of $(basename "$script") failed ----"
done
exit 1
