/*
 * Serves skinned renderers with bone data from an Animator: path hashes become skeleton node
 * indices, and those indices then pick world matrices out of a skeleton pose. MapBoneNameHashes
 * has to come first, because GetWorldMatrices and RunSkinningJob work on the indices it writes.
 * The pose is the animator's evaluated one where it exists; otherwise GetWorldMatrices builds a
 * temporary pose. An object that is not an Animator yields false, null or no effect. One instance,
 * held by a file-level pointer, is registered as the engine's animation interface.
 */
#include "engine/animation/animator/KinemoraAnimation.h"

#include "engine/animation/SkeletonPose.h"
#include "engine/animation/animator/Animator.h"
#include "engine/animation/controller/Avatar.h"
#include "engine/base/Log.h"
#include "engine/core/scene/Transform.h"

namespace Orvex
{
namespace
{
Animator* AsAnimator(Object& object)
{
    return object.IsDerivedFrom(kAnimatorClassID) ? static_cast<Animator*>(&object) : nullptr;
}

Matrix4x4f XformMatrix(const xform& x)
{
    // A quaternion of other than unit length would distort the rotation part of the matrix.
    const float4 q = QuatNormalize(x.q);
    Matrix4x4f m;
    m.SetTRS(Vector3f(x.t.x, x.t.y, x.t.z), Quaternionf(q.x, q.y, q.z, q.w), Vector3f(x.s.x, x.s.y, x.s.z));
    return m;
}
} // namespace

void SkeletonPoseMatrices(const SkeletonPose& pose, const std::int32_t* indices, int count, Matrix4x4f* out)
{
    for (int i = 0; i < count; ++i)
    {
        const std::int32_t node = indices[i];
        // An index outside the pose, such as the -1 of an unmatched bone, gives identity, so out
        // is filled for all count entries.
        if (node >= 0 && static_cast<std::uint32_t>(node) < pose.m_Count)
            out[i] = XformMatrix(pose.m_X[node]);
        else
            out[i].SetIdentity();
    }
}

// Fails at the first hash without a node. By then the entries before it are mapped, its own is -1
// and the later ones are untouched, so the indices are complete only on true.
bool KinemoraAnimation::MapBoneNameHashes(Object& object, const std::uint32_t* hashes, int count,
                                          std::int32_t* outIndices)
{
    Animator* animator = AsAnimator(object);
    if (!animator || animator->GetHasTransformHierarchy())
        return false;
    const AvatarConstant* constant = animator->GetAvatarConstant();
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    if (!skeleton)
        return false;
    for (int i = 0; i < count; ++i)
    {
        outIndices[i] = -1;
        // The first node with the hash wins.
        for (std::uint32_t n = 0; n < skeleton->m_Count; ++n)
            if (skeleton->m_ID[n] == hashes[i])
            {
                outIndices[i] = static_cast<std::int32_t>(n);
                break;
            }
        if (outIndices[i] == -1)
        {
            Avatar* avatar = animator->GetAvatar();
            ErrorStringObject(LogFormat("The input bones do not match the skeleton of the Avatar(%s).\nPlease check "
                                        "if the Avatar is generated in optimized mode, or if the Avatar is valid for "
                                        "the attached SkinnedMeshRenderer.",
                                        avatar ? avatar->GetName() : "")
                                  .c_str(),
                              avatar ? avatar->GetInstanceID() : 0);
            return false;
        }
    }
    return true;
}

bool KinemoraAnimation::GetWorldMatrices(Object& object, const std::int32_t* indices, int count, Matrix4x4f* out)
{
    Animator* animator = AsAnimator(object);
    if (!animator)
        return false;
    if (const SkeletonPose* pose = animator->GetGlobalSkeletonPose())
    {
        SkeletonPoseMatrices(*pose, indices, count, out);
        return true;
    }
    const AvatarConstant* constant = animator->GetAvatarConstant();
    // The animator's own constant is preferred; the avatar asset stands in while that has no
    // skeleton.
    if (!constant || !constant->m_AvatarSkeleton.Get())
    {
        Avatar* avatar = animator->GetAvatar();
        constant = avatar ? avatar->GetAsset() : nullptr;
    }
    const Skeleton* skeleton = constant ? constant->m_AvatarSkeleton.Get() : nullptr;
    const SkeletonPose* defaultPose = constant ? constant->m_DefaultPose.Get() : nullptr;
    Transform* transform = animator->QueryTransform();
    if (!skeleton || !defaultPose || !transform)
        return false;
    // Not evaluated yet: the default pose, placed at the animator.
    kinemora::memory::KinemoraAllocator allocator;
    // The pose comes from the local allocator and must go back to the same one. There is no return
    // between here and the destroy call.
    SkeletonPose* pose = CreateSkeletonPose(*skeleton, allocator);
    if (!pose)
        return false;
    // Works on a copy, because the default pose belongs to the avatar's constant.
    CopySkeletonPose(*defaultPose, *pose);
    const Vector3f p = transform->GetPosition();
    const Quaternionf q = transform->GetRotation();
    const Vector3f s = transform->GetWorldScaleLossy();
    // The root node's default transform is replaced, not multiplied, by the animator's world
    // transform, so the global pass below carries the other nodes into world space.
    pose->m_X[0] = {{p.x, p.y, p.z, 0.0f}, {q.x, q.y, q.z, q.w}, {s.x, s.y, s.z, 1.0f}};
    LocalToGlobalPose(*skeleton, *pose, *pose);
    SkeletonPoseMatrices(*pose, indices, count, out);
    DestroySkeletonPose(pose, allocator);
    return true;
}

// The handle is a borrowed pointer to the animator's own pose. The caller frees nothing, and the
// pose has to stay alive until RunSkinningJob is done with it. The const_cast only fits the void*
// return type; the job casts back to const.
void* KinemoraAnimation::GetSkinningJobHandle(Object& object)
{
    Animator* animator = AsAnimator(object);
    return animator ? const_cast<SkeletonPose*>(animator->GetGlobalSkeletonPose()) : nullptr;
}

// The handle must not be null, since it is dereferenced at once.
void KinemoraAnimation::RunSkinningJob(void* handle, const std::int32_t* indices, const Matrix4x4f& root, int boneCount,
                                       const Matrix4x4f* bindPoses, Matrix4x4f* out)
{
    SkeletonPoseMatrices(*static_cast<const SkeletonPose*>(handle), indices, boneCount, out);
    // out holds the bones' world matrices at this point and is overwritten in place. Matrix
    // products do not commute, so the order root, bone, bind pose matters.
    for (int i = 0; i < boneCount; ++i)
        out[i] = root * out[i] * bindPoses[i];
}

void KinemoraAnimation::AddEventCallback(Object& object, AnimatorEventCallback callback, void* userData)
{
    if (Animator* animator = AsAnimator(object))
        animator->AddEventCallback(callback, userData);
}

void KinemoraAnimation::RemoveEventCallback(Object& object, AnimatorEventCallback callback, void* userData)
{
    if (Animator* animator = AsAnimator(object))
        animator->RemoveEventCallback(callback, userData);
}

namespace
{
// Owns the installed instance; null means not installed.
KinemoraAnimation* gInstalled = nullptr;
}

void InstallKinemoraAnimation()
{
    // A second install keeps the first instance.
    if (gInstalled)
        return;
    gInstalled = new KinemoraAnimation();
    SetIAnimation(gInstalled);
}

void RemoveKinemoraAnimation()
{
    // Another implementation may have been set since, and that one stays. The interface is cleared
    // before the delete so that it does not point at a dead object.
    if (GetIAnimation() == gInstalled)
        SetIAnimation(nullptr);
    delete gInstalled;
    gInstalled = nullptr;
}

} // namespace Orvex
