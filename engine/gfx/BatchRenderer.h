#pragma once

// The renderer batch list: a render loop hands it each renderer's submesh in
// draw order, and runs of renderers of one kind drawn with one pass (the
// same channel assigns) go to that kind's batch routine together instead of
// one draw call each. Renderers that cannot join a batch are drawn at once.
// Main thread only; one list per render loop that batches.

#include "engine/base/DynamicArray.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/GpuProgram.h"

#include <cstdint>

namespace Orvex
{
class Mesh;

// Renderer kinds the batch list knows.
enum
{
    kRendererKindMesh = 1,     // mesh renderers
    kRendererKind4 = 4,        // batched like mesh renderers by their own routine
    kRendererKindParticle = 8, // particle renderers
};
// A particle renderer in this render mode is always drawn on its own.
constexpr int kParticleRenderModeUnbatched = 4;

// What the batch list and a kind's batch routine read of a renderer to place and draw it. A
// render loop copies it when it queues the renderer's draws (in memory order), so that drawing
// a sorted queue reaches the renderer only for the draw calls it makes one by one.
struct BatchDrawState
{
    Mesh* mesh = nullptr; // mesh kinds: the mesh to draw (null draws nothing)
    int32_t staticBatchKey = 0;
    uint8_t kind = 0;
    uint8_t renderMode = 0; // the particle renderer's render mode
};

// What the batch list needs of a renderer; the renderer base of the meshes
// code implements it.
class BatchableRenderer
{
public:
    virtual int GetBatchRendererKind() const = 0;
    // The particle renderer's render mode; other kinds answer 0.
    virtual int GetBatchRenderMode() const { return 0; }
    // Draws one submesh with the world matrix already set.
    virtual void RenderSubmesh(int submesh, const ChannelAssigns& channels) = 0;
    // The kind and render mode; mesh kinds add their mesh and static batch key.
    virtual BatchDrawState GetBatchDrawState()
    {
        BatchDrawState state;
        state.kind = static_cast<uint8_t>(GetBatchRendererKind());
        state.renderMode = static_cast<uint8_t>(GetBatchRenderMode());
        return state;
    }

protected:
    ~BatchableRenderer() = default;
};

// One entry of the list.
struct BatchInstance
{
    // The list appends one per renderer and fills every field: made without the zeroing a
    // value-initialised entry starts with.
    BatchInstance() {}
    BatchInstance(const Matrix4x4f& world, BatchableRenderer* batchable, Mesh* drawn, int32_t subset, int32_t type,
                  int32_t key)
        : matrix(world), renderer(batchable), mesh(drawn), submesh(subset), transformType(type), staticBatchKey(key)
    {
    }

    Matrix4x4f matrix; // object to world
    BatchableRenderer* renderer;
    Mesh* mesh; // from the renderer's draw state
    int32_t submesh;
    int32_t transformType;
    int32_t staticBatchKey; // from the renderer's draw state
};

class BatchRenderer
{
public:
    BatchRenderer();

    // `state` is the renderer's draw state, as a copy the caller keeps.
    void Add(BatchableRenderer& renderer, const BatchDrawState& state, int submesh, const ChannelAssigns& channels,
             const Matrix4x4f& matrix, int transformType)
    {
        // Most draws join the run in progress: that case inline.
        if (m_DeviceChecked && m_DeviceJoins && state.kind == m_RendererKind && KindJoins(state) &&
            channels == m_Channels)
            Append(renderer, state, submesh, matrix, transformType);
        else
            AddAnew(renderer, state, submesh, channels, matrix, transformType);
    }
    // Asks the renderer for its draw state.
    void Add(BatchableRenderer& renderer, int submesh, const ChannelAssigns& channels, const Matrix4x4f& matrix,
             int transformType)
    {
        Add(renderer, renderer.GetBatchDrawState(), submesh, channels, matrix, transformType);
    }
    // Draws what is collected and empties the list.
    void Flush();

    uint32_t GetPendingCount() const { return m_Entries.size(); }

private:
    static bool DeviceAndChannelsJoin(const ChannelAssigns& channels);
    static bool KindJoins(const BatchDrawState& state)
    {
        const int kind = state.kind;
        return kind == kRendererKindMesh || kind == kRendererKind4 ||
               (kind == kRendererKindParticle && state.renderMode != kParticleRenderModeUnbatched);
    }
    void AddAnew(BatchableRenderer& renderer, const BatchDrawState& state, int submesh, const ChannelAssigns& channels,
                 const Matrix4x4f& matrix, int transformType);
    // Filled in place: an entry made on the stack and then copied in is read back wider than it was
    // written, a stall on every entry.
    void Append(BatchableRenderer& renderer, const BatchDrawState& state, int submesh, const Matrix4x4f& matrix,
                int transformType)
    {
        BatchInstance& entry = m_Entries.push_back();
        entry.matrix = matrix;
        entry.renderer = &renderer;
        entry.mesh = state.mesh;
        entry.submesh = submesh;
        entry.transformType = transformType;
        entry.staticBatchKey = state.staticBatchKey;
    }

    DynamicArray<BatchInstance> m_Entries;
    ChannelAssigns m_Channels;
    int m_RendererKind = 0;
    bool m_DeviceChecked = false;
    bool m_DeviceJoins = false;
};

// Draws entries one at a time: their world matrix, then their submesh.
void DrawBatchInstancesOneByOne(const BatchInstance* entries, int count, const ChannelAssigns& channels);

} // namespace Orvex
