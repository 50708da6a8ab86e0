#pragma once

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"
#include "engine/shaders/BuiltinParamNames.h"

#include <cstdint>

namespace Orvex
{
// The values of every built-in vector and matrix parameter, indexed by the
// built-in name tables.
class BuiltinShaderParamValues
{
public:
    BuiltinShaderParamValues();

    const Vector4f& GetVector(int index) const { return m_Vectors[index]; }
    void SetVector(int index, const Vector4f& value) { m_Vectors[index] = value; }
    void SetVector(int index, float x, float y, float z, float w) { m_Vectors[index] = {x, y, z, w}; }
    void SetVector(int index, const ColorRGBAf& c) { m_Vectors[index] = {c.r, c.g, c.b, c.a}; }
    const Matrix4x4f& GetMatrix(int index) const { return m_Matrices[index]; }
    Matrix4x4f& GetWritableMatrix(int index) { return m_Matrices[index]; }
    void SetMatrix(int index, const Matrix4x4f& value) { m_Matrices[index] = value; }

private:
    Vector4f m_Vectors[kBuiltinVectorParamCount];
    Matrix4x4f m_Matrices[kBuiltinMatrixParamCount];
};

// Where a program reads one per-draw built-in.
struct BuiltinParameterSlot
{
    int32_t location = -1; // in a uniform block: its offset there
    int16_t rows = 0;      // for the vector slot: its column count
    int16_t columns = 0;
    int32_t constantBuffer = -1; // name ID of the block holding it, -1 none

    bool IsUsed() const { return location >= 0; }
};

enum
{
    kPerDrawVectorScaleSlot = kBuiltinPerDrawMatrixCount,
    kBuiltinParamSlotCount = kBuiltinPerDrawMatrixCount + 1,
};

// Slots 0-14 for the per-draw matrices, 15 for "orvex_Scale".
struct BuiltinShaderParamIndices
{
    BuiltinParameterSlot slots[kBuiltinParamSlotCount];
};

// Fill the slot of a per-draw built-in; false when `name` is none.
bool OfferPerDrawMatrixParam(BuiltinShaderParamIndices& indices, const char* name, int location, int rows, int columns,
                             int constantBuffer);
bool OfferPerDrawVectorParam(BuiltinShaderParamIndices& indices, const char* name, int location, int columns,
                             int constantBuffer);

} // namespace Orvex
