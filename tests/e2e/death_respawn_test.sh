#!/usr/bin/env bash
# Death is not the end. First play: a "Saves/Player.json" saved at health 0 -> a new small world
# -> the player stands alive at full health. Second play: the player starts high above the
# ground -> falls to death -> the respawn button brings them back -> they walk again.
source "$(dirname "$0")/lib.sh"
: "${CINDRAKE_PROBE:?}"

WORLD="$E2E_WORK/Saves/Worlds/Fall"

pause_and_quit() {
    e2e_focus
    e2e_key Escape
    sleep 0.5
    e2e_click 640 407 # "Quit" under "Resume"
}

saved_health() { sed -n 's/.*"Health" *: *\([-0-9.e+]*\).*/\1/p' "$E2E_WORK/Saves/Player.json"; }

mkdir -p "$E2E_WORK/Saves"
printf '{\n\t"Health" : 0.0,\n\t"LVL" : 3,\n\t"Xp" : 0\n}\n' >"$E2E_WORK/Saves/Player.json"

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 640 193 # "Create a new world"
e2e_wait_log "Loaded GameState: Create World" 15
e2e_click 560 287
e2e_type "Fall"
e2e_click 560 357
e2e_type "4242"
e2e_click 723 395 # medium -> small
e2e_click 510 467 # "Create"
e2e_wait_log "Player loaded from Saves/Player.json" 240
e2e_wait_log "Loaded Async GameState: Sandbox" 240
e2e_place_window
sleep 3
grep -qF "Player died" "$E2E_LOG" && e2e_fail "a player saved dead woke up dead"
pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 30
e2e_place_window
e2e_quit_from_menu
health=$(saved_health)
awk -v h="$health" 'BEGIN { exit !(h >= 99) }' || e2e_fail "the player saved dead was saved again at $health"

# Second play, from 60 cells above the respawn point: a fall no one survives.
read -r _ rx ry < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^respawn ')
high=$(awk -v y="$ry" 'BEGIN { print y + 60 }')
"$CINDRAKE_PROBE" setpos "$WORLD" "$rx" "$high" || e2e_fail "could not move the saved player"

mv "$E2E_LOG" "$E2E_WORK/first.log"
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 597 265 # the first row: "Fall"
e2e_wait_log "Loaded Async GameState: Sandbox" 120
e2e_place_window
sleep 2
e2e_screenshot "$E2E_WORK/fall.png"
sleep 4
e2e_screenshot "$E2E_WORK/fall2.png"
e2e_wait_log "Player died" 60

sleep 1
# The button answers to the left button held over it, as a player presses it.
xdotool mousemove --sync 640 360 2>/dev/null || xdotool mousemove 640 360
sleep 0.3
xdotool mousedown 1; sleep 0.3; xdotool mouseup 1
e2e_wait_log "Player respawned" 5
sleep 1
e2e_focus
xdotool keydown d; sleep 1.5; xdotool keyup d
sleep 0.5
pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 30
e2e_place_window
e2e_quit_from_menu

[ "$(e2e_log_count "Player died")" -eq 1 ] || e2e_fail "the player died more than once"
health=$(saved_health)
awk -v h="$health" 'BEGIN { exit !(h >= 99) }' || e2e_fail "respawned with health $health"
read -r _ px _ < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^pos ')
awk -v a="$px" -v b="$rx" 'BEGIN { exit !(a - b > 2) }' || e2e_fail "the player did not walk from $rx (now $px)"
echo "PASS"
