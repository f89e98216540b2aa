#!/usr/bin/env bash
# The system ends the game (a log-out sends SIGTERM, a closed terminal SIGHUP, Ctrl+C SIGINT, the
# session's end takes the display away): what was played is saved as the pause menu's quit saves
# it, and the game exits with 0.
# First play: a new small world, a cell dug with the mouse until its item shows in the hotbar,
# the inventory opened and that stack taken into the hand, then the display server is ended.
# The saved world has the cell dug and the stack back in the inventory, not in the hand. Second
# play, on a new display: the same world, its output piped into a reader, the stack taken into
# the hand again; the reader ends, then SIGTERM: the game saves all the same. Third: SIGINT in the
# sandbox: the cell is still dug and no item is lost. Fourth: the stack in the hand once more, the
# display server stops answering (SIGSTOP), then SIGTERM, which no frame can take: within 3 to 5
# seconds the game lets go of it, saves all the same and exits with 0, the server still stopped.
# Fifth: SIGHUP at the main menu. Sixth: a game started as nohup starts it, with SIGHUP and SIGINT
# ignored, keeps them ignored.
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
# The game has ended as $1 ended it: exit code 0 and no save left half done.
ended_cleanly() {
    local rc leftovers
    rc=$(e2e_wait_exit 120)
    [ "$rc" = 0 ] || e2e_fail "exit code $rc after $1"
    # (head may end find early with SIGPIPE: what matters is the line it read.)
    leftovers=$(find "$E2E_WORK/Saves" -name '*.saving' -o -name 'save.journal*' | head -n1 || true)
    [ -z "$leftovers" ] || e2e_fail "a save was left half done: $leftovers"
}
# Sends the signal and checks the game saved once and exited with 0.
end_with() {
    kill "-$1" "$E2E_GAME_PID"
    ended_cleanly "SIG$1"
    grep -qF "Asked to end by signal" "$E2E_LOG" || e2e_fail "SIG$1 was not taken as a request to end"
    grep -qxF "Shutting down." "$E2E_LOG" || e2e_fail "no shutdown line after SIG$1"
}
# In the inventory opened with Tab, the stack of hotbar slot 0 is taken into the hand and carried
# away from its slot: the slot shows empty again.
take_into_hand() {
    e2e_key Tab
    # shellcheck disable=SC2086
    e2e_click $SLOT0
    # shellcheck disable=SC2086
    xdotool mousemove --sync $AWAY 2>/dev/null || xdotool mousemove $AWAY
    e2e_until 30 "the stack taken into the hand" slot_empty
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

# The stack in the hand, the display server goes as it does when the session ends.
take_into_hand
kill "$E2E_XVFB_PID"
ended_cleanly "the display's end"
wait "$E2E_XVFB_PID" 2>/dev/null || true
grep -qF "Lost the display" "$E2E_LOG" || e2e_fail "the display's end was not taken as a request to end"
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "expected one save"

broken=$(probe_dug)
dug=$(echo "$broken" | sed -n 's/^dug //p')
[ "${dug:-0}" -ge 1 ] || e2e_fail "no dug cell was saved"
read -r kept hand < <(count_items) || e2e_fail "the saved items could not be counted"
[ "$kept" -ge 1 ] || e2e_fail "the dug item was not saved: $(cat "$WORLD/Inventory.json" "$WORLD/Hotbar.json")"
[ "$hand" = 0 ] || e2e_fail "the stack in the hand was not put back into the inventory: $(cat "$WORLD/Crafting.json")"

# Plays the saved world "Kept" from the main menu.
play_kept() {
    e2e_wait_log "Loaded GameState: Main Menu" 30
    e2e_place_window
    # shellcheck disable=SC2086
    e2e_click $E2E_MENU_PLAY
    e2e_wait_log "Loaded GameState: Select World" 15
    e2e_click 597 265 # the first row's play button: "Kept"
    e2e_wait_log "Loaded Async GameState: Sandbox" 120
    grep -qF "Creating new World" "$E2E_LOG" && e2e_fail "the saved world was made again"
    e2e_place_window
}

# Second play, on a new display: the output goes to a reader, as with `game | tee game.log`. The
# stack is taken into the hand again; the reader ends (Ctrl+C or a shutdown end it with the game),
# then SIGTERM: the lines the game prints go nowhere, and it saves all the same.
mv "$E2E_LOG" "$E2E_WORK/first.log"
# The saved stack went back to the inventory's first free slot: unless a drop picked up since
# took hotbar slot 0, the stack is moved there again, where this test finds it.
stack_to_slot0() {
    python3 - "$WORLD" <<'PY'
import json, os, sys
world = sys.argv[1]
def load(name):
    return json.load(open(os.path.join(world, name)))
inventory, hotbar = load("Inventory.json"), load("Hotbar.json")
if not hotbar[0]["itemName"]:
    first = next(i for i, e in enumerate(inventory) if e["itemName"])
    hotbar[0], inventory[first] = inventory[first], hotbar[0]
json.dump(inventory, open(os.path.join(world, "Inventory.json"), "w"), indent="\t")
json.dump(hotbar, open(os.path.join(world, "Hotbar.json"), "w"), indent="\t")
PY
}
stack_to_slot0
e2e_start_x
E2E_READER=1 e2e_start_game
play_kept
e2e_until 30 "the saved stack shown in hotbar slot 0" slot_holds_item
take_into_hand
# Every file the save writes is made old: the save must write each of them anew.
touch -d 2000-01-01 "$WORLD"/*.json "$E2E_WORK/Saves/Player.json"
kill "$E2E_READER_PID"
wait "$E2E_READER_PID" 2>/dev/null || true
kill -TERM "$E2E_GAME_PID"
ended_cleanly "SIGTERM with the output's reader gone"
for file in "$WORLD/Hotbar.json" "$WORLD/Inventory.json" "$WORLD/Crafting.json" "$E2E_WORK/Saves/Player.json"; do
    [ -n "$(find "$file" -newermt 2001-01-01)" ] || e2e_fail "not saved after SIGTERM: $file"
done
read -r again hand < <(count_items) || e2e_fail "the saved items could not be counted"
[ "$again" -ge "$kept" ] || e2e_fail "items were lost: $kept saved, $again now"
[ "$hand" = 0 ] || e2e_fail "the stack in the hand was not put back into the inventory: $(cat "$WORLD/Crafting.json")"
kept=$again

# Third play: the saved world, as it was left; Ctrl+C in the sandbox.
mv "$E2E_LOG" "$E2E_WORK/second.log"
e2e_start_game
play_kept
end_with INT
still=$(probe_dug)
while read -r cell; do
    grep -qxF "$cell" <<<"$still" || e2e_fail "dug $cell came back"
done < <(echo "$broken" | grep '^cell ')
# A drop still falling at the first signal was saved on the ground and may be picked up now.
read -r again _ < <(count_items) || e2e_fail "the saved items could not be counted"
[ "$again" -ge "$kept" ] || e2e_fail "items were lost: $kept saved, $again now"

# Fourth: the stack in the hand, the display server stops answering, as a hung server or driver
# does; a log-out's SIGTERM then finds no frame to take it. Within a few seconds the game lets go
# of the display and saves all the same: the stack back in the inventory, the saves' lock freed
# and the game ended with 0 while the server is still stopped.
mv "$E2E_LOG" "$E2E_WORK/third.log"
kept=$again
stack_to_slot0
e2e_start_game
play_kept
e2e_until 30 "the saved stack shown in hotbar slot 0" slot_holds_item
take_into_hand
touch -d 2000-01-01 "$WORLD"/*.json "$E2E_WORK/Saves/Player.json"
e2e_stop_x
asked=$(date +%s%N)
kill -TERM "$E2E_GAME_PID"
rc=$(e2e_wait_exit 30)
waited=$((($(date +%s%N) - asked) / 1000000))
[ "$rc" = 0 ] || e2e_fail "exit code $rc after SIGTERM with the display server stopped"
echo "saved and ended ${waited} ms after SIGTERM, the display server stopped"
grep -qF "does not answer: saving and shutting down without it" "$E2E_LOG" ||
    e2e_fail "the game did not end as without its display"
# A frozen display is let go within a few seconds: 3 to 5 by the game's own clock, which says when
# it let go. The waits of this kit are bounds that a busy machine may stretch; this one is not.
letgo=$(sed -n 's/^The game has not ended \([0-9.]*\) s after signal.*/\1/p' "$E2E_LOG")
[ -n "$letgo" ] || e2e_fail "the game did not say when it let go of the display"
awk -v s="$letgo" 'BEGIN { exit !(s >= 3 && s <= 5) }' ||
    e2e_fail "the frozen display was let go ${letgo} s after SIGTERM, not within 3 to 5 s"
echo "the frozen display let go ${letgo} s after SIGTERM by the game's clock"
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "expected one save"
leftovers=$(find "$E2E_WORK/Saves" -name '*.saving' -o -name 'save.journal*' | head -n1)
[ -z "$leftovers" ] || e2e_fail "a save was left half done: $leftovers"
flock --nonblock "$E2E_WORK/Saves/session.lock" true || e2e_fail "the saves' lock is still held"
for file in "$WORLD/Hotbar.json" "$WORLD/Inventory.json" "$WORLD/Crafting.json" "$E2E_WORK/Saves/Player.json"; do
    [ -n "$(find "$file" -newermt 2001-01-01)" ] || e2e_fail "not saved after SIGTERM: $file"
done
read -r again hand < <(count_items)
[ "$again" -ge "$kept" ] || e2e_fail "items were lost: $kept saved, $again now"
[ "$hand" = 0 ] || e2e_fail "the stack in the hand was not put back into the inventory: $(cat "$WORLD/Crafting.json")"
e2e_continue_x

# Fifth: SIGHUP at the main menu ends the game cleanly too.
mv "$E2E_LOG" "$E2E_WORK/fourth.log"
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
end_with HUP

# Sixth: started as nohup starts it, the game keeps SIGHUP and SIGINT ignored (the system then
# drops them as they are sent); SIGTERM still ends it, and is the only one it was asked to end by.
mv "$E2E_LOG" "$E2E_WORK/fifth.log"
e2e_start_game --ignore-signal=HUP,INT
e2e_wait_log "Loaded GameState: Main Menu" 30
ignored=$(sed -n 's/^SigIgn:[[:space:]]*//p' "/proc/$E2E_GAME_PID/status")
for signal in HUP INT; do
    (((0x$ignored >> ($(kill -l "$signal") - 1)) & 1)) || e2e_fail "SIG$signal is no longer ignored (SigIgn $ignored)"
done
kill -HUP "$E2E_GAME_PID"
kill -INT "$E2E_GAME_PID"
end_with TERM
grep -qF "Asked to end by signal $(kill -l TERM):" "$E2E_LOG" ||
    e2e_fail "a signal the game was started with ignored was taken: $(grep -F "Asked to end" "$E2E_LOG")"
echo "PASS"
