# Shared helpers for the whole-game tests. Each test runs the real game in a fresh working folder
# under its own Xvfb server.
set -euo pipefail

: "${CINDRAKE_BIN:?}" "${CINDRAKE_ASSETS:?}"

E2E_WORK=$(mktemp -d /tmp/cindrake-e2e-XXXXXX)
ln -s "$CINDRAKE_ASSETS" "$E2E_WORK/Assets"
E2E_LOG="$E2E_WORK/game.log"
E2E_DISPLAY=""
E2E_XVFB_PID=""
E2E_GAME_PID=""
E2E_WATCH_PID=""
E2E_READER_PID=""
# The bound of a wait is there to end a test that no longer gets on, with a message, never to
# judge how fast the game is: on a busy two-core machine a screen takes many times what it takes on
# a quiet one. Every wait below lasts at least this many seconds, whatever bound the test gives.
E2E_LEAST_WAIT="${E2E_LEAST_WAIT:-120}"

e2e_cleanup() {
    # A game whose start was still under way when the test ended is known by its pid file.
    if [ -z "$E2E_GAME_PID" ] && [ -n "$E2E_WATCH_PID" ]; then
        E2E_GAME_PID=$(e2e_whole_line "$E2E_WORK/game.pid" '^[0-9]+$' || true)
        # Not started yet: the watcher that would start it goes first.
        [ -n "$E2E_GAME_PID" ] || kill "$E2E_WATCH_PID" 2>/dev/null || true
    fi
    # A game a test has stopped must go on to end.
    [ -n "$E2E_GAME_PID" ] && e2e_game_running && kill -CONT "$E2E_GAME_PID" 2>/dev/null || true
    [ -n "$E2E_GAME_PID" ] && e2e_game_running && kill "$E2E_GAME_PID" 2>/dev/null || true
    # A game that does not end of itself once asked is killed: the test must end.
    local end=$((SECONDS + E2E_LEAST_WAIT / 2))
    while [ -n "$E2E_GAME_PID" ] && e2e_game_running && kill -0 "$E2E_GAME_PID" 2>/dev/null && [ "$SECONDS" -lt "$end" ]; do
        sleep 0.2
    done
    [ -n "$E2E_GAME_PID" ] && e2e_game_running && kill -KILL "$E2E_GAME_PID" 2>/dev/null || true
    [ -n "$E2E_WATCH_PID" ] && wait "$E2E_WATCH_PID" 2>/dev/null || true
    [ -n "$E2E_READER_PID" ] && kill "$E2E_READER_PID" 2>/dev/null || true
    # A server a test has stopped takes the signal only once it goes on.
    [ -n "$E2E_XVFB_PID" ] && kill "$E2E_XVFB_PID" 2>/dev/null && kill -CONT "$E2E_XVFB_PID" 2>/dev/null || true
    if [ "${E2E_KEEP:-0}" = 1 ]; then echo "kept $E2E_WORK"; else rm -rf "$E2E_WORK"; fi
}
trap e2e_cleanup EXIT
# Stopped from outside (Ctrl+C, a time limit), the test still ends its game and server first.
trap 'exit 130' INT
trap 'exit 143' TERM HUP

e2e_fail() {
    echo "FAIL: $*" >&2
    if [ -e "$E2E_LOG" ]; then
        echo "---- game log ----" >&2
        cat "$E2E_LOG" >&2 || true
    fi
    exit 1
}

# The bound in seconds of a wait asked to last $1 seconds (see E2E_LEAST_WAIT).
e2e_bound() { echo $(($1 > E2E_LEAST_WAIT ? $1 : E2E_LEAST_WAIT)); }

# Echoes the first line of a file another process writes, once that line is there whole (ended by
# its newline) and matches the extended pattern $2; fails (status 1, nothing echoed) while the file
# is missing or the line is not whole yet.
e2e_whole_line() {
    local line
    [ -f "$1" ] || return 1
    IFS= read -r line 2>/dev/null <"$1" || return 1
    [[ $line =~ $2 ]] || return 1
    echo "$line"
}

