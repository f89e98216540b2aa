#include "entities/CollectItem.h"
#include "engine/UIScale.h"
#include "engine/UIText.h"

#include "engine/ResourceManager.h"
#include "entities/EntityHost.h"
#include "entities/EntityList.h"
#include "entities/EntityText.h"
#include "entities/FixtureTag.h"
#include "entities/WorldPlayer.h"
#include "items/ItemRegistry.h"
#include "world/WorldView.h"

#include <box2d/box2d.h>

#include <cmath>

CollectItem::CollectItem(sf::Vector2f position, const ItemRegistry& items, const std::string& itemName,
                         int count)
    : CollectItem(position, items.GetItem(itemName), count)
{
}

CollectItem::CollectItem(sf::Vector2f position, const ItemStack& stack)
    : CollectItem(position, stack.Empty() ? nullptr : stack.kind, stack.Empty() ? 0 : stack.count)
{
    spells = stack.spells;
}

CollectItem::CollectItem(sf::Vector2f position, const Item* prototype, int count)
    : Entity(position), itemName(prototype ? prototype->name : std::string()),
      count(count > 0 ? static_cast<uint32_t>(count) : 0), kind(prototype)
{
    type = EntityType::CollectItem;
    colliderRadius = 2;
    innerColliders = false;
    sharesSprite = true;
    // A drop of nothing, or of something that is no item, would only sit in the world unusable.
    if (count < 1 || !kind) alive = false;
}

int32_t CollectItem::MaxStack() const
{
    return kind ? kind->maxStack : 0;
}

void CollectItem::Init()
{
    b2BodyDef bodyDef;
    bodyDef.type = b2_dynamicBody;
    bodyDef.position.Set(spawnPosition.x + 0.5f, -spawnPosition.y - 1.0f);
    bodyDef.fixedRotation = true;
    body = world->GetB2World().CreateBody(&bodyDef);

    b2CircleShape solid;
    solid.m_radius = 0.25f;
    solid.m_p.Set(0.0f, 0.5f);
    b2FixtureDef solidDef;
    solidDef.shape = &solid;
    solidDef.density = 1.0f;
    solidDef.friction = 0.2f;
    solidDef.restitution = 0.0f;
    // A drop rests on the ground, on other drops and against the player's pickup box. It lets
    // creatures through: one that came to stand on drops would touch no ground and take itself to
    // be in the air for as long as it stood there, and the crab, which turns the soil around it into
    // drops as it digs, would end up on a heap of its own spoil.
    solidDef.filter.categoryBits = 0x0006;
    solidDef.filter.maskBits = 0x0004;
    TagOf(FixtureTag::CollectItem).AttachTo(solidDef);
    body->CreateFixture(&solidDef);

    b2CircleShape sensor;
    sensor.m_radius = 2.0f;
    sensor.m_p.Set(0.0f, 0.5f);
    b2FixtureDef sensorDef;
    sensorDef.shape = &sensor;
    sensorDef.density = 0.0f;
    sensorDef.friction = 0.2f;
    sensorDef.isSensor = true;
    sensorDef.filter.categoryBits = 0x0001;
    sensorDef.filter.maskBits = 0xFFFF;
    TagOf(FixtureTag::CollectItemMerge).AttachTo(sensorDef);
    body->CreateFixture(&sensorDef);

    bobTween = Torvane::Tween(15, 0.0f, 0.25f, 1.0f);
}

sf::Sprite CollectItem::LoadSprite()
{
    // Every drop puts its own item's texture on the sprite when it is drawn, so the sprite needs
    // no texture of its own here.
    sf::Sprite sprite;
    sprite.setScale(0.25f, 0.25f);
    sprite.setOrigin(64.0f, 196.0f);
    return sprite;
}

void CollectItem::Update(float dt, const WorldView&, sf::Sprite*)
{
    if (attracted)
    {
        const WorldPlayer* player = world ? world->GetPlayer() : nullptr;
        if (const b2Body* target = player ? player->GetBody() : nullptr)
        {
            body->SetLinearVelocity(kPullFactor * (target->GetPosition() - body->GetPosition()));
            return;
        }
    }
    if (!merging) Bob(dt);
    TryMerge();
}

void CollectItem::Bob(float dt)
{
    bobTween.Update(dt);
    if (bobTween.progress == bobTween.target) bobTween.Reverse();
}

ItemStack CollectItem::Stack() const
{
    ItemStack stack = ItemStack::Of(kind, static_cast<int>(count));
    if (!stack.Empty()) stack.spells = spells;
    return stack;
}

bool CollectItem::TryMerge()
{
    const int64_t maxStack = MaxStack();
    const b2Vec2 here = body->GetPosition();
    bool found = false;
    for (Entity* other : list->GetInRadius(here, 3.0f))
    {
        if (other == this || other->type != EntityType::CollectItem || !other->alive) continue;
        auto* drop = static_cast<CollectItem*>(other);
        if (drop->itemName != itemName || drop->spells != spells) continue;
        if (static_cast<int64_t>(drop->count) + count > maxStack) continue;
        found = true;

        const b2Vec2 offset = drop->body->GetPosition() - here;
        if (offset.Length() <= 1.0f)
        {
            drop->count += count;
            drop->body->SetLinearVelocity(b2Vec2(0.0f, 5.0f)); // a small hop
            alive = false;
            DestroyBody();
            return true;
        }
        if (merging) body->SetLinearVelocity(kPullFactor * offset);
    }
    if (!found)
    {
        attracted = false;
        merging = false;
    }
    return false;
}

void CollectItem::Draw(sf::RenderTarget& target, const WorldView& view, sf::Sprite* sharedSprite)
{
    if (!sharedSprite || !body) return;
    const Item* prototype = kind;
    if (!prototype) return;

    sharedSprite->setTexture(world->Services().resources.GetTexture(prototype->texturePath));
    sharedSprite->setScale(view.zoom / 256.0f, view.zoom / 256.0f);

    const b2Vec2 p = body->GetPosition();
    const sf::Vector2f screen = view.CellToScreen(sf::Vector2f(p.x, -p.y));
    const float sx = screen.x;
    const float sy = screen.y;
    const float bob = merging ? 0.0f : view.zoom * bobTween.value;
    sharedSprite->setPosition(sx, sy - bob);

    MakeEntityText(label, world->Services().resources);
    label->SetCharacterSize(Torvane::TextSize(Torvane::UIScale(15.0f, view.viewport, view.uiScale), *label));
    label->SetString(itemName + " : " + std::to_string(count));
    label->SetPosition(sf::Vector2f(sx, sy - 10.0f));

    target.draw(*sharedSprite);

    if (!list || !list->pointer) return;
    const sf::Vector2i mouse = *list->pointer;
    const sf::FloatRect bounds = sharedSprite->getGlobalBounds();
    const float mx = static_cast<float>(mouse.x);
    const float my = static_cast<float>(mouse.y);
    if (mx >= bounds.left && mx < bounds.left + bounds.width && my >= bounds.top &&
        my < bounds.top + bounds.height)
        label->Draw(target);
}
