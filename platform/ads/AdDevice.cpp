/*
 * Keeps one process-wide set of device facts; both accessors copy the whole struct under one
 * mutex, so a reader never sees a half-written set.
 */
#include "platform/ads/AdDevice.h"

#include <mutex>

namespace platform::ads
{

namespace
{

std::mutex g_Lock;

AdDeviceFacts& facts()
{
    static AdDeviceFacts value;
    return value;
}

} // namespace

AdDeviceFacts GetAdDeviceFacts()
{
    std::lock_guard<std::mutex> lock(g_Lock);
    return facts();
}

void SetAdDeviceFacts(const AdDeviceFacts& value)
{
    std::lock_guard<std::mutex> lock(g_Lock);
    facts() = value;
}

} // namespace platform::ads
