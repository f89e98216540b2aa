// The player's paper doll: body-part sheets, armour sheets and the glider, each animated by the
// same table of states, and where the held item sits in the hand frame by frame.
#include "player/Player.h"

#include "engine/ResourceManager.h"

#include <array>
#include <filesystem>
#include <vector>

namespace
{
constexpr int kFrame = 256; // every frame of every sheet is 256 x 256

struct StateStrip
{
    uint32_t state;
    uint32_t frames;
    float fps;
    int left;
    int top;
    bool loop;
    bool flag;
};

// Rows of the sheets. Row 1280 is not used; state 7 is built but never chosen.
constexpr std::array<StateStrip, 10> kStrips = {{
    {PlayerState::Idle, 8, 8, 0, 0, true, true},
    {PlayerState::Run, 8, 14, 0, 256, true, true},
    {PlayerState::Dash, 8, 15, 0, 512, false, false},
    {PlayerState::Jump, 3, 10, 0, 768, false, true},
    {PlayerState::Glide, 5, 5, 0, 1024, false, true},
    {PlayerState::Attack, 4, 9, 0, 1536, false, false},
    {PlayerState::Unused, 4, 9, 0, 1792, false, false},
    {PlayerState::Land, 1, 3, 0, 2048, false, false},
    {PlayerState::Dead, 1, 1, 0, 2304, false, false},
    {PlayerState::Fall, 3, 5, 768, 768, false, true},
}};

const char* const kBodySheets[6] = {
    "Sprites/Player/[Spritesheet] - 04 Head (full).png",
    "Sprites/Player/[Spritesheet] - 03 Body (full).png",
    "Sprites/Player/[Spritesheet] - 06 Right Arm (full).png",
    "Sprites/Player/[Spritesheet] - 01 Left Arm (full).png",
    "Sprites/Player/[Spritesheet] - 05 Right Leg (full).png",
    "Sprites/Player/[Spritesheet] - 02 Left Leg (full).png",
};

// Index 1-7: copper, iron, gold, diamond, tourmaline, vanadium, sugilite.
const char* const kChestplateSheets[7] = {
    "Sprites/Player/Sprite-sheet-plastron_cuivre.png",   "Sprites/Player/Sprite-sheet-plastron_iron.png",
    "Sprites/Player/Sprite-sheet-plastron_gold.png",     "Sprites/Player/Sprite-sheet-plastron_diams.png",
    "Sprites/Player/new_tourmaline-armor.png",           "Sprites/Player/Spritesheet_-plastron-vanadium.png",
    "Sprites/Player/Spritesheet_-plastron-sugilite.png",
};
const char* const kHelmetSheets[7] = {
    "Sprites/Player/copper_casque.png",
    "Sprites/Player/iron_casque.png",
    "Sprites/Player/Golden_casque.png",
    "Sprites/Player/diams_casque.png",
    "Sprites/Player/casque_tourmaline-sprite-sheet.png",
    "Sprites/Player/Spritesheet_-casque-vanadium.png",
    "Sprites/Player/Spritesheet_-casque-sugilite.png",
};
const char* const kGliderSheet = "Sprites/Player/Spritesheet_-_Flying_Squirrel_v1.png";

// Frame rectangle, origin (centre, 20 pixels below) and scale every player sprite shares.
void ShapeSprite(sf::Sprite& sprite)
{
    sprite.setTextureRect(sf::IntRect(0, 0, kFrame, kFrame));
    sprite.setOrigin(kFrame / 2.0f, kFrame / 2.0f + 20.0f);
    sprite.setScale(0.25f, 0.25f);
}

// A sheet is kept as strips of one row of frames, each read when first drawn or in the background
// once play has started: the first frame costs the rows it shows.
void SetSheet(Torvane::ResourceManager& resources, sf::Sprite& sprite, const char* path)
{
    sprite.setTexture(resources.GetStripSheet(path, kFrame));
    ShapeSprite(sprite);
}
} // namespace

std::vector<Player::Sheet> Player::BodyParts()
{
    return {{&look.headSprite, &look.headAnimations},         {&look.torsoSprite, &look.torsoAnimations},
            {&look.rightArmSprite, &look.rightArmAnimations}, {&look.leftArmSprite, &look.leftArmAnimations},
            {&look.rightLegSprite, &look.rightLegAnimations}, {&look.leftLegSprite, &look.leftLegAnimations}};
}

void Player::BuildStateAnimations(sf::Sprite& sprite, AnimationMap& animations)
{
    animations.clear();
    for (const StateStrip& s : kStrips)
        animations[s.state] = Torvane::SpriteAnimation(
            &sprite, s.frames, s.fps, sf::IntRect(s.left, s.top, kFrame, kFrame), s.loop, s.flag, false);
}

void Player::MakeArmourSprites()
{
    // Made once: the armour animations point at these sprites.
    if (look.chestplateSprites.size() == kArmourSheets && look.helmetSprites.size() == kArmourSheets) return;
    look.chestplateSprites.assign(kArmourSheets, sf::Sprite());
    look.helmetSprites.assign(kArmourSheets, sf::Sprite());
    for (sf::Sprite& s : look.chestplateSprites)
        ShapeSprite(s);
    for (sf::Sprite& s : look.helmetSprites)
        ShapeSprite(s);
}

std::vector<std::filesystem::path> Player::SheetPaths()
{
    std::vector<std::filesystem::path> sheets(std::begin(kBodySheets), std::end(kBodySheets));
    sheets.emplace_back(kGliderSheet);
    return sheets;
}

