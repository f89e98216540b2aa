#!/usr/bin/env bash
# Damaged save files are told on screen when the world is entered. A copy of the tutorial world
# lies in the saves, whose hotbar file is no list and whose header's Hades flag is 7; the player's
# file holds a level and experience the game never writes. Playing the copy from the world list:
# the game runs with the numbers repaired and the hotbar file kept aside, and says so at the top
# of the screen (in the notice's colour) until the first seconds of play are over. Leaving saves
# the repaired numbers and leaves the kept file as it was.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Told"
mkdir -p "$E2E_WORK/Saves/Worlds"
cp -r "$CINDRAKE_ASSETS/TutorialWorld" "$WORLD"
printf 'not a list' >"$WORLD/Hotbar.json"
printf '\007' | dd of="$WORLD/settings.bin" bs=1 seek=52 conv=notrunc status=none
e2e_write_settings 2.5
# The hints' pop-up would slide in over the top right while the notice is read.
sed -i 's/^ShowTutorialHints=1$/ShowTutorialHints=0/' "$E2E_WORK/Settings.cfg"
printf '{\n\t"Health" : 80.0,\n\t"LVL" : -2147483648,\n\t"Xp" : -1\n}\n' >"$E2E_WORK/Saves/Player.json"

# Pixels of the notice's colour in the band across the top of the window, where it is drawn.
notice_pixels() {
    import -display "$E2E_DISPLAY" -window root -crop 1280x100+0+0 +repage "$E2E_WORK/top.png"
    convert "$E2E_WORK/top.png" txt:- | grep -ciF "#FFD080" || true
}

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 597 265 # the first row's play button: "Told"
e2e_wait_log "Loaded Async GameState: Sandbox" 120
e2e_place_window
grep -qF "Repaired out-of-range values in player file Saves/Player.json: LVL Xp" "$E2E_LOG" ||
    e2e_fail "the player's level and experience were not repaired"
grep -qF "Refused slot list Saves/Worlds/" "$E2E_LOG" || e2e_fail "the hotbar file was not refused"
grep -qF "settings.bin: notice.header.hades" "$E2E_LOG" || e2e_fail "the Hades flag was not repaired"

SHOWN=0
# shellcheck disable=SC2317
shown() { SHOWN=$(notice_pixels); [ "$SHOWN" -gt 100 ]; }
e2e_until 60 "the notice on screen" shown
# Whatever else the sky shows in that colour is far less than the notice's text.
# shellcheck disable=SC2317
gone() { [ "$(notice_pixels)" -lt $((SHOWN / 10)) ]; }
e2e_until 240 "the notice to go once the first seconds of play are over" gone

e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_place_window
e2e_quit_from_menu
grep -qF '"LVL" : 1,' "$E2E_WORK/Saves/Player.json" || e2e_fail "saved: $(cat "$E2E_WORK/Saves/Player.json")"
grep -qF '"Xp" : 0' "$E2E_WORK/Saves/Player.json" || e2e_fail "saved: $(cat "$E2E_WORK/Saves/Player.json")"
[ "$(cat "$WORLD/Hotbar.json.bad")" = "not a list" ] || e2e_fail "the hotbar file was not kept aside"
[ "$(od -An -tu1 -j52 -N1 "$WORLD/settings.bin" | tr -d ' ')" = 1 ] || e2e_fail "the Hades flag was saved as it was"
echo "PASS"
