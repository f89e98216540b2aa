#!/usr/bin/env bash
# The road into a new world: main menu -> Play -> create a small world with a fixed seed ->
# loading screen -> the world's state -> Escape back to the main menu -> Quit, exit code 0.
source "$(dirname "$0")/lib.sh"

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 640 193 # "Create a new world"
e2e_wait_log "Loaded GameState: Create World" 15

e2e_click 560 287 # inside the name box
e2e_type "Road"
e2e_click 560 357 # inside the seed box
e2e_type "12345"
e2e_click 723 395 # the size's "<": medium -> small
e2e_click 510 467 # "Create"

e2e_wait_log "Loaded GameState: Loading Screen" 15
e2e_wait_log "Loading GameState Async: Sandbox" 15
e2e_wait_log "Creating new World: Road" 30
e2e_wait_log "Loaded Async GameState: Sandbox" 240

# A small world is 4096 x 2048 cells: 16 x 8 regions.
regions=$(find "$E2E_WORK/Saves/Worlds/Road/Regions" -name '*_*.bin' | wc -l)
[ "$regions" -eq 128 ] || e2e_fail "expected the 128 regions of a small world, found $regions"
size=$(identify -format "%wx%h" "$E2E_WORK/world.png")
[ "$size" = "4096x2048" ] || e2e_fail "world picture is $size"

e2e_focus
e2e_key Escape
e2e_wait_log_count "Loaded GameState: Main Menu" 2 20

e2e_place_window
e2e_quit_from_menu
echo "PASS"
