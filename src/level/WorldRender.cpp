// Drawing the world: chunks in view, the player, the world's particles and the entities.
#include "level/World.h"

#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "entities/WorldPlayer.h"

#include <box2d/box2d.h>

#include <SFML/Graphics/RenderTarget.hpp>

void World::Render(const WorldView& view, sf::RenderTarget& target)
{
    if (!backgroundReady)
    {
        background.Init(view.viewport);
        backgroundReady = true;
    }
    background.Draw(target, view);

    chunksDrawn = 0;
    // Only the chunks the view shows can be drawn: walk those, not the world.
    const ChunkRange inView = VisibleChunks(view);
    for (int32_t cy = inView.firstY; cy <= inView.lastY; ++cy)
        for (int32_t cx = inView.firstX; cx <= inView.lastX; ++cx)
        {
            const Chunk* chunk = GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
            if (chunk && chunk->loaded) chunk->Draw(target, view, chunksDrawn);
        }

    if (player) player->Render(target, view);
    particles->Draw(target, view);
    entities->Draw(target, view);
    if (shadersEnabled) lightMap.Render(view, target);
    if (drawCollisions)
    {
        // The shapes are drawn where the chunks are: from the view's corner at its zoom. The
        // renderer takes the corner in physics units (y up).
        debugRenderer.originX = view.corner.x;
        debugRenderer.originY = -view.corner.y;
        debugRenderer.scale = view.zoom;
        debugRenderer.SetTarget(&target);
        physics->DebugDraw();
        debugRenderer.SetTarget(nullptr);
    }
}
