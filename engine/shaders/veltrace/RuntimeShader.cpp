/*
 * Turns parsed shaders into runtime objects of shader, subshaders and reference-counted passes,
 * then decides which of them this device can run. BuildRuntimeShader fills the default property
 * sheet and builds the subshaders, appends copies of the fallback's subshaders, and only then
 * drops unsupported ones and gathers vertex channels. Finish is a separate step for the caller: it
 * reads the light modes and picks a subshader for general use and one for each light path. When
 * drawing, RuntimePass::Apply sets the render state and, where no fragment program is active, the
 * texture combiners made during the support check. Passes may be shared between subshaders and
 * shaders, so what is cached in a pass is seen by each holder.
 */
#include "engine/shaders/veltrace/RuntimeShader.h"

#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/GpuProgramAssembly.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/TagRegistry.h"
#include "engine/shaders/veltrace/TextureStages.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace Orvex::Veltrace
{
// The index of a name is the light mode's number: ComputeLightMode returns it and
// FindPassByLightMode indexes with it, so the order must match the kLightMode constants.
const char* const kLightModeNames[kLightModeCount] = {
    "ALWAYS",     "VERTEX",      "VERTEXLM",     "VERTEXLMRGBM", "FORWARDBASE",
    "FORWARDADD", "PREPASSBASE", "PREPASSFINAL", "SHADOWCASTER", "SHADOWCOLLECTOR",
};

namespace
{
// Gives the interned id of the tag's value, not its text, or -1 when the tag is absent. Callers
// compare it with InternTag of the expected value or fetch the text with GetTagText.
int FindTagValue(const TagMap& tags, const char* name)
{
    auto it = tags.find(InternTag(name));
    return it != tags.end() ? it->second : -1;
}

void Warn(const std::string& text)
{
    // The text goes through "%s" because it holds shader and pass names; a percent sign in one of
    // them must not be read as a format specifier.
    PrintConsole("WARNING: Shader ");
    PrintConsole("%s", text.c_str());
}

// The device makes, sets and deletes combiners once the shaders module gave
// it the language's side; before that (tools, tests without the module) the
// shader services' defaults do.
bool DeviceTakesCombiners()
{
    return IsGfxDevice() && GetShaderLanguageHooks().createTextureCombiners != nullptr;
}

// Without a finder in the shader services each lookup yields null, which callers handle like a
// shader that was not found.
RuntimeShader* FindForBuild(const std::string& name, void* list, int mode)
{
    auto find = GetShaderServices().findShaderForBuild;
    return find ? find(name, list, mode) : nullptr;
}
} // namespace

// Passes.

RuntimePass::RuntimePass(int k) : kind(k)
{
}

RuntimePass::~RuntimePass()
{
    Unload();
}

// Drops one holder's reference; the last one deletes the pass, and with it the combiners. Each
// subshader listing the pass holds a reference of its own.
void RuntimePass::Release()
{
    if (--refCount == 0)
        delete this;
}

void RuntimePass::Unload()
{
    renderState.Unload();
    if (combinerHandle != 0 && DeviceTakesCombiners())
        GetGfxDevice()->DeleteTextureCombiners(combinerHandle);
    else if (combinerHandle != 0 && GetShaderServices().deleteTextureCombiners)
        GetShaderServices().deleteTextureCombiners(combinerHandle);
    // Clearing the handle keeps a second Unload, such as the destructor's after an explicit one,
    // from deleting the same combiners twice. It also makes the next IsSupported create them
    // again.
    combinerHandle = 0;
}

// Besides answering, this creates the pass's texture combiners and keeps their handle for Apply.
// The cheaper tests come first, so a pass that fails on its kind, programs or blending never
// allocates any.
bool RuntimePass::IsSupported(const PropertySheet* sheet)
{
    if (kind == kPassUse)
        return false;
    const GraphicsCaps& caps = GetGraphicsCaps();
    if (kind == kPassGrab)
        return caps.hasRenderToTexture && caps.hasFramebufferGrab;
    if (kind != kPassNormal)
        return false;
    const std::string& shader = GetCurrentShaderName();
    // Without fixed-function hardware both stages need a program; a vertex program alone is not
    // enough.
    if (!caps.hasFixedFunction && (!renderState.programs[kProgramVertex] || !renderState.programs[kProgramFragment]))
    {
        Warn(LogFormat("Unsupported: '%s' - Pass '%s' has no shader programs (Fixed-Function not supported)\n",
                       shader.c_str(), name.c_str()));
        return false;
    }
    if (!renderState.IsBlendSupported())
    {
        Warn(LogFormat("Unsupported: '%s' - Pass '%s' shader state not supported\n", shader.c_str(), name.c_str()));
        return false;
    }
    // A handle from an earlier check is reused. Shared passes are checked once for each subshader
    // that lists them, and creating again would lose the first handle.
    if (combinerHandle != 0)
        return true;
    const ShaderServices& services = GetShaderServices();
    // For a freshly built pass ComputeChannels has not run yet, so the channels hold just the
    // declared bindings. Lighting and colour material are therefore tested on their own instead of
    // through the colour channel.
    const bool vertexColor = renderState.lighting || renderState.programs[kProgramVertex] ||
                             channels.GetSourceForTarget(ChannelAssigns::kTargetColor) >= 0 ||
                             renderState.colorMaterialMode != 0;
    const int stageCount = static_cast<int>(textureStages.size());
    if (DeviceTakesCombiners())
        combinerHandle = GetGfxDevice()->CreateTextureCombiners(stageCount, textureStages.data(), sheet, vertexColor,
                                                                renderState.separateSpecular);
    else if (services.createTextureCombiners)
        combinerHandle = services.createTextureCombiners(stageCount, textureStages.data(), sheet, vertexColor,
                                                         renderState.separateSpecular);
    // Zero covers both a failed creation and having neither a device nor a service to create with.
    // Passes with programs and no texture stages go through here too, so they also need a nonzero
    // handle.
    if (combinerHandle == 0)
    {
        Warn(LogFormat("Unsupported: '%s' - Invalid texture combiner\n", shader.c_str()));
        return false;
    }
    return true;
}

// An untagged pass gets VERTEX (1) when lit and ALWAYS (0) otherwise. A LIGHTMODE tag overrides
// that, matched without regard to case; an unknown name is reported and becomes 0.
int RuntimePass::ComputeLightMode()
{
    int mode = renderState.lighting ? 1 : 0;
    const int value = FindTagValue(tags, "LIGHTMODE");
    if (value != -1)
    {
        const char* text = GetTagText(value);
        mode = -1;
        for (int i = 0; i < kLightModeCount; ++i)
            if (StrICmp(text, kLightModeNames[i]) == 0)
                mode = i;
        if (mode == -1)
        {
            ErrorStringFormat("Invalid lightMode: %s", text);
            mode = 0;
        }
    }
    int soft = 0;
    const int options = FindTagValue(tags, "REQUIREOPTIONS");
    if (options != -1)
    {
        std::string upper = GetTagText(options);
        for (char& c : upper)
            c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        soft = upper.find("SOFTVEGETATION") != std::string::npos ? 1 : 0;
    }
    // The mode sits above bit 16 and the soft vegetation flag in bit 0. FORWARDBASE, index 4, with
    // SOFTVEGETATION gives 4 << 16 | 1 = 0x40001.
    lightModeWord = soft | mode << 16;
    lightModeKnown = true;
    return mode;
}

bool RuntimePass::IsShadowPass() const
{
    const int value = FindTagValue(tags, "LIGHTMODE");
    return value != -1 && (value == InternTag("SHADOWCASTER") || value == InternTag("SHADOWCOLLECTOR"));
}

// Completes the channel bindings in place and returns the mask of vertex sources the pass reads,
// including those its programs asked for. It changes `channels`, so UpdateChannelsUsed calls it
// once for each pass and relies on channelsComputed afterwards.
uint32_t RuntimePass::ComputeChannels(const PropertySheet* sheet)
{
    const bool hasVertex = renderState.programs[kProgramVertex] != nullptr;
    auto texGenBinding = [&](int texGen, int target)
    {
        // Modes 1, 4 and 5 derive coordinates from the normal, so source 1 is bound instead of a
        // texture coordinate. Mode 2 needs no extra source. Other modes read source 3 into the
        // given target, unless that target lies beyond the last one.
        if (texGen == 1 || texGen == 4 || texGen == 5)
            channels.Bind(1, ChannelAssigns::kTargetNormal);
        else if (texGen != 2 && target < ChannelAssigns::kTargetCount)
            channels.Bind(3, target);
    };
    auto texGenOf = [&](int name) { return GetStageTextureModes(name, sheet).texGen; };
    if (hasOwnChannelBindings)
    {
        // Target 4 stands for the coordinates of all stages at once. Its source is read before the
        // unbinding, then copied to each stage whose texture is in the sheet and has no texgen.
        // With a vertex program the binding is just removed.
        const int generic = channels.GetSourceForTarget(4);
        if (hasVertex)
            channels.Unbind(4);
        else if (generic >= 0)
        {
            for (size_t i = 0; i < textureStages.size(); ++i)
                if (sheet && sheet->FindTexture(textureStages[i].textureName) &&
                    texGenOf(textureStages[i].textureName) == 0)
                    channels.Bind(generic, static_cast<int>(i) + ChannelAssigns::kTargetTexCoord0);
            channels.Unbind(4);
            channels.Bind(0, ChannelAssigns::kTargetPosition);
        }
    }
    else
    {
        // No bindings were declared, so they are derived from the state: position in any case,
        // normals for lighting, colours for colour material, and coordinates from each stage's
        // texgen mode.
        channels.Bind(0, ChannelAssigns::kTargetPosition);
        if (renderState.lighting)
            channels.Bind(1, ChannelAssigns::kTargetNormal);
        if (renderState.colorMaterialMode != 0)
            channels.Bind(2, ChannelAssigns::kTargetColor);
        for (size_t i = 0; i < textureStages.size(); ++i)
            texGenBinding(texGenOf(textureStages[i].textureName),
                          static_cast<int>(i) + ChannelAssigns::kTargetTexCoord0);
        Program* fragment = renderState.programs[kProgramFragment];
        // A fragment program without a vertex program still takes its coordinates from the fixed
        // pipeline, so its texture parameters are treated like stages. All variants are walked
        // because any of them may be chosen later; their bindings add up.
        if (fragment && !hasVertex)
            for (size_t v = 0; v < fragment->VariantCount(); ++v)
            {
                const auto& textures = fragment->Variant(v)->parameters->GetTextureParams();
                for (size_t j = 0; j < textures.size(); ++j)
                    texGenBinding(texGenOf(textures[j].name.id),
                                  static_cast<int>(j) + ChannelAssigns::kTargetTexCoord0);
            }
    }
    channelsComputed = true;
    return channels.GetSourceMap() | programChannels;
}

// Returns the channel bindings to draw with, or null when the pass has no geometry to draw. The
// bindings from the render state win over the pass's own.
const ChannelAssigns* RuntimePass::Apply(int stateKey, const PropertySheet* sheet, void* shaderAsset)
{
    if (kind == kPassGrab)
    {
        // Grabbing needs the camera code above; the pass draws nothing itself.
        if (GetShaderServices().applyGrabPass != nullptr)
            GetShaderServices().applyGrabPass(grabTextureName);
        return nullptr;
    }
    if (kind != kPassNormal)
        return nullptr;
    const ChannelAssigns* result = renderState.Apply(stateKey, sheet, shaderAsset);
    GfxDevice* device = GetGfxDevice();
    // Asked after renderState.Apply, so the answer reflects the programs that call has just set.
    // An active fragment program takes the place of the combiners.
    if (device && !device->IsShaderActive(kShaderFragment))
    {
        if (DeviceTakesCombiners())
            device->SetTextureCombiners(combinerHandle, sheet);
        else if (GetShaderServices().setTextureCombiners)
            GetShaderServices().setTextureCombiners(combinerHandle, sheet);
    }
    return result ? result : &channels;
}

// Subshaders.

RuntimeSubShader::~RuntimeSubShader()
{
    for (RuntimePass* pass : passes)
        pass->Release();
}

// Shares the passes instead of duplicating them, with one Retain each to match the Release in the
// destructor. Light path flags and the render queue are not copied; AnalyzePasses works them out
// for the copy, so Finish has to run on the shader that receives it.
std::unique_ptr<RuntimeSubShader> RuntimeSubShader::CopyFrom(const RuntimeSubShader& source)
{
    auto copy = std::make_unique<RuntimeSubShader>();
    copy->passes = source.passes;
    for (RuntimePass* pass : copy->passes)
        pass->Retain();
    copy->passCount = static_cast<int>(source.passes.size());
    copy->tags = source.tags;
    copy->channelsUsed = source.channelsUsed;
    copy->lod = source.lod;
    copy->castsShadows = source.castsShadows;
    copy->shadowCasterPass = source.shadowCasterPass;
    copy->shadowCollectorPass = source.shadowCollectorPass;
    return copy;
}

void RuntimeSubShader::InsertPassAtFront(RuntimePass* pass)
{
    passes.insert(passes.begin(), pass);
    pass->Retain();
    ++passCount;
}

// Names must match exactly, including case, and several passes may match. Each result carries a
// reference that passes to the caller, so BuildSubShader stores them without another Retain.
void RuntimeSubShader::CollectPassesByName(const std::string& name, std::vector<RuntimePass*>& out) const
{
    for (RuntimePass* pass : passes)
        if (pass->name == name)
        {
            pass->Retain();
            out.push_back(pass);
        }
}

void RuntimeSubShader::UnloadPasses()
{
    for (RuntimePass* pass : passes)
        pass->Unload();
}

// Returns whether the subshader stays. With fixed-function hardware one unsupported ordinary pass
// rejects it, except a VertexLMRGBM pass, which is just removed. Without it unsupported ordinary
// passes are removed, and the subshader then survives only if shadow passes are all that is left.
// Failing VERTEX beside a working SHADOWCASTER keeps it; a working FORWARDBASE beside a failing
// FORWARDADD does not.
bool RuntimeSubShader::CheckSupport(const PropertySheet* defaults)
{
    if (passes.empty())
        return true;
    bool removed = false;
    const bool fixedFunction = GetGraphicsCaps().hasFixedFunction;
    const std::string& shader = GetCurrentShaderName();
    for (size_t i = 0; i < passes.size();)
    {
        RuntimePass* pass = passes[i];
        if (pass->IsSupported(defaults))
        {
            ++i;
            continue;
        }
        if (pass->IsShadowPass())
        {
            --passCount;
            ++i;
            continue;
        }
        if (fixedFunction)
        {
            if (FindTagValue(pass->tags, "LIGHTMODE") == InternTag("VertexLMRGBM"))
            {
                pass->Release();
                // The index stays put after an erase, since the next pass has moved into this
                // slot. The reference is released first, while the pointer is still in the list.
                passes.erase(passes.begin() + static_cast<long>(i));
                --passCount;
                continue;
            }
            return false;
        }
        Warn(LogFormat("Unsupported: '%s' - Pass '%s' removed.\n", shader.c_str(), pass->name.c_str()));
        pass->Release();
        passes.erase(passes.begin() + static_cast<long>(i));
        --passCount;
        removed = true;
    }
    if (!removed)
        return true;
    if (passes.empty())
    {
        Warn(LogFormat("Unsupported: '%s' - All passes removed\n", shader.c_str()));
        return false;
    }
    for (RuntimePass* pass : passes)
        if (!pass->IsShadowPass())
        {
            Warn(LogFormat("Unsupported: '%s' - Has unsupported passes\n", shader.c_str()));
            return false;
        }
    onlyShadowPassesLeft = true;
    return true;
}

// A pass taken from another subshader or a fallback may have its channels already; its stored
// bindings are then reused, giving the same mask that ComputeChannels returned.
void RuntimeSubShader::UpdateChannelsUsed(const PropertySheet* defaults)
{
    channelsUsed = 0;
    for (RuntimePass* pass : passes)
    {
        if (!pass->channelsComputed)
            channelsUsed |= pass->ComputeChannels(defaults);
        else
            channelsUsed |= pass->channels.GetSourceMap() | pass->programChannels;
    }
}

void RuntimeSubShader::AnalyzePasses()
{
    // One bit for each light path, tested in Finish as 1 << path: 1 for vertex, 2 for the
    // lightmapped vertex modes, 4 for forward, 8 for prepass.
    lightPathFlags = 0;
    shadowSupport = false;
    bool sawAlways = false;
    for (RuntimePass* pass : passes)
    {
        switch (pass->ComputeLightMode())
        {
        case kLightModeVertex:
            lightPathFlags |= 1;
            break;
        case kLightModeVertexLM:
        case kLightModeVertexLMRGBM:
            lightPathFlags |= 2;
            break;
        case kLightModeForwardBase:
            lightPathFlags |= 4;
            break;
        case kLightModePrePassBase:
        case kLightModePrePassFinal:
            lightPathFlags |= 8;
            break;
        case kLightModeForwardAdd:
            hasForwardAddPass = true;
            if (pass->renderState.HasShadowVariants() || FindTagValue(pass->tags, "SHADOWSUPPORT") != -1)
                shadowSupport = true;
            break;
        case kLightModeAlways:
            sawAlways = true;
            break;
        default:
            break;
        }
    }
    // A subshader with ALWAYS passes and no path of its own serves vertex and forward lighting: 5
    // is 1 | 4. If it has any path bit, its ALWAYS passes add nothing.
    if (lightPathFlags == 0 && sawAlways)
        lightPathFlags = 5;
    shadowCasterPass = FindPassByLightMode(kLightModeShadowCaster);
    shadowCollectorPass = FindPassByLightMode(kLightModeShadowCollector);
    if (FindTagValue(tags, "ForceNoShadowCasting") == InternTag("true"))
        castsShadows = false;
    // -1 means no queue of its own, and GetSubShaderRenderQueue then answers with the shader's.
    // ParseRenderQueue leaves the value alone on failure, so an undefined queue ends up the same
    // way.
    renderQueue = -1;
    const int queue = FindTagValue(tags, "QUEUE");
    if (queue != -1 && !ParseRenderQueue(GetTagText(queue), renderQueue))
        ErrorStringFormat("Undefined Queue: '%s'", GetTagText(queue));
}

int RuntimeSubShader::FindPassByLightMode(int lightMode) const
{
    for (int i = 0; i < passCount && i < static_cast<int>(passes.size()); ++i)
    {
        const int value = FindTagValue(passes[i]->tags, "LIGHTMODE");
        if (value != -1 && StrICmp(GetTagText(value), kLightModeNames[lightMode]) == 0)
            return i;
    }
    return -1;
}

// Shaders.

RuntimeShader::~RuntimeShader()
{
    if (defaultProperties)
        defaultProperties->Release();
}

// Adds the fallback's subshaders after the shader's own, so they are chosen only when no earlier
// one fits. The list found is taken as it stands, including what that shader got from its own
// fallback. A missing fallback is logged and the build goes on.
void RuntimeShader::AppendFallback(void* dependencyList, int lookupMode)
{
    if (fallbackName.empty())
        return;
    RuntimeShader* found = FindForBuild(fallbackName, dependencyList, lookupMode);
    if (found == nullptr)
    {
        PrintConsole("Shader '%s': fallback shader '%s' not found\n", GetCurrentShaderName().c_str(),
                     fallbackName.c_str());
        return;
    }
    const size_t count = found->subShaders.size();
    for (size_t i = 0; i < count; ++i)
        subShaders.push_back(RuntimeSubShader::CopyFrom(*found->subShaders[i]));
}

// A missing dependency is only logged. The subshaders are then filtered before channels and state
// properties are collected, so rejected ones leave no trace in either.
void RuntimeShader::ResolveDependencies(void* dependencyList, int lookupMode)
{
    for (const auto& [dependency, shader] : dependencies)
        if (FindForBuild(shader, dependencyList, lookupMode) == nullptr)
            PrintConsole("Shader '%s': dependency '%s' shader '%s' not found\n", GetCurrentShaderName().c_str(),
                         dependency.c_str(), shader.c_str());
    // Walks backwards so that an erase moves only entries already checked. Testing before the
    // decrement keeps the unsigned index from wrapping below zero, also for an empty list.
    for (size_t i = subShaders.size(); i-- > 0;)
        if (!subShaders[i]->CheckSupport(defaultProperties))
            subShaders.erase(subShaders.begin() + static_cast<long>(i));
    for (auto& subShader : subShaders)
    {
        subShader->UpdateChannelsUsed(defaultProperties);
        for (int i = 0; i < subShader->passCount; ++i)
            subShader->passes[i]->renderState.CollectStateProperties(defaultProperties, stateProperties);
    }
}

// Must run after the build, when the list of subshaders is final, because the choices are stored
// as indices into it. AnalyzePasses goes first since the path search reads its flags.
void RuntimeShader::Finish()
{
    for (auto& subShader : subShaders)
        subShader->AnalyzePasses();
    // A maximumLOD of -1 defers to the global limit. The first subshader at or under the limit
    // wins, not the closest one: with limit 300 and LODs 400, 200, 300 index 1 is taken.
    const int limit = maximumLOD == -1 ? GetGlobalMaximumShaderLOD() : maximumLOD;
    const int count = static_cast<int>(subShaders.size());
    activeSubShader = -1;
    for (int i = 0; i < count && activeSubShader == -1; ++i)
        if (subShaders[i]->lod <= limit)
            activeSubShader = i;
    for (int path = 0; path < 4; ++path)
    {
        lightPathSubShader[path] = -1;
        for (int i = 0; i < count; ++i)
            if (subShaders[i]->lod <= limit && (subShaders[i]->lightPathFlags & (1u << path)))
            {
                lightPathSubShader[path] = i;
                break;
            }
        // Forward and prepass count only if no lower path has an earlier subshader, as list order
        // expresses preference. If vertex was found at 0 and forward at 1, forward goes back to
        // -1. An unfound path stays -1, since no valid index is below that.
        if (path >= 2)
            for (int k = 0; k < path; ++k)
                if (lightPathSubShader[k] != -1 && lightPathSubShader[k] < lightPathSubShader[path])
                {
                    lightPathSubShader[path] = -1;
                    break;
                }
    }
    // With no subshader under the limit the first one is used anyway, while the light paths stay
    // at -1. An empty list also gets 0 here, so users of the index must check it against the size.
    if (activeSubShader == -1)
        activeSubShader = 0;
    renderQueue = 2000;
    ignoreProjector = false;
    if (subShaders.empty())
        return;
    const TagMap& tags = subShaders[activeSubShader]->tags;
    const int queue = FindTagValue(tags, "QUEUE");
    if (queue != -1 && !ParseRenderQueue(GetTagText(queue), renderQueue))
    {
        ErrorStringFormat("Undefined Queue: '%s'", GetTagText(queue));
        renderQueue = 2000;
    }
    ignoreProjector = FindTagValue(tags, "IGNOREPROJECTOR") == InternTag("true");
}

// Covers every subshader, not just the active one, so the states are requested for whichever is
// chosen later.
void RuntimeShader::PreparePasses(int stateKey, const PropertySheet* sheet)
{
    for (auto& subShader : subShaders)
        for (int i = 0; i < subShader->passCount; ++i)
            subShader->passes[i]->renderState.GetDeviceStates(stateKey, sheet);
}

void RuntimeShader::UnloadPasses()
{
    for (auto& subShader : subShaders)
        subShader->UnloadPasses();
}

// With activeOnly the answer comes from the active subshader alone. Otherwise the first subshader
// in list order that has the tag decides, even if it is not the active one. -1 means not found.
int RuntimeShader::FindTag(int tag, bool activeOnly) const
{
    if (activeOnly)
    {
        if (activeSubShader < 0 || activeSubShader >= static_cast<int>(subShaders.size()))
            return -1;
        auto it = subShaders[activeSubShader]->tags.find(tag);
        return it != subShaders[activeSubShader]->tags.end() ? it->second : -1;
    }
    for (const auto& subShader : subShaders)
    {
        auto it = subShader->tags.find(tag);
        if (it != subShader->tags.end())
            return it->second;
    }
    return -1;
}

const std::string* RuntimeShader::FindDependencyShaderName(const std::string& dependency) const
{
    for (const auto& [name, shader] : dependencies)
        if (name == dependency)
            return &shader;
    return nullptr;
}

// The index is not checked here, so it must be a valid subshader index. Finish has to have run for
// either queue to be meaningful.
int RuntimeShader::GetSubShaderRenderQueue(int index) const
{
    const int own = subShaders[index]->renderQueue;
    return own == -1 ? renderQueue : own;
}

// The caller receives a separate new sheet and gives it up with Release; changing it does not
// touch the shader's defaults.
PropertySheet* RuntimeShader::CreatePropertySheet() const
{
    return defaultProperties ? new PropertySheet(*defaultProperties) : new PropertySheet();
}

RuntimePass* RuntimeShader::FirstPassOfActiveSubShader() const
{
    if (activeSubShader < 0 || activeSubShader >= static_cast<int>(subShaders.size()))
        return nullptr;
    const RuntimeSubShader& subShader = *subShaders[activeSubShader];
    return subShader.passes.empty() ? nullptr : subShader.passes.front();
}

// Accepts a queue name in any case, alone or followed by a signed offset: "Transparent+10" gives
// 3000 + 10 = 3010 and "Geometry-5" gives 1995. A plain number fails because a name must come
// first. The result is written only on success, so callers can preset a default.
bool ParseRenderQueue(const std::string& text, int& result)
{
    static const std::pair<const char*, int> kQueues[] = {
        {"BACKGROUND", 1000}, {"GEOMETRY", 2000}, {"ALPHATEST", 2450}, {"TRANSPARENT", 3000}, {"OVERLAY", 4000}};
    std::string upper = text;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    for (const auto& [name, value] : kQueues)
    {
        const size_t length = std::char_traits<char>::length(name);
        if (upper.size() < length || upper.compare(0, length, name) != 0)
            continue;
        if (upper.size() == length)
        {
            result = value;
            return true;
        }
        const char* rest = upper.c_str() + length;
        char* end = nullptr;
        const long offset = std::strtol(rest, &end, 10);
        // An unmoved end pointer means no digits followed the name, so "GeometryFoo" is refused.
        // Text after the digits is ignored.
        if (end != rest)
        {
            result = value + static_cast<int>(offset);
            return true;
        }
    }
    return false;
}

// Building.

RuntimePass* BuildPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int32_t>& subShaderProperties,
                       void* /*shaderAsset*/)
{
    auto* pass = new RuntimePass(kPassNormal);
    ConvertPassState(parsed.state, pass->renderState, subShaderProperties, pass->referencedProperties);
    const ChannelBindingMap& bindings = parsed.state.channelBindings;
    for (int target = 1; target < kChannelTargetCount; ++target)
        if (bindings.source[target] >= 0)
            pass->channels.Bind(bindings.source[target], target);
    // Remembered because ComputeChannels completes declared bindings differently from ones it has
    // to derive itself.
    pass->hasOwnChannelBindings = bindings.targetMask != 0;
    pass->tags = parsed.state.tags;
    pass->name = parsed.state.name;
    for (int type = 0; type < kProgramTypeCount; ++type)
    {
        if (!parsed.programs[type])
            continue;
        Program* program =
            BuildProgram(*parsed.programs[type], type, parsed.state.gpuProgramID, errors, &pass->referencedProperties);
        pass->programChannels |= pass->renderState.AttachProgram(type, program);
        // Gives up the reference from BuildProgram; from here the program is held through the
        // render state it was attached to.
        program->Release();
    }
    for (const TextureStage& stage : parsed.textureStages)
    {
        pass->textureStages.push_back(stage);
        RecordReferencedProperty(stage.textureName, 80, subShaderProperties, pass->referencedProperties);
        RecordReferencedProperty(stage.matrixName, 64, subShaderProperties, pass->referencedProperties);
        if (stage.hasConstantColor)
        {
            // A constant colour is either one vector property or separate components, so either
            // the vector's name or each component's is recorded, never both.
            if (stage.constantColorVector != -1)
                RecordReferencedProperty(stage.constantColorVector, 16, subShaderProperties,
                                         pass->referencedProperties);
            else
                for (const ValueRef& c : stage.constantColor)
                    RecordReferencedProperty(c.id, 4, subShaderProperties, pass->referencedProperties);
        }
    }
    return pass;
}

