#pragma once

// A ribbon behind a moving game object: the world positions its transform
// passed through, each kept for a while, drawn as a camera-facing strip
// whose width and colour run from the object to the oldest point.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/mesh/Renderer.h"

#include <cstdint>
#include <deque>

namespace Orvex
{
// One strip vertex: camera-space position, colour, texture coordinate.
struct TrailVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(TrailVertex) == 24);

// Five colours from the object (0) to the oldest point (4).
struct TrailColors
{
    ColorRGBA32 m_Color[5];

    static const char* GetTypeString() { return "Gradient"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kNames[5] = {"m_Color[0]", "m_Color[1]", "m_Color[2]", "m_Color[3]", "m_Color[4]"};
        for (int k = 0; k < 5; ++k)
            transfer.Transfer(m_Color[k], kNames[k]);
    }
};

// The colour at t in [0, 1] of the five-colour table, in fixed point.
ColorRGBA32 EvaluateTrailColor(const ColorRGBA32 (&colors)[5], float t);

// Two vertices per point (newest first) in camera space under view; grows
// [boundsMin, boundsMax] by the world points.
void BuildTrailStrip(TrailVertex* out, const Vector3f* points, int n, const Matrix4x4f& view, float startWidth,
                     float endWidth, const ColorRGBA32 (&colors)[5], Vector3f& boundsMin, Vector3f& boundsMax);

class TrailRenderer : public Renderer
{
    ORVEX_OBJECT_CLASS(TrailRenderer, Renderer, kTrailRendererClassID)
public:
    TrailRenderer(MemoryLabel label, ObjectCreationMode mode);
    ~TrailRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static void InitializeClass();

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void Deactivate(DeactivateOperation operation) override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // Ages and adds points at time t (seconds); may destroy the game object.
    void UpdateTrail(float t);
    // Every active trail, once per frame.
    static void UpdateAll(float t);

    int GetPointCount() const { return static_cast<int>(m_Points.size()); }
    const Vector3f& GetPoint(int i) const { return m_Points[i]; } // newest first
    void SetTime(float seconds) { m_Time = seconds; }
    void SetMinVertexDistance(float distance) { m_MinVertexDistance = distance; }
    void SetWidths(float start, float end)
    {
        m_StartWidth = start;
        m_EndWidth = end;
    }
    void SetColor(int index, ColorRGBA32 color) { m_Colors.m_Color[index] = color; }
    void SetAutodestruct(bool on) { m_Autodestruct = on; }
    const Vector3f& GetBoundsMin() const { return m_BoundsMin; }
    const Vector3f& GetBoundsMax() const { return m_BoundsMax; }

private:
    void OnTransformChanged(MessageData& data);
    void Register(bool active);
    void GrowBounds(const Vector3f& lo, const Vector3f& hi);

    bool m_Moved = false;
    bool m_HadTrail = false;
    bool m_Listed = false;
    std::deque<Vector3f> m_Points; // newest first
    std::deque<float> m_PointTimes;
    Vector3f m_BoundsMin{0, 0, 0};
    Vector3f m_BoundsMax{0, 0, 0};
    TrailColors m_Colors;
    float m_Time = 0.0f;
    float m_StartWidth = 1.0f;
    float m_EndWidth = 1.0f;
    float m_MinVertexDistance = 0.0f;
    bool m_Autodestruct = false;
};

} // namespace Orvex
