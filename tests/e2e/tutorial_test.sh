#!/usr/bin/env bash
# The tutorial played through as a player plays it. The tutorial world is copied from the world
# list and played: every one of its steps is done with keys and the mouse on the world and on the
# panels (move, jump, fell the tree, place a block and a back wall, craft, use an inventory button,
# mould, mine stone, smelt, mine a back wall with a hammer, kill a slime, eat, open the skill tree),
# then the player leaves the camp by the passage at the top of its left wall, and the game is saved
# and left. The files hold every step done and what the steps made, and the player outside the
# camp; the world played again is as it was left.
#
# Positions: the tutorial camp is walled and roofed; walking into a wall puts the player at a
# known place,
# from which the cells on screen follow (the camera centres on the player, 1 cell = zoom pixels).
# Panel cells follow the panels' layouts at 1280 x 720.
source "$(dirname "$0")/lib.sh"
: "${CINDRAKE_PROBE:?}"

W=1280
H=720

mkdir -p "$E2E_WORK/Saves"
e2e_write_settings 2.5

# ---- layouts ---------------------------------------------------------------------------------
hotbar_h=$(identify -format "%h" "$CINDRAKE_ASSETS/UI/Inventory/UI_Hotbar.png")
panel_w=$(identify -format "%w" "$CINDRAKE_ASSETS/UI/Inventory/UI_Inventory.png")
panel_h=$(identify -format "%h" "$CINDRAKE_ASSETS/UI/Inventory/UI_Inventory.png")
# s = 0.65 x min(H / 1080, W / 1920): the panels' unit; the camera's zoom is floor(60 min(...)).
calc() {
    awk -v W="$W" -v H="$H" -v hb="$hotbar_h" -v pw="$panel_w" -v ph="$panel_h" \
        "BEGIN { u = (H / 1080 < W / 1920) ? H / 1080 : W / 1920; s = 0.65 * u; h = hb * s; z = int(60 * u); $1 }"
}
# Inventory slot 9 r + c: corner (W - 35 s - 100 s (9 - c), H - h - 70 s - 100 s (4 - r)).
inventory_cell() { calc "r = int($1 / 9); c = $1 % 9; printf \"%d %d\", W - 35 * s - 100 * s * (9 - c) + 40 * s, H - h - 70 * s - 100 * s * (4 - r) + 40 * s"; }
# Hotbar slot i: corner (W - 129 s - 100 s i, H - 105 s).
hotbar_cell() { calc "printf \"%d %d\", W - 129 * s - 100 * s * $1 + 40 * s, H - 105 * s + 40 * s"; }
# The inventory panel is centred at (W - pw s / 2 - 25 s, H - ph s / 2 - h - 60 s); its buttons
# (0 arrange, 1 receive from a chest, 2 send to a chest) at (-400 s + 100 s i, -100 s).
panel_button() { calc "printf \"%d %d\", W - pw * s / 2 - 25 * s + (-400 + 100 * $1) * s, H - ph * s / 2 - h - 60 * s - 100 * s"; }
# The crafting panel's centre is (W - 500 s, int(H / 4) - 50 s); grid slot i at (-340 s + 100 s i,
# 205 s) from it, the result at (260 s, 205 s).
grid_cell() { calc "printf \"%d %d\", W - 500 * s - 340 * s + 100 * s * $1 + 40 * s, int(H / 4) - 50 * s + 205 * s + 40 * s"; }
result_cell() { calc "printf \"%d %d\", W - 500 * s + 260 * s + 40 * s, int(H / 4) - 50 * s + 205 * s + 40 * s"; }
# The mold maker, centred on the window: start slot corner (-270 s, -70 s), result (190 s, -70 s),
# category i centred at (-200 s + 190 s i, 120 s), recipe k at (-125 s + 100 s (k % 3),
# -100 s + 100 s int(k / 3)) (50 s squares).
mold_start() { calc "printf \"%d %d\", W / 2 - 270 * s + 40 * s, H / 2 - 70 * s + 40 * s"; }
mold_result() { calc "printf \"%d %d\", W / 2 + 190 * s + 40 * s, H / 2 - 70 * s + 40 * s"; }
mold_category() { calc "printf \"%d %d\", W / 2 - 200 * s + 190 * s * $1, H / 2 + 120 * s"; }
mold_recipe() { calc "k = $1; printf \"%d %d\", W / 2 - 125 * s + 100 * s * (k % 3) + 25 * s, H / 2 - 100 * s + 100 * s * int(k / 3) + 25 * s"; }
# The furnace, centred: input i corner (-344 s + 100 s i, -240 s), output i (.., 160 s).
furnace_input() { calc "printf \"%d %d\", W / 2 - 344 * s + 100 * s * $1 + 40 * s, H / 2 - 240 * s + 40 * s"; }
furnace_output() { calc "printf \"%d %d\", W / 2 - 344 * s + 100 * s * $1 + 40 * s, H / 2 + 160 * s + 40 * s"; }

