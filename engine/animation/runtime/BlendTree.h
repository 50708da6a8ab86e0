#pragma once

// Blend tree evaluation: from the parameter values, the weight of every
// leaf (1D, simple directional, freeform directional and freeform cartesian
// 2D nodes), the list of weighted leaves and the tree's length. Evaluation
// allocates nothing: the scratch and the leaf output are sized beforehand
// for the largest tree.

#include "engine/animation/BlobAllocator.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>

namespace Orvex
{
struct AnimationSetClip;

struct BlendTreeArguments
{
    const ValueArrayConstant* values = nullptr; // the parameters
    const ValueArray* parameters = nullptr;
};

struct BlendTreeLeaf
{
    float weight;
    std::int32_t clipID; // -1 ends the list
    std::uint8_t reverse;
    std::uint8_t mirror;
    float cycleOffset;
};

struct BlendTreeLeafResult
{
    BlendTreeLeaf* leaves = nullptr;
    std::uint32_t capacity = 0;
    float length = 0.0f;
};

struct BlendTreeScratch
{
    float* nodeWeights = nullptr;  // per node
    float* childWeights = nullptr; // per child
    float* angles = nullptr;       // per child (freeform directional)
    float2* points = nullptr;    // per child
};

BlendTreeLeafResult* CreateBlendTreeLeafResult(std::uint32_t capacity, kinemora::memory::Allocator& allocator);
void DestroyBlendTreeLeafResult(BlendTreeLeafResult* result, kinemora::memory::Allocator& allocator);
BlendTreeScratch* CreateBlendTreeScratch(std::uint32_t nodeCount, kinemora::memory::Allocator& allocator);
void DestroyBlendTreeScratch(BlendTreeScratch* scratch, kinemora::memory::Allocator& allocator);

// clips: the animation set's clip table, indexed by leafIndexOffset + leaf
// number (null: every leaf has length 0).
void EvaluateBlendTree(const BlendTreeConstant& tree, const BlendTreeArguments& input, BlendTreeLeafResult& output,
                       BlendTreeScratch& scratch, const AnimationSetClip* clips, std::uint32_t clipCount,
                       std::uint32_t leafIndexOffset);
void ComputeBlendNodeWeights(const BlendTreeNodeConstant& node, BlendTreeScratch& scratch, float* childWeights,
                             float x, float y);

std::uint32_t GetBlendTreeLeafCount(const BlendTreeConstant& tree);
void GetBlendTreeLeafClipIDs(const BlendTreeConstant& tree, std::uint32_t* ids);
// The most leaves that can carry weight at once.
std::uint32_t GetMaxActiveLeafCount(const BlendTreeConstant& tree);

// A one-node tree playing clipID at its own length.
BlendTreeConstant* CreateSingleClipBlendTree(std::uint32_t clipID, kinemora::memory::Allocator& allocator);

} // namespace Orvex
