#!/usr/bin/env bash
# Names that cannot become a world are refused on the creation screen and nothing is written:
# "..", "a/b" (the slash is never taken, and "ab" is taken here by a plain file) and an empty
# box (which stands for the default name, taken here by a folder that is not a world).
source "$(dirname "$0")/lib.sh"

mkdir -p "$E2E_WORK/Saves/Worlds/New World"
echo "not a world" >"$E2E_WORK/Saves/Worlds/ab"
snapshot() { (cd "$E2E_WORK" && find . -path ./Assets -prune -o -print | grep -v -e '^./game.log$' -e '^./exit_code' -e '^./game.pid$' | sort); }

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_click 640 193
e2e_wait_log "Loaded GameState: Create World" 15
before=$(snapshot)

clear_name() {
    e2e_click 560 287
    xdotool key --delay 30 $(printf 'BackSpace %.0s' $(seq 1 20))
}

for name in ".." "a/b" ""; do
    clear_name
    [ -n "$name" ] && e2e_type "$name"
    e2e_click 510 467 # "Create": disabled for this name
done

# Cancel is handled after the three presses on "Create", so they have all been seen by now.
e2e_click 770 467
e2e_wait_log_count "Loaded GameState: Select World" 2 15
grep -qF "Loading Screen" "$E2E_LOG" && e2e_fail "a refused name reached the loading screen"
after=$(snapshot)
[ "$before" = "$after" ] || e2e_fail "files changed: $(diff <(echo "$before") <(echo "$after"))"
[ "$(cat "$E2E_WORK/Saves/Worlds/ab")" = "not a world" ] || e2e_fail "the file named ab was changed"

e2e_focus
e2e_key Escape
e2e_wait_log_count "Loaded GameState: Main Menu" 2 15
e2e_place_window
e2e_quit_from_menu
echo "PASS"
