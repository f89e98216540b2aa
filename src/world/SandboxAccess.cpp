#include "SandboxAccess.h"

#include "LoadingStatus.h"
#include "engine/Game.h"

std::shared_ptr<SandboxAccess> CurrentSandbox()
{
    if (!Torvane::Game::Exists())
        return nullptr;
    return Torvane::Game::Instance().GetState<SandboxAccess>();
}

void ReportLoading(const std::string& key)
{
    if (!Torvane::Game::Exists())
        return;
    if (auto status = Torvane::Game::Instance().GetState<LoadingStatus>())
        status->SetText(key);
}
