#pragma once
// Who takes what the player presses in play: one click or one key does one thing.
//
// A mouse button press has exactly one taker, chosen the moment the button goes down and kept
// until it is let go:
//   - the screen, when the game is paused, a panel is open (the inventory, a station, the skill
//     tree) or the player is dead (the respawn button): nothing in the world sees that press, not
//     even on the frames after a panel closed under it (the warp's Valid, a travel);
//   - else, for the right button, the block under the pointer, when using it did something (a
//     station opened, a door turned, a bed took the respawn point): the held item is neither
//     eaten, cast, used nor placed with that press;
//   - else the hand: the held item swings and mines (left) or is eaten, cast, used or placed
//     (right), for as long as the button is held.
// So holding the button after the click that opened a chest casts nothing, even once the chest is
// closed again; the next click is a new press.
//
// A key press goes to the field being typed into (the crafting search, a warp's name) when there
// is one, and to nothing else; otherwise to the sandbox's commands, then to the open station, then
// to the inventory's panels. RouteKey says which. Escape closes what is shown over the world (the
// inventory with any station beside it, a warp's panel) before it pauses.
#include <SFML/Window/Keyboard.hpp>
#include <SFML/Window/Mouse.hpp>

#include <array>
#include <cstdint>
#include <functional>

struct CursorInput;
struct PlayerInput;

namespace sandbox
{
enum class PressTaker : uint8_t
{
    None,   // no press under way, or one the game never saw begin
    Screen, // the pause menu, a panel or the respawn button
    Block,  // the block under the pointer was used
    Hand,   // the held item
};

class PressRouting
{
public:
    // A button went down. `screenTakes`: the game is paused, a panel is open or the player is
    // dead. `useBlock` is asked only for a right press the screen does not take: it uses the block
    // under the pointer and says whether that did something. Returns the press's taker.
    PressTaker Press(sf::Mouse::Button button, bool screenTakes, const std::function<bool()>& useBlock);
    // Once a frame, before anything reads the buttons: a button that is up has ended its press.
    void Frame(bool leftDown, bool rightDown);
    PressTaker Taker(sf::Mouse::Button button) const;
    // Whether the held item may act on the button this frame.
    bool ReachesHand(sf::Mouse::Button button) const { return Taker(button) == PressTaker::Hand; }
    // Takes from the frame's input the buttons whose press is not the hand's: the player's swing
    // and use, the block cursor's mining, item use and placing. The cursor is also told which
    // press of the right button it sees (an item that acts once per press waits for a new one).
    void KeepHandPresses(PlayerInput& player) const;
    void KeepHandPresses(CursorInput& cursor) const;

private:
    // Left and right; the other buttons do nothing in the world.
    std::array<PressTaker, 2> takers{PressTaker::None, PressTaker::None};
    // Presses of each button so far: a new number is a new press, even one whose button went up
    // and down again between two frames.
    std::array<uint32_t, 2> pressNumbers{0, 0};
};

// What the sandbox shows when a key goes down.
struct KeyScene
{
    bool paused = false;
    bool inventoryOpen = false;
    bool stationOpen = false;
    bool skillTreeOpen = false;
    bool fieldHasKeyboard = false; // the crafting search or a warp's name field is being typed into
};

// What one key press does, in the order the sandbox carries it out.
struct KeyRoute
{
    bool resume = false;          // the pause menu closes
    bool pause = false;           // the pause menu opens
    bool leaveField = false;      // the field being typed into lets the keyboard go
    int hotbarSlot = -1;          // the hotbar slot chosen
    bool openInventory = false;   // the inventory opens
    bool closePanels = false;     // the inventory and any open station close
    bool toggleSkillTree = false; // the skill tree opens or closes
    bool toStation = false;       // the open station's own keys (a named warp closes on Tab)
    bool toPanels = false;        // the inventory's and the crafting panel's keys (Left Shift, G)
};

KeyRoute RouteKey(sf::Keyboard::Key key, const KeyScene& scene);
} // namespace sandbox
