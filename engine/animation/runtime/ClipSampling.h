#pragma once

// The runtime form of a clip's curves and their sampling. Curves are
// numbered across three parts: streamed (cubic segments in a time-ordered
// key stream), dense (uniform frames) and constant (one value each). A
// per-clip cache lets the streamed part read forward without starting over;
// sampling allocates nothing.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/OffsetPtr.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex
{
// Key stream: frames {time, key count n, n × {curve index, a, b, c, d}} in
// ascending time; a key gives its curve a·u³ + b·u² + c·u + d, u = t − time.
struct StreamedClip
{
    std::uint32_t m_Size = 0;
    OffsetPtr<std::uint32_t> data;
    std::uint32_t curveCount = 0;

    static const char* GetTypeString() { return "StreamedClip"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Size, data, "data");
        v.Field(curveCount, "curveCount");
    }
};

struct DenseClip
{
    std::int32_t m_FrameCount = 0;
    std::uint32_t m_CurveCount = 0;
    float m_SampleRate = 0.0f; // frames per second
    float m_BeginTime = 0.0f;
    std::uint32_t m_SampleCount = 0;
    OffsetPtr<float> m_SampleArray; // frame after frame

    static const char* GetTypeString() { return "DenseClip"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_FrameCount, "m_FrameCount");
        v.Field(m_CurveCount, "m_CurveCount");
        v.Field(m_SampleRate, "m_SampleRate");
        v.Field(m_BeginTime, "m_BeginTime");
        v.Array(m_SampleCount, m_SampleArray, "m_SampleArray");
    }
};

struct ConstantClip
{
    std::uint32_t m_Count = 0;
    OffsetPtr<float> data;

    static const char* GetTypeString() { return "ConstantClip"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Array(m_Count, data, "data");
    }
};

struct Clip
{
    StreamedClip m_StreamedClip;
    DenseClip m_DenseClip;
    ConstantClip m_ConstantClip;
    OffsetPtr<ValueArrayConstant> m_Binding; // names the curves; not read by sampling

    std::uint32_t GetCurveCount() const
    {
        return m_StreamedClip.curveCount + m_DenseClip.m_CurveCount + m_ConstantClip.m_Count;
    }

    static const char* GetTypeString() { return "Clip"; }
    template <class Visitor>
    void Transfer(Visitor& v)
    {
        v.Field(m_StreamedClip, "m_StreamedClip");
        v.Field(m_DenseClip, "m_DenseClip");
        v.Field(m_ConstantClip, "m_ConstantClip");
        v.Pointer(m_Binding, "m_Binding");
    }
};

// True when the dense samples cover frames × curves and every streamed key
// frame lies inside the stream and names a streamed curve.
bool IsClipConsistent(const Clip& clip);

struct StreamedCacheKey
{
    float time;
    float a, b, c, d;
};

struct ClipSampleCache
{
    StreamedCacheKey* keys = nullptr; // one per streamed curve
    std::uint32_t streamedCount = 0;
    float time;                       // read up to; −∞ when new
    std::uint32_t position = 0;       // bytes into the stream
    std::uint32_t constantCount = 0;
    std::uint32_t keysRead = 0;       // keys stored so far (for tests and profiling)
};

struct ClipCurveValues
{
    std::uint32_t count = 0;
    float* values = nullptr;
};

ClipSampleCache* CreateClipSampleCache(const Clip& clip, std::uint32_t totalCurveCount,
                                       kinemora::memory::Allocator& allocator);
void DestroyClipSampleCache(ClipSampleCache* cache, kinemora::memory::Allocator& allocator);
ClipCurveValues* CreateClipCurveValues(std::uint32_t count, kinemora::memory::Allocator& allocator);
void DestroyClipCurveValues(ClipCurveValues* values, kinemora::memory::Allocator& allocator);

// Every curve at time into output (at least the clip's curve count).
void SampleClip(const Clip& clip, ClipSampleCache& cache, float time, float* output);
float SampleClipCurve(const Clip& clip, ClipSampleCache& cache, float time, std::uint32_t curve);


} // namespace Orvex
