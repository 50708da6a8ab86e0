#include "engine/gfx/DynamicVBO.h"

#include "engine/gfx/GfxDeviceTypes.h"

namespace Orvex
{
int DynamicVBO::TopologyOfKind(int kind)
{
    switch (kind)
    {
    case kDynamicChunkTriangleStrip:
    case kDynamicChunkIndexedStrip:
        return kPrimitiveTriangleStrip;
    case kDynamicChunkLines:
        return kPrimitiveLines;
    case kDynamicChunkPoints:
        return kPrimitivePoints;
    default:
        return kPrimitiveTriangles;
    }
}

} // namespace Orvex
