#pragma once
// What the three named swords leave behind when they swing: Sugilite blades that circle the player
// and dive at enemies, Tourmaline shards that burst out at the mouse, and a Vanadium slash that
// flies toward it. Each owns one sensor body tagged as a melee weapon, placed by its update.
#include "entities/EntityId.h"

class b2Body;

struct SugiliteBlade
{
    float x = 0.0f, y = 0.0f; // Box2D
    float vx = 0.0f, vy = 0.0f;
    float angle = 0.0f; // radians
    float life = 5.0f;
    b2Body* body = nullptr;
    EntityId target{};
    bool hasTarget = false;
    float retargetTimer = 0.0f;
    float hitTimer = 3.0f;
};

struct TourmalineShard
{
    b2Body* body = nullptr;
    float x = 0.0f, y = 0.0f;
    float life = 3.0f;
    float hitTimer = 1.0f;
    float angle = 0.0f;
};

struct VanadiumSlash
{
    b2Body* body = nullptr;
    float x = 0.0f, y = 0.0f;
    float vx = 0.0f, vy = 0.0f;
    float life = 2.0f;
    float hitTimer = 2.0f;
    float angle = 0.0f;
};
