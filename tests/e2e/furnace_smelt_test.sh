#!/usr/bin/env bash
# A furnace in the real game: a new world is made and left; the hotbar is given a furnace and the
# inventory 3 raw iron and 2 coal. The world is played again: the furnace is placed with a right
# click over the cell above the player and opened by a second one; Left Shift sends the iron to its
# input and the coal to its fuel; after the smelting time Left Shift takes the 3 ingots from its
# output. The saved inventory holds the ingots and the furnace keeps the coal it did not burn.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Forge"
W=1280
H=720

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_create_small_world "Forge" "777"
e2e_wait_log "Loaded Async GameState: Sandbox" 240
e2e_place_window
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_wait_log_count "Loaded GameState: Main Menu" 2 120

python3 - "$WORLD/Inventory.json" "$WORLD/Hotbar.json" <<'PY'
import json, sys
slots = [{"itemName": "", "quantity": 0} for _ in range(36)]
slots[0] = {"itemName": "Raw_Iron", "quantity": 3}
slots[1] = {"itemName": "Raw_Coal", "quantity": 2}
json.dump(slots, open(sys.argv[1], "w"), indent="\t")
hotbar = [{"itemName": "", "quantity": 0} for _ in range(9)]
hotbar[0] = {"itemName": "Block_Furnace", "quantity": 1}
json.dump(hotbar, open(sys.argv[2], "w"), indent="\t")
PY

e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 2 15
e2e_click 597 265 # the first row's play button: "Forge"
e2e_wait_log_count "Loaded Async GameState: Sandbox" 2 120
e2e_place_window

# The picture the panel is told from is of the world once it is drawn settled: the first frames
# after the loading screen still change most of the window.
world_settled() {
    e2e_screenshot "$E2E_WORK/before.png"
    sleep 0.3
    e2e_screenshot "$E2E_WORK/shot.png"
    changed=$(compare -metric AE "$E2E_WORK/before.png" "$E2E_WORK/shot.png" null: 2>&1 | cut -d' ' -f1 || true)
    [ "${changed:-999999}" -lt 60000 ]
}
e2e_until 60 "the world drawn settled" world_settled
# One right click over the free cell above the player places the furnace; a second one, once it
# stands there, uses it, which opens its panel beside the inventory. (One click does one thing:
# the button held after placing does not open it too.)
xdotool mousemove --sync 640 250 2>/dev/null || xdotool mousemove 640 250
sleep 0.5
e2e_patch 640 250 "$E2E_WORK/cell-before.png"
xdotool click 3
placed() { e2e_patch 640 250 "$E2E_WORK/cell-now.png"; e2e_patches_differ "$E2E_WORK/cell-before.png" "$E2E_WORK/cell-now.png"; }
e2e_until 30 "the furnace placed" placed
e2e_screenshot "$E2E_WORK/shot.png"
panel_drawn() {
    e2e_screenshot "$E2E_WORK/opened.png"
    changed=$(compare -metric AE "$E2E_WORK/shot.png" "$E2E_WORK/opened.png" null: 2>&1 | cut -d' ' -f1 || true)
    [ "${changed:-0}" -gt 150000 ]
}
xdotool click 3
e2e_until 60 "the furnace's panel" panel_drawn

hotbar_h=$(identify -format "%h" "$CINDRAKE_ASSETS/UI/Inventory/UI_Hotbar.png")
calc() { awk -v W="$W" -v H="$H" -v hb="$hotbar_h" "BEGIN { s = 0.65 * ((H / 1080 < W / 1920) ? H / 1080 : W / 1920); h = hb * s; $1 }"; }
# Inventory slot 9 r + c: left W - 35 s - 100 s (9 - c), top H - h - 70 s - 100 s (4 - r).
inventory_cell() { calc "r = int($1 / 9); c = $1 % 9; printf \"%d %d\", W - 35 * s - 100 * s * (9 - c) + 40 * s, H - h - 70 * s - 100 * s * (4 - r) + 40 * s"; }
# The furnace's output slot i: corner (W / 2 - 344 s + 100 s i, H / 2 + 160 s).
output_cell() { calc "printf \"%d %d\", W / 2 - 344 * s + 100 * s * $1 + 40 * s, H / 2 + 160 * s + 40 * s"; }
shift_over() { e2e_shift_over "$1" "$2"; }

# shellcheck disable=SC2046
{
    shift_over $(inventory_cell 0) # the iron into the furnace's input
    shift_over $(inventory_cell 1) # the coal into its fuel
}
# Three raw iron at 2 s each.
sleep 8
e2e_screenshot "$E2E_WORK/smelted.png"
# shellcheck disable=SC2046
shift_over $(output_cell 0) # the ingots into the inventory
e2e_key Tab # closes the furnace and the inventory
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 120
e2e_wait_log_count "Loaded GameState: Main Menu" 3 120
e2e_place_window
e2e_quit_from_menu

python3 - "$WORLD/Inventory.json" "$WORLD/Hotbar.json" "$WORLD/all_interactables.json" <<'PY' || e2e_fail "unexpected files: $(cat "$WORLD/Inventory.json" "$WORLD/all_interactables.json")"
import json, sys
from collections import Counter
def tally(slots):
    c = Counter()
    for e in slots:
        if e["itemName"]:
            c[e["itemName"]] += e["quantity"]
    return c
player = tally(json.load(open(sys.argv[1]))) + tally(json.load(open(sys.argv[2])))
assert player["Ingot_Iron"] == 3, player
assert player["Raw_Iron"] == 0 and player["Raw_Coal"] == 0 and player["Block_Furnace"] == 0, player
furnaces = json.load(open(sys.argv[3]))["furnaces"]
assert len(furnaces) == 1, furnaces
held = Counter()
for key in ("preCombustion", "combustion", "postCombustion", "coal"):
    held += tally(furnaces[0][key])
# One coal burnt (20 s lasts the three items), nothing else left in the furnace.
assert held == Counter({"Raw_Coal": 1}), held
PY
echo "PASS"
