// The small figure of the player on the open inventory, wearing what the armour slots hold.
#include "player/Player.h"

#include "engine/ResourceManager.h"
#include "items/Inventory.h"

#include <SFML/Graphics/RenderTarget.hpp>

namespace
{
// The preview knows the four common materials; for the rarer ones it keeps the sheet the player
// was last drawn with.
const char* const kPreviewHelmets[5] = {"", "Copper_Helmet", "Iron_Helmet", "Gold_Helmet", "Diamond_Helmet"};
const char* const kPreviewChestplates[5] = {"", "Copper_Chestplate", "Iron_Chestplate", "Gold_Chestplate",
                                            "Diamond_Chestplate"};

uint32_t PreviewIndex(const ItemStack& stack, const char* const (&names)[5], uint32_t current)
{
    if (stack.Empty()) return 0;
    for (uint32_t i = 1; i < 5; ++i)
        if (stack.Name() == names[i]) return i;
    return current;
}
} // namespace

void Player::DrawEquipmentPreview(sf::RenderTarget& target, sf::Vector2f at, float scale)
{
    if (inventory && inventory->armorSlots.size() >= Inventory::kArmorSlots)
    {
        look.helmetIndex = PreviewIndex(inventory->armorSlots[2], kPreviewHelmets, look.helmetIndex);
        look.chestplateIndex = PreviewIndex(inventory->armorSlots[1], kPreviewChestplates, look.chestplateIndex);
    }
    LoadWornArmourSheets();
    const float rotation = body ? -body->GetAngle() * 180.0f / 3.14159f : 0.0f;
    sf::Sprite none;
    sf::Sprite& helmet = look.helmetIndex < look.helmetSprites.size() ? look.helmetSprites[look.helmetIndex] : none;
    sf::Sprite& chestplate =
        look.chestplateIndex < look.chestplateSprites.size() ? look.chestplateSprites[look.chestplateIndex] : none;
    for (sf::Sprite* sprite : {&look.leftArmSprite, &look.leftLegSprite, &look.headSprite, &helmet, &look.torsoSprite,
                               &chestplate, &look.rightLegSprite, &look.rightArmSprite})
    {
        sprite->setScale(scale, scale);
        sprite->setRotation(rotation);
        sprite->setPosition(at);
        // The sheets are kept as strips read as they are first drawn.
        Services().resources.DrawSprite(target, *sprite);
    }
}
