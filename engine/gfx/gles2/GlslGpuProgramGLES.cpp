/*
 * Turns one GLSL source into linked GL programs and applies them for a draw. The constructor
 * splits the source, builds variant 0 and keeps both stage texts, from which fog variants are
 * patched later. Building a variant tries a program already shared, then a stored binary, then a
 * real compile. Applying picks the variant for the device's fog mode, makes it current and walks
 * the packed values in the same order as the parameter lists, so the two must be laid out alike.
 * Uniform caches belong to the shared program, since uniform values live in the GL program and not
 * in its users.
 */
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"

#include "engine/base/Log.h"
#include "engine/base/math/Matrix3x3.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GlslSource.h"
#include "engine/gfx/gles2/ShaderFogPatch.h"
#include "engine/gfx/internal/ProgramBinaryCache.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{

// Used in messages only. A fog variant is built long after its base program, so its messages carry
// whichever name was set last.
std::string g_ShaderName;

// The source is printed for a shader only; for a program, `stage` and `source` are ignored. An
// empty log prints nothing at all, and a long one is cut to fit the buffer, terminator included.
void PrintGlslInfoLog(GLuint object, bool isProgram, int stage, const std::string& source)
{
    char log[4096] = {};
    GLsizei length = 0;
    if (isProgram)
        gl().GetProgramInfoLog(object, sizeof(log), &length, log);
    else
        gl().GetShaderInfoLog(object, sizeof(log), &length, log);
    if (length <= 0)
        return;
    if (!isProgram)
    {
        ErrorStringFormat("-------- %s\n", g_ShaderName.c_str());
        ErrorStringFormat("-------- failed compiling %s:\n", stage == 0 ? "vertex program" : "fragment shader");
        PrintLongText(source.c_str());
    }
    ErrorStringFormat("-------- GLSL error: %s\n\n", log);
}

bool CompileGlslShader(GLuint shader, int stage, const std::string& text)
{
    const char* sources[] = {text.c_str()};
    // The null length array tells GL that the text is zero-terminated.
    gl().ShaderSource(shader, 1, sources, nullptr);
    gl().CompileShader(shader);
    GLint compiled = GL_FALSE;
    gl().GetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        PrintGlslInfoLog(shader, false, stage, text);
        return false;
    }
    return true;
}

// Gives a fog variant the attribute locations of the base program, so one set of channels feeds
// both. `from` must be linked, because active attributes are known only then, and `to` must not be
// linked yet, because bindings take effect at the next link.
void CopyAttributeBindings(GLuint from, GLuint to)
{
    GLint attributes = 0;
    gl().GetProgramiv(from, GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint index = 0; index < attributes; ++index)
    {
        char name[256] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl().GetActiveAttrib(from, static_cast<GLuint>(index), sizeof(name), &length, &size, &type, name);
        const GLint location = gl().GetAttribLocation(from, name);
        // Built-in inputs such as gl_VertexID can be listed as active but have no location, and
        // they cannot be bound.
        if (location >= 0)
            gl().BindAttribLocation(to, static_cast<GLuint>(location), name);
    }
}

// Walks the prepared values of a draw; `count` floats of a block follow its count word.
class PackedCursor
{
public:
    // The cursor knows no end: it trusts that the buffer was packed for the same parameters, read
    // in the same order.
    explicit PackedCursor(const uint8_t* data) : m_Data(data) {}
    // A plain value takes 16 bytes whatever its width, so a single float also moves the cursor by
    // four floats.
    const float* Vector()
    {
        const float* values = reinterpret_cast<const float*>(m_Data);
        m_Data += 16;
        return values;
    }
    // The count is in floats, not elements. A 4x4 matrix has a count of 16 and moves the cursor by
    // 4 + 64 = 68 bytes; a count of 0 moves it past the count word alone.
    const float* Block(int& count)
    {
        std::memcpy(&count, m_Data, sizeof(count));
        const float* values = reinterpret_cast<const float*>(m_Data + 4);
        m_Data += 4 + 4 * static_cast<size_t>(count);
        return values;
    }
    // The result points into the packed buffer and lives no longer than it does.
    const TextureBindingData& Texture()
    {
        const auto* binding = reinterpret_cast<const TextureBindingData*>(m_Data);
        m_Data += sizeof(TextureBindingData);
        return *binding;
    }
    void Skip(size_t bytes) { m_Data += bytes; }

private:
    const uint8_t* m_Data;
};

