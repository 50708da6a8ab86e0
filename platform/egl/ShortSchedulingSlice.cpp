#include "platform/egl/ShortSchedulingSlice.h"

#include <sched.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace platform::egl
{
namespace
{
constexpr std::uint64_t kResetOnFork = 0x01; // SCHED_FLAG_RESET_ON_FORK: new threads get the defaults

template <typename Attributes> bool GetAttributes(Attributes& attributes)
{
    attributes = Attributes{};
    return syscall(SYS_sched_getattr, 0, &attributes, sizeof attributes, 0) == 0;
}

template <typename Attributes> bool SetAttributes(Attributes attributes)
{
    attributes.size = sizeof attributes;
    return syscall(SYS_sched_setattr, 0, &attributes, 0) == 0;
}
} // namespace

ScopedShortSchedulingSlice::ScopedShortSchedulingSlice()
{
    if (!GetAttributes(m_Before) || m_Before.policy != SCHED_OTHER)
        return;
    Attributes shorter = m_Before;
    shorter.flags = kResetOnFork;
    shorter.runtime = kSliceNs;
    m_Applied = SetAttributes(shorter);
}

ScopedShortSchedulingSlice::~ScopedShortSchedulingSlice()
{
    // A runtime of 0 asks for the kernel's own slice again; the one read
    // before would be kept as a request of its own.
    Attributes restored = m_Before;
    restored.runtime = 0;
    if (m_Applied)
        SetAttributes(restored);
}

std::uint64_t ScopedShortSchedulingSlice::CurrentSliceNs()
{
    Attributes now{};
    return GetAttributes(now) ? now.runtime : 0;
}

} // namespace platform::egl