void Player::ReadStandingStrips(Torvane::ResourceManager& resources)
{
    // Two at a time: with the world's load beside them, that keeps them from holding up the
    // first frame.
    resources.ReadStrips(std::vector<std::filesystem::path>(std::begin(kBodySheets), std::end(kBodySheets)), kFrame,
                         static_cast<unsigned>(kStrips[0].top), 2);
}

void Player::LoadTextures()
{
    const std::vector<Sheet> parts = BodyParts();
    for (size_t i = 0; i < parts.size(); ++i)
        SetSheet(Services().resources, *parts[i].sprite, kBodySheets[i]);

    MakeArmourSprites();
    SetSheet(Services().resources, look.gliderSprite, kGliderSheet);
}

void Player::LoadWornArmourSheets()
{
    MakeArmourSprites();
    // Only the texture is set: the frame, origin, scale and place the sprite has are kept, as this
    // runs in the middle of a draw.
    Torvane::ResourceManager& resources = Services().resources;
    const auto load = [&resources](sf::Sprite& sprite, uint32_t index, const char* const(&paths)[7])
    {
        if (index == 0 || index > 7 || sprite.getTexture()) return;
        // The strips drawn are read as they are drawn; the rest follows in the background.
        sprite.setTexture(resources.GetStripSheet(paths[index - 1], kFrame));
        resources.WarmTextures({paths[index - 1]});
    };
    if (look.helmetIndex < look.helmetSprites.size()) load(look.helmetSprites[look.helmetIndex], look.helmetIndex, kHelmetSheets);
    if (look.chestplateIndex < look.chestplateSprites.size())
        load(look.chestplateSprites[look.chestplateIndex], look.chestplateIndex, kChestplateSheets);
}

void Player::WearArmour(uint32_t helmet, uint32_t chestplate)
{
    look.helmetIndex = helmet;
    look.chestplateIndex = chestplate;
}

void Player::HoldPicture(const sf::Texture* texture)
{
    look.heldItemSprite = sf::Sprite();
    if (texture)
    {
        look.heldItemSprite.setTexture(*texture, true);
        look.heldItemSprite.setOrigin(texture->getSize().x / 2.0f, texture->getSize().y / 2.0f);
    }
}

void Player::BuildAnimations()
{
    for (const Sheet& part : BodyParts())
    {
        if (part.sprite->getTextureRect().width == 0) ShapeSprite(*part.sprite);
        BuildStateAnimations(*part.sprite, *part.animations);
    }

    MakeArmourSprites();
    look.chestplateAnimations.assign(kArmourSheets, AnimationMap());
    look.helmetAnimations.assign(kArmourSheets, AnimationMap());
    for (int i = 0; i < kArmourSheets; ++i)
    {
        BuildStateAnimations(look.chestplateSprites[i], look.chestplateAnimations[i]);
        BuildStateAnimations(look.helmetSprites[i], look.helmetAnimations[i]);
    }

    if (look.gliderSprite.getTextureRect().width == 0) ShapeSprite(look.gliderSprite);
    look.gliderAnimations.clear();
    look.gliderAnimations[0] =
        Torvane::SpriteAnimation(&look.gliderSprite, 2, 5, sf::IntRect(0, 0, kFrame, kFrame), false, true, false);
    look.gliderAnimations[1] =
        Torvane::SpriteAnimation(&look.gliderSprite, 5, 5, sf::IntRect(0, 256, kFrame, kFrame), true, true, false);
    look.gliderAnimations[2] = Torvane::SpriteAnimation(&look.gliderSprite, 1, 5,
                                                   sf::IntRect(1024, 256, kFrame, kFrame), true, true, false);

    FillHandPoses();
}

void Player::FillHandPoses()
{
    look.handPoses.clear();
    const auto fill = [this](uint32_t s, std::initializer_list<HandPose> poses)
    {
        uint32_t frame = 0;
        for (const HandPose& pose : poses)
            look.handPoses[s][frame++] = pose;
    };
    fill(PlayerState::Idle, {{30, -23, 0},
                             {30, -23, 0},
                             {28, -25, 0},
                             {29, -25, 0},
                             {31, -26, 0},
                             {29, -23, 0},
                             {29, -22, 0},
                             {29, -22, 0}});
    fill(PlayerState::Run, {{19, -51, -48},
                            {16, -66, -80},
                            {18, -64, -85},
                            {14, -59, -85},
                            {41, -35, -15},
                            {42, -15, 35},
                            {31, 5, 48},
                            {45, -6, 42}});
    fill(PlayerState::Dash, {{24, -35, -44},
                             {39, -47, -80},
                             {44, -47, -80},
                             {45, -50, -80},
                             {45, -50, -80},
                             {39, -45, -80},
                             {37, -44, -80},
                             {24, -48, -80}});
    fill(PlayerState::Jump, {{3, -4, 15}, {3, 0, 30}, {4, -69, -15}});
    fill(PlayerState::Land, {{26, -56, -45}});
    fill(PlayerState::Fall, {{-13, -96, 5}, {-10, -104, 7}, {5, -99, 30}});
}

void Player::Restart(AnimationMap& animations, uint32_t id)
{
    Torvane::SpriteAnimation& a = animations[id];
    a.frame = 0;
    a.elapsed = 0.0f;
    a.finished = false;
}