// Borrows from the parameter list and the packed values, so it must not outlive the apply call
// that filled it.
struct PendingArray
{
    const GpuProgramParameters::ValueParameter* param;
    const float* data;
    int count;
};

// A whole array set on the material; goes up after the element uniforms it covers.
void UploadArrayParameter(UniformCache& cache, const GpuProgramParameters::ValueParameter& param, const float* data,
                          int count)
{
    const int elementFloats = param.rows == 1 ? param.columns : 16;
    // Limits the upload to the shader's array and drops a trailing partial element. For a vec3
    // array of 8 with 14 floats set, 14 / 3 gives 4 elements, and the other 4 keep what they had.
    // Matrices count as 16 floats here, so a 3x3 array must not be passed in.
    const int elements = std::min(param.arraySize, count / elementFloats);
    if (elements <= 0 || param.location < 0)
        return;
    if (param.rows != 1)
        gl().UniformMatrix4fv(param.location, elements, GL_FALSE, data);
    else if (param.columns == 1)
        gl().Uniform1fv(param.location, elements, data);
    else if (param.columns == 2)
        gl().Uniform2fv(param.location, elements, data);
    else if (param.columns == 3)
        gl().Uniform3fv(param.location, elements, data);
    else
        gl().Uniform4fv(param.location, elements, data);
    // These uploads went round the cache, which would otherwise skip a later value equal to its
    // outdated copy. A matrix counts as four vectors: two matrices forget 8 entries.
    cache.Forget(param.location, param.rows == 1 ? elements : elements * 4);
}

// Each path reads its value from the cursor before it can return, even when nothing is uploaded.
// Leaving one unread would shift all the values after it.
void UploadValueParameter(UniformCache& cache, const GpuProgramParameters::ValueParameter& param, PackedCursor& cursor,
                          std::vector<PendingArray>& arrays)
{
    if (param.rows == 1 && param.arraySize == 1)
    {
        // Int and bool parameters both take the cache's non-float path.
        cache.Set(param.type != kShaderParamFloat, param.location, param.columns, cursor.Vector());
        return;
    }
    int count = 0;
    const float* data = cursor.Block(count);
    if (param.arraySize > 1)
    {
        // A count of zero means there is no whole array to send, so the values uploaded for the
        // single elements stand.
        if (count > 0)
            arrays.push_back({&param, data, count});
        return;
    }
    if (count < 16)
        return; // too short to be a matrix; never read past what was written
    // The packed value is a full 4x4 matrix even for a mat3 uniform, so 16 floats are read and the
    // upper 3x3 part is packed into the 9 that GL expects.
    if (param.rows == 3 && param.columns == 3)
    {
        Matrix4x4f full;
        std::memcpy(full.m_Data, data, sizeof(full.m_Data));
        Matrix3x3f upper;
        upper.SetFromMatrix4x4(full);
        gl().UniformMatrix3fv(param.location, 1, GL_FALSE, upper.m_Data);
    }
    else
        gl().UniformMatrix4fv(param.location, 1, GL_FALSE, data);
}

} // namespace

void SetCurrentShaderCompileName(const std::string& name)
{
    g_ShaderName = name;
}

