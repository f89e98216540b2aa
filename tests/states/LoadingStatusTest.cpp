// The loading status as the loading task hands it over, and the long-wait texts.
#include "states/LoadingTextSlot.h"
#include "states/StateLoading.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>
#include <vector>

// Both sides of each threshold are tried, and the threshold itself belongs to the later text:
// 29.99 still gives null, 30.0 gives "loading.sometime", 119.9 keeps it and 120.0 moves on to
// "loading.longtime".
TEST(LoadingScreen, LongWaitTextsFollowTheTimeOneStageHasTaken)
{
    const struct
    {
        float elapsed;
        const char* key; // null: the stage's own text stays
    } cases[] = {
        {0.0f, nullptr},
        {29.99f, nullptr},
        {30.0f, "loading.sometime"},
        {119.9f, "loading.sometime"},
        {120.0f, "loading.longtime"},
        {179.9f, "loading.longtime"},
        {180.0f, "loading.verylongtime"},
        {1000.0f, "loading.verylongtime"},
    };
    for (const auto& c : cases)
    {
        const char* key = StateLoading::LongWaitKey(c.elapsed);
        if (!c.key)
            EXPECT_EQ(key, nullptr) << c.elapsed;
        else
            EXPECT_STREQ(key, c.key) << c.elapsed;
    }
}

TEST(LoadingTextSlot, OffersAreKeptOnlyOnceOpenAndTakenOnce)
{
    LoadingTextSlot slot;
    slot.Offer("loading.items");
    // An offer made before Open is dropped rather than queued, so Take comes back empty.
    EXPECT_FALSE(slot.Take().has_value());

    slot.Open();
    slot.Offer("loading.items");
    slot.Offer("loading.genworld");
    EXPECT_EQ(slot.Take(), std::optional<std::string>("loading.genworld")); // the newest wins
    // Taking empties the slot: the older "loading.items" does not reappear after the newer key is
    // taken.
    EXPECT_FALSE(slot.Take().has_value());
}

TEST(LoadingTextSlot, TheTaskCanOfferWhileTheMainThreadTakes)
{
    LoadingTextSlot slot;
    slot.Open();
    const std::vector<std::string> keys = {"loading.items",      "loading.genworld", "loading.gen.biomes",
                                           "loading.gen.height", "loading.player",   "loading.music"};
    // Set only after the last Offer, so a reader that sees true knows no more keys will come.
    std::atomic<bool> done = false;
    std::thread task(
        [&]
        {
            for (int round = 0; round < 2000; ++round)
                for (const std::string& key : keys)
                    slot.Offer(key);
            done = true;
        });
    std::vector<std::string> seen;
    while (!done)
        if (auto key = slot.Take()) seen.push_back(*key);
    task.join();
    // The task can make its last offer and set done just after the loop's Take, so that key may
    // still be waiting. If the loop already took it, this Take is empty and seen.back() is the
    // last key all the same.
    if (auto key = slot.Take()) seen.push_back(*key);

    ASSERT_FALSE(seen.empty());
    // Whatever was taken on the way is a whole key, and the last one shown is the last offered.
    for (const std::string& key : seen)
        EXPECT_NE(std::find(keys.begin(), keys.end(), key), keys.end()) << key;
    EXPECT_EQ(seen.back(), "loading.music");
}
