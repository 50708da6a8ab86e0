#pragma once

#include "engine/gfx/GfxDeviceTypes.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/gles2/SharedGlslProgram.h"
#include "engine/gfx/gles2/UniformCache.h"

#include <GLES3/gl3.h>

#include <string>

namespace Orvex
{
class GfxDevice;

// A GLSL program for the OpenGL ES devices, built from one source holding
// both stages. The variant for each fog mode (none, linear, exp, exp2) is
// made on first need by patching fog into the sources. Variants linked from
// the same texts as another program's use its GL program.
class GlslGpuProgramGLES : public GpuProgram
{
public:
    GlslGpuProgramGLES(const std::string& source, CreateGpuProgramOutput& output);
    ~GlslGpuProgramGLES() override;

    // The fog mode whose variant is ready (discovering its uniforms into
    // `params`), or 0 when there is none; a failed variant is never retried.
    int CreateFogVariant(int fogMode, GpuProgramParameters& params, ChannelAssigns& channels);
    // Makes the variant of the device's fog mode current and uploads the
    // prepared values and textures; returns the fog mode used.
    int ApplyGpuProgramGLES(GpuProgramParameters& params, const uint8_t* values, GfxDevice& device);
    // Sets a uniform of the variant applied last, through its cache.
    void SetUniformByColumns(int location, int columns, const float* value, int type = kShaderParamFloat);

    GLuint GetGLProgram(int fogMode) const { return m_Shared[fogMode] != nullptr ? m_Shared[fogMode]->program : 0; }
    // Whether the variant came from the program-binary cache (no shaders compiled).
    bool IsFromBinaryCache(int fogMode) const
    {
        return GetGLProgram(fogMode) != 0 && m_Shared[fogMode]->vertexShader == 0;
    }
    const std::string& GetVertexSource() const { return m_VertexSource; }
    const std::string& GetFragmentSource() const { return m_Source; }
    const UniformCache& GetUniformCache(int fogMode) const;

private:
    bool CompileAndLink(int variant, const std::string& vertexText, const std::string& fragmentText,
                        ChannelAssigns& channels);
    void DeleteVariant(int variant);
    void InitUniformCache(int variant, GpuProgramParameters& params, int extraLocationA = -1, int extraLocationB = -1);

    SharedGlslProgram* m_Shared[kFogModeCount] = {};
    std::string m_VertexSource;
    int m_FogColorLocation[kFogModeCount] = {-1, -1, -1, -1};
    int m_FogParamsLocation[kFogModeCount] = {-1, -1, -1, -1};
    bool m_FogFailed[kFogModeCount] = {};
    int m_AppliedVariant = 0;
};

// The fog uniform: (density / sqrt(ln 2), density / ln 2, -1 / (end - start),
// end / (end - start)), the last two for linear fog only.
Vector4f ComputeGlesFogParams(const GfxFogParams& fog);

// The device's glUseProgram filter: the device registers where it keeps the
// current program; without one every call goes to the driver.
void SetCurrentGlProgramSlot(int* slot);
void UseProgramCached(GLuint program);
// A deleted program's name may come back for a new one: stop trusting it.
void ForgetCurrentGlProgram(GLuint program);

// The name of the shader being compiled, for messages.
void SetCurrentShaderCompileName(const std::string& name);

// Uniform discovery of a linked program, also used by generated programs.
void DiscoverProgramParameters(GLuint program, GpuProgramParameters& params, PropertyUsage* usage, bool assignSamplers);
// The parameters of a shared program, its uniforms asked of the driver by its first user only.
void BindProgramAndDiscover(SharedGlslProgram& shared, GpuProgramParameters& params, PropertyUsage* usage);
// Binds the fixed vertex attributes the vertex text uses and records the
// channels feeding them; false when the device has too few attributes. A
// program linked already only needs the channels: `bindInGl` false.
bool BindGlesVertexAttributes(const std::string& vertexText, ChannelAssigns& channels, GLuint program,
                              bool bindInGl = true);

} // namespace Orvex
