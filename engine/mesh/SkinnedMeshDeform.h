#pragma once

// The body of one skinning job: blend shapes applied by weight, then
// vertices moved by the blended bone matrices (1, 2 or 4 bones per vertex)
// into the destination. Runs on a job worker; it reads only its own record,
// the mesh's vertex, influence and blend-shape data, and writes only its
// destination and its own temporary block.

#include "engine/base/math/Matrix4x4.h"
#include "engine/mesh/MeshSkinData.h"

#include <cstdint>

namespace Orvex
{
struct SkinDeformInfo
{
    int bonesPerVertex = 0;           // 1, 2 or 4
    const void* influences = nullptr; // int32_t, BoneInfluence2 or BoneInfluence per vertex
    int boneCount = 0;                // 0: no bone transform
    const uint8_t* source = nullptr;  // the mesh's first stream
    uint8_t* destination = nullptr;   // same layout as the source
    uint32_t stride = 0;              // bytes per vertex of both
    uint32_t vertexCount = 0;
    int normalOffset = -1;              // within a vertex; -1 without normals
    int tangentOffset = -1;             // within a vertex; -1 without tangents
    Matrix4x4f* boneMatrices = nullptr; // in the block
    float* blendWeights = nullptr;      // in the block
    int activeBlendWeights = 0;
    const BlendShapeData* shapes = nullptr;
    void* block = nullptr;

    // One 64-byte aligned block: bone matrices, then blend weights.
    void AllocateBuffers(int boneMatrixCount, int weightCount);
    void FreeBuffers();
};

// Weights at or below this do nothing.
constexpr float kBlendShapeWeightEpsilon = 1e-4f;

// False when a bone index of the influences is outside the bone matrices
// (the destination is then left untouched).
bool DeformSkinnedMesh(const SkinDeformInfo& info);
// Source copied to destination plus the weighted deltas of the active channels.
void ApplyBlendShapes(const SkinDeformInfo& info, uint8_t* destination);

} // namespace Orvex
