#!/usr/bin/env bash
# What a player meets in files the game may not write, run as an ordinary user (permissions do not
# bind root). A world received read-only (its region files, from an archive) is played and saved:
# each file is replaced by a patched copy, read-only still. Reopened once its Regions folder may
# not be written either, its save cannot finish: the pause menu's Quit warns, Escape resumes, the
# next Quit tries again and warns again, and a third leaves without saving. The world list tells
# the file and why; the save is set aside from the world's row (its files now mix two saves: the
# world stays, marked); its delete cannot remove it whole and removes nothing; another world then
# opens and saves.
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
e2e_place_window
e2e_quit_from_menu
chmod u+w "$WORLD/Regions"
echo "PASS"