# ---- the camp --------------------------------------------------------------------------------
# The player starts at the camp's start point, 6 cells right of its left fence, 2.5 cells above
# its floor; the right fence is 15 cells right of the left one. The player's body reaches 0.35
# of a cell to each side of its centre, which stands 0.808 above the floor.
camp_from() {
    read -r _ sx sy < <("$CINDRAKE_PROBE" pos "$1" | grep '^respawn ') || e2e_fail "no respawn point read from $1"
    FENCE_L=$(awk -v x="$sx" 'BEGIN { printf "%d", x - 0.5 - 6 }')
    FENCE_R=$((FENCE_L + 15))
    FLOOR=$(awk -v y="$sy" 'BEGIN { printf "%d", -y + 2.5 }')
    BODY_Y=$(awk -v f="$FLOOR" 'BEGIN { print -(f - 0.808) }')
}
at_left() { BODY_X=$(awk -v f="$FENCE_L" 'BEGIN { print f + 1.35 }'); }
at_right() { BODY_X=$(awk -v f="$FENCE_R" 'BEGIN { print f - 0.35 }'); }
# The window point at the centre of cell (x, y) with the player standing at BODY_X, BODY_Y.
cell_xy() {
    calc "printf \"%d %d\", ($1 + 0.5 - $BODY_X) * z + W / 2, ($2 + 0.5 + $BODY_Y) * z + H / 2"
}

# ---- input -----------------------------------------------------------------------------------
# The pointer moves only when it is not there already (a synchronous move to where it stands
# waits for a motion that never comes).
MOUSE_AT=""
move_to() {
    [ "$MOUSE_AT" = "$1 $2" ] && return 0
    xdotool mousemove --sync "$1" "$2" 2>/dev/null || xdotool mousemove "$1" "$2"
    MOUSE_AT="$1 $2"
    sleep 0.08
}
click_at() { move_to "$1" "$2"; xdotool click 1; sleep 0.1; }
menu_click() { move_to "$1" "$2"; sleep 0.1; xdotool click 1; sleep 0.3; }
hold_button() { move_to "$2" "$3"; xdotool mousedown "$1"; sleep "$4"; xdotool mouseup "$1"; sleep 0.2; }
# Mining: the button stays down until the step the break completes is done, however slowly the
# game runs (what is left under the pointer afterwards is air, which mining leaves alone).
mine_until_step() {
    move_to "$2" "$3"
    xdotool mousedown 1
    e2e_wait_log "Tutorial step $1 done" 30
    xdotool mouseup 1
    echo "step $1 done at ${SECONDS}s"
    sleep 0.2
}
# Across the camp into a fence (about two seconds; the fence stops the player, so a longer hold
# costs nothing when the game runs slowly), then a second for the camera to settle on the player.
walk() { xdotool keydown "$1"; sleep 3.0; xdotool keyup "$1"; sleep 0.8; }
shift_over() { move_to "$1" "$2"; e2e_shift_over "$1" "$2"; }
# With E2E_KEEP=1 the kept work folder holds a screenshot of each step and of the fight.
shot() { if [ "${E2E_KEEP:-0}" = 1 ]; then e2e_screenshot "$E2E_WORK/$1.png"; fi; }
step_done() {
    if [ "${E2E_KEEP:-0}" = 1 ]; then e2e_screenshot "$E2E_WORK/step$1.png"; fi
    e2e_wait_log "Tutorial step $1 done" "${2:-20}"
    echo "step $1 done at ${SECONDS}s"
}

# The tutorial is played without dying: a newcomer who follows it must not be killed by it.
no_death_yet() {
    [ "$(e2e_log_count "Player died")" -eq 0 ] || e2e_fail "the player died during the tutorial (step $1)"
}

