// When the watch lets go of the display after a request to end: a display that stopped answering
// is let go within a few seconds (3 to 5) of its last answer, one that answers never is, however
// long the game takes to end (a world loading for minutes, a server slow to answer). Driven on a
// clock of the test's own that moves only when the watch waits, in fixed steps.
#include "engine/FrozenDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <optional>

namespace
{
using Torvane::FrozenDisplay::Clock;
using namespace std::chrono_literals;

// The watch's case has gone on this long after the request with the display still watched.
struct StillWatching
{
};

// A display server as the watch sees it.
struct Server
{
    // From then on (after the request) it answers nothing, as a stopped server; never when empty.
    std::optional<Clock::duration> stopsAt;
    // How long each answer takes to come.
    Clock::duration answerTakes = 5ms;
    // False: the server cannot be asked at all (no connection can be made to it).
    bool reachable = true;
    // How long the case goes on, the display still watched, before it ends.
    Clock::duration horizon = 10min;

    const Clock::time_point request{Clock::duration(1h)};
    Clock::time_point now = request;
    int answered = 0;

    void Pass(Clock::time_point until)
    {
        now = std::max(now, until);
        if (now - request > horizon) throw StillWatching{};
    }

    Torvane::FrozenDisplay::Senses Senses()
    {
        return {[this] { return now; }, [this](Clock::time_point until) { Pass(until); },
                [this](Clock::time_point until)
                {
                    if (!reachable) return false;
                    const Clock::time_point answer = now + answerTakes;
                    if (answer <= until && (!stopsAt || answer - request < *stopsAt))
                    {
                        Pass(answer);
                        ++answered;
                        return true;
                    }
                    // The wait for an answer ends when its time comes.
                    Pass(until);
                    return false;
                }};
    }
};
} // namespace

TEST(FrozenDisplay, ADisplayThatStopsAnsweringIsLetGoWithinAFewSecondsAndOneThatAnswersNever)
{
    const struct
    {
        const char* what;
        Server server;
        // When the display is let go, after the request; never, when empty.
        std::optional<Clock::duration> earliest, latest;
    } cases[] = {
        {"stopped before the request", {.stopsAt = 0s}, 3s, 5s},
        {"that cannot be asked", {.stopsAt = std::nullopt, .reachable = false}, 3s, 5s},
        {"stopping 7.5 s into a world's load", {.stopsAt = 7500ms}, 7500ms, 12500ms},
        {"stopping 95 s into a world's load, answers slow", {.stopsAt = 95s, .answerTakes = 2s}, 95s, 100s},
        {"answering through a ten-minute load", {.stopsAt = std::nullopt}, std::nullopt, std::nullopt},
        {"answering each question 2.9 s after it, through the load",
         {.stopsAt = std::nullopt, .answerTakes = 2900ms},
         std::nullopt,
         std::nullopt},
    };
    for (auto c : cases)
    {
        SCOPED_TRACE(c.what);
        std::optional<Clock::duration> letGo;
        try
        {
            Torvane::FrozenDisplay::UntilFrozen(c.server.Senses());
            letGo = c.server.now - c.server.request;
        }
        catch (const StillWatching&)
        {
        }
        const auto seconds = [](std::optional<Clock::duration> d)
        { return d ? std::chrono::duration<double>(*d).count() : -1.0; };
        if (!c.earliest)
        {
            EXPECT_FALSE(letGo) << "a display that answers was let go " << seconds(letGo)
                                << " s after the request, " << c.server.answered << " answers later";
            // It was asked all along, not once.
            EXPECT_GE(c.server.answered, 100);
            continue;
        }
        ASSERT_TRUE(letGo) << "never let go";
        EXPECT_GE(*letGo, *c.earliest) << "let go " << seconds(letGo) << " s after the request";
        EXPECT_LE(*letGo, *c.latest) << "let go " << seconds(letGo) << " s after the request";
    }
}
