/*
 * Sets the starting values of the built-in parameters and records where a program reads each
 * per-draw built-in, matching by name.
 */
#include "engine/gfx/BuiltinShaderParams.h"

#include <cstring>

namespace Orvex
{
BuiltinShaderParamValues::BuiltinShaderParamValues()
{
    std::memset(m_Matrices, 0, sizeof(m_Matrices));
    for (int light = 0; light < 8; ++light)
        m_Vectors[kBuiltinLightPosition0 + light].x = 1.0f;
}

bool OfferPerDrawMatrixParam(BuiltinShaderParamIndices& indices, const char* name, int location, int rows, int columns,
                             int constantBuffer)
{
    int index = -1;
    // Without a match no slot is touched, so the caller can offer the name elsewhere.
    if (!LookupPerDrawMatrixParam(name, index))
        return false;
    indices.slots[index] = {location, static_cast<int16_t>(rows), static_cast<int16_t>(columns), constantBuffer};
    return true;
}

bool OfferPerDrawVectorParam(BuiltinShaderParamIndices& indices, const char* name, int location, int columns,
                             int constantBuffer)
{
    if (!IsPerDrawVectorParam(name))
        return false;
    // This slot keeps the column count in its rows field: 4 columns are stored as rows 4, columns
    // 0.
    indices.slots[kPerDrawVectorScaleSlot] = {location, static_cast<int16_t>(columns), 0, constantBuffer};
    return true;
}

} // namespace Orvex
