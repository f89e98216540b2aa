#!/usr/bin/env bash
# The system ends the game (a log-out sends SIGTERM, a closed terminal SIGHUP, Ctrl+C SIGINT):
# what was played is saved as the pause menu's quit saves it, and the game exits with 0.
# First play: a new small world, a cell dug with the mouse until its item shows in the hotbar,
# the inventory opened and that stack taken into the hand, then SIGTERM. The saved world has the
# cell dug and the stack back in the inventory, not in the hand. Second play: the same world,
# SIGINT in the sandbox: the cell is still dug and no item is lost. Third: SIGHUP at the main menu.
source "$(dirname "$0")/lib.sh"
: "${CINDRAKE_PROBE:?}"

WORLD="$E2E_WORK/Saves/Worlds/Kept"
# Hotbar slot 0 at 1280 x 720: the cell at (W - 129 s, H - 105 s), 80 s wide, s = 0.65 x 720 / 1080.
SLOT0="1241 692"
AWAY="400 300"

probe_dug() { "$CINDRAKE_PROBE" broken "$E2E_WORK/generated" "$WORLD/Regions" | grep -E '^(dug|cell) '; }
# "total, hand": the items in the inventory and the hotbar, and those saved in the hand.
count_items() {
    python3 - "$WORLD" <<'PY'
import json, os, sys
world = sys.argv[1]
def slots(name):
    return [(e["itemName"], e["quantity"]) for e in json.load(open(os.path.join(world, name)))]
kept = sum(q for n, q in slots("Inventory.json") + slots("Hotbar.json") if n)
hand = slots("Crafting.json")[-1]
print(kept, hand[1] if hand[0] else 0)
PY
}
# Sends the signal and checks the game saved once and exited with 0.
end_with() {
    local rc
    kill "-$1" "$E2E_GAME_PID"
    rc=$(e2e_wait_exit 120)
    [ "$rc" = 0 ] || e2e_fail "exit code $rc after SIG$1"
    grep -qF "Asked to end by signal" "$E2E_LOG" || e2e_fail "SIG$1 was not taken as a request to end"
    grep -qxF "Shutting down." "$E2E_LOG" || e2e_fail "no shutdown line after SIG$1"
    leftovers=$(find "$E2E_WORK/Saves" -name '*.saving' -o -name 'save.journal*' | head -n1)
    [ -z "$leftovers" ] || e2e_fail "a save was left half done: $leftovers"
}
# Whether hotbar slot 0 shows an item: the slot's inside is a dark pane over the world, so only an
# item's icon brings light pixels into it. The world seen through and around the slot moves while
# the camera settles after the world opens, and must not pass for an item.
slot_holds_item() {
    local x y light
    read -r x y <<<"$SLOT0"
    light=$(import -display "$E2E_DISPLAY" -window root -crop "20x20+$((x - 10))+$((y - 10))" +repage \
        -colorspace Gray -format '%[fx:maxima > 0.35 ? 1 : 0]' info:)
    [ "$light" = 1 ]
}
e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_create_small_world "Kept" "2468"
e2e_wait_log "Loaded Async GameState: Sandbox" 240
cp -r "$WORLD/Regions" "$E2E_WORK/generated"
e2e_place_window

# Dig below the feet, the button held until the first item picked up shows in hotbar slot 0.
# shellcheck disable=SC2317
slot_empty() { ! slot_holds_item; }
e2e_until 30 "hotbar slot 0 shown empty" slot_empty
xdotool mousemove --sync 640 420 2>/dev/null || xdotool mousemove 640 420
xdotool mousedown 1
e2e_until 120 "an item dug and picked up" slot_holds_item
xdotool mouseup 1

# The inventory open, the stack taken into the hand and carried away from its slot: the slot
# shows empty again.
e2e_key Tab
# shellcheck disable=SC2086
e2e_click $SLOT0
# shellcheck disable=SC2086
xdotool mousemove --sync $AWAY 2>/dev/null || xdotool mousemove $AWAY
e2e_until 30 "the stack taken into the hand" slot_empty
end_with TERM
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "expected one save"

broken=$(probe_dug)
dug=$(echo "$broken" | sed -n 's/^dug //p')
[ "${dug:-0}" -ge 1 ] || e2e_fail "no dug cell was saved"
read -r kept hand < <(count_items)
[ "$kept" -ge 1 ] || e2e_fail "the dug item was not saved: $(cat "$WORLD/Inventory.json" "$WORLD/Hotbar.json")"
[ "$hand" = 0 ] || e2e_fail "the stack in the hand was not put back into the inventory: $(cat "$WORLD/Crafting.json")"

# Second play: the saved world, as it was left; Ctrl+C in the sandbox.
mv "$E2E_LOG" "$E2E_WORK/first.log"
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 597 265 # the first row's play button: "Kept"
e2e_wait_log "Loaded Async GameState: Sandbox" 120
grep -qF "Creating new World" "$E2E_LOG" && e2e_fail "the saved world was made again"
end_with INT
still=$(probe_dug)
while read -r cell; do
    grep -qxF "$cell" <<<"$still" || e2e_fail "dug $cell came back"
done < <(echo "$broken" | grep '^cell ')
# A drop still falling at the first signal was saved on the ground and may be picked up now.
read -r again _ < <(count_items)
[ "$again" -ge "$kept" ] || e2e_fail "items were lost: $kept saved, $again now"

# Third: SIGHUP at the main menu ends the game cleanly too.
mv "$E2E_LOG" "$E2E_WORK/second.log"
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
end_with HUP
echo "PASS"
