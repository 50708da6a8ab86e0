/*
 * Keeps the state of one texture property and turns it into the binding data the device takes. The
 * setters record the texture, the tiling and the matrix; MakeBindingData later resolves what is
 * still open and packs the result. textureID is the assigned texture, while effectiveTextureID is
 * what gets bound, possibly a default. The isIdentity flag is only ever cleared here, so it may be
 * false for a matrix that is in fact identity.
 */
#include "engine/shaders/veltrace/TexturePropertyValue.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderServices.h"

#include <cmath>
#include <cstring>

namespace Orvex::Veltrace
{
const char* const kTextureDimensionNames[6] = {"NONE", "1D", "2D", "3D", "cubemap", "any"};

namespace
{
const char* DimensionName(int dimension)
{
    return dimension >= 0 && dimension < 6 ? kTextureDimensionNames[dimension] : "NONE";
}

// The texture an empty property binds by its default name: the global
// texture of that name, or the built-in texture ("white", "bump" ...).
TextureID DefaultTextureID(int nameID, int* outDimension = nullptr)
{
    if (nameID == -1)
        return 0;
    // Without tag bits the ID is an ordinary property name, looked up in the global sheet. This
    // path leaves outDimension untouched; only the built-in path writes it.
    if ((static_cast<uint32_t>(nameID) & FastPropertyName::kTagMask) == 0)
    {
        const TexturePropertyValue* global = GetGlobalPropertySheet().FindTextureValue(nameID);
        return global ? global->textureID : 0;
    }
    if (!FastPropertyName::IsBuiltinTextureID(nameID))
        return 0;
    TextureDesc builtin;
    const auto getBuiltin = GetShaderServices().getBuiltinTexture;
    const int index = static_cast<int>(static_cast<uint32_t>(nameID) & FastPropertyName::kIndexMask);
    if (getBuiltin == nullptr || !getBuiltin(index, builtin))
        return 0;
    if (outDimension != nullptr)
        *outDimension = builtin.dimension;
    return builtin.id;
}
} // namespace

TexturePropertyValue::TexturePropertyValue(const TextureOptions& options)
{
    defaultTextureName =
        options.defaultTextureName.empty() ? -1 : FastPropertyName(options.defaultTextureName.c_str()).id;
    if (!options.matrixName.empty())
    {
        // The matrix will come from a named property whose content is unknown here, so it cannot
        // be flagged as identity.
        matrixProperty = FastPropertyName(options.matrixName.c_str()).id;
        isIdentity = false;
    }
    boundDimension = propertyDimension = options.dimension;
    texGenMode = options.texGenMode;
}

void TexturePropertyValue::SetTexture(const TextureDesc* texture, Vector4f* vector)
{
    scaleOffsetVector = vector;
    textureID = texture ? texture->id : 0;
    boundDimension = texture ? texture->dimension : 0;
    // Must follow the boundDimension assignment: with no texture that has just become 0, and a
    // built-in default replaces it with its own dimension.
    effectiveTextureID = textureID != 0 ? textureID : DefaultTextureID(defaultTextureName, &boundDimension);
    texCoordScale[0] = texCoordScale[1] = 1.0f;
    mipBias = 0.0f;
    hasTexture = texture != nullptr;
    if (texture)
    {
        texCoordScale[0] = texture->uScale;
        texCoordScale[1] = texture->vScale;
        mipBias = texture->mipBias;
        // Dimension 5 is "any" and accepts every texture. A mismatch is only logged, and the
        // texture stays bound.
        if (texture->dimension != propertyDimension && propertyDimension != 5)
            ErrorStringFormat("Error assigning %s texture to %s texture property: Dimensions must match",
                              DimensionName(texture->dimension), DimensionName(propertyDimension));
    }
}

void TexturePropertyValue::SetScale(float x, float y)
{
    // Values within a millionth of 1 snap to exactly 1. isIdentity is left alone, because an
    // offset or a custom matrix may still be in force.
    if (std::fabs(x - 1.0f) < 0.000001f && std::fabs(y - 1.0f) < 0.000001f)
    {
        scaleOffset[0] = scaleOffset[1] = 1.0f;
        matrix[0] = matrix[5] = 1.0f;
        return;
    }
    scaleOffset[0] = matrix[0] = x;
    scaleOffset[1] = matrix[5] = y;
    isIdentity = false;
}

void TexturePropertyValue::SetOffset(float x, float y)
{
    if (std::fabs(x) < 0.000001f && std::fabs(y) < 0.000001f)
    {
        scaleOffset[2] = scaleOffset[3] = 0.0f;
        matrix[12] = matrix[13] = 0.0f;
        return;
    }
    // The offset goes to cells 12 and 13, the translation of a column-major matrix; the scale sits
    // on the diagonal at 0 and 5.
    scaleOffset[2] = matrix[12] = x;
    scaleOffset[3] = matrix[13] = y;
    isIdentity = false;
}

// Indices 0 and 1 are the scale, 2 and 3 the offset; others are ignored. All four matrix cells are
// rewritten from scaleOffset, so this also overwrites those cells of a matrix given to SetMatrix.
void TexturePropertyValue::SetScaleOffsetComponent(int index, float value)
{
    if (index < 0 || index > 3)
        return;
    isIdentity = false;
    scaleOffset[index] = value;
    matrix[0] = scaleOffset[0];
    matrix[5] = scaleOffset[1];
    matrix[12] = scaleOffset[2];
    matrix[13] = scaleOffset[3];
}

void TexturePropertyValue::SetMatrix(const float m[16])
{
    // MakeBindingData prefers a named matrix to the stored one, so the name must go or this matrix
    // would never be used.
    matrixProperty = -1;
    std::memcpy(matrix, m, sizeof(matrix));
    isIdentity = false;
}

void TexturePropertyValue::SetRawTexture(TextureID id, float uScale, float vScale)
{
    // No texture object stands behind the ID any more.
    textureID = 0;
    // Set directly, so that a non-zero ID keeps MakeBindingData from substituting the default
    // texture; with 0 the default is looked up at binding time.
    effectiveTextureID = id;
    hasTexture = id != 0;
    mipBias = 0.0f;
    texCoordScale[0] = uScale;
    texCoordScale[1] = vScale;
    scaleOffsetVector = nullptr;
}

void TexturePropertyValue::SetFromTexture(const TextureDesc* texture, Vector4f* outTexelSize, int builtinIndex)
{
    // Passes the current vector back in, since SetTexture would otherwise replace it.
    SetTexture(texture, scaleOffsetVector);
    const Vector4f texelSize = texture ? Vector4f(texture->texelWidth, texture->texelHeight, texture->width,
                                                  texture->height)
                                       : Vector4f(1, 1, 1, 1);
    if (outTexelSize != nullptr)
        *outTexelSize = texelSize;
    if (builtinIndex != -1)
        if (GfxDevice* device = GetGfxDevice())
            device->GetBuiltinParamValues().SetVector(builtinIndex, texelSize);
}

void TexturePropertyValue::OnTexCoordScaleChanged(float u, float v)
{
    texCoordScale[0] = u;
    texCoordScale[1] = v;
    // Only the scale is multiplied: u = 0.5 with a tiling of 2 stores 1, and the offset is stored
    // as it is.
    if (scaleOffsetVector)
        *scaleOffsetVector = {u * scaleOffset[0], v * scaleOffset[1], scaleOffset[2], scaleOffset[3]};
}

void TexturePropertyValue::MakeBindingData(int propertyName, int matrixOverride, const PropertySheet& sheet,
                                           TextureBindingData& out)
{
    std::memset(&out, 0, sizeof(out));
    // The textures module may make its built-ins after the material was built.
    if (textureID == 0 && effectiveTextureID == 0)
        effectiveTextureID = DefaultTextureID(defaultTextureName, &boundDimension);
    // Last resort, chosen by the property's dimension. The ID is stored in this object, so later
    // calls reuse it. An unset or "any" bound dimension is sent as 2.
    if (effectiveTextureID == 0)
    {
        if (const auto getDefault = GetShaderServices().getDefaultTextureIDForDimension)
            effectiveTextureID = getDefault(propertyDimension);
        if (boundDimension == 0 || boundDimension == 5)
            boundDimension = 2;
    }
    out.textureID = effectiveTextureID;
    out.reserved = propertyName;
    out.bias = mipBias;
    // Dimension in bits 0 to 3, texgen mode in bits 4 to 7: dimension 2 with mode 3 gives 0x32, or
    // 0x132 once the identity bit is added below.
    out.flags = static_cast<uint16_t>((boundDimension & 0xF) | (texGenMode & 0xF) << 4);
    bool identity = false;
    int count = 0;
    // The matrix source is picked in order: the caller's override, the property's named matrix,
    // then the stored matrix. Only the stored one can count as identity. A named lookup must yield
    // 16 floats, as all are copied.
    if (matrixOverride == -1)
    {
        if (matrixProperty != -1)
            std::memcpy(out.matrix, PropertySheet::LookupFloatArray(&sheet, matrixProperty, 16, &count),
                        sizeof(out.matrix));
        else
            std::memcpy(out.matrix, matrix, sizeof(out.matrix));
        identity = matrixProperty == -1 && isIdentity;
    }
    else
    {
        std::memcpy(out.matrix, PropertySheet::LookupFloatArray(&sheet, matrixOverride, 16, &count),
                    sizeof(out.matrix));
    }
    if (texCoordScale[0] != 1.0f || texCoordScale[1] != 1.0f)
    {
        // Scales the x and y rows across all four columns, so the translation shrinks too: u = 0.5
        // turns an offset of 0.2 in cell 12 into 0.1.
        for (int i = 0; i < 4; ++i)
        {
            out.matrix[i * 4] *= texCoordScale[0];
            out.matrix[i * 4 + 1] *= texCoordScale[1];
        }
        identity = false;
    }
    if (identity)
        out.flags |= 0x100;
}

} // namespace Orvex::Veltrace
