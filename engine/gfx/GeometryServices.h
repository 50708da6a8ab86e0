#pragma once

// The seam through which the device reaches the mesh code it batches and
// skins. The meshes module fills it at its start; until then the null
// services write nothing, so batches and skinning jobs draw no vertices, and
// runs of the renderer batch list are drawn one renderer at a time.

#include "engine/base/math/Matrix4x4.h"
#include "engine/gfx/VertexData.h"

namespace Orvex
{
struct BatchInstance;
class ChannelAssigns;

// A mesh's vertex layout and data as a static batch reads them.
struct BatchVertexSource
{
    ChannelInfo channels[kShaderChannelCount];
    StreamInfo streams[kMaxVertexStreams];
    const uint8_t* data;  // owned by the mesh
    uint32_t vertexCount; // vertices in `data`
};

// One skinned mesh of a skinning pass. The device fills `destination`,
// `vertexCapacity` and `destinationStride` from the mapped target stream
// (or leaves them as the caller gave them when there is no target buffer).
struct SkinMeshInfo
{
    void* owner;                // the skinned-mesh code's own record
    uint8_t* destination;       // where the job writes skinned vertices
    uint32_t vertexCount;       // vertices the job writes
    uint32_t vertexCapacity;    // vertices `destination` holds
    uint32_t destinationStride; // bytes per written vertex
};

struct GeometryServices
{
    // Writes the channels of `channelMask` of vertices [first, first + count)
    // transformed by `matrix` (positions as points, normals and tangents as
    // directions) interleaved in channel order; returns the vertices written.
    uint32_t (*transformVerticesIntoBatch)(const BatchVertexSource& source, uint8_t* destination,
                                           const Matrix4x4f& matrix, uint32_t firstVertex, uint32_t vertexCount,
                                           uint32_t channelMask);
    // Writes a sprite's `vertexCount` vertices transformed by `matrix`: the
    // position, then the normal and tangent when asked, then its colour and
    // first texture coordinate. `sprite` is the sprite code's render data.
    void (*transformSpriteIntoBatch)(const void* sprite, uint8_t* destination, const Matrix4x4f& matrix,
                                     uint32_t vertexCount, bool hasNormals, bool hasTangents);
    // Draw a run of two or more batch-list entries of renderer kind 1 (mesh
    // renderers) or kind 4 through the device's batching slots, at most
    // kMaxDynamicBatchIndices indices per dynamic batch.
    void (*batchMeshRenderers)(const BatchInstance* entries, int count, const ChannelAssigns& channels);
    void (*batchRenderersKind4)(const BatchInstance* entries, int count, const ChannelAssigns& channels);
    // Skins one mesh into info.destination; runs on a job worker.
    void (*skinMesh)(SkinMeshInfo& info);
    // Completes one mesh after its job (or instead of it); main thread.
    void (*finishSkinnedMesh)(SkinMeshInfo& info);
};

// The modules' table: each module fills the entries it owns at start and
// puts the null entries (NullGeometryServices) back at shutdown, so modules
// start and stop in any order without restoring each other's tables.
GeometryServices& EditGeometryServices();
const GeometryServices& NullGeometryServices();

// Replaces the modules' table with a whole table of its own (tests, tools);
// null returns to the modules' table.
void SetGeometryServices(const GeometryServices* services);
const GeometryServices& GetGeometryServices();

} // namespace Orvex
