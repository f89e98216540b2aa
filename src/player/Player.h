#pragma once
// The character the user controls: four Box2D bodies (the main body, two feet on wheel joints and
// the melee weapon on a revolute joint), a paper doll of body-part sprites animated per state,
// worn armour and the glider drawn over it, and the progress kept in "Saves/Player.json".
//
// The player is held by value by the sandbox, which hands the world a pointer to it. Every
// animation points at one of the player's own sprites, so a player is never copied or moved once
// built.
#include "engine/FileNotes.h"
#include "engine/SaveTransaction.h"
#include "engine/SpriteAnimation.h"
#include "entities/Laser.h"
#include "entities/SpellWheel.h"
#include "entities/WorldPlayer.h"
#include "items/ModelServices.h"
#include "player/PlayerLook.h"
#include "player/PlayerSkills.h"
#include "player/PlayerState.h"
#include "player/PlayerVitals.h"
#include "player/WeaponEffects.h"
#include "world/PlayerInput.h"

#include <SFML/Graphics/Sprite.hpp>
#include <SFML/System/Clock.hpp>
#include <box2d/box2d.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

class World;
class Entity;
class Inventory;
class Item;
struct ItemStack;
struct WorldView;
namespace sf
{
class RenderTarget;
}

// What a weapon hit reads of the player besides the weapon.
struct WeaponBonuses
{
    float critChance = 0.0f;
    float damageBonus = 0.0f;
    bool poweredUp = false;
    float powerUpFactor = 1.5f;
};

// An entity touching the melee weapon, and whether the current swing has hit it. The entity is
// named by its id and looked up in the world's entity list on every use (EntityList::Find): an
// entity that died meanwhile is simply not found.
struct MeleeContact
{
    EntityId entity{};
    bool hit = false;
};

class Player : public WorldPlayer
{
public:
    static constexpr int kArmourSheets = 8; // index 0 is no armour piece
    static constexpr float kFullGlideTime = 1.5f;
    static constexpr float kMaxBreath = PlayerVitals::kMaxBreath;
    static constexpr float kHardLandingSpeed = -16.8f;

    Player() = default;
    Player(const Player&) = delete;
    Player& operator=(const Player&) = delete;

    // Builds the bodies, the sprites and their animations, the hand poses, then reads
    // "Saves/Player.json".
    void Init(World& world);
    // The steps of Init, each usable alone (the physics and animations need no window).
    void CreateBodies(World& world);
    void BuildAnimations();
    // The body's and the glider's sheets. An armour sheet is loaded when that armour is first
    // worn (LoadWornArmourSheets): fourteen full sheets kept for armour nobody wears would hold
    // hundreds of megabytes.
    void LoadTextures();
    void LoadWornArmourSheets();
    // The sheets LoadTextures loads, for reading them ahead.
    static std::vector<std::filesystem::path> SheetPaths();
    // Makes the strips of the body-part sheets a player standing still is drawn from, so that the
    // first frame of play does not read them: run by the loading task while the world loads.
    static void ReadStandingStrips(Torvane::ResourceManager& resources);

    // Puts the main body alone at the world's saved player position when play starts; the first
    // update brings the feet and the weapon along.
    void PlaceAtStart(b2Vec2 position);

    // Back to the respawn point, standing. Full health once the player has spawned.
    void Respawn();
    // To a cell (y down). Arriving at the Creator's arena calls the Creator when none lives.
    void Teleport(b2Vec2 cell);
    // Stops all four bodies and puts them at a Box2D point, standing.
    void StopAndMove(b2Vec2 point);

    // What the world asks of the player.
    b2Body* GetBody() const override { return body; }
    // One frame with the input the sandbox read for it.
    void Update(float dt, const WorldView& view, const PlayerInput& input) override;
    // Through each physics step of the frame: gravity as the ground contact now stands, the lean
    // into a slope, and while the jump key is held the jump's boost, flight's lift and the glide's
    // drag, their timers counted by the step. A frame of any length moves the body as the frames
    // of 1/60 s the game's feel is set at.
    void BeforePhysicsStep(float seconds, int index) override;
    void UpdateAnimationState(const PlayerInput& input);

    void Render(sf::RenderTarget& target, const WorldView& view) override;
    // The figure on the open inventory's panel, in the worn armour: its sprites placed at `at`
    // (window pixels) and drawn at `scale` (the panel lays it out).
    void DrawEquipmentPreview(sf::RenderTarget& target, sf::Vector2f at, float scale);
    // The Creator portal's teleport, carried out by the next update.
    void RequestTeleport(float cellX, float cellY) override;
    void SetRespawnPoint(float x, float y) override { respawnPoint = b2Vec2(x, y); }
    void AddMeleeContact(EntityId entity) override;
    void RemoveMeleeContacts(EntityId entity) override;

