// Records the draw states a run draws with, for the list its game ships
// (FirstDrawStates.h). It stands in the device's GL dispatch: the texture
// calls are followed (OpenGL ES 3.0 cannot be asked a texture's format), the
// rest of the state is read back from the driver at each draw.

#include "engine/gfx/FirstDrawStates.h"
#include "engine/gfx/GlDispatch.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// A texture as its calls made it, from the driver's defaults.
struct TextureInfo
{
    TextureInfo()
    {
        format.minFilter = GL_NEAREST_MIPMAP_LINEAR;
        format.magFilter = GL_LINEAR;
        format.wrapS = GL_REPEAT;
        format.wrapT = GL_REPEAT;
    }
    FirstDrawTexture format; // without sampler and unit
    bool compressed = false;
};

struct Recording
{
    bool on = false;
    std::string path;
    GlDispatch next; // what the device called before
    GLuint activeUnit = 0;
    std::map<GLuint, GLuint> bound2D; // unit -> texture
    std::map<GLuint, TextureInfo> textures;
    std::vector<FirstDrawState> states;
    std::set<std::string> seen;
};
Recording g_Recording;

TextureInfo* BoundTexture()
{
    auto bound = g_Recording.bound2D.find(g_Recording.activeUnit);
    return bound == g_Recording.bound2D.end() ? nullptr : &g_Recording.textures[bound->second];
}

std::string ShaderText(GLuint shader)
{
    GLint length = 0;
    glGetShaderiv(shader, GL_SHADER_SOURCE_LENGTH, &length);
    std::string text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    GLsizei got = 0;
    glGetShaderSource(shader, static_cast<GLsizei>(text.size()), &got, text.data());
    text.resize(static_cast<std::size_t>(got));
    return text;
}

// The name of a program's active attribute or uniform, and its type.
std::string ActiveName(GLuint program, GLenum kind, GLint index, GLenum& type)
{
    char name[256] = {};
    GLint size = 0;
    (kind == GL_ACTIVE_ATTRIBUTES ? glGetActiveAttrib : glGetActiveUniform)(program, static_cast<GLuint>(index),
                                                                            sizeof(name), nullptr, &size, &type, name);
    return name;
}

bool ReadProgram(GLuint program, FirstDrawState& s)
{
    GLuint shaders[4] = {};
    GLsizei count = 0;
    glGetAttachedShaders(program, 4, &count, shaders);
    for (GLsizei i = 0; i < count; ++i)
    {
        GLint stage = 0;
        glGetShaderiv(shaders[i], GL_SHADER_TYPE, &stage);
        (stage == GL_VERTEX_SHADER ? s.vertexText : s.fragmentText) = ShaderText(shaders[i]);
    }
    if (s.vertexText.empty() || s.fragmentText.empty())
        return false;
    GLint attributes = 0;
    glGetProgramiv(program, GL_ACTIVE_ATTRIBUTES, &attributes);
    for (GLint i = 0; i < attributes; ++i)
    {
        GLenum type = 0;
        const std::string name = ActiveName(program, GL_ACTIVE_ATTRIBUTES, i, type);
        const GLint location = glGetAttribLocation(program, name.c_str());
        if (location >= 0 && !name.starts_with("gl_"))
            s.attributes.emplace_back(static_cast<std::uint32_t>(location), name);
    }
    return true;
}

// False for a sampler this list cannot make (not 2D, no known texture).
bool ReadTextures(GLuint program, FirstDrawState& s)
{
    GLint uniforms = 0;
    glGetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint i = 0; i < uniforms; ++i)
    {
        GLenum type = 0;
        const std::string name = ActiveName(program, GL_ACTIVE_UNIFORMS, i, type);
        if (type != GL_SAMPLER_2D && type != GL_SAMPLER_CUBE && type != GL_SAMPLER_3D && type != GL_SAMPLER_2D_SHADOW &&
            type != GL_SAMPLER_2D_ARRAY)
            continue;
        if (type != GL_SAMPLER_2D)
            return false;
        GLint unit = 0;
        glGetUniformiv(program, glGetUniformLocation(program, name.c_str()), &unit);
        auto bound = g_Recording.bound2D.find(static_cast<GLuint>(unit));
        if (bound == g_Recording.bound2D.end())
            return false;
        const TextureInfo& info = g_Recording.textures[bound->second];
        if (info.compressed || info.format.width == 0)
            return false;
        FirstDrawTexture t = info.format;
        t.sampler = name;
        t.unit = unit;
        s.textures.push_back(t);
    }
    return true;
}