pause_and_quit() {
    e2e_focus
    e2e_key Escape
    sleep 0.5
    menu_click 640 407 # "Quit" under "Resume"
}

open_tutorial_world() {
    # shellcheck disable=SC2086
    menu_click $E2E_MENU_PLAY
    e2e_wait_log_count "Loaded GameState: Select World" "$1" 15
}

# A tool from the panel: its head (inventory slot 0) and the sticks (slot 1) into the crafting grid,
# the tool into the given hotbar slot, the sticks left over back to slot 1.
# shellcheck disable=SC2046
head_and_sticks_into_hotbar() {
    click_at $(inventory_cell 0)
    click_at $(grid_cell 0)
    click_at $(inventory_cell 1)
    click_at $(grid_cell 1)
    click_at $(result_cell)
    click_at $(hotbar_cell "$1")
    click_at $(grid_cell 1)
    click_at $(inventory_cell 1)
}

e2e_start_x
e2e_start_game
skip_splash() {
    e2e_wait_log "Loaded GameState: SplashScreen" 30
    e2e_place_window
    # Any key skips the logo, then the movie.
    for _ in 1 2 3 4; do
        grep -qF "Loaded GameState: Main Menu" "$E2E_LOG" && break
        e2e_key Escape
        sleep 0.3
    done
    e2e_wait_log "Loaded GameState: Main Menu" 30
    echo "main menu at ${SECONDS}s"
    e2e_place_window
}
skip_splash
open_tutorial_world 1
menu_click 640 135 # "Tutorial"
# The copy's folder, once its line is in the log whole.
copied() { COPIED=$(sed -n 's/^Copied Tutorial World to: "\(.*\)"$/\1/p' "$E2E_LOG" | head -n1); [ -n "$COPIED" ]; }
e2e_until 15 "the tutorial world copied" copied
WORLD="$E2E_WORK/$COPIED"
[ -d "$WORLD" ] || e2e_fail "no copied world at $WORLD"
camp_from "$WORLD"
sleep 0.5
menu_click 597 265 # the first row's play button: the copy
e2e_wait_log "Loaded Async GameState: Sandbox" 120
echo "sandbox at ${SECONDS}s"
e2e_place_window
sleep 1

# Each step's action is done once the step before it is done (the tutorial moves on 2 s after an
# action); what only prepares a step is done meanwhile.

# 0, 1: walk right to the right fence, jump.
walk d
step_done 0
# Movement keys are read as held, not as presses: the jump key is held a few frames.
xdotool keydown space; sleep 0.25; xdotool keyup space
step_done 1
at_right
sleep 0.5
# 2: fell the tree (its lowest trunk cell, 3 cells left of the fence); its 4 wood fall to the
# player and land in hotbar slot 0. The 4 wood become 16
# planks, put back in hotbar slot 0.
# shellcheck disable=SC2046
mine_until_step 2 $(cell_xy $((FENCE_R - 3)) $((FLOOR - 1)))
e2e_key Tab
# shellcheck disable=SC2046
{
    click_at $(hotbar_cell 0)
    click_at $(grid_cell 0)
    for _ in 1 2 3 4; do click_at $(result_cell); done
    click_at $(hotbar_cell 0)
}
e2e_key Tab

# 3, 4: a plank block in the air over the player's path, a back wall beside it.
# shellcheck disable=SC2046
hold_button 3 $(cell_xy $((FENCE_R - 2)) $((FLOOR - 4))) 0.2
step_done 3
xdotool keydown Control_L
# shellcheck disable=SC2046
hold_button 3 $(cell_xy $((FENCE_R - 1)) $((FLOOR - 4))) 0.2
xdotool keyup Control_L
shot built
step_done 4

# 5: craft: 2 of the 14 planks make 8 sticks (inventory slot 1), the 12 left go to slot 0.
e2e_key Tab
# shellcheck disable=SC2046
{
    click_at $(hotbar_cell 0)
    click_at $(grid_cell 0)
    click_at $(result_cell)
    click_at $(result_cell)
    click_at $(inventory_cell 1)
    click_at $(grid_cell 0)
    click_at $(inventory_cell 0)
}
shot crafted
e2e_key Tab

