/*
 * Condenses fixed-function state into a key and turns the key into a linked GL program.
 * BuildFixedFunctionStateKey normalises the state; GetProgram then searches three maps whose
 * orderings decide which keys count as equal. A known key returns its program at once, otherwise
 * the vertex and fragment shaders are each found or compiled, and then linked. Apply makes the
 * program current and uploads its built-in vectors. Shader handles are shared between programs and
 * belong to the cache, so Clear deletes them and a program deletes only itself. Building, applying
 * and clearing all issue GL calls and need the context current.
 */
#include "engine/gfx/gles2/FixedFunctionProgramGLES.h"

#include "engine/base/Log.h"
#include "engine/gfx/BuiltinShaderParams.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"
#include "engine/gfx/gles2/GlslSource.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace Orvex
{
namespace
{

// Fixed attribute names and locations every generated program binds.
const struct
{
    const char* name;
    GLuint location;
} kAttributes[] = {
    {"_glesVertex", 0},         {"_glesColor", 1},          {"_glesNormal", 2},          {"_glesMultiTexCoord0", 3},
    {"_glesMultiTexCoord1", 4}, {"_glesMultiTexCoord2", 5}, {"_glesMultiTexCoord3", 6},  {"_glesMultiTexCoord4", 7},
    {"_glesMultiTexCoord5", 8}, {"_glesMultiTexCoord6", 9}, {"_glesMultiTexCoord7", 10},
};

// Lexicographic comparison of a list of fields; returns from the caller on the first difference.
#define ORVEX_COMPARE_FIELD(a, b)                                                                                      \
    if ((a) != (b))                                                                                                    \
    return (a) < (b)

// Compiles the text into an existing shader object. On failure it logs the stage, the whole text
// and the GL log and returns false; the shader object stays with the caller.
bool CompileShader(GLuint shader, int stage, const std::string& text)
{
    const char* sources[] = {text.c_str()};
    gl().ShaderSource(shader, 1, sources, nullptr);
    gl().CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl().GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_TRUE)
        return true;
    char log[4096] = {};
    GLsizei length = 0;
    gl().GetShaderInfoLog(shader, sizeof(log), &length, log);
    ErrorStringFormat("-------- failed compiling %s:\n", stage == 0 ? "vertex program" : "fragment shader");
    PrintLongText(text.c_str());
    ErrorStringFormat("-------- GLSL error: %s\n\n", log);
    return false;
}

} // namespace

