#pragma once

// While it lives, the calling thread asks the scheduler for its shortest
// slice (0.1 ms against a default of about 3): on a busy machine, a thread
// woken on a processor another task runs on then gets it at once rather
// than when that task's slice ends. Threads started meanwhile get the
// defaults (the slice, and a nice value of 0 for one below). A thread of
// another policy than the default, or a kernel without such a request, is
// left as it is. Not for nesting: the end of any scope gives the thread the
// kernel's own slice.

#include <cstdint>

namespace platform::egl
{
class ScopedShortSchedulingSlice
{
public:
    static constexpr std::uint64_t kSliceNs = 100000;

    ScopedShortSchedulingSlice();
    ~ScopedShortSchedulingSlice(); // the thread's attributes as they were, with the kernel's own slice
    ScopedShortSchedulingSlice(const ScopedShortSchedulingSlice&) = delete;
    ScopedShortSchedulingSlice& operator=(const ScopedShortSchedulingSlice&) = delete;

    bool Applied() const { return m_Applied; }

    // The calling thread's slice as the kernel reports it, in nanoseconds; 0 when it cannot tell.
    static std::uint64_t CurrentSliceNs();

private:
    // The kernel's struct sched_attr, which the C library does not declare.
    struct Attributes
    {
        std::uint32_t size;
        std::uint32_t policy;
        std::uint64_t flags;
        std::int32_t nice;
        std::uint32_t priority;
        std::uint64_t runtime;
        std::uint64_t deadline;
        std::uint64_t period;
    };

    Attributes m_Before{};
    bool m_Applied = false;
};

} // namespace platform::egl
