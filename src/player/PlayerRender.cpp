// Drawing the player: the paper doll in order, the worn armour, the held item in the hand and the
// ghost trail of a dash or a fast fall.
#include "player/Player.h"
#include "player/WorldLink.h"

#include "engine/ResourceManager.h"
#include "items/Inventory.h"
#include "items/Item.h"
#include "items/Weapon.h"
#include "world/WorldView.h"

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

namespace
{
// Box2D gives angles in radians with y up, while SFML turns sprites in degrees with y down, so
// body angles are also negated where this is used.
constexpr float kDegreesPerRadian = 180.0f / 3.14159f;
constexpr int kTrailEveryMs = 50;
constexpr int kTrailLifeMs = 200;

// Worn pieces by name; index 0 is no piece.
const char* const kHelmetNames[8] = {"",
                                     "Copper_Helmet",
                                     "Iron_Helmet",
                                     "Gold_Helmet",
                                     "Diamond_Helmet",
                                     "Tourmaline_Helmet",
                                     "Vanadium_Helmet",
                                     "Sugilite_Helmet"};
// The position of a name here is also the index into look.chestplateSprites, so the two orders
// must stay the same.
const char* const kChestplateNames[8] = {"",
                                         "Copper_Chestplate",
                                         "Iron_Chestplate",
                                         "Gold_Chestplate",
                                         "Diamond_Chestplate",
                                         "Tourmaline_Chestplate",
                                         "Vanadium_Chestplate",
                                         "Sugilite_Chestplate"};

// The sprite of an armour slot: 0 for an empty slot, the table's index for a listed name, and
// the present index for anything else.
uint32_t ArmourIndex(const ItemStack& stack, const char* const (&names)[8], uint32_t current)
{
    if (stack.Empty()) return 0;
    for (uint32_t i = 1; i < 8; ++i)
        if (stack.Name() == names[i]) return i;
    return current;
}

// Makes the same range check as Player::HeldItem. Null covers no inventory, a selection out of
// range and a slot without an item, and DrawBody can pass it straight to dynamic_cast.
const Item* SelectedItem(const Inventory* inventory)
{
    if (!inventory || inventory->selectedHotbar < 0 ||
        inventory->selectedHotbar >= static_cast<int>(inventory->hotbarSlots.size()))
        return nullptr;
    return inventory->hotbarSlots[inventory->selectedHotbar].As<Item>();
}

// Where the view shows a physics point (y up).
sf::Vector2f ToScreen(float x, float y, const WorldView& view)
{
    // Cells count y downward, so the physics point (3, 2) is asked for as the cell (3, -2).
    return view.CellToScreen(sf::Vector2f(x, -y));
}

// A negative scaleX mirrors the sprite about its origin, which is how one set of sheets serves
// both facings.
void Place(sf::Sprite& sprite, sf::Vector2f position, float scaleX, float scaleY, float rotation)
{
    sprite.setPosition(position);
    sprite.setScale(scaleX, scaleY);
    sprite.setRotation(rotation);
}
} // namespace

namespace
{
// Draws a sprite on one of the player's sheets, kept as strips read as they are first drawn.
void DrawSheet(Torvane::ResourceManager& resources, sf::RenderTarget& target, const sf::Sprite& sprite)
{
    resources.DrawSprite(target, sprite);
}
} // namespace

// Expects the helmet in slot 2 and the chestplate in slot 1. Without an inventory, or with fewer
// than three slots, the indices of the last draw stay.
void Player::UpdateArmourIndices(Inventory* inventory)
{
    if (!inventory || inventory->armorSlots.size() < 3) return;
    look.helmetIndex = ArmourIndex(inventory->armorSlots[2], kHelmetNames, look.helmetIndex);
    look.chestplateIndex = ArmourIndex(inventory->armorSlots[1], kChestplateNames, look.chestplateIndex);
}

