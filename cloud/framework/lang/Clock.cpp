#include "cloud/framework/lang/Clock.h"

#include <time.h>

namespace lang
{

int64_t currentTimeMillis()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

} // namespace lang

namespace lang
{

int64_t epochOffsetMillis()
{
    return static_cast<int64_t>(time(nullptr)) * 1000 - currentTimeMillis();
}

} // namespace lang
