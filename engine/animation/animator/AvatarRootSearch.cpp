/*
 * Scores the transforms at and below an animator by how much of a skeleton they account for, and
 * returns the best one. CollectHierarchy flattens the tree into a list, and FindAvatarRoot walks
 * that list and scores each candidate either by hashes of whole paths or by the names of its
 * direct children. In the path case a raw CRC state is handed down the recursion, so a deeper path
 * extends the state of its parent by one name instead of being hashed again from the top.
 */
#include "engine/animation/animator/AvatarRootSearch.h"

#include "engine/animation/AnimationId.h"
#include "engine/animation/AvatarConstant.h"
#include "engine/core/scene/Transform.h"

#include <cstring>
#include <zlib.h>

namespace Orvex
{
namespace
{
// zlib works on the complemented register; the path state is the raw one.
std::uint32_t Feed(std::uint32_t state, const char* bytes, std::size_t length)
{
    // The empty state 0xFFFFFFFF goes in as 0, zlib's own start value, so ~state is the ordinary
    // CRC-32 of the bytes fed so far.
    return ~static_cast<std::uint32_t>(crc32(~state, reinterpret_cast<const Bytef*>(bytes), static_cast<uInt>(length)));
}
} // namespace

std::uint32_t AppendPathCrc(std::uint32_t state, const char* name)
{
    // A child "Spine" below "Hips" is hashed as "Hips/Spine", while "Hips" itself gets no leading
    // slash.
    if (state != kEmptyPathState)
        state = Feed(state, "/", 1);
    return Feed(state, name, std::strlen(name));
}

Transform* FindChildByPathHash(const Transform& transform, std::uint32_t parentState, std::uint32_t nodeId,
                               int startPosition, std::uint32_t& childState)
{
    const int count = transform.GetChildrenCount();
    for (int n = 0; n < count; ++n)
    {
        // The search wraps round: with 3 children and start position 2 it visits 2, 0, 1. With no
        // children the loop body is not entered, so there is no division by zero.
        Transform* child = transform.GetChild((startPosition + n) % count);
        if (!child)
            continue;
        const std::uint32_t state = AppendPathCrc(parentState, child->GetName());
        // Skeleton ids are finished CRCs, hence the complement. The caller gets the raw state,
        // which can be extended further, and childState is left alone when nothing matches.
        if (~state == nodeId)
        {
            childState = state;
            return child;
        }
    }
    return nullptr;
}

// Counts the matched descendants of parentNode. A node without a matching transform is not
// descended into, so its whole subtree adds nothing.
int CountPathMatches(const Transform& transform, const Skeleton& skeleton, std::uint32_t parentNode,
                     std::uint32_t parentState)
{
    if (parentNode >= skeleton.m_Count)
        return 0;
    int sum = 0;
    // Matches so far double as the start position for the next search. Starting k at parentNode
    // relies on children being stored after their parent.
    int matches = 0;
    // Children in the skeleton's order are found at the first try.
    for (std::uint32_t k = parentNode; k < skeleton.m_Count; ++k)
    {
        if (skeleton.m_Node[k].m_ParentId != static_cast<std::int32_t>(parentNode))
            continue;
        std::uint32_t childState = 0;
        if (Transform* child = FindChildByPathHash(transform, parentState, skeleton.m_ID[k], matches, childState))
        {
            sum += 1 + CountPathMatches(*child, skeleton, k, childState);
            ++matches;
        }
    }
    return sum;
}

// Counts pairs, so two children of the same name that match one node add 2. nameIds must hold
// m_Count entries.
int CountNameMatches(const Transform& transform, const Skeleton& skeleton, const std::uint32_t* nameIds)
{
    if (!nameIds)
        return 0;
    int count = 0;
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
    {
        const Transform* child = transform.GetChild(c);
        if (!child)
            continue;
        const std::uint32_t id = ComputeAnimationId(child->GetName());
        for (std::uint32_t i = 0; i < skeleton.m_Count; ++i)
            if (nameIds[i] == id)
                ++count;
    }
    return count;
}

void CollectHierarchy(Transform& transform, std::vector<Transform*>& list)
{
    list.push_back(&transform);
    for (int c = 0; c < transform.GetChildrenCount(); ++c)
        if (Transform* child = transform.GetChild(c))
            CollectHierarchy(*child, list);
}

Transform* FindAvatarRoot(const Skeleton& skeleton, const std::uint32_t* nameIds, Transform& transform,
                          bool hasTransformHierarchy)
{
    std::vector<Transform*> candidates;
    candidates.reserve(2 * static_cast<std::size_t>(skeleton.m_Count));
    CollectHierarchy(transform, candidates);
    Transform* best = nullptr;
    int bestScore = 0;
    for (std::size_t i = 0; i < candidates.size(); ++i)
    {
        Transform& candidate = *candidates[i];
        const int score = hasTransformHierarchy ? CountPathMatches(candidate, skeleton, 0, kEmptyPathState)
                                                : CountNameMatches(candidate, skeleton, nameIds);
        // A tie keeps the earlier candidate, and a score of 0 is not accepted. With 10 candidates
        // and a best score of 6, the loop ends after index 3, when 6 are left.
        if (score > bestScore)
        {
            best = &candidate;
            bestScore = score;
        }
        // No candidate left can beat the best any more.
        if (static_cast<std::size_t>(bestScore) >= candidates.size() - i - 1)
            break;
    }
    return best;
}

} // namespace Orvex
