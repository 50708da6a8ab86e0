/*
 * Checks how a runner result becomes a process exit status.
 */
#include "tests/support/monotest/MonoTestHost.h"

#include <gtest/gtest.h>

TEST(MonoTestExitStatus, MapsRunnerResultsToProcessStatus)
{
    struct Case
    {
        int runner;
        int status;
    };
    // Counts above 250 stay at 250; 256 itself would wrap to 0.
    const Case cases[] = {{0, 0}, {1, 1}, {250, 250}, {251, 250}, {256, 250}, {-1, 255}, {-100, 255}};
    for (const Case& c : cases)
        EXPECT_EQ(monotest::ExitStatusFor(c.runner), c.status) << "runner result " << c.runner;
}
