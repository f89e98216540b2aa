#pragma once
// What blocks, items, entities and stations need of the in-game state. The sandbox state
// implements it; the model reaches it through the Game's current state without knowing the
// screens (CurrentSandbox() is empty when no world is being played).
#include <box2d/b2_math.h>

#include <memory>
#include <optional>

class World;
class Player;
class Inventory;
struct Camera;

class SandboxAccess
{
public:
    virtual ~SandboxAccess() = default;

    virtual World* GetWorld() = 0;
    virtual Player* GetPlayer() = 0;
    virtual Inventory* GetInventory() = 0;
    virtual Camera* GetCamera() = 0;

    // Completes a tutorial step when it is the current one (see the tutorial).
    virtual void CompleteTutorialStep(int step) = 0;
    // True while the inventory or a station panel is open.
    virtual bool IsInventoryOpen() const = 0;
    // Opens or closes the inventory panel (a station opens it beside its own panel).
    virtual void SetInventoryOpen(bool) {}
    // Where the player's main body is, in Box2D units; empty while there is no player body.
    virtual std::optional<b2Vec2> GetPlayerPosition() { return std::nullopt; }
};

// The sandbox when it is the current state, else empty.
std::shared_ptr<SandboxAccess> CurrentSandbox();
