/*
 * Turns parsed sub-program text into device programs and picks the variant that best fits a set of
 * active keywords. Variants are added first, each with its keyword mask, and lookups then score
 * them and remember the answer per mask. Adding another variant drops those answers. The keyword
 * and channel queries walk the same variant lists.
 */
#include "engine/shaders/veltrace/Program.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/shaders/ShaderKeywords.h"

#include <bit>
#include <climits>

namespace Orvex::Veltrace
{
SubProgram::SubProgram(const ParsedSubProgram& parsed, ShaderErrors& errors, PropertyUsage* usage)
{
    CreateGpuProgramOutput output;
    output.usage = usage;
    GfxDevice* device = GetGfxDevice();
    program = device ? device->CreateGpuProgram(parsed.text.c_str(), output) : nullptr;
    // With no device, or no parameters handed back, an empty set keeps this pointer non-null.
    parameters = output.parameters ? std::move(output.parameters) : std::make_unique<GpuProgramParameters>();
    if (output.channelAssigns)
        channels = *output.channelAssigns;
    for (const std::string& message : output.errors)
        errors.Add(message, 0, false);
}

SubProgram::~SubProgram()
{
    if (program == nullptr)
        return;
    if (GfxDevice* device = GetGfxDevice())
        device->DestroySubProgram(program);
    else
        delete program;
}

Program::Program(int initialCapacity, int programType) : m_Type(programType)
{
    m_Variants.reserve(static_cast<size_t>(initialCapacity > 0 ? initialCapacity : 0));
}

Program::~Program() = default;

void Program::Release()
{
    // fetch_sub returns the count before the decrement, so 1 means this was the last reference.
    if (m_RefCount.fetch_sub(1, std::memory_order_acq_rel) == 1)
        delete this;
}

void Program::AddVariant(std::unique_ptr<SubProgram> variant, uint64_t keywordMask)
{
    m_HasVariants = true;
    const GfxDevice* device = GetGfxDevice();
    const bool anyProgram = device && device->GetRenderer() == kRendererAnyProgram;
    if (!variant->IsSupported() && !anyProgram)
    {
        m_HadUnsupportedVariant = true;
        return;
    }
    // Both lists grow together, because a variant and its mask share one index.
    m_Variants.push_back(std::move(variant));
    m_Masks.push_back(keywordMask);
    // A cached answer, null included, could lose to the new variant.
    m_Cache.clear();
}

SubProgram* Program::FindVariant(uint64_t keywordMask)
{
    if (m_Variants.empty() && m_FixedProgramID == -1)
        return nullptr;
    auto cached = m_Cache.find(keywordMask);
    if (cached != m_Cache.end())
        return cached->second;
    ++m_Scorings;
    SubProgram* best = nullptr;
    int bestScore = INT_MIN;
    for (size_t i = 0; i < m_Variants.size(); ++i)
    {
        const int shared = std::popcount(m_Masks[i] & keywordMask);
        const int extra = std::popcount(m_Masks[i] & ~keywordMask);
        // For request 0b011, mask 0b001 scores 1 and mask 0b111 scores 2 - 16 = -14, so the
        // smaller variant wins.
        const int score = shared - 16 * extra;
        if (score > bestScore)
        {
            bestScore = score;
            best = m_Variants[i].get();
        }
    }
    // Null is cached too, when only a fixed program ID is set.
    m_Cache.emplace(keywordMask, best);
    return best;
}

bool Program::UsesShadowKeywords()
{
    ShaderKeywordSet shadows;
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_DEPTH"));
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_CUBE"));
    shadows.Enable(GetShaderKeywordIndex("SHADOWS_SCREEN"));
    // Worked out afresh on each call, since variants may have been added.
    m_UsesShadowKeywords = false;
    for (uint64_t mask : m_Masks)
        if (mask & shadows.Mask())
            m_UsesShadowKeywords = true;
    return m_UsesShadowKeywords;
}

uint32_t Program::ChannelsRead()
{
    UsesShadowKeywords();
    uint32_t mask = 0;
    for (const auto& variant : m_Variants)
        mask |= variant->channels.GetSourceMap();
    return mask;
}

} // namespace Orvex::Veltrace
