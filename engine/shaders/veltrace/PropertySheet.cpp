/*
 * Keeps shader property values by name ID and answers lookups for them. A lookup generally tries
 * the built-in values of the device, then the given sheet, then the global sheet, and ends in a
 * default, reporting which source it used. Each texture entry also drives two derived vectors,
 * named with the suffixes _ST and _TexelSize, which live either in the sheet's own vectors or
 * among the device's built-ins. Texture setters go through GetOrCreateTexture, which creates the
 * entry and refreshes its device pointers before anything is written. The global sheet and default
 * textures are made on first use and dropped by CleanupShaderGlobals.
 */
#include "engine/shaders/veltrace/PropertySheet.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/shaders/BuiltinParamNames.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/veltrace/TagRegistry.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

namespace Orvex::Veltrace
{
namespace
{
std::unique_ptr<PropertySheet> g_GlobalSheet;
// Indexed by texture dimension, 0 to 5, where slot 5 serves requests that accept any dimension.
std::unique_ptr<TexturePropertyValue> g_DefaultTextures[6];
int g_MaximumLOD = INT_MAX;
const float kIdentity[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
const Vector4f kZeroVector{};

bool IsBuiltinID(int name)
{
    // The value -1 means no name. It has all bits set and would pass the tag test, so it is ruled
    // out first.
    return name != -1 && (static_cast<uint32_t>(name) & FastPropertyName::kTagMask) != 0;
}

uint32_t Tag(int name)
{
    return static_cast<uint32_t>(name) & FastPropertyName::kTagMask;
}

int Index(int name)
{
    return static_cast<int>(static_cast<uint32_t>(name) & FastPropertyName::kIndexMask);
}

const BuiltinShaderParamValues* Builtins()
{
    const GfxDevice* device = GetGfxDevice();
    return device ? &device->GetBuiltinParamValues() : nullptr;
}

Vector4f BuiltinVector(int name)
{
    // A missing device, an ID with another tag or an index past the table gives the zero vector,
    // so callers need no check of their own.
    const BuiltinShaderParamValues* values = Builtins();
    if (Tag(name) != FastPropertyName::kBuiltinVectorTag || values == nullptr ||
        Index(name) >= kBuiltinVectorParamCount)
        return kZeroVector;
    return values->GetVector(Index(name));
}

bool DimensionMatches(const TexturePropertyValue& value, int wanted)
{
    // A wanted dimension of 5 accepts any texture.
    return wanted == 5 || value.boundDimension == wanted;
}
} // namespace

// Texture entries are rebuilt one by one instead of copied, because they hold pointers into their
// own sheet's vectors and a back pointer to that sheet. The reference count is not taken over from
// the source.
PropertySheet::PropertySheet(const PropertySheet& other)
    : m_Floats(other.m_Floats), m_Vectors(other.m_Vectors), m_FloatArrays(other.m_FloatArrays),
      m_FloatBuffer(other.m_FloatBuffer), m_ColorNames(other.m_ColorNames), m_Handles(other.m_Handles)
{
    // The sheet's own derived vectors came with m_Vectors; built-ins are the device's, shared by both.
    for (const auto& [name, entry] : other.m_Textures)
    {
        TextureEntry& copy = AddTextureProperty(name, *entry.value);
        // A non-negative built-in index means the vector belongs to the device, so only vectors
        // owned by the sheets are copied.
        if (entry.scaleOffsetBuiltin < 0 && entry.scaleOffset && copy.scaleOffset &&
            copy.scaleOffset != entry.scaleOffset)
            *copy.scaleOffset = *entry.scaleOffset;
        if (entry.texelSizeBuiltin < 0 && entry.texelSize && copy.texelSize && copy.texelSize != entry.texelSize)
            *copy.texelSize = *entry.texelSize;
    }
}

void PropertySheet::Release()
{
    // The thread that sees the old count 1 holds the last reference and deletes the sheet.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void PropertySheet::SetVectorComponent(int name, int index, float value)
{
    // An index outside 0 to 3 is ignored before the lookup, so it does not create a vector as a
    // side effect.
    if (index < 0 || index > 3)
        return;
    // Creates the vector if the name is new. The indexed write below relies on the four floats
    // lying in a row from x.
    Vector4f& v = m_Vectors[name];
    (&v.x)[index] = value;
}

// The arrays of a sheet share one buffer, and each name records its start and count. Starts are
// stored rather than pointers because the buffer may move as it grows.
void PropertySheet::SetFloatArray(int name, int count, const float* values)
{
    if (count < 0)
        return;
    auto it = m_FloatArrays.find(name);
    // Values are overwritten in place only if they fit the current count, which then shrinks to
    // the new one. For example, 8 floats at start 0 replaced by 4 stay at start 0 with count 4;
    // setting 8 again goes to the end of the buffer, at start 8 if nothing else was added.
    if (it != m_FloatArrays.end() && count <= it->second.second)
    {
        std::copy(values, values + count, m_FloatBuffer.begin() + it->second.first);
        it->second.second = count;
        return;
    }
    const int start = static_cast<int>(m_FloatBuffer.size());
    m_FloatBuffer.insert(m_FloatBuffer.end(), values, values + count);
    m_FloatArrays[name] = {start, count};
}

PropertySheet::TextureEntry& PropertySheet::AddTextureProperty(int name, const TexturePropertyValue& value)
{
    TextureEntry& entry = GetOrCreateTexture(name, value.propertyDimension);
    *entry.value = value;
    // The assignment above also copied the source's owner and vector pointer, so both are set back
    // to this sheet and this entry.
    entry.value->ownerSheet = this;
    entry.value->scaleOffsetVector = entry.scaleOffset;
    return entry;
}

// The dimension is used only when the entry is created; an existing entry keeps the one it has.
PropertySheet::TextureEntry& PropertySheet::GetOrCreateTexture(int name, int dimension)
{
    auto it = m_Textures.find(name);
    if (it != m_Textures.end())
    {
        // The device may have changed since the entry was last used, so its pointers are refreshed
        // before the caller writes through them.
        PointAtCurrentDevice(it->second);
        return it->second;
    }
    TextureEntry& entry = m_Textures[name];
    entry.value = std::make_unique<TexturePropertyValue>();
    entry.value->propertyDimension = entry.value->boundDimension = dimension;
    entry.value->ownerSheet = this;
    const std::string base = FastPropertyName::GetName(name);
    // Finds where a derived vector lives. For a texture Foo the names are Foo_ST and
    // Foo_TexelSize. If the name is a built-in vector, only its index is recorded and the pointer
    // is filled in later from the device.
    auto derived = [&](const char* suffix, const Vector4f& initial, int& builtin) -> Vector4f*
    {
        const FastPropertyName derivedName((base + suffix).c_str());
        if (derivedName.IsBuiltinVector())
        {
            builtin = derivedName.BuiltinIndex();
            return nullptr;
        }
        // emplace leaves an existing vector alone, so a value set before the texture entry existed
        // survives. The entry keeps this address, so m_Vectors must not move its elements.
        return &m_Vectors.emplace(derivedName.id, initial).first->second;
    };
    // The start value means scale 1 and offset 0.
    entry.scaleOffset = derived("_ST", {1, 1, 0, 0}, entry.scaleOffsetBuiltin);
    entry.texelSize = derived("_TexelSize", {1, 1, 1, 1}, entry.texelSizeBuiltin);
    // Null differs from any live device, so the call below fills the built-in pointers. With no
    // device they stay null until one appears.
    entry.builtinsDevice = nullptr;
    PointAtCurrentDevice(entry);
    entry.value->scaleOffsetVector = entry.scaleOffset;
    return entry;
}

// A device that went leaves the entry's built-in pointers dangling; the
// current one (or none) is where they point from here on. A new device at
// the old one's address holds its built-ins at the same place.
void PropertySheet::PointAtCurrentDevice(TextureEntry& entry)
{
    // Both vectors belong to the sheet, so a change of device does not affect them.
    if (entry.scaleOffsetBuiltin < 0 && entry.texelSizeBuiltin < 0)
        return;
    GfxDevice* device = GetGfxDevice();
    if (entry.builtinsDevice == device)
        return;
    auto builtin = [device](int index) -> Vector4f*
    {
        // The const is cast away because texture setters write scale, offset and texel size
        // straight into the device's built-in values.
        return index >= 0 && device != nullptr
                   ? const_cast<Vector4f*>(&device->GetBuiltinParamValues().GetVector(index))
                   : nullptr;
    };
    // Compared before the pointers change, since afterwards it could not be told whether the value
    // pointed at the entry's old vector. A value that points elsewhere is left alone.
    const bool scaleOffsetFollows = entry.value && entry.value->scaleOffsetVector == entry.scaleOffset;
    if (entry.scaleOffsetBuiltin >= 0)
        entry.scaleOffset = builtin(entry.scaleOffsetBuiltin);
    if (entry.texelSizeBuiltin >= 0)
        entry.texelSize = builtin(entry.texelSizeBuiltin);
    if (scaleOffsetFollows)
        entry.value->scaleOffsetVector = entry.scaleOffset;
    entry.builtinsDevice = device;
}

// Recomputes both derived vectors from the entry's value; a null pointer, as for a built-in
// without a device, is skipped.
void PropertySheet::UpdateDerived(TextureEntry& entry, const TextureDesc* texture)
{
    const TexturePropertyValue& v = *entry.value;
    // Only the scale is multiplied by the texture's own coordinate scale: 0.5 with a property
    // scale of 2 gives 1, while the offset passes through unchanged.
    if (entry.scaleOffset)
        *entry.scaleOffset = {v.texCoordScale[0] * v.scaleOffset[0], v.texCoordScale[1] * v.scaleOffset[1],
                              v.scaleOffset[2], v.scaleOffset[3]};
    // Texel size comes first and pixel size second; without a texture all four are 1.
    if (entry.texelSize)
        *entry.texelSize = texture
                               ? Vector4f(texture->texelWidth, texture->texelHeight, texture->width, texture->height)
                               : Vector4f(1, 1, 1, 1);
}

void PropertySheet::SetTexture(int name, const TextureDesc* texture)
{
    TextureEntry& entry = GetOrCreateTexture(name, 2);
    const int propertyDimension = entry.value->propertyDimension;
    // A null texture has no dimension to compare, so clearing a property does not log an error.
    // Dimension 5 takes any texture.
    if (texture && texture->dimension != propertyDimension && propertyDimension != 5)
    {
        ErrorStringFormat("Error assigning %s texture to %s texture property '%s': Dimensions must match",
                          kTextureDimensionNames[std::clamp(texture->dimension, 0, 5)],
                          kTextureDimensionNames[std::clamp(propertyDimension, 0, 5)], FastPropertyName::GetName(name));
        // Logged once here; the value keeps the texture.
        TextureDesc relaxed = *texture;
        // The property's dimension is 5 only during the call and is then restored, so a later
        // mismatch is still reported.
        const int saved = entry.value->propertyDimension;
        entry.value->propertyDimension = 5;
        entry.value->scaleOffsetVector = entry.scaleOffset;
        entry.value->SetFromTexture(&relaxed, entry.texelSize, -1);
        entry.value->propertyDimension = saved;
    }
    else
    {
        entry.value->scaleOffsetVector = entry.scaleOffset;
        entry.value->SetFromTexture(texture, entry.texelSize, -1);
    }
    // Runs last in both cases, so the derived vectors match the texture just set, or the defaults
    // for null.
    UpdateDerived(entry, texture);
}

void PropertySheet::SetTextureByHandle(int name, TextureID handle, float width, float height, float texelWidth,
                                       float texelHeight, float uScale, float vScale)
{
    // Handle 0 means no texture and takes the same path as clearing, which also resets the texel
    // size to ones.
    if (handle == 0)
    {
        SetTexture(name, nullptr);
        return;
    }
    TextureEntry& entry = GetOrCreateTexture(name, kTexDim2D);
    TexturePropertyValue& value = *entry.value;
    value.SetRawTexture(handle, uScale, vScale);
    // Only the bound dimension changes here; an existing entry keeps its property dimension.
    value.boundDimension = kTexDim2D;
    if (entry.scaleOffset)
        *entry.scaleOffset = {uScale * value.scaleOffset[0], vScale * value.scaleOffset[1], value.scaleOffset[2],
                              value.scaleOffset[3]};
    // A bare handle carries no size, so the caller supplies it. A 256 by 128 texture is stored as
    // 1/256, 1/128, 256, 128.
    if (entry.texelSize)
        *entry.texelSize = Vector4f(texelWidth, texelHeight, width, height);
}

void PropertySheet::SetTextureWithScaleOffset(int name, const TextureDesc* texture, float sx, float sy, float ox,
                                              float oy)
{
    SetTexture(name, texture);
    // SetTexture has already created the entry, so this finds it with a valid value.
    TextureEntry& entry = m_Textures[name];
    entry.value->SetScale(sx, sy);
    entry.value->SetOffset(ox, oy);
    // SetTexture derived the vectors from the old scale and offset, so they are computed again.
    UpdateDerived(entry, texture);
}

void PropertySheet::SetTextureScale(int name, float x, float y)
{
    TextureEntry& entry = GetOrCreateTexture(name, 2);
    entry.value->SetScale(x, y);
    if (entry.scaleOffset)
    {
        // Uses the same product as UpdateDerived but touches only x and y, so the offset stays as
        // it was.
        entry.scaleOffset->x = entry.value->texCoordScale[0] * entry.value->scaleOffset[0];
        entry.scaleOffset->y = entry.value->texCoordScale[1] * entry.value->scaleOffset[1];
    }
}

void PropertySheet::SetTextureOffset(int name, float x, float y)
{
    TextureEntry& entry = GetOrCreateTexture(name, 2);
    entry.value->SetOffset(x, y);
    if (entry.scaleOffset)
    {
        // The offset takes z and w and is not multiplied by the coordinate scale.
        entry.scaleOffset->z = entry.value->scaleOffset[2];
        entry.scaleOffset->w = entry.value->scaleOffset[3];
    }
}

void PropertySheet::SetTextureTransform(int name, const float matrix[16], int texGenMode)
{
    // The matrix and mode live in the value alone; neither derived vector depends on them.
    TextureEntry& entry = GetOrCreateTexture(name, 2);
    entry.value->SetMatrix(matrix);
    entry.value->SetTexGenMode(texGenMode);
}

// Unlike GetOrCreateTexture, this adds no entry and refreshes no device pointers.
const PropertySheet::TextureEntry* PropertySheet::FindTexture(int name) const
{
    auto it = m_Textures.find(name);
    return it != m_Textures.end() ? &it->second : nullptr;
}

const TexturePropertyValue* PropertySheet::FindTextureValue(int name) const
{
    const TextureEntry* entry = FindTexture(name);
    return entry ? entry->value.get() : nullptr;
}

const float* PropertySheet::GetFloatArray(int name, int* outCount) const
{
    auto it = m_FloatArrays.find(name);
    // For a missing name outCount is left untouched, so callers must test the result or preset the
    // count.
    if (it == m_FloatArrays.end())
        return nullptr;
    if (outCount)
        *outCount = it->second.second;
    // The pointer holds only until the shared buffer grows, so it should not be kept across a
    // SetFloatArray call.
    return m_FloatBuffer.data() + it->second.first;
}

int32_t PropertySheet::GetHandle(int name) const
{
    auto it = m_Handles.find(name);
    // A missing handle reads as 0, the same as one stored as 0.
    return it != m_Handles.end() ? it->second : 0;
}

bool PropertySheet::HasProperty(int name) const
{
    // Looks at this sheet alone, not at the global sheet or the built-ins.
    return m_Floats.count(name) || m_Vectors.count(name) || m_FloatArrays.count(name) || m_Textures.count(name) ||
           m_Handles.count(name);
}

int PropertySheet::MemorySize() const
{
    // An estimate from fixed weights per entry: two vectors and one handle alone give 172 + 40 + 8
    // = 220.
    return 172 + 20 * static_cast<int>(m_Vectors.size()) + 12 * static_cast<int>(m_FloatArrays.size()) +
           static_cast<int>(m_FloatBuffer.size()) + 16 * static_cast<int>(m_Textures.size()) +
           8 * static_cast<int>(m_Floats.size() + m_Handles.size() + m_ColorNames.size());
}

// A built-in ID is answered from the device and nowhere else, even if a sheet holds a value under
// it. A name found nowhere gives 0 with the default source.
float PropertySheet::LookupFloat(const PropertySheet* sheet, int name, int* outSource)
{
    int source = kSourceDefault;
    float result = 0.0f;
    if (name == -1)
        source = kSourceNoName;
    else if (IsBuiltinID(name))
    {
        source = kSourceBuiltin;
        // A built-in float is the x component of a built-in vector.
        result = BuiltinVector(name).x;
    }
    else if (sheet && sheet->m_Floats.count(name))
    {
        source = kSourceSheet;
        result = sheet->m_Floats.at(name);
    }
    else if (g_GlobalSheet && g_GlobalSheet->m_Floats.count(name))
    {
        source = kSourceGlobal;
        result = g_GlobalSheet->m_Floats.at(name);
    }
    if (outSource)
        *outSource = source;
    return result;
}

// Follows the order of LookupFloat. A texture's derived vectors are found here as well, since they
// sit in m_Vectors or among the built-ins.
Vector4f PropertySheet::LookupVector(const PropertySheet* sheet, int name, int* outSource)
{
    int source = kSourceDefault;
    Vector4f result = kZeroVector;
    if (name == -1)
        source = kSourceNoName;
    else if (IsBuiltinID(name))
    {
        source = kSourceBuiltin;
        result = BuiltinVector(name);
    }
    else if (sheet && sheet->m_Vectors.count(name))
    {
        source = kSourceSheet;
        result = sheet->m_Vectors.at(name);
    }
    else if (g_GlobalSheet && g_GlobalSheet->m_Vectors.count(name))
    {
        source = kSourceGlobal;
        result = g_GlobalSheet->m_Vectors.at(name);
    }
    if (outSource)
        *outSource = source;
    return result;
}

const float* PropertySheet::LookupFloatArray(const PropertySheet* sheet, int name, int wanted, int* outCount,
                                             int* outSource)
{
    // The fallback is a 4 by 4 identity matrix, so no more than its 16 floats may be reported for
    // it.
    const int capped = std::min(wanted, 16);
    int source = kSourceDefault;
    const float* result = kIdentity;
    int count = capped;
    auto fromSheet = [&](const PropertySheet* s) -> bool
    {
        int entryCount = 0;
        const float* values = s ? s->GetFloatArray(name, &entryCount) : nullptr;
        // Up to 16 floats, a shorter array is refused whole and the search goes on: 12 stored for
        // 16 wanted is passed over. Above 16 a partial array is accepted, so 20 stored for 32
        // wanted gives a count of 20.
        if (values == nullptr || (wanted <= 16 && entryCount < wanted))
            return false;
        result = values;
        count = std::min(entryCount, wanted);
        return true;
    };
    if (name == -1)
        source = kSourceNoName;
    else if (IsBuiltinID(name))
    {
        source = kSourceBuiltin;
        const BuiltinShaderParamValues* values = Builtins();
        // If this test fails, the identity stays as the result although the source still says
        // built-in.
        if (values && Tag(name) == FastPropertyName::kBuiltinMatrixTag && Index(name) < kBuiltinMatrixParamCount)
            result = values->GetMatrix(Index(name)).GetPtr();
    }
    else if (fromSheet(sheet))
        source = kSourceSheet;
    else if (fromSheet(g_GlobalSheet.get()))
        source = kSourceGlobal;
    if (outCount)
        *outCount = count;
    if (outSource)
        *outSource = source;
    return result;
}

const TexturePropertyValue* PropertySheet::LookupTexture(const PropertySheet* sheet, int name, int dimension,
                                                         int* outSource)
{
    // The code below uses the global sheet and the default textures without null checks, so they
    // must exist first.
    InitializeShaderGlobals();
    auto answer = [&](const TexturePropertyValue* value, int source)
    {
        if (outSource)
            *outSource = source;
        return value;
    };
    const TextureEntry* entry = sheet ? sheet->FindTexture(name) : nullptr;
    // An entry whose texture has the wrong dimension is passed over, and the search goes on by
    // name in the global sheet.
    if (entry && entry->value->hasTexture && DimensionMatches(*entry->value, dimension))
        return answer(entry->value.get(), kSourceSheet);
    // The default name counts only while the entry has no texture. A global texture of that name
    // goes before a built-in one.
    if (entry && entry->value->defaultTextureName != -1 && !entry->value->hasTexture)
    {
        const TextureEntry* fallback = g_GlobalSheet->FindTexture(entry->value->defaultTextureName);
        if (fallback && fallback->value->hasTexture)
            return answer(fallback->value.get(), kSourceGlobal);
        // A built-in default ("white", "bump" ...): the entry's binding data names that texture.
        if (FastPropertyName::IsBuiltinTextureID(entry->value->defaultTextureName))
            return answer(entry->value.get(), kSourceBuiltin);
    }
    // A global entry of the same name ends the search before the defaults per dimension are
    // reached.
    if (const TextureEntry* global = g_GlobalSheet->FindTexture(name))
        return answer(global->value.get(), kSourceGlobal);
    // A dimension outside 0 to 5 uses slot 5.
    const int index = (dimension >= 0 && dimension < 6) ? dimension : 5;
    return answer(g_DefaultTextures[index].get(), kSourceDefault);
}

int32_t PropertySheet::LookupHandle(const PropertySheet* sheet, int name, int* outSource)
{
    int source = kSourceDefault;
    int32_t result = 0;
    if (name == -1)
        source = kSourceNoName;
    else if (sheet && sheet->GetHandle(name) != 0)
    {
        source = kSourceSheet;
        result = sheet->GetHandle(name);
    }
    else if (g_GlobalSheet && g_GlobalSheet->GetHandle(name) != 0)
    {
        source = kSourceGlobal;
        result = g_GlobalSheet->GetHandle(name);
    }
    if (outSource)
        *outSource = source;
    return result;
}

PropertySheet& GetGlobalPropertySheet()
{
    InitializeShaderGlobals();
    return *g_GlobalSheet;
}

void InitializeShaderGlobals()
{
    // The global sheet doubles as the flag for being initialized, which makes repeated calls cheap
    // and lets lookups call this freely.
    if (g_GlobalSheet)
        return;
    g_GlobalSheet = std::make_unique<PropertySheet>();
    for (int i = 0; i < 6; ++i)
    {
        g_DefaultTextures[i] = std::make_unique<TexturePropertyValue>();
        g_DefaultTextures[i]->boundDimension = g_DefaultTextures[i]->propertyDimension = i;
        // No texture: binding data takes the textures module's default for the dimension.
        g_DefaultTextures[i]->textureID = g_DefaultTextures[i]->effectiveTextureID = 0;
    }
    // INT_MAX means no limit. It is set here as well so that a start after a cleanup does not
    // inherit the old limit.
    g_MaximumLOD = INT_MAX;
}

void CleanupShaderGlobals()
{
    // Deletes the global sheet whatever its reference count, so references from
    // GetGlobalPropertySheet end here. The next call to InitializeShaderGlobals builds a new one.
    g_GlobalSheet.reset();
    for (auto& value : g_DefaultTextures)
        value.reset();
    FastPropertyName::Cleanup();
    CleanupShaderKeywords();
    ClearTagRegistry();
}

int GetGlobalMaximumShaderLOD()
{
    return g_MaximumLOD;
}

void SetGlobalMaximumShaderLOD(int lod)
{
    g_MaximumLOD = lod;
}

} // namespace Orvex::Veltrace
