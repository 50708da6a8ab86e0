/*
 * Skins vertices on the GPU: a vertex shader runs over the source vertices as points, and
 * transform feedback captures its outputs in the destination vertex buffer. For one info,
 * UpdateSourceData fills the interleaved source buffer, UpdateSourceBones then writes the matrices
 * and readies program and vertex array, and DoSkinning queues a pass that FlushSkinPasses later
 * runs. The source buffer has to exist before the vertex array is built, because the attributes
 * refer to it. Bones travel by uniforms, a uniform buffer or a texture, chosen by bone count and
 * device limits. Programs, the queue and scratch memory are shared by all infos.
 */
#include "engine/gfx/gles3/TransformFeedbackSkinning.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GfxDeviceGLES.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"
#include "engine/gfx/gles3/DataBufferGLES30.h"
#include "engine/gfx/gles3/GLES3VBO.h"

#include <algorithm>
#include <cstring>
#include <map>
#include <set>
#include <vector>

namespace Orvex
{
namespace
{

constexpr uint32_t kChannelPosition = 1u << 0;
constexpr uint32_t kChannelNormal = 1u << 1;
constexpr uint32_t kChannelTangent = 1u << 5;
constexpr int kInfoLogLength = 512;

constexpr const char* kFragmentShaderText = "#version 300 es\n\nprecision lowp float;\nout vec4 outcol;\n"
                                            "void main(void) { outcol = vec4(1.0, 1.0, 1.0, 1.0); }\n";

struct PendingSkinPass
{
    GLuint transformFeedback;
    GLuint program;
    TransformFeedbackSkinningInfo* info;

