/*
 * Flattens the property values a GPU program needs into one byte block, in the order value
 * parameters, constant buffer values, textures, buffers. The block holds no names or offsets, so
 * whoever reads it must walk the same parameter lists in the same order. Values are looked up at
 * the time of the call through the given sheet, which may be null.
 */
#include "engine/shaders/veltrace/internal/PackedProgramValues.h"

#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/TexturePropertyValue.h"

#include <algorithm>

namespace Orvex::Veltrace
{
void PackProgramValues(const GpuProgramParameters& params, const PropertySheet* sheet, std::vector<uint8_t>& out)
{
    out.clear();
    auto appendFloats = [&](const float* values, size_t count)
    {
        const auto* bytes = reinterpret_cast<const uint8_t*>(values);
        out.insert(out.end(), bytes, bytes + count * sizeof(float));
    };
    auto packValue = [&](const GpuProgramParameters::ValueParameter& param)
    {
        // Single scalars and vectors take exactly 16 bytes and carry no count; a scalar is padded
        // with three zeros.
        if (param.rows == 1 && param.arraySize == 1)
        {
            // A scalar reads the float property only; a vector the vector property.
            if (param.columns == 1)
            {
                const float f[4] = {PropertySheet::LookupFloat(sheet, param.name.id), 0, 0, 0};
                appendFloats(f, 4);
                return;
            }
            const Vector4f v = PropertySheet::LookupVector(sheet, param.name.id);
            const float floats[4] = {v.x, v.y, v.z, v.w};
            appendFloats(floats, 4);
            return;
        }
        // Matrices and arrays are written as a 4-byte float count followed by the floats. At least
        // 16 floats are asked for, so a single 4x4 matrix takes 4 + 64 bytes.
        const int wanted = std::max(16, param.rows * param.columns * param.arraySize);
        int found = 0;
        int source = 0;
        const float* values = PropertySheet::LookupFloatArray(sheet, param.name.id, wanted, &found, &source);
        if (param.arraySize > 1 && source != kSourceSheet && source != kSourceGlobal)
        {
            // No array set: an empty block leaves the elements' own values in place.
            const int none = 0;
            const auto* noneBytes = reinterpret_cast<const uint8_t*>(&none);
            out.insert(out.end(), noneBytes, noneBytes + 4);
            return;
        }
        // An array sends only what was found: 10 vectors want 40 floats, but if 32 are set the
        // count is 32. A matrix always sends the full wanted count, with zeros after the floats
        // found.
        const int count = param.arraySize > 1 ? found : wanted;
        std::vector<float> block(static_cast<size_t>(count), 0.0f);
        std::copy(values, values + std::min(found, count), block.begin());
        const auto* countBytes = reinterpret_cast<const uint8_t*>(&count);
        out.insert(out.end(), countBytes, countBytes + 4);
        appendFloats(block.data(), block.size());
    };
    for (const auto& param : params.GetValueParams())
        packValue(param);
    for (const auto& buffer : params.GetConstantBuffers())
        for (const auto& param : buffer.valueParams)
            packValue(param);
    for (const auto& texture : params.GetTextureParams())
    {
        TextureBindingData binding;
        // Works on a copy, so making the binding data doesn't touch the value held by the sheet.
        TexturePropertyValue value = *PropertySheet::LookupTexture(sheet, texture.name.id, texture.dimension);
        value.MakeBindingData(texture.name.id, -1, sheet ? *sheet : GetGlobalPropertySheet(), binding);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&binding);
        out.insert(out.end(), bytes, bytes + sizeof(binding));
    }
    for (const auto& buffer : params.GetBufferParams())
    {
        const int32_t handle = PropertySheet::LookupHandle(sheet, buffer.name.id);
        const auto* bytes = reinterpret_cast<const uint8_t*>(&handle);
        out.insert(out.end(), bytes, bytes + 4);
    }
}

} // namespace Orvex::Veltrace
