#!/usr/bin/env bash
# The road a player takes, twice. First: main menu -> Play -> create a small world with a fixed
# seed -> loading screen -> walk, jump, dig -> pause -> quit to the main menu -> quit. Between the
# two, the player moves the worlds to a second disk and links the worlds folder there, and takes
# a snapshot backup of the saves made with hard links. Second: start again -> the world is in the
# list -> play it -> the player stands where they left and the dug cells are still empty -> dig
# beside them -> pause -> quit. The second play saves into the other disk through the link, and
# the snapshot keeps every byte it had.
source "$(dirname "$0")/lib.sh"
: "${CINDRAKE_PROBE:?}"

WORLD="$E2E_WORK/Saves/Worlds/Road"

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_create_small_world "Road" "12345"

e2e_wait_log "Loaded GameState: Loading Screen" 15
e2e_wait_log "Loading GameState Async: Sandbox" 15
e2e_wait_log "Creating new World: Road" 30
e2e_wait_log "Loaded Async GameState: Sandbox" 240

# A small world is 4096 x 2048 cells: 16 x 8 regions, all written when the world was made.
regions=$(find "$WORLD/Regions" -name '*_*.bin' | wc -l)
[ "$regions" -eq 128 ] || e2e_fail "expected the 128 regions of a small world, found $regions"
size=$(identify -format "%wx%h" "$E2E_WORK/world.png")
[ "$size" = "4096x2048" ] || e2e_fail "world picture is $size"
cp -r "$WORLD/Regions" "$E2E_WORK/generated"
probe_pos() { "$CINDRAKE_PROBE" pos "$1" | sed -n 's/^pos //p'; }
probe_dug() { "$CINDRAKE_PROBE" broken "$E2E_WORK/generated" "$WORLD/Regions" | grep -E '^(dug|cell) '; }
start=$(probe_pos "$WORLD")

# Let the player land, then walk right, jump, and dig below and beside the feet.
e2e_place_window
sleep 3
xdotool keydown d; sleep 1.5; xdotool keyup d
e2e_key space
sleep 1.5
for point in "640 420" "640 450" "670 420" "610 420" "640 480" "670 450" "610 450"; do
    # shellcheck disable=SC2086
    xdotool mousemove $point
    sleep 0.1
    xdotool mousedown 1; sleep 1.5; xdotool mouseup 1
done
sleep 0.5
e2e_pause_and_quit
e2e_wait_log_count "Loaded GameState: Main Menu" 2 120
e2e_wait_log_count "Saved Game Data" 1 120
# The world was gone before the menu showed: the quit's save was the only one.
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "the pause menu's quit saved more than once"

e2e_place_window
e2e_quit_from_menu

for file in "$E2E_WORK/Saves/Player.json" "$WORLD/Inventory.json" "$WORLD/Hotbar.json" "$WORLD/Armor.json" \
    "$WORLD/settings.bin" "$WORLD/TutoProgress.json"; do
    [ -s "$file" ] || e2e_fail "missing $file"
done
[ -d "$WORLD/Regions" ] || e2e_fail "missing $WORLD/Regions"
left=$(probe_pos "$WORLD")
[ "$left" != "$start" ] || e2e_fail "the player did not move from $start"
broken=$(probe_dug)
dug=$(echo "$broken" | sed -n 's/^dug //p')
[ "${dug:-0}" -ge 1 ] || e2e_fail "no cell was dug"
grep -qE '"itemName" *: *"[^"]' "$WORLD/Hotbar.json" || e2e_fail "nothing dug was picked up: $(cat "$WORLD/Hotbar.json")"

# The worlds go to another disk, linked from where they were; a snapshot made with hard links
# shares every file of the saves.
DISK="$E2E_WORK/Disk"
mkdir -p "$DISK" "$E2E_WORK/Snapshot"
mv "$E2E_WORK/Saves/Worlds" "$DISK/Worlds"
ln -s "$DISK/Worlds" "$E2E_WORK/Saves/Worlds"
cp -al "$DISK/Worlds" "$E2E_WORK/Snapshot/Worlds"
ln "$E2E_WORK/Saves"/*.json "$E2E_WORK/Snapshot/"
snapshot_sums() { (cd "$E2E_WORK/Snapshot" && find . -type f -exec sha256sum {} + | sort); }
snapshot=$(snapshot_sums)

# Second play of the same world.
mv "$E2E_LOG" "$E2E_WORK/first.log"
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 597 265 # the first row's play button: "Road"
e2e_wait_log "Loaded Async GameState: Sandbox" 120
grep -qF "Creating new World" "$E2E_LOG" && e2e_fail "the saved world was made again"
e2e_place_window
sleep 0.5
# Dig two columns to each side of the player, where the first play did not: the region files that
# hold those cells are patched by the save, and so would be the snapshot's if they shared them.
for point in "720 440" "560 440" "720 480" "560 480" "760 440" "520 440"; do
    # shellcheck disable=SC2086
    xdotool mousemove $point
    sleep 0.1
    xdotool mousedown 1; sleep 1.5; xdotool mouseup 1
done
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_place_window
e2e_quit_from_menu

again=$(probe_pos "$WORLD")
read -r x1 y1 <<<"$left"
read -r x2 y2 <<<"$again"
awk -v a="$x1" -v b="$y1" -v c="$x2" -v d="$y2" 'BEGIN { exit !((a-c)^2 + (b-d)^2 < 4) }' ||
    e2e_fail "the player left at $left but stood at $again"
still=$(probe_dug)
while read -r cell; do
    grep -qxF "$cell" <<<"$still" || e2e_fail "dug $cell came back"
done < <(echo "$broken" | grep '^cell ')

grep -qF "symbolic link" "$E2E_LOG" && e2e_fail "the world was refused for a link: $(grep -F "symbolic link" "$E2E_LOG")"
[ -L "$E2E_WORK/Saves/Worlds" ] || e2e_fail "the worlds folder is no longer the link"
[ "$(snapshot_sums)" = "$snapshot" ] || e2e_fail "the snapshot changed: $(diff <(echo "$snapshot") <(snapshot_sums))"
dug=$("$CINDRAKE_PROBE" broken "$E2E_WORK/Snapshot/Worlds/Road/Regions" "$DISK/Worlds/Road/Regions" | sed -n 's/^dug //p')
[ "${dug:-0}" -ge 1 ] || e2e_fail "no cell was dug in the second play"
echo "PASS"
