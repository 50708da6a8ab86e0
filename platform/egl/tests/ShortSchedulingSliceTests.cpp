#include "platform/egl/ShortSchedulingSlice.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <thread>

namespace platform::egl
{

// The short slice holds for the thread that asked, only while the scope
// lives; a thread it starts meanwhile runs with the slice it would have had.
TEST(ScopedShortSchedulingSlice, ShortensTheCallersSliceOnlyWhileItLives)
{
    const std::uint64_t before = ScopedShortSchedulingSlice::CurrentSliceNs();
    ASSERT_GT(before, ScopedShortSchedulingSlice::kSliceNs) << "the kernel reports no slice above the short one";
    std::uint64_t started = 0;
    {
        const ScopedShortSchedulingSlice shorter;
        ASSERT_TRUE(shorter.Applied());
        EXPECT_EQ(ScopedShortSchedulingSlice::CurrentSliceNs(), ScopedShortSchedulingSlice::kSliceNs);
        std::thread([&started] { started = ScopedShortSchedulingSlice::CurrentSliceNs(); }).join();
    }
    EXPECT_EQ(started, before);
    EXPECT_EQ(ScopedShortSchedulingSlice::CurrentSliceNs(), before);
}

} // namespace platform::egl
