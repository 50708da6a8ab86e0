#include "platform/egl/SoftwareRasterizer.h"

#include <sched.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib> // setenv
#include <string>
#include <thread>

namespace platform::egl
{
namespace
{
const char kThreadCountVariable[] = "LP_NUM_THREADS";
}

unsigned SoftwareRasterizerThreads(unsigned cores)
{
    return std::clamp(cores, 1u, kSoftwareRasterizerThreadCap);
}

unsigned AllowedCpus()
{
    // A process pinned by taskset or a cgroup's cpuset runs on fewer CPUs
    // than the machine has; threads beyond those only take turns. The mask
    // may be wider than a fixed cpu_set_t on a big machine, so grow it.
    for (int cpus = CPU_SETSIZE; cpus <= (1 << 16); cpus *= 2)
    {
        cpu_set_t* set = CPU_ALLOC(cpus);
        if (set == nullptr)
            break;
        const size_t size = CPU_ALLOC_SIZE(cpus);
        CPU_ZERO_S(size, set);
        const bool read = sched_getaffinity(0, size, set) == 0;
        const int error = errno;
        const int count = read ? CPU_COUNT_S(size, set) : 0;
        CPU_FREE(set);
        if (read)
        {
            if (count > 0)
                return static_cast<unsigned>(count);
            break;
        }
        if (error != EINVAL)
            break;
    }
    return std::thread::hardware_concurrency();
}

void CapSoftwareRasterizerThreads()
{
    // Not overwriting: a count the user set stays.
    const std::string count = std::to_string(SoftwareRasterizerThreads(AllowedCpus()));
    setenv(kThreadCountVariable, count.c_str(), 0);
}

} // namespace platform::egl
