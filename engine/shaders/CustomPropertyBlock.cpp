/*
 * Stores property overrides as two parallel arrays: fixed-size records, and one flat run of floats
 * that the records point into by offset. The Add functions funnel into AddProperty, which appends
 * without looking for an earlier record of the same name. SetComponent instead edits the first
 * record with that name and appends only when there is none. Colours are converted to linear on
 * the way in and back to gamma in GetColor, but only while the active colour space is linear.
 */
#include "engine/shaders/CustomPropertyBlock.h"

#include "engine/base/Log.h"
#include "engine/shaders/ColorSpace.h"

#include <bit>
#include <cstring>

namespace Orvex
{
namespace
{

// Converts at the moment of storing; a later change of colour space doesn't touch values already
// in the block. In linear space 0.5 is stored as about 0.214.
float ToStoredColor(float value)
{
    return GetActiveColorSpace() == kColorSpaceLinear ? GammaToLinearSpace(value) : value;
}

} // namespace

void CustomPropertyBlock::AddProperty(FastPropertyName name, const float* values, int rows, int columns, int arrayCount)
{
    Property property{};
    property.name = name.id;
    property.rows = static_cast<uint8_t>(rows);
    property.columns = static_cast<uint8_t>(columns);
    property.arrayCount = arrayCount;
    // Offsets are indices rather than pointers, so they stay right when the value array grows.
    // After a float and a vector, the next record starts at 5.
    property.valueOffset = static_cast<int32_t>(m_Values.size());
    m_Properties.push_back(property);
    const int count = rows * columns * arrayCount;
    if (count <= 0)
        return;
    const uint32_t offset = m_Values.size();
    m_Values.resize(offset + static_cast<uint32_t>(count));
    std::memcpy(m_Values.data() + offset, values, sizeof(float) * static_cast<size_t>(count));
}

void CustomPropertyBlock::AddFloat(FastPropertyName name, float value)
{
    AddProperty(name, &value, 1, 1, 1);
}

void CustomPropertyBlock::AddVector(FastPropertyName name, const Vector4f& value)
{
    AddProperty(name, value.GetPtr(), 1, 4, 1);
}

void CustomPropertyBlock::AddColor(FastPropertyName name, const ColorRGBAf& color)
{
    // Alpha is coverage, not a gamma-encoded colour, so it is stored as given.
    const ColorRGBAf stored = {ToStoredColor(color.r), ToStoredColor(color.g), ToStoredColor(color.b), color.a};
    AddProperty(name, stored.GetPtr(), 1, 4, 1);
}

void CustomPropertyBlock::AddMatrix(FastPropertyName name, const Matrix4x4f& matrix)
{
    AddProperty(name, matrix.GetPtr(), 4, 4, 1);
}

void CustomPropertyBlock::AddTexture(FastPropertyName name, int textureDimension, int32_t textureID)
{
    // Keeps the ID's bits instead of converting the number, since a float can't hold every 32-bit
    // integer: 16777217 would become 16777216.
    const float value = std::bit_cast<float>(textureID);
    AddProperty(name, &value, 1, 1, 1);
    // AddProperty has just pushed this record, so it is the last one.
    m_Properties.back().textureDimension = static_cast<uint8_t>(textureDimension);
}

void CustomPropertyBlock::SetComponent(FastPropertyName name, float value, int columns, int component)
{
    for (const Property& property : m_Properties)
    {
        if (property.name != name.id)
            continue;
        // An existing record must have the same shape; otherwise the call logs an error and leaves
        // the block as it was.
        if (property.rows != 1 || property.columns != columns || property.arrayCount != 1 || component < 0 ||
            component >= columns)
        {
            ErrorString("The material property is different from already stored property.");
            return;
        }
        m_Values[static_cast<uint32_t>(property.valueOffset + component)] = value;
        return;
    }
    // More than four columns would overrun the local array below, so such a request is dropped
    // silently.
    if (component < 0 || component >= columns || columns > 4)
        return;
    // Components not yet set start at zero: setting component 2 of a new four-column property to
    // 0.5 stores 0, 0, 0.5, 0.
    float values[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    values[component] = value;
    AddProperty(name, values, 1, columns, 1);
}

void CustomPropertyBlock::SetColorComponent(FastPropertyName name, float value, int columns, int component)
{
    SetComponent(name, ToStoredColor(value), columns, component);
}

const float* CustomPropertyBlock::FindProperty(FastPropertyName name, int rows, int columns) const
{
    for (const Property& property : m_Properties)
        if (property.name == name.id && property.rows == rows && property.columns == columns)
            return &m_Values[static_cast<uint32_t>(property.valueOffset)];
    return nullptr;
}

// Leaves outColor untouched when there is no 1x4 record. The colour given to AddColor comes back,
// up to rounding, only if the active colour space is the same as when it was stored.
bool CustomPropertyBlock::GetColor(FastPropertyName name, ColorRGBAf& outColor) const
{
    const float* values = GetVector(name);
    if (values == nullptr)
        return false;
    const bool linear = GetActiveColorSpace() == kColorSpaceLinear;
    for (int i = 0; i < 3; ++i)
        outColor.GetPtr()[i] = linear ? LinearToGammaSpace(values[i]) : values[i];
    outColor.a = values[3];
    return true;
}

void CustomPropertyBlock::Clear()
{
    m_Properties.clear();
    m_Values.clear();
}

int32_t CustomPropertyBlock::TextureIDFromValue(float value)
{
    return std::bit_cast<int32_t>(value);
}

} // namespace Orvex
