#!/usr/bin/env bash
# What a player meets in files the game may not write, run as an ordinary user (permissions do not
# bind root). A world received read-only (its region files, from an archive) is played and saved:
# each file is replaced by a patched copy, read-only still. Reopened once its Regions folder may
# not be written either, its save cannot finish: the pause menu's Quit warns, Escape resumes, the
# next Quit tries again and warns again, and a third leaves without saving. The world list tells
# the file and why; the save is set aside from the world's row (its files now mix two saves: the
# world stays, marked); its delete cannot remove it whole and removes nothing; another world then
# opens and saves. Its Regions folder made writable, the list finishes the save kept in its folder
# and the world is played with every change of that play. Its save waits again while the worlds'
# disk is away (the worlds folder a link to an empty mount point): the save is kept and told, not
# finished by skipping every file of the world as gone; back, it finishes.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Received"
REGION="$WORLD/Regions/4_1.bin" # where the player stands
mkdir -p "$E2E_WORK/Saves/Worlds"
cp -r "$CINDRAKE_ASSETS/TutorialWorld" "$WORLD"
cp -r "$CINDRAKE_ASSETS/TutorialWorld" "$E2E_WORK/Saves/Worlds/Other"
chmod a-w "$WORLD"/Regions/*.bin
cp "$REGION" "$E2E_WORK/region.received"
e2e_write_settings
e2e_as_ordinary_user
e2e_give_to_player "$E2E_WORK/Saves" "$E2E_WORK/Settings.cfg"

# The rows at 1280 x 720: "Other" then "Received"; the second row's set-aside and delete buttons.
ROW_OTHER="597 265"
ROW_RECEIVED="597 328"
SET_ASIDE="793 327"
DELETE="813 328"
CONFIRM="793 328"
QUIT_BUTTON="640 407"

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# Opens the world and digs the plant at a window point beside the player (a cell of its region
# changes, so the save patches the region's file).
play_received() {
    # shellcheck disable=SC2086
    e2e_click $E2E_MENU_PLAY
    e2e_wait_log_count "Loaded GameState: Select World" "$1" 15
    # shellcheck disable=SC2086
    e2e_click $ROW_RECEIVED
    e2e_wait_log_count "Loaded Async GameState: Sandbox" "$1" 600
    e2e_place_window
    sleep 1
    # shellcheck disable=SC2086
    xdotool mousemove $2
    sleep 0.1
    xdotool mousedown 1; sleep 1.5; xdotool mouseup 1
}

# 1. Played and saved though its region files are read-only.
play_received 1 "960 383"
e2e_pause_and_quit
e2e_wait_log_count "Loaded GameState: Main Menu" 2 120
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "the received world was not saved"
cmp -s "$REGION" "$E2E_WORK/region.received" && e2e_fail "the region where the player dug was not written"
[ "$(stat -c %a "$REGION")" = 444 ] || e2e_fail "the region file lost its permissions: $(stat -c %a "$REGION")"
[ -e "$E2E_WORK/Saves/save.journal" ] && e2e_fail "the save did not finish"
[ -z "$(find "$E2E_WORK/Saves" -name '*.saving')" ] || e2e_fail "staged files were left"
cp "$REGION" "$E2E_WORK/region.saved"

# 2. Reopened with its Regions folder read-only too: the save cannot finish.
chmod a-w "$WORLD/Regions"
play_received 2 "600 381"
grep -F "Made region" "$E2E_LOG" && e2e_fail "a region of the saved world was made again"
e2e_pause_and_quit
e2e_wait_log "Could not save Saves/Worlds/Received/Regions/4_1.bin: permission denied" 60
e2e_wait_log_count "Failed to save Game Data" 1 30
# Escape resumes; the next Quit tries the save again and warns again: the player is still there.
e2e_key Escape
e2e_pause_and_quit
e2e_wait_log_count "Failed to save Game Data" 2 60
sleep 1
[ "$(e2e_log_count "Loaded GameState: Main Menu")" = 2 ] || e2e_fail "a Quit after a failed save left without a warning"
# shellcheck disable=SC2086
e2e_click $QUIT_BUTTON
e2e_wait_log_count "Loaded GameState: Main Menu" 3 60
[ "$(e2e_log_count "Saved Game Data")" = 1 ] || e2e_fail "a save was claimed"
cmp -s "$REGION" "$E2E_WORK/region.saved" || e2e_fail "the region changed though its save could not finish"

# 3. The list tells the file and why; the save is set aside from the world's row.
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 3 15
e2e_wait_log "The save waits for Saves/Worlds/Received/Regions/4_1.bin: permission denied" 15
e2e_wait_log "World Received cannot be played: its last save is not finished" 15
sleep 0.5
# shellcheck disable=SC2086
e2e_click $SET_ASIDE
sleep 0.5
[ -e "$E2E_WORK/Saves/save.journal" ] || e2e_fail "the save was set aside unconfirmed"
# shellcheck disable=SC2086
e2e_click $SET_ASIDE
e2e_wait_log "Set aside the last save of World Received, kept as Saves/Worlds/Received/MixedSave.journal" 15
[ -e "$E2E_WORK/Saves/save.journal" ] && e2e_fail "the journal still keeps every world closed"
[ -z "$(find "$E2E_WORK/Saves" -maxdepth 1 -name '*.saving')" ] || e2e_fail "the player's own files were not finished"
e2e_wait_log "World Received cannot be played: it" 15

# 4. Its delete cannot remove the Regions folder: nothing of it goes, it stays listed.
before=$(cd "$WORLD" && find . | sort)
# shellcheck disable=SC2086
e2e_click $DELETE
sleep 0.3
# shellcheck disable=SC2086
e2e_click $CONFIRM
e2e_wait_log "Failed to delete World Received: Saves/Worlds/Received/Regions: permission denied; nothing of it was removed" 15
[ "$(cd "$WORLD" && find . | sort)" = "$before" ] || e2e_fail "part of the world was removed"
[ "$(e2e_log_count "World Received cannot be played")" -ge 3 ] || e2e_fail "the world is no longer listed"

# 5. Another world opens and saves.
# shellcheck disable=SC2086
e2e_click $ROW_OTHER
e2e_wait_log "Loaded World: Other" 600
e2e_wait_log_count "Loaded Async GameState: Sandbox" 3 600
e2e_place_window
sleep 0.5
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 2 120
e2e_wait_log_count "Loaded GameState: Main Menu" 4 60

# Whether every entry of the journal $1 is in place: each patch's bytes in its file, no staged
# whole file left beside its own.
journal_in_place() {
    python3 - "$1" "$E2E_WORK/Saves" <<'PY'
import os, struct, sys
data = open(sys.argv[1], "rb").read()[:-8]
count, at = struct.unpack_from("<I", data, 8)[0], 12
for _ in range(count):
    kind, length = data[at:at + 1], struct.unpack_from("<I", data, at + 1)[0]
    path = os.path.join(sys.argv[2], data[at + 5:at + 5 + length].decode())
    at += 5 + length
    if kind == b"P":
        offset, size = struct.unpack_from("<QQ", data, at)
        at += 16
        with open(path, "rb") as f:
            f.seek(offset)
            if f.read(size) != data[at:at + size]:
                sys.exit(path + ": the patch is not in place")
        at += size
    elif os.path.exists(path + ".saving"):
        sys.exit(path + ": still staged")
PY
}

# 6. Its Regions folder made writable: the list finishes the save kept in its folder; the world
# is one save again, that of the second play, and is played.
cp "$WORLD/MixedSave.journal" "$E2E_WORK/kept.journal"
chmod u+w "$WORLD/Regions"
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 4 15
e2e_wait_log "World Received is one save again" 15
[ -e "$WORLD/MixedSave.journal" ] && e2e_fail "the world is still marked"
journal_in_place "$E2E_WORK/kept.journal" || e2e_fail "the kept save was not finished whole"
cmp -s "$REGION" "$E2E_WORK/region.saved" && e2e_fail "the dig of the second play is not in its region"
[ "$(stat -c %a "$REGION")" = 444 ] || e2e_fail "the region file lost its permissions: $(stat -c %a "$REGION")"
sleep 0.5
# shellcheck disable=SC2086
e2e_click $ROW_RECEIVED
e2e_wait_log_count "Loaded World: Received" 3 600
e2e_wait_log_count "Loaded Async GameState: Sandbox" 4 600
grep -F "Made region" "$E2E_LOG" && e2e_fail "a region of the finished world was made again"

# 7. Its Regions folder read-only again, a dig below the player cannot be saved: the save waits.
e2e_place_window
sleep 1
chmod a-w "$WORLD/Regions"
# Bare hands break only what is soft (the plants the first plays dug): along the ground, both sides.
for x in 360 400 440 480 520 560 680 720 760 800 840 880 920; do
    xdotool mousemove "$x" 382
    sleep 0.1
    xdotool mousedown 1; sleep 1.3; xdotool mouseup 1
done
e2e_pause_and_quit
# (Step 2's quits failed three times, its last leaving without saving.)
quit_saved_or_failed() { [ "$(e2e_log_count "Failed to save Game Data")" -ge 4 ] || [ "$(e2e_log_count "Saved Game Data")" -ge 3 ]; }
e2e_until 60 "the quit's save" quit_saved_or_failed
[ "$(e2e_log_count "Saved Game Data")" -ge 3 ] && e2e_fail "the dig changed no cell: the save did not need the Regions folder"
e2e_wait_log_count "Failed to save Game Data" 4 60
sleep 0.5
# shellcheck disable=SC2086
e2e_click $QUIT_BUTTON
e2e_wait_log_count "Loaded GameState: Main Menu" 5 60
[ -e "$E2E_WORK/Saves/save.journal" ] || e2e_fail "no save waits"
cp "$E2E_WORK/Saves/save.journal" "$E2E_WORK/waiting.journal"
cp "$E2E_WORK/Saves/Player.json" "$E2E_WORK/player.before"

# 8. The worlds go to another disk, linked; that disk is away: the mount point is an empty folder.
DISK="$E2E_WORK/Disk"
mkdir -p "$DISK/Worlds"
mv "$E2E_WORK/Saves/Worlds" "$DISK/Away"
ln -s "$DISK/Worlds" "$E2E_WORK/Saves/Worlds"
e2e_give_to_player "$DISK"
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 5 15
e2e_wait_log "Failed to finish an interrupted save: Saves/save.journal (the folder of World Received is not there: Saves/Worlds/Received)" 15
sleep 0.5
cmp -s "$E2E_WORK/Saves/save.journal" "$E2E_WORK/waiting.journal" || e2e_fail "the waiting save was not kept"
cmp -s "$E2E_WORK/Saves/Player.json" "$E2E_WORK/player.before" || e2e_fail "the player's file took a save its world did not"
grep -F "Skipped the save of a file that is gone" "$E2E_LOG" && e2e_fail "the save skipped its world as gone"
[ -z "$(ls -A "$DISK/Worlds")" ] || e2e_fail "something was made on the empty mount point: $(ls -A "$DISK/Worlds")"
e2e_focus
e2e_key Escape
e2e_wait_log_count "Loaded GameState: Main Menu" 6 15

# 9. The disk back, and its Regions folder writable: the list finishes the save.
rmdir "$DISK/Worlds"
mv "$DISK/Away" "$DISK/Worlds"
chmod u+w "$WORLD/Regions"
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 6 15
e2e_wait_log "Finished an interrupted save: Saves/save.journal" 15
[ -e "$E2E_WORK/Saves/save.journal" ] && e2e_fail "the save still waits"
journal_in_place "$E2E_WORK/waiting.journal" || e2e_fail "the save was not finished whole"
e2e_focus
e2e_key Escape
e2e_wait_log_count "Loaded GameState: Main Menu" 7 15
e2e_place_window
e2e_quit_from_menu
echo "PASS"
