// The icon of every item, at the texture path its registry prototype names: tools and weapons
// with a head of their material on a wooden handle, the moulded heads on their own, ingots as
// bars, raw ores as nuggets, block items as a small tile of their block (ItemBlockIcons.cpp),
// armour by its shape, food, and the summoning items as objects of their own.
#include "AssetGen.h"
#include "ItemIconShapes.h"
#include "items/ItemRegistry.h"

#include <cmath>
#include <stdexcept>

namespace
{
using assetgen::Canvas;
using assetgen::Shade;
using namespace itemicons;

Canvas Layer()
{
    return Canvas(kSize, kSize);
}

sf::Color HeadColour(const std::string& material)
{
    // A wooden head must stand out from the wooden handle it sits on.
    return material == "Wood" || material == "Wooden" ? sf::Color(184, 136, 80) : MetalColour(material);
}

void Handle(Canvas& c, Point from, Point to, sf::Color wood = kWood)
{
    Canvas l = Layer();
    Segment(l, from, to, 0.75f, wood);
    Lay(c, l, 1.25f, 0.7f);
}

// --- Tools and weapons -------------------------------------------------------------------

void PickaxeHead(Canvas& c, sf::Color metal)
{
    Canvas l = Layer();
    Arc(l, {5.0f, 11.0f}, 7.2f, 9.3f, -118.0f, 26.0f, metal);
    Lay(c, l);
}

void AxeHead(Canvas& c, sf::Color metal)
{
    Canvas l = Layer();
    Polygon(l, {{8.5f, 3.2f}, {11.5f, 1.2f}, {14.8f, 3.5f}, {14.8f, 9.5f}, {12.5f, 9.6f}, {10.2f, 6.4f}},
            metal);
    // The cutting edge is ground bright.
    Segment(l, {14.2f, 3.6f}, {14.2f, 9.0f}, 0.45f, Shade(metal, 1.35f));
    Lay(c, l);
}

void SwordBlade(Canvas& c, sf::Color metal, Point from, Point to, float halfWidth)
{
    Canvas l = Layer();
    Segment(l, from, to, halfWidth, metal);
    Segment(l, {from.x + 0.6f, from.y - 0.6f}, {to.x - 0.4f, to.y + 0.4f}, 0.3f, Shade(metal, 1.3f));
    Lay(c, l, 1.2f, 0.7f);
}

void Guard(Canvas& c, Point a, Point b, sf::Color colour)
{
    Canvas l = Layer();
    Segment(l, a, b, 0.8f, colour);
    Lay(c, l);
}

sf::Color GuardColour(const std::string& material)
{
    return material == "Wood" || material == "Stone" ? sf::Color(110, 110, 118)
                                                     : Shade(MetalColour(material), 0.7f);
}

void Pickaxe(Canvas& c, const std::string& material)
{
    Handle(c, {2.0f, 14.5f}, {11.0f, 5.0f});
    PickaxeHead(c, HeadColour(material));
}

void Axe(Canvas& c, const std::string& material)
{
    Handle(c, {3.0f, 14.5f}, {10.5f, 2.0f});
    AxeHead(c, HeadColour(material));
}

void Sword(Canvas& c, const std::string& material)
{
    Handle(c, {1.5f, 14.5f}, {4.5f, 11.5f}, kWoodDark);
    SwordBlade(c, HeadColour(material), {5.0f, 11.0f}, {13.4f, 2.6f}, 1.1f);
    Guard(c, {2.6f, 9.4f}, {6.6f, 13.4f}, GuardColour(material));
    c.Disc(1.5f, 14.5f, 1.0f, GuardColour(material));
}

void Dagger(Canvas& c, const std::string& material)
{
    Handle(c, {3.0f, 13.0f}, {5.5f, 10.5f}, kWoodDark);
    SwordBlade(c, HeadColour(material), {6.0f, 10.0f}, {11.5f, 4.5f}, 1.0f);
    Guard(c, {3.8f, 8.6f}, {7.4f, 12.2f}, GuardColour(material));
    c.Disc(2.6f, 13.4f, 0.9f, GuardColour(material));
}

void DebugSword(Canvas& c)
{
    Handle(c, {1.5f, 14.5f}, {4.5f, 11.5f}, sf::Color(30, 30, 30));
    Canvas l = Layer();
    // Every band of the blade a different colour: unmistakably not a sword of this world.
    const sf::Color bands[] = {{255, 0, 238}, {120, 0, 255}, {0, 200, 255}, {0, 255, 120}, {255, 240, 0}};
    for (int i = 0; i < 5; ++i)
    {
        const float t0 = i / 5.0f, t1 = (i + 1) / 5.0f;
        Segment(l, {5.0f + 9.0f * t0, 11.0f - 9.0f * t0}, {5.0f + 9.0f * t1, 11.0f - 9.0f * t1}, 1.2f,
                bands[i]);
    }
    Lay(c, l);
    Guard(c, {2.6f, 9.4f}, {6.6f, 13.4f}, sf::Color(20, 20, 20));
}

void Torch(Canvas& c)
{
    Handle(c, {8.0f, 15.0f}, {8.0f, 6.5f});
    c.Disc(8.0f, 4.6f, 2.6f, sf::Color(236, 92, 24));
    c.Disc(8.0f, 5.0f, 1.8f, sf::Color(255, 178, 40));
    c.Disc(8.0f, 5.4f, 0.9f, sf::Color(255, 244, 170));
    c.Set(8, 1, sf::Color(236, 92, 24));
}

void PaintEquipment(Canvas& c, const std::string& name)
{
    const std::string material = FirstWord(name);
    if (name == "Block_Torch")
        Torch(c);
    else if (name == "DEBUG_Sword")
        DebugSword(c);
    else if (EndsWith(name, "_Pickaxe"))
        Pickaxe(c, material);
    else if (EndsWith(name, "_Axe"))
        Axe(c, material);
    else if (EndsWith(name, "_Sword"))
        Sword(c, material);
    else if (EndsWith(name, "_Dagger"))
        Dagger(c, material);
    else
        throw std::runtime_error("no icon shape for tool " + name);
}

// --- Moulded parts, ingots, raws ------------------------------------------------------------

void Orb(Canvas& c, Point centre, float radius, sf::Color colour)
{
    Canvas l = Layer();
    l.Disc(centre.x, centre.y, radius, colour);
    l.Disc(centre.x + radius * 0.25f, centre.y + radius * 0.25f, radius * 0.7f, Shade(colour, 0.8f));
    l.Disc(centre.x - radius * 0.35f, centre.y - radius * 0.35f, radius * 0.3f, Shade(colour, 1.6f));
    Lay(c, l, 1.15f, 0.75f);
}

void PaintMouldedPart(Canvas& c, const std::string& name)
{
    const sf::Color metal = HeadColour(FirstWord(name));
    if (EndsWith(name, "_Ball"))
        Orb(c, {8.0f, 8.0f}, 5.5f, metal);
    else if (Contains(name, "_Pickaxe_"))
    {
        Canvas l = Layer();
        Arc(l, {8.0f, 14.5f}, 8.0f, 10.4f, -160.0f, -20.0f, metal);
        Lay(c, l);
        c.Rect(7, 5, 2, 2, Shade(metal, 0.45f)); // the hole the handle goes through
    }
    else if (Contains(name, "_Axe_"))
    {
        Canvas l = Layer();
        Polygon(l,
                {{3.0f, 5.0f},
                 {7.0f, 5.0f},
                 {11.0f, 1.5f},
                 {14.5f, 3.0f},
                 {14.5f, 13.0f},
                 {11.0f, 14.5f},
                 {7.0f, 11.0f},
                 {3.0f, 11.0f}},
                metal);
        Segment(l, {14.0f, 3.0f}, {14.0f, 13.0f}, 0.45f, Shade(metal, 1.35f));
        Lay(c, l);
        c.Rect(4, 7, 2, 2, Shade(metal, 0.45f));
    }
    else if (Contains(name, "_Sword_"))
    {
        SwordBlade(c, metal, {3.5f, 12.5f}, {13.4f, 2.6f}, 1.2f);
        Guard(c, {1.0f, 12.0f}, {4.0f, 15.0f}, Shade(metal, 0.7f)); // the tang
    }
    else if (Contains(name, "_Dagger_"))
    {
        SwordBlade(c, metal, {4.5f, 11.5f}, {12.0f, 4.0f}, 1.15f);
        Guard(c, {2.5f, 12.5f}, {4.5f, 14.5f}, Shade(metal, 0.7f));
    }
    else
        throw std::runtime_error("no icon shape for part " + name);
}

void Ingot(Canvas& c, const std::string& material)
{
    const sf::Color metal = MetalColour(material);
    Canvas l = Layer();
    Polygon(l, {{3.5f, 5.5f}, {12.5f, 5.5f}, {15.0f, 12.0f}, {1.0f, 12.0f}}, metal);
    Polygon(l, {{3.5f, 5.5f}, {12.5f, 5.5f}, {13.2f, 7.5f}, {2.8f, 7.5f}}, Shade(metal, 1.3f));
    Lay(c, l, 1.2f, 0.7f);
    c.Rect(4, 9, 2, 1, Shade(metal, 1.5f)); // glint
}

void RawOre(Canvas& c, const std::string& name)
{
    const std::string material = name.substr(4);
    const sf::Color ore = OreColour(material);
    const uint32_t seed = assetgen::SeedFromName(name);
    Canvas l = Layer();
    Lump(l, {8.0f, 8.5f}, 4.6f, ore, seed);
    Speckle(l, seed + 1, 0.3f, 0.7f, 1.25f);
    Lay(c, l, 1.3f, 0.65f);
    assetgen::Rng rng(seed + 2);
    for (int i = 0; i < 3; ++i)
        c.Set(rng.Range(5, 10), rng.Range(6, 10),
              material == "Coal" ? sf::Color(110, 110, 120) : Shade(ore, 1.7f));
}

// --- Armour -------------------------------------------------------------------------------

void Helmet(Canvas& c, sf::Color metal)
{
    Canvas l = Layer();
    l.Ellipse(8.0f, 8.5f, 6.5f, 6.5f, metal);
    for (int y = 9; y < kSize; ++y)
        for (int x = 5; x <= 10; ++x)
            l.Set(x, y, sf::Color::Transparent); // the face opening between the cheek guards
    for (int y = 14; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            l.Set(x, y, sf::Color::Transparent);
    l.Rect(2, 8, 12, 1, Shade(metal, 0.75f)); // brow band
    l.Rect(7, 2, 2, 6, Shade(metal, 1.25f));  // crest
    Lay(c, l);
}

void ChestplateShape(Canvas& c, sf::Color metal)
{
    Canvas l = Layer();
    Polygon(l,
            {{2.0f, 2.0f},
             {6.0f, 2.0f},
             {8.0f, 4.5f},
             {10.0f, 2.0f},
             {14.0f, 2.0f},
             {15.5f, 6.5f},
             {12.5f, 7.5f},
             {12.5f, 14.5f},
             {3.5f, 14.5f},
             {3.5f, 7.5f},
             {0.5f, 6.5f}},
            metal);
    l.Rect(8, 5, 1, 9, Shade(metal, 0.78f)); // the middle seam
    l.Rect(4, 11, 8, 1, Shade(metal, 0.7f)); // belt line
    l.Rect(5, 6, 2, 3, Shade(metal, 1.2f));  // chest plates catch the light
    Lay(c, l);
}

void NecklaceShape(Canvas& c, const std::string& name)
{
    const sf::Color chain = Contains(name, "_Gold_") ? MetalColour("Gold") : MetalColour("Silver");
    const sf::Color gem = MetalColour(FirstWord(name));
    Canvas l = Layer();
    Arc(l, {8.0f, 4.5f}, 4.8f, 5.9f, -5.0f, 185.0f, chain);
    Segment(l, {2.6f, 1.0f}, {2.6f, 4.8f}, 0.55f, chain);
    Segment(l, {13.4f, 1.0f}, {13.4f, 4.8f}, 0.55f, chain);
    // Links: every other pixel of the chain a shade darker.
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if (l.Get(x, y).a && (x + y) % 2 == 0) l.Set(x, y, Shade(chain, 0.78f));
    Lay(c, l, 1.2f, 0.75f);
    Canvas g = Layer();
    Polygon(g, {{8.0f, 8.5f}, {11.0f, 11.5f}, {8.0f, 15.0f}, {5.0f, 11.5f}}, gem);
    g.Set(7, 10, Shade(gem, 1.7f));
    Lay(c, g, 1.3f, 0.7f);
}

// --- Magic, materials, food ------------------------------------------------------------

void Staff(Canvas& c, const std::string& name)
{
    const sf::Color gem = MetalColour(name.substr(std::string("Magical_Stick_").size()));
    Handle(c, {2.5f, 14.5f}, {10.5f, 6.5f}, sf::Color(92, 60, 40));
    Canvas claw = Layer();
    Arc(claw, {11.6f, 4.6f}, 2.6f, 3.6f, 40.0f, 230.0f, MetalColour("Gold"));
    Lay(c, claw);
    Orb(c, {11.8f, 4.2f}, 2.9f, gem);
}

void PaintMaterial(Canvas& c, const std::string& name)
{
    const uint32_t seed = assetgen::SeedFromName(name);
    Canvas l = Layer();
    if (name == "Stick")
    {
        Segment(l, {3.5f, 13.5f}, {12.5f, 2.5f}, 0.85f, kWood);
        Segment(l, {9.0f, 7.0f}, {12.0f, 8.0f}, 0.5f, kWood);
        Lay(c, l, 1.25f, 0.7f);
    }
    else if (name == "Feather")
    {
        Polygon(l, {{3.0f, 14.0f}, {4.0f, 9.0f}, {8.0f, 4.0f}, {14.0f, 1.5f}, {12.0f, 7.0f}, {7.5f, 11.5f}},
                sf::Color(238, 238, 244));
        Lay(c, l, 1.05f, 0.8f);
        Segment(c, {2.5f, 14.5f}, {12.5f, 3.0f}, 0.35f, sf::Color(160, 160, 172));
    }
    else if (name == "Gel")
    {
        l.Ellipse(8.0f, 10.5f, 6.0f, 4.5f, sf::Color(92, 204, 96, 225));
        l.Ellipse(8.0f, 7.5f, 3.5f, 3.0f, sf::Color(92, 204, 96, 225));
        Lay(c, l, 1.2f, 0.7f);
        c.Rect(5, 7, 2, 2, sf::Color(220, 255, 220));
    }
    else if (name == "Shell")
    {
        const sf::Color shell(242, 196, 176);
        Arc(l, {8.0f, 13.5f}, 0.0f, 9.5f, -165.0f, -15.0f, shell);
        l.Rect(6, 13, 4, 2, shell);
        for (float a = -150.0f; a <= -30.0f; a += 24.0f)
        {
            const float r = a * 3.14159265f / 180.0f;
            Segment(l, {8.0f, 13.0f}, {8.0f + std::cos(r) * 8.5f, 13.0f + std::sin(r) * 8.5f}, 0.3f,
                    Shade(shell, 0.78f));
        }
        Lay(c, l);
    }
    else if (name == "Skull")
    {
        const sf::Color bone(236, 230, 212);
        l.Disc(8.0f, 7.0f, 5.6f, bone);
        l.Rect(5, 10, 6, 4, bone);
        Lay(c, l, 1.1f, 0.75f);
        c.Disc(5.8f, 7.6f, 1.4f, kOutline);
        c.Disc(10.2f, 7.6f, 1.4f, kOutline);
        c.Set(8, 10, kOutline);
        for (int x = 6; x <= 10; x += 2)
            c.Set(x, 13, Shade(bone, 0.6f));
    }
    else
        throw std::runtime_error("no icon shape for material " + name);
    (void)seed;
}

void PaintFood(Canvas& c, const std::string& name)
{
    const uint32_t seed = assetgen::SeedFromName(name);
    Canvas l = Layer();
    if (name == "Potion")
    {
        l.Rect(6, 3, 4, 4, sf::Color(196, 226, 236, 200)); // neck
        l.Disc(8.0f, 10.5f, 4.6f, sf::Color(196, 226, 236, 200));
        l.Disc(8.0f, 11.0f, 3.8f, sf::Color(222, 36, 60));
        Lay(c, l, 1.2f, 0.75f);
        c.Rect(6, 1, 4, 2, sf::Color(150, 100, 60)); // cork
        c.Rect(6, 9, 1, 2, sf::Color(255, 200, 210));
    }
    else if (name == "Empty_Coconut")
    {
        Arc(l, {8.0f, 7.5f}, 0.0f, 6.5f, 0.0f, 180.0f, sf::Color(112, 72, 40));
        l.Ellipse(8.0f, 8.0f, 6.5f, 1.8f, sf::Color(244, 240, 228));
        l.Ellipse(8.0f, 8.0f, 4.5f, 1.0f, sf::Color(210, 200, 180));
        Lay(c, l, 1.15f, 0.75f);
        Speckle(c, seed, 0.08f);
    }
    else if (name == "Full_Coconut")
    {
        l.Disc(8.0f, 8.5f, 6.0f, sf::Color(112, 72, 40));
        Speckle(l, seed, 0.35f, 0.75f, 1.25f);
        Lay(c, l, 1.2f, 0.7f);
        c.Set(6, 5, kOutline);
        c.Set(9, 5, kOutline);
        c.Set(8, 7, kOutline);
    }
    else if (name == "Acorn")
    {
        l.Ellipse(8.0f, 10.0f, 4.0f, 4.5f, sf::Color(196, 134, 60));
        l.Ellipse(8.0f, 6.0f, 5.2f, 3.0f, sf::Color(108, 74, 42));
        for (int x = 4; x <= 12; x += 2)
            l.Set(x, 6, sf::Color(86, 58, 32));
        Lay(c, l);
        Segment(c, {8.0f, 3.5f}, {9.0f, 1.5f}, 0.5f, kWoodDark);
    }
    else if (name == "Pinecone")
    {
        const sf::Color cone(140, 88, 44);
        l.Ellipse(8.0f, 9.0f, 4.5f, 6.0f, cone);
        for (int y = 4; y <= 14; y += 2)
            for (int x = 4 + (y / 2) % 2; x <= 12; x += 2)
                l.Set(x, y, Shade(cone, 0.65f));
        Lay(c, l);
        Segment(c, {8.0f, 3.0f}, {8.0f, 1.0f}, 0.5f, kWoodDark);
    }
    else
        throw std::runtime_error("no icon shape for food " + name);
}

// --- Usable and summoning items -----------------------------------------------------------

void Hammer(Canvas& c)
{
    Handle(c, {2.5f, 14.5f}, {10.0f, 7.0f});
    Canvas l = Layer();
    Polygon(l, {{6.5f, 5.0f}, {10.0f, 1.5f}, {15.0f, 6.5f}, {11.5f, 10.0f}}, MetalColour("Iron"));
    Lay(c, l);
}

void Bucket(Canvas& c, const std::string& name)
{
    const sf::Color iron(176, 180, 190);
    Canvas handle = Layer();
    Arc(handle, {8.0f, 6.5f}, 5.6f, 6.5f, -180.0f, 0.0f, Shade(iron, 0.8f));
    Lay(c, handle);
    Canvas l = Layer();
    Polygon(l, {{2.5f, 6.0f}, {13.5f, 6.0f}, {12.0f, 15.0f}, {4.0f, 15.0f}}, iron);
    l.Rect(3, 10, 10, 1, Shade(iron, 0.75f)); // hoop
    Lay(c, l);
    sf::Color inside = Shade(iron, 0.4f);
    if (name == "Bucket_Of_Water")
        inside = sf::Color(50, 110, 230);
    else if (name == "Bucket_Of_Lava")
        inside = sf::Color(255, 120, 20);
    c.Ellipse(8.0f, 6.6f, 5.0f, 1.4f, inside);
    if (name == "Bucket_Of_Lava")
        c.Set(7, 6, sf::Color(255, 230, 120));
    else if (name == "Bucket_Of_Water")
        c.Set(6, 6, sf::Color(170, 210, 255));
}

void CrabClaw(Canvas& c)
{
    const sf::Color red(214, 64, 44);
    Canvas l = Layer();
    l.Ellipse(8.5f, 9.0f, 5.5f, 4.5f, red);
    Polygon(l, {{9.0f, 8.5f}, {16.0f, 4.5f}, {16.0f, 9.0f}}, sf::Color::Transparent); // the pincer's gap
    Polygon(l, {{10.0f, 3.0f}, {14.5f, 2.0f}, {15.0f, 5.0f}, {11.0f, 7.0f}}, red);
    Segment(l, {2.0f, 14.5f}, {5.0f, 11.5f}, 1.2f, Shade(red, 0.85f));
    Lay(c, l);
    c.Set(7, 7, sf::Color(255, 190, 170));
}

void OldCoin(Canvas& c)
{
    const sf::Color bronze(196, 150, 62);
    Canvas l = Layer();
    l.Disc(8.0f, 8.0f, 6.4f, bronze);
    l.Disc(8.0f, 8.0f, 4.6f, Shade(bronze, 0.82f));
    Lay(c, l, 1.25f, 0.7f);
    // A worn skull stamped in the middle.
    c.Disc(8.0f, 7.4f, 2.2f, Shade(bronze, 1.2f));
    c.Rect(7, 9, 3, 2, Shade(bronze, 1.2f));
    c.Set(7, 7, Shade(bronze, 0.5f));
    c.Set(9, 7, Shade(bronze, 0.5f));
    // Nicks in the rim.
    c.Set(13, 5, sf::Color::Transparent);
    c.Set(3, 11, sf::Color::Transparent);
}

void CreatorSigil(Canvas& c)
{
    const sf::Color gold(250, 214, 110);
    Canvas l = Layer();
    Arc(l, {8.0f, 8.0f}, 5.3f, 6.8f, -180.0f, 180.0f, gold);
    for (int i = 0; i < 8; ++i)
    {
        const float a = i * 3.14159265f / 4.0f;
        Segment(l, {8.0f + std::cos(a) * 6.5f, 8.0f + std::sin(a) * 6.5f},
                {8.0f + std::cos(a) * 7.8f, 8.0f + std::sin(a) * 7.8f}, 0.5f, gold);
    }
    Lay(c, l);
    c.Ellipse(8.0f, 8.0f, 4.2f, 2.6f, sf::Color(250, 248, 240));
    c.Disc(8.0f, 8.0f, 1.8f, sf::Color(120, 40, 200));
    c.Disc(8.0f, 8.0f, 0.8f, kOutline);
}

void SlimeBell(Canvas& c)
{
    const sf::Color slime(84, 196, 92);
    Canvas l = Layer();
    Polygon(l, {{5.0f, 4.0f}, {11.0f, 4.0f}, {12.5f, 11.0f}, {14.5f, 13.0f}, {1.5f, 13.0f}, {3.5f, 11.0f}},
            slime);
    l.Disc(8.0f, 4.5f, 3.0f, slime);
    Lay(c, l, 1.3f, 0.7f);
    c.Rect(7, 0, 2, 2, Shade(slime, 0.6f));         // loop
    c.Disc(8.0f, 14.0f, 1.3f, Shade(slime, 0.55f)); // clapper
    c.Rect(5, 6, 1, 4, sf::Color(200, 255, 200));
}

void FoxTail(Canvas& c)
{
    const sf::Color fox(226, 118, 40);
    Canvas l = Layer();
    Arc(l, {4.0f, 11.0f}, 2.5f, 7.5f, -95.0f, 10.0f, fox);
    l.Disc(11.0f, 10.0f, 2.8f, fox);
    Lay(c, l);
    Canvas tip = Layer();
    tip.Disc(11.5f, 11.5f, 2.4f, sf::Color(246, 240, 232));
    Lay(c, tip, 1.05f, 0.8f);
}

void CrowFeather(Canvas& c)
{
    Canvas l = Layer();
    Polygon(l, {{3.0f, 14.0f}, {4.0f, 9.0f}, {8.0f, 4.0f}, {14.0f, 1.5f}, {12.0f, 7.0f}, {7.5f, 11.5f}},
            sf::Color(40, 38, 54));
    Lay(c, l, 1.6f, 0.8f);
    Segment(c, {5.0f, 11.0f}, {12.0f, 3.5f}, 0.35f, sf::Color(90, 90, 170)); // blue sheen
    Segment(c, {2.0f, 15.0f}, {4.0f, 12.5f}, 0.4f, sf::Color(150, 150, 160));
}

void PaintUsable(Canvas& c, const std::string& name)
{
    if (name == "Hammer")
        Hammer(c);
    else if (StartsWith(name, "Bucket_"))
        Bucket(c, name);
    else if (name == "Summon_Crab")
        CrabClaw(c);
    else if (name == "Forgotten_Coin")
        OldCoin(c);
    else if (name == "Summon_Creator")
        CreatorSigil(c);
    else if (name == "Summon_Slime")
        SlimeBell(c);
    else if (name == "Summon_Fenrir")
        FoxTail(c);
    else if (name == "Summon_Crow")
        CrowFeather(c);
    else
        throw std::runtime_error("no icon shape for usable item " + name);
}

Canvas PaintIcon(const Item& item)
{
    namespace T = ItemTypeCode;
    Canvas c(kSize, kSize);
    const std::string& name = item.name;
    switch (item.GetType())
    {
    case T::Equipment:
        PaintEquipment(c, name);
        break;
    case T::MEquipment:
        PaintMouldedPart(c, name);
        break;
    case T::Moldable:
        Ingot(c, name.substr(std::string("Ingot_").size()));
        break;
    case T::Smeltable:
        RawOre(c, name);
        break;
    case T::BlockItem:
        PaintBlockItem(c, name);
        break;
    case T::Ore:
        PaintOre(c, name);
        break;
    case T::Helmet:
        Helmet(c, MetalColour(FirstWord(name)));
        break;
    case T::Chestplate:
        ChestplateShape(c, MetalColour(FirstWord(name)));
        break;
    case T::Necklace:
        NecklaceShape(c, name);
        break;
    case T::Magie:
        Staff(c, name);
        break;
    case T::Material:
        PaintMaterial(c, name);
        break;
    case T::Ingredients:
        PaintFood(c, name);
        break;
    default:
        PaintUsable(c, name);
        break;
    }
    Finish(c);
    return c;
}
} // namespace

ASSETGEN(item_icons, "item icons")
{
    // A private copy of the catalogue: other generators may run at the same time.
    for (const auto& item : MakeCatalogue())
        assetgen::SavePng(PaintIcon(*item), assetgen::Prepare(assets, item->texturePath), kScale);
}