void BuildFixedFunctionStateKey(const FixedFunctionState& state, int fogMode, FixedFunctionStateKey& key)
{
    // Filling every byte first gives padding and unused entries one fixed value. It also sets
    // every light nibble to 0xF, the mark for no light, so only active lights need writing below.
    std::memset(&key, 0xFF, sizeof(key));
    for (int32_t& texGen : key.texGen)
        texGen = 0;
    key.stageBits = 0;
    key.cubeMask = 0;
    key.flags = 0;
    if (state.lighting)
        key.flags |= FixedFunctionStateKey::kLighting;
    if (state.specular)
        key.flags |= FixedFunctionStateKey::kSpecular;
    if (state.colorMaterial == 1)
        key.flags |= FixedFunctionStateKey::kColorMaterialEmission;
    else if (state.colorMaterial == 2)
        key.flags |= FixedFunctionStateKey::kColorMaterialAmbientDiffuse;
    else if (state.colorMaterial != 0)
        ErrorString("Unsupported color material mode");

    // With lighting off the count is 0, so leftover light settings do not produce separate keys.
    const int lights = state.lighting ? std::clamp(state.lightCount, 0, 8) : 0;
    key.lightCount = static_cast<uint8_t>(lights);
    bool allDirectional = true;
    for (int i = 0; i < lights; ++i)
    {
        // Each nibble is cleared before it is set, because it starts as 0xF. Two lights of types 1
        // and 2 give 0xFFFFFF21.
        key.lightTypes &= ~(0xFu << (4 * i));
        key.lightTypes |= static_cast<uint32_t>(state.lightTypes[i] & 0xF) << (4 * i);
        allDirectional = allDirectional && state.lightTypes[i] == kLightDirectional;
    }
    // Lighting with no lights at all also sets this flag, since the loop found no light of another
    // type.
    if (state.lighting && allDirectional)
        key.flags |= FixedFunctionStateKey::kAllDirectional;
    if (!state.vertexColor)
        key.flags |= FixedFunctionStateKey::kNoVertexColor;
    if (state.topology == kPrimitivePoints)
        key.flags |= FixedFunctionStateKey::kPoints;

    const int alpha = state.alphaFunc;
    // Alpha test through the QCOM extension, disabled, always passing and out-of-range functions
    // all become 0, so these states share one key value instead of each making a program.
    key.alphaFunc = GetGraphicsCaps().hasQCOMAlphaTest || alpha == kFuncDisabled || alpha == kFuncAlways ||
                            alpha == 255 || alpha < 0 || alpha > kFuncAlways
                        ? 0
                        : static_cast<uint8_t>(alpha);
    key.fogMode = static_cast<int8_t>(fogMode < 0 ? 0 : fogMode);

    const int stages = std::clamp(state.stageCount, 0, 8);
    key.stageCount = static_cast<uint8_t>(stages);
    for (int i = 0; i < stages; ++i)
    {
        const FixedFunctionState::Stage& stage = state.stages[i];
        key.colorCombiner[i] = stage.colorCombiner;
        key.alphaCombiner[i] = stage.alphaCombiner;
        key.texGen[i] = stage.texGen < 0 ? 0 : stage.texGen;
        if (stage.dimension == kTexDimCube)
            key.cubeMask |= static_cast<uint8_t>(1u << i);
        // Any texgen mode marks the texture matrix as used, even an identity one. Stage 1 owns
        // bits 2 and 3: bit 2 for the matrix, bit 3 for projection.
        if (!stage.identityMatrix || key.texGen[i] != kTexGenNone)
            key.stageBits |= 1u << (2 * i);
        if (stage.projected)
            key.stageBits |= 1u << (2 * i + 1);
    }
}

// Compares every field that the vertex and fragment orderings compare, so keys equal here also
// agree on both shaders. A field added to either of those must be added here too, or GetProgram
// would return a program built for another state.
bool FixedFunctionProgramKeyLess::operator()(const FixedFunctionStateKey& a, const FixedFunctionStateKey& b) const
{
    ORVEX_COMPARE_FIELD(a.lightTypes, b.lightTypes);
    ORVEX_COMPARE_FIELD(a.stageBits, b.stageBits);
    ORVEX_COMPARE_FIELD(a.cubeMask, b.cubeMask);
    ORVEX_COMPARE_FIELD(a.stageCount, b.stageCount);
    ORVEX_COMPARE_FIELD(a.lightCount, b.lightCount);
    ORVEX_COMPARE_FIELD(a.fogMode, b.fogMode);
    ORVEX_COMPARE_FIELD(a.alphaFunc, b.alphaFunc);
    ORVEX_COMPARE_FIELD(a.flags, b.flags);
    // Stage counts are already known to be equal here, so the bound of a serves both keys, and
    // entries past it never split the cache.
    for (int i = 0; i < a.stageCount; ++i)
    {
        ORVEX_COMPARE_FIELD(a.texGen[i], b.texGen[i]);
        ORVEX_COMPARE_FIELD(a.colorCombiner[i], b.colorCombiner[i]);
        ORVEX_COMPARE_FIELD(a.alphaCombiner[i], b.alphaCombiner[i]);
    }
    return false;
}

