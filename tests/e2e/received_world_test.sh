#!/usr/bin/env bash
# A world folder received from someone else, and a save journal that no save of the game wrote.
# The world keeps links that lead out of the saves: its region file where the player stands and its
# inventory lead to files beside the saves, and a second world is a link to a folder beside them.
# The journal's hash is good, but its patch lies a terabyte into a region file. The world list sets
# the journal aside without replaying any of it and shows the linked world as damaged; the
# received world is played and saved; nothing beside the saves is read into it or written.
source "$(dirname "$0")/lib.sh"

WORLD="$E2E_WORK/Saves/Worlds/Received"
OUTSIDE="$E2E_WORK/Outside"
mkdir -p "$E2E_WORK/Saves/Worlds" "$OUTSIDE"
cp -r "$CINDRAKE_ASSETS/TutorialWorld" "$WORLD"
cp -r "$CINDRAKE_ASSETS/TutorialWorld" "$OUTSIDE/LinkedWorld"
ln -s "$OUTSIDE/LinkedWorld" "$E2E_WORK/Saves/Worlds/Linked"
# The player stands in region 4_1 of the tutorial world.
mv "$WORLD/Regions/4_1.bin" "$OUTSIDE/4_1.bin"
ln -s "$OUTSIDE/4_1.bin" "$WORLD/Regions/4_1.bin"
python3 -c 'import json; print(json.dumps([{"itemName": "Raw_Iron", "quantity": 5}] + [{"itemName": "", "quantity": 0}] * 35))' \
    >"$OUTSIDE/Inventory.json"
ln -s "$OUTSIDE/Inventory.json" "$WORLD/Inventory.json"
echo '{"Health" : 60}' >"$E2E_WORK/Saves/Player.json"
echo '{"Health" : 10}' >"$E2E_WORK/Saves/Player.json.saving"
python3 - "$E2E_WORK/Saves/save.journal" <<'PY'
import struct, sys
def fnv(data):
    h = 1469598103934665603
    for b in data:
        h = ((h ^ b) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h
def entry(kind, path, offset=0, data=b""):
    out = kind + struct.pack("<I", len(path)) + path.encode()
    return out + (struct.pack("<QQ", offset, len(data)) + data if kind == b"P" else b"")
entries = [entry(b"W", "Player.json"), entry(b"P", "Worlds/Received/Regions/0_0.bin", 1 << 40, b"n" * 9225)]
body = b"CDKSAVE1" + struct.pack("<I", len(entries)) + b"".join(entries)
open(sys.argv[1], "wb").write(body + struct.pack("<Q", fnv(body)))
PY
cp "$E2E_WORK/Saves/save.journal" "$E2E_WORK/journal.sent"
outside_state() { (cd "$OUTSIDE" && find . -printf '%p %y %s\n' | sort && find . -type f -exec sha256sum {} + | sort); }
before=$(outside_state)

e2e_start_x
e2e_start_game
e2e_wait_log "Loaded GameState: Main Menu" 30
e2e_place_window
# shellcheck disable=SC2086
e2e_click $E2E_MENU_PLAY
e2e_wait_log "Loaded GameState: Select World" 15
# Refused for its patch, not for its hash: the hash is the game's own.
e2e_wait_log "Found a damaged save journal: Saves/save.journal (Worlds/Received/Regions/0_0.bin: " 5
cmp -s "$E2E_WORK/journal.sent" "$E2E_WORK/Saves/save.journal.bad" || e2e_fail "the journal was not kept as it was"
[ -e "$E2E_WORK/Saves/save.journal" ] && e2e_fail "the journal is still in place"
[ "$(cat "$E2E_WORK/Saves/Player.json")" = '{"Health" : 60}' ] || e2e_fail "a part of the refused journal was replayed"
[ "$(stat -c %s "$WORLD/Regions/0_0.bin")" = 590400 ] || e2e_fail "the region file grew"
grep -qF "World Linked cannot be played: Saves/Worlds/Linked is a symbolic link" "$E2E_LOG" ||
    e2e_fail "the linked world was not shown as damaged"

# The rows are "Linked" and "Received": play the second.
e2e_click 597 328
e2e_wait_log "Loaded Async GameState: Sandbox" 600
grep -qF "Made region 4_1.bin of World Received again from its seed" "$E2E_LOG" ||
    e2e_fail "the linked region file was not made again"
e2e_place_window
sleep 0.5
e2e_pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 120
e2e_place_window
e2e_quit_from_menu

[ "$(outside_state)" = "$before" ] || e2e_fail "files beside the saves changed: $(diff <(echo "$before") <(outside_state))"
for kept in "$WORLD/Regions/4_1.bin.bad" "$WORLD/Inventory.json.bad"; do
    [ -L "$kept" ] || e2e_fail "$kept is not the link kept aside"
done
[ "$(readlink "$WORLD/Regions/4_1.bin.bad")" = "$OUTSIDE/4_1.bin" ] || e2e_fail "the region link was changed"
for file in "$WORLD/Regions/4_1.bin" "$WORLD/Inventory.json"; do
    [ -f "$file" ] && [ ! -L "$file" ] || e2e_fail "$file is not a file of the world's own"
done
grep -qF "Raw_Iron" "$WORLD/Inventory.json" && e2e_fail "the inventory was read through its link"
big=$(find "$E2E_WORK/Saves" -type f -size +590400c)
[ -z "$big" ] || e2e_fail "files grew past a region file: $big"
[ -L "$E2E_WORK/Saves/Worlds/Linked" ] || e2e_fail "the linked world was touched"
echo "PASS"
