#pragma once

// The serialized shape of the value types the terrain records carry: a box
// as centre and extent, a float colour as its four channels.

#include "engine/base/math/Color.h"
#include "engine/base/math/geometry/BoxHelpers.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/transfer/SerializeFlags.h"
#include "engine/transfer/SerializeTraits.h"

namespace Orvex
{
struct TerrainColor : ColorRGBAf
{
    TerrainColor() = default;
    TerrainColor(float r_, float g_, float b_, float a_) : ColorRGBAf{r_, g_, b_, a_} {}

    static const char* GetTypeString() { return "ColorRGBA"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.AddMetaFlag(kMetaCompactValue);
        transfer.Transfer(r, "r");
        transfer.Transfer(g, "g");
        transfer.Transfer(b, "b");
        transfer.Transfer(a, "a");
    }
};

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
