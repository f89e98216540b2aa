#!/usr/bin/env bash
# A received world, run as an ordinary user (permissions do not bind root). Every file of it the
# player made read-only, and their own files too, keep their permissions once it is saved again.
# Then its Regions folder may not be changed either, and its delete is cut right after it moved
# the world aside: the game's output is held as a terminal stopped with Ctrl+S holds it, the game
# waits on the line the delete writes then, and is killed there. Such a world could never go
# whole: the next start puts it back under its name, whole, lists it, says why, and it opens.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Received"
ASIDE="$E2E_WORK/Saves/Worlds/.deleting-Received"
mkdir -p "$E2E_WORK/Saves/Worlds"
cp -r "$CINDRAKE_ASSETS/TutorialWorld" "$WORLD"
e2e_write_settings
e2e_as_ordinary_user
e2e_give_to_player "$E2E_WORK/Saves" "$E2E_WORK/Settings.cfg"

# The only row at 1280 x 720, its delete button and, once pressed, its confirm button.
ROW="597 265"
DELETE="813 265"
CONFIRM="793 265"

e2e_start_x
# The game's output goes through a reader, which the test can stop as a terminal is stopped.
E2E_READER=1 e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window

open_world() {
    # shellcheck disable=SC2086
    e2e_click $E2E_MENU_PLAY
    e2e_wait_log_count "Loaded GameState: Select World" "$1" 15
    # shellcheck disable=SC2086
    e2e_click $ROW
    e2e_wait_log_count "Loaded Async GameState: Sandbox" "$1" 600
    e2e_place_window
    sleep 0.5
    e2e_pause_and_quit
    e2e_wait_log_count "Saved Game Data" "$1" 120
    e2e_wait_log_count "Loaded GameState: Main Menu" $(($1 + 1)) 60
    e2e_place_window
}

# 1. Played and saved once: the player's files and the world's are made.
open_world 1
WHOLE=()
for file in settings.bin all_interactables.json GroundItems.json Inventory.json Hotbar.json Armor.json \
    Crafting.json TutoProgress.json; do
    [ -f "$WORLD/$file" ] && WHOLE+=("$WORLD/$file")
done
WHOLE+=("$E2E_WORK/Saves/Player.json" "$E2E_WORK/Saves/SkillTree.json")
for file in "${WHOLE[@]}"; do
    [ -f "$file" ] || e2e_fail "the save did not make $file"
done
chmod 0444 "${WHOLE[@]}"
header_inode=$(stat -c %i "$WORLD/settings.bin")

# 2. Saved again: each file is replaced, and keeps the permissions the player gave it.
open_world 2
[ "$(stat -c %i "$WORLD/settings.bin")" != "$header_inode" ] || e2e_fail "the header was not saved again"
for file in "${WHOLE[@]}"; do
    [ "$(stat -c %a "$file")" = 444 ] || e2e_fail "${file#"$E2E_WORK/"} lost its permissions: $(stat -c %a "$file")"
done

# 3. Its Regions folder may not be changed: its delete is cut right after the move aside.
chmod a-w "$WORLD/Regions"
before=$(cd "$WORLD" && find . -printf '%p %s %m\n' | sort)
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log_count "Loaded GameState: Select World" 3 15
sleep 0.5
# shellcheck disable=SC2086
e2e_click $DELETE
sleep 0.5
# The terminal stopped: what the game writes from now on waits, its output being full. The game
# is held (as Ctrl+Z holds it) while its output is made full: what waits in it is skipped, then it
# is filled with whole pages. To let one line through, as a pager lets a line pass, a page is
# skipped and its place refilled but for the room of the line the game waits to write: the line
# goes, and the next waits again.
cat >"$E2E_WORK/hold.pl" <<'PERL'
use Fcntl;
my ($fifo, $line) = @ARGV;
sysopen(my $in, $fifo, O_RDONLY | O_NONBLOCK) or die "$!";
sysopen(my $out, $fifo, O_WRONLY | O_NONBLOCK) or die "$!";
if (defined $line) {
    sysread($in, my $page, 4096) == 4096 or die "not a whole page";
    syswrite($out, "\n" x (4096 - $line)) == 4096 - $line or die "no room";
} else {
    while (sysread($in, my $skipped, 65536)) {}
    while (defined(syswrite($out, "\n" x 4096))) {}
}
PERL
hold() {
    kill -STOP "$E2E_GAME_PID"
    perl "$E2E_WORK/hold.pl" "$E2E_WORK/output.fifo" "$@"
    kill -CONT "$E2E_GAME_PID"
}
kill -STOP "$E2E_READER_PID"
hold
# shellcheck disable=SC2086
e2e_click $CONFIRM
# Once the world is aside, the game waits on the delete's own line, and is killed there. Until
# then, a line it waits to write (the menu's scenery loading, say) is let through.
aside() { [ -d "$ASIDE/Received" ]; }
# The length (in hexadecimal) of what the game waits to write on its output, if it does.
waiting() { awk '$1 == 1 && ($2 == "0x1" || $2 == "0x2") { print $4 }' "/proc/$E2E_GAME_PID/syscall" 2>/dev/null; }
end=$((SECONDS + $(e2e_bound 60)))
until aside && [ -n "$(waiting)" ]; do
    [ "$SECONDS" -lt "$end" ] || e2e_fail "the world was never moved aside"
    e2e_game_running || e2e_fail "the game ended before the world was moved aside"
    line=$(waiting)
    if [ -n "$line" ] && ! aside; then hold $((line)); fi
    sleep 0.05
done
kill -KILL "$E2E_GAME_PID"
# Gone before its output is read again: a line it waited on would otherwise go out as it dies.
e2e_wait_exit 30 >/dev/null
kill -CONT "$E2E_READER_PID"
# What was held goes into the log before the next game writes there.
wait "$E2E_READER_PID" 2>/dev/null || true
[ -e "$WORLD" ] && e2e_fail "the world is still under its name: the delete was not cut after its move aside"
[ -d "$ASIDE/Received" ] || e2e_fail "the world was not aside when the game was killed"
cp "$E2E_LOG" "$E2E_WORK/first.log"
grep -qF "Moved World Received aside to delete it" "$E2E_WORK/first.log" &&
    e2e_fail "the game wrote the line of the move aside: it may have gone on with the delete"

# 4. The next start puts it back whole, lists it, says why, and it opens.
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
e2e_wait_log "Put back World Received as Saves/Worlds/Received: its delete was cut short, and it cannot be removed whole (Saves/Worlds/Received/Regions: Permission denied)" 15
[ -e "$ASIDE" ] && e2e_fail "something was left aside"
[ "$(cd "$WORLD" && find . -printf '%p %s %m\n' | sort)" = "$before" ] || e2e_fail "the world put back is not whole"
sleep 0.5
e2e_screenshot "$E2E_WORK/put-back.png"
# shellcheck disable=SC2086
e2e_click $ROW
e2e_wait_log "Loaded World: Received" 600
e2e_wait_log "Loaded Async GameState: Sandbox" 600
e2e_place_window
sleep 0.5
e2e_pause_and_quit
e2e_wait_log "Saved Game Data" 120
e2e_wait_log_count "Loaded GameState: Main Menu" 2 60
e2e_place_window
e2e_quit_from_menu
chmod u+w "$WORLD/Regions"
echo "PASS"
