#pragma once

// The serialized shape of a box in the terrain records: centre and extent.

#include "engine/base/math/geometry/AABB.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

namespace Orvex
{
struct TerrainBounds : AABB
{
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
