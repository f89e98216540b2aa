/*
 * Turns the player's state into gauges, texts and full-screen effects. Load must come first, since
 * Update and Draw return at once without a player. Update copies the changing values, then steps
 * the flash and the danger pulse, which depend on those copies, and refreshes the texts; Draw
 * rebuilds the rings from the same copies and reads maxima and skills from the player directly.
 * Whether the player is dead comes from On alone, not from the health value. Update and Draw share
 * GaugesUnit, so text sizes and the positions around them stay in step.
 */
#include "states/HUD.h"

#include "engine/DrawnTexts.h"
#include "engine/ResourceManager.h"
#include "engine/UIScale.h"
#include "player/Player.h"
#include "states/TextPlate.h"
#include "world/WorldView.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace
{
constexpr float kPi = 3.1415927f;
constexpr const char* kFont = "Fonts/RenegadePursuit.ttf";

void CentreOrigin(sf::Sprite& sprite)
{
    // Without a texture the size is 0 by 0 and the origin stays at the corner.
    const sf::Vector2u size = sprite.getTexture() ? sprite.getTexture()->getSize() : sf::Vector2u();
    sprite.setOrigin(static_cast<float>(size.x) / 2.0f, static_cast<float>(size.y) / 2.0f);
}

void CentreOrigin(sf::Text& text)
{
    // A text's local bounds seldom start at 0, so left and top are added; half the size alone
    // would put the glyphs off centre. The origin goes stale when the string or size changes.
    const sf::FloatRect local = text.getLocalBounds();
    text.setOrigin(local.left + local.width / 2.0f, local.top + local.height / 2.0f);
}

void StyleText(sf::Text& text, const sf::Font& font, sf::Color fill, sf::Color outline)
{
    text.setFont(font);
    text.setFillColor(fill);
    text.setOutlineColor(outline);
    text.setOutlineThickness(1.0f);
}

void DrawRing(sf::RenderTarget& target, sf::VertexArray& ring, sf::Vector2f centre)
{
    // BuildArc lays its points around (0, 0); the translation moves them to the ring's place.
    sf::RenderStates states;
    states.transform.translate(centre);
    target.draw(ring, states);
}
} // namespace

void HUD::BuildArc(sf::VertexArray& arc, float radius, float thickness, float fraction, sf::Color color,
                   float startAngle, float endAngle)
{
    arc.clear();
    arc.setPrimitiveType(sf::TriangleStrip);
    // Past the end is allowed (health above a lost maximum), but not without bound: a value that
    // is no number, or absurdly large, would otherwise loop for ever or overflow the count.
    if (!(fraction >= 0.0f)) return;
    // A fraction of 0 still gives one pair of points, too few for a triangle, so nothing is seen.
    const int n = static_cast<int>(std::min(fraction, 10.0f) * 100.0f);
    for (int i = 0; i <= n; ++i)
    {
        // Each step is a hundredth of the span. From 99 to 432 degrees, i = 50 gives 99 + 166.5 =
        // 265.5 degrees. As y grows downward on the screen, rising angles run clockwise.
        const float a =
            (static_cast<float>(i) / 100.0f * (endAngle - startAngle) + startAngle) * kPi / 180.0f;
        arc.append(sf::Vertex(sf::Vector2f(std::cos(a) * radius, std::sin(a) * radius), color));
        const float inner = radius - thickness;
        arc.append(sf::Vertex(sf::Vector2f(std::cos(a) * inner, std::sin(a) * inner), color));
    }
}

void HUD::Load(const Player* playerRef, Torvane::ResourceManager& resources, sf::Vector2u screen)
{
    player = playerRef;
    screenSize = sf::Vector2f(static_cast<float>(screen.x), static_cast<float>(screen.y));
    lifebar.setTexture(resources.GetTexture("UI/HUD/UI_Lifebar.png"), true);
    lifebarBackground.setTexture(resources.GetTexture("UI/HUD/UI_LifebarBG.png"), true);
    inventoryIcon.setTexture(resources.GetTexture("UI/HUD/UI_Inventory.png"), true);
    CentreOrigin(inventoryIcon);
    skillTreeIcon.setTexture(resources.GetTexture("UI/HUD/UI_SkillTree.png"), true);
    CentreOrigin(skillTreeIcon);

    const sf::Font& font = resources.GetFont(kFont);
    StyleText(inventoryKeyText, font, sf::Color::White, sf::Color::White);
    StyleText(skillTreeKeyText, font, sf::Color::White, sf::Color::White);
    inventoryKeyText.setString("Tab");
    skillTreeKeyText.setString("R");
    StyleText(manaText, font, sf::Color::Cyan, sf::Color::Black);
    StyleText(healthText, font, sf::Color::Red, sf::Color::Black);
    StyleText(xpText, font, sf::Color::Magenta, sf::Color::Black);
    StyleText(levelText, font, sf::Color::Magenta, sf::Color::Black);

    // The flash and the danger overlay are read when first shown: play starts without them.
    this->resources = &resources;
    effectsLoaded = false;
    // The animation is given the address of damageSprite and is later updated without naming it,
    // so the HUD must not be moved or copied once loaded.
    damageSprite.setTextureRect(sf::IntRect(0, 0, 1920, 1080));
    damageSprite.setOrigin(960.0f, 540.0f);
    damageAnimation =
        Torvane::SpriteAnimation(&damageSprite, 5, 20.0f, sf::IntRect(0, 0, 1920, 1080), true, false, false);

    // Sized with the numbers, by the first update.
    respawnButton = Torvane::TextButton(kFont, "player.respawn", screenSize / 2.0f, 30);
    // No real unit is 0, so the next Update finds a difference and sizes the texts.
    textsUnit = 0.0f;
    loaded = true;
}

