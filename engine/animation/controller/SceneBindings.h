#pragma once

// An animator's controller values bound to the transforms below its game
// object by path hash: which transform each transform binding drives, how
// many of the constant ones must still be written (those whose constant
// differs from the scene by 1e-5 or more), the scene's current values as
// defaults, and writing evaluated values back.

#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/controller/AnimationSetBindings.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Transform;

struct TransformPathEntry
{
    std::uint32_t pathHash;
    Transform* transform;
};

struct ControllerBindings
{
    // One per written transform binding (null where no transform has the path).
    std::vector<Transform*> transforms;
    std::int32_t writtenTransformCount = 0;
    bool constantTransformsTrimmed = false;
    std::int32_t rootIndex[3] = {-1, -1, -1}; // position, rotation, scale number of the root's bindings
};

// Depth first from root (root first, path hash 0), children in order.
void CollectTransformPathHashes(Transform& root, std::vector<TransformPathEntry>& entries);

// Number of transform bindings to write: the animated ones, plus constant
// ones up to the last whose constant differs from its transform's current
// value by 1e-5 or more (bindings without a transform are passed over).
std::int32_t TrimConstantTransformBindings(const AnimationSetBindings& set, const std::vector<Transform*>& transforms);

ControllerBindings CreateControllerBindingsFromHierarchy(const AnimationSetBindings& set, Transform& root,
                                                         bool allowConstantTrimming);
// The current local values of the bound transforms into defaults (laid out as the set's values).
void ReadTransformDefaults(const ControllerBindings& bindings, const AnimationSetBindings& set, ValueArray& defaults);
void WriteTransformValues(const ControllerBindings& bindings, const AnimationSetBindings& set,
                          const ValueArray& values, const Transform* skip);

} // namespace Orvex
