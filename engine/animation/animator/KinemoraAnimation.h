#pragma once

// What skinned renderers ask of an Animator without transform hierarchy:
// its skeleton's node indices for their bones' path hashes (once) and the
// bones' world matrices (every frame, directly or as a job). Before the
// first evaluation the matrices are those of the avatar's default pose
// placed at the animator's transform.

#include "engine/player/InstalledInterfaces.h"

namespace Orvex
{
struct SkeletonPose;

class KinemoraAnimation : public IAnimation
{
public:
    bool MapBoneNameHashes(Object& animator, const std::uint32_t* hashes, int count, std::int32_t* outIndices) override;
    bool GetWorldMatrices(Object& animator, const std::int32_t* indices, int count, Matrix4x4f* out) override;
    // The animator's evaluated world pose, or null (the renderer then asks GetWorldMatrices).
    void* GetSkinningJobHandle(Object& animator) override;
    void RunSkinningJob(void* handle, const std::int32_t* indices, const Matrix4x4f& root, int boneCount,
                        const Matrix4x4f* bindPoses, Matrix4x4f* out) override;
    void AddEventCallback(Object& animator, AnimatorEventCallback callback, void* userData) override;
    void RemoveEventCallback(Object& animator, AnimatorEventCallback callback, void* userData) override;
};

// World matrices (translation, normalised rotation, scale) of the pose's nodes at the indices.
void SkeletonPoseMatrices(const SkeletonPose& pose, const std::int32_t* indices, int count, Matrix4x4f* out);

// Installs the one instance while the Animator class is initialised.
void InstallKinemoraAnimation();
void RemoveKinemoraAnimation();

} // namespace Orvex