void ReadInputs(FirstDrawState& s)
{
    for (GLuint location = 0; location < 16; ++location)
    {
        GLint enabled = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_ENABLED, &enabled);
        if (enabled == 0)
            continue;
        FirstDrawInput i;
        i.location = location;
        GLint value = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_SIZE, &i.size);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_TYPE, &value);
        i.type = static_cast<std::uint32_t>(value);
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_NORMALIZED, &value);
        i.normalized = value != 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_INTEGER, &value);
        i.integer = value != 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_STRIDE, &i.stride);
        GLint buffer = 0;
        glGetVertexAttribiv(location, GL_VERTEX_ATTRIB_ARRAY_BUFFER_BINDING, &buffer);
        void* pointer = nullptr;
        glGetVertexAttribPointerv(location, GL_VERTEX_ATTRIB_ARRAY_POINTER, &pointer);
        // From client memory the pointer is an address, not a layout.
        i.offset = buffer != 0 ? static_cast<std::int64_t>(reinterpret_cast<std::intptr_t>(pointer)) : 0;
        s.inputs.push_back(i);
    }
}

std::uint32_t Integer(GLenum what)
{
    GLint value = 0;
    glGetIntegerv(what, &value);
    return static_cast<std::uint32_t>(value);
}

void ReadRenderState(FirstDrawState& s)
{
    s.blend = glIsEnabled(GL_BLEND);
    s.blendSrcRGB = Integer(GL_BLEND_SRC_RGB);
    s.blendDstRGB = Integer(GL_BLEND_DST_RGB);
    s.blendSrcAlpha = Integer(GL_BLEND_SRC_ALPHA);
    s.blendDstAlpha = Integer(GL_BLEND_DST_ALPHA);
    s.blendEquationRGB = Integer(GL_BLEND_EQUATION_RGB);
    s.blendEquationAlpha = Integer(GL_BLEND_EQUATION_ALPHA);
    GLboolean mask[4] = {};
    glGetBooleanv(GL_COLOR_WRITEMASK, mask);
    for (int i = 0; i < 4; ++i)
        s.colorMask[i] = mask[i] != GL_FALSE;
    s.depthTest = glIsEnabled(GL_DEPTH_TEST);
    s.depthFunc = Integer(GL_DEPTH_FUNC);
    GLboolean depthWrite = GL_TRUE;
    glGetBooleanv(GL_DEPTH_WRITEMASK, &depthWrite);
    s.depthWrite = depthWrite != GL_FALSE;
    s.cullFace = glIsEnabled(GL_CULL_FACE);
    s.cullMode = Integer(GL_CULL_FACE_MODE);
    s.frontFace = Integer(GL_FRONT_FACE);
    s.stencilTest = glIsEnabled(GL_STENCIL_TEST);
    s.scissorTest = glIsEnabled(GL_SCISSOR_TEST);
    s.polygonOffset = glIsEnabled(GL_POLYGON_OFFSET_FILL);
}

void Write()
{
    const std::string part = g_Recording.path + ".part";
    std::FILE* file = std::fopen(part.c_str(), "wb");
    if (file == nullptr)
        return;
    const std::string text = FormatFirstDrawStates(g_Recording.states);
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) == 0 && written)
        std::rename(part.c_str(), g_Recording.path.c_str());
    else
        std::remove(part.c_str());
}

void Record(GLenum mode, GLenum indexType)
{
    const GLuint program = Integer(GL_CURRENT_PROGRAM);
    if (program == 0 || Integer(GL_DRAW_FRAMEBUFFER_BINDING) != 0)
        return;
    FirstDrawState s;
    if (!ReadProgram(program, s) || !ReadTextures(program, s))
        return;
    ReadInputs(s);
    ReadRenderState(s);
    s.mode = mode;
    s.indexType = indexType;
    if (!g_Recording.seen.insert(FormatFirstDrawStates({s})).second)
        return;
    g_Recording.states.push_back(std::move(s));
    Write();
}

void GL_APIENTRY RecordingDrawArrays(GLenum mode, GLint first, GLsizei count)
{
    Record(mode, 0);
    g_Recording.next.DrawArrays(mode, first, count);
}