void HUD::LoadEffects()
{
    if (effectsLoaded || !resources) return;
    // The animation keeps choosing the frame: only the picture is set.
    damageSprite.setTexture(resources->GetStripSheet(kDamageFlash, kEffectStripRows));
    // A strip sheet's texture holds no pixels, nor a size: the overlay's is read from its file.
    const sf::Vector2u danger = resources->TextureSize(kDangerOverlay);
    dangerSprite.setTexture(resources->GetStripSheet(kDangerOverlay, kEffectStripRows));
    dangerSprite.setTextureRect(sf::IntRect(0, 0, static_cast<int>(danger.x), static_cast<int>(danger.y)));
    dangerSprite.setOrigin(static_cast<float>(danger.x) / 2.0f, static_cast<float>(danger.y) / 2.0f);
    effectsLoaded = true;
}

void HUD::SetScreen(sf::Vector2u screen)
{
    // The button and its label each hold a position, so both are moved. Text sizes follow in the
    // next Update, if the unit changed.
    screenSize = sf::Vector2f(static_cast<float>(screen.x), static_cast<float>(screen.y));
    respawnButton.position = screenSize / 2.0f;
    respawnButton.label.SetPosition(screenSize / 2.0f);
}

float HUD::HealthPercent() const
{
    // The fallback maximum of 100 avoids reading a missing player. With one, 30 health of 150
    // gives 20 percent.
    const float maxHealth = player ? player->MaxHealth() : 100.0f;
    return health / maxHealth * 100.0f;
}

void HUD::UpdateDanger(float dt)
{
    // The hurt timer ends a little below zero after the first hit and stays there: a player who
    // has not been hurt since loading sees no pulse.
    if (hurtTimer < 0.0f && HealthPercent() < 20.0f)
    {
        if (dangerRising)
        {
            // At 500 per second the alpha takes 255 / 500, about half a second, to cross its
            // range, so a full pulse lasts about one second. Stopping at 255 and 0 also keeps the
            // value within what the Uint8 conversion below can hold.
            dangerAlpha += dt * dangerPulseSpeed;
            if (dangerAlpha >= 255.0f)
            {
                dangerAlpha = 255.0f;
                dangerRising = false;
            }
        }
        else
        {
            dangerAlpha -= dt * dangerPulseSpeed;
            if (dangerAlpha <= 0.0f)
            {
                dangerAlpha = 0.0f;
                dangerRising = true;
            }
        }
    }
    else
        dangerAlpha = 255.0f;
    dangerSprite.setColor(sf::Color(255, 255, 255, static_cast<sf::Uint8>(dangerAlpha)));
}

bool HUD::DangerShown() const
{
    // 20 itself counts here, while UpdateDanger pulses only below it: at exactly 20 percent the
    // overlay stands still at alpha 255.
    return hurtTimer < 0.0f && HealthPercent() <= 20.0f;
}

