#!/usr/bin/env bash
# The whole-game tests' helpers (tests/e2e/lib.sh) on a machine slower than they were written on,
# with stand-ins for Xvfb and the game: each case runs the helpers in a shell of its own, as a test
# script does, and checks how that shell ends. What a busy machine does to them:
# - Xvfb's display number file is made late (the server's start in the background has not opened
#   it yet), then holds half the number before the whole line: the start waits for the whole line.
# - The game's pid file comes after the test has waited 6 s for it (its watcher not scheduled):
#   the start waits.
# - A wait that gives up (a server that ends or never reports, a game that never exits or never
#   logs) fails within its bound and says what it waited for; no helper ends a test silently.
# - A game that ignores SIGTERM does not keep the test from ending.
set -euo pipefail

LIB="$(cd "$(dirname "$0")/.." && pwd)/lib.sh"
ORIGINAL_PATH="$PATH"
KIT=$(mktemp -d /tmp/cindrake-kit-XXXXXX)
trap 'rm -rf "$KIT"' EXIT
trap 'exit 130' INT
trap 'exit 143' TERM HUP
mkdir -p "$KIT/bin" "$KIT/assets"
REAL_SLEEP=$(command -v sleep)

# sleep(1), which also notes each sleep of the shell SLEEP_TALLY_OF (when set) in the file
# SLEEP_TALLY: how long a test has waited by its own clock, however slowly the machine runs it.
# (A plain sh, for a start that costs little on a busy machine.)
cat >"$KIT/bin/sleep" <<SLEEP
#!/bin/sh
[ "\${SLEEP_TALLY_OF:-}" = "\$PPID" ] && echo "\$1" >>"\$SLEEP_TALLY"
exec "$REAL_SLEEP" "\$@"
SLEEP

# Xvfb: FAKE_XVFB says how it reports its display number on the descriptor -displayfd names.
cat >"$KIT/bin/Xvfb" <<'XVFB'
#!/usr/bin/env bash
[ "$1" = -displayfd ] || { echo "unexpected arguments: $*" >&2; exit 2; }
report=$(readlink "/proc/$$/fd/$2")
case "${FAKE_XVFB:-}" in
    late)
        # The file is not there at first, then holds part of the number, then all of it.
        rm -f "$report"
        sleep 2
        printf 4 >"$report"
        sleep 1
        printf '2\n' >>"$report"
        ;;
    dies)
        echo "Fatal server error: no screens found" >&2
        exit 1
        ;;
    silent) ;;
esac
exec sleep 1000
XVFB
# The game: FAKE_GAME says what it does once started. It notes its own pid (aside, then renamed).
cat >"$KIT/game" <<'GAME'
#!/usr/bin/env bash
echo $$ >own.pid.tmp && mv own.pid.tmp own.pid
case "${FAKE_GAME:-}" in
    exits)
        echo "Loaded GameState: Main Menu"
        sleep 1
        exit 3
        ;;
    stubborn)
        trap '' TERM
        echo "Loaded GameState: Main Menu"
        while :; do sleep 0.2; done
        ;;
    *) exec sleep 1000 ;;
esac
GAME
chmod +x "$KIT/bin/Xvfb" "$KIT/bin/sleep" "$KIT/game"

failures=0
# Runs the bash code $4 after sourcing lib.sh, with the environment settings $3 (words of env(1)),
# and checks it ends with status $2 (within a bound of its own) and, when given, prints lines
# matching the extended patterns $5 and $6 (stdout and stderr together).
check() {
    local name="$1" want="$2" settings="$3" code="$4" pattern="${5:-}" also="${6:-}" rc=0 started=$SECONDS
    # shellcheck disable=SC2086
    env PATH="$KIT/bin:$PATH" CINDRAKE_BIN="$KIT/game" CINDRAKE_ASSETS="$KIT/assets" $settings \
        timeout --foreground -k 5 240 bash -c "source '$LIB'; $code" >"$KIT/out" 2>&1 || rc=$?
    local took=$((SECONDS - started)) why=""
    if [ "$rc" = 124 ]; then
        why="did not end within 240 s"
    elif [ "$rc" != "$want" ]; then
        why="ended with $rc, not $want"
    elif [ -n "$pattern" ] && ! grep -qE -- "$pattern" "$KIT/out"; then
        why="printed no line matching '$pattern'"
    elif [ -n "$also" ] && ! grep -qE -- "$also" "$KIT/out"; then
        why="printed no line matching '$also'"
    elif [ "$rc" != 0 ] && ! grep -q '^FAIL: ' "$KIT/out"; then
        why="failed without saying why"
    fi
    if [ -n "$why" ]; then
        echo "FAIL: $name: $why (${took} s); its output:"
        sed 's/^/    /' "$KIT/out"
        failures=$((failures + 1))
    else
        echo "ok: $name (${took} s)"
    fi
}