# 6: at the left fence, the chest: its "receive" button takes its stacks into the inventory's
# first empty slots: iron (2), coal (3), acorns (4), wood (5), the slime summon (6), the iron
# sword (7).
walk q
at_left
# shellcheck disable=SC2046
hold_button 3 $(cell_xy $((FENCE_L + 2)) $((FLOOR - 1))) 0.2
step_done 5
# shellcheck disable=SC2046
click_at $(panel_button 1)
e2e_key Tab
# The furnace gets its fuel and the iron now, and smelts while the next steps are played:
# Left Shift sends the coal to its fuel and the iron to its input.
# shellcheck disable=SC2046
{
    hold_button 3 $(cell_xy $((FENCE_L + 3)) $((FLOOR - 1))) 0.2
    shift_over $(inventory_cell 3)
    shift_over $(inventory_cell 2)
}
e2e_key Tab

# 7: the mold maker: the 12 planks in its start slot, the tool category, the wooden pickaxe head
# (recipe 1, 4 planks) taken into the hand and put in inventory slot 0; the 8 planks left go to
# slot 8.
# shellcheck disable=SC2046
{
    hold_button 3 $(cell_xy $((FENCE_L + 4)) $((FLOOR - 1))) 0.2
    click_at $(inventory_cell 0)
    click_at $(mold_start)
    click_at $(mold_category 1)
    click_at $(mold_recipe 1)
}
step_done 6
# shellcheck disable=SC2046
{
    click_at $(mold_result)
    click_at $(inventory_cell 0)
    click_at $(mold_start)
    click_at $(inventory_cell 8)
}
e2e_key Tab
# The pickaxe: head and sticks in the grid, the pickaxe into hotbar slot 0 (the selected one).
e2e_key Tab
head_and_sticks_into_hotbar 0
e2e_key Tab
walk d
at_right
step_done 7

# 8: the stone hanging from the roof by the right wall (the camp's walls stay whole): the pickaxe
# mines it, the stone lands in hotbar slot 1.
# shellcheck disable=SC2046
mine_until_step 8 $(cell_xy $((FENCE_R - 1)) $((FLOOR - 5)))

# 9: the stone by hand into the furnace's input smelts into a stone brick. The 6 ingots made
# meanwhile hold its first output, so the brick comes out in the second; once it is there, the
# ingots go to the inventory first, then the brick.
walk q
at_left
# shellcheck disable=SC2046
hold_button 3 $(cell_xy $((FENCE_L + 3)) $((FLOOR - 1))) 0.2
# shellcheck disable=SC2046
{
    click_at $(hotbar_cell 1)
    click_at $(furnace_input 0)
}
step_done 9
# shellcheck disable=SC2046
{
    shift_over $(furnace_output 0) # the ingots into the first empty inventory slot, 0
    shift_over $(furnace_output 1) # the brick into the next one, 2
}
shot smelted
e2e_key Tab

# 10, 11: the hammer (brick, stick, ingot) into hotbar slot 2, what is left back to the
# inventory; the 5 ingots left make an iron sword head in the mold maker (tool recipe 4), the head
# and 2 sticks the sword (hotbar slot 3); the slime summon goes to hotbar slot 4 and the acorns
# to slot 5.
e2e_key Tab
# shellcheck disable=SC2046
{
    click_at $(inventory_cell 2)
    click_at $(grid_cell 0)
    click_at $(inventory_cell 1)
    click_at $(grid_cell 1)
    click_at $(inventory_cell 0)
    click_at $(grid_cell 2)
    click_at $(result_cell)
    click_at $(hotbar_cell 2)
    click_at $(grid_cell 2)
    click_at $(inventory_cell 0)
    click_at $(grid_cell 1)
    click_at $(inventory_cell 1)
}
shot hammer
e2e_key Tab
# shellcheck disable=SC2046
{
    hold_button 3 $(cell_xy $((FENCE_L + 4)) $((FLOOR - 1))) 0.2
    click_at $(inventory_cell 0)
    click_at $(mold_start)
    click_at $(mold_category 1)
    click_at $(mold_recipe 4)
    click_at $(mold_result)
    click_at $(inventory_cell 0)
}
e2e_key Tab
e2e_key Tab
head_and_sticks_into_hotbar 3
# shellcheck disable=SC2046
{
    click_at $(inventory_cell 6)
    click_at $(hotbar_cell 4)
    click_at $(inventory_cell 4)
    click_at $(hotbar_cell 5)
}
shot sword
e2e_key Tab
# The hammer held at the right fence mines the back wall.
e2e_key 7 # hotbar slot 2
walk d
at_right
# shellcheck disable=SC2046
mine_until_step 10 $(cell_xy $((FENCE_R - 4)) $((FLOOR - 2)))
# At the right wall the slime is called beside the player and fought with the crafted sword until
# it dies; the closed camp keeps it in and the wild slimes outside away. The bell is pressed as a
# player presses a button, a fifth of a second: it calls one slime, not one per tenth of a second.
e2e_key 5 # the summon, used 2 cells left of the player
# shellcheck disable=SC2046
hold_button 3 $(cell_xy $((FENCE_R - 3)) $((FLOOR - 2))) 0.2
e2e_key 6 # the sword
# The slime leaps at the player and lands beside or on them: with the left button held the sword
# swings again and again, towards the pointer, which changes sides every swing.
xdotool mousedown 1
for i in $(seq 1 150); do
    grep -qF "Tutorial step 11 done" "$E2E_LOG" && break
    if [ $((i % 2)) = 0 ]; then move_to $((W / 2 - 40)) $((H / 2)); else move_to $((W / 2 + 40)) $((H / 2)); fi
    sleep 0.35
    [ $((i % 10)) = 0 ] && shot "fight$i"
