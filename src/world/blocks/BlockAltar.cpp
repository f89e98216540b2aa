/*
 * Stamps the castle door open or shut at the cell kept in the world settings, and turns an "on"
 * altar off once no Hades lives, opening the castle with it.
 */
#include "world/blocks/BlockAltar.h"

#include "world/blocks/BlockHost.h"
#include "world/blocks/BlockId.h"

void BlockAltar::OpenCastle(BlockHost& host)
{
    const sf::Vector2i door = host.Settings().castleCell;
    // A world without a castle has no door cell to stamp at.
    if (door.x < 0 || door.y < 1) return;
    const auto x = static_cast<uint32_t>(door.x);
    // The guard above keeps this from wrapping below zero: castle row 40 stamps at row 39.
    const auto y = static_cast<uint32_t>(door.y - 1);
    host.PlaceStructure(x, y, "AidoneusCastle/AidoneusDoorOpen");
    if (host.HadesDefeated()) host.PlaceStructure(x, y, "Creator/CreatorPortal");
}

void BlockAltar::CloseCastle(BlockHost& host)
{
    const sf::Vector2i door = host.Settings().castleCell;
    if (door.x < 0 || door.y < 1) return;
    host.PlaceStructure(static_cast<uint32_t>(door.x), static_cast<uint32_t>(door.y - 1),
                        "AidoneusCastle/AidoneusDoorClose");
}

void BlockAltar::Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells&)
{
    // Once the cell holds the off form this test stops it, so the altar opens the castle a single
    // time.
    if (id != BlockId::Aidoneus_Altar_On || host.HadesLives()) return;
    host.SetBlock(BlockId::Aidoneus_Altar_Off, x, y, 0, data);
    OpenCastle(host);
}

std::optional<sf::Vector2i> BlockAltar::AltarCell(const BlockHost& host)
{
    // The castle is anchored on the floor cell under its altar.
    const sf::Vector2i castle = host.Settings().castleCell;
    // Row may equal the height because the altar is one higher: in a world 100 high, castle row
    // 100 gives altar row 99, the last.
    if (castle.x < 0 || castle.y < 2 || castle.x >= static_cast<int>(host.GetWidth()) ||
        castle.y > static_cast<int>(host.GetHeight()))
        return std::nullopt;
    return sf::Vector2i(castle.x, castle.y - 1);
}
