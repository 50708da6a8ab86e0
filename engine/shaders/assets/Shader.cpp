/*
 * Compiles a shader's source text into a runtime shader and answers pass, tag and dependency
 * queries from the result. Parse chooses what m_RuntimeShader points to and FinishParse then
 * prepares it, so the two are called as a pair. That pointer is null, a runtime shader this object
 * owns, or the shared default that many shaders point to at once; code that frees or replaces it
 * must tell these apart. Shaders read on the loading thread are marked in ThreadAwake and compiled
 * later by EnsureParsed. Fallbacks to the default are queued by instance ID and carried out
 * together by ApplyScheduledFallbacks.
 */
#include "engine/shaders/assets/Shader.h"

#include "engine/base/Log.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/serialize/assets/BuiltinResources.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/ScriptMapper.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/shaders/veltrace/ShaderCompiler.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/TagRegistry.h"

#include <strings.h>

namespace Orvex
{
namespace
{
// Zero means not found yet; the error shader's destructor and CleanupDefaultShader set it back to
// zero, so the next GetErrorShader searches again.
int g_ErrorShaderID = 0;
// Comes from the error shader but outlives it: DestroyRuntimeShader skips this pointer, and
// CleanupDefaultShader deletes it.
Veltrace::RuntimeShader* g_DefaultRuntimeShader = nullptr;
std::vector<int> g_PendingFallbacks;

// Returns the first match in subshader order, over all subshaders and not just the active one. Tag
// names are compared as interned numbers, but the value is compared as text so that its case does
// not matter.
Veltrace::RuntimePass* FindPassWithLightMode(const Veltrace::RuntimeShader& shader, const char* mode)
{
    const int lightModeTag = Veltrace::InternTag("LIGHTMODE");
    for (const auto& subShader : shader.subShaders)
    {
        for (Veltrace::RuntimePass* pass : subShader->passes)
        {
            auto tag = pass->tags.find(lightModeTag);
            if (tag != pass->tags.end() && strcasecmp(Veltrace::GetTagText(tag->second), mode) == 0)
                return pass;
        }
    }
    return nullptr;
}

int CurrentRenderer()
{
    const GfxDevice* device = GetGfxDevice();
    return device ? device->GetRenderer() : kRendererAnyProgram;
}
} // namespace

Shader::Shader(MemoryLabel label, ObjectCreationMode mode) : TextAsset(label, mode)
{
    // The first shader built may find no default; the pointer can still be null after this call,
    // which FinishParse accepts.
    if (g_DefaultRuntimeShader == nullptr)
        Veltrace::InitializeShaderGlobals();
    m_RuntimeShader = g_DefaultRuntimeShader;
    // Off the main thread the object just holds the default, which ThreadAwake takes as the sign
    // that its text still has to be compiled.
    if (mode != kCreateObjectFromNonMainThread)
        FinishParse();
}

Shader::~Shader()
{
    DestroyRuntimeShader();
    if (g_ErrorShaderID != 0 && g_ErrorShaderID == GetInstanceID())
        g_ErrorShaderID = 0;
}

// Frees an owned runtime shader but merely lets go of the shared default, which other shaders may
// still point to. The shadow pass pointers may point into what is freed here, so callers that keep
// the object alive also call ClearShadowPasses.
void Shader::DestroyRuntimeShader()
{
    if (m_RuntimeShader != nullptr && m_RuntimeShader != g_DefaultRuntimeShader)
        delete m_RuntimeShader;
    m_RuntimeShader = nullptr;
}

void Shader::ClearShadowPasses()
{
    m_ShadowCasterPass = nullptr;
    m_ShadowCollectorPass = nullptr;
}

template <class TransferFunction>
void Shader::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Dependencies, "m_Dependencies");
    // Every written shader counts as baked: its dependencies are complete.
    bool baked = m_ShaderIsBaked;
    if constexpr (TransferFunction::kIsWriting)
        baked = true;
    transfer.Transfer(baked, "m_ShaderIsBaked");
    // Writing leaves the member alone, so saving an unbaked shader does not switch its later
    // lookups to the dependency list.
    if constexpr (TransferFunction::kIsReading)
        m_ShaderIsBaked = baked;
    transfer.Align();
}

bool Shader::ReleaseResources()
{
    // The default's passes stay loaded, because unloading them for one shader would take them from
    // every other shader that shares them.
    if (m_RuntimeShader != nullptr && m_RuntimeShader != g_DefaultRuntimeShader)
        m_RuntimeShader->UnloadPasses();
    return true;
}

void Shader::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    Parse(GetScript());
    FinishParse();
}