Vector4f ComputeGlesFogParams(const GfxFogParams& fog)
{
    const float density = fog.density;
    Vector4f params = {density * 1.2011224f, density * 1.442695f, 0.0f, 0.0f};
    if (fog.mode == kFogLinear)
    {
        const float range = fog.end - fog.start;
        // A range close to zero gives a scale of 0 instead of a division by zero. With start 10
        // and end 110 the scale is 0.01, so z = -0.01 and w = 1.1: z * distance + w falls from 1
        // at the start to 0 at the end. A reversed range keeps its sign.
        const float scale = std::fabs(range) > 0.0001f ? 1.0f / range : 0.0f;
        params.z = -scale;
        params.w = fog.end * scale;
    }
    return params;
}

GlslGpuProgramGLES::GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output)
{
    output.programKind = 1;
    m_Kind = kGpuProgramGLSL;
    if (source.empty())
        return;
    // Set before anything can fail and cleared on the last line, so the early returns below leave
    // the program marked unsupported.
    m_NotSupported = true;
    output.channelAssigns = std::make_unique<ChannelAssigns>();

    std::string vertexText, fragmentText;
    SplitGlslStages(source, vertexText, fragmentText);
    if (!CompileAndLink(0, vertexText, fragmentText, *output.channelAssigns))
    {
        PrintConsole("Warning: Creation of shader '%s' failed.\n", g_ShaderName.c_str());
        return;
    }
    // Kept only after a successful link. CreateFogVariant takes an empty m_Source to mean that
    // there is nothing to patch.
    m_VertexSource = vertexText;
    m_Source = fragmentText;

    output.parameters = std::make_unique<GpuProgramParameters>();
    BindProgramAndDiscover(*m_Shared[0], *output.parameters, output.usage);
    InitUniformCache(0, *output.parameters);
    // Known only after discovery, so a program over the limit has been linked and has its
    // parameters, yet stays marked unsupported.
    if (static_cast<int>(output.parameters->GetTextureParams().size()) > GetGraphicsCaps().maxTexImageUnits)
    {
        PrintConsole("Warning: Shader '%s' exceeds the number of texture image units, marking as unsupported.\n",
                     g_ShaderName.c_str());
        return;
    }
    m_NotSupported = false;
}

GlslGpuProgramGLES::~GlslGpuProgramGLES()
{
    for (int variant = 0; variant < kFogModeCount; ++variant)
        DeleteVariant(variant);
}

const UniformCache& GlslGpuProgramGLES::GetUniformCache(int fogMode) const
{
    // Static, so the returned reference stays valid when the variant does not exist.
    static const UniformCache kNone;
    return m_Shared[fogMode] != nullptr ? m_Shared[fogMode]->cache : kNone;
}

void GlslGpuProgramGLES::DeleteVariant(int variant)
{
    // The destructor comes here for variants never built as well, so the release function is also
    // handed null.
    ReleaseSharedGlslProgram(m_Shared[variant]);
    m_Shared[variant] = nullptr;
}

void GlslGpuProgramGLES::InitUniformCache(int variant, GpuProgramParameters& params, int extraLocationA,
                                          int extraLocationB)
{
    // Another user of the program may know fewer uniforms; the cache covers the most
    // any user knows. Starting it again only costs uploads, never a stale value.
    UniformCache& cache = m_Shared[variant]->cache;
    // A throwaway cache built to count slots. If these parameters need 12 and the shared cache has
    // 8, it is started again; with 8 or fewer it is left alone. The extra locations are the fog
    // uniforms, which discovery leaves out of the parameters.
    UniformCache wanted;
    wanted.Init(params, extraLocationA, extraLocationB);
    if (wanted.GetSlotCount() > cache.GetSlotCount())
        cache.Init(params, extraLocationA, extraLocationB);
}