    // Sorting by program first lets passes with the same program run back to back. The info
    // pointer takes no part, so two entries with equal program and transform feedback count as
    // duplicates.
    bool operator<(const PendingSkinPass& other) const
    {
        if (program != other.program)
            return program < other.program;
        return transformFeedback < other.transformFeedback;
    }
};

// State shared by all infos. The scratch vectors are reused by the bone methods, so their contents
// hold only from MapBoneData to the matching UnmapBoneData.
struct SkinningState
{
    std::vector<float> uniformBufferScratch;
    std::vector<float> textureScratch;
    GLuint fragmentShader = 0;
    // Infos keep pointers to these records; std::map keeps elements in place while others are
    // inserted, which a vector or rehashing table of values would not guarantee.
    std::map<uint64_t, SkinningProgram> programs;
    std::set<PendingSkinPass> queue;
    // Mirrors the size of the queue, so code that inserts or erases passes has to adjust it too.
    int pending = 0;
};

SkinningState& State()
{
    static SkinningState state;
    return state;
}

// Components are turned into vec4 slots, 10 slots are held back, and a bone takes 3. With 1024
// components that is (256 - 10) / 3 = 82, and the comparison is strict, so 81 bones pass and 82 do
// not.
bool UniformSupports(int boneCount)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    return boneCount < (caps.maxVertexUniformComponents / 4 - 10) / 3;
}

bool UniformBufferSupports(int boneCount)
{
    const GraphicsCaps& caps = GetGraphicsCaps();
    // A bone is 3 vec4s of 16 bytes, hence 48. A 16384-byte block holds 341 bones.
    return caps.allowUniformBufferSkinning && caps.maxUniformBlockSize / 48 >= boneCount;
}

bool TextureSupports(int boneCount)
{
    // The bone texture has one row per bone, so its height is the limit.
    return GetGraphicsCaps().maxTextureSize >= boneCount;
}

// Keeps the matrices in CPU memory owned by the instance and sends them at bind time. Uniform
// values belong to the program, which other infos may share, so they have to be sent again for
// each pass.
class UniformTFMethod : public TFMethod
{
public:
    UniformTFMethod() : TFMethod(kTFMethodUniform) {}
    float* MapBoneData(int count) override
    {
        // The size must match exactly, not just suffice, because BindBones derives the vec4 count
        // from it: 8 bones give 96 floats and 24 vec4s.
        if (m_Values.size() != static_cast<size_t>(count))
            m_Values.resize(static_cast<size_t>(count));
        return m_Values.data();
    }
    void UnmapBoneData() override {}
    void BindBones(GLint location) override
    {
        gl().Uniform4fv(location, static_cast<GLsizei>(m_Values.size() / 4), m_Values.data());
    }
    void EndPass() override {}
    bool SupportsBoneCount(int boneCount) const override { return UniformSupports(boneCount); }

private:
    std::vector<float> m_Values;
};

// Takes a buffer from the pool whenever bones are mapped and gives it back after the pass. The
// bones therefore serve a single pass; another pass needs a new MapBoneData first.
class UniformBufferTFMethod : public TFMethod
{
public:
    UniformBufferTFMethod() : TFMethod(kTFMethodUniformBuffer) {}
    ~UniformBufferTFMethod() override { ReleaseDataBuffer(m_Buffer); }
    float* MapBoneData(int count) override
    {
        m_Size = count * 4;
        // Gives back a buffer whose bones were written but not consumed by a pass.
        ReleaseDataBuffer(m_Buffer);
        m_Buffer = AcquireDataBuffer(GetDataBufferPool(), m_Size, kDataBufferDynamicUniform);
        m_Mapped = false;
        if (GetGraphicsCaps().useBufferMapping)
        {
            // A refused mapping falls back to the upload path rather than
            // handing out no memory.
            if (void* pointer = m_Buffer->MapRange(0, m_Size, GL_MAP_INVALIDATE_BUFFER_BIT | GL_MAP_WRITE_BIT))
            {
                m_Mapped = true;
                return static_cast<float*>(pointer);
            }
        }
        // The shared scratch only grows, so UnmapBoneData uploads m_Size bytes rather than the
        // size of the vector.
        std::vector<float>& scratch = State().uniformBufferScratch;
        if (scratch.size() < static_cast<size_t>(count))
            scratch.resize(static_cast<size_t>(count));
        return scratch.data();
    }
    void UnmapBoneData() override
    {
        if (m_Buffer == nullptr)
            return;
        if (m_Mapped)
            m_Buffer->Unmap();
        else
            m_Buffer->Upload(0, m_Size, State().uniformBufferScratch.data());
        m_Mapped = false;
        m_Buffer->MarkUpdated();
    }
    void BindBones(GLint) override
    {
        // Binding point 0 is the one BuildSkinningProgram assigns to MtxBlock, so the location
        // argument is not needed.
        if (m_Buffer != nullptr)
            gl().BindBufferBase(GL_UNIFORM_BUFFER, 0, m_Buffer->GetName());
    }
    void EndPass() override
    {
        if (m_Buffer == nullptr)
            return;
        // The buffer is marked as used before it returns to the pool; the cleared pointer then
        // makes BindBones and UnmapBoneData do nothing until bones are mapped again.
        m_Buffer->MarkUsed();
        ReleaseDataBuffer(m_Buffer);
        m_Buffer = nullptr;
    }
    bool SupportsBoneCount(int boneCount) const override { return UniformBufferSupports(boneCount); }

private:
    DataBufferGLES30* m_Buffer = nullptr;
    int32_t m_Size = 0;
    bool m_Mapped = false;
};

// Stores bones in a float texture, 3 texels wide with one bone per row. Three textures take turns,
// so new bones are not written into the texture the latest pass read from. Construction and
// destruction call GL and need a current context.
class TextureTFMethod : public TFMethod
{
public:
    TextureTFMethod() : TFMethod(kTFMethodTexture) { gl().GenTextures(3, m_Textures); }
    ~TextureTFMethod() override { gl().DeleteTextures(3, m_Textures); }
    float* MapBoneData(int count) override
    {
        // 12 floats per bone, so 96 floats make 8 rows.
        m_Rows = count / 12;
        std::vector<float>& scratch = State().textureScratch;
        if (scratch.size() < static_cast<size_t>(count))
            scratch.resize(static_cast<size_t>(count));
        return scratch.data();
    }
    void UnmapBoneData() override
    {
        const float* data = State().textureScratch.data();
        gl().BindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
        // Storage is redefined only when the row count differs from what this texture holds;
        // otherwise the texels are overwritten in place. Each of the three textures tracks its own
        // row count.
        if (m_AllocatedRows[m_Current] != m_Rows)
        {
            // Matrix rows must be read exactly, not blended, and ES 3.0 does not make 32-bit float
            // textures filterable. With a single level, the maximum level of 0 keeps the texture
            // complete.
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_BASE_LEVEL, 0);
            gl().TexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, 0);
            gl().TexImage2D(GL_TEXTURE_2D, 0, GL_RGBA32F, 3, m_Rows, 0, GL_RGBA, GL_FLOAT, data);
        }
        else
            gl().TexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 3, m_Rows, GL_RGBA, GL_FLOAT, data);
        m_AllocatedRows[m_Current] = m_Rows;
        ForgetUnitZero();
    }
    void BindBones(GLint) override
    {
        // Going through the device lets it follow the change of active unit; the raw call serves
        // when the device is of another type. Unit 0 is what the sampler uniform was set to at
        // build time.
        if (auto* device = dynamic_cast<GfxDeviceGLES*>(GetRealGfxDevice()))
            device->ActivateTextureUnit(0);
        else
            gl().ActiveTexture(GL_TEXTURE0);
        gl().BindTexture(GL_TEXTURE_2D, m_Textures[m_Current]);
    }
    void EndPass() override
    {
        gl().BindTexture(GL_TEXTURE_2D, 0);
        ForgetUnitZero();
        // Moves on to the next texture, so bones have to be mapped again before another pass.
        m_Current = (m_Current + 1) % 3;
    }
    bool SupportsBoneCount(int boneCount) const override { return TextureSupports(boneCount); }

