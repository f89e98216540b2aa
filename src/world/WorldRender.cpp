// Drawing the world: chunks in view, the player, the world's particles and the entities.
#include "world/World.h"

#include "entities/EntityList.h"
#include "entities/ParticleEmitter.h"
#include "player/Camera.h"
#include "world/WorldPlayer.h"

#include <box2d/box2d.h>

#include <SFML/Graphics/RenderTarget.hpp>

#include <algorithm>

void World::Render(const Camera& camera, sf::RenderTarget& target)
{
    // The background is drawn first here once it exists.

    chunksDrawn = 0;
    const ViewRect view = ViewOf(camera.x, camera.y, camera.zoom);
    const int64_t side = view.zoom * Chunk::kSize;
    if (side > 0 && view.width > 0 && view.height > 0)
    {
        // Only the chunks whose square meets the view can be drawn: walk those, not the world.
        auto first = [side](int64_t from) { return from >= 0 ? from / side : -((-from + side - 1) / side); };
        const int64_t chunksWide = GetWidth() / Chunk::kSize;
        const int64_t chunksHigh = GetHeight() / Chunk::kSize;
        const int64_t cx0 = std::max<int64_t>(0, first(view.left));
        const int64_t cy0 = std::max<int64_t>(0, first(view.top));
        const int64_t cx1 = std::min<int64_t>(chunksWide - 1, first(view.left + view.width - 1));
        const int64_t cy1 = std::min<int64_t>(chunksHigh - 1, first(view.top + view.height - 1));
        for (int64_t cy = cy0; cy <= cy1; ++cy)
            for (int64_t cx = cx0; cx <= cx1; ++cx)
            {
                const Chunk* chunk = GetChunk(static_cast<uint16_t>(cx), static_cast<uint16_t>(cy));
                if (chunk && chunk->loaded && ChunkInView(*chunk, view))
                    chunk->Draw(target, camera, chunksDrawn);
            }
    }

    if (player) player->Render(target, camera);
    particles->Draw(target, camera);
    entities->Draw(target, camera);
    // The light maps are drawn over everything here once they exist.
    if (drawCollisions)
    {
        // The shapes are drawn where the chunks are: from the camera's corner at its zoom.
        debugRenderer.originX = camera.x;
        debugRenderer.originY = camera.y;
        debugRenderer.scale = camera.zoom;
        debugRenderer.SetTarget(&target);
        physics->DebugDraw();
        debugRenderer.SetTarget(nullptr);
    }
}
