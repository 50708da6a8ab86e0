#include "platform/egl/SoftwareRasterizer.h"

#include <algorithm>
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

void CapSoftwareRasterizerThreads()
{
    // Not overwriting: a count the user set stays.
    const std::string count = std::to_string(SoftwareRasterizerThreads(std::thread::hardware_concurrency()));
    setenv(kThreadCountVariable, count.c_str(), 0);
}

} // namespace platform::egl
