#pragma once

#include "GfxTestContext.h"

#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"

#include <GLES2/gl2.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace Orvex
{
// Draws with GLSL programs the way material code does: create the program
// through the device, hand it the prepared values, let the device prepare
// the draw, then draw a quad from client memory.
class GlslProgramTest : public GfxDeviceTest
{
protected:
    struct Program
    {
        std::unique_ptr<GlslGpuProgramGLES> program;
        CreateGpuProgramOutput output;
    };

    std::unique_ptr<Program> Create(const std::string& source)
    {
        auto result = std::make_unique<Program>();
        const std::string text = (ApiVersion() == 3 ? "!!GLES3" : "!!GLES") + source;
        result->program.reset(
            static_cast<GlslGpuProgramGLES*>(m_Device->CreateGpuProgram(text.c_str(), result->output)));
        return result;
    }

    void Activate(GpuProgram* program, GpuProgramParameters* params, const std::vector<uint8_t>& values)
    {
        GpuProgram* programs[kShaderStageCount] = {};
        GpuProgramParameters* parameters[kShaderStageCount] = {};
        const uint8_t* prepared[kShaderStageCount] = {};
        programs[kShaderVertex] = program;
        parameters[kShaderVertex] = params;
        prepared[kShaderVertex] = values.data();
        Threadable().SetShadersThreadable(programs, parameters, prepared);
    }

    // A quad covering clip space from -1 to 1 at depth 0.
    void DrawQuad()
    {
        m_Device->BeforeDrawCall(false);
        static const float kQuad[] = {-1, -1, 0, 1, 1, -1, 0, 1, -1, 1, 0, 1, 1, 1, 0, 1};
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, 0, kQuad);
        glEnableVertexAttribArray(0);
        glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
        glDisableVertexAttribArray(0);
    }

    static std::vector<uint8_t> Pack(std::initializer_list<float> floats)
    {
        std::vector<uint8_t> bytes(floats.size() * sizeof(float));
        std::memcpy(bytes.data(), floats.begin(), bytes.size());
        return bytes;
    }

    void ClearTo(float r, float g, float b) { m_Device->Clear(kGfxClearAll, {r, g, b, 1.0f}, 1.0f, 0); }

    GfxThreadableDevice& Threadable() { return static_cast<GfxThreadableDevice&>(*m_Device); }

    // A source whose vertex stage passes the quad through untransformed.
    static std::string WithFragment(const std::string& fragment)
    {
        return "#ifdef VERTEX\n"
               "attribute vec4 _glesVertex;\n"
               "void main() { gl_Position = _glesVertex; }\n"
               "#endif\n"
               "#ifdef FRAGMENT\n" +
               fragment + "#endif\n";
    }

    // Fills the quad with the colour "_Color" after the built-in transform.
    static constexpr const char* kColorSource = "#ifdef VERTEX\n"
                                                "attribute vec4 _glesVertex;\n"
                                                "uniform mat4 glstate_matrix_mvp;\n"
                                                "void main() { gl_Position = glstate_matrix_mvp * _glesVertex; }\n"
                                                "#endif\n"
                                                "#ifdef FRAGMENT\n"
                                                "uniform lowp vec4 _Color;\n"
                                                "void main() { gl_FragColor = _Color; }\n"
                                                "#endif\n";
};

} // namespace Orvex
