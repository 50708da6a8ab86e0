/*
 * Replaces the engine's time source with an atomic number that moves only when a test sets or
 * advances it. The environment is registered during static initialization, so linking this code in
 * is enough; gtest then runs its SetUp before the first test and its TearDown after the last.
 */
#include "engine/player/tests/support/PlayerTestSupport.h"

#include "engine/base/TimeSinceStartup.h"
#include "engine/player/PlayerClasses.h"
#include "tests/support/engine/EngineClassesEnvironment.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>

namespace Orvex
{
namespace player_test
{
namespace
{

std::atomic<double> gClock{1000.0};

double ReadClock()
{
    return gClock.load();
}

class PlayerEnvironment : public engine_test::EngineClassesEnvironment
{
public:
    PlayerEnvironment() : EngineClassesEnvironment({&RegisterPlayerClassCallbacks}) {}

    void SetUp() override
    {
        // No test may reach the real home folder, even one that forgets its own data home.
        m_Home = std::make_unique<engine_test::ScopedDataHome>();
        SetTimeSinceStartupSource(&ReadClock);
        EngineClassesEnvironment::SetUp();
    }

    void TearDown() override
    {
        // Reverse order of SetUp: the engine classes go down while the temporary data home still
        // exists.
        EngineClassesEnvironment::TearDown();
        m_Home.reset();
    }

private:
    std::unique_ptr<engine_test::ScopedDataHome> m_Home;
};

[[maybe_unused]] const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(new PlayerEnvironment);

} // namespace

void SetClock(double seconds)
{
    gClock.store(seconds);
}

// From the initial 1000, advancing by 2.5 makes ReadClock return 1002.5.
void AdvanceClock(double seconds)
{
    gClock.store(gClock.load() + seconds);
}

} // namespace player_test

} // namespace Orvex