RuntimePass* BuildGrabPass(const ParserGrabPass& parsed)
{
    auto* pass = new RuntimePass(kPassGrab);
    pass->name = parsed.name;
    pass->tags = parsed.tags;
    if (!parsed.textureName.empty())
        pass->grabTextureName = FastPropertyName(parsed.textureName.c_str()).id;
    return pass;
}

// Returns null when a UsePass yields no pass, which drops the whole subshader; the destructor then
// releases the passes gathered so far. Passes keep their written order, with those from a UsePass
// inserted at its place.
std::unique_ptr<RuntimeSubShader> BuildSubShader(const ParsedSubShader& parsed, void* dependencyList, int lookupMode,
                                                 ShaderErrors& errors, void* shaderAsset)
{
    auto subShader = std::make_unique<RuntimeSubShader>();
    subShader->passes.reserve(parsed.passes.size());
    for (const auto& base : parsed.passes)
    {
        if (base->kind == kPassGrab)
        {
            subShader->passes.push_back(BuildGrabPass(static_cast<const ParserGrabPass&>(*base)));
            ++subShader->passCount;
        }
        else if (base->kind == kPassNormal)
        {
            subShader->passes.push_back(
                BuildPass(static_cast<const ParserPass&>(*base), errors, subShader->stateProperties, shaderAsset));
            ++subShader->passCount;
        }
        else
        {
            const std::string& path = static_cast<const ParserUsePass&>(*base).path;
            // The last slash separates the parts, since shader names may contain slashes
            // themselves: "A/B/SHADOW" means pass "SHADOW" of shader "A/B". A slash at position 0
            // would leave an empty shader name and is an error. Only the first subshader of the
            // named shader is searched.
            const size_t slash = path.rfind('/');
            std::vector<RuntimePass*> found;
            if (slash == std::string::npos || slash == 0)
                errors.Add("UsePass: unable to separate shader/passname part in '" + path + "'", -1, false);
            else if (RuntimeShader* shader = FindForBuild(path.substr(0, slash), dependencyList, lookupMode);
                     shader && !shader->subShaders.empty())
                shader->subShaders.front()->CollectPassesByName(path.substr(slash + 1), found);
            if (found.empty())
                return nullptr;
            subShader->passes.insert(subShader->passes.end(), found.begin(), found.end());
            subShader->passCount += static_cast<int>(found.size());
        }
    }
    subShader->tags = parsed.tags;
    subShader->lod = parsed.lod;
    return subShader;
}

