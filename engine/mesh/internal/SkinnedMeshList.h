#pragma once

// The renderers that the frame's skinning pass visits (visible, enabled,
// active), and the records one pass keeps while its jobs run.

#include "engine/base/math/Matrix4x4.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class SkinnedMeshRenderer;

std::vector<SkinnedMeshRenderer*>& SkinnedMeshesToSkin();

// Bone matrices an animator's job computes before the vertex jobs start.
struct AnimatorSkinJob
{
    void* handle = nullptr;
    const int32_t* skeletonIndices = nullptr;
    Matrix4x4f root;
    int boneCount = 0;
    const Matrix4x4f* bindPoses = nullptr;
    Matrix4x4f* out = nullptr;
};

// Fills the geometry services' skinning entries (the device's job bodies).
void InstallSkinningServices();
void RemoveSkinningServices();

} // namespace Orvex
