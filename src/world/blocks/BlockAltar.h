#pragma once
// The castle altar (off and on forms), which opens the castle once the Hades boss is gone.
#include "world/blocks/BlockInteractable.h"

#include <SFML/System/Vector2.hpp>

#include <optional>

class BlockAltar : public BlockInteractable
{
public:
    void Update(BlockHost& host, uint16_t x, uint16_t y, uint8_t data, UpdatedCells& updated) override;
    bool HasTimedUpdate() const override { return true; }

    // Stamps the open castle door at the world's castle door cell, and the way to the Creator
    // beside it once Hades has been defeated.
    static void OpenCastle(BlockHost& host);
    // Stamps the closed castle door.
    static void CloseCastle(BlockHost& host);
    // The lower cell of the world's castle altar, where the Hades boss is called; none in a world
    // whose castle was never placed.
    static std::optional<sf::Vector2i> AltarCell(const BlockHost& host);
};
