// Every registered block against the golden block table: a changed hardness, flag, texture, drop
// or sound shows up as the one row that differs.
#include "WorldTestKit.h"
#include "support/GoldenTable.h"

#include <gtest/gtest.h>

using testsupport::ClassName;
using testsupport::JoinRow;
using testsupport::Num;
using worldtest::RegistryScope;

TEST(BlockTable, EveryBlockMatchesTheGoldenTable)
{
    RegistryScope scope;
    BlockRegistry& registry = scope.Registry();
    const auto rows = testsupport::ReadGoldenTable("blocks.tsv");
    EXPECT_EQ(registry.Count(), rows.size());
    for (const auto& row : rows)
    {
        const uint16_t id = static_cast<uint16_t>(std::stoi(row.at(0)));
        ASSERT_TRUE(registry.IsRegistered(id)) << JoinRow(row);
        const Block& b = registry.GetBlock(id);
        const std::vector<std::string> actual = {
            Num(b.id),
            b.name,
            ClassName(typeid(b)),
            Num(b.hardness),
            Num(int(b.solid)),
            Num(int(b.visible)),
            Num(int(b.light)),
            Num(int(b.fullBlock)),
            b.GetTexturePath(),
            b.GetItemName(),
            b.GetBreakSoundName(),
            b.GetPlaceSoundName(),
            b.GetWalkSoundName(),
        };
        EXPECT_EQ(JoinRow(actual), JoinRow(row));
    }
}
