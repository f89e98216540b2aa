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
sleep 1

win=$(e2e_window)
eval "$(xdotool getwindowgeometry --shell "$win")" # X, Y, WIDTH, HEIGHT
# The overlay's main window opens near the game window's top-left corner.
region="300x200+$((X + 10))+$((Y + 10))"

e2e_screenshot "$E2E_WORK/before.png"
e2e_key F1
sleep 1
e2e_screenshot "$E2E_WORK/after.png"
changed=$(region_diff "$E2E_WORK/before.png" "$E2E_WORK/after.png" "$region")
[ "${changed:-0}" -gt 2000 ] || e2e_fail "F1 drew no overlay ($changed pixels changed)"
kill -0 "$E2E_GAME_PID" || e2e_fail "game died after F1"

windows_before=$(grep -c "Created Window: " "$E2E_LOG")
e2e_key F11
sleep 1.5
e2e_focus
kill -0 "$E2E_GAME_PID" || e2e_fail "game died going fullscreen"
grep -q "Fullscreen: 1" "$E2E_LOG" || e2e_fail "no fullscreen window was made"
e2e_key F11
sleep 1.5
e2e_focus
kill -0 "$E2E_GAME_PID" || e2e_fail "game died leaving fullscreen"
windows_after=$(grep -c "Created Window: " "$E2E_LOG")
[ "$windows_after" -eq $((windows_before + 2)) ] || e2e_fail "expected two new windows, log has $windows_after"

# The overlay is still drawn in the new window.
win=$(e2e_window)
eval "$(xdotool getwindowgeometry --shell "$win")"
e2e_key F1
sleep 1
e2e_screenshot "$E2E_WORK/hidden.png"
e2e_key F1
sleep 1
e2e_screenshot "$E2E_WORK/shown.png"
changed=$(region_diff "$E2E_WORK/hidden.png" "$E2E_WORK/shown.png" "300x200+$((X + 10))+$((Y + 10))")
[ "${changed:-0}" -gt 2000 ] || e2e_fail "overlay not drawn after fullscreen round trip ($changed pixels changed)"

# Hide the overlay again and leave through the main menu's quit button.
e2e_key F1
e2e_place_window
e2e_quit_from_menu
echo "PASS"
