/*
 * Tells the transfer code how to stream vectors and quaternions: each specialisation names its
 * type, states that it holds no references and passes its components one by one to the transfer.
 * One Transfer body serves reading and writing alike, since data is a non-const reference and the
 * transfer object decides the direction.
 */
#pragma once

// Serialized form of the math value types: their components as floats.

#include "engine/base/math/Quaternion.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

namespace Orvex
{
template <>
struct SerializeTraits<Vector2f>
{
    static const char* GetTypeString() { return "Vector2f"; }
    static constexpr bool MayContainReferences() { return false; }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(Vector2f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        // The order of these calls and the names given make up the serialized layout, so changing
        // either affects data already written.
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
    }
};

template <>
struct SerializeTraits<Vector3f>
{
    static const char* GetTypeString() { return "Vector3f"; }
    static constexpr bool MayContainReferences() { return false; }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(Vector3f& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
    }
};

template <>
struct SerializeTraits<Quaternionf>
{
    static const char* GetTypeString() { return "Quaternionf"; }
    static constexpr bool MayContainReferences() { return false; }
    static constexpr bool kIsBasicType = false;
    template <class TransferFunction>
    static void Transfer(Quaternionf& data, TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        // The four components are passed as they are, with w last and no normalising after a read.
        transfer.Transfer(data.x, "x");
        transfer.Transfer(data.y, "y");
        transfer.Transfer(data.z, "z");
        transfer.Transfer(data.w, "w");
    }
};

} // namespace Orvex
