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
// shader without a parsed form.
bool WarmupShader(Shader* shader, WarmedSets& warmed, ShaderWarmupCounts& counts)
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
            if (!warmed.passes.insert(pass).second)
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

// A frame's share of the preparation, read off the host clock since the
// call began. Asked before each draw but the call's first, so one draw that
// compiles for long ends the frame's share and every frame gets on.
class PreparationBudget
{
public:
    explicit PreparationBudget(double seconds) : m_Seconds(seconds), m_Start(GetHostClockSeconds()) {}
    bool Spent() const { return m_Seconds > 0 && m_Drawn && GetHostClockSeconds() - m_Start >= m_Seconds; }
    void Drew() { m_Drawn = true; }

private:
    double m_Seconds;
    double m_Start;
    bool m_Drawn = false;
};

// Where a loaded shader's preparation stopped when a frame's share ran out:
// the pass (counted over its subshaders) and that pass's draw to go on from.
struct PreparationPlace
{
    int shaderID = 0;
    size_t pass = 0;
    int draw = 0;
};

PreparationPlace g_PreparationPlace;

// A loaded shader's passes drawn once each with the current keywords, from
// `place` on, grab passes skipped and passes without programs drawn also
// without vertex colours: each draw may compile, so the budget is asked
// before each. False when the budget stopped it; `place` then says where.
bool PrepareShader(Shader* shader, WarmedSets& warmed, ShaderWarmupCounts& counts, PreparationBudget& budget,
                   PreparationPlace& place)
{
    Veltrace::RuntimeShader* runtime = shader != nullptr ? shader->GetRuntimeShader() : nullptr;
    if (runtime == nullptr)
        return true;
    const Veltrace::PropertySheet* sheet = runtime->defaultProperties;
    size_t passIndex = 0;
    for (const auto& subShader : runtime->subShaders)
    {
        for (Veltrace::RuntimePass* pass : subShader->passes)
        {
            const size_t index = passIndex++;
            // Drawn on an earlier frame; a grab pass compiles nothing and
            // would copy the screen outside a camera.
            if (index < place.pass || pass->kind == Veltrace::kPassGrab || !warmed.passes.insert(pass).second)
                continue;
            Veltrace::Program* program = ProgramWithMoreVariants(*pass);
            // Every variant of a shader with many keywords takes the driver
            // seconds; the one the current keywords pick is the one its first
            // draws most likely use.
            if (program != nullptr && (program->VariantCount() == 0 || !warmed.programs.insert(program).second))
                continue;
            // The device builds a fixed-function program apart for meshes without vertex colours.
            const int draws = program == nullptr ? 2 : 1;
            for (int draw = index == place.pass ? place.draw : 0; draw < draws; ++draw)
            {
                if (budget.Spent())
                {
                    place.pass = index;
                    place.draw = draw;
                    return false;
                }
                if (const ChannelAssigns* channels = pass->Apply(0, sheet, shader))
                    DrawZeroTriangle(*channels, draw == 0 ? kAllChannels : kAllButColor);
                budget.Drew();
                if (draw == 0)
                    ++counts.combinations;
            }
        }
    }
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
        WarmupShader(static_cast<Shader*>(InstanceIDToObjectNoLoad(id)), warmed, counts);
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
    PreparationBudget budget(budgetSeconds);
    std::vector<int> ids;
    ids.swap(parsed);
    DeviceMatrixScope matrices;
    LoadFullScreenOrtho(-1.0f, 100.0f);
    WarmedSets warmed;
    size_t next = 0;
    for (; next < ids.size(); ++next)
    {
        // The place holds for the shader it was left in only (that one may be gone since).
        if (g_PreparationPlace.shaderID != ids[next])
            g_PreparationPlace = PreparationPlace{ids[next]};
        if (!PrepareShader(static_cast<Shader*>(InstanceIDToObjectNoLoad(ids[next])), warmed, counts, budget,
                           g_PreparationPlace))
            break;
        g_PreparationPlace = PreparationPlace{};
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
