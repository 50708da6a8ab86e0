#pragma once

// Shader property values by interned property name: floats, vectors, float
// arrays (matrices), textures with their derived "_ST" and "_TexelSize"
// vectors, integer handles and the names declared as colours. Lookups fall
// back from the given sheet to the global sheet and to defaults, and say
// which source answered.

#include "engine/base/math/Vector4.h"
#include "engine/shaders/veltrace/TexturePropertyValue.h"

#include <atomic>
#include <map>
#include <memory>
#include <set>
#include <vector>

namespace Orvex::Veltrace
{
enum PropertySource
{
    kSourceSheet = 0,
    kSourceGlobal = 1,
    kSourceBuiltin = 2,
    kSourceNoName = 3,
    kSourceDefault = 4,
};

class PropertySheet
{
public:
    struct TextureEntry
    {
        std::unique_ptr<TexturePropertyValue> value;
        Vector4f* scaleOffset = nullptr;
        Vector4f* texelSize = nullptr;
        // A derived vector that is a device built-in lives in the device the
        // entry last saw (its index here, -1 for the sheet's own): sheets
        // outlive devices, so it is looked up again once the device changed.
        int scaleOffsetBuiltin = -1;
        int texelSizeBuiltin = -1;
        const void* builtinsDevice = nullptr;
    };

    PropertySheet() = default;
    PropertySheet(const PropertySheet& other);
    PropertySheet& operator=(const PropertySheet&) = delete;

    void Retain() { m_RefCount.fetch_add(1, std::memory_order_relaxed); }
    void Release();

    void SetFloat(int name, float value) { m_Floats[name] = value; }
    void SetVector(int name, const Vector4f& value) { m_Vectors[name] = value; }
    void SetVectorComponent(int name, int index, float value);
    void SetFloatArray(int name, int count, const float* values);
    void SetTexture(int name, const TextureDesc* texture);
    void SetTextureWithScaleOffset(int name, const TextureDesc* texture, float sx, float sy, float ox, float oy);
    // A device texture without a texture object (a camera's render target), 2D, with its sizes
    // and coordinate scale given; a zero handle clears the entry.
    void SetTextureByHandle(int name, TextureID handle, float width, float height, float texelWidth,
                            float texelHeight, float uScale, float vScale);
    void SetTextureScale(int name, float x, float y);
    void SetTextureOffset(int name, float x, float y);
    // A texture matrix and texgen mode for passes without programs.
    void SetTextureTransform(int name, const float matrix[16], int texGenMode);
    void SetHandle(int name, int32_t value) { m_Handles[name] = value; }
    void MarkColor(int name) { m_ColorNames.insert(name); }
    // The texture entry of a declared texture property.
    TextureEntry& AddTextureProperty(int name, const TexturePropertyValue& value);

    const TextureEntry* FindTexture(int name) const;
    const TexturePropertyValue* FindTextureValue(int name) const;
    const float* GetFloatArray(int name, int* outCount) const;
    int32_t GetHandle(int name) const;
    bool IsColor(int name) const { return m_ColorNames.count(name) != 0; }
    bool HasProperty(int name) const;
    bool HasFloat(int name) const { return m_Floats.count(name) != 0; }
    int MemorySize() const;

    const std::map<int, float>& Floats() const { return m_Floats; }
    const std::map<int, Vector4f>& Vectors() const { return m_Vectors; }
    const std::map<int, TextureEntry>& Textures() const { return m_Textures; }

    // Lookups with fallback; `sheet` may be null.
    static float LookupFloat(const PropertySheet* sheet, int name, int* outSource = nullptr);
    static Vector4f LookupVector(const PropertySheet* sheet, int name, int* outSource = nullptr);
    // Points at `wanted` (at most 16) floats; outCount gets how many are valid.
    static const float* LookupFloatArray(const PropertySheet* sheet, int name, int wanted, int* outCount,
                                         int* outSource = nullptr);
    static const TexturePropertyValue* LookupTexture(const PropertySheet* sheet, int name, int dimension,
                                                     int* outSource = nullptr);
    static int32_t LookupHandle(const PropertySheet* sheet, int name, int* outSource = nullptr);

private:
    TextureEntry& GetOrCreateTexture(int name, int dimension);
    static void PointAtCurrentDevice(TextureEntry& entry);
    void UpdateDerived(TextureEntry& entry, const TextureDesc* texture);

    std::map<int, float> m_Floats;
    std::map<int, Vector4f> m_Vectors;
    std::map<int, std::pair<int, int>> m_FloatArrays;
    std::vector<float> m_FloatBuffer;
    std::map<int, TextureEntry> m_Textures;
    std::set<int> m_ColorNames;
    std::map<int, int32_t> m_Handles;
    std::atomic<int> m_RefCount{1};
};

// The one global sheet; made by InitializeShaderGlobals.
PropertySheet& GetGlobalPropertySheet();
// Global sheet, default texture values, maximum LOD (once).
void InitializeShaderGlobals();
// Frees the global sheet, the name, tag and keyword tables.
void CleanupShaderGlobals();
int GetGlobalMaximumShaderLOD();
void SetGlobalMaximumShaderLOD(int lod);

} // namespace Orvex::Veltrace