# Waits in the case's own shell without the helpers (the case must not lean on what it checks).
read_own_pid='for _ in $(seq 1 300); do [ -e "$E2E_WORK/own.pid" ] && break; sleep 0.1; done; own=$(cat "$E2E_WORK/own.pid")'

check "a display number file made late and written in two parts" 0 "FAKE_XVFB=late" \
    'e2e_start_x; echo "display $E2E_DISPLAY $DISPLAY"' '^display :42 :42$'

check "an X server that ends before it reports its display" 1 "FAKE_XVFB=dies" \
    'e2e_start_x; echo "display $E2E_DISPLAY"' "^FAIL: no Xvfb's display number" "no screens found"

check "an X server that never reports its display" 1 "FAKE_XVFB=silent E2E_LEAST_WAIT=2" \
    'e2e_start_x; echo "display $E2E_DISPLAY"' "timed out after 2 s waiting for Xvfb's display number"

# The watcher that starts the game and writes its pid begins with a cd into the work folder: held
# there until the test's shell has slept 6 s waiting (or has ended), it is a watcher the machine
# did not get to run for that long. The test's own sleeps are counted rather than the seconds of
# the clock: a busy machine stretches a loop of 50 sleeps of 0.1 s to 30 s and more.
check "a game whose pid file comes after the test has waited 6 s for it" 0 "FAKE_GAME=exits" \
    'export SLEEP_TALLY_OF=$$ SLEEP_TALLY="$E2E_WORK/slept"
     : >"$SLEEP_TALLY"
     slept() { awk "{ t += \$1 } END { print t + 0 }" "$SLEEP_TALLY"; }
     cd() {
         if [ "$BASHPID" != "$$" ]; then
             until awk "{ t += \$1 } END { exit !(t >= 6) }" "$SLEEP_TALLY" || ! kill -0 $$ 2>/dev/null; do
                 "'"$REAL_SLEEP"'" 0.1
             done
         fi
         builtin cd "$@"
     }
     e2e_start_game
     echo "started after $(slept) s of waiting"
     '"$read_own_pid"'
     [ "$E2E_GAME_PID" = "$own" ] || { echo "the pid read is $E2E_GAME_PID, the game is $own"; exit 5; }
     rc=$(e2e_wait_exit 30)
     echo "exit code $rc"' '^exit code 3$' '^started after ([6-9]|[1-9][0-9])(\.[0-9]+)? s of waiting$'

# The bounds are cut short only once the game has started: its start may take long here too.
check "a game that never exits" 1 "" \
    'e2e_start_game; E2E_LEAST_WAIT=2; rc=$(e2e_wait_exit 1); echo "exit code $rc"' "timed out after 2 s waiting for the game's exit code"

check "a log line that never comes" 1 "FAKE_GAME=exits" \
    'e2e_start_game; e2e_wait_log "Loaded GameState: Main Menu" 30; E2E_LEAST_WAIT=2; e2e_wait_log "Loaded GameState: Settings" 1' \
    "game ended before 'Loaded GameState: Settings'|timed out after 2 s waiting for 'Loaded GameState: Settings'"

check "a game that ignores SIGTERM when the test ends" 0 "FAKE_GAME=stubborn" \
    'e2e_start_game; e2e_wait_log "Loaded GameState: Main Menu" 30
     '"$read_own_pid"'
     echo "$own" >"'"$KIT"'/stubborn.pid"
     E2E_LEAST_WAIT=4'
# The real Xvfb as the tests start it, a window that prints its keys (xev), and a key held past
# the repeat delay, as xdotool holds one when the machine is slow to run it: one press reaches the
# window. A key b, pressed after, tells when every event of the held one has come through.
check "a key held past the repeat delay is pressed once" 0 "" \
    'PATH="'"$ORIGINAL_PATH"'"
     e2e_start_x
     xev -event keyboard >"$E2E_WORK/keys" 2>&1 &
     xev_pid=$!
     until id=$(xdotool search --name "^Event Tester$" 2>/dev/null | head -n1) && [ -n "$id" ]; do sleep 0.1; done
     xdotool windowfocus --sync "$id"
     xdotool keydown a; sleep 1.5; xdotool keyup a
     xdotool key b
     until grep -q "keysym 0x62, b" "$E2E_WORK/keys"; do sleep 0.1; done
     echo "presses of a: $(grep -A2 "^KeyPress" "$E2E_WORK/keys" | grep -c "keysym 0x61, a")"
     kill "$xev_pid"' '^presses of a: 1$'

if [ -s "$KIT/stubborn.pid" ] && kill -0 "$(cat "$KIT/stubborn.pid")" 2>/dev/null; then
    echo "FAIL: the game that ignored SIGTERM still runs after its test ended"
    kill -KILL "$(cat "$KIT/stubborn.pid")" 2>/dev/null || true
    failures=$((failures + 1))
fi

if [ "$failures" -gt 0 ]; then
    echo "$failures case(s) failed"
    exit 1
fi
echo "PASS"
