#pragma once

// What one texture property of a property sheet holds: the bound texture and
// its dimension, tiling scale and offset, an optional texture matrix, the
// texgen mode and the default texture used while none is bound.

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/shaders/veltrace/ParseTree.h"

namespace Orvex::Veltrace
{
class PropertySheet;

// The facts of a texture object a property needs.
struct TextureDesc
{
    TextureID id = 0;
    int dimension = kTexDim2D;
    float width = 1, height = 1;
    float texelWidth = 1, texelHeight = 1;
    float uScale = 1, vScale = 1;
    float mipBias = 0;
};

extern const char* const kTextureDimensionNames[6];

struct TexturePropertyValue
{
    int32_t boundDimension = 2;
    int32_t propertyDimension = 2;
    TextureID textureID = 0;
    TextureID effectiveTextureID = 0;
    bool hasTexture = false;
    PropertySheet* ownerSheet = nullptr;
    Vector4f* scaleOffsetVector = nullptr;
    float texCoordScale[2] = {1, 1};
    float mipBias = 0;
    float matrix[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    int32_t matrixProperty = -1;
    float scaleOffset[4] = {1, 1, 0, 0};
    bool isIdentity = true;
    int32_t texGenMode = 0;
    int32_t defaultTextureName = -1;

    TexturePropertyValue() = default;
    explicit TexturePropertyValue(const TextureOptions& options);

    // Binds a texture (none: id 0); logs a dimension mismatch and keeps it.
    void SetTexture(const TextureDesc* texture, Vector4f* scaleOffsetVector);
    void SetScale(float x, float y);
    void SetOffset(float x, float y);
    void SetScaleOffsetComponent(int index, float value);
    void SetMatrix(const float m[16]);
    void SetTexGenMode(int mode) { texGenMode = mode; }
    // Binds a device texture that has no texture object (a camera's render
    // target): no dimension check, no scale-and-offset vector.
    void SetRawTexture(TextureID id, float uScale, float vScale);
    // SetTexture, then the texel-size vector (texel width, texel height,
    // width, height) into `outTexelSize` when given and into the device's
    // built-in vector `builtinIndex` unless it is -1.
    void SetFromTexture(const TextureDesc* texture, Vector4f* outTexelSize, int builtinIndex);
    void OnMipBiasChanged(float bias) { mipBias = bias; }
    void OnTexCoordScaleChanged(float u, float v);
    void MakeBindingData(int propertyName, int matrixOverride, const PropertySheet& sheet, TextureBindingData& out);
};

} // namespace Orvex::Veltrace