private:
    // The device's record of the unit no longer matches what is bound.
    static void ForgetUnitZero()
    {
        if (auto* device = dynamic_cast<GfxDeviceGLES*>(GetRealGfxDevice()))
            device->ForgetTextureUnitBinding(0);
    }

    GLuint m_Textures[3] = {};
    int32_t m_Current = 0;
    int32_t m_Rows = 0;
    int32_t m_AllocatedRows[3] = {};
};

// The caller owns the returned object. Types other than the two listed get the texture method.
TFMethod* CreateTFMethod(int type)
{
    switch (type)
    {
    case kTFMethodUniform:
        return new UniformTFMethod();
    case kTFMethodUniformBuffer:
        return new UniformBufferTFMethod();
    default:
        return new TextureTFMethod();
    }
}

std::string ReadShaderLog(GLuint shader)
{
    char log[kInfoLogLength + 1] = {};
    GLsizei length = 0;
    gl().GetShaderInfoLog(shader, kInfoLogLength, &length, log);
    // The clamp keeps a failed query or an odd length from reading outside the buffer.
    return std::string(log, static_cast<size_t>(std::clamp(length, 0, kInfoLogLength)));
}

bool CompileShader(GLuint shader, const std::string& text)
{
    const GLchar* source = text.c_str();
    gl().ShaderSource(shader, 1, &source, nullptr);
    gl().CompileShader(shader);
    GLint status = 0;
    gl().GetShaderiv(shader, GL_COMPILE_STATUS, &status);
    return status == 1;
}

// A program needs a fragment shader to link in ES 3.0, even though rasterization is switched off
// for these passes. One shader is shared by all programs; a failed compile is not remembered, so
// the next call tries again.
GLuint EnsureFragmentShader()
{
    SkinningState& state = State();
    if (state.fragmentShader != 0)
        return state.fragmentShader;
    const GLuint shader = gl().CreateShader(GL_FRAGMENT_SHADER);
    if (!CompileShader(shader, kFragmentShaderText))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback fragment shader!\n Error log:\n%s",
                     ReadShaderLog(shader).c_str());
        gl().DeleteShader(shader);
        return 0;
    }
    state.fragmentShader = shader;
    return shader;
}