bool GlslGpuProgramGLES::CompileAndLink(int variant, const std::string& vertexText, const std::string& fragmentText,
                                        ChannelAssigns& channels)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    const std::string fragment = AddFragmentPrecision(fragmentText, caps.useHighpFragmentPrecision);
    // Variants bind their attributes as program 0 does, from its vertex text.
    std::string inputs =
        SharedGlslProgramInputs(variant == 0 ? vertexText : m_VertexSource, vertexText, fragment, variant);
    if (SharedGlslProgram* shared = AcquireSharedGlslProgram(inputs))
    {
        m_Shared[variant] = shared;
        // The channels are this program's own record; the bindings repeat the linked ones.
        return variant != 0 || BindGlesVertexAttributes(vertexText, channels, shared->program, false);
    }

    auto* shared = new SharedGlslProgram;
    shared->inputs = std::move(inputs);
    shared->program = gl().CreateProgram();
    // Stored before any step that can fail, so that DeleteVariant can release a half-built
    // program.
    m_Shared[variant] = shared;
    const GLuint program = shared->program;
    // Attributes are bound once, before a cached binary or a compile links them.
    if (variant == 0)
    {
        if (!BindGlesVertexAttributes(vertexText, channels, program))
            return false;
    }
    else
        CopyAttributeBindings(GetGLProgram(0), program);

    std::string cachePath;
    if (caps.useProgramBinaryCache)
    {
        cachePath = GetProgramBinaryCachePath(vertexText, fragmentText, variant);
        // On success both shader names stay 0, which is how IsFromBinaryCache recognises such a
        // program. On failure the same program object goes on to the compile below, its attributes
        // already bound.
        if (LoadProgramBinary(program, cachePath))
        {
            ListSharedGlslProgram(shared);
            return true;
        }
    }

    // A plain text search that reports the missing capability by name before the driver is asked
    // to compile. Any mention in the vertex text counts, including longer names such as
    // texture2DLod.
    if (caps.maxVertexTextureUnits == 0 &&
        (vertexText.find("texture2D") != std::string::npos || vertexText.find("tex2D") != std::string::npos))
    {
        ErrorStringFormat("GLES20: %s:\n", g_ShaderName.c_str());
        ErrorString("GLES20: vprog textures are used, but not supported.\n");
        return false;
    }

    shared->vertexShader = gl().CreateShader(GL_VERTEX_SHADER);
    if (!CompileGlslShader(shared->vertexShader, 0, vertexText))
        return false;

    shared->fragmentShader = gl().CreateShader(GL_FRAGMENT_SHADER);
    if (!CompileGlslShader(shared->fragmentShader, 1, fragment))
        return false;

    gl().AttachShader(program, shared->vertexShader);
    gl().AttachShader(program, shared->fragmentShader);
    gl().LinkProgram(program);
    GLint linked = GL_FALSE;
    gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != GL_TRUE)
    {
        PrintGlslInfoLog(program, true, 0, std::string());
        return false;
    }
    // Stored only once the link is known to be good. The path was filled under the same caps flag
    // above.
    if (caps.useProgramBinaryCache)
        StoreProgramBinary(program, cachePath);
    // Only a linked program is handed to others; a failed one stays this program's own.
    ListSharedGlslProgram(shared);
    return true;
}

int GlslGpuProgramGLES::CreateFogVariant(int fogMode, GpuProgramParameters& params, ChannelAssigns& channels)
{
    // Mode 0 is refused because slot 0 holds the unpatched program.
    if (fogMode <= kFogDisabled || fogMode >= kFogModeCount || m_FogFailed[fogMode] || m_Source.empty())
        return 0;
    // A variant built earlier returns here without touching `params` or `channels`, so the caller
    // must have kept those filled by the first call.
    if (GetGLProgram(fogMode) != 0)
        return fogMode;

    // Patching works on copies, because the stored texts are needed unchanged for the other fog
    // modes.
    std::string vertex = m_VertexSource;
    std::string fragment = m_Source;
    const bool perVertex = CanUsePremultipliedFog(vertex, GetGraphicsCaps().maxVaryingVectors);
    if (!PatchShaderFog(vertex, fragment, fogMode, perVertex))
    {
        PrintConsole("failed to patch fog code into shader\n");
        m_FogFailed[fogMode] = true;
        return 0;
    }
    if (!CompileAndLink(fogMode, vertex, fragment, channels))
    {
        // Empties the slot, so that GetGLProgram gives 0 and applying falls back to the variant
        // without fog. Otherwise the slot would keep a program that did not link.
        DeleteVariant(fogMode);
        m_FogFailed[fogMode] = true;
        return 0;
    }
    const GLuint program = GetGLProgram(fogMode);
    // Discovery writes sampler units with glUniform1i, which acts on the current program, so this
    // must come first.
    UseProgramCached(program);
    DiscoverProgramParameters(program, params, nullptr, true);
    // Discovery skips the two fog uniforms, so their locations are fetched here. GL gives -1 for
    // one the linked program does not use.
    m_FogParamsLocation[fogMode] = gl().GetUniformLocation(program, "_orvex_FogParams");
    m_FogColorLocation[fogMode] = gl().GetUniformLocation(program, "_orvex_FogColor");
    params.MakeReady();
    InitUniformCache(fogMode, params, m_FogParamsLocation[fogMode], m_FogColorLocation[fogMode]);
    return fogMode;
}

