#!/usr/bin/env bash
# A log-out's SIGTERM while a large world is being made, the game slowed (held to one core that a
# busy loop shares) and its display server answering all along: the game waits for the world, saves
# it once and exits with 0. The display is never taken as frozen, however long the world takes: it
# is made whole, and opens afterwards as saved; SIGTERM in play, slowed the same way, saves it once
# without the display let go either.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Slow"
# The last core this test may use: the game runs there, beside a loop that keeps it busy, and the
# loop ends with this script.
CORE=$(python3 -c 'import os; print(max(os.sched_getaffinity(0)))')
# shellcheck disable=SC2016 # the loop's own $1
taskset -c "$CORE" bash -c 'while kill -0 "$1" 2>/dev/null; do :; done' busy-loop "$$" &
BUSY_PID=$!

e2e_start_x
e2e_start_game --default-signal=HUP,INT taskset -c "$CORE"
e2e_wait_log "Loaded GameState: Main Menu" 120
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 120
e2e_click 640 193 # "Create a new world"
e2e_wait_log "Loaded GameState: Create World" 120
e2e_click 560 287 # inside the name box
e2e_type "Slow"
e2e_click 560 357 # inside the seed box
e2e_type "1357"
# The size's "<" three times: medium -> small -> giant -> large.
for _ in 1 2 3; do e2e_click 723 395; done
e2e_click 510 467 # "Create"
e2e_wait_log "Creating new World: Slow with seed: 1357" 240

# The world is being made: the system asks the game to end.
kill -TERM "$E2E_GAME_PID"
rc=$(e2e_wait_exit 900)
kill "$BUSY_PID" 2>/dev/null || true
[ "$rc" = 0 ] || e2e_fail "exit code $rc after SIGTERM while the world was made"
grep -qF "Asked to end by signal" "$E2E_LOG" || e2e_fail "SIGTERM was not taken as a request to end"
grep -qxF "Waiting for Async GameState to finish..." "$E2E_LOG" ||
    e2e_fail "the game ended without waiting for the world being made"
for told in "does not answer" "taken as frozen" "cannot end without the display" "Ended without the display"; do
    ! grep -qF "$told" "$E2E_LOG" || e2e_fail "the display, answering all along, was let go: $(grep -F "$told" "$E2E_LOG")"
done
grep -qF "Failed to create World" "$E2E_LOG" && e2e_fail "the world was not made"
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "expected one save of the game data"
# The header is written last, once every region is on disk: a large world is 16384 cells wide.
width=$(od -An -t d4 -N 4 "$WORLD/settings.bin" 2>/dev/null | tr -d ' ')
[ "$width" = 16384 ] || e2e_fail "no large world's header was saved (width: ${width:-none})"
leftovers=$(find "$E2E_WORK/Saves" -name '*.saving' -o -name 'save.journal*' | head -n1)
[ -z "$leftovers" ] || e2e_fail "a save was left half done: $leftovers"

# Played again, slowed as before: the world opens as it was saved, not made anew, and SIGTERM in
# play saves it once, with the display still answering.
mv "$E2E_LOG" "$E2E_WORK/first.log"
# shellcheck disable=SC2016 # the loop's own $1
taskset -c "$CORE" bash -c 'while kill -0 "$1" 2>/dev/null; do :; done' busy-loop "$$" &
BUSY_PID=$!
e2e_start_game --default-signal=HUP,INT taskset -c "$CORE"
e2e_wait_log "Loaded GameState: Main Menu" 120
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 120
e2e_click 597 265 # the first row's play button: "Slow"
e2e_wait_log "Loaded Async GameState: Sandbox" 240
grep -qF "Creating new World" "$E2E_LOG" && e2e_fail "the saved world was made again"
grep -qF "Failed to open World" "$E2E_LOG" && e2e_fail "the saved world did not open"
kill -TERM "$E2E_GAME_PID"
rc=$(e2e_wait_exit 600)
kill "$BUSY_PID" 2>/dev/null || true
[ "$rc" = 0 ] || e2e_fail "exit code $rc after SIGTERM in play"
for told in "does not answer" "taken as frozen" "Ended without the display"; do
    ! grep -qF "$told" "$E2E_LOG" || e2e_fail "the display, answering all along, was let go in play: $(grep -F "$told" "$E2E_LOG")"
done
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "expected one save in play"
echo "PASS"
