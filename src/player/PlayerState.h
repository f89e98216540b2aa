#pragma once
// The player's animation states and the per-frame hold of the item in the right hand.
#include <cstdint>

// Keys of every animation map of the player. 5 has no animation; 7 is built but never chosen.
enum PlayerState : uint32_t
{
    Idle = 0,
    Run = 1,
    Dash = 2,
    Jump = 3,
    Glide = 4,
    Attack = 6,
    Unused = 7,
    Land = 8,
    Dead = 9,
    Fall = 10,
};

// Where the held item sits on the right arm in one frame of one state: x and y in pixels of the
// 256-pixel frame relative to the arm's origin, angle in degrees.
struct HandPose
{
    float x = 0.0f;
    float y = 0.0f;
    float angle = 0.0f;
};