void HUD::Update(float dt, sf::Vector2i mouse)
{
    if (!player) return;
    const PlayerVitals& vitals = player->Vitals();
    // These copies come before the flash, the pulse and the texts below, which would otherwise
    // show the previous frame's values.
    hurtTimer = vitals.HurtTimer();
    dashCooldown = player->DashCooldown();
    breath = vitals.Breath();
    health = vitals.Health();
    mana = player->Mana();
    xp = static_cast<float>(vitals.Experience());
    xpToNext = static_cast<float>(Player::XpToNext(player->Level()));

    if (playerDead) respawnButton.Update(dt, mouse);

    if (hurtTimer > 0.0f)
        damageAnimation.Update(dt);
    else
    {
        // Rewound while no hurt timer runs, so the next flash starts at its first frame. A hit
        // taken during a flash does not restart it.
        damageAnimation.frame = 0;
        damageAnimation.elapsed = 0.0f;
        damageAnimation.finished = false;
    }
    UpdateDanger(dt);

    // The sizes change only with the window and the interface size.
    if (const float u = GaugesUnit(); u != textsUnit && manaText.getFont())
    {
        // Remembered so that the sizes are set once per change. A unit of 1.5 asks for 27 for the
        // numbers, 45 for the level and the button, and 22.5 for the key names.
        textsUnit = u;
        const sf::Font& font = *manaText.getFont();
        for (sf::Text* number : {&healthText, &manaText, &xpText})
            number->setCharacterSize(Torvane::TextSize(kNumberSize * u, font));
        levelText.setCharacterSize(Torvane::TextSize(30.0f * u, font));
        for (sf::Text* key : {&inventoryKeyText, &skillTreeKeyText})
            key->setCharacterSize(Torvane::TextSize(15.0f * u, font));
        respawnButton.label.SetCharacterSize(Torvane::TextSize(30.0f * u, respawnButton.label));
    }
    // The casts drop the fraction: 0.6 mana reads 0.
    manaText.setString(std::to_string(static_cast<int>(mana)));
    healthText.setString(std::to_string(static_cast<int>(health)));
    xpText.setString(std::to_string(static_cast<int>(xp)) + "/" + std::to_string(static_cast<int>(xpToNext)));
    levelText.setString(std::to_string(player->Level()));
}

bool HUD::RespawnPressed(sf::Vector2i at) const
{
    // The test uses the bounds of the label that Draw shows, so the area that takes the press
    // moves and grows with the text.
    return playerDead && loaded &&
           respawnButton.label.text.getGlobalBounds().contains(static_cast<float>(at.x),
                                                               static_cast<float>(at.y));
}

void HUD::On(const GameEvent& event)
{
    if (std::holds_alternative<events::PlayerDied>(event)) playerDead = true;
    if (std::holds_alternative<events::PlayerRespawned>(event)) playerDead = false;
}

float HUD::GaugesUnit() const
{
    // Worked out again only when the interface scale changes, as this is called by each Update and
    // Draw. unitScale starts at -1 so that the first call does the work.
    const float scale = Torvane::UIScale(1.0f);
    if (scale != unitScale)
    {
        unitScale = scale;
        const sf::Font* font = manaText.getFont();
        unit = font ? Torvane::ReadableUnit(scale, kNumberSize, *font) : scale;
    }
    return unit;
}

