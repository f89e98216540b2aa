#pragma once
// The sandbox's pointer on the block grid. Once a frame it finds the cell under the mouse, decides
// whether the player reaches it, frames it with an outline, and turns the mouse buttons into the
// actions on a cell: mining with the left button; with the right button using a usable item or
// placing the held block (on the background layer while Left Control is held). A usable item that
// repeats (a bucket, the hammer) acts every tenth of a second while the button is held; one that
// calls up a creature acts once per press.
//
// Using the block under the pointer (opening a chest, turning a door) is not a frame's work but a
// click's: the sandbox offers each right click to UseBlock the moment it happens, and a click that
// used a block reaches neither the held item nor Update.
#include <SFML/Graphics/RectangleShape.hpp>
#include <SFML/System/Vector2.hpp>

#include <cstdint>

class World;
class Player;
class Inventory;
struct WorldView;

// The mouse and keys the cursor reads in one frame.
struct CursorInput
{
    sf::Vector2i mouse; // window pixels
    bool left = false;
    bool right = false;
    bool control = false; // Left Control: the background layer
    // Which press of the right button is held: the sandbox numbers each new press. A button seen
    // let go also ends a press, so a caller that numbers none still has one use per press.
    uint32_t rightPress = 0;
};

// What the cursor reads of the sandbox in one frame.
struct CursorContext
{
    Player* player = nullptr;
    Inventory* inventory = nullptr;
    bool panelOpen = false; // the inventory or a station panel is open
};

class BlockCursor
{
public:
    static constexpr float kItemUseCooldown = 0.1f;

    // Once a frame, with the mouse, the keys and what the sandbox holds. A block placed is told
    // to the world's events (events::BlockPlaced).
    void Update(float dt, const WorldView& view, World& world, const CursorInput& input,
                const CursorContext& context);
    // A right click at `mouse`: uses the block there (layer 0) when the player reaches it, no panel
    // is open and the player lives. True when using it did something.
    bool UseBlock(const WorldView& view, World& world, sf::Vector2i mouse, const CursorContext& context);

    float useTimer = 0.0f;       // since the last use of a block or a usable item
    float miningProgress = 0.0f; // work done on the target cell
    bool inReach = false;        // the outline is drawn only then
    sf::Vector2i target;         // cell under the mouse (y down)
    sf::Vector2i previousTarget;
    sf::RectangleShape outline; // transparent fill, red outline

private:
    // The right press the held item last acted on, for items that act once per press.
    bool pressUsed = false;
    uint32_t pressNumber = 0;

    // Finds the cell under `mouse` and frames it; true when the player may act on it (in reach,
    // inside the world, no panel open, alive).
    bool Aim(const WorldView& view, World& world, sf::Vector2i mouse, const CursorContext& context,
             sf::Vector2i& playerCell);
    void Mine(float dt, World& world, const CursorContext& context);
    void UseOrPlace(World& world, const CursorInput& input, const CursorContext& context,
                    sf::Vector2i playerCell);
};