void GL_APIENTRY RecordingDrawElements(GLenum mode, GLsizei count, GLenum type, const void* indices)
{
    Record(mode, type);
    g_Recording.next.DrawElements(mode, count, type, indices);
}

void GL_APIENTRY RecordingActiveTexture(GLenum unit)
{
    g_Recording.activeUnit = unit - GL_TEXTURE0;
    g_Recording.next.ActiveTexture(unit);
}

void GL_APIENTRY RecordingBindTexture(GLenum target, GLuint texture)
{
    if (target == GL_TEXTURE_2D)
        g_Recording.bound2D[g_Recording.activeUnit] = texture;
    g_Recording.next.BindTexture(target, texture);
}

void GL_APIENTRY RecordingTexImage2D(GLenum target, GLint level, GLint internalFormat, GLsizei width, GLsizei height,
                                     GLint border, GLenum format, GLenum type, const void* pixels)
{
    if (TextureInfo* info = target == GL_TEXTURE_2D ? BoundTexture() : nullptr)
    {
        if (level == 0)
        {
            info->compressed = false;
            info->format.internalFormat = internalFormat;
            info->format.format = format;
            info->format.type = type;
            info->format.width = width;
            info->format.height = height;
            info->format.levels = 1;
        }
        info->format.levels = std::max(info->format.levels, level + 1);
    }
    g_Recording.next.TexImage2D(target, level, internalFormat, width, height, border, format, type, pixels);
}

void GL_APIENTRY RecordingCompressedTexImage2D(GLenum target, GLint level, GLenum internalFormat, GLsizei width,
                                               GLsizei height, GLint border, GLsizei imageSize, const void* data)
{
    if (TextureInfo* info = target == GL_TEXTURE_2D ? BoundTexture() : nullptr)
        info->compressed = true;
    g_Recording.next.CompressedTexImage2D(target, level, internalFormat, width, height, border, imageSize, data);
}

void GL_APIENTRY RecordingTexParameteri(GLenum target, GLenum name, GLint value)
{
    if (TextureInfo* info = target == GL_TEXTURE_2D ? BoundTexture() : nullptr)
    {
        FirstDrawTexture& t = info->format;
        name == GL_TEXTURE_MIN_FILTER   ? t.minFilter = value
        : name == GL_TEXTURE_MAG_FILTER ? t.magFilter = value
        : name == GL_TEXTURE_WRAP_S     ? t.wrapS = value
        : name == GL_TEXTURE_WRAP_T     ? t.wrapT = value
                                        : 0;
    }
    g_Recording.next.TexParameteri(target, name, value);
}

void GL_APIENTRY RecordingGenerateMipmap(GLenum target)
{
    if (TextureInfo* info = target == GL_TEXTURE_2D ? BoundTexture() : nullptr)
    {
        int levels = 1;
        for (int side = std::max(info->format.width, info->format.height); side > 1; side >>= 1)
            ++levels;
        info->format.levels = levels;
    }
    g_Recording.next.GenerateMipmap(target);
}

void GL_APIENTRY RecordingDeleteTextures(GLsizei count, const GLuint* textures)
{
    for (GLsizei i = 0; i < count; ++i)
        g_Recording.textures.erase(textures[i]);
    g_Recording.next.DeleteTextures(count, textures);
}

} // namespace

void RecordFirstDrawStates(const std::string& path)
{
    StopRecordingFirstDrawStates();
    g_Recording.path = path;
    g_Recording.next = gl();
    GlDispatch recording = g_Recording.next;
    recording.DrawArrays = &RecordingDrawArrays;
    recording.DrawElements = &RecordingDrawElements;
    recording.ActiveTexture = &RecordingActiveTexture;
    recording.BindTexture = &RecordingBindTexture;
    recording.TexImage2D = &RecordingTexImage2D;
    recording.CompressedTexImage2D = &RecordingCompressedTexImage2D;
    recording.TexParameteri = &RecordingTexParameteri;
    recording.GenerateMipmap = &RecordingGenerateMipmap;
    recording.DeleteTextures = &RecordingDeleteTextures;
    g_Recording.on = true;
    SetGlDispatch(recording);
    Write();
}

void StopRecordingFirstDrawStates()
{
    if (!g_Recording.on)
        return;
    SetGlDispatch(g_Recording.next);
    g_Recording = Recording();
}

} // namespace Orvex