// Null when the program could not be built; nothing is cached then.
const SkinningProgram* BuildSkinningProgram(uint32_t channelMask, int bonesPerVertex, int methodType, int boneCount)
{
    // Done before other GL objects are created, so this early return has nothing to release.
    const GLuint fragmentShader = EnsureFragmentShader();
    if (fragmentShader == 0)
        return nullptr;
    const GLuint program = gl().CreateProgram();
    const GLuint vertexShader = gl().CreateShader(GL_VERTEX_SHADER);
    if (!CompileShader(vertexShader, GenerateSkinningVertexShader(channelMask, bonesPerVertex, methodType, boneCount)))
    {
        PrintConsole("ERROR: Unable to compile Transform Feedback vertex shader!\n Error log:\n%s",
                     ReadShaderLog(vertexShader).c_str());
        gl().DeleteShader(vertexShader);
        gl().DeleteProgram(program);
        return nullptr;
    }
    gl().AttachShader(program, vertexShader);
    gl().AttachShader(program, fragmentShader);
    // The capture order is the layout of the output vertex: position, normal and tangent together
    // give 3 + 3 + 4 floats, or 40 bytes.
    const GLchar* varyings[3];
    GLsizei varyingCount = 0;
    if (channelMask & kChannelPosition)
        varyings[varyingCount++] = "out_pos";
    if (channelMask & kChannelNormal)
        varyings[varyingCount++] = "out_normal";
    if (channelMask & kChannelTangent)
        varyings[varyingCount++] = "out_tangent";
    // The list of captured outputs takes effect at link time, so this has to come before
    // glLinkProgram.
    gl().TransformFeedbackVaryings(program, varyingCount, varyings, GL_INTERLEAVED_ATTRIBS);
    gl().LinkProgram(program);
    GLint linked = 0;
    gl().GetProgramiv(program, GL_LINK_STATUS, &linked);
    if (linked != 1)
    {
        char log[kInfoLogLength + 1] = {};
        GLsizei length = 0;
        gl().GetProgramInfoLog(program, kInfoLogLength, &length, log);
        PrintConsole("ERROR: Unable to link Transform Feedback shader! Error: \n%s", log);
        gl().DeleteProgram(program);
        gl().DeleteShader(vertexShader);
        return nullptr;
    }

    SkinningProgram record = {};
    record.key = GetSkinningProgramKey(channelMask, bonesPerVertex, methodType, boneCount);
    record.program = program;
    record.vertexShader = vertexShader;
    if (methodType == kTFMethodUniformBuffer)
    {
        const GLuint block = gl().GetUniformBlockIndex(program, "MtxBlock");
        gl().UniformBlockBinding(program, block, 0);
        // For this method the field holds the block index rather than a uniform location; its
        // BindBones ignores the value.
        record.bonesLocation = static_cast<GLint>(block);
    }
    else
    {
        record.bonesLocation = gl().GetUniformLocation(program, "bones");
        if (methodType == kTFMethodTexture)
        {
            // glUniform1i writes to the current program, so this program must be made current
            // first.
            UseProgramCached(program);
            gl().Uniform1i(record.bonesLocation, 0);
        }
    }
    record.vertexLocation = gl().GetAttribLocation(program, "in_vertex");
    record.normalLocation = gl().GetAttribLocation(program, "in_normal");
    record.tangentLocation = gl().GetAttribLocation(program, "in_tangent");
    record.boneIndicesLocation = gl().GetAttribLocation(program, "in_boneIndices");
    record.boneWeightsLocation = gl().GetAttribLocation(program, "in_boneWeights");
    // Absent attributes give -1 and may leave an error behind.
    gl().GetError();
    // The returned pointer stays valid until the program map is cleared.
    return &State().programs.emplace(record.key, record).first->second;
}

void EnableFloatAttribute(GLint location, int size, GLsizei stride, uintptr_t offset)
{
    // A negative location means the linked program has no such active attribute, for example when
    // its channel is off.
    if (location < 0)
        return;
    gl().VertexAttribPointer(static_cast<GLuint>(location), size, GL_FLOAT, GL_FALSE, stride,
                             reinterpret_cast<const void*>(offset));
    gl().EnableVertexAttribArray(static_cast<GLuint>(location));
}

} // namespace

// Tries plain uniforms first, then the uniform buffer. The texture is the last resort and is
// returned without checking its own limit.
int ChooseTFMethodType(int boneCount)
{
    if (UniformSupports(boneCount))
        return kTFMethodUniform;
    if (UniformBufferSupports(boneCount))
        return kTFMethodUniformBuffer;
    return kTFMethodTexture;
}

// Packs the fields side by side: mask in bits 0 to 15, bones per vertex from bit 16, method from
// 19, bone count from 25. They stay distinct only while the mask is below 65536, bones per vertex
// below 8 and the method below 64. Mask 35, 4 bones per vertex and 32 bones add 35 + 262144 +
// 1073741824, plus the method's share.
uint64_t GetSkinningProgramKey(uint32_t channelMask, int bonesPerVertex, int methodType, int boneCount)
{
    return static_cast<uint64_t>(channelMask) + (static_cast<uint64_t>(bonesPerVertex) << 16) +
           (static_cast<uint64_t>(methodType) << 19) + (static_cast<uint64_t>(boneCount) << 25);
}