void Player::Render(sf::RenderTarget& target, const WorldView& view)
{
    // DrawAfterimages reads the body without a check of its own and relies on this return.
    if (!body) return;
    // The sheets are drawn at 128 pixels per world unit.
    const float k = view.zoom / 128.0f;
    const b2Vec2 b = body->GetPosition();
    const sf::Vector2f p = ToScreen(b.x, b.y, view);
    const float rotation = -body->GetAngle() * kDegreesPerRadian;
    // At a zoom of 64, k is 0.5, so a player facing left gets -0.5 here and is drawn mirrored.
    const float sx = static_cast<float>(facing) * k;
    const sf::Vector2f standing(p.x, p.y - 4.0f * k);

    // The spells' aura rises around the player on every draw while they work.
    const sf::Vector2f aura(b.x - 0.25f, -b.y + 0.25f);
    if (world && gravitySpell) worldlink::EmitGravityParticles(*world, aura);
    if (world && poweredUp && powerUpTime <= 5.0f) worldlink::EmitPowerUpParticles(*world, aura);

    for (sf::Sprite* s :
         {&look.headSprite, &look.torsoSprite, &look.leftArmSprite, &look.rightLegSprite, &look.leftLegSprite, &look.gliderSprite})
        Place(*s, standing, sx, k, rotation);
    // The worn index is refreshed only further down, so all the sheets are placed here, not just
    // the one last worn.
    for (sf::Sprite& s : look.helmetSprites)
        Place(s, standing, sx, k, rotation);
    for (sf::Sprite& s : look.chestplateSprites)
        Place(s, standing, sx, k, rotation);
    // In the air the arm sits higher than the rest of the body. DrawBody reads this position back
    // as the hand, so the held item moves with it.
    sf::Vector2f arm = standing;
    if (state == PlayerState::Jump || state == PlayerState::Fall)
        arm = sf::Vector2f(p.x, p.y - 14.0f * k);
    else if (state == PlayerState::Glide)
        arm = sf::Vector2f(p.x + 6.0f * static_cast<float>(facing), p.y - 14.0f * k);
    Place(look.rightArmSprite, arm, sx, k, rotation);

    // The indices must be current before the sheets are loaded, and both before the trail and the
    // body are drawn, since those pick their sprites by index.
    UpdateArmourIndices(inventory);
    LoadWornArmourSheets();
    // Puts the pivot outside the picture for a swing. It is set again on each draw because
    // DrawBody moves the origin to the middle whenever the player is not attacking.
    const sf::FloatRect held = look.heldItemSprite.getLocalBounds();
    look.heldItemSprite.setOrigin(held.left - 150.0f, held.top + 25.0f);

    // Drawn before the body so that the ghosts lie behind it.
    DrawAfterimages(target, view, k);
    DrawBody(target, p, k, inventory);
    // The wheel comes right after the body: the spells' particles, beams and blades go over it.
    DrawSpellWheel(target);
    for (const LaserBeam& beam : laser.beams)
        if (beam.alive) laser.Draw(target, view, beam);
    DrawWeaponEffects(target, view);
}

// Takes a snapshot when one is due, drops the old ones and draws the rest. A snapshot holds
// places, facing and armour indices but no animation frames, so each ghost shows the pose the live
// sprites have now.
void Player::DrawAfterimages(sf::RenderTarget& target, const WorldView& view, float k)
{
    // Physics y points up, so a fall has a negative speed and a faster one lies further below the
    // threshold.
    const bool fastFall = body->GetLinearVelocity().y < kHardLandingSpeed && !landed;
    const int64_t now = look.trailClock();
    // The division drops the fraction: 50,999 microseconds count as 50 ms and are not enough,
    // 51,000 are.
    if ((state == PlayerState::Dash || fastFall) && (now - look.lastSnapshotUs) / 1000 > kTrailEveryMs)
    {
        Afterimage snapshot;
        snapshot.x = body->GetPosition().x;
        snapshot.y = body->GetPosition().y;
        snapshot.facing = facing;
        snapshot.helmetIndex = look.helmetIndex;
        snapshot.chestplateIndex = look.chestplateIndex;
        // DrawBody places the held item later in the draw, so this is still its position from the
        // previous one.
        const sf::Vector2f heldScreen = look.heldItemSprite.getPosition();
        // At zoom zero a screen point cannot be turned back into a cell, and the held position
        // stays 0, 0.
        if (view.zoom != 0.0f)
        {
            // Kept as a physics point (y up), as the body's position is.
            const sf::Vector2f held = view.ScreenToCell(heldScreen);
            snapshot.heldX = held.x;
            snapshot.heldY = -held.y;
        }
        snapshot.heldRotation = look.heldItemSprite.getRotation();
        snapshot.bornUs = now;
        look.afterimages.push_back(snapshot);
        look.lastSnapshotUs = now;
    }
    // Runs on every draw, not only during a dash, so the trail still dies out after the dash has
    // ended.
    look.afterimages.erase(std::remove_if(look.afterimages.begin(), look.afterimages.end(),
                                     [now](const Afterimage& a) { return (now - a.bornUs) / 1000 > kTrailLifeMs; }),
                      look.afterimages.end());

    for (const Afterimage& a : look.afterimages)
    {
        const float ageMs = static_cast<float>(now - a.bornUs) / 1000.0f;
        // Fades from 0.8 of full opacity: at 40 ms it is 0.8 - 0.2 = 0.6, an alpha of about 153.
        // It reaches zero at 160 ms, and the clamp holds it there until the snapshot is dropped.
        const float alpha = std::clamp(0.8f - ageMs / kTrailLifeMs, 0.0f, 1.0f) * 255.0f;
        const sf::Color ghost(120, 120, 120, static_cast<sf::Uint8>(alpha));
        const sf::Vector2f p = ToScreen(a.x, a.y, view);
        const sf::Vector2f standing(p.x, p.y - 4.0f * k);
        const float sx = static_cast<float>(a.facing) * k;
        const auto drawCopy = [&](const sf::Sprite& source)
        {
            // Working on a copy keeps the ghost's colour and place off the live sprite, which
            // DrawBody draws next.
            sf::Sprite copy(source);
            copy.setPosition(standing);
            copy.setScale(sx, k);
            copy.setColor(ghost);
            DrawSheet(Services().resources, target, copy);
        };
        drawCopy(look.leftArmSprite);
        drawCopy(look.leftLegSprite);
        drawCopy(look.headSprite);
        if (a.helmetIndex < look.helmetSprites.size()) drawCopy(look.helmetSprites[a.helmetIndex]);
        drawCopy(look.torsoSprite);
        if (a.chestplateIndex < look.chestplateSprites.size()) drawCopy(look.chestplateSprites[a.chestplateIndex]);
        drawCopy(look.rightLegSprite);
        if (look.heldItemSprite.getTexture())
        {
            // Scale and origin are not in the snapshot, so the ghost item takes them from the live
            // sprite.
            sf::Sprite copy(look.heldItemSprite);
            copy.setPosition(ToScreen(a.heldX, a.heldY, view));
            copy.setRotation(a.heldRotation);
            copy.setColor(ghost);
            target.draw(copy);
        }
        drawCopy(look.rightArmSprite);
    }
}