# Waits for the first line of the file $1, written by another process, to be there whole and match
# the pattern $2, and puts it in E2E_LINE. Fails after $3 seconds (at least E2E_LEAST_WAIT) saying
# that it waited for $4, or at once when the process $5 (when given) has ended without writing it;
# the failure shows the file $6 (when given), the writer's own output.
e2e_wait_line() {
    local file="$1" pattern="$2" bound end what="$4" writer="${5:-}" output="${6:-}"
    bound=$(e2e_bound "$3")
    end=$((SECONDS + bound))
    E2E_LINE=""
    until E2E_LINE=$(e2e_whole_line "$file" "$pattern"); do
        if [ -n "$writer" ] && ! kill -0 "$writer" 2>/dev/null; then
            # It may have written the line just before it ended.
            E2E_LINE=$(e2e_whole_line "$file" "$pattern") && return 0
            e2e_fail "no $what: its writer ended without writing it to $file$(e2e_show_file "$file")$(e2e_show_output "$output")"
        fi
        [ "$SECONDS" -lt "$end" ] ||
            e2e_fail "timed out after $bound s waiting for $what in $file$(e2e_show_file "$file")$(e2e_show_output "$output")"
        sleep 0.1
    done
}

# What a file holds, for a failure message.
e2e_show_file() {
    if [ -e "$1" ]; then printf ' (it holds %q)' "$(head -c 200 "$1" 2>/dev/null || true)"; else echo " (no such file)"; fi
}
e2e_show_output() {
    [ -n "$1" ] && [ -s "$1" ] || return 0
    printf '; its output:\n%s' "$(tail -n 20 "$1" 2>/dev/null || true)"
}

# Starts an Xvfb on a free display number. The server picks the number itself and reports it
# once it is ready, so that tests running side by side never share a display. The report is made
# by the server's own start in the background: it may not be there yet, or not whole, when first
# read. The server repeats no key (-r): on a busy machine xdotool may let more than the repeat
# delay pass between a key's press and its release, and "Forge" typed into a box became
# "Foooooorge".
e2e_start_x() {
    local report="$E2E_WORK/display"
    rm -f "$report"
    Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp -r 3>"$report" >"$E2E_WORK/xvfb.log" 2>&1 &
    E2E_XVFB_PID=$!
    # A bound of 0: as long as any wait (E2E_LEAST_WAIT).
    e2e_wait_line "$report" '^[0-9]+$' 0 "Xvfb's display number" "$E2E_XVFB_PID" "$E2E_WORK/xvfb.log"
    E2E_DISPLAY=":$E2E_LINE"
    export DISPLAY="$E2E_DISPLAY"
}