// Leaves out the alpha function and the combiners, so states that differ only in those share a
// vertex shader. Any further key field that the vertex text comes to depend on must be compared
// here.
bool FixedFunctionVertexKeyLess::operator()(const FixedFunctionStateKey& a, const FixedFunctionStateKey& b) const
{
    ORVEX_COMPARE_FIELD(a.lightTypes, b.lightTypes);
    ORVEX_COMPARE_FIELD(a.stageBits, b.stageBits);
    ORVEX_COMPARE_FIELD(a.cubeMask, b.cubeMask);
    ORVEX_COMPARE_FIELD(a.stageCount, b.stageCount);
    ORVEX_COMPARE_FIELD(a.lightCount, b.lightCount);
    ORVEX_COMPARE_FIELD(a.fogMode, b.fogMode);
    ORVEX_COMPARE_FIELD(a.flags, b.flags);
    for (int i = 0; i < a.stageCount; ++i)
        ORVEX_COMPARE_FIELD(a.texGen[i], b.texGen[i]);
    return false;
}

// Leaves out lights, flags and stage bits, so a lit and an unlit state with the same stages, fog
// and alpha function share one fragment shader.
bool FixedFunctionFragmentKeyLess::operator()(const FixedFunctionStateKey& a, const FixedFunctionStateKey& b) const
{
    ORVEX_COMPARE_FIELD(a.cubeMask, b.cubeMask);
    ORVEX_COMPARE_FIELD(a.stageCount, b.stageCount);
    ORVEX_COMPARE_FIELD(a.fogMode, b.fogMode);
    ORVEX_COMPARE_FIELD(a.alphaFunc, b.alphaFunc);
    for (int i = 0; i < a.stageCount; ++i)
    {
        ORVEX_COMPARE_FIELD(a.texGen[i], b.texGen[i]);
        ORVEX_COMPARE_FIELD(a.colorCombiner[i], b.colorCombiner[i]);
        ORVEX_COMPARE_FIELD(a.alphaCombiner[i], b.alphaCombiner[i]);
    }
    return false;
}

#undef ORVEX_COMPARE_FIELD

FixedFunctionProgram::FixedFunctionProgram(GLuint vertexShader, GLuint fragmentShader)
{
    const GLuint program = gl().CreateProgram();
    const int maxAttributes = GetGraphicsCaps().maxVertexAttribs;
    // Locations take effect only at link time, so they are bound before LinkProgram. Those at or
    // above the device limit are skipped because GL rejects them: with 8 attributes, locations 8
    // to 10 stay unbound.
    for (const auto& attribute : kAttributes)
        if (static_cast<int>(attribute.location) < maxAttributes)
            gl().BindAttribLocation(program, attribute.location, attribute.name);
    gl().AttachShader(program, vertexShader);
    gl().AttachShader(program, fragmentShader);
    gl().LinkProgram(program);
    GLint linked = GL_FALSE;
    gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        char log[4096] = {};
        GLsizei length = 0;
        gl().GetProgramInfoLog(program, sizeof(log), &length, log);
        ErrorStringFormat("-------- GLSL error: %s\n\n", log);
        // After a failed link m_Program stays 0, and the parameters and the uniform cache are left
        // unfilled.
        gl().DeleteProgram(program);
        return;
    }
    m_Program = program;
    // Uniform1i writes to the current program, so this one must be current before the samplers are
    // set.
    UseProgramCached(program);
    DiscoverProgramParameters(program, m_Params, nullptr, false);
    // Sampler n reads texture unit n. The assignment is stored in the program, so doing it once
    // after linking is enough. Samplers the program does not use have location -1 and are skipped.
    for (int unit = 0; unit < 8; ++unit)
    {
        const std::string name = "u_sampler" + std::to_string(unit);
        const GLint location = gl().GetUniformLocation(program, name.c_str());
        if (location >= 0)
            gl().Uniform1i(location, unit);
    }
    if (GfxDevice* device = GetRealGfxDevice())
        for (const auto& buffer : m_Params.GetConstantBuffers())
            device->SetConstantBufferInfo(buffer.name.id, buffer.size);
    m_Params.MakeReady();
    m_Cache.Init(m_Params);
}

FixedFunctionProgram::~FixedFunctionProgram()
{
    if (m_Program != 0)
    {
        gl().DeleteProgram(m_Program);
        // GL may give the freed id to a new program, so the record of the current program must not
        // keep it.
        ForgetCurrentGlProgram(m_Program);
    }
    m_Cache.Clear();
}