// Builds the shader text from pieces. The inputs decide array sizes, attributes and matrix access,
// so they are the same four values that make up the program key. Attribute, output and uniform
// names must agree with the strings looked up in BuildSkinningProgram.
std::string GenerateSkinningVertexShader(uint32_t channelMask, int bonesPerVertex, int methodType, int boneCount)
{
    const bool normal = (channelMask & kChannelNormal) != 0;
    const bool tangent = (channelMask & kChannelTangent) != 0;
    std::string text = "#version 300 es\n\nconst int max_bone_count = ";
    text += std::to_string(boneCount);
    // half_texel moves the lookup to the middle of a bone's row: for bone 3 of 8 it is 3 / 8 + 1 /
    // 16 = 0.4375, which is 3.5 rows out of 8.
    text += ";\nconst highp float max_bone_count_inv = 1.0 / float(max_bone_count); \n"
            "const highp float half_texel = 0.5 * max_bone_count_inv; \nin vec3 in_vertex;\n";
    if (normal)
        text += "in vec3 in_normal;\n";
    if (tangent)
        text += "in vec4 in_tangent;\n";
    if (bonesPerVertex == 2)
        text += "in ivec2 in_boneIndices;\nin vec2  in_boneWeights;\n";
    else if (bonesPerVertex == 4)
        text += "in ivec4 in_boneIndices;\nin vec4  in_boneWeights;\n";
    else
        text += "in int in_boneIndices;\n";
    text += "out vec3 out_pos;\n";
    if (normal)
        text += "out vec3 out_normal;\n";
    if (tangent)
        text += "out vec4 out_tangent;\n";
    text += "\n";
    // Each GET_MATRIX variant leaves its mat4( open after three vec4s; the text appended after the
    // switch adds the fourth and closes it.
    switch (methodType)
    {
    case kTFMethodUniformBuffer:
        text += "uniform MtxBlock { vec4 bones[max_bone_count*3]; } Matrices;\n#define GET_MATRIX(idx) "
                "mat4( Matrices.bones[int(idx)*3 + 0], Matrices.bones[int(idx)*3 + 1], "
                "Matrices.bones[int(idx)*3 + 2]";
        break;
    case kTFMethodUniform:
        text += "uniform vec4 bones[max_bone_count*3];\n#define GET_MATRIX(idx) "
                "mat4( bones[int(idx)*3 + 0], bones[int(idx)*3 + 1], bones[int(idx)*3 + 2]";
        break;
    default:
        // A vertex shader's samplers default to low precision, which may
        // round the bone matrices.
        text += "uniform highp sampler2D bones;\n#define GET_MATRIX(idx) mat4("
                "textureLod(bones, vec2(0.166, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.5, (float(idx) * max_bone_count_inv) + half_texel), 0.0), "
                "textureLod(bones, vec2(0.833, (float(idx) * max_bone_count_inv) + half_texel), 0.0) ";
        break;
    }
    text += ", vec4(0.0, 0.0, 0.0, 1.0))\n\nvoid main(void)\n{\n\tvec4 inpos = vec4(in_vertex.xyz, 1.0);\n";
    if (bonesPerVertex == 2 || bonesPerVertex == 4)
    {
        // The first influence is applied unconditionally, while the others are fetched only when
        // their weight is above zero. The weights are not normalized here.
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices.x) * in_boneWeights[0];\n"
                "\tif(in_boneWeights[1] > 0.0)\n"
                "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.y) * in_boneWeights[1] ;\n ";
        if (bonesPerVertex == 4)
            text += "\tif(in_boneWeights[2] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.z) * in_boneWeights[2] ;\n "
                    "\tif(in_boneWeights[3] > 0.0)\n"
                    "\t\tlocalToWorldMatrix += GET_MATRIX(in_boneIndices.w) * in_boneWeights[3] ;\n ";
    }
    else
        text += " mat4 localToWorldMatrix = GET_MATRIX(in_boneIndices);\n";
    // The stored matrix rows sit in the mat4's columns, so the vector goes on the left: each
    // result component is then the dot product with one row.
    text += "\tout_pos = (inpos * localToWorldMatrix).xyz;\n\tgl_Position = vec4(out_pos.xyz, 1.0);\n";
    // A w of 0 drops the translation. The result's w is also 0, so normalizing all four components
    // equals normalizing xyz.
    if (normal)
        text += "\tout_normal = normalize( ( vec4(in_normal.xyz, 0.0) * localToWorldMatrix)).xyz;\n";
    // The tangent's w is passed through untouched, as it is not part of the direction.
    if (tangent)
        text += "\tout_tangent = vec4( normalize( ( vec4(in_tangent.xyz, 0.0) * localToWorldMatrix)).xyz, "
                "in_tangent.w);\n";
    text += "}\n";
    return text;
}

