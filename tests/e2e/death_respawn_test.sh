#!/usr/bin/env bash
# Falls, death and the skill tree. First play: a "Saves/Player.json" saved at health 0 -> a new
# small world -> the player stands alive at full health. Second play: a fall of 20 cells costs
# the points of a hard landing at that speed; R opens the skill tree over the world and closes it.
# Third play: with 1 health left the same fall kills -> the button held through the death keeps
# the death screen up -> a click on the respawn button brings the player back -> they walk again.
source "$(dirname "$0")/lib.sh"
: "${CINDRAKE_PROBE:?}"

WORLD="$E2E_WORK/Saves/Worlds/Fall"

# Main menu -> world list.
open_world_list() {
    # shellcheck disable=SC2086
    e2e_click $E2E_MENU_PLAY
    e2e_wait_log "Loaded GameState: Select World" 15
}

saved_health() { sed -n 's/.*"Health" *: *\([-0-9.e+]*\).*/\1/p' "$E2E_WORK/Saves/Player.json"; }

mkdir -p "$E2E_WORK/Saves"
# The world streams far enough around the player that the whole fall runs through loaded cells
# (cells not loaded yet hold the player up like solid ground).
e2e_write_settings 4
printf '{\n\t"Health" : 0.0,\n\t"LVL" : 3,\n\t"Xp" : 0\n}\n' >"$E2E_WORK/Saves/Player.json"

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
open_world_list
e2e_create_small_world "Fall" "4242"
e2e_wait_log "Player loaded from Saves/Player.json" 240
e2e_wait_log "Loaded Async GameState: Sandbox" 240
e2e_place_window
sleep 3
grep -qF "Player died" "$E2E_LOG" && e2e_fail "a player saved dead woke up dead"
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_place_window
e2e_quit_from_menu
health=$(saved_health)
awk -v h="$health" 'BEGIN { exit !(h >= 99) }' || e2e_fail "the player saved dead was saved again at $health"

read -r _ rx ry < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^respawn ') || e2e_fail "no respawn point read from $WORLD"
# Puts the saved player $1 cells above the respawn point and plays the world again.
play_from() {
    local high
    high=$(awk -v y="$ry" -v h="$1" 'BEGIN { print y + h }')
    "$CINDRAKE_PROBE" setpos "$WORLD" "$rx" "$high" || e2e_fail "could not move the saved player"
    mv "$E2E_LOG" "$E2E_WORK/before-$1.log"
    e2e_start_game
    e2e_wait_log "Loaded GameState: Main Menu" 30
    e2e_place_window
    open_world_list
    e2e_click 597 265 # the first row: "Fall"
    e2e_wait_log "Loaded Async GameState: Sandbox" 120
    e2e_place_window
}

# Number of pixels that differ between two screenshots.
shot_diff() { compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true; }

# Second play: 20 cells fall onto the ground at about 31 cells a second, which a hard landing
# turns into some 80 points (the feet's springs soften it a little). The landing reads the speed
# the body had when its last frame in the air began, so slow frames (software drawing on a busy
# machine) count less of it and the landing costs less: the test asks for a hard landing, not an
# exact figure.
# Pixels of the colour in the HUD's corner, where the health ring (red) and the mana ring (cyan)
# have the same size: the landing is seen once the health ring is a tenth shorter than the full
# mana ring.
ring_pixels() {
    convert "$1" -crop 500x300+0+420 +repage -fuzz 8% -fill black +opaque "$2" -fill white -opaque "$2" \
        -format "%[fx:round(mean*w*h)]" info:
}
landed() {
    e2e_screenshot "$E2E_WORK/shot.png"
    red=$(ring_pixels "$E2E_WORK/shot.png" "#ff0000")
    cyan=$(ring_pixels "$E2E_WORK/shot.png" "#00ffff")
    [ "$cyan" -gt 500 ] && [ $((red * 100)) -lt $((cyan * 90)) ]
}
tree_shown() {
    e2e_screenshot "$E2E_WORK/tree.png"
    changed=$(shot_diff "$E2E_WORK/shot.png" "$E2E_WORK/tree.png")
    [ "${changed:-0}" -gt 200000 ]
}
play_from 20
e2e_until 60 "the landing to shorten the health ring" landed
e2e_key r
e2e_until 30 "R to show the skill tree" tree_shown
e2e_key r
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_place_window
e2e_quit_from_menu
grep -qF "Player died" "$E2E_LOG" && e2e_fail "a fall of 20 cells killed the player"
health=$(saved_health)
awk -v h="$health" 'BEGIN { exit !(h >= 5 && h <= 85) }' || e2e_fail "a fall of 20 cells left $health health"

# Third play: the same fall with 1 health left kills. (A higher fall would kill at full health,
# but its first cells may not be streamed in yet on a busy machine, and those hold the player up.)
python3 - "$E2E_WORK/Saves/Player.json" <<'PY'
import json, sys
player = json.load(open(sys.argv[1]))
player["Health"] = 1.0
json.dump(player, open(sys.argv[1], "w"), indent="\t")
PY
play_from 20
# The player swings as the fall begins and keeps the left button down, the pointer at the
# window's centre where the respawn button comes, through the death: a press that began before
# the death never sends the player back, and the death screen stays.
xdotool mousemove --sync 640 360 2>/dev/null || xdotool mousemove 640 360
xdotool mousedown 1
e2e_wait_log "Player died" 60
# White pixels of the respawn button's caption in the middle of the window.
respawn_shown() {
    e2e_screenshot "$E2E_WORK/dead.png"
    white=$(convert "$E2E_WORK/dead.png" -crop 160x50+560+335 +repage -fuzz 6% -fill black +opaque white \
        -fill white -opaque white -format "%[fx:round(mean*w*h)]" info:)
    echo "respawn caption: $white white pixels"
    [ "$white" -gt 150 ]
}
e2e_until 30 "the death screen's respawn button" respawn_shown
sleep 2
[ "$(e2e_log_count "Player respawned")" -eq 0 ] || e2e_fail "a button held since before the death respawned the player"
respawn_shown || e2e_fail "the death screen went while the button was held"
xdotool mouseup 1
# A click on the button, begun once the death screen is there, brings the player back.
sleep 0.3
xdotool click 1
e2e_wait_log "Player respawned" 30
# The respawned player stands still for a moment before walking answers.
sleep 1
e2e_focus
xdotool keydown d; sleep 1.5; xdotool keyup d
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_place_window
e2e_quit_from_menu

[ "$(e2e_log_count "Player died")" -eq 1 ] || e2e_fail "the player died more than once"
health=$(saved_health)
awk -v h="$health" 'BEGIN { exit !(h >= 99) }' || e2e_fail "respawned with health $health"
read -r _ px _ < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^pos ') || e2e_fail "no player position read from $WORLD"
awk -v a="$px" -v b="$rx" 'BEGIN { exit !(a - b > 2) }' || e2e_fail "the player did not walk from $rx (now $px)"
echo "PASS"
