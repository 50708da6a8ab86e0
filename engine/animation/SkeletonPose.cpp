/*
 * Creates, copies and converts poses in which element i belongs to node i of a skeleton. The
 * whole-pose conversion is one forward loop, while the chain versions follow parent links from a
 * single node and touch just that chain. Going to global, a node needs its parent's finished
 * result, so the chain is recursed from the top down; going to local needs only globals that are
 * already there, so it loops upward. The rotation variants write q and leave t and s as they were.
 */
#include "engine/animation/SkeletonPose.h"

#include <algorithm>

namespace Orvex
{
SkeletonPose* CreateSkeletonPose(const Skeleton& skeleton, kinemora::memory::Allocator& allocator)
{
    SkeletonPose* pose = allocator.Construct<SkeletonPose>();
    // An empty skeleton still gets a pose record, with count 0 and a null array.
    if (!pose || skeleton.m_Count == 0)
        return pose;
    xform* elements = allocator.ConstructArray<xform>(skeleton.m_Count);
    if (!elements)
    {
        // The record is given back when the array fails, so a null result leaves nothing
        // allocated.
        allocator.Deallocate(pose);
        return nullptr;
    }
    pose->m_Count = skeleton.m_Count;
    pose->m_X = elements;
    return pose;
}

void DestroySkeletonPose(SkeletonPose* pose, kinemora::memory::Allocator& allocator)
{
    if (!pose)
        return;
    if (!pose->m_X.IsNull())
        allocator.Deallocate(pose->m_X.Get());
    allocator.Deallocate(pose);
}

void CopySkeletonPose(const SkeletonPose& source, SkeletonPose& destination)
{
    const std::uint32_t count = std::min(source.m_Count, destination.m_Count);
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    for (std::uint32_t i = 0; i < count; ++i)
        to[i] = from[i];
}

void CopySkeletonPoseRemapped(const SkeletonPose& source, SkeletonPose& destination, std::uint32_t count,
                              const std::int32_t* map)
{
    const xform* from = source.m_X.Get();
    xform* to = destination.m_X.Get();
    // Each of the first count map entries must be a valid destination index; a -1 is not filtered
    // here.
    for (std::uint32_t i = 0; i < count; ++i)
        to[map[i]] = from[i];
}

std::int32_t FindSkeletonNodeById(const Skeleton& skeleton, std::uint32_t id)
{
    const std::uint32_t* ids = skeleton.m_ID.Get();
    for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
        if (ids[i] == id)
            return static_cast<std::int32_t>(i);
    return -1;
}

void BuildSkeletonIndexMap(std::int32_t* map, const Skeleton& source, const Skeleton& target)
{
    const std::uint32_t* ids = source.m_ID.Get();
    // One linear search per source node, so the cost is the product of the two node counts.
    for (std::uint32_t i = 0; i < source.m_Count; ++i)
        map[i] = FindSkeletonNodeById(target, ids[i]);
}

void BuildReverseIndexMap(std::int32_t* out, const std::int32_t* map, std::uint32_t sourceCount, const Skeleton& target)
{
    std::fill(out, out + target.m_Count, -1);
    // For example, the map {2, -1, 2} with three target nodes gives {-1, -1, 2}: source 2
    // overwrites source 0.
    for (std::uint32_t i = 0; i < sourceCount; ++i)
        if (map[i] != -1)
            out[map[i]] = static_cast<std::int32_t>(i);
}

void LocalToGlobalPose(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global)
{
    if (skeleton.m_Count == 0)
        return;
    const xform* l = local.m_X.Get();
    xform* g = global.m_X.Get();
    const Node* nodes = skeleton.m_Node.Get();
    g[0] = l[0];
    // g[parent] has to be final when node i reads it, which holds because a parent's index is
    // lower than its child's.
    for (std::uint32_t i = 1; i < skeleton.m_Count; ++i)
        g[i] = XformMul(g[nodes[i].m_ParentId], l[i]);
}

namespace
{
// Parents first: the chain above n (up to stop) is recomputed before n.
template <class Step>
void WalkDown(const Skeleton& skeleton, std::int32_t n, std::int32_t stop, const Step& step)
{
    const std::int32_t parent = ParentOf(skeleton, n);
    // The recursion ends at stop or at the root. The stop node is itself recomputed, from whatever
    // its parent's global holds; if stop is not an ancestor, the walk reaches the root.
    if (parent != -1 && n != stop)
        WalkDown(skeleton, parent, stop, step);
    step(n, parent);
}
} // namespace

void LocalToGlobalChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global, std::int32_t index,
                        std::int32_t stop)
{
    const xform* l = local.m_X.Get();
    xform* g = global.m_X.Get();
    WalkDown(skeleton, index, stop,
             [&](std::int32_t n, std::int32_t parent) { g[n] = parent == -1 ? l[n] : XformMul(g[parent], l[n]); });
}

void LocalToGlobalRotationChain(const Skeleton& skeleton, const SkeletonPose& local, SkeletonPose& global,
                                std::int32_t index, std::int32_t stop)
{
    const xform* l = local.m_X.Get();
    xform* g = global.m_X.Get();
    WalkDown(skeleton, index, stop,
             [&](std::int32_t n, std::int32_t parent)
             { g[n].q = parent == -1 ? l[n].q : QuatNormalize(QuatMul(g[parent].q, l[n].q)); });
}

void GlobalToLocalChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local, std::int32_t index,
                        std::int32_t stop)
{
    const xform* g = global.m_X.Get();
    xform* l = local.m_X.Get();
    for (std::int32_t n = index; n != -1; n = ParentOf(skeleton, n))
    {
        // Walking upward reads a parent's global before that parent is converted, so the result
        // would be right even with both poses being the same one.
        const std::int32_t parent = ParentOf(skeleton, n);
        l[n] = parent == -1 ? g[n] : XformInvMul(g[parent], g[n]);
        if (n == stop)
            break;
    }
}

void GlobalToLocalRotationChain(const Skeleton& skeleton, const SkeletonPose& global, SkeletonPose& local,
                                std::int32_t index, std::int32_t stop)
{
    const xform* g = global.m_X.Get();
    xform* l = local.m_X.Get();
    for (std::int32_t n = index; n != -1; n = ParentOf(skeleton, n))
    {
        const std::int32_t parent = ParentOf(skeleton, n);
        l[n].q = parent == -1 ? g[n].q : QuatNormalize(QuatMul(QuatConj(g[parent].q), g[n].q));
        if (n == stop)
            break;
    }
}

} // namespace Orvex
