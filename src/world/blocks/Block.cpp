/*
 * Gives the behaviour of a plain block: hooks that do nothing or return a constant, a collider for
 * its cell, and file names derived from its name. The setters change the fields those defaults
 * read and return the block itself, so calls can be chained. An empty texture, sound or item
 * string means "derive it from the name".
 */
#include "world/blocks/Block.h"

#include "world/Chunk.h"
#include "world/blocks/BlockHost.h"

#include <SFML/Graphics/Sprite.hpp>
#include <box2d/box2d.h>

namespace
{
std::string SoundPath(const std::string& soundName)
{
    return "Sounds/Effects/Blocks/" + soundName + ".ogg";
}
} // namespace

bool Block::Interact(BlockHost&, uint16_t, uint16_t, int, uint8_t)
{
    return false;
}

void Block::Update(BlockHost&, uint16_t, uint16_t, uint8_t, UpdatedCells&) {}

bool Block::TryPlace(BlockHost&, uint16_t, uint16_t, int, uint8_t)
{
    return true;
}

void Block::OnPlace(BlockHost&, uint16_t, uint16_t, int, uint8_t) {}

void Block::OnBreak(BlockHost&, uint16_t, uint16_t, int, uint8_t) {}

void Block::OnDestroy(BlockHost&, uint16_t, uint16_t, int, uint8_t) {}

uint8_t Block::ComputeVariant(BlockHost&, Chunk& chunk, sf::Vector2i, sf::Vector2i localPos, int layer)
{
    // The stored data byte is used unchanged as the variant.
    return chunk.GetBlockData(static_cast<uint8_t>(localPos.x), static_cast<uint8_t>(localPos.y), layer);
}

void Block::ApplyTextureRect(BlockHost&, Chunk&, sf::Sprite& sprite, sf::Vector2i, sf::Vector2i, int,
                             uint8_t variant)
{
    // Variants lie side by side in 64-pixel steps: variant 3 starts at x = 192. The product is
    // computed as int, so high variants do not wrap at 255.
    sprite.setTextureRect({variant * 64, 0, 64, 64});
}

b2Body* Block::CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data)
{
    const std::optional<CellCollider> collider = Collider(data);
    // On null, World::UpdatePlayerColliders records nothing for the cell and asks again at its
    // next update.
    if (!collider) return nullptr;
    const b2Vec2 at = collider->BodyPosition(cell);
    return host.MakeStaticBody({at.x, at.y}, collider->Shape(), collider->sensor,
                               BlockHost::BodyKind::Ground);
}

// Ignores `solid`, because the world's edge cells are walled whatever block they hold.
std::optional<CellCollider> Block::Collider(uint8_t) const
{
    return CellCollider::Box(b2Vec2(0.0f, 0.0f), 0.5f, 0.5f);
}

std::optional<CellCollider> Block::SolidCollider(uint8_t data) const
{
    if (!solid) return std::nullopt;
    std::optional<CellCollider> collider = Collider(data);
    if (collider && collider->sensor) return std::nullopt;
    return collider;
}

float Block::GetUpdateInterval() const
{
    return 0.05f;
}

std::string Block::GetTexturePath() const
{
    // A set texture must carry its own extension; only the derived name gets ".png".
    return "TileSet/" + (texture.empty() ? name + ".png" : texture);
}

std::string Block::GetItemName() const
{
    return itemName.empty() ? "Block_" + name : itemName;
}

std::string Block::GetBreakSoundName() const
{
    // A set name replaces the "Break_" prefix too.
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

// Replaces all three names together, so a member left empty goes back to the derived name.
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
    // Solid neighbours of such a block count as exposed and get player colliders.
    fullBlock = false;
    return *this;
}
