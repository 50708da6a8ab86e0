#pragma once

// Batched drawing of runs of mesh renderers that the renderer batch list
// collects (same pass, same renderer kind). Nodes of one static batch (one
// combined mesh, one transform type) go out as a single draw over the
// combined mesh's vertex buffer with their index ranges gathered; small
// meshes (at most 300 vertices and 900 vertex-channel products) are
// transformed on the CPU into one dynamic batch; everything else is drawn
// one node at a time. Main thread only.

#include "engine/gfx/GeometryServices.h"

#include <cstdint>

namespace Orvex
{
class BatchableRenderer;
class ChannelAssigns;
class Mesh;
struct BatchInstance;

constexpr uint32_t kMaxStaticBatchIndices = 0xC000;
constexpr uint32_t kMaxDynamicBatchMeshIndices = 32000;
constexpr uint32_t kMaxDynamicBatchVertices = 0x10000; // exclusive
constexpr uint32_t kMaxDynamicBatchSubMeshVertices = 300;
constexpr uint32_t kMaxDynamicBatchVertexChannels = 900;

// Draws a run of two or more mesh renderer nodes.
void RenderMeshRendererBatch(const BatchInstance* nodes, int count, const ChannelAssigns& channels);
// Small enough to transform on the CPU: vertex count within 300 and vertex
// count times the channels used within 900.
bool CanDynamicBatchMesh(const Mesh& mesh, uint32_t channelMask, uint32_t vertexCount);
// Writes the masked channels of vertices [first, first + count) interleaved
// in channel order in the device's generated formats, positions moved by the
// matrix and normals and tangents turned by it; returns the vertices written.
uint32_t TransformMeshVerticesIntoBatch(const BatchVertexSource& source, uint8_t* destination, const Matrix4x4f& matrix,
                                        uint32_t firstVertex, uint32_t vertexCount, uint32_t channelMask);

// Lets go of the dynamic batches kept to be drawn again.
void ClearKeptMeshBatches();
// Lets go of the batches kept under a renderer that goes away (its destruction).
void ForgetKeptMeshBatches(const BatchableRenderer& renderer);
// Whether batches are kept under the renderer at that address; only compared, so it may be gone.
bool HoldsKeptMeshBatches(const BatchableRenderer* renderer);

// Fill and withdraw the device's mesh batching slots (the mesh module's start and shutdown).
void InstallMeshBatching();
void RemoveMeshBatching();

} // namespace Orvex
