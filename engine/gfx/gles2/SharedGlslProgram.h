#pragma once

#include "engine/gfx/gles2/GlslUniformTable.h"
#include "engine/gfx/gles2/UniformCache.h"

#include <GLES3/gl3.h>

#include <memory>
#include <string>

namespace Orvex
{
// A linked GL program with its shader objects and the last values uploaded to
// its uniforms. Programs linked from the same inputs are one GL program: the
// tileset bundles carry their own copies of the same shaders, and linking (or
// loading a binary) again is the slowest part of loading them.
struct SharedGlslProgram
{
    std::string inputs;
    GLuint program = 0;
    GLuint vertexShader = 0;
    GLuint fragmentShader = 0;
    // Uniform values live in the GL program, so their cache is shared with it.
    UniformCache cache;
    // The driver's answers about its uniforms, asked by its first user.
    std::unique_ptr<GlslUniformTable> uniforms;
    int users = 1;
    bool listed = false;
};

// The exact inputs a link depends on: the text the vertex attributes are bound
// from, both stage texts as handed to the driver, and the fog variant.
std::string SharedGlslProgramInputs(const std::string& bindingText, const std::string& vertexText,
                                    const std::string& fragmentText, int variant);
// The listed program linked from `inputs` with one more user, or null.
SharedGlslProgram* AcquireSharedGlslProgram(const std::string& inputs);
// Lists a freshly linked program (one user) for later look-ups.
void ListSharedGlslProgram(SharedGlslProgram* shared);
// One user less; the GL objects are deleted with the last one.
void ReleaseSharedGlslProgram(SharedGlslProgram* shared);
// A new context: programs of the old one stay with their users but are no
// longer handed out.
void ForgetSharedGlslPrograms();
size_t GetSharedGlslProgramCount();

} // namespace Orvex
