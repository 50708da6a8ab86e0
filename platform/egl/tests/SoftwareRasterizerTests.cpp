/*
 * Checks how the rasteriser's thread count is derived: from a plain core number, from a value
 * already in LP_NUM_THREADS, and from the calling thread's affinity mask. The later tests change
 * the process environment, and the last one also the thread's affinity, so each puts back what it
 * found. The affinity test does this through a guard object whose saved mask also supplies the
 * CPUs to pin to.
 */
#include "platform/egl/SoftwareRasterizer.h"

#include <gtest/gtest.h>

#include <sched.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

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
    // The count is clamped at both ends: 0 is raised to 1, and 32 comes down to 8.
    for (const Case& c : cases)
        EXPECT_EQ(c.threads, SoftwareRasterizerThreads(c.cores)) << c.cores << " cores";
}

TEST(SoftwareRasterizer, KeepsACountTheUserSet)
{
    const char* before = std::getenv("LP_NUM_THREADS");
    // Copied before the first setenv, since changing the variable may invalidate the text getenv
    // returned; afterwards the old pointer is only compared with null.
    const std::string saved = before != nullptr ? before : "";
    setenv("LP_NUM_THREADS", "3", 1);
    platform::egl::CapSoftwareRasterizerThreads();
    EXPECT_STREQ("3", std::getenv("LP_NUM_THREADS"));

    // With the variable gone the function has to choose a count itself. It depends on the machine,
    // so only its range is checked.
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

// Restores the thread's affinity and the variable whatever the test does.
class PinnedThread
{
public:
    PinnedThread()
    {
        CPU_ZERO(&m_Saved);
        m_Pinned = sched_getaffinity(0, sizeof(m_Saved), &m_Saved) == 0;
        const char* before = std::getenv("LP_NUM_THREADS");
        m_HadCount = before != nullptr;
        if (m_HadCount)
            m_SavedCount = before;
    }
    ~PinnedThread()
    {
        // A mask that could not be read is not written back.
        if (m_Pinned)
            sched_setaffinity(0, sizeof(m_Saved), &m_Saved);
        if (m_HadCount)
            setenv("LP_NUM_THREADS", m_SavedCount.c_str(), 1);
        else
            unsetenv("LP_NUM_THREADS");
    }
    bool Readable() const { return m_Pinned; }
    // Lists the mask saved at construction, not the current one, so pinning the thread later does
    // not shrink the result.
    std::vector<int> AllowedNow() const
    {
        std::vector<int> cpus;
        for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
            if (CPU_ISSET(cpu, &m_Saved))
                cpus.push_back(cpu);
        return cpus;
    }

private:
    cpu_set_t m_Saved;
    bool m_Pinned = false;
    bool m_HadCount = false;
    std::string m_SavedCount;
};

TEST(SoftwareRasterizer, CountsTheCpusTheProcessMayUseNotTheMachines)
{
    PinnedThread guard;
    ASSERT_TRUE(guard.Readable());
    const std::vector<int> allowed = guard.AllowedNow();
    ASSERT_FALSE(allowed.empty());

    // Pinned to fewer CPUs than the cap (as taskset -c 0-2 would), the
    // count follows the pin; when the machine lets us, the pin is also
    // below the machine's core count so the old count would differ.
    for (size_t pin : {size_t{1}, size_t{3}})
    {
        // With fewer allowed CPUs than the pin asks for, all of them are used: a pin of 3 with 2
        // allowed expects 2.
        const size_t cpus = std::min(pin, allowed.size());
        cpu_set_t set;
        CPU_ZERO(&set);
        for (size_t i = 0; i < cpus; ++i)
            CPU_SET(allowed[i], &set);
        ASSERT_EQ(0, sched_setaffinity(0, sizeof(set), &set));

        EXPECT_EQ(cpus, platform::egl::AllowedCpus());
        // An existing value is kept, so without this the second pass would still read the first
        // pass's count.
        unsetenv("LP_NUM_THREADS");
        platform::egl::CapSoftwareRasterizerThreads();
        ASSERT_NE(nullptr, std::getenv("LP_NUM_THREADS"));
        EXPECT_EQ(std::to_string(cpus), std::getenv("LP_NUM_THREADS")) << "pinned to " << cpus;
    }
}

} // namespace
