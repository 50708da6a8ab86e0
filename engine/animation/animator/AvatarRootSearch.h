#pragma once

// Finds the transform that plays the avatar's root below an animator: the
// animator may sit above the rig, so the candidate whose descendants match
// the skeleton's node path hashes best wins (with no transform hierarchy,
// the one whose direct children match the node names best).

#include <cstdint>
#include <vector>

namespace Orvex
{
struct Skeleton;
class Transform;

// Running CRC-32 register over a path (not yet complemented).
constexpr std::uint32_t kEmptyPathState = 0xFFFFFFFFu;

// Feeds "/" (unless the state is empty) and the name into the state.
std::uint32_t AppendPathCrc(std::uint32_t state, const char* name);
// The first child, from start position on, whose path hash is nodeId.
Transform* FindChildByPathHash(const Transform& transform, std::uint32_t parentState, std::uint32_t nodeId,
                               int startPosition, std::uint32_t& childState);
int CountPathMatches(const Transform& transform, const Skeleton& skeleton, std::uint32_t parentNode,
                     std::uint32_t parentState);
int CountNameMatches(const Transform& transform, const Skeleton& skeleton, const std::uint32_t* nameIds);
// The transform, then each child's subtree in order.
void CollectHierarchy(Transform& transform, std::vector<Transform*>& list);
// Null when no candidate matches anything.
Transform* FindAvatarRoot(const Skeleton& skeleton, const std::uint32_t* nameIds, Transform& transform,
                          bool hasTransformHierarchy);

} // namespace Orvex
