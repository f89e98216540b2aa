#!/usr/bin/env bash
# The front of the game: the splash (skipped with two keys) -> main menu -> settings -> the music
# volume dragged on the Audio tab and the language switched on the General tab -> back -> the
# main menu in French; then the world list -> the tutorial world -> the sandbox -> pause -> quit.
# The settings reach "Settings.cfg" when the game ends.
source "$(dirname "$0")/lib.sh"

# Places on the settings screen at 1280 x 720.
TAB_GENERAL="129 153"
TAB_AUDIO="129 286"
LANGUAGE_PREVIOUS="1080 163"
SETTINGS_BACK="1197 686"
MUSIC_BAR_Y=235

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: SplashScreen" 30
e2e_place_window
e2e_key space
e2e_key space
e2e_wait_log "Loaded GameState: Main Menu" 10

# shellcheck disable=SC2086
e2e_click $E2E_MENU_SETTINGS
e2e_wait_log "Loaded GameState: Settings" 10

# Audio: press on the music bar, drag to its middle, release. The game is stopped meanwhile and
# until the pointer has gone on to the next clicks, as a busy machine may leave it: each press is
# still judged where it was made, not where the pointer is when the game gets to it.
# shellcheck disable=SC2086
e2e_click $TAB_AUDIO
kill -STOP "$E2E_GAME_PID"
xdotool mousemove --sync 1000 $MUSIC_BAR_Y
xdotool mousedown 1
xdotool mousemove --sync 1081 $MUSIC_BAR_Y
xdotool mouseup 1

# General: the language selector's arrow switches English to French.
# shellcheck disable=SC2086
e2e_click $TAB_GENERAL
kill -CONT "$E2E_GAME_PID"
# shellcheck disable=SC2086
e2e_click $LANGUAGE_PREVIOUS
e2e_wait_log "Set language to: FR_FR" 5

# shellcheck disable=SC2086
e2e_click $SETTINGS_BACK
e2e_wait_log_count "Loaded GameState: Main Menu" 2 10
# The menu is drawn in French: the language was never set back.
[ "$(e2e_log_count "Set language to: EN_US")" -eq 1 ] || e2e_fail "the language went back to English"

# The world list's tutorial button copies the tutorial world and plays it.
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 10
e2e_click 640 135
e2e_wait_log "Copied Tutorial World to:" 30
e2e_wait_log "Loaded Async GameState: Sandbox" 120
[ -f "$E2E_WORK/Saves/Worlds/Tutoriel/settings.bin" ] || e2e_fail "the tutorial world was not copied under its French name"

e2e_focus
e2e_key Escape
e2e_click 640 407 # the pause menu's quit
e2e_wait_log "Saved Game Data" 15
e2e_wait_log_count "Loaded GameState: Main Menu" 3 120
e2e_place_window
e2e_quit_from_menu

grep -qx "Language=FR_FR" "$E2E_WORK/Settings.cfg" || e2e_fail "Settings.cfg keeps another language"
music=$(sed -n 's/^MusicVolume=//p' "$E2E_WORK/Settings.cfg")
[ "$music" -ge 40 ] && [ "$music" -le 60 ] || e2e_fail "the music volume is $music, not the dragged middle"
echo "PASS"
