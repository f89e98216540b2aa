/*
 * Fourteen one-step recipes, keyed by input: ten raw materials to ingots, three stones to bricks
 * and sand to glass; no output is itself a key, so nothing here smelts twice.
 */
#include "SmeltingTable.h"

const std::map<std::string, std::string> SmeltingTable = {
    {"Raw_Iron", "Ingot_Iron"},
    {"Raw_Gold", "Ingot_Gold"},
    {"Raw_Copper", "Ingot_Copper"},
    {"Raw_Diamond", "Ingot_Diamond"},
    {"Raw_Sugilite", "Ingot_Sugilite"},
    {"Raw_Amber", "Ingot_Amber"},
    {"Raw_Jade", "Ingot_Jade"},
    {"Raw_Vanadium", "Ingot_Vanadium"},
    {"Raw_Tourmaline", "Ingot_Tourmaline"},
    {"Raw_Uranium", "Ingot_Uranium"},
    {"Block_Stone", "Block_Stone_Brick"},
    {"Block_Deep_Stone", "Block_Deep_Stone_Brick"},
    {"Block_Demon_Stone", "Block_Demon_Stone_Brick"},
    {"Block_Sand", "Block_Glass"},
};