void Shader::ThreadAwake()
{
    // A shader read on the loading thread still holds the shared default: compile its text on activation.
    if (m_RuntimeShader != nullptr && m_RuntimeShader == g_DefaultRuntimeShader)
    {
        // Dropped without a delete, since the default is not owned here.
        m_RuntimeShader = nullptr;
        ClearShadowPasses();
        m_NeedsParse = true;
    }
}

bool Shader::SetScript(const std::string& text, bool)
{
    AssignScript(text);
    ClearShadowPasses();
    Parse(GetScript());
    FinishParse();
    return IsSupported();
}

// Compares pointers and nothing else: sharing the default means unsupported. A shader waiting for
// its parse holds null, which differs from an existing default, so the answer has meaning after
// EnsureParsed.
bool Shader::IsSupported() const
{
    return m_RuntimeShader != g_DefaultRuntimeShader;
}

// Replaces the runtime shader with a fresh compile of the text, or with the shared default when
// nothing usable comes out. An owned result has at least one subshader. FinishParse must follow,
// because the shadow pass pointers are left null here.
void Shader::Parse(const std::string& text)
{
    // Cleared before compiling, so an EnsureParsed on this shader during the compile returns at
    // once.
    m_NeedsParse = false;
    DestroyRuntimeShader();

    Veltrace::ShaderErrors errors;
    std::unique_ptr<Veltrace::ParsedShader> parsed;
    // The dependency list is passed along for the lookups of other shaders; mode 1 limits them to
    // that list, mode 0 lets them go through the script mapper.
    Veltrace::RuntimeShader* compiled = Veltrace::CompileShaderSource(text, &m_Dependencies, m_ShaderIsBaked ? 1 : 0,
                                                                      &parsed, errors, CurrentRenderer(), this);
    parsed.reset();

    ClearShadowPasses();
    m_ShaderName = Veltrace::GetCurrentShaderName();

    // Without fixed-function hardware, a first subshader left with nothing but shadow passes would
    // have no pass to draw the object with, so the default's first pass is put in front of them.
    if (!GetGraphicsCaps().hasFixedFunction && compiled != nullptr && g_DefaultRuntimeShader != nullptr &&
        !compiled->subShaders.empty())
    {
        Veltrace::RuntimeSubShader& subShader = *compiled->subShaders[0];
        Veltrace::RuntimePass* defaultPass = g_DefaultRuntimeShader->FirstPassOfActiveSubShader();
        if (subShader.onlyShadowPassesLeft && defaultPass != nullptr)
        {
            PrintConsole("WARNING: Shader ");
            PrintConsole("Unsupported: '%s' - Inserting default pass.\n", m_ShaderName.c_str());
            subShader.InsertPassAtFront(defaultPass);
        }
    }

    if (compiled != nullptr && compiled->subShaders.empty())
    {
        PrintConsole("ERROR: Shader ");
        PrintConsole("%s - Has No SubShaders - Setting to default shader.\n", m_ShaderName.c_str());
        char message[256];
        // A long shader name is cut off: the text holds at most 255 characters and the terminator.
        std::snprintf(message, sizeof(message), "No valid subshaders in '%s'.shader", m_ShaderName.c_str());
        ReportLogEntry(message, 0, "", __LINE__, kLogModeError, GetInstanceID());
        delete compiled;
        compiled = nullptr;
        m_RuntimeShader = g_DefaultRuntimeShader;
        return;
    }
    if (compiled == nullptr)
    {
        PrintConsole("WARNING: Shader ");
        PrintConsole("Unsupported: '%s' - Setting to default shader.\n", m_ShaderName.c_str());
        m_RuntimeShader = g_DefaultRuntimeShader;
        return;
    }
    m_RuntimeShader = compiled;
}

// Prepares the runtime shader and looks up its shader-wide shadow passes. Finish also runs on the
// shared default, once more for each shader that falls back to it, so it has to tolerate repeated
// calls. The default is not listed as newly parsed.
void Shader::FinishParse()
{
    ClearShadowPasses();
    if (m_RuntimeShader == nullptr || m_RuntimeShader->subShaders.empty())
        return;
    m_RuntimeShader->Finish();
    if (m_RuntimeShader != g_DefaultRuntimeShader)
        NewlyParsedShaders().push_back(GetInstanceID());
    m_ShadowCasterPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCASTER");
    m_ShadowCollectorPass = FindPassWithLightMode(*m_RuntimeShader, "SHADOWCOLLECTOR");
}

std::vector<int>& Shader::NewlyParsedShaders()
{
    static std::vector<int> ids;
    return ids;
}

