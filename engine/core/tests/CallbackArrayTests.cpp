/*
 * Exercises a fixed-size callback array: registering, invoking, unregistering and running out of
 * slots. The callbacks count their calls in g_Calls, which all tests share, so a test zeroes the
 * counters it reads just before Invoke.
 */
#include "engine/core/hooks/CallbackArrays.h"
#include "tests/support/engine/ConsoleCapture.h"

#include <gtest/gtest.h>

namespace Orvex
{
namespace
{
int g_Calls[3];
void First()
{
    ++g_Calls[0];
}
void Second()
{
    ++g_Calls[1];
}
void Third()
{
    ++g_Calls[2];
}

TEST(CallbackArrays, ASecondRegistrationTakesASecondSlotAndOneUnregisterClearsBoth)
{
    CallbackArray array;
    array.Register(&First);
    array.Register(&Second);
    array.Register(&First);
    EXPECT_EQ(array.Count(), 3);
    g_Calls[0] = g_Calls[1] = 0;
    array.Invoke();
    // "First" holds two of the three slots, so a single Invoke calls it twice.
    EXPECT_EQ(g_Calls[0], 2);
    EXPECT_EQ(g_Calls[1], 1);
    array.Unregister(&First);
    EXPECT_EQ(array.Count(), 1);
    // Freed slots are taken again.
    EXPECT_TRUE(array.Register(&Third));
    EXPECT_EQ(array.Count(), 2);
}

TEST(CallbackArrays, AFullArrayRefusesFurtherRegistrationsWithAnError)
{
    CallbackArray array;
    for (int i = 0; i < CallbackArray::kSlotCount; ++i)
        EXPECT_TRUE(array.Register(&First));
    // Capturing starts once the array is full, so the one error found belongs to the refused
    // registration.
    engine_test::ConsoleCapture console(engine_test::LogEntries::kCollect);
    EXPECT_FALSE(array.Register(&Second));
    EXPECT_EQ(console.EntriesContaining("Callback array is full"), 1u);
    g_Calls[0] = g_Calls[1] = 0;
    array.Invoke();
    // Every slot still calls "First": the refused callback has replaced none of them.
    EXPECT_EQ(g_Calls[0], CallbackArray::kSlotCount);
    EXPECT_EQ(g_Calls[1], 0);

    GetGlobalCallbackArrays()[kCallbackGraphicsInitialized].Register(&Third);
    ClearGlobalCallbackArrays();
    EXPECT_EQ(GetGlobalCallbackArrays()[kCallbackGraphicsInitialized].Count(), 0);
}

} // namespace
} // namespace Orvex
