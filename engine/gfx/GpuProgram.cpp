/*
 * Records what one linked program reads from the engine and answers lookups by property name. The
 * Add calls append to unsorted lists, grow a running packed size and mark the set as changed;
 * FindParam then has MakeReady sort the lists and rebuild one name index over the plain list and
 * the constant buffers. Values that the built-in parameter table accepts stop there and reach
 * neither the lists nor the totals. ChannelAssigns separately tracks which vertex channel feeds
 * which input, and whether every binding follows the natural pairing.
 */
#include "engine/gfx/GpuProgram.h"

#include <algorithm>
#include <cstring>

namespace Orvex
{
namespace
{

// The target a channel feeds when a program reads it the usual way.
int NaturalTarget(int channel)
{
    // Channels 1 and 2 swap order here: channel 1 feeds target 3 and channel 2 feeds target 2.
    // Out-of-range channels give -1, which no real target equals.
    static const int kTargets[] = {1, 3, 2, 5, 6, 7};
    return channel >= 0 && channel < 6 ? kTargets[channel] : -1;
}

} // namespace

ChannelAssigns::ChannelAssigns()
{
    // Filling with 0xFF bytes yields -1 in each slot only because the elements are int8_t.
    std::memset(m_SourceForTarget, -1, sizeof(m_SourceForTarget));
}

void ChannelAssigns::Bind(int channel, int target)
{
    // Target 0 has no slot or map bit: the channel is only noted as a source. No channel has 0 as
    // its natural target, so such a binding also clears the directly wired flag.
    if (target != 0)
    {
        m_SourceForTarget[target] = static_cast<int8_t>(channel);
        m_TargetMap |= 1u << target;
    }
    m_SourceMap |= 1u << channel;
    // Once a mismatch clears the flag, later matching binds leave it false; Unbind works it out
    // afresh.
    if (m_DirectlyWired)
        m_DirectlyWired = NaturalTarget(channel) == target;
}

void ChannelAssigns::Unbind(int target)
{
    m_TargetMap &= ~(1u << target);
    m_SourceForTarget[target] = -1;
    // The removed binding may have been the only mismatch, so the flag is recomputed from the
    // slots still in use.
    m_DirectlyWired = true;
    for (int t = 0; t < kTargetCount; ++t)
        if (m_SourceForTarget[t] >= 0 && NaturalTarget(m_SourceForTarget[t]) != t)
            m_DirectlyWired = false;
}

void PropertyUsage::Add(int32_t name, int32_t size)
{
    // The names must stay sorted for this search. A repeated name is ignored along with its size,
    // so a property counts once, at the size first given.
    auto it = std::lower_bound(names.begin(), names.end(), name);
    if (it != names.end() && *it == name)
        return;
    names.insert(it, name);
    totalSize += size;
}

int GpuProgramParameters::PackedSizeOf(const ValueParameter& param)
{
    // A lone scalar or vector takes 16 bytes whatever its width. Anything else takes 4 bytes plus
    // at least 16 floats: a 3x3 matrix is raised from 9 to 16, giving 68 bytes, while eight 4-wide
    // vectors give 4 + 4 * 32 = 132.
    if (param.rows == 1 && param.arraySize == 1)
        return kVectorPackedSize;
    return 4 + 4 * std::max(16, param.rows * param.columns * param.arraySize);
}

void GpuProgramParameters::AddValue(const ValueParameter& param, int constantBuffer, PropertyUsage* usage)
{
    // An index that matches no existing constant buffer, such as -1, sends the value to the plain
    // list.
    if (constantBuffer >= 0 && constantBuffer < static_cast<int>(m_ConstantBuffers.size()))
        m_ConstantBuffers[constantBuffer].valueParams.push_back(param);
    else
        m_ValueParams.push_back(param);
    const int size = PackedSizeOf(param);
    m_ValuesSize += size;
    m_State = kChanged;
    if (usage != nullptr && !param.name.IsBuiltin())
        usage->Add(param.name.id, size);
}

void GpuProgramParameters::AddValueParam(int location, int type, int columns, const char* name, int constantBuffer,
                                         PropertyUsage* usage)
{
    const int32_t cbName = constantBuffer >= 0 && constantBuffer < static_cast<int>(m_ConstantBuffers.size())
                               ? m_ConstantBuffers[constantBuffer].name.id
                               : -1;
    // An accepted built-in ends here, so it adds nothing to the values size or to the usage.
    if (OfferPerDrawVectorParam(m_BuiltinParams, name, location, columns, cbName))
        return;
    AddValue({FastPropertyName(name), location, 1, type, 1, static_cast<uint8_t>(columns)}, constantBuffer, usage);
}

void GpuProgramParameters::AddMatrixParam(int location, const char* name, int rows, int columns, int constantBuffer,
                                          PropertyUsage* usage)
{
    const int32_t cbName = constantBuffer >= 0 && constantBuffer < static_cast<int>(m_ConstantBuffers.size())
                               ? m_ConstantBuffers[constantBuffer].name.id
                               : -1;
    if (OfferPerDrawMatrixParam(m_BuiltinParams, name, location, rows, columns, cbName))
        return;
    // Matrices are packed as a full 4x4 block whatever their size.
    AddValue({FastPropertyName(name), location, 1, kShaderParamFloat, static_cast<uint8_t>(rows),
              static_cast<uint8_t>(columns)},
             constantBuffer, usage);
}

void GpuProgramParameters::AddArrayParam(int location, const char* name, int rows, int columns, int arraySize,
                                         PropertyUsage* usage)
{
    // Arrays skip the built-in offer, and the -1 puts them in the plain list.
    AddValue({FastPropertyName(name), location, arraySize, kShaderParamFloat, static_cast<uint8_t>(rows),
              static_cast<uint8_t>(columns)},
             -1, usage);
}

void GpuProgramParameters::AddTextureParam(const char* name, int index, int samplerIndex, int dimension,
                                           PropertyUsage* usage)
{
    FastPropertyName id(name);
    m_TextureParams.push_back({id, index, samplerIndex, dimension});
    m_ValuesSize += kTexturePackedSize;
    m_State = kChanged;
    if (usage != nullptr && !id.IsBuiltin())
        usage->Add(id.id, kTexturePackedSize);
}

void GpuProgramParameters::AddBufferParam(int index, const char* name, PropertyUsage* usage)
{
    FastPropertyName id(name);
    m_BufferParams.push_back({id, index});
    m_ValuesSize += kBufferPackedSize;
    m_State = kChanged;
    if (usage != nullptr && !id.IsBuiltin())
        usage->Add(id.id, kBufferPackedSize);
}

void GpuProgramParameters::AddConstantBuffer(FastPropertyName name, int size, int bindIndex)
{
    // The position in this vector is the index later passed as `constantBuffer`, so a buffer must
    // be added before its parameters.
    ConstantBuffer& buffer = m_ConstantBuffers.emplace_back();
    buffer.name = name;
    buffer.size = size;
    buffer.bindIndex = bindIndex;
    m_State = kChanged;
}

void GpuProgramParameters::MakeReady()
{
    if (m_State == kReady)
        return;
    auto byName = [](const ValueParameter& a, const ValueParameter& b) { return a.name.id < b.name.id; };
    // Sort before indexing, because index entries store positions. Sorting moves elements, so
    // pointers obtained before an Add may no longer name the same parameter.
    std::stable_sort(m_ValueParams.begin(), m_ValueParams.end(), byName);
    m_NameIndex.clear();
    for (uint32_t i = 0; i < m_ValueParams.size(); ++i)
        m_NameIndex.push_back({m_ValueParams[i].name.id, kPlainList | static_cast<uint32_t>(i << 16)});
    for (size_t cb = 0; cb < m_ConstantBuffers.size(); ++cb)
    {
        auto& params = m_ConstantBuffers[cb].valueParams;
        std::stable_sort(params.begin(), params.end(), byName);
        // Parameter 2 of buffer 1 is stored as 0x00020001. Sixteen bits per half limit a list to
        // 65,536 entries.
        for (uint32_t i = 0; i < params.size(); ++i)
            m_NameIndex.push_back({params[i].name.id, static_cast<uint32_t>(cb) | static_cast<uint32_t>(i << 16)});
    }
    // Stability matters for duplicate names: plain entries were pushed first, then buffers in
    // order, so FindParam returns the plain one.
    std::stable_sort(m_NameIndex.begin(), m_NameIndex.end(),
                     [](const NameIndexEntry& a, const NameIndexEntry& b) { return a.name < b.name; });
    m_State = kReady;
}

const GpuProgramParameters::ValueParameter* GpuProgramParameters::FindParam(FastPropertyName name,
                                                                            int* outConstantBuffer)
{
    // May sort and rebuild, which is why this lookup is not const. On a miss, `outConstantBuffer`
    // is left untouched.
    MakeReady();
    auto it = std::lower_bound(m_NameIndex.begin(), m_NameIndex.end(), name.id,
                               [](const NameIndexEntry& entry, int32_t wanted) { return entry.name < wanted; });
    if (it == m_NameIndex.end() || it->name != name.id)
        return nullptr;
    const uint32_t list = it->position & 0xFFFF;
    const uint32_t index = it->position >> 16;
    if (outConstantBuffer != nullptr)
        *outConstantBuffer = list == kPlainList ? -1 : static_cast<int>(list);
    return list == kPlainList ? &m_ValueParams[index] : &m_ConstantBuffers[list].valueParams[index];
}

const GpuProgramParameters::TextureParameter* GpuProgramParameters::FindTextureParam(FastPropertyName name,
                                                                                     int dimension) const
{
    // Matches name and dimension together, so one name can be listed under several dimensions. The
    // list is never sorted, so MakeReady is not needed.
    for (const TextureParameter& param : m_TextureParams)
        if (param.name == name && param.dimension == dimension)
            return &param;
    return nullptr;
}

} // namespace Orvex
