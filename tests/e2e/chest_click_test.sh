#!/usr/bin/env bash
# One click, one action, in the real game: a new world is made and left; its hotbar is given a
# chest (in hand) and a magic staff carrying the fire ball. The world is played again: the chest
# is placed with a right click over the cell above the player, the staff is taken with key 1, and
# a right click on the chest opens it and casts nothing: the mana ring stays full. Escape closes
# the chest; a right click on plain air then casts, and the ring empties by a quarter. The chest
# is saved with the world and the staff stays in the hotbar.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Click"
W=1280
H=720

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_create_small_world "Click" "777"
e2e_wait_log "Loaded Async GameState: Sandbox" 240
e2e_place_window
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_wait_log_count "Loaded GameState: Main Menu" 2 120
chests_before=$(python3 -c 'import json, sys; print(len(json.load(open(sys.argv[1])).get("chests", [])))' "$WORLD/all_interactables.json")

# The chest in hotbar slot 0 (in hand when play starts); the staff in slot 8, which key 1 takes.
python3 - "$WORLD/Hotbar.json" <<'PY'
import json, sys
slots = [{"itemName": "", "quantity": 0} for _ in range(9)]
slots[0] = {"itemName": "Block_Chest", "quantity": 1}
slots[8] = {"itemName": "Magical_Stick_Vanadium", "quantity": 1, "spells": [1], "spell": 1}
json.dump(slots, open(sys.argv[1], "w"), indent="\t")
PY

e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 2 15
e2e_click 597 265 # the first row's play button: "Click"
e2e_wait_log_count "Loaded Async GameState: Sandbox" 2 120
e2e_place_window

right_click() {
    xdotool mousemove --sync "$1" "$2" 2>/dev/null || xdotool mousemove "$1" "$2"
    xdotool click 3
}
# The pixels of the mana ring drawn in full cyan, in the HUD's bottom-left corner: the ring's
# middle is at (16 s + 49 s, H - 112 s - 10 s + 48 s) with s = 720 / 1080, 28 pixels out.
mana_pixels() {
    e2e_screenshot "$E2E_WORK/hud.png"
    convert "$E2E_WORK/hud.png" -crop 64x64+11+638 +repage \
        -fx "(r < 0.08 && g > 0.94 && b > 0.94) ? 1 : 0" -format "%[fx:round(mean * w * h)]" info:
}
changed() {
    local n
    n=$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true)
    [ "${n:-0}" -gt "$3" ]
}

# The picture the changes are told from is of the world once it is drawn settled.
world_settled() {
    e2e_screenshot "$E2E_WORK/before.png"
    sleep 0.3
    e2e_screenshot "$E2E_WORK/shot.png"
    ! changed "$E2E_WORK/before.png" "$E2E_WORK/shot.png" 60000
}
e2e_until 60 "the world drawn settled" world_settled

# The chest, placed over the free cell above the player: the cell's picture changes.
xdotool mousemove --sync 640 250 2>/dev/null || xdotool mousemove 640 250
sleep 0.5
e2e_patch 640 250 "$E2E_WORK/cell-before.png"
right_click 640 250
placed() { e2e_patch 640 250 "$E2E_WORK/cell-now.png"; changed "$E2E_WORK/cell-before.png" "$E2E_WORK/cell-now.png" 200; }
e2e_until 30 "the chest placed" placed

# The staff in hand, mana full.
e2e_key 1
full=$(mana_pixels)
[ "$full" -gt 100 ] || e2e_fail "no full mana ring to watch: $full cyan pixels"

# The right click on the chest: its panel is drawn beside the inventory.
e2e_screenshot "$E2E_WORK/closed.png"
right_click 640 250
panel_drawn() { e2e_screenshot "$E2E_WORK/opened.png"; changed "$E2E_WORK/closed.png" "$E2E_WORK/opened.png" 150000; }
e2e_until 60 "the chest's panel" panel_drawn
# A few frames more for a fire ball's cost to show, had it been cast.
sleep 1
after=$(mana_pixels)
[ "$after" -ge $((full - 10)) ] || e2e_fail "the click on the chest cast: $full -> $after cyan pixels of mana"

# Escape closes the chest; the same click on plain air, above the player's left, casts.
e2e_key Escape
sleep 0.5
right_click 560 220
cast() { [ "$(mana_pixels)" -lt $((full * 9 / 10)) ]; }
e2e_until 20 "the staff to cast on plain air" cast

e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 120
e2e_wait_log_count "Loaded GameState: Main Menu" 3 120
e2e_place_window
e2e_quit_from_menu

python3 - "$WORLD/Hotbar.json" "$WORLD/all_interactables.json" "$chests_before" <<'PY' || e2e_fail "unexpected files: $(cat "$WORLD/Hotbar.json" "$WORLD/all_interactables.json")"
import json, sys
hotbar = json.load(open(sys.argv[1]))
assert hotbar[8]["itemName"] == "Magical_Stick_Vanadium", hotbar
assert hotbar[0]["itemName"] == "", hotbar
chests = json.load(open(sys.argv[2]))["chests"]
assert len(chests) == int(sys.argv[3]) + 1, chests
PY
echo "PASS"
