/*
 * Describes the three levels of a built shader and who owns what. A RuntimeShader owns its
 * subshaders through unique_ptr, while a subshader lists its passes as raw pointers whose life is
 * governed by the count inside each pass. The Build functions at the end mirror these levels, each
 * turning one parse-tree node into its runtime object. Many fields start at -1 or false, meaning
 * not chosen or not worked out yet, and are filled by later steps.
 */
#pragma once

// The built shader the renderer uses: a runtime shader of subshaders of
// passes, built from a parse tree; its finishing steps (fallback, support,
// LOD and light-path choice, queue) and the pass operations (support test,
// light mode, channels, apply).

#include "engine/gfx/GpuProgram.h"
#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/PassRenderState.h"
#include "engine/shaders/veltrace/ShaderErrors.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Orvex::Veltrace
{
class PropertySheet;

enum LightMode
{
    kLightModeAlways,
    kLightModeVertex,
    kLightModeVertexLM,
    kLightModeVertexLMRGBM,
    kLightModeForwardBase,
    kLightModeForwardAdd,
    kLightModePrePassBase,
    kLightModePrePassFinal,
    kLightModeShadowCaster,
    kLightModeShadowCollector,
    // Must stay last: it is 10 here and sizes kLightModeNames, so a new mode needs a name at the
    // same position in that table.
    kLightModeCount
};

extern const char* const kLightModeNames[kLightModeCount];

class RuntimePass
{
public:
    explicit RuntimePass(int kind);
    ~RuntimePass();
    // A copy would duplicate both refCount and combinerHandle, leaving two passes holding one
    // combiner object.
    RuntimePass(const RuntimePass&) = delete;
    RuntimePass& operator=(const RuntimePass&) = delete;

    void Retain() { ++refCount; }
    void Release();
    void Unload();

    bool IsSupported(const PropertySheet* sheet);
    int ComputeLightMode();
    // The light mode, worked out from the tags the first time only.
    int GetLightMode() { return lightModeKnown ? lightModeWord >> 16 : ComputeLightMode(); }
    uint32_t ComputeChannels(const PropertySheet* sheet);
    bool IsShadowPass() const;
    // The channel assignments to draw with, or null (grab passes).
    const ChannelAssigns* Apply(int stateKey, const PropertySheet* sheet, void* shaderAsset);

    PassRenderState renderState;
    ChannelAssigns channels;
    bool channelsComputed = false;
    uint32_t programChannels = 0;
    std::string name;
    int32_t kind;
    // With the default services the combiner handle takes its own copy of these stages, so
    // changing them later does not alter a handle already made.
    std::vector<TextureStage> textureStages;
    // Opaque, 0 when there is none. Release it through deleteTextureCombiners, whose default also
    // sets the handle back to 0.
    uintptr_t combinerHandle = 0;
    // Starts at 1, so whoever constructs the pass already holds a reference and only further
    // holders call Retain.
    int32_t refCount = 1;
    // The mode sits in the upper 16 bits: 0x00040000 >> 16 gives 4, kLightModeForwardBase.
    int32_t lightModeWord = 0;
    // Once true, GetLightMode reads lightModeWord and no longer calls ComputeLightMode, so the
    // word must be final before this is set.
    bool lightModeKnown = false;
    TagMap tags;
    int32_t grabTextureName = -1;
    PropertyUsage referencedProperties;
    bool hasOwnChannelBindings = false;
};

class RuntimeSubShader
{
public:
    RuntimeSubShader() = default;
    ~RuntimeSubShader();
    RuntimeSubShader(const RuntimeSubShader&) = delete;
    RuntimeSubShader& operator=(const RuntimeSubShader&) = delete;

    static std::unique_ptr<RuntimeSubShader> CopyFrom(const RuntimeSubShader& source);
    void InsertPassAtFront(RuntimePass* pass);
    void CollectPassesByName(const std::string& name, std::vector<RuntimePass*>& out) const;
    void UnloadPasses();
    bool CheckSupport(const PropertySheet* defaults);
    void UpdateChannelsUsed(const PropertySheet* defaults);
    void AnalyzePasses();
    int FindPassByLightMode(int lightMode) const;

    // Destroying the vector frees no pass; each entry has to be given up through the pass's own
    // reference count.
    std::vector<RuntimePass*> passes;
    int32_t passCount = 0;
    TagMap tags;
    uint32_t channelsUsed = 0;
    std::vector<int32_t> stateProperties;
    int32_t lod = 0;
    uint32_t lightPathFlags = 0;
    bool hasForwardAddPass = false;
    bool shadowSupport = false;
    bool onlyShadowPassesLeft = false;
    bool castsShadows = true;
    int32_t shadowCasterPass = -1;
    int32_t shadowCollectorPass = -1;
    int32_t renderQueue = -1;
};

class RuntimeShader
{
public:
    RuntimeShader() = default;
    ~RuntimeShader();
    RuntimeShader(const RuntimeShader&) = delete;
    RuntimeShader& operator=(const RuntimeShader&) = delete;

    void AppendFallback(void* dependencyList, int lookupMode);
    void ResolveDependencies(void* dependencyList, int lookupMode);
    // Needs at least one subshader.
    void Finish();
    void PreparePasses(int stateKey, const PropertySheet* sheet);
    void UnloadPasses();
    int FindTag(int tag, bool activeOnly) const;
    const std::string* FindDependencyShaderName(const std::string& dependency) const;
    int GetSubShaderRenderQueue(int index) const;
    // A new sheet with the defaults, one reference for the caller.
    PropertySheet* CreatePropertySheet() const;
    RuntimePass* FirstPassOfActiveSubShader() const;

    std::vector<std::unique_ptr<RuntimeSubShader>> subShaders;
    int32_t lightPathSubShader[4] = {-1, -1, -1, -1};
    // Index 0 refers to nothing while subShaders is empty, a state that CompileShaderSource can
    // hand back under "Fallback Off".
    int32_t activeSubShader = 0;
    // Starts at the plain "Geometry" value, which is why "Geometry+1" is 2001.
    int32_t renderQueue = 2000;
    int32_t maximumLOD = -1;
    bool ignoreProjector = false;
    std::vector<int32_t> stateProperties;
    PropertySheet* defaultProperties = nullptr;
    std::string customEditorName;
    std::string fallbackName;
    std::vector<std::pair<std::string, std::string>> dependencies;
};

// "Transparent" 3000, "Geometry+1" 2001 ...; false leaves result unchanged.
bool ParseRenderQueue(const std::string& text, int& result);

// The result is a raw pointer that the caller must delete, and it may be null. CompileShaderSource
// checks for both null and an empty subshader list.
RuntimeShader* BuildRuntimeShader(const ParsedShader& parsed, void* dependencyList, int lookupMode,
                                  ShaderErrors& errors, void* shaderAsset);
std::unique_ptr<RuntimeSubShader> BuildSubShader(const ParsedSubShader& parsed, void* dependencyList, int lookupMode,
                                                 ShaderErrors& errors, void* shaderAsset);
RuntimePass* BuildPass(const ParserPass& parsed, ShaderErrors& errors, std::vector<int32_t>& subShaderProperties,
                       void* shaderAsset);
RuntimePass* BuildGrabPass(const ParserGrabPass& parsed);

} // namespace Orvex::Veltrace
