#pragma once
// The sandbox's background music and ambience, two streamed tracks that follow where the player
// is: above or below the surface, and (for the music only) which boss is alive. A change of
// category fades the playing track out and the new one in; a track that ends is followed by
// another of the same category. The menu's music is a different thing (CurrentMusic).
#include "states/MusicChannel.h"
#include "states/MusicTracks.h"

#include <SFML/Audio/Music.hpp>

#include <memory>
#include <set>
#include <string>

class World;
class EntityList;
class WorldSettings;

// The surface test: a position (Box2D units, y up) is on the surface when its column's surface
// row lies below it.
bool IsOnSurface(float x, float y, const WorldSettings& settings);
// Whether a live entity of the type is in the list.
bool HasLiveEntity(const EntityList& entities, uint32_t type);

class MusicPlayer
{
public:
    MusicPlayer();

    // Makes the two streams, which opens the audio device when nothing holds it open yet: the
    // loading task has it done beside the world's load. Init makes them when this was not done.
    void MakeStreams();
    // Reads the track folders and starts a track of each kind for where the player stands.
    // `fullVolume` is master × music / 100.
    void Init(float x, float y, World& world, float fullVolume);
    // One frame, with the player's main body position.
    void Update(float x, float y, World& world, float fullVolume, float dt);

    float fadeSpeed = 25.0f;
    MusicTracks musicTracks;
    MusicTracks ambienceTracks;

private:
    // An sf::Music behind the channel's interface; a file that failed to open is not tried
    // again, so a bad track does not fill the console every frame.
    // Nothing plays before Make.
    class Stream : public AudioStream
    {
    public:
        void Make();
        bool Open(const std::string& path) override;
        void Play() override
        {
            if (music) music->play();
        }
        void Stop() override
        {
            if (music) music->stop();
        }
        bool Playing() const override { return music && music->getStatus() == sf::SoundSource::Playing; }
        float Volume() const override { return music ? music->getVolume() : 0.0f; }
        void SetVolume(float volume) override
        {
            if (music) music->setVolume(volume);
        }

    private:
        std::unique_ptr<sf::Music> music;
        std::set<std::string> failed;
    };

    Stream musicStream;
    Stream ambienceStream;

public:
    MusicChannel music;
    MusicChannel ambience;
};