// Draws from back to front, so the order of the calls decides what covers what. Render has already
// placed the body parts; only the held item is placed here.
void Player::DrawBody(sf::RenderTarget& target, const sf::Vector2f& p, float k, Inventory* inventory)
{
    const bool dead = state == PlayerState::Dead; // the body lying down holds nothing
    if (glideActive && gliding && skills.canGlide && !dead) DrawSheet(Services().resources, target, look.gliderSprite);
    DrawSheet(Services().resources, target, look.leftArmSprite);
    DrawSheet(Services().resources, target, look.leftLegSprite);
    DrawSheet(Services().resources, target, look.headSprite);
    if (look.helmetIndex < look.helmetSprites.size()) DrawSheet(Services().resources, target, look.helmetSprites[look.helmetIndex]);
    DrawSheet(Services().resources, target, look.torsoSprite);
    if (look.chestplateIndex < look.chestplateSprites.size()) DrawSheet(Services().resources, target, look.chestplateSprites[look.chestplateIndex]);
    DrawSheet(Services().resources, target, look.rightLegSprite);

    const float f = static_cast<float>(facing);
    if (attacking)
    {
        // During a swing the blade turns about a point beside the hand.
        const float meleeDegrees = meleeBody ? meleeBody->GetAngle() * kDegreesPerRadian : 0.0f;
        look.heldItemSprite.setScale(f * k, k);
        look.heldItemSprite.setPosition(p.x + (facing > 0 ? 8.0f : -8.0f) * k, p.y - 4.0f * k);
        // At the resting blade angle of 90 degrees this gives -45 facing right and 45 facing left.
        // At the end of the sweep, -45 or 225 degrees, it gives 90 and -90, so the two sides
        // mirror each other.
        look.heldItemSprite.setRotation(45.0f - meleeDegrees + (facing < 0 ? 90.0f : 0.0f));
    }
    else
    {
        // The arm has its own state, apart from the body's, so the pose is looked up by armState.
        // Indexing these maps adds a default entry for a state or frame that is not there.
        const uint32_t frame = look.rightArmAnimations[armState].frame;
        const HandPose h = look.handPoses[armState][frame];
        const sf::FloatRect bounds = look.heldItemSprite.getLocalBounds();
        // Replaces the swing's pivot with the middle of the picture, so the hand pose turns the
        // item about its own centre.
        look.heldItemSprite.setOrigin(bounds.left + bounds.width / 2.0f, bounds.top + bounds.height / 2.0f);
        const sf::Vector2f hand = look.rightArmSprite.getPosition();
        // An empty hand gives null here and takes the other branch.
        if (dynamic_cast<const Weapon*>(SelectedItem(inventory)))
        {
            look.heldItemSprite.setScale(f * k, k);
            look.heldItemSprite.setPosition(hand.x + f * h.x * k, hand.y + h.y * k);
        }
        else
        {
            // Blocks, food and the like sit smaller in the hand.
            look.heldItemSprite.setScale(f * 0.4f * k, 0.4f * k);
            look.heldItemSprite.setPosition(hand.x + f * 0.1f * h.x * k, hand.y + 0.4f * h.y * k);
        }
        look.heldItemSprite.setRotation(f * h.angle);
    }
    // Death hides the item even in mid-swing, while a glide hides it only when no swing is under
    // way.
    const bool showHeld = !dead && (state != PlayerState::Glide || attacking);
    if (showHeld && look.heldItemSprite.getTexture()) target.draw(look.heldItemSprite);

    // Comes last so that the arm covers the item it holds.
    DrawSheet(Services().resources, target, look.rightArmSprite);
}