TransformFeedbackSkinningInfo::~TransformFeedbackSkinningInfo()
{
    // A queued pass keeps a plain pointer: it must not outlive the info.
    std::set<PendingSkinPass>& queue = State().queue;
    for (auto it = queue.begin(); it != queue.end();)
    {
        if (it->info == this)
        {
            it = queue.erase(it);
            --State().pending;
        }
        else
            ++it;
    }
    if (m_SourceBuffer != 0)
        gl().DeleteBuffers(1, &m_SourceBuffer);
    if (m_VertexArray != 0)
        gl().DeleteVertexArrays(1, &m_VertexArray);
    if (m_TransformFeedback != 0)
        gl().DeleteTransformFeedbacks(1, &m_TransformFeedback);
    m_SourceBuffer = m_VertexArray = m_TransformFeedback = 0;
    delete m_Method;
}

// Size of one interleaved source vertex in 4-byte words. One bone adds an index; two add 2 weights
// and 2 indices; other counts are laid out as four. A 40-byte stride with 4 bones gives 10 + 8 =
// 18 words, or 72 bytes.
int TransformFeedbackSkinningInfo::GetSourceVertexWords() const
{
    const int words = m_Stride / 4;
    if (m_BonesPerVertex == 1)
        return words + 1;
    if (m_BonesPerVertex == 2)
        return words + 4;
    return words + 8;
}

// Returns true when the buffer is new or was reallocated, which means its contents are undefined
// and must be uploaded. The buffer never shrinks. Growing keeps the same buffer name, so a vertex
// array that refers to it stays usable.
bool TransformFeedbackSkinningInfo::EnsureSourceBuffer()
{
    bool grew = false;
    if (m_SourceBuffer == 0)
    {
        gl().GenBuffers(1, &m_SourceBuffer);
        grew = true;
    }
    const int needed = GetSourceVertexWords() * m_VertexCount * 4;
    if (m_SourceBufferSize < needed)
    {
        // A buffer object may be bound to any target; this one leaves the GL_ARRAY_BUFFER binding
        // alone.
        gl().BindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
        gl().BufferData(GL_UNIFORM_BUFFER, needed, nullptr, GL_STATIC_DRAW);
        gl().BindBuffer(GL_UNIFORM_BUFFER, 0);
        m_SourceBufferSize = needed;
        grew = true;
    }
    return grew;
}

void TransformFeedbackSkinningInfo::UpdateSourceData(const void* vertexData, const void* skinData, bool forceUpload)
{
    // EnsureSourceBuffer stands first so that it runs even for a forced upload. Unforced calls
    // upload only after the buffer was created or enlarged.
    if (!EnsureSourceBuffer() && !forceUpload)
        return;
    if (vertexData == nullptr || skinData == nullptr || m_VertexCount <= 0)
        return;
    const int words = GetSourceVertexWords();
    // The source is read in steps of whole words, so the stride has to be a multiple of 4.
    const size_t vertexBytes = static_cast<size_t>(m_Stride / 4) * 4;
    // Must agree with GetSourceVertexWords: with a 24-byte stride and 2 bones, 24 + 16 bytes fill
    // the 10 words.
    const size_t skinBytes = m_BonesPerVertex == 1 ? 4 : m_BonesPerVertex == 2 ? 16 : 32;
    std::vector<uint32_t> interleaved(static_cast<size_t>(words) * static_cast<size_t>(m_VertexCount));
    auto* out = reinterpret_cast<uint8_t*>(interleaved.data());
    const auto* vertex = static_cast<const uint8_t*>(vertexData);
    const auto* skin = static_cast<const uint8_t*>(skinData);
    for (int v = 0; v < m_VertexCount; ++v)
    {
        std::memcpy(out, vertex, vertexBytes);
        std::memcpy(out + vertexBytes, skin, skinBytes);
        out += static_cast<size_t>(words) * 4;
        vertex += vertexBytes;
        skin += skinBytes;
    }
    gl().BindBuffer(GL_UNIFORM_BUFFER, m_SourceBuffer);
    gl().BufferSubData(GL_UNIFORM_BUFFER, 0, static_cast<GLsizeiptr>(interleaved.size() * 4), interleaved.data());
    gl().BindBuffer(GL_UNIFORM_BUFFER, 0);
}

