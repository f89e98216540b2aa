#pragma once
// Holds the one Block object of every block id and answers which block an id stands for at every
// cell access. Whoever builds a world's services makes its registry first (see
// BlockRegistry::Holder) and hands it to the world, which reads its cells by it and hands it on to
// what lives in it.
#include "world/blocks/Block.h"

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class BlockRegistry
{
public:
    // A registry of its own with the whole id table, for the life of the object: what the owner
    // of a world (the sandbox, the tools) makes before the world and hands it in its services.
    class Holder;

    BlockRegistry() = default;
    BlockRegistry(const BlockRegistry&) = delete;
    BlockRegistry& operator=(const BlockRegistry&) = delete;

    // Adds a block under an id and a name; a duplicate name or id is refused with a message and
    // the block is destroyed. True when the block was added.
    bool Register(uint16_t id, const std::string& name, std::unique_ptr<Block> block);
    // Registers the whole id table and logs the count.
    void RegisterAll();

    // The block of an id; an unregistered id logs a message and yields Air.
    Block& GetBlock(uint16_t id)
    {
        // Inline: every cell read comes through here.
        if (id < byId.size() && byId[id]) return *byId[id];
        return Unregistered(id);
    }
    // The block of a name, or null.
    Block* GetBlockByName(const std::string& name);
    // The block a placed "Block_" item puts down: the block named by the rest of its name; else
    // the block that drops the item when broken (the lowest id: a tree's trunk before its head);
    // else, for a slab, stair or corner with no block of its own, the block of its material.
    // Null for any other item.
    Block* GetBlockForItem(const std::string& itemName);
    bool IsRegistered(uint16_t id) const { return id < byId.size() && byId[id] != nullptr; }
    size_t Count() const { return blocks.size(); }

    const std::unordered_map<uint16_t, std::unique_ptr<Block>>& Blocks() const { return blocks; }
    // The ids whose kind has timed updates, in id order.
    const std::vector<uint16_t>& TimedIds() const { return timedIds; }

private:
    Block& Unregistered(uint16_t id);

    std::unordered_map<std::string, uint16_t> idsByName;
    std::unordered_map<uint16_t, std::unique_ptr<Block>> blocks;
    // Plain id -> block array: the cell reads of drawing and updates go through it every frame.
    std::vector<Block*> byId;
    std::vector<uint16_t> timedIds;
};

class BlockRegistry::Holder
{
public:
    Holder() { blocks.RegisterAll(); }
    Holder(const Holder&) = delete;
    Holder& operator=(const Holder&) = delete;

    BlockRegistry blocks;
};