// Compiles on first use a shader whose parse was postponed. This can happen while another shader
// is being compiled, so the global current shader name, which Parse reads after its compile, is
// saved and put back.
void Shader::EnsureParsed()
{
    if (!m_NeedsParse)
        return;
    const std::string context = Veltrace::GetCurrentShaderName();
    Parse(GetScript());
    FinishParse();
    Veltrace::SetCurrentShaderName(context);
}

int Shader::GetActiveSubShaderIndex() const
{
    return m_RuntimeShader ? m_RuntimeShader->activeSubShader : 0;
}

int Shader::GetPassCount() const
{
    if (m_RuntimeShader == nullptr || m_RuntimeShader->subShaders.empty())
        return 0;
    // Relies on activeSubShader being a valid index whenever there are subshaders; the empty case
    // has been answered with 0 above.
    return m_RuntimeShader->subShaders[static_cast<size_t>(m_RuntimeShader->activeSubShader)]->passCount;
}

// Either index out of range gives null instead of a pass. Both are indices into the full lists, so
// the subshader need not be the active one.
const ChannelAssigns* Shader::ApplyPass(int subShaderIndex, int passIndex, int stateKey,
                                        const Veltrace::PropertySheet* sheet)
{
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        subShaderIndex >= static_cast<int>(m_RuntimeShader->subShaders.size()))
        return nullptr;
    Veltrace::RuntimeSubShader& subShader = *m_RuntimeShader->subShaders[static_cast<size_t>(subShaderIndex)];
    if (passIndex < 0 || passIndex >= static_cast<int>(subShader.passes.size()))
        return nullptr;
    return subShader.passes[static_cast<size_t>(passIndex)]->Apply(stateKey, sheet, this);
}

// Prefers the subshader's own caster, then the shader-wide one found by FinishParse. For example,
// if subshader 1 casts shadows but its shadowCasterPass is -1, it gets the first SHADOWCASTER pass
// of the shader, which may belong to subshader 0.
Veltrace::RuntimePass* Shader::GetShadowCasterPass(int subShaderIndex) const
{
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        subShaderIndex >= static_cast<int>(m_RuntimeShader->subShaders.size()))
        return nullptr;
    const Veltrace::RuntimeSubShader& subShader = *m_RuntimeShader->subShaders[static_cast<size_t>(subShaderIndex)];
    if (!subShader.castsShadows)
        return nullptr;
    if (subShader.shadowCasterPass >= 0)
        return subShader.passes[static_cast<size_t>(subShader.shadowCasterPass)];
    return m_ShadowCasterPass;
}

// Same order of preference as for the caster, but the castsShadows flag plays no part.
Veltrace::RuntimePass* Shader::GetShadowCollectorPass(int subShaderIndex) const
{
    if (m_RuntimeShader == nullptr || subShaderIndex < 0 ||
        subShaderIndex >= static_cast<int>(m_RuntimeShader->subShaders.size()))
        return nullptr;
    const Veltrace::RuntimeSubShader& subShader = *m_RuntimeShader->subShaders[static_cast<size_t>(subShaderIndex)];
    if (subShader.shadowCollectorPass >= 0)
        return subShader.passes[static_cast<size_t>(subShader.shadowCollectorPass)];
    return m_ShadowCollectorPass;
}

Veltrace::PropertySheet* Shader::CreatePropertySheet() const
{
    return m_RuntimeShader ? m_RuntimeShader->CreatePropertySheet() : nullptr;
}

// Both arguments are interned tag numbers, not text. The first matching subshader wins, and -1
// means none matched.
int Shader::FindSubShaderWithTag(int tag, int value) const
{
    if (m_RuntimeShader == nullptr)
        return -1;
    for (size_t i = 0; i < m_RuntimeShader->subShaders.size(); ++i)
    {
        const Veltrace::TagMap& tags = m_RuntimeShader->subShaders[i]->tags;
        auto found = tags.find(tag);
        if (found != tags.end() && found->second == value)
            return static_cast<int>(i);
    }
    return -1;
}

Shader* Shader::GetDependency(const std::string& name)
{
    if (m_RuntimeShader == nullptr)
        return nullptr;
    const std::string* shaderName = m_RuntimeShader->FindDependencyShaderName(name);
    if (shaderName == nullptr || shaderName->empty())
        return nullptr;
    // Not const because, for an unbaked shader, a successful lookup is recorded in m_Dependencies.
    return FindShaderForBuild(*shaderName, m_Dependencies, m_ShaderIsBaked);
}

