/*
 * Turns parsed sub-programs into runtime variants and gathers them into one Program per stage.
 * BuildProgram groups the sub-programs by keyword mask, drops those the device can't take, and has
 * BuildVariant compile each of the rest and fill its parameter lists. For each mask it keeps the
 * variants that run, or the failed ones when none does. The platform test and the keyword mask
 * setter work on the parsed data before that.
 */
#include "engine/shaders/veltrace/GpuProgramAssembly.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/ShaderKeywords.h"

#include <cstring>
#include <map>

namespace Orvex::Veltrace
{
namespace
{
// The names are searched for as substrings, so the trailing space in "gles " matters: without it,
// a text listing only "glesdesktop " would match renderer 8 too. Renderers without a name give
// null, which SkipSubProgramForPlatform takes as "don't skip".
const char* PlatformName(int rendererType)
{
    switch (rendererType)
    {
    case 0:
        return "opengl";
    case 1:
        return "d3d9";
    case 2:
        return "d3d11";
    case 3:
        return "ps3";
    case 6:
        return "xbox360";
    case 8:
        return "gles ";
    case 9:
        return "flash";
    case 10:
        return "glesdesktop ";
    case 12:
        return "psp2";
    case 13:
        return "ps4";
    case 14:
        return "xboxone";
    default:
        return nullptr;
    }
}

// Without a device the result is kRendererAnyProgram, which turns off the shadow sampler test in
// BuildProgram.
int Renderer()
{
    const GfxDevice* device = GetGfxDevice();
    return device ? device->GetRenderer() : kRendererAnyProgram;
}

// constantBuffer is the position in the parsed buffer list, or -1 for parameters outside any
// buffer. Matrices are declared with 4 columns whatever their row count.
void AddBindings(GpuProgramParameters& params, const std::vector<ValueBinding>& values,
                 const std::vector<MatrixBinding>& matrices, int constantBuffer, PropertyUsage* usage)
{
    for (const ValueBinding& value : values)
        params.AddValueParam(value.index, value.baseType, value.columns, value.name.c_str(), constantBuffer, usage);
    for (const MatrixBinding& matrix : matrices)
        params.AddMatrixParam(matrix.index, matrix.name.c_str(), matrix.rows, 4, constantBuffer, usage);
}
} // namespace

bool SkipSubProgramForPlatform(int rendererType, const char* platformText)
{
    const char* name = PlatformName(rendererType);
    if (platformText == nullptr || name == nullptr)
        return false;
    return std::strstr(platformText, name) == nullptr;
}

// Names not seen before are registered by the lookup. Word 0 holds the low 32 keyword bits and
// word 1 the high 32; BuildProgram joins them in the same order.
void SetKeywordMask(ParsedSubProgram& subProgram, const std::vector<std::string>& keywordNames)
{
    ShaderKeywordSet set;
    for (const std::string& name : keywordNames)
        set.Enable(GetShaderKeywordIndex(name.c_str()));
    subProgram.keywordMask[0] = set.words[0];
    subProgram.keywordMask[1] = set.words[1];
}

std::unique_ptr<SubProgram> BuildVariant(const ParsedSubProgram& parsed, ShaderErrors& errors, PropertyUsage* usage)
{
    auto variant = std::make_unique<SubProgram>(parsed, errors, usage);
    // Bindings from the parse tree are used only when the compiled program brought none of its
    // own. If both are empty, source 0 is bound to the position, so the target map is never left
    // empty by this step.
    if (variant->channels.GetTargetMap() == 0)
    {
        for (int target = 1; target < kChannelTargetCount; ++target)
            if (parsed.channels.source[target] >= 0)
                variant->channels.Bind(parsed.channels.source[target], target);
        if (variant->channels.GetTargetMap() == 0)
            variant->channels.Bind(0, ChannelAssigns::kTargetPosition);
    }
    GpuProgramParameters& params = *variant->parameters;
    AddBindings(params, parsed.values, parsed.matrices, -1, usage);
    for (size_t i = 0; i < parsed.constantBuffers.size(); ++i)
    {
        const ConstantBufferDecl& buffer = parsed.constantBuffers[i];
        const FastPropertyName name(buffer.name.c_str());
        int bindIndex = -1;
        // Bindings are matched by name, so they may be declared before or after the buffer. The
        // last match wins, and -1 remains when there is none.
        for (const auto& [boundName, index] : parsed.constantBufferBindings)
            if (boundName == buffer.name)
                bindIndex = index;
        // Rounds up to a multiple of 16: 20 becomes 32, while 16 stays 16. The parameters and the
        // device must be given the same size.
        const int size = (buffer.size + 15) & ~15;
        params.AddConstantBuffer(name, size, bindIndex);
        if (GfxDevice* device = GetGfxDevice())
            device->SetConstantBufferInfo(name.id, size);
        AddBindings(params, buffer.values, buffer.matrices, static_cast<int>(i), usage);
    }
    params.MakeReady();
    for (const TextureBinding& texture : parsed.textures)
        params.AddTextureParam(texture.name.c_str(), texture.index, texture.samplerUnit, texture.dimension, usage);
    // Can be tested only once the textures are added. A variant with too many is marked
    // unsupported rather than dropped, so BuildProgram files it under the failed ones.
    if (variant->program && static_cast<int>(params.GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits)
        variant->program->SetNotSupported();
    for (const BufferBinding& buffer : parsed.buffers)
        params.AddBufferParam(buffer.index, buffer.name.c_str(), usage);
    return variant;
}

Program* BuildProgram(const ParsedProgram& parsed, int programType, int gpuProgramID, ShaderErrors& errors,
                      PropertyUsage* usage)
{
    const int nativeShadows = GetShaderKeywordIndex("SHADOWS_NATIVE");
    struct Lists
    {
        // Variants sharing one keyword mask, split by whether the device supports them.
        uint64_t mask;
        std::vector<std::unique_ptr<SubProgram>> runs, fails;
    };
    std::vector<Lists> byMask;
    for (const ParsedSubProgram& sub : parsed)
    {
        const uint64_t mask = static_cast<uint64_t>(sub.keywordMask[1]) << 32 | sub.keywordMask[0];
        // A linear search keeps the masks in order of first appearance, which is also the order of
        // the variants in the program.
        size_t slot = 0;
        while (slot < byMask.size() && byMask[slot].mask != mask)
            ++slot;
        if (slot == byMask.size())
            byMask.push_back(Lists{mask, {}, {}});
        const bool needsNative = ShaderKeywordSet::FromMask(mask).IsEnabled(nativeShadows);
        if (needsNative && Renderer() != kRendererAnyProgram && !GetGraphicsCaps().hasShadowSamplers)
            continue;
        if (!IsGpuProgramTextSupported(sub.text.c_str()))
            continue;
        std::unique_ptr<SubProgram> variant = BuildVariant(sub, errors, usage);
        (variant->IsSupported() ? byMask[slot].runs : byMask[slot].fails).push_back(std::move(variant));
    }
    size_t count = 0;
    // The count must follow the same choice as the loop that adds the variants. A mask with 1
    // running and 2 failed variants counts 1, one with 0 and 2 counts 2, and one whose
    // sub-programs were all skipped counts 0.
    for (const Lists& lists : byMask)
        count += lists.runs.empty() ? lists.fails.size() : lists.runs.size();
    auto* program = new Program(static_cast<int>(count), programType);
    program->SetFixedProgramID(gpuProgramID);
    for (Lists& lists : byMask)
        for (auto& variant : lists.runs.empty() ? lists.fails : lists.runs)
            program->AddVariant(std::move(variant), lists.mask);
    return program;
}

} // namespace Orvex::Veltrace
