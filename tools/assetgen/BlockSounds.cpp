// Block sounds: breaking, placing and walking on every block, by material, plus the lava's
// bubbles and the hiss of lava meeting water. Breaking is a short filtered burst whose colour
// follows the material, placing a low thump, walking a quiet brush.
#include "AssetGen.h"
#include "Audio.h"
#include "BlockArt.h"
#include "Paint.h"

#include <cmath>
#include <set>

using namespace assetgen;

namespace
{
// Synthesizes the block sounds from noise, tones and envelopes and writes them as Ogg files. Three
// generators, one per action, call WriteAll, which gathers the sound names that begin with its
// prefix from the visible blocks, derives a material and a seed from a name and hands both to the
// recipe for that action. The recipes mix Burst, Ping, Glide and Grains layers into a silent
// buffer, then fade its end and normalize it. LavaSounds stands apart from this path and writes
// its effects under fixed names with fixed seeds.
constexpr double kPi = 3.14159265358979323846;

// Groups blocks by how they sound, while blockart::Material describes how they look. The two names
// don't clash because this file opens namespace assetgen but not assetgen::blockart.
enum class Material
{
    Stone,
    DeepStone,
    Ore,
    Marine,
    Soft,
    Sand,
    Snow,
    Wood,
    Leaves,
    Glass,
    Water,
    Lava,
    Magic,
};

bool Has(const std::string& s, const char* what)
{
    return s.find(what) != std::string::npos;
}

// What a sound sounds like, from the name it is played by ("Break_Oak_Planks" -> wood).
Material MaterialOf(const std::string& soundName)
{
    // Cuts the action off at the first underscore, so "Break_Oak_Planks" leaves "Oak_Planks".
    // Without an underscore find returns npos, npos + 1 wraps to 0 and the whole name is kept.
    const std::string n = soundName.substr(soundName.find('_') + 1);
    // The first match wins, so the order of these tests matters: "Demon_Lantern" becomes glass
    // here although "Demon" further down would match as well.
    if (Has(n, "Glass") || Has(n, "Lantern")) return Material::Glass;
    if (Has(n, "Water") || Has(n, "Kelp")) return Material::Water;
    if (n == "Lava") return Material::Lava;
    // Has to come before the general "Props" test on the next line, which would turn cave and hell
    // props into leaves.
    if (Has(n, "Props_Cave") || Has(n, "Props_DeepCave") || Has(n, "Props_Hell")) return Material::Stone;
    if (Has(n, "Leaves") || Has(n, "Leaf") || Has(n, "Head") || Has(n, "Props")) return Material::Leaves;
    // "Door_" counts just at the start of the name. "Aidoneus_Door_Open" therefore isn't wood and
    // reaches DeepStone through "Aidoneus".
    if (Has(n, "Wood") || Has(n, "Planks") || Has(n, "Trunk") || Has(n, "Chest") || Has(n, "Closet") ||
        Has(n, "Bed") || Has(n, "Sign") || n.rfind("Door_", 0) == 0 || Has(n, "Torch") ||
        Has(n, "Fire_Camp") || Has(n, "Sapling"))
        return Material::Wood;
    if (Has(n, "Warp") || Has(n, "Spawner") || Has(n, "Dropper") || Has(n, "Altar") || Has(n, "Portal"))
        return Material::Magic;
    if (Has(n, "Ore")) return Material::Ore;
    if (Has(n, "Marine")) return Material::Marine;
    // These are exact comparisons: a longer name such as "Sand_Stone" isn't sand and falls through
    // to Stone.
    if (n == "Snow") return Material::Snow;
    if (n == "Sand") return Material::Sand;
    if (n == "Dirt" || n == "Grass" || n == "Cloud") return Material::Soft;
    if (Has(n, "Deep") || Has(n, "Demon") || Has(n, "Infernal") || Has(n, "Obsidian") || Has(n, "Aidoneus"))
        return Material::DeepStone;
    return Material::Stone;
}

// Percussive shape: a few milliseconds of attack, then an exponential fall.
void Decay(Pcm& pcm, double attack, double tau)
{
    // The gain rises in a straight line from 0 to 1 during the attack, then falls to about 37%
    // with each further tau. Both formulas give 1 where they meet, so the envelope has no step,
    // and starting at 0 avoids a click.
    for (size_t i = 0; i < pcm.samples.size(); ++i)
    {
        const double t = static_cast<double>(i) / pcm.sampleRate;
        const double g = t < attack ? t / attack : std::exp(-(t - attack) / tau);
        pcm.samples[i] *= static_cast<float>(g);
    }
}

// A sine gliding from f0 to f1.
Pcm Glide(double f0, double f1, double seconds, float amplitude)
{
    Pcm p = Silence(seconds);
    // The phase is summed in cycles, sample by sample. Using sin(2 * pi * f * t) with a changing f
    // would make the pitch overshoot f1, because the growing t would multiply the change.
    double phase = 0;
    const size_t n = p.samples.size();
    for (size_t i = 0; i < n; ++i)
    {
        const double f = f0 + (f1 - f0) * static_cast<double>(i) / n;
        p.samples[i] = static_cast<float>(std::sin(2 * kPi * phase) * amplitude);
        phase += f / p.sampleRate;
    }
    return p;
}

// Here tau decides how long the noise is heard; seconds just sets the length of the buffer.
Pcm Burst(double seconds, uint32_t seed, float brightness, double tau)
{
    Pcm p = NoiseBurst(seconds, seed, brightness);
    Decay(p, 0.002, tau);
    return p;
}

Pcm Ping(double freq, double seconds, float amplitude, double tau)
{
    Pcm p = Tone(freq, seconds, amplitude);
    Decay(p, 0.001, tau);
    return p;
}

// Grains of noise at random moments: crumbling, rustling, crunching.
Pcm Grains(double seconds, uint32_t seed, int count, float brightness, double grain)
{
    // Each grain gets its own noise through seed + 101 * i, while one generator seeded with seed
    // picks the start times and gains. Starts are drawn up to seconds - grain so that a grain ends
    // inside the buffer, which requires grain to be no longer than seconds. A tau of grain / 3
    // lets a grain nearly die out by its end.
    Pcm out = Silence(seconds);
    Rng rng(seed);
    for (int i = 0; i < count; ++i)
    {
        const Pcm g = Burst(grain, seed + 101 * i, brightness, grain / 3);
        const size_t at =
            static_cast<size_t>(rng.Range(0.0f, static_cast<float>(seconds - grain)) * out.sampleRate);
        MixInto(out, g, at, rng.Range(0.4f, 1.0f));
    }
    return out;
}

// Layers are added into 0.35 s of silence. Since the mix is normalized at the end, the gains
// inside a case set the balance between its layers and not the final loudness.
Pcm BreakSound(Material m, uint32_t seed)
{
    Pcm out = Silence(0.35);
    switch (m)
    {
    case Material::Stone:
    case Material::DeepStone:
    case Material::Ore:
    case Material::Marine:
    {
        // Deep stone uses duller noise, a longer decay and a lower ping (70 instead of 95 Hz) than
        // the other three, so it sounds heavier.
        const bool deep = m == Material::DeepStone;
        MixInto(out, Burst(0.2, seed, deep ? 0.55f : 0.8f, deep ? 0.05 : 0.035), 0);
        MixInto(out, Grains(0.3, seed + 1, 6, deep ? 0.5f : 0.7f, 0.03), 300, 0.6f);
        MixInto(out, Ping(deep ? 70 : 95, 0.15, 0.8f, 0.04), 0);
        // The two pings stand in the ratio 2:3, a musical fifth, and give ore a metallic ring on
        // top of the stone sound.
        if (m == Material::Ore)
        {
            MixInto(out, Ping(1760, 0.3, 0.35f, 0.08), 200);
            MixInto(out, Ping(2640, 0.3, 0.2f, 0.06), 200);
        }
        if (m == Material::Marine) MixInto(out, Ping(220, 0.25, 0.4f, 0.06), 0);
        break;
    }
    case Material::Soft:
    case Material::Sand:
        MixInto(out, Burst(0.2, seed, m == Material::Sand ? 0.35f : 0.22f, 0.06), 0);
        MixInto(out, Grains(0.3, seed + 1, 8, 0.3f, 0.04), 0, 0.5f);
        break;
    case Material::Snow:
        MixInto(out, Grains(0.28, seed, 14, 0.45f, 0.025), 0);
        break;
    case Material::Wood:
        // Two knocks 70 ms apart, at 170 and 200 Hz, each with a short noise burst at the same
        // offset to make a crack.
        for (int k = 0; k < 2; ++k)
        {
            Pcm knock = Tone(170 + 30 * k, 0.15, 0.7f, 3);
            Decay(knock, 0.002, 0.03);
            MixInto(out, knock, static_cast<size_t>(k * 0.07 * out.sampleRate));
            MixInto(out, Burst(0.06, seed + k, 0.5f, 0.015), static_cast<size_t>(k * 0.07 * out.sampleRate),
                    0.5f);
        }
        break;
    case Material::Leaves:
    {
        Pcm rustle = Grains(0.32, seed, 22, 0.8f, 0.03);
        HighPass(rustle, 1500);
        MixInto(out, rustle, 0);
        break;
    }
    case Material::Glass:
    {
        Rng rng(seed);
        MixInto(out, Burst(0.08, seed, 1.0f, 0.02), 0, 0.5f);
        for (int i = 0; i < 6; ++i)
            MixInto(out, Ping(rng.Range(2500.0f, 5200.0f), 0.2, 0.4f, 0.04),
                    static_cast<size_t>(rng.Range(0.0f, 0.12f) * out.sampleRate));
        break;
    }
    case Material::Water:
    case Material::Lava:
    {
        // The glide runs in opposite directions: lava rises from 140 to 260 Hz, water falls from
        // 420 to 220 Hz.
        const bool lava = m == Material::Lava;
        MixInto(out, Burst(0.25, seed, lava ? 0.2f : 0.45f, 0.07), 0);
        Pcm bloop = Glide(lava ? 140 : 420, lava ? 260 : 220, 0.12, 0.6f);
        Decay(bloop, 0.005, 0.05);
        MixInto(out, bloop, 0);
        break;
    }
    case Material::Magic:
        MixInto(out, Burst(0.15, seed, 0.7f, 0.04), 0, 0.6f);
        MixInto(out, Ping(880, 0.35, 0.4f, 0.12), 0);
        MixInto(out, Ping(1320, 0.35, 0.3f, 0.1), 1000);
        break;
    }
    FadeOut(out, 0.02);
    // The target levels rank the actions: 0.8 for breaking, 0.6 for placing and 0.35 for walking.
    Normalize(out, 0.8f);
    return out;
}

// The switch mostly picks a pitch and a noise brightness for the thump built after it. Stone, Ore,
// Marine and Magic keep the defaults of 110 Hz and 0.4.
Pcm PlaceSound(Material m, uint32_t seed)
{
    Pcm out = Silence(0.18);
    double freq = 110;
    float brightness = 0.4f;
    switch (m)
    {
    case Material::Wood:
        freq = 160;
        brightness = 0.45f;
        break;
    case Material::Soft:
    case Material::Sand:
    case Material::Snow:
        freq = 85;
        brightness = 0.2f;
        break;
    case Material::Leaves:
        freq = 120;
        brightness = 0.7f;
        break;
    case Material::Glass:
        MixInto(out, Ping(3100, 0.12, 0.35f, 0.03), 0);
        MixInto(out, Ping(4600, 0.1, 0.2f, 0.02), 300);
        freq = 140;
        break;
    case Material::Water:
    case Material::Lava:
        freq = 180;
        brightness = 0.3f;
        break;
    case Material::DeepStone:
        freq = 90;
        break;
    default:
        break;
    }
    // The pitch drops from 1.4 times the base to the base, for stone from 154 to 110 Hz, which
    // gives the thump its impact.
    Pcm thump = Glide(freq * 1.4, freq, 0.12, 0.9f);
    Decay(thump, 0.002, 0.03);
    MixInto(out, thump, 0);
    MixInto(out, Burst(0.05, seed, brightness, 0.01), 0, 0.4f);
    FadeOut(out, 0.02);
    Normalize(out, 0.6f);
    return out;
}

Pcm WalkSound(Material m, uint32_t seed)
{
    Pcm out = Silence(0.12);
    switch (m)
    {
    case Material::Snow:
        MixInto(out, Grains(0.12, seed, 6, 0.45f, 0.02), 0);
        break;
    case Material::Leaves:
        MixInto(out, Grains(0.12, seed, 8, 0.8f, 0.02), 0);
        break;
    case Material::Wood:
    {
        // This case doesn't use the seed, so wooden walk sounds have the same samples whatever
        // their name.
        Pcm knock = Tone(210, 0.08, 0.6f, 3);
        Decay(knock, 0.002, 0.02);
        MixInto(out, knock, 0);
        break;
    }
    case Material::Glass:
        MixInto(out, Ping(3400, 0.06, 0.3f, 0.015), 0);
        MixInto(out, Burst(0.05, seed, 0.6f, 0.01), 0, 0.5f);
        break;
    case Material::Water:
    case Material::Lava:
    {
        MixInto(out, Burst(0.12, seed, 0.45f, 0.035), 0);
        Pcm bloop = Glide(360, 240, 0.06, 0.4f);
        Decay(bloop, 0.004, 0.02);
        MixInto(out, bloop, 200);
        break;
    }
    case Material::Soft:
    case Material::Sand:
        MixInto(out, Burst(0.1, seed, 0.25f, 0.025), 0);
        break;
    // Stone, DeepStone, Ore, Marine and Magic share this step.
    default:
        MixInto(out, Burst(0.08, seed, 0.55f, 0.018), 0);
        break;
    }
    FadeOut(out, 0.01);
    Normalize(out, 0.35f);
    return out;
}

void LavaSounds(const std::filesystem::path& assets)
{
    for (int i = 0; i < 4; ++i)
    {
        // The four pops start at 170, 215, 260 and 305 Hz and rise to 2.2 times that, so the first
        // ends near 374 Hz.
        const double f0 = 170 + 45 * i;
        Pcm pop = Glide(f0, f0 * 2.2, 0.07, 0.8f);
        Decay(pop, 0.003, 0.025);
        // A tiny noise tick 55 ms in marks the bubble bursting near the end of its 70 ms rise.
        MixInto(pop, Burst(0.02, 900 + i, 0.6f, 0.004), static_cast<size_t>(0.055 * pop.sampleRate), 0.5f);
        FadeOut(pop, 0.005);
        Normalize(pop, 0.6f);
        WriteOgg(pop, Prepare(assets, "Sounds/Effects/Blocks/Lava/Pop_" + std::to_string(i) + ".ogg"));
    }
    // Lava meeting water: a hiss over crackles.
    Pcm hiss = NoiseBurst(0.7, 950, 1.0f);
    // Removing the low part of the noise leaves the hiss; the crackles are mixed in afterwards so
    // that they escape both the filter and this decay.
    HighPass(hiss, 2500);
    Decay(hiss, 0.01, 0.22);
    MixInto(hiss, Grains(0.5, 951, 18, 0.6f, 0.01), 0, 0.6f);
    FadeOut(hiss, 0.05);
    Normalize(hiss, 0.7f);
    WriteOgg(hiss, Prepare(assets, "Sounds/Effects/Blocks/Lava/Extinguish.ogg"));
}

// One generator per action, so the three run side by side. A sound is made by the action its name
// starts with, whichever action plays it (snow breaks with "Walk_Snow"), so that no two generators
// ever write the same file.
template <class Make> void WriteAll(const std::filesystem::path& assets, const std::string& prefix, Make make)
{
    // Blocks can share a sound name, and the set makes sure that such a sound is generated once.
    // The three fields of an entry are compared with the prefix because a block may use another
    // action's sound. rfind with position 0 is a starts-with test, which an empty name fails.
    std::set<std::string> names;
    for (const blockart::BlockEntry& entry : blockart::VisibleBlocks())
        for (const std::string* name : {&entry.breakSound, &entry.placeSound, &entry.walkSound})
            if (name->rfind(prefix, 0) == 0) names.insert(*name);
    for (const std::string& name : names)
        WriteOgg(make(MaterialOf(name), SeedFromName(name)),
                 Prepare(assets, "Sounds/Effects/Blocks/" + name + ".ogg"));
}
} // namespace

ASSETGEN(block_sounds_break, "Block sounds: break")
{
    // The lava files lie in a folder of their own and their names match no action prefix, so
    // WriteAll wouldn't produce them.
    WriteAll(assets, "Break_", BreakSound);
    LavaSounds(assets);
}

ASSETGEN(block_sounds_place, "Block sounds: place")
{
    WriteAll(assets, "Place_", PlaceSound);
}

ASSETGEN(block_sounds_walk, "Block sounds: walk")
{
    WriteAll(assets, "Walk_", WalkSound);
}
