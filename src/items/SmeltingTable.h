#pragma once
// What a raw item becomes in the furnace. A name that is not a key does not smelt.
#include <map>
#include <string>

extern const std::map<std::string, std::string> SmeltingTable;
