#include "world/blocks/Block.h"

#include "world/Chunk.h"
#include "world/FixtureTag.h"
#include "world/World.h"

#include <SFML/Graphics/Sprite.hpp>
#include <box2d/box2d.h>

namespace
{
std::string SoundPath(const std::string& soundName)
{
    return "Sounds/Effects/Blocks/" + soundName + ".ogg";
}
} // namespace

bool Block::Interact(World&, uint16_t, uint16_t, int, uint8_t)
{
    return false;
}

void Block::Update(World&, uint16_t, uint16_t, uint8_t, UpdatedCells&) {}

bool Block::TryPlace(World&, uint16_t, uint16_t, int, uint8_t)
{
    return true;
}

void Block::OnPlace(World&, uint16_t, uint16_t, int, uint8_t) {}

void Block::OnBreak(World&, uint16_t, uint16_t, int, uint8_t) {}

void Block::OnDestroy(World&, uint16_t, uint16_t, int, uint8_t) {}

uint8_t Block::ComputeVariant(World&, Chunk& chunk, sf::Vector2i, sf::Vector2i localPos, int layer)
{
    return chunk.GetBlockData(static_cast<uint8_t>(localPos.x), static_cast<uint8_t>(localPos.y), layer);
}

void Block::ApplyTextureRect(World&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                             uint8_t variant)
{
    sprite.setTextureRect({variant * 64, 0, 64, 64});
}

b2Body* Block::CreateBody(World& world, sf::Vector2i cell, uint8_t)
{
    b2PolygonShape box;
    box.SetAsBox(0.5f, 0.5f);
    return MakeStaticBody(world, cell.x + 0.5f, -cell.y - 0.5f, box, false, FixtureTag::Ground);
}

float Block::GetUpdateInterval() const
{
    return 0.05f;
}

b2Body* Block::MakeStaticBody(World& world, float x, float y, const b2Shape& shape, bool sensor,
                              const FixtureTag& tag)
{
    b2BodyDef bodyDef;
    bodyDef.type = b2_staticBody;
    bodyDef.position.Set(x, y);
    bodyDef.angle = 0.0f;
    bodyDef.allowSleep = true;
    bodyDef.awake = true;
    bodyDef.enabled = true;
    bodyDef.gravityScale = 1.0f;
    b2Body* body = world.GetB2World().CreateBody(&bodyDef);

    b2FixtureDef fixtureDef;
    fixtureDef.shape = &shape;
    fixtureDef.friction = 0.2f;
    fixtureDef.restitution = 0.0f;
    fixtureDef.restitutionThreshold = 1.0f;
    fixtureDef.density = 0.0f;
    fixtureDef.isSensor = sensor;
    fixtureDef.filter.categoryBits = 0x0004;
    fixtureDef.filter.maskBits = 0xFFFF;
    fixtureDef.filter.groupIndex = 0;
    tag.AttachTo(fixtureDef);
    body->CreateFixture(&fixtureDef);
    return body;
}

std::string Block::GetTexturePath() const
{
    return "TileSet/" + (texture.empty() ? name + ".png" : texture);
}

std::string Block::GetItemName() const
{
    return itemName.empty() ? "Block_" + name : itemName;
}

std::string Block::GetBreakSoundName() const
{
    return breakSound.empty() ? "Break_" + name : breakSound;
}

std::string Block::GetPlaceSoundName() const
{
    return placeSound.empty() ? "Place_" + name : placeSound;
}

std::string Block::GetWalkSoundName() const
{
    return walkSound.empty() ? "Walk_" + name : walkSound;
}

std::string Block::GetBreakSoundPath() const
{
    return SoundPath(GetBreakSoundName());
}

std::string Block::GetPlaceSoundPath() const
{
    return SoundPath(GetPlaceSoundName());
}

std::string Block::GetWalkSoundPath() const
{
    return SoundPath(GetWalkSoundName());
}

Block& Block::SetTexture(std::string file)
{
    texture = std::move(file);
    return *this;
}

Block& Block::SetSolid(bool value)
{
    solid = value;
    return *this;
}

Block& Block::SetVisible(bool value)
{
    visible = value;
    return *this;
}

Block& Block::SetHardness(float value)
{
    hardness = value;
    return *this;
}

Block& Block::SetLight(uint8_t value)
{
    light = value;
    return *this;
}

Block& Block::SetSounds(BlockSounds sounds)
{
    breakSound = std::move(sounds.breakSound);
    placeSound = std::move(sounds.placeSound);
    walkSound = std::move(sounds.walkSound);
    return *this;
}

Block& Block::SetItemName(std::string item)
{
    itemName = std::move(item);
    return *this;
}

Block& Block::ClearFullBlock()
{
    fullBlock = false;
    return *this;
}
