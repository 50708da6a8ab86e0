#pragma once

#include "engine/base/DynamicArray.h"
#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector4.h"
#include "engine/shaders/FastPropertyName.h"

#include <cstdint>

namespace Orvex
{
// Per-renderer property values that override a material's for the next
// draws without copying the material. The device takes a copy of the
// records and values before the renderer draws.
class CustomPropertyBlock
{
public:
    struct Property
    {
        int32_t name;             // FastPropertyName ID
        uint8_t rows;             // 1, or 4 for matrices
        uint8_t columns;          // 1 for floats and textures, 4 for vectors and matrices
        uint8_t textureDimension; // 0 unless a texture
        uint8_t spare;
        int32_t arrayCount;
        int32_t valueOffset; // index of the first value
    };
    static_assert(sizeof(Property) == 16);

    void AddProperty(FastPropertyName name, const float* values, int rows, int columns, int arrayCount);
    void AddFloat(FastPropertyName name, float value);
    void AddVector(FastPropertyName name, const Vector4f& value);
    void AddColor(FastPropertyName name, const ColorRGBAf& color);
    void AddMatrix(FastPropertyName name, const Matrix4x4f& matrix);
    void AddTexture(FastPropertyName name, int textureDimension, int32_t textureID);

    void SetComponent(FastPropertyName name, float value, int columns, int component);
    void SetFloat(FastPropertyName name, float value) { SetComponent(name, value, 1, 0); }
    void SetColorComponent(FastPropertyName name, float value, int columns, int component);

    // The values of the first record with this name and shape, or null.
    const float* FindProperty(FastPropertyName name, int rows, int columns) const;
    const float* GetFloat(FastPropertyName name) const { return FindProperty(name, 1, 1); }
    const float* GetVector(FastPropertyName name) const { return FindProperty(name, 1, 4); }
    bool GetColor(FastPropertyName name, ColorRGBAf& outColor) const;

    void Clear();
    bool IsEmpty() const { return m_Properties.empty(); }

    using PropertyArray = DynamicArray<Property>;
    using ValueArray = DynamicArray<float>;
    const PropertyArray& GetProperties() const { return m_Properties; }
    // Texture IDs are stored bit for bit in one value; see TextureIDFromValue.
    const ValueArray& GetValues() const { return m_Values; }
    static int32_t TextureIDFromValue(float value);

private:
    PropertyArray m_Properties{kMemDynamicArray};
    ValueArray m_Values{kMemDynamicArray};
};

} // namespace Orvex
