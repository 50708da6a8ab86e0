// The scripts' random numbers on the fixed clock, over the started player's
// own level switch: a level that replaces the scene draws what the run's
// seed gives, whatever was drawn before it; an added level draws on; on the
// real clock (no fixed seed) a level load leaves the generator alone.

#include "engine/base/math/Random.h"
#include "engine/player/PlayerLoop.h"
#include "engine/scripting/bindings/ApplicationHooks.h"
#include "engine/scripting/bindings/ScriptRandom.h"
#include "engine/serialize/streaming/AsyncOperation.h"
#include "host/start/FixedClockRandom.h"
#include "tests/support/playerstart/StartedPlayer.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace
{

std::vector<float> Draw(RandomState& state, int count)
{
    std::vector<float> values;
    for (int i = 0; i < count; ++i)
        values.push_back(RandomValue(state));
    return values;
}

std::vector<float> DrawFromScripts(int count)
{
    return Draw(GetScriptRandomState(), count);
}

// The first level again, as a script's Application.LoadLevel(0) or
// LoadLevelAdditive(0) loads it, played until it has been integrated. Its
// objects draw no random numbers, so what the test draws next is what the
// level would.
void LoadFirstLevelAgain(bool additive)
{
    auto* operation = static_cast<AsyncOperation*>(GetApplicationHooks().loadLevelAsync("", 0, additive, true));
    ASSERT_NE(operation, nullptr);
    for (int frame = 0; frame < 100 && !operation->IsDone(); ++frame)
    {
        host_test::StartedPlayer::clock += 0.02;
        ASSERT_TRUE(PlayerLoop());
    }
    EXPECT_TRUE(operation->IsDone());
    operation->Release();
}

// One test: the fixed seed, once set, stays for the process.
TEST(FixedClockRandom, AReplacingLevelDrawsFromTheRunsSeedWhateverWasDrawnBeforeIt)
{
    // The real clock: the level goes on with the generator as it was.
    GetScriptRandomState() = SeedRandomState(5);
    RandomState unseeded = SeedRandomState(5);
    Draw(unseeded, 3);
    DrawFromScripts(3);
    LoadFirstLevelAgain(false);
    EXPECT_EQ(DrawFromScripts(4), Draw(unseeded, 4)) << "a windowed run's level load reseeded the generator";

    const std::uint32_t seed = 29;
    SeedScriptRandomForFixedClock(seed);
    RandomState fresh = SeedRandomState(seed);
    const std::vector<float> fromSeed = Draw(fresh, 4);
    EXPECT_EQ(DrawFromScripts(4), fromSeed) << "the start-up's first draws";
    for (int drawnBefore : {0, 1, 7})
    {
        DrawFromScripts(drawnBefore);
        LoadFirstLevelAgain(false);
        EXPECT_EQ(DrawFromScripts(4), fromSeed) << drawnBefore << " numbers drawn before the load";
    }

    // An added level joins the running one: its draws follow on.
    LoadFirstLevelAgain(false);
    RandomState running = SeedRandomState(seed);
    Draw(running, 2);
    DrawFromScripts(2);
    LoadFirstLevelAgain(true);
    EXPECT_EQ(DrawFromScripts(4), Draw(running, 4)) << "an additive load reseeded the generator";
}

} // namespace

} // namespace Orvex
