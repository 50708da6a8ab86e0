#pragma once

// An animator's controller values bound to the scene below its game object
// by path hash: which transform each transform binding drives, how many of
// the constant ones must still be written (those whose constant differs from
// the scene by 1e-5 or more), the float and object-reference values of the
// components there (material colours, lights, script fields, sprites), the
// scene's current values as defaults, and writing evaluated values back.
// A bound object that is destroyed leaves its slot empty, so later writes
// skip it.

#include "engine/animation/RuntimeMemory.h"
#include "engine/animation/controller/AnimationSetBindings.h"
#include "engine/animation/legacy/GenericValueBinding.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex
{
class Object;
class Transform;

struct TransformPathEntry
{
    std::uint32_t pathHash;
    Transform* transform;
};

struct ControllerBindings
{
    ControllerBindings() = default;
    // Stops watching the bound objects.
    ~ControllerBindings();
    ControllerBindings(const ControllerBindings&) = delete;
    ControllerBindings& operator=(const ControllerBindings&) = delete;

    // One per written transform binding (null where no transform has the path).
    std::vector<Transform*> transforms;
    // One per float and per object-reference binding of the set (kind 0: unbound).
    std::vector<BoundValue> floatValues;
    std::vector<BoundValue> pptrValues;
    std::int32_t writtenTransformCount = 0;
    bool constantTransformsTrimmed = false;
    std::int32_t rootIndex[3] = {-1, -1, -1}; // position, rotation, scale number of the root's bindings
    // Objects whose destruction clears the slots that name them.
    std::vector<Object*> watched;
};

// Depth first from root (root first, path hash 0), children in order.
void CollectTransformPathHashes(Transform& root, std::vector<TransformPathEntry>& entries);

// Number of transform bindings to write: the animated ones, plus constant
// ones up to the last whose constant differs from its transform's current
// value by 1e-5 or more (bindings without a transform are passed over).
std::int32_t TrimConstantTransformBindings(const AnimationSetBindings& set, const std::vector<Transform*>& transforms);

// Binds every transform, float and object-reference binding of the set on
// the first transform with its path, and watches the bound objects.
std::unique_ptr<ControllerBindings> CreateControllerBindingsFromHierarchy(const AnimationSetBindings& set,
                                                                          Transform& root, bool allowConstantTrimming);
// The scene's current values into defaults (laid out as the set's values):
// the bound transforms' local values, the bound floats and references.
void ReadBindingDefaults(const ControllerBindings& bindings, const AnimationSetBindings& set, ValueArray& defaults);
void WriteTransformValues(const ControllerBindings& bindings, const AnimationSetBindings& set,
                          const ValueArray& values, const Transform* skip);
bool HasRootTransformBindings(const ControllerBindings& bindings);
// Only the root's own channels.
void WriteRootTransformValues(const ControllerBindings& bindings, const AnimationSetBindings& set,
                              const ValueArray& values, Transform& root);
// Each changed component hears AwakeAfterLoad (mode 16) once per run of writes to it.
void SetGenericFloatValues(const ControllerBindings& bindings, const ValueArray& values);
void SetGenericPPtrValues(const ControllerBindings& bindings, const ValueArray& values);

} // namespace Orvex