// `values` holds the value parameters, then the uniform-block members, then the textures, each in
// list order. With null values only the program and its fog uniforms are set.
int GlslGpuProgramGLES::ApplyGpuProgramGLES(GpuProgramParameters& params, const uint8_t* values, GfxDevice& device)
{
    if (GetGLProgram(0) == 0)
        return 0;
    const GfxFogParams& fog = device.GetFogParams();
    int variant = fog.mode > kFogDisabled && fog.mode < kFogModeCount ? fog.mode : 0;
    // A variant that could not be made draws without fog rather than with no program.
    if (GetGLProgram(variant) == 0)
        variant = 0;
    m_AppliedVariant = variant;
    UseProgramCached(GetGLProgram(variant));

    params.MakeReady();
    UniformCache& cache = m_Shared[variant]->cache;
    PackedCursor cursor(values);
    if (values != nullptr)
    {
        // Whole arrays wait until the single elements are uploaded: both write the same uniforms,
        // and the array has to win.
        std::vector<PendingArray> arrays;
        for (const auto& param : params.GetValueParams())
            UploadValueParameter(cache, param, cursor, arrays);
        for (const PendingArray& array : arrays)
            UploadArrayParameter(cache, *array.param, array.data, array.count);
        // Uniform-block members are uploaded with their buffers.
        for (const auto& buffer : params.GetConstantBuffers())
            for (const auto& param : buffer.valueParams)
                cursor.Skip(static_cast<size_t>(GpuProgramParameters::PackedSizeOf(param)));
        for (const auto& texture : params.GetTextureParams())
        {
            const TextureBindingData& binding = cursor.Texture();
            device.SetTexture(kShaderFragment, texture.index, texture.samplerIndex, binding.textureID,
                              binding.Dimension(), binding.bias);
            // Texture transforms are passed on for the first eight textures only, indices 0 to 7.
            if (texture.index < 8)
                device.SetTextureTransform(texture.index, binding.Dimension(), binding.TexGen(),
                                           binding.IdentityMatrix(), binding.matrix);
        }
    }
    if (variant > kFogDisabled)
    {
        // Fog comes from the device and not from the packed values, so it is set even when
        // `values` is null.
        cache.Set(false, m_FogColorLocation[variant], 4, fog.color.GetPtr());
        const Vector4f fogParams = ComputeGlesFogParams(fog);
        cache.Set(false, m_FogParamsLocation[variant], 4, fogParams.GetPtr());
    }
    return variant;
}

void GlslGpuProgramGLES::SetUniformByColumns(int location, int columns, const float* value, int type)
{
    // The slot is empty if no program was built, and the call then does nothing. The location must
    // belong to the variant applied last, since locations may differ between variants.
    if (m_Shared[m_AppliedVariant] != nullptr)
        m_Shared[m_AppliedVariant]->cache.Set(type != kShaderParamFloat, location, columns, value);
}

} // namespace Orvex
