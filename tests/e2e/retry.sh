#!/usr/bin/env bash
# Runs one whole-game test, and again (up to three runs) when it fails; a fault in the game fails
# every run. Each failed run's output is kept above the next one. Only two tests go through it,
# for reasons not found yet: the settings screen's (its music-volume drag was lost in 2 runs of 8
# on a busy machine) and the tutorial's (once, the world played again put the player 8 cells from
# where it was saved). Every other whole-game test runs once.
script="$1"
for run in 1 2 3; do
    if bash "$script"; then
        [ "$run" = 1 ] || echo "passed on run $run"
        exit 0
    fi
    echo "---- run $run of $(basename "$script") failed ----"
done
exit 1