void TransformFeedbackSkinningInfo::UpdateSourceBones(int boneCount, const Matrix4x4f* boneMatrices)
{
    // Rounds up to a multiple of 8, so 20 bones become 24. The count is compiled into the shader,
    // and rounding lets similar counts share a program.
    const int rounded = (boneCount + 7) & ~7;
    if (rounded != m_BoneCount && m_Method != nullptr)
    {
        // A method that can still hold the new count is kept; otherwise it is dropped and chosen
        // afresh below.
        if (!m_Method->SupportsBoneCount(rounded))
        {
            delete m_Method;
            m_Method = nullptr;
        }
        // Removing the vertex array is what makes EnsureSkinningProgram look up a program for the
        // new count.
        if (m_VertexArray != 0)
            gl().DeleteVertexArrays(1, &m_VertexArray);
        m_VertexArray = 0;
    }
    m_BoneCount = rounded;
    if (m_Method == nullptr)
        m_Method = CreateTFMethod(ChooseTFMethodType(rounded));
    WriteBoneMatrices(boneCount, boneMatrices);
    EnsureSkinningProgram();
}

// Writes the top three rows of each column-major matrix, 12 floats per bone. A translation of (5,
// 6, 7) in elements 12 to 14 ends up as the fourth value of rows 0, 1 and 2. With 20 bones rounded
// to 24, the last 4 slots are not written, so vertex indices must stay below the real count.
void TransformFeedbackSkinningInfo::WriteBoneMatrices(int count, const Matrix4x4f* matrices)
{
    float* out = m_Method->MapBoneData(m_BoneCount * 12);
    const int written = std::min(m_BoneCount, count);
    for (int bone = 0; bone < written && matrices != nullptr; ++bone)
    {
        const float* m = matrices[bone].m_Data;
        for (int row = 0; row < 3; ++row)
        {
            out[row * 4 + 0] = m[row];
            out[row * 4 + 1] = m[4 + row];
            out[row * 4 + 2] = m[8 + row];
            out[row * 4 + 3] = m[12 + row];
        }
        out += 12;
    }
    // Needed even when no matrices were given, since the memory was mapped above.
    m_Method->UnmapBoneData();
}

void TransformFeedbackSkinningInfo::EnsureSkinningProgram()
{
    // A non-zero vertex array means that program and attributes already fit the current settings.
    if (m_VertexArray != 0)
        return;
    const int methodType = m_Method->GetMethodType();
    const uint64_t key = GetSkinningProgramKey(m_ChannelMask, m_BonesPerVertex, methodType, m_BoneCount);
    const auto found = State().programs.find(key);
    m_Program = found != State().programs.end()
                    ? &found->second
                    : BuildSkinningProgram(m_ChannelMask, m_BonesPerVertex, methodType, m_BoneCount);
    // The vertex array stays 0, so the next UpdateSourceBones tries the build again.
    if (m_Program == nullptr)
        return;

    gl().GenVertexArrays(1, &m_VertexArray);
    gl().BindVertexArray(m_VertexArray);
    // Attribute pointers record the array buffer bound when they are set, so it has to be bound
    // before them.
    gl().BindBuffer(GL_ARRAY_BUFFER, m_SourceBuffer);
    const GLsizei stride = 4 * GetSourceVertexWords();
    uintptr_t offset = 0;
    EnableFloatAttribute(m_Program->vertexLocation, 3, stride, offset);
    // The position is taken to be the first 12 bytes of the vertex, with normal and tangent
    // following in that order when present.
    offset = 12;
    if (m_ChannelMask & kChannelNormal)
    {
        EnableFloatAttribute(m_Program->normalLocation, 3, stride, offset);
        offset += 12;
    }
    if (m_ChannelMask & kChannelTangent)
    {
        EnableFloatAttribute(m_Program->tangentLocation, 4, stride, offset);
        offset += 16;
    }
    // The skin words follow the whole source vertex, whatever channels it holds.
    offset = static_cast<uintptr_t>(m_Stride / 4) * 4;
    const int influences = m_BonesPerVertex == 2 || m_BonesPerVertex == 4 ? m_BonesPerVertex : 1;
    if (influences > 1)
    {
        // Weights come before indices in the skin data: with 2 influences, the indices start 8
        // bytes after the weights.
        EnableFloatAttribute(m_Program->boneWeightsLocation, influences, stride, offset);
        offset += static_cast<uintptr_t>(influences) * 4;
    }
    if (m_Program->boneIndicesLocation >= 0)
    {
        const auto location = static_cast<GLuint>(m_Program->boneIndicesLocation);
        gl().VertexAttribIPointer(location, influences, GL_INT, stride, reinterpret_cast<const void*>(offset));
        gl().EnableVertexAttribArray(location);
    }
    gl().BindVertexArray(0);
    gl().BindBuffer(GL_ARRAY_BUFFER, 0);
}

