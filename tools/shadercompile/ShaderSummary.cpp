/*
 * Compiles shader sources one after another and writes what each became as plain text.
 * CompileAndDescribeShaders stores each result by name, and a hook in the shader services looks
 * there, so later sources can refer to earlier ones. Describe writes the properties and subshaders
 * and hands the passes to DescribePass, with small helpers turning values, colours and tags into
 * text. The stored pointers are valid only during that call, which empties the map and clears the
 * hook before it returns. HeadlessDevice supplies the graphics device whose renderer is passed to
 * the compiler, so it has to be created first and outlive the call.
 */
#include "tools/shadercompile/ShaderSummary.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/veltrace/Program.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/ShaderCompiler.h"
#include "engine/shaders/veltrace/ShaderServices.h"
#include "engine/shaders/veltrace/TagRegistry.h"
#include "platform/egl/GlesContext.h"

#include <cstdio>
#include <map>
#include <sstream>

namespace Orvex
{
namespace
{
using namespace Veltrace;

// Shaders by name, shared between the compile loop and FindCompiled. The map does not own them,
// and being one static without a lock it serves one CompileAndDescribeShaders call at a time.
std::map<std::string, RuntimeShader*>& Compiled()
{
    static std::map<std::string, RuntimeShader*> compiled;
    return compiled;
}

// Has the signature of the services' hook and ignores its last two arguments. A name not compiled
// so far gives null, so a source sees only those before it.
RuntimeShader* FindCompiled(const std::string& name, void*, int)
{
    auto it = Compiled().find(name);
    return it != Compiled().end() ? it->second : nullptr;
}

// %g gives up to six significant digits without trailing zeros, so 1.0f prints "1" and 0.5f prints
// "0.5".
std::string Number(float value)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%g", value);
    return text;
}

// An id of -1 marks a literal number; any other id names a property, printed in brackets in place
// of a value.
std::string Value(const ValueRef& value)
{
    return value.id == -1 ? Number(value.value) : std::string("[") + FastPropertyName::GetName(value.id) + "]";
}

// A property for the whole colour wins over the four components. Otherwise each component is
// printed by itself, so literals and property names can mix.
std::string Color(const RuntimeColor& color)
{
    if (color.vectorID != -1)
        return std::string("[") + FastPropertyName::GetName(color.vectorID) + "]";
    return "(" + Value(color.rgba[0]) + "," + Value(color.rgba[1]) + "," + Value(color.rgba[2]) + "," +
           Value(color.rgba[3]) + ")";
}

// Tags follow the order of the map. The size is 1 while only the brace is written, which keeps a
// space from preceding the first tag.
std::string Tags(const TagMap& tags)
{
    std::string text = "{";
    for (const auto& [name, value] : tags)
        text += std::string(text.size() > 1 ? " " : "") + GetTagText(name) + "=" + GetTagText(value);
    return text + "}";
}

// counted only changes the label; a pass that is not counted is still described in full. The kind
// indexes kKinds, so the strings must keep the order of the kind values.
void DescribePass(std::ostringstream& out, const RuntimePass& pass, int index, bool counted)
{
    static const char* const kKinds[] = {"pass", "usepass", "grabpass"};
    out << "    " << kKinds[pass.kind] << " " << index << (counted ? "" : " (not counted)") << " name '" << pass.name
        << "' tags " << Tags(pass.tags) << "\n";
    // A grab pass ends here with its texture name, -1 meaning the default one; the render state
    // below is printed for the other kinds.
    if (pass.kind == kPassGrab)
    {
        out << "      grab texture "
            << (pass.grabTextureName == -1 ? "<default>" : FastPropertyName::GetName(pass.grabTextureName)) << "\n";
        return;
    }
    const PassRenderState& s = pass.renderState;
    out << "      blend " << Value(s.blendSrcColor) << " " << Value(s.blendDstColor) << ", " << Value(s.blendSrcAlpha)
        << " " << Value(s.blendDstAlpha) << " op " << Value(s.blendOpColor) << "," << Value(s.blendOpAlpha) << " mask "
        << Value(s.colorMask) << "\n";
    out << "      depth test " << Value(s.depthTest) << " write " << Value(s.depthWrite) << " cull "
        << Value(s.cullMode) << " offset " << Value(s.offsetFactor) << "," << Value(s.offsetUnits) << "\n";
    out << "      alpha test " << Value(s.alphaTestFunction) << " " << Value(s.alphaTestReference) << " to mask "
        << Value(s.alphaToMask) << "\n";
    auto stencil = [&](const RuntimeStencilOps& ops)
    { return Value(ops.comp) + " " + Value(ops.pass) + " " + Value(ops.fail) + " " + Value(ops.zfail); };
    out << "      stencil ref " << Value(s.stencilReference) << " read " << Value(s.stencilReadMask) << " write "
        << Value(s.stencilWriteMask) << " ops " << stencil(s.stencilOps) << " front " << stencil(s.stencilOpsFront)
        << " back " << stencil(s.stencilOpsBack) << "\n";
    out << "      fog mode " << s.fogMode << " " << Value(s.fogStart) << " " << Value(s.fogEnd) << " "
        << Value(s.fogDensity) << " " << Color(s.fogColor) << "\n";
    out << "      lighting " << s.lighting << " separate specular " << s.separateSpecular << " color material "
        << s.colorMaterialMode << " color " << Color(s.constantColor) << "\n";
    out << "      material " << Color(s.materialAmbient) << " " << Color(s.materialDiffuse) << " "
        << Color(s.materialSpecular) << " " << Color(s.materialEmission) << " shininess " << Value(s.shininess) << "\n";
    static const char* const kTypes[] = {"", "vp", "fp", "gp", "hp", "dp"};
    // Starts at 1 because type 0 has an empty label. kTypes needs an entry for each type below
    // kProgramTypeCount, and types without a program print nothing.
    for (int type = 1; type < kProgramTypeCount; ++type)
        if (Program* program = s.programs[type])
        {
            out << "      program " << kTypes[type] << " variants " << program->VariantCount();
            // The first mask follows " masks " and the rest a comma, as in "variants 2 masks 0,1";
            // with no variants the word is left out.
            for (size_t v = 0; v < program->VariantCount(); ++v)
                out << (v ? "," : " masks ") << program->VariantMask(v);
            out << "\n";
        }
    for (const TextureStage& stage : pass.textureStages)
    {
        char combiners[48];
        std::snprintf(combiners, sizeof(combiners), "%08x %08x", stage.colorCombiner, stage.alphaCombiner);
        out << "      stage [" << FastPropertyName::GetName(stage.textureName) << "] combine " << combiners;
        if (stage.matrixName != -1)
            out << " matrix [" << FastPropertyName::GetName(stage.matrixName) << "]";
        if (stage.hasConstantColor)
            out << " constant";
        out << "\n";
    }
}

// Properties come from the parsed source and everything else from the runtime shader, so both must
// stem from the same compile.
void Describe(std::ostringstream& out, const ParsedShader& parsed, const RuntimeShader& shader)
{
    for (const PropertyDescription& p : parsed.properties)
    {
        // Indexed by the property type, so the order must match its values.
        static const char* const kTypes[] = {"color", "vector", "float", "range", "texture"};
        out << "  property " << p.name << " '" << p.description << "' " << kTypes[p.type] << " flags " << p.flags;
        if (p.type == kPropTexture)
            out << " default '" << p.texture.defaultTextureName << "' dim " << p.texture.dimension << " texgen "
                << p.texture.texGenMode;
        else
            out << " " << Number(p.defaults[0]) << "," << Number(p.defaults[1]) << "," << Number(p.defaults[2]) << ","
                << Number(p.defaults[3]);
        for (const std::string& attribute : p.attributes)
            out << " [" << attribute << "]";
        out << "\n";
    }
    out << "  queue " << shader.renderQueue << " active " << shader.activeSubShader << " light paths "
        << shader.lightPathSubShader[0] << "," << shader.lightPathSubShader[1] << "," << shader.lightPathSubShader[2]
        << "," << shader.lightPathSubShader[3] << " ignore projector " << shader.ignoreProjector << "\n";
    for (size_t i = 0; i < shader.subShaders.size(); ++i)
    {
        const RuntimeSubShader& sub = *shader.subShaders[i];
        out << "  subshader " << i << " lod " << sub.lod << " tags " << Tags(sub.tags) << " passes " << sub.passCount
            << " light flags " << sub.lightPathFlags << " queue " << sub.renderQueue << " caster "
            << sub.shadowCasterPass << " collector " << sub.shadowCollectorPass << "\n";
        // Passes at or beyond passCount are listed too: with three passes and a count of 2, pass 2
        // is labelled "(not counted)".
        for (size_t p = 0; p < sub.passes.size(); ++p)
            DescribePass(out, *sub.passes[p], static_cast<int>(p), static_cast<int>(p) < sub.passCount);
    }
    out << "  fallback '" << shader.fallbackName << "'";
    for (const auto& [name, target] : shader.dependencies)
        out << " dependency " << name << "=" << target;
    if (!shader.customEditorName.empty())
        out << " editor " << shader.customEditorName;
    out << "\n";
}
} // namespace

