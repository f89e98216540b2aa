#pragma once
// The tutorial's progress through its fifteen steps (0 to 13 the hints, 14 finished), kept per
// world in "TutoProgress.json"; between the last hint and finished, the way out of the camp is
// told until the player has left it. Actions in the game complete the current step: the model's events
// through On, which alone knows which event completes which step, the rest through Trigger; the
// step then advances after a short delay. The hint pop-up that shows each step is drawn by
// the tutorial screen; this class holds what is played and saved whatever the hints setting.
#include "engine/FileNotes.h"
#include "engine/SaveTransaction.h"
#include "events/GameEvents.h"

#include <SFML/System/Vector2.hpp>

#include <filesystem>
#include <set>
#include <string>

class Tutorial
{
public:
    static constexpr unsigned kFinished = 14;
    // The last step, the skill tree's, whose hint also tells the way out of the camp.
    static constexpr unsigned kSkillTreeStep = 13;
    // A player further than this from the world's spawn point, on either axis, has left the camp:
    // the tutorial world's camp room and the passage out through the top of its left wall lie
    // within it (the passage ends 10.5 cells left of the start), and so does the spawn camp of a
    // generated world.
    static constexpr float kCampReach = 12.0f;
    // Whether a player at `player` has left the camp round `spawn` (both in the physics' units).
    static bool OutsideCamp(sf::Vector2f player, sf::Vector2f spawn);

    // Completes step n when it is the current one and no advance is pending.
    void Trigger(unsigned n);
    // The steps an event completes: felling a tree (2), placing a block (3) or a wall (4),
    // crafting (5), an inventory button (6), a mould (7), breaking stone (8), smelting (9),
    // breaking a background wall (10), killing a slime (11), eating (12), the skill tree (13).
    void On(const GameEvent& event);
    // The pending advance, and the moving and jumping steps read off the player's velocity.
    void Update(float dt, float velocityX, float velocityY);
    // Where the player is this frame: once the skill tree's step is done, the tutorial tells the
    // way out of the camp until the player is outside it, and is finished as the player is out.
    void PlayerOutsideCamp(bool outside);

    // "TutoProgress.json" in the world folder. A missing file keeps the step; an unreadable one
    // is refused with a line on the console, set aside and never written over; a step past the
    // last is read as finished. What was refused or repaired is told in LoadNotes.
    void Load(const std::filesystem::path& worldFolder);
    const Torvane::FileNotes& LoadNotes() const { return loadNotes; }
    bool Save(const std::filesystem::path& worldFolder, Torvane::SaveTransaction* save = nullptr);

    unsigned step = 0;
    // The skill tree's step is done and the way out of the camp is told. The file has no step for
    // it: saved meanwhile, the tutorial is back at the skill tree's step, whose hint tells the way
    // out as well, and the files of earlier games keep their meaning (14 finished).
    bool leavingCamp = false;
    bool advancePending = false;
    float advanceTimer = 0.0f;
    float advanceDelay = 2.0f;

private:
    std::set<std::filesystem::path> protectedFiles;
    Torvane::FileNotes loadNotes;
};