// Finds the error shader and, as a side effect, makes its runtime shader the shared default. From
// then on the error shader itself counts as unsupported, and its destructor leaves that runtime
// shader alone. A failed search stores zero, so the next call tries again.
Shader* Shader::GetErrorShader()
{
    if (g_ErrorShaderID != 0)
    {
        if (Object* known = InstanceIDToObjectNoLoad(g_ErrorShaderID))
            return static_cast<Shader*>(known);
    }
    Object* found = GetBuiltinResourceManager().GetResource(kShaderClassID, kErrorShaderResourceName);
    Shader* shader = found && found->IsDerivedFrom(kShaderClassID) ? static_cast<Shader*>(found) : nullptr;
    g_ErrorShaderID = shader ? shader->GetInstanceID() : 0;
    if (shader != nullptr && shader->m_RuntimeShader != nullptr)
        g_DefaultRuntimeShader = shader->m_RuntimeShader;
    return shader;
}

Veltrace::RuntimeShader* Shader::GetDefaultRuntimeShader()
{
    return g_DefaultRuntimeShader;
}

// Drops every owned runtime shader before compiling any, so a fallback lookup during a compile
// cannot pick up one from before the reset. Shaders that share the default are compiled again too
// and may become supported. The error shader keeps its runtime shader, since the others point to
// it. Materials update their hashes last, once the new runtime shaders exist.
void Shader::ReloadAllShaders()
{
    std::vector<int> ids;
    Object::FindAllDerivedObjects(kShaderClassID, &ids, false);
    for (int id : ids)
    {
        Shader* shader = static_cast<Shader*>(InstanceIDToObjectNoLoad(id));
        if (shader == nullptr || shader->m_RuntimeShader == g_DefaultRuntimeShader)
            continue;
        shader->DestroyRuntimeShader();
        shader->ClearShadowPasses();
        shader->m_NeedsParse = true;
    }
    for (int id : ids)
    {
        Shader* shader = static_cast<Shader*>(InstanceIDToObjectNoLoad(id));
        if (shader == nullptr || id == g_ErrorShaderID)
            continue;
        shader->Parse(shader->GetScript());
        shader->FinishParse();
    }
    std::vector<int> materials;
    Object::FindAllDerivedObjects(kMaterialClassID, &materials, false);
    for (int id : materials)
    {
        if (Material* material = static_cast<Material*>(InstanceIDToObjectNoLoad(id)))
            material->UpdateHashes();
    }
}

// Keeps the ID and not the pointer, because the shader may be destroyed before the queue is
// handled. A null shader is stored as 0 and skipped then.
void Shader::ScheduleFallbackToDefault(Shader* shader)
{
    g_PendingFallbacks.push_back(shader ? shader->GetInstanceID() : 0);
}

void Shader::ApplyScheduledFallbacks()
{
    for (int id : g_PendingFallbacks)
    {
        Object* object = id != 0 ? InstanceIDToObjectNoLoad(id) : nullptr;
        if (object == nullptr || !object->IsDerivedFrom(kShaderClassID))
            continue;
        Shader* shader = static_cast<Shader*>(object);
        // Also covers a shader queued twice: the second entry finds the default already in place.
        if (shader->m_RuntimeShader == g_DefaultRuntimeShader)
            continue;
        shader->DestroyRuntimeShader();
        shader->m_RuntimeShader = g_DefaultRuntimeShader;
        // The cached passes belonged to the runtime shader just deleted.
        shader->ClearShadowPasses();
    }
    g_PendingFallbacks.clear();
}

// Deletes the shared default. With the global pointer null, DestroyRuntimeShader would take a
// leftover pointer to it for an owned one and delete it a second time, so every live shader is
// detached first.
void Shader::CleanupDefaultShader()
{
    Veltrace::RuntimeShader* shared = g_DefaultRuntimeShader;
    g_DefaultRuntimeShader = nullptr;
    if (shared != nullptr)
    {
        // Every live shader still pointing at it forgets it first.
        std::vector<int> ids;
        Object::FindAllDerivedObjects(kShaderClassID, &ids, false);
        for (int id : ids)
        {
            Shader* shader = static_cast<Shader*>(InstanceIDToObjectNoLoad(id));
            if (shader != nullptr && shader->m_RuntimeShader == shared)
            {
                shader->m_RuntimeShader = nullptr;
                shader->ClearShadowPasses();
            }
        }
        delete shared;
    }
    g_ErrorShaderID = 0;
    // The swap also gives back the vector's memory, which clear would keep.
    std::vector<int>().swap(g_PendingFallbacks);
}

ORVEX_IMPLEMENT_CLASS(Shader)

} // namespace Orvex
