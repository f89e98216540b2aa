#!/usr/bin/env bash
# The spell wheel in the real game: a new world is made and left; its hotbar file is given a
# magic staff carrying the fire ball and full power in the slot in hand; the world is played
# again, J is held with the mouse right of the middle, and the wheel shows around the middle of
# the window with its right half (full power) lit. Letting go of J hides it. The staff keeps its
# spells, and full power as the one chosen, through the save.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Spells"

# "r g b" of a pixel of a screenshot.
pixel() {
    convert "$1" -crop "1x1+$2+$3" -depth 8 txt:- | tail -n1 | sed -E 's/.*\(([0-9.]+),([0-9.]+),([0-9.]+).*/\1 \2 \3/' |
        awk '{ printf "%d %d %d", $1, $2, $3 }'
}
brightness() { echo "$1" | awk '{ print $1 + $2 + $3 }'; }
violet() { echo "$1" | awk '{ exit !($3 > $2 + 30 && $3 > $1 + 30) }'; }

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_create_small_world "Spells" "4242"
e2e_wait_log "Loaded Async GameState: Sandbox" 240
e2e_place_window
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_wait_log_count "Loaded GameState: Main Menu" 2 120

# The staff in hotbar slot 0, the slot in hand when play starts.
python3 - "$WORLD/Hotbar.json" <<'PY'
import json, sys
slots = [{"itemName": "", "quantity": 0} for _ in range(9)]
slots[0] = {"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [1, 4]}
json.dump(slots, open(sys.argv[1], "w"), indent="\t")
PY

e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 2 15
e2e_click 597 265 # the first row's play button: "Spells"
e2e_wait_log_count "Loaded Async GameState: Sandbox" 2 120
e2e_place_window

# The wheel is 150 pixels across around (640, 360); its halves are sampled below the icons.
xdotool mousemove --sync 720 400 2>/dev/null || xdotool mousemove 720 400
e2e_screenshot "$E2E_WORK/before.png"
shown() {
    left=$(pixel "$E2E_WORK/wheel.png" 600 395)
    right=$(pixel "$E2E_WORK/wheel.png" 680 395)
    [ "$left" != "$(pixel "$E2E_WORK/before.png" 600 395)" ] && violet "$right"
}
# Holding J: screenshots until the wheel is drawn.
xdotool keydown j
for _ in $(seq 1 120); do
    e2e_screenshot "$E2E_WORK/wheel.png"
    shown && break
    sleep 0.25
done
xdotool keyup j
shown || e2e_fail "no wheel with its right half lit: $left / $right"
[ "$(brightness "$right")" -gt "$(brightness "$left")" ] || e2e_fail "the right half is not lit: $left / $right"
# Letting go: screenshots until the wheel is gone.
for _ in $(seq 1 120); do
    e2e_screenshot "$E2E_WORK/after.png"
    gone=$(pixel "$E2E_WORK/after.png" 600 395)
    violet "$gone" && [ "$gone" != "$(pixel "$E2E_WORK/before.png" 600 395)" ] || break
    sleep 0.25
done
if violet "$gone" && [ "$gone" != "$(pixel "$E2E_WORK/before.png" 600 395)" ]; then
    e2e_fail "the wheel stays without J: $gone"
fi

e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 120
e2e_wait_log_count "Loaded GameState: Main Menu" 3 120
e2e_place_window
e2e_quit_from_menu

python3 - "$WORLD/Hotbar.json" <<'PY' || e2e_fail "unexpected hotbar: $(cat "$WORLD/Hotbar.json")"
import json, sys
slot = json.load(open(sys.argv[1]))[0]
assert slot["itemName"] == "Magical_Stick_Vanadium" and slot.get("spells") == [1, 4], slot
assert slot.get("spell") == 4, slot
PY
echo "PASS"
