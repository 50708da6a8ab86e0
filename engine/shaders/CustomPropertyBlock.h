#pragma once

#include "engine/shaders/FastPropertyName.h"

#include <cstdint>
#include <vector>

// Per-renderer property values that override a material's for the next
// draws without copying the material. The device takes a copy of the
// records and values before the renderer draws.
class CustomPropertyBlock
{
public:
    struct Property
    {
        int32_t name;            // FastPropertyName ID
        uint8_t rows;            // 1, or 4 for matrices
        uint8_t columns;         // 1 for floats and textures, 4 for vectors and matrices
        uint8_t textureDimension; // 0 unless a texture
        uint8_t spare;
        int32_t arrayCount;
        int32_t valueOffset; // index of the first value
    };
    static_assert(sizeof(Property) == 16);

    void AddProperty(FastPropertyName name, const float* values, int rows, int columns, int arrayCount);
    void AddFloat(FastPropertyName name, float value);
    void AddVector(FastPropertyName name, const float value[4]);
    void AddColor(FastPropertyName name, const float rgba[4]);
    void AddMatrix(FastPropertyName name, const float matrix[16]);
    void AddTexture(FastPropertyName name, int textureDimension, int32_t textureID);

    void SetComponent(FastPropertyName name, float value, int columns, int component);
    void SetFloat(FastPropertyName name, float value) { SetComponent(name, value, 1, 0); }
    void SetColorComponent(FastPropertyName name, float value, int columns, int component);

    // The values of the first record with this name and shape, or null.
    const float* FindProperty(FastPropertyName name, int rows, int columns) const;
    const float* GetFloat(FastPropertyName name) const { return FindProperty(name, 1, 1); }
    const float* GetVector(FastPropertyName name) const { return FindProperty(name, 1, 4); }
    bool GetColor(FastPropertyName name, float outRgba[4]) const;

    void Clear();
    bool IsEmpty() const { return m_Properties.empty(); }

    const std::vector<Property>& GetProperties() const { return m_Properties; }
    // Texture IDs are stored bit for bit in one value; see TextureIDFromValue.
    const std::vector<float>& GetValues() const { return m_Values; }
    static int32_t TextureIDFromValue(float value);

private:
    std::vector<Property> m_Properties;
    std::vector<float> m_Values;
};
