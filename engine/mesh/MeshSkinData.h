#pragma once

// The per-vertex skin and blend-shape records a mesh carries, in the shape
// they are stored in files: bone influences (four weights and bone indices
// per vertex, a weight of 0 or less meaning none), and blend shapes as delta
// vertices cut into frames, frames grouped into named channels, each frame
// with the channel weight at which it applies fully.

#include "engine/base/math/Vector3.h"
#include "engine/core/object/MathSerializeTraits.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
struct alignas(16) BoneInfluence
{
    float weight[4] = {};
    int32_t boneIndex[4] = {};
    static const char* GetTypeString() { return "BoneInfluence"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        static const char* const kWeights[4] = {"weight[0]", "weight[1]", "weight[2]", "weight[3]"};
        static const char* const kBones[4] = {"boneIndex[0]", "boneIndex[1]", "boneIndex[2]", "boneIndex[3]"};
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(weight[i], kWeights[i]);
        for (int i = 0; i < 4; ++i)
            transfer.Transfer(boneIndex[i], kBones[i]);
    }
};

// The two strongest influences of a vertex, renormalised; the layout the
// two-bone skinning kernels read.
struct BoneInfluence2
{
    float weight[2] = {};
    int32_t boneIndex[2] = {};
};

// 40 bytes: the deltas of one vertex in one frame.
struct BlendShapeVertex
{
    Vector3f vertex{0, 0, 0}, normal{0, 0, 0}, tangent{0, 0, 0};
    uint32_t index = 0; // the vertex the deltas apply to
    static const char* GetTypeString() { return "BlendShapeVertex"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertex, "vertex");
        transfer.Transfer(normal, "normal");
        transfer.Transfer(tangent, "tangent");
        transfer.Transfer(index, "index");
    }
};

// One frame: a range of BlendShapeData::vertices.
struct MeshBlendShape
{
    uint32_t firstVertex = 0, vertexCount = 0;
    bool hasNormals = false, hasTangents = false;
    static const char* GetTypeString() { return "MeshBlendShape"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(firstVertex, "firstVertex");
        transfer.Transfer(vertexCount, "vertexCount");
        transfer.Transfer(hasNormals, "hasNormals");
        transfer.Transfer(hasTangents, "hasTangents");
        transfer.Align();
    }
};

// One blend shape: a range of frames (and of fullWeights).
struct MeshBlendShapeChannel
{
    std::string name;
    uint32_t nameHash = 0;
    int32_t frameIndex = 0, frameCount = 0;
    static const char* GetTypeString() { return "MeshBlendShapeChannel"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(name, "name");
        transfer.Transfer(nameHash, "nameHash");
        transfer.Transfer(frameIndex, "frameIndex");
        transfer.Transfer(frameCount, "frameCount");
    }
};

struct BlendShapeData
{
    std::vector<BlendShapeVertex> vertices;
    std::vector<MeshBlendShape> shapes;
    std::vector<MeshBlendShapeChannel> channels;
    std::vector<float> fullWeights; // parallel to shapes
    static const char* GetTypeString() { return "BlendShapeData"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(vertices, "vertices");
        transfer.Transfer(shapes, "shapes");
        transfer.Transfer(channels, "channels");
        transfer.Transfer(fullWeights, "fullWeights");
    }
    void Clear()
    {
        vertices.clear();
        shapes.clear();
        channels.clear();
        fullWeights.clear();
    }
    // False when a channel's frames or a frame's vertices lie outside their arrays.
    bool IsConsistent(uint32_t vertexCount) const;
};

} // namespace Orvex
