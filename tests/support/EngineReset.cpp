#include "support/EngineReset.h"

#include "engine/CurrentMusic.h"
#include "engine/FrameInput.h"
#include "engine/Game.h"
#include "engine/Localization.h"
#include "engine/ResourceManager.h"
#include "engine/Settings.h"
#include "engine/SoundPlayer.h"
#include "support/TestSupport.h"

namespace testsupport
{
void ResetEngine()
{
    Torvane::FrameInput::EndFrame();
    Torvane::Localization::Instance() = Torvane::Localization();
    if (Torvane::Game::Exists()) return;
    Torvane::SoundPlayer::Destroy();
    Torvane::CurrentMusic::Destroy();
    Torvane::Settings::Destroy();
    // What was read from the generated tree stays: reading it again for every test would cost
    // the test programs many times their run. What a test's own folder held, or lacked, goes.
    if (OtherAssetsSinceLastAsked()) Torvane::ResourceManager::Destroy();
}
} // namespace testsupport
