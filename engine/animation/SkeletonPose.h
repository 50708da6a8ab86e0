#pragma once

// Operations on skeleton poses: one xform per node, local (relative to the
// parent) or global (relative to the skeleton's root space). Creation,
// copies, index maps between skeletons by node identifier, and local/global
// conversion of whole poses and of single chains. Nothing here allocates
// except CreateSkeletonPose, and nothing checks its arguments: callers pass
// skeletons stored parents first and poses at least as long as the skeleton.

#include "engine/animation/AvatarConstant.h"
#include "engine/animation/BlobAllocator.h"

namespace Orvex
{
// The pose's record and array from allocator, elements identity; null when either allocation fails.
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, kinemora::memory::Allocator& allocator);
void DestroySkeletonPose(SkeletonPose* pose, kinemora::memory::Allocator& allocator);

// min(source count, destination count) elements from the start.
void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination);
// destination[map[i]] := source[i] for i < count.
void CopySkeletonPoseRemapped(const SkeletonPose& source, SkeletonPose& destination, std::uint32_t count,
                              const std::int32_t* map);

std::int32_t FindSkeletonNodeById(const Skeleton& skeleton, std::uint32_t id);
// map[i] := target node with source node i's identifier, or -1 (source count entries).
void BuildSkeletonIndexMap(std::int32_t* map, const Skeleton& source, const Skeleton& target);
// out[map[i]] := i over target count entries (-1 elsewhere); the later source node wins.
void BuildReverseIndexMap(std::int32_t* out, const std::int32_t* map, std::uint32_t sourceCount,
                          const Skeleton& target);

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global);
// Global xforms from stop down to index; the stop node's parent must already be global.
void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, std::int32_t index,
                        std::int32_t stop);
void LocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                std::int32_t index, std::int32_t stop);
// Local xforms from index up to and including stop.
void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, std::int32_t index,
                        std::int32_t stop);
void GlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                std::int32_t index, std::int32_t stop);

inline std::int32_t ParentOf(const Skeleton& skeleton, std::int32_t node)
{
    return skeleton.m_Node[node].m_ParentId;
}

} // namespace Orvex
