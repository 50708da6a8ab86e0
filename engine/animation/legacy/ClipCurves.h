/*
 * Describes each record to a transfer object through one templated Transfer method, so the same
 * field list serves whichever kind of transfer is passed in. The strings and the order of the
 * calls make up the serialized layout, not the C++ member names or their declaration order. The
 * rotation, position, scale and float records pass their curve through TransferClipCurve, which
 * gives it a versioned node of its own. kMayContainReferences is true for the records that hold a
 * PPtr, directly or in a list, and has to follow when such a field is added.
 */
#pragma once

// The curve records an animation clip stores: rotation, position and scale
// curves of transforms by path, float and object-reference curves of any
// component field, the generic bindings of the animator's muscle clip and the
// clip's bounds. Each record's `hash` is a cache for the curve binding and is
// never serialized (0 until first computed).

#include "engine/base/math/AnimationCurve.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/object/PPtr.h"
#include "engine/scripting/MonoScript.h"
#include "engine/transfer/SerializeFlags.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
// An AnimationCurve written as its own node (version 2).
template <class T>
struct ClipCurveNode
{
    // A reference, not a copy, so that reading through the node fills the record's own curve. The
    // node must not outlive that record.
    AnimationCurve<T>& curve;
    static const char* GetTypeString() { return "AnimationCurve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The version is set on this node before the curve's fields go through, which keeps it
        // apart from the version of the record around it.
        transfer.SetVersion(2);
        curve.Transfer(transfer);
    }
};

// The node lives on the stack for just this call. Records use this helper instead of transferring
// the curve directly, so that the name and version stay the same for each of them.
template <class T, class TransferFunction>
void TransferClipCurve(AnimationCurve<T>& curve, TransferFunction& transfer)
{
    ClipCurveNode<T> node{curve};
    transfer.Transfer(node, "curve");
}

struct QuaternionCurve
{
    std::string path;
    AnimationCurveQuat curve;
    std::uint32_t hash = 0;

    static const char* GetTypeString() { return "QuaternionCurve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // The curve goes before the path although it is declared after it; swapping the calls
        // would change the layout of stored clips.
        TransferClipCurve(curve, transfer);
        transfer.Transfer(path, "path");
    }
};

struct Vector3Curve
{
    std::string path;
    AnimationCurveVec3 curve;
    std::uint32_t hash = 0;

    static const char* GetTypeString() { return "Vector3Curve"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferClipCurve(curve, transfer);
        transfer.Transfer(path, "path");
    }
};

// The target field is named by path, class and attribute, with script as a further reference. That
// reference makes kMayContainReferences true here, unlike in the two transform records above.
struct FloatCurve
{
    std::string path;
    std::string attribute;
    std::int32_t classID = 0;
    PPtr<MonoScript> script;
    AnimationCurveFloat curve;
    std::uint32_t hash = 0;

    static const char* GetTypeString() { return "FloatCurve"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        TransferClipCurve(curve, transfer);
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script", kMetaInternalField);
    }
};

// An object reference cannot be interpolated like a number, so a key has just a time and a value,
// without tangents.
struct PPtrKeyframe
{
    float time = 0;
    PPtr<Object> value;

    static const char* GetTypeString() { return "PPtrKeyframe"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(value, "value", kMetaInternalField);
    }
};

struct PPtrCurve
{
    std::string path;
    std::string attribute;
    std::int32_t classID = 0;
    PPtr<MonoScript> script;
    std::vector<PPtrKeyframe> curve;

    static const char* GetTypeString() { return "PPtrCurve"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        // A plain vector of keys, so it is transferred directly and without the version 2 node
        // that the other curve records use.
        transfer.Transfer(curve, "curve");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(path, "path");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(script, "script", kMetaInternalField);
    }
};

// One channel of the animator's muscle clip; 20 bytes serialized.
struct GenericBinding
{
    // The fields add up to the 20 bytes without padding: 4 + 4 for the two hashes, 8 for the
    // reference, then 2 + 1 + 1. Changing a width or adding a field breaks that size.
    std::uint32_t path = 0;      // CRC-32 of the transform path
    std::uint32_t attribute = 0; // CRC-32 of the field path, or a handler's code
    PPtr<Object> script;
    std::uint16_t classID = 0;
    std::uint8_t customType = 0; // 0: none
    std::uint8_t isPPtrCurve = 0;

    static const char* GetTypeString() { return "GenericBinding"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(path, "path");
        transfer.Transfer(attribute, "attribute");
        transfer.Transfer(script, "script");
        transfer.Transfer(classID, "classID");
        transfer.Transfer(customType, "customType");
        transfer.Transfer(isPPtrCurve, "isPPtrCurve");
    }
};

// Both lists carry object references, the first through the script of each binding, so the flag
// below has to be true for them to be found.
struct AnimationClipBindingConstant
{
    std::vector<GenericBinding> genericBindings;
    std::vector<PPtr<Object>> pptrCurveMapping;

    static const char* GetTypeString() { return "AnimationClipBindingConstant"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(genericBindings, "genericBindings");
        transfer.Transfer(pptrCurveMapping, "pptrCurveMapping");
    }
};

struct ClipBounds
{
    Vector3f m_Center{0, 0, 0};
    Vector3f m_Extent{0, 0, 0};

    // The serialized type name differs from the C++ one; stored data knows this record by the
    // string.
    static const char* GetTypeString() { return "AABB"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(m_Center, "m_Center");
        transfer.Transfer(m_Extent, "m_Extent");
    }
};

} // namespace Orvex
