// Draws a list of first draw states ahead, on whatever OpenGL ES 3 context
// the calling thread has current (not the device's: this runs beside the
// engine's start). It calls the driver directly, never the device's dispatch.

#include "engine/gfx/FirstDrawStates.h"

#include <GLES3/gl3.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace Orvex
{
namespace
{
// Larger textures are not made: their size would cost more than the
// compile the draw saves.
constexpr int kLargestTextureSide = 4096;

GLuint CompiledShader(GLenum stage, const std::string& text)
{
    GLuint shader = glCreateShader(stage);
    const char* source = text.c_str();
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

GLuint LinkedProgram(const FirstDrawState& state)
{
    const GLuint vertex = CompiledShader(GL_VERTEX_SHADER, state.vertexText);
    const GLuint fragment = vertex != 0 ? CompiledShader(GL_FRAGMENT_SHADER, state.fragmentText) : 0;
    GLuint program = 0;
    if (fragment != 0)
    {
        program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        for (const auto& [location, name] : state.attributes)
            glBindAttribLocation(program, location, name.c_str());
        glLinkProgram(program);
        GLint linked = GL_FALSE;
        glGetProgramiv(program, GL_LINK_STATUS, &linked);
        if (linked != GL_TRUE)
        {
            glDeleteProgram(program);
            program = 0;
        }
    }
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return program;
}

void SetEnabled(GLenum capability, bool enabled)
{
    enabled ? glEnable(capability) : glDisable(capability);
}

void ApplyRenderState(const FirstDrawState& s)
{
    SetEnabled(GL_BLEND, s.blend);
    glBlendFuncSeparate(s.blendSrcRGB, s.blendDstRGB, s.blendSrcAlpha, s.blendDstAlpha);
    glBlendEquationSeparate(s.blendEquationRGB, s.blendEquationAlpha);
    glColorMask(s.colorMask[0], s.colorMask[1], s.colorMask[2], s.colorMask[3]);
    SetEnabled(GL_DEPTH_TEST, s.depthTest);
    glDepthFunc(s.depthFunc);
    glDepthMask(s.depthWrite);
    SetEnabled(GL_CULL_FACE, s.cullFace);
    glCullFace(s.cullMode);
    glFrontFace(s.frontFace);
    SetEnabled(GL_STENCIL_TEST, s.stencilTest);
    SetEnabled(GL_SCISSOR_TEST, s.scissorTest);
    SetEnabled(GL_POLYGON_OFFSET_FILL, s.polygonOffset);
}

// Textures of the listed formats and sampling on the listed units; false
// when one cannot be made as listed.
bool BindTextures(GLuint program, const FirstDrawState& state, std::vector<GLuint>& made)
{
    for (const FirstDrawTexture& t : state.textures)
    {
        if (t.width <= 0 || t.height <= 0 || t.width > kLargestTextureSide || t.height > kLargestTextureSide ||
            t.unit < 0 || t.unit >= 16 || t.levels < 1 || t.levels > 16)
            return false;
        GLuint texture = 0;
        glGenTextures(1, &texture);
        made.push_back(texture);
        glActiveTexture(GL_TEXTURE0 + static_cast<GLenum>(t.unit));
        glBindTexture(GL_TEXTURE_2D, texture);
        for (int level = 0; level < t.levels; ++level)
            glTexImage2D(GL_TEXTURE_2D, level, t.internalFormat, std::max(1, t.width >> level),
                         std::max(1, t.height >> level), 0, t.format, t.type, nullptr);
        if (glGetError() != GL_NO_ERROR)
            return false;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, t.levels - 1);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, t.minFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, t.magFilter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, t.wrapS);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, t.wrapT);
        const GLint location = glGetUniformLocation(program, t.sampler.c_str());
        if (location >= 0)
            glUniform1i(location, t.unit);
    }
    return glGetError() == GL_NO_ERROR;
}

// Zeroed vertices (a triangle of one point: nothing is rasterised, the
// driver still builds the draw's code) and the listed layout.
void BindInputs(const FirstDrawState& state, GLuint buffers[2])
{
    std::size_t bytes = 64;
    for (const FirstDrawInput& i : state.inputs)
        bytes = std::max(bytes, static_cast<std::size_t>(std::max<std::int64_t>(0, i.offset)) +
                                    3 * static_cast<std::size_t>(std::max(16, i.stride)));
    const std::vector<unsigned char> zeros(bytes, 0);
    glBindBuffer(GL_ARRAY_BUFFER, buffers[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(bytes), zeros.data(), GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffers[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, 16, zeros.data(), GL_STATIC_DRAW);
    for (const FirstDrawInput& i : state.inputs)
    {
        if (i.location >= 16)
            continue;
        const void* offset = reinterpret_cast<const void*>(static_cast<std::intptr_t>(i.offset));
        if (i.integer)
            glVertexAttribIPointer(i.location, i.size, i.type, i.stride, offset);
        else
            glVertexAttribPointer(i.location, i.size, i.type, i.normalized, i.stride, offset);
        glEnableVertexAttribArray(i.location);
    }
}

bool DrawAhead(const FirstDrawState& state)
{
    while (glGetError() != GL_NO_ERROR)
    {
    }
    const GLuint program = LinkedProgram(state);
    if (program == 0)
        return false;
    glUseProgram(program);
    GLuint vertexArray = 0;
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    GLuint buffers[2] = {};
    glGenBuffers(2, buffers);
    std::vector<GLuint> textures;
    BindInputs(state, buffers);
    bool drawn = BindTextures(program, state, textures);
    if (drawn)
    {
        ApplyRenderState(state);
        if (state.indexType != 0)
            glDrawElements(state.mode, 3, state.indexType, nullptr);
        else
            glDrawArrays(state.mode, 0, 3);
        drawn = glGetError() == GL_NO_ERROR;
    }
    glBindVertexArray(0);
    glDeleteVertexArrays(1, &vertexArray);
    glDeleteBuffers(2, buffers);
    glDeleteTextures(static_cast<GLsizei>(textures.size()), textures.data());
    glUseProgram(0);
    glDeleteProgram(program);
    while (glGetError() != GL_NO_ERROR)
    {
    }
    return drawn;
}

} // namespace

std::size_t DrawFirstDrawStatesAhead(const std::vector<FirstDrawState>& states)
{
    std::size_t drawn = 0;
    for (const FirstDrawState& state : states)
        drawn += DrawAhead(state) ? 1 : 0;
    glFinish();
    return drawn;
}

std::size_t DrawFirstDrawStatesAhead(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return 0;
    const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    return DrawFirstDrawStatesAhead(ParseFirstDrawStates(text));
}

} // namespace Orvex