void HUD::Draw(sf::RenderTarget& target, const WorldView& view)
{
    if (!player || !loaded) return;
    const float s = GaugesUnit();
    const float W = screenSize.x;
    const float H = screenSize.y;

    // Both scales are set before the bounds are read, because the height used for the position is
    // the scaled one.
    lifebarBackground.setScale(s, s);
    lifebar.setScale(s, s);
    lifebarBackground.setPosition(16.0f * s, H - lifebar.getGlobalBounds().height - 10.0f * s);
    target.draw(lifebarBackground);

    const sf::Vector2f P = lifebarBackground.getPosition();
    // The maximum is cut to a whole number: a manaBonus of 0.25 gives 125.
    const float maxMana = static_cast<float>(static_cast<int>((1.0f + player->Skills().manaBonus) * 100.0f));
    BuildArc(healthRing, 42.0f * s, 20.0f * s, health / player->MaxHealth(), sf::Color::Red, ringStartAngle,
             ringEndAngle);
    BuildArc(manaRing, 42.0f * s, 20.0f * s, maxMana > 0.0f ? mana / maxMana : 0.0f, sf::Color::Cyan,
             ringStartAngle, ringEndAngle);
    // The experience needed can be 0 (a level read below 1): an empty ring, not a division by 0.
    const float xpFraction = xpToNext > 0.0f ? xp / xpToNext : 0.0f;
    BuildArc(xpRing, 42.0f * s, 20.0f * s, xpFraction, sf::Color::Magenta, ringStartAngle, ringEndAngle);
    // The rings go over the background and under the lifebar picture, which is drawn after them.
    // Their centres are measured from P, 6 s right of L: the health ring's 149 s from P is 155 s
    // from L, the same x as its number below.
    DrawRing(target, healthRing, P + sf::Vector2f(149.0f * s, 48.0f * s));
    DrawRing(target, manaRing, P + sf::Vector2f(49.0f * s, 48.0f * s));
    DrawRing(target, xpRing, P + sf::Vector2f(249.0f * s, 48.0f * s));

    const sf::Vector2f L(10.0f * s, H - lifebar.getGlobalBounds().height - 10.0f * s);
    lifebar.setPosition(L);
    target.draw(lifebar);

    const std::pair<sf::Text*, sf::Vector2f> numbers[] = {
        {&manaText, {55.0f, 94.0f}},
        {&healthText, {155.0f, 94.0f}},
        {&xpText, {255.0f, 94.0f}},
        {&levelText, {254.0f, 42.0f}},
    };
    for (const auto& [text, offset] : numbers)
    {
        // Centred anew each frame, since a number's width changes with its digits.
        CentreOrigin(*text);
        text->setPosition(L + offset * s);
        Torvane::DrawText(target, *text);
    }

    inventoryIcon.setScale(s, s);
    skillTreeIcon.setScale(s, s);
    const sf::FloatRect bar = lifebar.getGlobalBounds();
    // The icon's origin is its centre, so half its width is added to leave a gap of 20 s after the
    // bar.
    inventoryIcon.setPosition(L.x + bar.width + inventoryIcon.getGlobalBounds().width / 2.0f + 20.0f * s,
                              L.y + bar.height / 2.0f);
    target.draw(inventoryIcon);
    skillTreeIcon.setPosition(inventoryIcon.getPosition().x + inventoryIcon.getGlobalBounds().width +
                                  20.0f * s,
                              inventoryIcon.getPosition().y);
    target.draw(skillTreeIcon);
    for (auto [text, icon] :
         {std::pair{&inventoryKeyText, &inventoryIcon}, std::pair{&skillTreeKeyText, &skillTreeIcon}})
    {
        CentreOrigin(*text);
        text->setPosition(icon->getPosition().x,
                          icon->getPosition().y + icon->getGlobalBounds().height / 2.0f + 10.0f * s);
        Torvane::DrawText(target, *text);
    }


    // Must run before the scaling below: the danger sprite has an empty rectangle until its
    // picture is loaded.
    if (hurtTimer > 0.0f || DangerShown()) LoadEffects();
    // The flash and the danger overlay are pictures of the whole screen: they cover the window
    // edge to edge, whatever its shape and the interface size.
    for (sf::Sprite* effect : {&damageSprite, &dangerSprite})
    {
        const sf::IntRect frame = effect->getTextureRect();
        // Guards the division while the danger sprite is still empty. Width and height scale
        // separately: a 1280 by 1024 window stretches a 1920 by 1080 frame by about 0.67 and 0.95.
        if (frame.width > 0 && frame.height > 0)
            effect->setScale(W / static_cast<float>(frame.width), H / static_cast<float>(frame.height));
        effect->setPosition(W / 2.0f, H / 2.0f);
    }
    // Drawn through the resources, because a strip sheet's own texture holds no pixels.
    if (resources && hurtTimer > 0.0f) resources->DrawSprite(target, damageSprite);
    if (resources && DangerShown()) resources->DrawSprite(target, dangerSprite);
    // On a plate, over whatever the world shows at the middle of the window and over the red of
    // the flash and the danger overlay.
    if (playerDead)
    {
        target.draw(plates::Under(respawnButton.label));
        respawnButton.label.Draw(target);
    }

    // Without a body there is no place to hang the dash and breath rings; everything above is
    // already drawn.
    if (!player->body) return;
    const b2Vec2 body = player->body->GetPosition();
    const sf::Vector2f Q = view.PhysicsToScreen().transformPoint(body.x, body.y);
    // The offsets follow the zoom, the ring sizes do not. At zoom 64 k is 0.5, so a ring stands 50
    // pixels to the side of the body and 25 above it.
    const float k = view.zoom / 128.0f;
    // These rings carry no text: they keep the interface's own size.
    const float r = Torvane::UIScale(1.0f);
    const auto pair = [&](sf::Vector2f at, float fraction, sf::Color colour, sf::VertexArray& ring)
    {
        // The shadow spans radii 2 r to 11 r and the coloured ring 3 r to 10 r, which leaves a
        // black rim of 1 r inside and out. The shadow goes first so that the colour covers it.
        sf::VertexArray shadow;
        BuildArc(shadow, 11.0f * r, 9.0f * r, fraction, sf::Color::Black, -88.0f, 268.0f);
        DrawRing(target, shadow, at);
        BuildArc(ring, 10.0f * r, 7.0f * r, fraction, colour, -90.0f, 270.0f);
        DrawRing(target, ring, at);
    };
    // A reduction of 0.25 leaves a total of 0.75, so a dashCooldown of 0.3 fills 0.4 of the ring.
    // At 0 the ring vanishes.
    const float dashTotal = 1.0f - player->Skills().dashCooldownReduction;
    pair(Q + sf::Vector2f(100.0f * k, -50.0f * k), dashTotal > 0.0f ? dashCooldown / dashTotal : 0.0f,
         sf::Color::Green, dashRing);
    // Full breath draws no ring at all.
    if (breath < Player::kMaxBreath)
        pair(Q + sf::Vector2f(-100.0f * k, -50.0f * k), breath / Player::kMaxBreath, sf::Color::White,
             breathRing);
}
