/*
 * Fetches the sandbox state from the game, or null while no game exists.
 */
#include "SandboxAccess.h"

#include "engine/Game.h"

std::shared_ptr<SandboxAccess> CurrentSandbox()
{
    if (!Torvane::Game::Exists()) return nullptr;
    return Torvane::Game::Instance().GetState<SandboxAccess>();
}