done
xdotool mouseup 1
step_done 11
no_death_yet 11

# 12: eat an acorn (hotbar slot 5) with the right button.
e2e_key 4
hold_button 3 $((W / 2)) $((H / 4)) 0.2
step_done 12

# 13: the skill tree: R opens it, R closes it.
e2e_key r
step_done 13
no_death_yet 13
e2e_key r
shot done

# Out of the camp: at the left wall, a jump with the walk key held lifts the player into the
# passage at the top of the wall, and walking on leads out; the ground outside is three cells
# below the passage. The tutorial ends only there.
walk q
xdotool keydown q
xdotool keydown space; sleep 0.5; xdotool keyup space
sleep 2.5
xdotool keyup q
sleep 0.8
shot out

pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 30
e2e_wait_log_count "Loaded GameState: Main Menu" 2 30
e2e_place_window
e2e_quit_from_menu

# ---- what was saved --------------------------------------------------------------------------
# No load failed and nothing went wrong on the way.
bad_lines() { grep -Ei "fail|error|erreur|refus|not found|could not|cannot|unable|corrupt|exception" "$1" || true; }
[ -z "$(bad_lines "$E2E_LOG")" ] || e2e_fail "the log holds failures: $(bad_lines "$E2E_LOG")"
# shellcheck disable=SC2016
python3 - "$WORLD" <<'PY' || e2e_fail "unexpected saves: $(cat "$WORLD"/TutoProgress.json "$WORLD"/Inventory.json "$WORLD"/Hotbar.json)"
import json, os, sys
from collections import Counter
world = sys.argv[1]
load = lambda name: json.load(open(os.path.join(world, name)))
assert load("TutoProgress.json") == {"step": 14}, load("TutoProgress.json")
def tally(slots):
    c = Counter()
    for e in slots:
        if e["itemName"]:
            c[e["itemName"]] += e["quantity"]
    return c
inventory, hotbar, armour = load("Inventory.json"), load("Hotbar.json"), load("Armor.json")
assert len(inventory) == 36 and len(hotbar) == 9, (len(inventory), len(hotbar))
assert not tally(armour), armour
have = tally(inventory) + tally(hotbar)
# The tools each step made, what is left of the wood, and one acorn eaten.
wanted = {"Wood_Pickaxe": 1, "Hammer": 1, "Iron_Sword": 2, "Block_Stone_Brick": 1, "Block_Oak_Planks": 8,
          "Block_Oak_Wood": 8, "Stick": 3, "Acorn": 4, "Summon_Slime": 1}
for name, count in wanted.items():
    assert have[name] == count, (name, have[name], have)
