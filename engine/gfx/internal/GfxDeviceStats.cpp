/*
 * Keeps per-frame counters, frame timing and a screen memory total. BeginFrame stores the start
 * time that EndFrame subtracts, so the two belong together as a pair. Draws and batches go to
 * separate counters, and SetScreenParams recomputes the memory total on every call.
 */
#include "engine/gfx/internal/GfxDeviceStats.h"

#include "engine/base/TimeSinceStartup.h"

#include <algorithm>

namespace Orvex
{
GfxDeviceStats::GfxDeviceStats()
{
    // A virtual call in a constructor runs this class's version, even for a derived object. The
    // total becomes 64 * 64 * (4 + 1 * (4 + 4)) = 49,152 bytes.
    SetScreenParams(64, 64, 4, 4, 4, 0);
    m_Spare[0] = m_Spare[1] = 0;
}

void GfxDeviceStats::SetScreenParams(int width, int height, int backBytesPerPixel, int frontBytesPerPixel,
                                     int depthBytesPerPixel, int samples)
{
    m_Screen.width = width;
    m_Screen.height = height;
    if (backBytesPerPixel >= 0)
        m_Screen.backBytesPerPixel = backBytesPerPixel;
    if (frontBytesPerPixel >= 0)
        m_Screen.frontBytesPerPixel = frontBytesPerPixel;
    if (depthBytesPerPixel >= 0)
        m_Screen.depthBytesPerPixel = depthBytesPerPixel;
    if (samples >= 0)
        m_Screen.samples = samples;
    // Back and depth storage counts per sample, the front buffer once. Zero samples count as one;
    // 4 samples at 64 x 64 and 4 bytes each give 4096 * (4 + 4 * 8) = 147,456.
    m_ScreenMemory = width * height *
                     (m_Screen.frontBytesPerPixel +
                      std::max(m_Screen.samples, 1) * (m_Screen.backBytesPerPixel + m_Screen.depthBytesPerPixel));
}

void GfxDeviceStats::BeginFrame()
{
    m_InFrame = true;
    m_FrameStartTime = GetTimeSinceStartup();
}

void GfxDeviceStats::EndFrame()
{
    m_InFrame = false;
    m_FrameTime = static_cast<float>(static_cast<double>(m_FrameTime) + (GetTimeSinceStartup() - m_FrameStartTime));
}

void GfxDeviceStats::CopyCountersFrom(const GfxDeviceStats& other)
{
    m_Counters = other.m_Counters;
    m_FrameTime = other.m_FrameTime;
    m_FrameExtra = other.m_FrameExtra;
}

void GfxDeviceStats::AddDrawCall(int primitives, int vertices)
{
    ++m_Counters.drawCalls;
    m_Counters.triangles += primitives;
    m_Counters.primitives += primitives;
    m_Counters.vertices += vertices;
}

void GfxDeviceStats::AddBatch(int objects, int primitives, int vertices)
{
    ++m_Counters.batches;
    m_Counters.batchedObjects += objects;
    m_Counters.batchedTriangles += primitives;
    m_Counters.batchedVertices += vertices;
}

} // namespace Orvex
