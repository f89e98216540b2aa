#!/usr/bin/env bash
# First start in an empty folder: the window opens on the first screen, draws it, closes with
# the main menu's quit button, and leaves the first-start "Settings.cfg" behind.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_wait_log "Created Window: 'Cindrake' (1280x720, FPS: 60, Fullscreen: 0, VSync: 0)" 5

# A few frames later the screen shows something other than black.
lit_screen() {
    e2e_screenshot "$E2E_WORK/shot.png"
    lit=$(convert "$E2E_WORK/shot.png" -colorspace Gray -threshold 8% -format "%[fx:mean]" info:)
    awk -v lit="$lit" 'BEGIN { exit !(lit > 0.001) }'
}
e2e_until 30 "the screen to show something other than black" lit_screen

e2e_place_window
e2e_quit_from_menu

expected="$E2E_WORK/expected.cfg"
cat >"$expected" <<'CFG'
Well well well... What do we have here?

[General]
Language=EN_US
GraphicsPreset=1
SimulationDistance=2
CameraZoom=1
UIScale=1
ShowTutorialHints=1

[Display]
Fullscreen=0
VSync=0
FPSLimit=60
WindowWidth=1280
WindowHeight=720

[Sound]
MasterVolume=70
MusicVolume=100
UIVolume=100
SFXVolume=100

[Input]
ControllerDeadZone=50
CFG
cmp -s "$expected" "$E2E_WORK/Settings.cfg" || {
    diff "$expected" "$E2E_WORK/Settings.cfg" >&2 || true
    e2e_fail "Settings.cfg is not the first-start file"
}
echo "PASS"
