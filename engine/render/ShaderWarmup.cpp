#include "engine/render/ShaderWarmup.h"

#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

#include <chrono>
#include <cstddef>
#include <cstring>
#include <set>
#include <vector>

namespace Orvex
{
namespace
{
constexpr uint32_t kAllChannels = 63;
constexpr int kWarmupVertexCount = 3;
constexpr int kWarmupVertexSize = 60; // all six channels
constexpr uint32_t kSoftVegetationOption = 1;
// A frame's share of the loaded shaders' preparation; what is left waits for
// the next frames, so a load of many shaders spreads out.
constexpr double kPreparationBudgetSeconds = 0.002;
// The zero triangle without a colour channel: the device builds a
// fixed-function program apart for meshes without vertex colours.
constexpr uint32_t kAllButColor = kAllChannels & ~(1u << kShaderChannelColor);

// The zero triangle every warm-up draw submits; false when the device has no chunk.
bool DrawZeroTriangle(const ChannelAssigns& channels, uint32_t channelMask = kAllChannels)
{
    DynamicVBO& vbo = GetGfxDevice()->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(channelMask, kWarmupVertexCount, 0, kDynamicChunkTriangleStrip, &vertices, &indices))
        return false;
    std::memset(vertices, 0, kWarmupVertexCount * GetVertexStride(channelMask));
    vbo.ReleaseChunk(kWarmupVertexCount, 0);
    vbo.DrawChunk(channels);
    return true;
}

// The program of the pass with more keyword variants (the one present when only one is).
Veltrace::Program* ProgramWithMoreVariants(const Veltrace::RuntimePass& pass)
{
    Veltrace::Program* vertex = pass.renderState.programs[Veltrace::kProgramVertex];
    Veltrace::Program* fragment = pass.renderState.programs[Veltrace::kProgramFragment];
    if (vertex == nullptr)
        return fragment;
    if (fragment == nullptr)
        return vertex;
    return fragment->VariantCount() > vertex->VariantCount() ? fragment : vertex;
}
} // namespace

namespace
{
struct WarmedSets
{
    std::set<const Veltrace::RuntimePass*> passes;
    std::set<const Veltrace::Program*> programs;
};

// The device must hand out a chunk at all; the zero triangle is filled once.
bool PrepareZeroTriangle()
{
    DynamicVBO& vbo = GetGfxDevice()->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kAllChannels, kWarmupVertexCount, 0, kDynamicChunkTriangleStrip, &vertices, &indices))
        return false;
    std::memset(vertices, 0, kWarmupVertexCount * kWarmupVertexSize);
    vbo.ReleaseChunk(kWarmupVertexCount, 0);
    return true;
}

// Every pass and keyword variant of the shader drawn once; false for a
// shader without a parsed form. Preparing a loaded shader draws each pass
// with the current keywords only, skips grab passes and draws passes without
// programs also without vertex colours.
bool WarmupShader(Shader* shader, WarmedSets& warmed, ShaderWarmupCounts& counts, bool preparing)
{
    Veltrace::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return false;
    const ShaderKeywordSet saved = GlobalShaderKeywords();
    const Veltrace::PropertySheet* sheet = runtime->defaultProperties;
    for (const auto& subShader : runtime->subShaders)
    {
        for (Veltrace::RuntimePass* pass : subShader->passes)
        {
            // A grab pass compiles nothing and would copy the screen outside a camera.
            if (!warmed.passes.insert(pass).second || (preparing && pass->kind == Veltrace::kPassGrab))
                continue;
            Veltrace::Program* program = ProgramWithMoreVariants(*pass);
            if (program == nullptr)
            {
                if (const ChannelAssigns* channels = pass->Apply(0, sheet, shader))
                {
                    DrawZeroTriangle(*channels);
                    if (preparing)
                        DrawZeroTriangle(*channels, kAllButColor);
                }
                ++counts.combinations;
                continue;
            }
            if (program->VariantCount() == 0 || !warmed.programs.insert(program).second)
                continue;
            if (preparing)
            {
                // Every variant of a shader with many keywords takes the
                // driver seconds; the one the current keywords pick is the
                // one its first draws most likely use.
                if (const ChannelAssigns* channels = pass->Apply(0, sheet, shader))
                    DrawZeroTriangle(*channels);
                ++counts.combinations;
                continue;
            }
            for (size_t v = 0; v < program->VariantCount(); ++v)
            {
                GlobalShaderKeywords() = ShaderKeywordSet::FromMask(program->VariantMask(v));
                if (const ChannelAssigns* channels = pass->Apply(0, sheet, shader))
                    DrawZeroTriangle(*channels);
            }
            counts.combinations += static_cast<int>(program->VariantCount());
        }
    }
    GlobalShaderKeywords() = saved;
    ++counts.shaders;
    return true;
}
} // namespace

ShaderWarmupCounts WarmupAllShaders()
{
    ShaderWarmupCounts counts;
    if (!IsGfxDevice())
        return counts;
    const double start = GetTimeSinceStartup();
    if (!PrepareZeroTriangle())
        return counts;
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);

    WarmedSets warmed;
    std::vector<int> ids;
    Object::FindAllDerivedObjects(kShaderClassID, &ids, false);
    for (int id : ids)
        WarmupShader(static_cast<Shader*>(InstanceIDToObjectNoLoad(id)), warmed, counts, false);
    PrintConsole("Shader warmup: %i shaders %i combinations %.3fs\n", counts.shaders, counts.combinations,
                 GetTimeSinceStartup() - start);
    return counts;
}

ShaderWarmupCounts PrepareNewlyParsedShaders(double budgetSeconds)
{
    ShaderWarmupCounts counts;
    std::vector<int>& parsed = Shader::NewlyParsedShaders();
    if (parsed.empty())
        return counts;
    if (!IsGfxDevice() || !PrepareZeroTriangle())
    {
        parsed.clear();
        return counts;
    }
    const auto start = std::chrono::steady_clock::now();
    std::vector<int> ids;
    ids.swap(parsed);
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    WarmedSets warmed;
    size_t next = 0;
    while (next < ids.size())
    {
        WarmupShader(static_cast<Shader*>(InstanceIDToObjectNoLoad(ids[next++])), warmed, counts, true);
        if (budgetSeconds > 0 &&
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() >= budgetSeconds)
            break;
    }
    // What the budget left waits for the next frame, ahead of newer shaders.
    parsed.insert(parsed.begin(), ids.begin() + static_cast<std::ptrdiff_t>(next), ids.end());
    return counts;
}

void PrepareNewShaders()
{
    PrepareNewlyParsedShaders(kPreparationBudgetSeconds);
}

bool GetSoftVegetation()
{
    const QualitySettings* quality = GetQualitySettings();
    return quality != nullptr && quality->GetCurrent().softVegetation;
}

bool CheckPassRequiredOptions(int passIndex, const Material& material)
{
    const Shader* shader = material.GetShader();
    const Veltrace::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return true;
    const int subShader = shader->GetActiveSubShaderIndex();
    if (subShader < 0 || subShader >= static_cast<int>(runtime->subShaders.size()))
        return true;
    const auto& passes = runtime->subShaders[subShader]->passes;
    if (passIndex < 0 || passIndex >= static_cast<int>(passes.size()))
        return true;
    const uint32_t options = static_cast<uint32_t>(passes[passIndex]->lightModeWord) & 0xFFFFu;
    if ((options & ~kSoftVegetationOption) != 0)
        return false;
    return (options & kSoftVegetationOption) == 0 || GetSoftVegetation();
}

} // namespace Orvex