    // A hit from a mob, a boss or a hard landing: dodge roll, armour factor, at least 1 point.
    void TakeDamage(float damage) override;
    void GainExperience(int32_t points) override { vitals.GainExperience(points); }
    void Poison() override { vitals.Poison(); }
    void SetOnFire() override { vitals.SetOnFire(); }
    // The damage of one weapon hit with `held` (null for a bare hand): 1 for anything that is not
    // a weapon; else the weapon's damage with the damage bonus, times `critFactor` on a critical
    // roll (0-99), times the power-up factor, truncated.
    static int32_t WeaponDamage(const Item* held, const WeaponBonuses& bonuses, int critFactor, int roll);
    // Hits a living entity with the held item; false when it is gone.
    bool HitEntity(EntityId id, int critFactor);
    // The item in the selected hotbar slot, or null.
    const Item* HeldItem() const;
    // The stack in the selected hotbar slot, or null without an inventory.
    ItemStack* HeldStack() const;
    // The swing and the right button, once a frame while alive.
    void UpdateCombat(const PlayerInput& input);
    // The named swords' effects: spawned by a swing of "Sugilite_Sword", "Tourmaline_Sword" or
    // "Vanadium_Sword" (the mouse at a cell, y down), run once a frame, drawn over the player.
    void SpawnWeaponEffect(const std::string& weapon, sf::Vector2f mouseCell);
    void UpdateWeaponEffects(float dt);
    void DrawWeaponEffects(sf::RenderTarget& target, const WorldView& view);
    std::vector<SugiliteBlade> blades;
    std::vector<TourmalineShard> shards;
    std::vector<VanadiumSlash> slashes;

    // The spell of the held staff (by the spell chosen on its wheel), on a right click: the fire
    // ball (25 mana), gravity (levitation on or off), the laser (on or off) or full power
    // (20 mana, for kPowerUpTime seconds). Nothing without a staff, without the mana, or for full
    // power while it works.
    void CastSpell();
    // While J is held with a staff in hand: the wheel follows the mouse and the spell under it
    // becomes the staff's.
    void UpdateSpellWheel(const PlayerInput& input);
    // The wheel around the middle of the window, while it is shown.
    void DrawSpellWheel(sf::RenderTarget& target) const;
    void LaserTouched(EntityId entity, b2Vec2 position) override { laser.Touched(entity, position); }
    static constexpr float kPowerUpTime = 5.0f;
    static constexpr float kPowerUpCost = 20.0f;
    static constexpr float kLevitationFloor = 1.0f;    // levitation ends at this mana
    static constexpr float kLevitationCost = 0.2f;     // mana per frame
    static constexpr float kLevitationGravity = -0.3f; // gravity scale: the player floats up

    // The laser spell: its beams and whether it fires (a cast turns it on or off).
    const Laser& GetLaser() const { return laser; }
    SpellWheel spellWheel;
    // Whether the wheel is up this frame, and the spells it offers (those of the held staff).
    bool WheelShown() const { return wheelShown; }
    const SpellWheel::Flags& WheelFlags() const { return wheelFlags; }
    // Levitation and full power, as cast; full power ends by itself after kPowerUpTime.
    bool Levitating() const { return gravitySpell; }
    bool PoweredUp() const { return poweredUp; }
    // Full power on (from its first second) or off, as a cast or its running out leaves it.
    void SetPoweredUp(bool on)
    {
        poweredUp = on;
        powerUpTime = 0.0f;
    }
    // Levitation on or off, as a cast leaves it.
    void SetLevitating(bool on) { gravitySpell = on; }

    // One tick of a hazard (drowning, fire, lava, poison): no dodge, no armour, no minimum.
    void ApplyHazardDamage(float damage);
    // Advances drowning, burning, lava and poison by dt, dealing their ticks.
    void UpdateHazards(float dt);
    // The damage factor of the worn armour, and the immunities of the worn necklace.
    void UpdateArmorDefense();
    void UpdateNecklace();
    // Whether a roll of 0-99 dodges a hit at a dodge chance (0..1).
    static bool Dodges(float chance, int roll);

