#pragma once
// The tutorial's progress through its fifteen steps (0 to 13 the hints, 14 finished), kept per
// world in "TutoProgress.json". Actions in the game complete the current step: the model's events
// through On, which alone knows which event completes which step, the rest through Trigger; the
// step then advances after a short delay. The hint pop-up that shows each step is drawn by
// the tutorial screen; this class holds what is played and saved whatever the hints setting.
#include "engine/FileNotes.h"
#include "engine/SaveTransaction.h"
#include "events/GameEvents.h"

#include <filesystem>
#include <set>
#include <string>

class Tutorial
{
public:
    static constexpr unsigned kFinished = 14;

    // Completes step n when it is the current one and no advance is pending.
    void Trigger(unsigned n);
    // The steps an event completes: felling a tree (2), placing a block (3) or a wall (4),
    // crafting (5), an inventory button (6), a mould (7), breaking stone (8), smelting (9),
    // breaking a background wall (10), killing a slime (11), eating (12), the skill tree (13).
    void On(const GameEvent& event);
    // The pending advance, and the moving and jumping steps read off the player's velocity.
    void Update(float dt, float velocityX, float velocityY);

    // "TutoProgress.json" in the world folder. A missing file keeps the step; an unreadable one
    // is refused with a line on the console, set aside and never written over; a step past the
    // last is read as finished. What was refused or repaired is told in LoadNotes.
    void Load(const std::filesystem::path& worldFolder);
    const Torvane::FileNotes& LoadNotes() const { return loadNotes; }
    bool Save(const std::filesystem::path& worldFolder, Torvane::SaveTransaction* save = nullptr);

    unsigned step = 0;
    bool advancePending = false;
    float advanceTimer = 0.0f;
    float advanceDelay = 2.0f;

private:
    std::set<std::filesystem::path> protectedFiles;
    Torvane::FileNotes loadNotes;
};
