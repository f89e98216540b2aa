/*
 * Decides from the player's position and the living bosses which category the music and the
 * ambience should follow, and leaves the fading to two MusicChannel objects. Init fills the track
 * lists and starts both channels; Update then gives them the wanted categories once per frame.
 */
#include "states/MusicPlayer.h"

#include "entities/EntityList.h"
#include "level/World.h"
#include "world/WorldSettings.h"

#include <cstdlib>
#include <iostream>

namespace
{
// std::rand repeats the same sequence in each run unless std::srand has been called.
int Random()
{
    return std::rand();
}
} // namespace

bool IsOnSurface(float x, float y, const WorldSettings& settings)
{
    const int column = static_cast<int>(x);
    const auto surfaceRow = static_cast<uint16_t>(settings.GetSurfaceHeight(column));
    // Rows count downwards while y points up, hence the minus sign. With the surface at row 200, y
    // = -150 is on the surface, and y = -200 is not, because 200 is not greater than 200.
    return static_cast<float>(surfaceRow) > -y;
}

bool HasLiveEntity(const EntityList& entities, uint32_t type)
{
    for (const auto& entity : entities.Entities())
        if (entity && entity->IsAliveAs(type)) return true;
    return false;
}

void MusicPlayer::Stream::Make()
{
    // Calling it again keeps the existing object, so Init can follow an earlier MakeStreams at no
    // cost.
    if (!music) music = std::make_unique<sf::Music>();
}

bool MusicPlayer::Stream::Open(const std::string& path)
{
    // The failed paths are kept for the life of the stream, so a file repaired during play is not
    // tried again by it.
    if (failed.count(path)) return false;
    Make();
    if (music->openFromFile(path)) return true;
    std::cout << "Failed to load Music: " << path << std::endl;
    failed.insert(path);
    return false;
}

// The channels hold references to this object's own streams, so a player must stay where it was
// built; moving it would leave the channels tied to the old streams.
MusicPlayer::MusicPlayer()
    : music(musicStream, MusicChannel::Restart::AtZero),
      ambience(ambienceStream, MusicChannel::Restart::AtFadedVolume)
{
}

void MusicPlayer::MakeStreams()
{
    musicStream.Make();
    ambienceStream.Make();
}

void MusicPlayer::Init(float x, float y, World& world, float fullVolume)
{
    // The streams must exist before Start, as setting the volume and playing do nothing without
    // them.
    MakeStreams();
    musicTracks.AddFolder(MusicCategory::Underground, "Assets/Sounds/Musics/Cave");
    musicTracks.AddFolder(MusicCategory::Surface, "Assets/Sounds/Musics/Biome");
    musicTracks.AddFile(MusicCategory::Hades, "Assets/Sounds/Musics/Boss/Hades.mp3");
    musicTracks.AddFile(MusicCategory::Creator, "Assets/Sounds/Musics/Boss/Blue Bird.mp3");
    const int category =
        IsOnSurface(x, y, world.Settings()) ? MusicCategory::Surface : MusicCategory::Underground;
    // The track lists are filled first because Start picks from them at once.
    music.Start(category, musicTracks, fullVolume, Random);

    ambienceTracks.AddFolder(MusicCategory::Surface, "Assets/Sounds/Ambiances/Biome");
    ambienceTracks.AddFolder(MusicCategory::Underground, "Assets/Sounds/Ambiances/Cave");
    ambience.Start(category, ambienceTracks, fullVolume, Random);
}

void MusicPlayer::Update(float x, float y, World& world, float fullVolume, float dt)
{
    const bool surface = IsOnSurface(x, y, world.Settings());
    const EntityList& entities = world.GetEntities();
    // The bosses are looked up afresh each frame, so the music leaves a boss's category once that
    // boss is no longer alive.
    const int musicCategory = MusicCategory::Of(HasLiveEntity(entities, EntityType::HadesBoss),
                                                HasLiveEntity(entities, EntityType::Creator), surface);
    music.Update(dt, musicCategory, musicTracks, fullVolume, fadeSpeed, Random);
    // Bosses do not change the ambience.
    ambience.Update(dt, MusicCategory::Of(false, false, surface), ambienceTracks, fullVolume, fadeSpeed,
                    Random);
}
