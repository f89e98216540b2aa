#!/usr/bin/env bash
# The inventory screen and the crafting panel in the real game: a new world is made and left;
# its inventory file is given 3 oak planks and 5 raw iron; the world is played again, Tab opens
# the inventory, the iron is moved to another slot, the planks go into the crafting grid, one
# craft makes 4 sticks into the hand, which are put down, and Tab closes the panel (the 2 planks
# left in the grid come back to the inventory). The saved inventory holds exactly that.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Crafts"
W=1280
H=720

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_create_small_world "Crafts" "777"
e2e_wait_log "Loaded Async GameState: Sandbox" 240
e2e_place_window
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_wait_log_count "Loaded GameState: Main Menu" 2 120

# The inventory the world is played with: planks in slot 0, iron in slot 1, the rest empty.
python3 - "$WORLD/Inventory.json" <<'PY'
import json, sys
slots = [{"itemName": "", "quantity": 0} for _ in range(36)]
slots[0] = {"itemName": "Block_Oak_Planks", "quantity": 3}
slots[1] = {"itemName": "Raw_Iron", "quantity": 5}
json.dump(slots, open(sys.argv[1], "w"), indent="\t")
PY

e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 2 15
e2e_click 597 265 # the first row's play button: "Crafts"
e2e_wait_log_count "Loaded Async GameState: Sandbox" 2 120
e2e_place_window

# The panels' layout: s = 0.65 x min(H / 1080, W / 1920) at UI scale 1; the hotbar picture is
# shown at scale s. Every cell is 80 s wide; these are the cells' centres.
hotbar_h=$(identify -format "%h" "$CINDRAKE_ASSETS/UI/Inventory/UI_Hotbar.png")
calc() { awk -v W="$W" -v H="$H" -v hb="$hotbar_h" "BEGIN { s = 0.65 * ((H / 1080 < W / 1920) ? H / 1080 : W / 1920); h = hb * s; $1 }"; }
# Inventory slot 9 r + c: left W - 35 s - 100 s (9 - c), top H - h - 70 s - 100 s (4 - r).
inventory_cell() { calc "r = int($1 / 9); c = $1 % 9; printf \"%d %d\", W - 35 * s - 100 * s * (9 - c) + 40 * s, H - h - 70 * s - 100 * s * (4 - r) + 40 * s"; }
# The crafting panel's centre is (W - 500 s, int(H / 4) - 50 s); grid slot i at (-340 s + 100 s i, 205 s)
# from it, the result at (260 s, 205 s).
grid_cell() { calc "printf \"%d %d\", W - 500 * s - 340 * s + 100 * s * $1 + 40 * s, int(H / 4) - 50 * s + 205 * s + 40 * s"; }
result_cell() { calc "printf \"%d %d\", W - 500 * s + 260 * s + 40 * s, int(H / 4) - 50 * s + 205 * s + 40 * s"; }

e2e_key Tab
# shellcheck disable=SC2046
{
    e2e_click $(inventory_cell 1)  # pick up the iron
    e2e_click $(inventory_cell 9)  # put it down a row lower
    e2e_click $(inventory_cell 0)  # pick up the planks
    e2e_click $(grid_cell 0)       # into the crafting grid: 1 plank makes 4 sticks
    e2e_click $(result_cell)       # craft into the empty hand
    e2e_click $(inventory_cell 2)  # put the sticks down
}
e2e_screenshot "$E2E_WORK/open.png"
e2e_key Tab # closing returns the 2 planks left in the grid
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 120
e2e_wait_log_count "Loaded GameState: Main Menu" 3 120
e2e_place_window
e2e_quit_from_menu

python3 - "$WORLD/Inventory.json" "$WORLD/Hotbar.json" <<'PY' || e2e_fail "unexpected inventory: $(cat "$WORLD/Inventory.json")"
import json, sys
inventory = [(e["itemName"], e["quantity"]) for e in json.load(open(sys.argv[1]))]
expected = [("", 0)] * 36
expected[0] = ("Block_Oak_Planks", 2)
expected[2] = ("Stick", 4)
expected[9] = ("Raw_Iron", 5)
hotbar = [(e["itemName"], e["quantity"]) for e in json.load(open(sys.argv[2]))]
# Nothing moved to the hotbar, and the inventory holds exactly the moved stacks and the craft.
assert all(name not in ("Block_Oak_Planks", "Stick", "Raw_Iron") for name, _ in hotbar), hotbar
assert inventory == expected, inventory
PY
echo "PASS"
