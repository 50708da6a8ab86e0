/*
 * Runs PatchShaderFog on three shader pairs in three fog modes, with and without premultiplied
 * fog, and has a real OpenGL ES 3.0 driver compile and link the 18 results. Errors travel as
 * strings: Compile and CompileAndLink return the driver's log, or an empty string on success, and
 * the test prints it beside the patched sources. The context must be current before the first GL
 * call and stays so until the loops end.
 */
#include "engine/gfx/gles2/ShaderFogPatch.h"

#include "platform/egl/GlesContext.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace Orvex
{
// The patched sources must still be valid GLSL: compiled and linked by Mesa
// on an off-screen context.
namespace
{

struct ShaderPair
{
    const char* name;
    const char* vertex;
    const char* fragment;
};

// The first two pairs cover attribute with gl_FragColor and in with a declared output. The third
// has no line breaks inside its bodies, so the patch must insert its code between a statement and
// a brace on the same line.
const ShaderPair kPairs[] = {
    {"GLSL ES 1.00",
     "attribute vec4 _glesVertex;\nuniform highp mat4 mvp;\nvoid main() {\n  gl_Position = mvp * _glesVertex;\n}\n",
     "precision mediump float;\nuniform lowp vec4 _Color;\nvoid main() {\n  gl_FragColor = _Color;\n}\n"},
    {"GLSL ES 3.00",
     "#version 300 es\nin vec4 _glesVertex;\nuniform highp mat4 mvp;\nvoid main() {\n  gl_Position = mvp * "
     "_glesVertex;\n}\n",
     "#version 300 es\nprecision mediump float;\nuniform lowp vec4 _Color;\nout lowp vec4 _glesFragColor;\n"
     "void main() {\n  _glesFragColor = _Color;\n}\n"},
    {"one-line bodies", "attribute vec4 _glesVertex;\nvoid main() { gl_Position = _glesVertex; }",
     "precision mediump float;\nvoid main() { gl_FragColor = vec4(1.0);}"},
};

// The shader object is handed out even when compilation fails, so the caller has to delete it
// either way.
std::string Compile(GLenum type, const std::string& source, GLuint& shader)
{
    shader = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok)
        return {};
    char log[2048] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    return log;
}

std::string CompileAndLink(const std::string& vs, const std::string& fs)
{
    GLuint vertex = 0, fragment = 0;
    std::string error = Compile(GL_VERTEX_SHADER, vs, vertex);
    if (error.empty())
        error = Compile(GL_FRAGMENT_SHADER, fs, fragment);
    if (error.empty())
    {
        GLuint program = glCreateProgram();
        glAttachShader(program, vertex);
        glAttachShader(program, fragment);
        glLinkProgram(program);
        GLint ok = 0;
        glGetProgramiv(program, GL_LINK_STATUS, &ok);
        if (!ok)
        {
            char log[2048] = {};
            glGetProgramInfoLog(program, sizeof log, nullptr, log);
            error = std::string("link: ") + log;
        }
        else if (glGetUniformLocation(program, "_orvex_FogColor") < 0)
        {
            // Linkers drop uniforms that don't affect the output, so a missing location means the
            // fog colour was declared but never reached the result.
            error = "_orvex_FogColor is not an active uniform";
        }
        glDeleteProgram(program);
    }
    // If the vertex stage failed, fragment is still 0, which glDeleteShader ignores.
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    return error;
}

} // namespace

TEST(ShaderFogCompile, PatchedProgramsCompileOnMesa)
{
    std::string reason;
    platform::egl::GlesContextOptions options;
    options.apiVersion = 3;
    std::unique_ptr<platform::egl::GlesContext> context = platform::egl::GlesContext::Create(options, &reason);
    ASSERT_NE(nullptr, context) << "EGL cannot make the OpenGL ES 3.0 context GLSL ES 3.00 needs: " << reason;
    ASSERT_TRUE(context->MakeCurrent());
    ASSERT_EQ(context->ApiVersion(), 3) << "GLSL ES 3.00 needs an ES 3 context";

    for (const ShaderPair& pair : kPairs)
        for (int mode : {kFogLinear, kFogExp, kFogExp2})
            for (bool premultiplied : {false, true})
            {
                // Fresh copies for each combination, because PatchShaderFog rewrites its arguments
                // in place and would otherwise patch already patched text.
                std::string vs = pair.vertex, fs = pair.fragment;
                ASSERT_TRUE(PatchShaderFog(vs, fs, mode, premultiplied));
                EXPECT_EQ(CompileAndLink(vs, fs), "")
                    << pair.name << ", mode " << mode << (premultiplied ? ", premultiplied" : "") << "\n"
                    << vs << "\n"
                    << fs;
            }
    context->ReleaseCurrent();
}

} // namespace Orvex
