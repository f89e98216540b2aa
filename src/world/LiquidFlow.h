#pragma once
// The liquid pass: water and lava move in every loaded chunk, not only in those on screen, so a
// lake opened at the edge of view drains while the player walks away. It runs once a frame from
// the world's update (through its BlockHost), on the ids whose block timer is due, chunk by chunk;
// within a chunk the cells go row by row from the top, each row left to right, with one map of the
// cells that received liquid in that chunk's pass.
#include "world/Chunk.h"

#include <vector>

class BlockHost;

class LiquidFlow
{
public:
    // Runs the due liquid updates over the world's loaded chunks. `timers` are the world's block
    // timers (the liquid ids get one on first use).
    static void Run(BlockHost& host, Chunk::BlockTimers& timers);
    // The same over the given chunks (the world's loaded chunks, as its streaming keeps them), in
    // their order; those no longer loaded are passed over.
    static void Run(BlockHost& host, Chunk::BlockTimers& timers, const std::vector<Chunk*>& chunks);
    // One chunk's pass for the liquid ids marked due (index 0 water, 1 lava).
    static void RunChunk(BlockHost& host, Chunk& chunk, const bool due[2]);
};