# Starts the game in the work folder. A watcher records its exit code in a file, so that
# e2e_wait_exit works from any shell, including the subshell of "rc=$(e2e_wait_exit)".
# The game gets SIGINT and SIGHUP as a terminal or a desktop gives them (this script's background
# job would have SIGINT ignored); options of env(1) given as arguments replace that, e.g.
# --ignore-signal=HUP,INT for a game started by nohup. With E2E_READER=1 its output goes through a
# pipe to a reader that copies it into the log (E2E_READER_PID), as with `game | tee game.log`.
# The watcher writes the game's pid and exit code aside and renames them into place, so that each
# appears whole; on a busy machine it may take seconds to get there.
e2e_start_game() {
    local signals=("$@") out="$E2E_LOG"
    [ ${#signals[@]} -gt 0 ] || signals=(--default-signal=HUP,INT)
    rm -f "$E2E_WORK/exit_code" "$E2E_WORK/game.pid"
    E2E_GAME_PID=""
    E2E_READER_PID=""
    if [ "${E2E_READER:-0}" = 1 ]; then
        out="$E2E_WORK/output.fifo"
        rm -f "$out"
        mkfifo "$out"
        cat "$out" >"$E2E_LOG" &
        E2E_READER_PID=$!
    fi
    (
        cd "$E2E_WORK"
        env "${signals[@]}" "$CINDRAKE_BIN" >"$out" 2>&1 &
        echo $! >"$E2E_WORK/game.pid.tmp" && mv "$E2E_WORK/game.pid.tmp" "$E2E_WORK/game.pid"
        rc=0
        wait $! || rc=$?
        echo "$rc" >"$E2E_WORK/exit_code.tmp" && mv "$E2E_WORK/exit_code.tmp" "$E2E_WORK/exit_code"
    ) &
    E2E_WATCH_PID=$!
    e2e_wait_line "$E2E_WORK/game.pid" '^[0-9]+$' 0 "the game's process id" "$E2E_WATCH_PID"
    E2E_GAME_PID=$E2E_LINE
}

e2e_game_running() { [ ! -e "$E2E_WORK/exit_code" ]; }

# Waits until the log holds a line matching the fixed string, or fails after $2 seconds.
e2e_wait_log() {
    local text="$1" bound end
    bound=$(e2e_bound "${2:-30}")
    end=$((SECONDS + bound))
    until grep -qF -- "$text" "$E2E_LOG" 2>/dev/null; do
        e2e_game_running || { grep -qF -- "$text" "$E2E_LOG" 2>/dev/null && return 0; e2e_fail "game ended before '$text'"; }
        [ "$SECONDS" -lt "$end" ] || e2e_fail "timed out after $bound s waiting for '$text'"
        sleep 0.1
    done
}

# Echoes the game window's id, once there is one.
e2e_window() {
    local id bound end
    bound=$(e2e_bound 30)
    end=$((SECONDS + bound))
    until id=$(xdotool search --name '^Cindrake$' 2>/dev/null | head -n1) && [ -n "$id" ]; do
        e2e_game_running || e2e_fail "game ended before its window was found"
        [ "$SECONDS" -lt "$end" ] || e2e_fail "timed out after $bound s waiting for the game window"
        sleep 0.1
    done
    echo "$id"
}

e2e_focus() {
    local id
    id=$(e2e_window)
    xdotool windowfocus --sync "$id" 2>/dev/null || xdotool windowactivate --sync "$id" 2>/dev/null || true
}

# Keys and clicks reach the game as events, handled in the order they were sent: none needs a
# pause after it. A click is judged by what the screen showed under the pointer once a frame has
# seen the pointer there, however slow the frames are.
e2e_key() { xdotool key --delay 80 "$@"; }

# Waits for the game to exit and echoes its exit code.
e2e_wait_exit() {
    e2e_wait_line "$E2E_WORK/exit_code" '^[0-9]+$' "${1:-30}" "the game's exit code" "$E2E_WATCH_PID"
    echo "$E2E_LINE"
}

e2e_screenshot() { import -display "$E2E_DISPLAY" -window root "$1"; }

# Puts the game window at the screen's top-left corner (with no window manager it may open
# partly off-screen) and gives it the focus.
e2e_place_window() {
    local id
    id=$(e2e_window)
    xdotool windowmove --sync "$id" 0 0 2>/dev/null || xdotool windowmove "$id" 0 0
    e2e_focus
}

# Clicks at a point of the window (placed at the corner by e2e_place_window).
e2e_click() {
    xdotool mousemove --sync "$1" "$2" 2>/dev/null || xdotool mousemove "$1" "$2"
    xdotool click 1
}

# Types text into the focused game window.
e2e_type() { xdotool type --delay 60 "$1"; }

# Runs the command until it succeeds, or fails saying what was awaited after $1 seconds.
e2e_until() {
    local bound what="$2" end
    bound=$(e2e_bound "$1")
    shift 2
    end=$((SECONDS + bound))
    until "$@"; do
        [ "$SECONDS" -lt "$end" ] || e2e_fail "timed out after $bound s waiting for $what"
        e2e_game_running || e2e_fail "game ended before $what"
        sleep 0.2
    done
}

# Number of log lines containing the fixed string (0 before the log is made).
e2e_log_count() {
    local n
    n=$(grep -cF -- "$1" "$E2E_LOG" 2>/dev/null || true)
    echo "${n:-0}"
}

# The main menu's buttons at 1280 x 720.
E2E_MENU_PLAY="640 328"
E2E_MENU_SETTINGS="640 360"
E2E_MENU_QUIT="640 424"

# Quits from the main menu with its quit button and checks the clean exit.
e2e_quit_from_menu() {
    local rc
    # shellcheck disable=SC2086
    e2e_click $E2E_MENU_QUIT
    rc=$(e2e_wait_exit 120)
    [ "$rc" = 0 ] || e2e_fail "exit code $rc"
    grep -qxF "Shutting down." "$E2E_LOG" || e2e_fail "no shutdown line"
}

# Waits until the log holds at least $2 lines with the fixed string, or fails after $3 seconds.
e2e_wait_log_count() {
    local text="$1" count="$2" bound end
    bound=$(e2e_bound "${3:-30}")
    end=$((SECONDS + bound))
    until [ "$(e2e_log_count "$text")" -ge "$count" ]; do
        e2e_game_running || { [ "$(e2e_log_count "$text")" -ge "$count" ] && return 0; e2e_fail "game ended before $count x '$text' (the log has $(e2e_log_count "$text"))"; }
        [ "$SECONDS" -lt "$end" ] || e2e_fail "timed out after $bound s waiting for $count x '$text' (the log has $(e2e_log_count "$text"))"
        sleep 0.1
    done
}

# Writes the game's "Settings.cfg" into the work folder before the game starts: the first-start
# values at a 1280 x 720 window, with the simulation distance, graphics preset and window size given
# (defaults 2.5, 1, 1280, 720).
e2e_write_settings() {
    mkdir -p "$E2E_WORK"
    cat >"$E2E_WORK/Settings.cfg" <<CFG
Well well well... What do we have here?

[General]
Language=EN_US
GraphicsPreset=${2:-1}
SimulationDistance=${1:-2.5}
CameraZoom=1
UIScale=1
ShowTutorialHints=1

[Display]
Fullscreen=0
VSync=0
FPSLimit=60
WindowWidth=${3:-1280}
WindowHeight=${4:-720}

[Sound]
MasterVolume=70
MusicVolume=100
UIVolume=100
SFXVolume=100

[Input]
ControllerDeadZone=50
CFG
}

# Escape pauses; the pause menu's "Quit" (under "Resume") saves and goes back to the main menu.
e2e_pause_and_quit() {
    e2e_focus
    e2e_key Escape
    e2e_click 640 407
}

# On the world list: "Create a new world", then a small world of that name and seed is created.
e2e_create_small_world() {
    e2e_click 640 193 # "Create a new world"
    e2e_wait_log "Loaded GameState: Create World" 15
    e2e_click 560 287 # inside the name box
    e2e_type "$1"
    e2e_click 560 357 # inside the seed box
    e2e_type "$2"
    e2e_click 723 395 # the size's "<": medium -> small
    local made before
    before=$(e2e_log_count "Creating new World: ")
    e2e_click 510 467 # "Create"
    # The test goes on to read and write the world by its name: one made under another name (a
    # key lost or repeated on the way) is told here, not as a missing folder later.
    e2e_wait_log_count "Creating new World: " $((before + 1)) 240
    made=$(grep -F "Creating new World: " "$E2E_LOG" | tail -n1)
    [ "$made" = "Creating new World: $1 with seed: $2" ] ||
        e2e_fail "the world typed as \"$1\" with seed $2 was made as: $made"
}

# A picture of the 60 x 60 pixels around a window point (the window sits at the screen's corner).
e2e_patch() { import -display "$E2E_DISPLAY" -window root -crop "60x60+$(($1 - 30))+$(($2 - 30))" +repage "$3"; }
e2e_patches_differ() {
    local changed
    changed=$(compare -metric AE "$1" "$2" null: 2>&1 | cut -d' ' -f1 || true)
    [ "${changed:-0}" -gt 0 ]
}
# Left Shift over the slot at a window point, as a player does who waits to see the stack move
# before going on: the pointer goes there, the slot's picture is let settle (a tooltip opens),
# Shift is pressed, and the slot's picture must change. A slow game thus takes the press where
# the pointer was, not where the next move has taken it.
e2e_shift_over() {
    local x="$1" y="$2" before="$E2E_WORK/patch-before.png" now="$E2E_WORK/patch-now.png"
    # A synchronous move to where the pointer already is would wait for a motion that never comes.
    if [ "$(xdotool getmouselocation --shell | sed -n 's/^[XY]=//p' | paste -sd' ')" != "$x $y" ]; then
        xdotool mousemove --sync "$x" "$y" 2>/dev/null || xdotool mousemove "$x" "$y"
    fi
    e2e_patch "$x" "$y" "$before"
    # shellcheck disable=SC2317
    settled() { sleep 0.3; e2e_patch "$x" "$y" "$now"; e2e_patches_differ "$before" "$now" && { cp "$now" "$before"; return 1; }; return 0; }
    e2e_until 20 "the slot at $x $y drawn settled" settled
    e2e_key shift
    # shellcheck disable=SC2317
    moved() { e2e_patch "$x" "$y" "$now"; e2e_patches_differ "$before" "$now"; }
    e2e_until 20 "the stack under $x $y to move" moved
}

# A display server that stops answering, as a hung server or driver does: the game's window stays
# and nothing it asks of the server is answered. The cleanup wakes it again, however the script
# ends: a stopped one would not end.
e2e_stop_x() { kill -STOP "$E2E_XVFB_PID"; }
# The stopped server answers again.
e2e_continue_x() { kill -CONT "$E2E_XVFB_PID"; }

# ---- the game run as an ordinary user ------------------------------------------------------------
# Permissions do not bind root, and the build machines run the tests as root: a test of what the
# game meets in files it may not write runs the game as "nobody" instead (when the test itself runs
# as another user, the game simply runs as that user). The work folder is handed to that user; the
# assets and the program, when that user cannot reach them where they are (a clone under /root),
# are linked (or copied) into the work folder. Call before e2e_start_game.
E2E_PLAYER=""
e2e_as_ordinary_user() {
    [ "$(id -u)" = 0 ] || return 0
    E2E_PLAYER=nobody
    local group bin="$CINDRAKE_BIN"
    group=$(id -gn nobody)
    as_player() { setpriv --reuid=nobody --regid="$group" --clear-groups -- "$@"; }
    chown nobody:"$group" "$E2E_WORK"
    if ! as_player test -r "$E2E_WORK/Assets/Lang/EN_US.lang"; then
        rm "$E2E_WORK/Assets"
        cp -al "$CINDRAKE_ASSETS" "$E2E_WORK/Assets" 2>/dev/null || cp -r "$CINDRAKE_ASSETS" "$E2E_WORK/Assets"
        chmod -R a+rX "$E2E_WORK/Assets"
    fi
    if ! as_player test -x "$bin"; then
        cp "$bin" "$E2E_WORK/cindrake"
        bin="$E2E_WORK/cindrake"
        chmod 755 "$bin"
    fi
    cat >"$E2E_WORK/as-player" <<WRAPPER
#!/bin/sh
HOME="$E2E_WORK" exec setpriv --reuid=nobody --regid="$group" --clear-groups -- "$bin" "\$@"
WRAPPER
    chmod 755 "$E2E_WORK/as-player"
    CINDRAKE_BIN="$E2E_WORK/as-player"
}
# Hands what the test made under the work folder to the user the game runs as.
e2e_give_to_player() {
    [ -n "$E2E_PLAYER" ] || return 0
    chown -R "$E2E_PLAYER:$(id -gn "$E2E_PLAYER")" "$@"
}