# What the one slime dropped may have been picked up; nothing else is there.
assert set(have) <= set(wanted) | {"Gel", "Skull"}, have
assert have["Gel"] <= 1 and have["Skull"] <= 1, ("the loot of more than one slime", have)
# The tools are where they were put: the hotbar.
assert [e["itemName"] for e in hotbar[:4]] == ["Wood_Pickaxe", "Block_Stone_Brick", "Hammer", "Iron_Sword"], hotbar
PY
player=$(cat "$E2E_WORK/Saves/Player.json")
# One slime's experience (5 to 9 points) and an acorn's (1) take a new player from level 1 to 2,
# not further.
[ "$(sed -n 's/.*"LVL" *: *\([0-9]*\).*/\1/p' <<<"$player")" = 2 ] || e2e_fail "the tutorial's fight did not end at level 2: $player"
# Outside the camp, once the tutorial is over, a wild mob may have killed the player before the
# save. A player saved dead (health under 1) comes back at the respawn point, healed.
health=$(sed -n 's/.*"Health" *: *\([-0-9.eE+]*\).*/\1/p' <<<"$player")
saved_dead=$(awk -v h="$health" 'BEGIN { print (h == "" || h + 0 < 1) ? 1 : 0 }')
for f in TutoProgress.json Inventory.json Hotbar.json Armor.json; do cp "$WORLD/$f" "$E2E_WORK/first-$f"; done
read -r _ px py < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^pos ') || e2e_fail "no player position read from $WORLD"
# The left wall is five cells thick: its leftmost column is 4 left of its inner face.
if [ "$saved_dead" = 0 ]; then
    awk -v x="$px" -v f="$FENCE_L" 'BEGIN { exit !(x < f - 4) }' ||
        e2e_fail "the player did not get out of the camp: saved at $px $py, the left wall's inner face at $FENCE_L"
    echo "saved out of the camp at $px $py (the left wall's inner face at $FENCE_L)"
fi

# ---- played again ----------------------------------------------------------------------------
mv "$E2E_LOG" "$E2E_WORK/first.log"
e2e_start_game
skip_splash
open_tutorial_world 1
menu_click 597 265 # the first row: the tutorial world played before
e2e_wait_log "Loaded Async GameState: Sandbox" 120
e2e_place_window
sleep 1
pause_and_quit
e2e_wait_log_count "Saved Game Data" 1 30
e2e_wait_log_count "Loaded GameState: Main Menu" 2 30
e2e_place_window
e2e_quit_from_menu
grep -q "Loaded World: Tutorial" "$E2E_LOG" || e2e_fail "the second play did not open the tutorial world"
[ -z "$(bad_lines "$E2E_LOG")" ] || e2e_fail "the second log holds failures: $(bad_lines "$E2E_LOG")"
grep -q "Tutorial step" "$E2E_LOG" && e2e_fail "a finished tutorial moved on again"
for f in TutoProgress.json Inventory.json Hotbar.json Armor.json; do
    cmp -s "$E2E_WORK/first-$f" "$WORLD/$f" || e2e_fail "$f changed: $(diff "$E2E_WORK/first-$f" "$WORLD/$f")"
done
read -r _ qx qy < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^pos ') || e2e_fail "no player position read from $WORLD"
if [ "$saved_dead" = 1 ]; then
    # Straight below the respawn point: on the camp's floor, or still falling to it.
    read -r _ rx ry < <("$CINDRAKE_PROBE" pos "$WORLD" | grep '^respawn ') || e2e_fail "no respawn point read from $WORLD"
    awk -v rx="$rx" -v ry="$ry" -v x="$qx" -v y="$qy" -v f="$BODY_Y" \
        'BEGIN { lo = (ry < f ? ry : f) - 0.2; hi = (ry < f ? f : ry) + 0.2; exit !((x - rx) ^ 2 < 0.04 && y >= lo && y <= hi) }' ||
        e2e_fail "the player saved dead came back at $qx $qy, not under the respawn point $rx $ry"
else
    awk -v a="$px" -v b="$py" -v c="$qx" -v d="$qy" 'BEGIN { exit !((a - c) ^ 2 + (b - d) ^ 2 < 0.04) }' ||
        e2e_fail "the player stood at $px $py and came back at $qx $qy (respawn point: $("$CINDRAKE_PROBE" pos "$WORLD" | grep '^respawn '); first play: $(grep -cF "Player died" "$E2E_WORK/first.log") deaths, $(grep -cF "Player respawned" "$E2E_WORK/first.log") respawns, saved $player)"
fi
level() { sed -n 's/.*"LVL" *: *\([0-9]*\).*/\1/p'; }
[ "$(level <<<"$player")" = "$(level <"$E2E_WORK/Saves/Player.json")" ] || e2e_fail "the level changed: $player"
# The skill tree's step done, the tutorial ended only once the player had walked out of the camp.
grep -qF "Tutorial finished: the player left the camp" "$E2E_WORK/first.log" ||
    e2e_fail "the tutorial did not end as the player left the camp"
echo "PASS"
