#include "engine/network/NetworkModule.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace Orvex
{
namespace
{
// A start that fails ends the process with exit() while the module is up:
// its globals then go in reverse order, and the manager, which clears the
// prefab map as it dies, must go before the map. Under the sanitizer build a
// wrong order is a use after free and the status is the sanitizer's.
TEST(NetworkModuleDeathTest, ExitWithoutShutdownEndsWithItsOwnStatus)
{
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            StartNetworkModule();
            std::exit(3);
        },
        ::testing::ExitedWithCode(3), "");
}

} // namespace
} // namespace Orvex
