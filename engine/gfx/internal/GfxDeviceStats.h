/*
 * Declares a record of counters, screen layout and frame timing for a device. The Add methods
 * raise the draw and batch counters, while GetCounters hands out a writable reference through
 * which callers can change the other fields. There is no locking, so use from several threads
 * needs outside synchronisation.
 */
#pragma once

#include <cstdint>

namespace Orvex
{
// What the device did during a frame.
class GfxDeviceStats
{
public:
    // The initialisers matter: ResetCounters assigns a fresh Counters, so a new field needs its
    // own zero here.
    struct Counters
    {
        int32_t renderTargetChanges = 0;
        int32_t vertexBufferUploads = 0;
        int32_t vertexBufferBytes = 0;
        int32_t indexBufferUploads = 0;
        int32_t indexBufferBytes = 0;
        int32_t drawCalls = 0;
        int32_t triangles = 0;
        int32_t primitives = 0;
        int32_t vertices = 0;
        int32_t batches = 0;
        int32_t batchedObjects = 0;
        int32_t batchedTriangles = 0;
        int32_t batchedVertices = 0;
        // 64 bits wide: nanosecond ticks, as GetGfxTicks gives, would overflow a signed 32-bit
        // value after about 2.1 seconds.
        int64_t drawTime = 0;
        int64_t batchingTime = 0;
        int64_t extraTime = 0;
        int32_t extraCounters[5] = {};
    };

    struct ScreenParams
    {
        int32_t width = 0;
        int32_t height = 0;
        int32_t frontBytesPerPixel = 0;
        int32_t backBytesPerPixel = 0;
        int32_t depthBytesPerPixel = 0;
        int32_t samples = 0;
    };

    GfxDeviceStats();
    virtual ~GfxDeviceStats() = default;

    // Negative byte sizes and sample counts keep the stored ones.
    virtual void SetScreenParams(int width, int height, int backBytesPerPixel, int frontBytesPerPixel,
                                 int depthBytesPerPixel, int samples);

    // Frame time, screen values and the in-frame flag are left alone.
    void ResetCounters() { m_Counters = Counters(); }
    void BeginFrame();
    void EndFrame();
    // Counters, frame time and the word after it; not the screen or timing state.
    void CopyCountersFrom(const GfxDeviceStats& other);

    void AddDrawCall(int primitives, int vertices);
    void AddBatch(int objects, int primitives, int vertices);

    Counters& GetCounters() { return m_Counters; }
    const Counters& GetCounters() const { return m_Counters; }
    const ScreenParams& GetScreenParams() const { return m_Screen; }
    int32_t GetScreenMemory() const { return m_ScreenMemory; }
    double GetFrameStartTime() const { return m_FrameStartTime; }
    float GetFrameTime() const { return m_FrameTime; }
    bool IsInFrame() const { return m_InFrame; }

private:
    Counters m_Counters;
    ScreenParams m_Screen;
    // Bytes, derived from m_Screen in SetScreenParams; changing the screen fields elsewhere would
    // leave it stale.
    int32_t m_ScreenMemory = 0;
    int32_t m_Spare[2] = {};
    double m_FrameStartTime = 0.0;
    float m_FrameTime = 0.0f;
    int32_t m_FrameExtra = 0;
    bool m_InFrame = false;
};

} // namespace Orvex