void FixedFunctionProgram::Apply(const BuiltinShaderParamValues& values)
{
    // A program that failed to link makes 0 current here, and nothing is uploaded.
    UseProgramCached(m_Program);
    if (m_Program == 0)
        return;
    // Every plain value of a generated program is a built-in vector.
    for (const GpuProgramParameters::ValueParameter& param : m_Params.GetValueParams())
        if (param.name.IsBuiltinVector() && param.rows == 1)
            m_Cache.Set(false, param.location, param.columns, values.GetVector(param.name.BuiltinIndex()).GetPtr());
}

// The GLSL version and the uniform buffer choice are not part of the key, so one cache must be
// used with the same values throughout. The returned reference stays valid until Clear, since the
// map holds programs by pointer.
FixedFunctionProgram& FixedFunctionProgramCache::GetProgram(const FixedFunctionStateKey& key, int glslVersion,
                                                            bool uniformBuffers)
{
    if (auto it = m_Programs.find(key); it != m_Programs.end())
        return *it->second;
    // The same key is looked up under the vertex ordering, so a shader compiled for another
    // program is found when only fields irrelevant to it differ.
    auto vertex = m_VertexShaders.find(key);
    if (vertex == m_VertexShaders.end())
    {
        std::string text;
        GenerateFixedFunctionVertexShader(text, key, glslVersion, uniformBuffers);
        const GLuint shader = gl().CreateShader(GL_VERTEX_SHADER);
        CompileShader(shader, 0, text);
        // The handle is stored even if compiling failed, so the same text is not compiled again;
        // linking with it then fails and leaves the program at 0.
        vertex = m_VertexShaders.emplace(key, shader).first;
    }
    auto fragment = m_FragmentShaders.find(key);
    if (fragment == m_FragmentShaders.end())
    {
        std::string text;
        GenerateFixedFunctionFragmentShader(text, key, glslVersion);
        const GLuint shader = gl().CreateShader(GL_FRAGMENT_SHADER);
        // GLSL ES gives fragment shaders no default float precision, so one is added here; vertex
        // shaders have a default and need none.
        CompileShader(shader, 1, AddFragmentPrecision(text, GetGraphicsCaps().useHighpFragmentPrecision));
        fragment = m_FragmentShaders.emplace(key, shader).first;
    }
    auto program = std::make_unique<FixedFunctionProgram>(vertex->second, fragment->second);
    return *m_Programs.emplace(key, std::move(program)).first->second;
}

void FixedFunctionProgramCache::Clear()
{
    // The maps hold bare handles, which must be deleted by hand. GL keeps a shader that is still
    // attached until its program goes, so deleting shaders before programs is allowed.
    for (const auto& entry : m_VertexShaders)
        gl().DeleteShader(entry.second);
    for (const auto& entry : m_FragmentShaders)
        gl().DeleteShader(entry.second);
    m_Programs.clear();
    m_VertexShaders.clear();
    m_FragmentShaders.clear();
}

FixedFunctionProgramCache& GetFixedFunctionCacheGLES20()
{
    // Never destroyed: a device that is itself torn down during static destruction (one held in a
    // static) still clears it on the way out.
    static FixedFunctionProgramCache* cache = new FixedFunctionProgramCache();
    return *cache;
}

std::unique_ptr<TextureCombinersGLES> CreateTextureCombiners(int stageCount, const uint32_t* colorCombiners,
                                                             const uint32_t* alphaCombiners)
{
    // Each stage needs a texture-coordinate attribute beside position, colour and normal.
    if (stageCount < 0 || stageCount > 8 || stageCount + 3 >= GetGraphicsCaps().maxVertexAttribs)
        return nullptr;
    // make_unique zeroes the struct, so entries past stageCount are 0. The input arrays need only
    // stageCount elements.
    auto combiners = std::make_unique<TextureCombinersGLES>();
    combiners->stageCount = stageCount;
    for (int i = 0; i < stageCount; ++i)
    {
        combiners->colorCombiner[i] = colorCombiners[i];
        combiners->alphaCombiner[i] = alphaCombiners[i];
    }
    return combiners;
}

} // namespace Orvex