RuntimeShader* BuildRuntimeShader(const ParsedShader& parsed, void* dependencyList, int lookupMode,
                                  ShaderErrors& errors, void* shaderAsset)
{
    auto* shader = new RuntimeShader();
    // A shader naming itself as fallback gets an error and keeps an empty fallback name, so
    // AppendFallback does not go looking for the shader still being built.
    if (!parsed.fallbackName.empty() && parsed.fallbackName == parsed.name)
        errors.Add(LogFormat("can't fallback to the same shader name '%s'", parsed.name.c_str()), 0, true);
    else
        shader->fallbackName = parsed.fallbackName;
    shader->customEditorName = parsed.customEditor;
    shader->dependencies = parsed.dependencies;
    auto* sheet = new PropertySheet();
    for (const PropertyDescription& desc : parsed.properties)
    {
        // Values are stored under the interned id, so a repeated property of the same type
        // overwrites the earlier default. A range keeps only its first number, like a float.
        const int id = FastPropertyName(desc.name.c_str()).id;
        switch (desc.type)
        {
        case kPropColor:
            sheet->MarkColor(id);
            sheet->SetVector(id, {desc.defaults[0], desc.defaults[1], desc.defaults[2], desc.defaults[3]});
            break;
        case kPropVector:
            sheet->SetVector(id, {desc.defaults[0], desc.defaults[1], desc.defaults[2], desc.defaults[3]});
            break;
        case kPropFloat:
        case kPropRange:
            sheet->SetFloat(id, desc.defaults[0]);
            break;
        case kPropTexture:
            sheet->AddTextureProperty(id, TexturePropertyValue(desc.texture));
            break;
        default:
            break;
        }
    }
    // The sheet starts with one reference, which the shader takes over and releases in its
    // destructor. It has to be set before ResolveDependencies, which hands it to the support check
    // and the channel and state collection.
    shader->defaultProperties = sheet;
    for (const auto& parsedSubShader : parsed.subShaders)
        if (auto built = BuildSubShader(*parsedSubShader, dependencyList, lookupMode, errors, shaderAsset))
            shader->subShaders.push_back(std::move(built));
    // The fallback comes before ResolveDependencies so that its subshaders are also checked and
    // counted for this shader, against this shader's defaults.
    shader->AppendFallback(dependencyList, lookupMode);
    shader->ResolveDependencies(dependencyList, lookupMode);
    return shader;
}

} // namespace Orvex::Veltrace