// Queues this info's pass. Repeated calls before a flush with the same program leave one entry,
// because the set refuses duplicates, and the count rises only on a real insertion. flushNow runs
// the whole queue, not just this pass.
void TransformFeedbackSkinningInfo::DoSkinning(bool flushNow)
{
    // Without a program (it failed to build) the pass is skipped until a rebuild succeeds.
    if (m_Program != nullptr && m_VertexArray != 0)
    {
        if (m_TransformFeedback == 0)
            gl().GenTransformFeedbacks(1, &m_TransformFeedback);
        if (State().queue.insert({m_TransformFeedback, m_Program->program, this}).second)
            ++State().pending;
    }
    if (flushNow)
        FlushSkinPasses();
}

// Runs one queued pass; FlushSkinPasses has already turned rasterization off. It returns without
// GL calls when the destination is not a GLES3VBO or the program or method is absent.
void TransformFeedbackSkinningInfo::RunSkinPass(GLuint transformFeedback)
{
    auto* destination = dynamic_cast<GLES3VBO*>(m_DestVBO);
    if (destination == nullptr || m_Program == nullptr || m_Method == nullptr)
        return;
    if (GetGraphicsCaps().isMaliEmulator)
        gl().Flush();
    gl().BindTransformFeedback(GL_TRANSFORM_FEEDBACK, transformFeedback);
    // The indexed buffer binding belongs to the bound transform feedback object, so that object
    // must be bound first.
    gl().BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, destination->GetSkinningOutputBuffer());
    UseProgramCached(m_Program->program);
    m_Method->BindBones(m_Program->bonesLocation);
    gl().BindVertexArray(m_VertexArray);
    // Points give one captured vertex per source vertex, in the same order.
    gl().BeginTransformFeedback(GL_POINTS);
    gl().DrawArrays(GL_POINTS, 0, m_VertexCount);
    gl().EndTransformFeedback();
    gl().BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
    m_Method->EndPass();
    gl().BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
}

// Runs the queued passes in program order, then restores the bindings it touched to 0. An empty
// queue returns without touching GL.
void FlushSkinPasses()
{
    SkinningState& state = State();
    if (state.queue.empty())
    {
        state.pending = 0;
        return;
    }
    gl().Enable(GL_RASTERIZER_DISCARD);
    for (const PendingSkinPass& pass : state.queue)
        pass.info->RunSkinPass(pass.transformFeedback);
    state.queue.clear();
    state.pending = 0;
    // Left enabled, this would make later draws produce no fragments.
    gl().Disable(GL_RASTERIZER_DISCARD);
    gl().BindBufferBase(GL_UNIFORM_BUFFER, 0, 0);
    gl().BindVertexArray(0);
    gl().BindBufferBase(GL_TRANSFORM_FEEDBACK_BUFFER, 0, 0);
    gl().BindTransformFeedback(GL_TRANSFORM_FEEDBACK, 0);
}

int GetPendingSkinPassCount()
{
    return State().pending;
}

size_t GetSkinningProgramCount()
{
    return State().programs.size();
}

// Deletes the shared programs and shaders. Infos that still point to a cleared record must not run
// a pass with it.
void ReleaseSkinningPrograms()
{
    SkinningState& state = State();
    for (auto& [key, record] : state.programs)
    {
        if (record.program != 0)
        {
            // GL may hand out the name of a deleted program again, so the cached current program
            // has to be forgotten first.
            ForgetCurrentGlProgram(record.program);
            gl().DeleteProgram(record.program);
        }
        if (record.vertexShader != 0)
            gl().DeleteShader(record.vertexShader);
    }
    state.programs.clear();
    if (state.fragmentShader != 0)
        gl().DeleteShader(state.fragmentShader);
    // Zero makes EnsureFragmentShader compile a new shader when one is next needed.
    state.fragmentShader = 0;
}

} // namespace Orvex
