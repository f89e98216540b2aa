#pragma once
// The last two reaches from the model to the in-game state: the camera asks whether a panel is
// open and the contact listener falls back on the sandbox's inventory. Both go once the camera is
// told by its caller and the listener uses the world's inventory only; nothing else may use it.
#include <memory>

class Inventory;

class SandboxAccess
{
public:
    virtual ~SandboxAccess() = default;

    virtual Inventory* GetInventory() = 0;
    // True while the inventory or a station panel is open.
    virtual bool IsInventoryOpen() const = 0;
};

// The sandbox when it is the current state, else empty.
std::shared_ptr<SandboxAccess> CurrentSandbox();