std::string CompileAndDescribeShaders(const std::vector<ShaderSource>& sources)
{
    ShaderServices& services = GetShaderServices();
    services.findShaderForBuild = &FindCompiled;
    std::ostringstream out;
    // Owns the shaders until the function returns, as later compiles may reach them through the
    // map.
    std::vector<std::unique_ptr<RuntimeShader>> kept;
    const int renderer = GetGfxDevice() ? GetGfxDevice()->GetRenderer() : 0;
    for (const ShaderSource& source : sources)
    {
        ShaderErrors errors;
        std::unique_ptr<ParsedShader> parsed;
        RuntimeShader* shader = CompileShaderSource(source.text, nullptr, 0, &parsed, errors, renderer, nullptr);
        // Without a parsed result the name comes from GetCurrentShaderName. A shader without
        // subshaders is called not usable, yet is still described and stored.
        out << source.fileName << ": shader '" << (parsed ? parsed->name : GetCurrentShaderName()) << "'"
            << (shader && !shader->subShaders.empty() ? "" : " (not usable)") << "\n";
        if (shader)
        {
            // Finish comes before the description and the storing, so both the text and later
            // sources get the finished shader.
            shader->Finish();
            Describe(out, *parsed, *shader);
            // A repeated name replaces the earlier entry; the earlier shader stays alive in kept.
            Compiled()[parsed->name] = shader;
            kept.emplace_back(shader);
        }
        // Also runs when no shader came out, so a failed source still lists its reasons.
        for (const ShaderError& error : errors.Entries())
            out << "  " << (error.warning ? "warning" : "error") << " line " << error.line << ": " << error.message
                << "\n";
    }
    // Emptied before kept deletes the shaders, so that no dangling pointer stays in the static
    // map.
    Compiled().clear();
    services.findShaderForBuild = nullptr;
    return out.str();
}

// The order matters: the context is made current before the loader is set and the device created.
// On failure the unique_ptr cleans up and null is returned; error may be null.
std::unique_ptr<HeadlessDevice> HeadlessDevice::Create(std::string* error)
{
    ::platform::egl::GlesContextOptions options;
    options.apiVersion = 2;
    options.width = 16;
    options.height = 16;
    std::unique_ptr<HeadlessDevice> device(new HeadlessDevice());
    device->m_Context = ::platform::egl::GlesContext::Create(options, error);
    if (!device->m_Context || !device->m_Context->MakeCurrent())
        return nullptr;
    SetGLProcAddressLoader(&::platform::egl::GetProcAddress);
    if (!CreateGraphicsDevice(2))
    {
        if (error)
            *error = "no OpenGL ES 2.0 device";
        return nullptr;
    }
    return device;
}

// The body runs before m_Context is destroyed, so the device is torn down while its context still
// exists. It also runs when Create gives up early.
HeadlessDevice::~HeadlessDevice()
{
    DestroyGraphicsDevice();
}

} // namespace Orvex