    // Experience needed to leave a level (0 below level 1).
    static int32_t XpToNext(int32_t level);
    float MaxHealth() const { return 100.0f + static_cast<float>(skills.hpBonus); }
    float MaxMana() const { return (1.0f + skills.manaBonus) * 100.0f; }
    bool IsDead() const { return vitals.Dead(); }
    // Health, breath, hazards and the experience carried; death is decided there and told as an
    // event. The operations keep its rules, so tests and tools change it only through them.
    const PlayerVitals& Vitals() const { return vitals; }
    PlayerVitals& Vitals() { return vitals; }
    float Health() const { return vitals.Health(); }
    // The inventory the player reads (the held item, the armour, the food), or none.
    void SetInventory(Inventory* given) { inventory = given; }
    // Level, the points to spend in the skill tree, and the experience the level needs.
    int32_t Level() const { return level; }
    void SetLevel(int32_t value) { level = value; }
    int32_t SkillPoints() const { return skillPoints; }
    void SetSkillPoints(int32_t points) { skillPoints = points; }
    int32_t ExperienceToNext() const { return xpToNext; }
    float Mana() const { return mana; }
    void SetMana(float value) { mana = value; }
    // The developer's switch: hits and hazards never take the last point.
    bool Invincible() const { return invincible; }
    void SetInvincible(bool on) { invincible = on; }
    // What the skill tree has raised; it hands the player the new values whole.
    const PlayerSkills& Skills() const { return skills; }
    void SetSkills(const PlayerSkills& raised) { skills = raised; }
    // The sheets, sprites and animations the player is drawn with.
    const PlayerLook& Look() const { return look; }
    // Wears the helmet and chestplate sheets of these indices (0: none; the inventory's armour
    // sets them again on the next draw).
    void WearArmour(uint32_t helmet, uint32_t chestplate);
    // The picture in the right hand (null: nothing; the held item sets it again on the next update).
    void HoldPicture(const sf::Texture* texture);
    // The clock the dash trail runs on (the wall clock unless a test hands its own).
    void SetTrailClock(TrailClock clock)
    {
        look.trailClock = std::move(clock);
        look.lastSnapshotUs = look.trailClock();
    }
    int32_t Experience() const { return vitals.Experience(); }

    // "Saves/Player.json": experience, level and health. Save returns false when nothing was
    // written (the reason is logged).
    bool Save(const std::string& path, Torvane::SaveTransaction* save = nullptr);
    // A file that cannot be read is refused whole and set aside; a number outside what the game
    // makes (a level below 1, negative experience, a health below 0 or above the maximum the
    // skills give, which are read first) is brought back into range. Either is told in LoadNotes.
    void Load(const std::string& path);
    // What Load refused or repaired, for the player to be told.
    const Torvane::FileNotes& LoadNotes() const { return loadNotes; }

    // Appends run particles to the world's emitter at a cell point (y down).
    void EmitRunParticles(int count, float x, float y, const std::string& texturePath, int direction);

    World* world = nullptr;
    b2Body* body = nullptr; // its position is the player's position
    b2Body* rightFoot = nullptr;
    b2Body* leftFoot = nullptr;

    uint32_t legState = PlayerState::Idle;
    uint32_t armState = PlayerState::Idle; // right arm
    int32_t footCheckCount = 0; // frames the feet have been out of place

    b2Body* meleeBody = nullptr;
    std::vector<MeleeContact> meleeContacts; // filled by the world's contact listener
    bool attacking = false;                  // a swing holds the right arm
    float swingSpeed = 5.0f; // radians per second
    float glideSpeedFactor = 1.5f;
    float powerUpFactor = 1.5f;

    b2Vec2 spawnPoint{100.0f, -445.0f};   // where the bodies are created
    b2Vec2 respawnPoint{100.0f, -445.0f}; // where respawns go
    bool spawned = false;                 // set by the first update
    int32_t moveDirection = 1;            // last horizontal input
    float walkSpeed = 8.0f;
    // Damage multiplier from the worn armour; 1 without armour.
    float damageTakenFactor = 1.0f;

    int32_t jumpCount = 0; // jumps made in the air since the last ground contact
    // Where the player stands: water, lava.
    bool headInWater = false;
    bool inLava = false;

    bool dashLatched = false;
    bool onGround = false;
    float lastVerticalSpeed = 0.0f;
    bool landed = false; // the last hard landing was taken

    // Spells.
    float powerUpTime = 0.0f;

    bool portalPending = false; // the Creator portal asked for a teleport

    // Set from the worn necklace.
    bool canBurn = true;
    bool canBePoisoned = true;
    bool FallDamageEnabled() const { return fallDamageEnabled; }

    // The pose of the head, torso, left arm and armour (a PlayerState).
    uint32_t State() const { return state; }
    // -1 left, 1 right. Walking and swinging turn the player; Face turns it on the spot.
    int32_t Facing() const { return facing; }
    void Face(int32_t direction) { facing = direction < 0 ? -1 : 1; }
    // Seconds before the next dash; the HUD's dash ring shows it.
    float DashCooldown() const { return dashCooldown; }
    void SetDashCooldown(float seconds) { dashCooldown = seconds; }

private:
    Laser laser;
    uint32_t state = PlayerState::Idle; // head, torso, left arm, helmet and chestplate
    int32_t facing = 1;                 // -1 left, 1 right
    float dashCooldown = 0.0f;
    bool poweredUp = false;
    bool gravitySpell = false;
    bool fallDamageEnabled = true; // set from the worn necklace
    bool wheelShown = false;
    SpellWheel::Flags wheelFlags{};

