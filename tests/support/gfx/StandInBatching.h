#pragma once

// Stand-ins for the mesh and sprite code that the device batches, for tests
// and benchmarks of the batching slots and the renderer batch list: a quad
// renderer with coloured vertices, and geometry services that transform
// position-and-colour vertices into a batch and batch runs of mesh
// renderers through one static batch.

#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GeometryServices.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
// Position (3 floats) and colour (4 bytes), the layout of every stand-in vertex.
struct StandInVertex
{
    float x, y, z;
    uint8_t rgba[4];
};

constexpr uint32_t kStandInChannelMask = (1u << kShaderChannelVertex) | (1u << kShaderChannelColor);

// The render data a stand-in sprite hands to the sprite batching routine.
struct StandInSprite
{
    std::vector<StandInVertex> vertices;
};

// A square of side `size` around the origin in one colour, as two triangles.
class StandInQuadRenderer final : public BatchableRenderer
{
public:
    StandInQuadRenderer(int kind, float size, const uint8_t rgba[4], int renderMode = 0);
    StandInQuadRenderer(const StandInQuadRenderer&) = delete;
    StandInQuadRenderer& operator=(const StandInQuadRenderer&) = delete;

    int GetBatchRendererKind() const override { return m_Kind; }
    int GetBatchRenderMode() const override { return m_RenderMode; }
    // Draws the quad from a dynamic-buffer chunk and counts the call.
    void RenderSubmesh(int submesh, const ChannelAssigns& channels) override;

    // Its vertices as the batching slots read a mesh.
    BatchVertexSource Source() const;
    static const uint16_t kIndices[6];

    int renderCalls = 0;
    int lastSubmesh = -1;
    Matrix4x4f lastWorldMatrix; // the device's world matrix when last drawn

private:
    int m_Kind;
    int m_RenderMode;
    StandInVertex m_Vertices[4];
};

// Fills the geometry services with the stand-ins (null restores them); the
// batch routines count the runs they were handed.
void InstallStandInGeometryServices();
struct StandInBatchRuns
{
    int meshRuns = 0;
    int kind4Runs = 0;
    int lastRunLength = 0;
};
StandInBatchRuns& GetStandInBatchRuns();

} // namespace Orvex
