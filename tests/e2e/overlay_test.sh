#!/usr/bin/env bash
# F1 shows the developer overlay over the running game; F11 goes fullscreen and back with the
# overlay up; the game then closes cleanly.
source "$(dirname "$0")/lib.sh"

# Number of pixels that differ between two screenshots inside a region (WxH+X+Y).
region_diff() {
    local a="$1" b="$2" region="$3"
    convert "$a" -crop "$region" +repage "$E2E_WORK/crop-a.png"
    convert "$b" -crop "$region" +repage "$E2E_WORK/crop-b.png"
    # compare exits 1 when the pictures differ, which is what we hope for.
    compare -metric AE "$E2E_WORK/crop-a.png" "$E2E_WORK/crop-b.png" null: 2>&1 | cut -d' ' -f1 || true
}

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: " 30
e2e_focus

win=$(e2e_window)
eval "$(xdotool getwindowgeometry --shell "$win")" # X, Y, WIDTH, HEIGHT
# The overlay's main window opens near the game window's top-left corner.
region="300x200+$((X + 10))+$((Y + 10))"

# True once the screenshot $2 differs from $1 in the overlay's region; takes $2 first.
overlay_drawn() {
    e2e_screenshot "$2"
    changed=$(region_diff "$1" "$2" "$region")
    [ "${changed:-0}" -gt 2000 ]
}

e2e_screenshot "$E2E_WORK/before.png"
e2e_key F1
e2e_until 30 "F1 to draw the overlay" overlay_drawn "$E2E_WORK/before.png" "$E2E_WORK/after.png"
kill -0 "$E2E_GAME_PID" || e2e_fail "game died after F1"

windows_before=$(e2e_log_count "Created Window: ")
e2e_key F11
e2e_wait_log_count "Created Window: " $((windows_before + 1)) 30
e2e_focus
kill -0 "$E2E_GAME_PID" || e2e_fail "game died going fullscreen"
grep -q "Fullscreen: 1" "$E2E_LOG" || e2e_fail "no fullscreen window was made"
e2e_key F11
e2e_wait_log_count "Created Window: " $((windows_before + 2)) 30
e2e_focus
kill -0 "$E2E_GAME_PID" || e2e_fail "game died leaving fullscreen"
windows_after=$(e2e_log_count "Created Window: ")
[ "$windows_after" -eq $((windows_before + 2)) ] || e2e_fail "expected two new windows, log has $windows_after"

# The overlay is still drawn in the new window.
win=$(e2e_window)
eval "$(xdotool getwindowgeometry --shell "$win")"
region="300x200+$((X + 10))+$((Y + 10))"
e2e_screenshot "$E2E_WORK/shown-before.png"
e2e_key F1
e2e_until 30 "F1 to hide the overlay" overlay_drawn "$E2E_WORK/shown-before.png" "$E2E_WORK/hidden.png"
e2e_key F1
e2e_until 30 "the overlay drawn after the fullscreen round trip" overlay_drawn "$E2E_WORK/hidden.png" "$E2E_WORK/shown.png"

# Hide the overlay again and leave through the main menu's quit button.
e2e_key F1
e2e_place_window
e2e_quit_from_menu
echo "PASS"
