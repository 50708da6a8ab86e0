#pragma once

// The distinct generic bindings of all clips a controller plays, ordered,
// typed and numbered per value kind (transform channels that vary in some
// clip first, channels constant across every clip after them with their
// constant values as defaults), each clip's tables from set values to its
// curve numbers, and the runtime animation set that evaluation reads.

#include "engine/animation/legacy/ClipCurves.h"
#include "engine/animation/runtime/AnimationSet.h"
#include "engine/animation/runtime/ControllerConstant.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class AnimationClip;

struct TransformBinding
{
    std::uint32_t path;
    std::uint32_t attribute; // 1 position, 2 rotation, 3 scale
};

struct AnimationSetBindings
{
    std::vector<GenericBinding> floatBindings;
    std::vector<GenericBinding> pptrBindings;
    std::int32_t animatedTransformCount = 0; // leading transform bindings that vary in some clip
    std::vector<TransformBinding> transformBindings;
    std::vector<float> defaultValues; // 3 or 4 per constant transform binding, in order
    AnimationSetCore* set = nullptr;
};

// One clip as the builder reads it: its bindings in curve order, the number
// of its streamed and dense curves, its constant curve values, and the
// runtime form of its clip (null: the clip plays nothing).
struct ClipBindingSource
{
    const std::vector<GenericBinding>* bindings = nullptr;
    std::uint32_t variedCurveCount = 0;
    const float* constants = nullptr;
    std::uint32_t constantCount = 0;
    const ClipConstant* constant = nullptr;
    // Instance IDs of the objects its reference curves pick by sampled index.
    const std::vector<std::int32_t>* objectReferences = nullptr;
};

int GetBindingCurveCount(const GenericBinding& binding);
bool CompareGenericBindings(const GenericBinding& a, const GenericBinding& b);

// Null when the constant is null. All runtime records come from allocator.
AnimationSetBindings* BuildAnimationSetBindings(const ControllerConstant* constant,
                                                const std::vector<ClipBindingSource>& clips,
                                                kinemora::memory::Allocator& allocator);
void DestroyAnimationSetBindings(AnimationSetBindings* bindings, kinemora::memory::Allocator& allocator);

} // namespace Orvex
