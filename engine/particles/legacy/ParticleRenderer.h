#pragma once

// Draws the particles of the legacy emitter on its game object: camera-facing
// squares (optionally sorted), stretched quads along the velocity, or
// horizontal and vertical axis quads, with a size cap relative to the view
// and a texture-sheet animation over each particle's life.

#include "engine/mesh/Renderer.h"
#include "engine/transfer/SerializeFlags.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class ParticleEmitter;

struct LegacyUVAnimation
{
    int32_t xTile = 1;
    int32_t yTile = 1;
    float cycles = 1.0f;

    static const char* GetTypeString() { return "UVAnimation"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(xTile, "x Tile", kMetaSettingsField);
        transfer.Transfer(yTile, "y Tile", kMetaSettingsField);
        transfer.Transfer(cycles, "cycles", kMetaSettingsField);
    }
};

// One corner as the dynamic buffer takes it: position, normal, colour, uv0.
struct LegacyParticleVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
};
static_assert(sizeof(LegacyParticleVertex) == 36);

enum LegacyParticleDrawMode : int32_t
{
    kLegacyBillboard = 0,
    kLegacyStretchedAhead = 1,
    kLegacySortedBillboard = 2,
    kLegacyStretchedBehind = 3,
    kLegacyHorizontal = 4,
    kLegacyVertical = 5,
};

class ParticleRenderer : public Renderer
{
    ORVEX_OBJECT_CLASS(ParticleRenderer, Renderer, kParticleRendererClassID)
public:
    ParticleRenderer(MemoryLabel label, ObjectCreationMode mode);

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;
    void Reset() override;
    void UpdateTransformInfo() override;
    void Render(int subsetIndex, const ChannelAssigns& channels) override;

    // The emitter's per-frame refresh: the bounds follow the particles.
    void RefreshFromEmitter();
    void BuildUVFrames();
    int GetUVFrameCount() const { return static_cast<int>(m_UVFrames.size()); }
    // Rectangle (u, v, width, height) of a sheet cell.
    const float* GetUVFrame(int i) const { return m_UVFrames[i].rect; }

    int32_t m_StretchParticles = kLegacyBillboard;
    float m_LengthScale = 2.0f;
    float m_VelocityScale = 0.0f;
    float m_MaxParticleSize = 0.25f;
    LegacyUVAnimation m_UVAnimation;
    float m_CameraVelocityScale = 0.0f;

private:
    struct UVFrame
    {
        float rect[4];
    };
    ParticleEmitter* FindEmitter() const;
    std::vector<UVFrame> m_UVFrames;
};

} // namespace Orvex
