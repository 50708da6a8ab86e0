#include "engine/render/ShaderWarmup.h"

#include "engine/base/Log.h"
#include "engine/base/TimeSinceStartup.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/player/QualitySettings.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/shaders/ShaderKeywords.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/RuntimeShader.h"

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

// The zero triangle every warm-up draw submits; false when the device has no chunk.
bool DrawZeroTriangle(const ChannelAssigns& channels)
{
    DynamicVBO& vbo = GetGfxDevice()->GetDynamicVBO();
    void* vertices = nullptr;
    void* indices = nullptr;
    if (!vbo.GetChunk(kAllChannels, kWarmupVertexCount, 0, kDynamicChunkTriangleStrip, &vertices, &indices))
        return false;
    std::memset(vertices, 0, kWarmupVertexCount * kWarmupVertexSize);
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

// Every pass and keyword variant of the shader drawn once (grab passes
// skipped when asked); false for a shader without a parsed form.
bool WarmupShader(Shader* shader, WarmedSets& warmed, ShaderWarmupCounts& counts, bool skipGrabs)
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
            if (!warmed.passes.insert(pass).second || (skipGrabs && pass->kind == Veltrace::kPassGrab))
                continue;
            Veltrace::Program* program = ProgramWithMoreVariants(*pass);
            if (program == nullptr)
            {
                if (const ChannelAssigns* channels = pass->Apply(0, sheet, shader))
                    DrawZeroTriangle(*channels);
                ++counts.combinations;
                continue;
            }
            if (program->VariantCount() == 0 || !warmed.programs.insert(program).second)
                continue;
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

ShaderWarmupCounts PrepareNewlyParsedShaders()
{
    ShaderWarmupCounts counts;
    std::vector<int>& parsed = Shader::NewlyParsedShaders();
    if (parsed.empty())
        return counts;
    std::vector<int> ids;
    ids.swap(parsed);
    if (!IsGfxDevice() || !PrepareZeroTriangle())
        return counts;
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    WarmedSets warmed;
    // A grab pass compiles nothing and would copy the screen outside a camera.
    for (int id : ids)
        WarmupShader(static_cast<Shader*>(InstanceIDToObjectNoLoad(id)), warmed, counts, true);
    return counts;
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

namespace Orvex
{
void PrepareNewShaders()
{
    PrepareNewlyParsedShaders();
}
} // namespace Orvex
