#include "platform/egl/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace
{

using platform::egl::kSoftwareRasterizerThreadCap;
using platform::egl::SoftwareRasterizerThreads;

TEST(SoftwareRasterizer, UsesEveryCoreUpToTheCap)
{
    struct Case
    {
        unsigned cores;
        unsigned threads;
    };
    // 0 is what the standard library answers when it cannot tell.
    const Case cases[] = {{0, 1}, {1, 1}, {4, 4}, {8, 8}, {32, kSoftwareRasterizerThreadCap}};
    for (const Case& c : cases)
        EXPECT_EQ(c.threads, SoftwareRasterizerThreads(c.cores)) << c.cores << " cores";
}

TEST(SoftwareRasterizer, KeepsACountTheUserSet)
{
    const char* before = std::getenv("LP_NUM_THREADS");
    const std::string saved = before != nullptr ? before : "";
    setenv("LP_NUM_THREADS", "3", 1);
    platform::egl::CapSoftwareRasterizerThreads();
    EXPECT_STREQ("3", std::getenv("LP_NUM_THREADS"));

    unsetenv("LP_NUM_THREADS");
    platform::egl::CapSoftwareRasterizerThreads();
    ASSERT_NE(nullptr, std::getenv("LP_NUM_THREADS"));
    const unsigned set = static_cast<unsigned>(std::stoul(std::getenv("LP_NUM_THREADS")));
    EXPECT_GE(set, 1u);
    EXPECT_LE(set, kSoftwareRasterizerThreadCap);
    if (before != nullptr)
        setenv("LP_NUM_THREADS", saved.c_str(), 1);
    else
        unsetenv("LP_NUM_THREADS");
}

} // namespace
