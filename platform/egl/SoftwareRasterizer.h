#pragma once

// Mesa's software rasteriser starts one thread per core and wakes every one
// of them for each flush. On a many-core machine those wake-ups cost the
// drawing thread more than a phone-sized drawable gains from the extra
// threads, so a program that draws caps them before its first context.
namespace platform::egl
{

inline constexpr unsigned kSoftwareRasterizerThreadCap = 8;

// The rasteriser's thread count for a process allowed `cores` CPUs.
unsigned SoftwareRasterizerThreads(unsigned cores);

// The CPUs the calling thread may run on (its affinity mask), or the
// machine's count when the mask cannot be read.
unsigned AllowedCpus();

// Sets the count in the environment unless the user set one. Call it before
// any other thread starts: it changes the environment.
void CapSoftwareRasterizerThreads();

} // namespace platform::egl
