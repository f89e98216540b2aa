#pragma once
// A quarter block. The data byte is its orientation: 0 bottom-right, 1 bottom-left, 2 top-right,
// 3 top-left quarter. One frame per orientation.
#include "world/blocks/Block.h"

class BlockCorner : public Block
{
public:
    b2Body* CreateBody(BlockHost& host, sf::Vector2i cell, uint8_t data) override;
    bool ShapeFollowsData() const override { return true; }
};
