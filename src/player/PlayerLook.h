#pragma once
// How the player is drawn: a paper doll of body-part sprites, each with an animation per state,
// the armour worn over it (its sheets loaded when first worn), the glider, the hand poses the
// held item follows, and the ghost trail of a dash. The player owns one and drives it; nothing in
// here decides what the player does.
#include "engine/SpriteAnimation.h"
#include "player/PlayerState.h"

#include <SFML/Graphics/Sprite.hpp>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <vector>

using AnimationMap = std::map<uint32_t, Torvane::SpriteAnimation>;

// One snapshot of the ghost trail left while dashing or falling fast.
struct Afterimage
{
    float x = 0.0f; // main body, Box2D
    float y = 0.0f;
    int32_t facing = 1;
    uint32_t helmetIndex = 0;
    uint32_t chestplateIndex = 0;
    float heldX = 0.0f; // held item, world units
    float heldY = 0.0f;
    float heldRotation = 0.0f;
    int64_t bornUs = 0; // on the trail's clock
};

// The trail runs on the wall clock, in microseconds; a test hands one it advances itself.
using TrailClock = std::function<int64_t()>;
inline int64_t WallMicroseconds()
{
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

struct PlayerLook
{
    sf::Sprite headSprite, torsoSprite, rightArmSprite, leftArmSprite, rightLegSprite, leftLegSprite;
    sf::Sprite gliderSprite;
    std::vector<sf::Sprite> helmetSprites;     // 0 untextured, 1-7 the helmet sheets
    std::vector<sf::Sprite> chestplateSprites; // 0 untextured, 1-7 the chestplate sheets

    std::map<uint32_t, std::map<uint32_t, HandPose>> handPoses; // state -> frame -> pose
    sf::Sprite heldItemSprite;

    AnimationMap headAnimations, torsoAnimations, rightArmAnimations, leftArmAnimations;
    AnimationMap rightLegAnimations, leftLegAnimations;
    AnimationMap gliderAnimations; // 0 open, 1 fly, 2 close
    std::vector<AnimationMap> helmetAnimations;
    uint32_t helmetIndex = 0;
    std::vector<AnimationMap> chestplateAnimations;
    uint32_t chestplateIndex = 0;

    std::vector<Afterimage> afterimages;
    TrailClock trailClock = WallMicroseconds;
    int64_t lastSnapshotUs = WallMicroseconds();
};