    // The frame's own state: timers, latches and what the last probe found.
    float slashClock = 0.0f; // seconds x 5 of the slash shader
    b2Fixture* pickupFixture = nullptr;
    uint32_t gliderState = 0;
    float runParticleTimer = 0.0f;
    float stepSoundTimer = 0.0f;
    int32_t footCheckLimit = 10;
    b2RevoluteJoint* meleeJoint = nullptr;
    bool swingMotorStarted = false;
    bool powerUpApplied = false;
    float baseRegen = 0.2f; // percent of the maximum health per second
    bool inWater = false;
    bool wasInLava = false;
    float coyoteTimer = 0.0f; // a jump is still allowed shortly after leaving the ground
    float jumpBoostTimer = 0.0f;
    bool gliding = false;
    float glideTime = 0.0f; // flight left
    bool airborne = false;
    float airTime = 0.0f;
    bool jumpHeld = false;
    bool glideActive = false;
    // What this frame's update leaves to its physics steps, set anew by each update: movement ran
    // (the player is alive), and the jump key is held with no panel open.
    bool movedThisFrame = false;
    bool jumpHeldThisFrame = false;
    bool rightButtonLatched = false;
    b2Vec2 portalTarget{0.0f, 0.0f};

    // The inventory the player reads (held item, armour), given by the sandbox; may be null.
    Inventory* inventory = nullptr;
    PlayerVitals vitals;
    PlayerSkills skills;
    int32_t level = 1;
    int32_t skillPoints = 0;
    int32_t xpToNext = 100; // of the current level, as the last update saw it
    float mana = 100.0f;
    bool invincible = false; // damage never takes the last point
    PlayerLook look;

    struct Sheet
    {
        sf::Sprite* sprite;
        AnimationMap* animations;
    };
    std::vector<Sheet> BodyParts();
    static void BuildStateAnimations(sf::Sprite& sprite, AnimationMap& animations);
    void MakeArmourSprites();
    void FillHandPoses();

    // Gravity and damping of the main body, on the ground or in the air, in water or not.
    void SetGravityAndDamping(bool grounded);
    void ApplyJumpForces(float seconds);
    void CheckFeet();
    void UpdateMovement(float dt, const PlayerInput& input);
    void UpdateJump(float dt, const PlayerInput& input, b2Vec2 velocity);
    void StartJump();
    void LoopGlideAnimation();
    void UpdateDash(float dt, const PlayerInput& input, float targetSpeed);
    void HardLanding();
    void UpdateRegeneration(float dt);
    void UpdateBreath(float dt);
    void UpdateLevel();
    void UpdateSpeeds(float dt);
    void UpdateGravitySpell();
    void AdvanceAnimations(float dt);
    void ProbeSurroundings();
    void UpdateHeldItem(Inventory* inventory);

    // The services of the player's world: its sounds, pictures, blocks and randomness. A player
    // is always given its world (CreateBodies) before it runs or draws.
    const ModelServices& Services() const;
    // Plays a sound effect of the player at a random pitch of 0.8, 0.9, 1.0 or 1.1.
    void PlaySound(const std::string& path) const;

    // The normal of the feet's latest ground contact.
    b2Vec2 GroundNormal() const;
    // Restarts an animation at frame 0.
    static void Restart(AnimationMap& animations, uint32_t id);
    // The block id at a cell of layer 0; a cell outside the loaded world reads as 2.
    uint16_t BlockIdAt(int x, int y) const;
    // The cell under the feet.
    int FeetCellX() const;
    int FeetCellY() const;

    void DrawBody(sf::RenderTarget& target, const sf::Vector2f& p, float k, Inventory* inventory);
    void UpdateArmourIndices(Inventory* inventory);
    void DrawAfterimages(sf::RenderTarget& target, const WorldView& view, float k);

    // Hits every touching fighter within `radius` of `from` (those already hit this swing too
    // unless `skipHit`), setting `hitTimer` to `timerAfterHit` for each.
    void HitNearbyContacts(b2Vec2 from, float radius, int critFactor, bool skipHit, float& hitTimer,
                           float timerAfterHit);

    // A refused save file that could not be set aside: never written over.
    std::set<std::string> protectedFiles;
    Torvane::FileNotes loadNotes;
};
