/*
 * Asks a linked GL program for its uniforms and uniform blocks and turns the answers into engine
 * parameters. The query fills a plain table and a second step adds that table to a parameter set,
 * so users of one shared program can repeat the second step without asking the driver again.
 * Vertex attributes are the opposite case: they are found by searching the shader text and must be
 * bound before the link. The filter for glUseProgram also lives here, because discovery writes
 * sampler units and needs its program current.
 */
#include "engine/base/Log.h"
#include "engine/base/StringUtils.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/gles2/GlslGpuProgramGLES.h"
#include "engine/gfx/gles2/GlslUniformTable.h"
#include "engine/gfx/gles2/ShaderFogPatch.h"
#include "engine/gfx/gles2/SharedGlslProgram.h"

#include <memory>
#include <string>

namespace Orvex
{
namespace
{

// Points at an integer kept by the device and is not owned here. While it is null, program changes
// are not filtered.
int* g_CurrentProgramSlot = nullptr;

struct FixedAttribute
{
    const char* name;
    int location; // -1: never bound
    const char* channelName;
    int target;
};

// From the texture coordinates on, a location is the target minus 2: TexCoord2 has target 7 and
// location 5. The tangent code in BindGlesVertexAttributes relies on this, so the two must change
// together.
const FixedAttribute kFixedAttributes[] = {
    {"_glesVertex", 0, "Vertex", 1},
    {"_glesColor", 1, "Color", 2},
    {"_glesNormal", 2, "Normal", 3},
    {"_gles_unused__", -1, "", 4},
    {"_glesMultiTexCoord0", 3, "TexCoord", 5},
    {"_glesMultiTexCoord1", 4, "TexCoord1", 6},
    {"_glesMultiTexCoord2", 5, "TexCoord2", 7},
    {"_glesMultiTexCoord3", 6, "TexCoord3", 8},
    {"_glesMultiTexCoord4", 7, "TexCoord4", 9},
    {"_glesMultiTexCoord5", 8, "TexCoord5", 10},
    {"_glesMultiTexCoord6", 9, "TexCoord6", 11},
    {"_glesMultiTexCoord7", 10, "TexCoord7", 12},
};

const int kTangentChannel = 5;

// Fixed-function style uniform names and the engine's built-ins they mean.
std::string MapGlesBuiltinUniform(const std::string& name)
{
    // The light's digit is appended to the engine name: `_glesLightSource[2].diffuse` becomes
    // `orvex_LightColor2`.
    static const char* const kLightFields[][2] = {{"diffuse", "orvex_LightColor"},
                                                  {"position", "orvex_LightPosition"},
                                                  {"spotDirection", "orvex_SpotDirection"},
                                                  {"atten", "orvex_LightAtten"}};
    if (name == "_glesLightModel.ambient")
        return "glstate_lightmodel_ambient";
    const std::string prefix = "_glesLightSource[";
    // The length test makes sure that the digit and the two characters after it exist before they
    // are read.
    if (name.size() < prefix.size() + 3 || name.compare(0, prefix.size(), prefix) != 0)
        return name;
    const char light = name[prefix.size()];
    // One digit from 0 to 3 is accepted. Any other index, like an unknown field further down,
    // leaves the name as it was, and it becomes an ordinary uniform.
    if (light < '0' || light > '3' || name.compare(prefix.size() + 1, 2, "].") != 0)
        return name;
    const std::string field = name.substr(prefix.size() + 3);
    for (const auto& entry : kLightFields)
        if (field == entry[0])
            return std::string(entry[1]) + light;
    return name;
}

void AddUniform(GpuProgramParameters& params, PropertyUsage* usage, GLenum type, const std::string& name, int location,
                int constantBuffer, bool assignSamplers, bool setSamplerUnits)
{
    switch (type)
    {
    case GL_FLOAT:
        params.AddValueParam(location, kShaderParamFloat, 1, name.c_str(), constantBuffer, usage);
        break;
    case GL_FLOAT_VEC2:
        params.AddValueParam(location, kShaderParamFloat, 2, name.c_str(), constantBuffer, usage);
        break;
    case GL_FLOAT_VEC3:
        params.AddValueParam(location, kShaderParamFloat, 3, name.c_str(), constantBuffer, usage);
        break;
    case GL_FLOAT_VEC4:
        params.AddValueParam(location, kShaderParamFloat, 4, name.c_str(), constantBuffer, usage);
        break;
    case GL_INT:
        params.AddValueParam(location, kShaderParamInt, 1, name.c_str(), constantBuffer, usage);
        break;
    case GL_INT_VEC2:
        params.AddValueParam(location, kShaderParamInt, 2, name.c_str(), constantBuffer, usage);
        break;
    case GL_INT_VEC3:
        params.AddValueParam(location, kShaderParamInt, 3, name.c_str(), constantBuffer, usage);
        break;
    case GL_INT_VEC4:
        params.AddValueParam(location, kShaderParamInt, 4, name.c_str(), constantBuffer, usage);
        break;
    case GL_BOOL:
        params.AddValueParam(location, kShaderParamBool, 1, name.c_str(), constantBuffer, usage);
        break;
    case GL_BOOL_VEC2:
        params.AddValueParam(location, kShaderParamBool, 2, name.c_str(), constantBuffer, usage);
        break;
    case GL_BOOL_VEC3:
        params.AddValueParam(location, kShaderParamBool, 3, name.c_str(), constantBuffer, usage);
        break;
    case GL_BOOL_VEC4:
        params.AddValueParam(location, kShaderParamBool, 4, name.c_str(), constantBuffer, usage);
        break;
    case GL_FLOAT_MAT3:
        params.AddMatrixParam(location, name.c_str(), 3, 3, constantBuffer, usage);
        break;
    case GL_FLOAT_MAT4:
        params.AddMatrixParam(location, name.c_str(), 4, 4, constantBuffer, usage);
        break;
    case GL_SAMPLER_2D:
    case GL_SAMPLER_2D_SHADOW:
    case GL_SAMPLER_3D:
    case GL_SAMPLER_CUBE:
    case GL_SAMPLER_CUBE_SHADOW:
    {
        // Without assigned samplers the uniform is left out altogether: it gets neither a unit nor
        // a texture parameter.
        if (!assignSamplers)
            break;
        const int dimension = type == GL_SAMPLER_3D                                         ? kTexDim3D
                              : (type == GL_SAMPLER_CUBE || type == GL_SAMPLER_CUBE_SHADOW) ? kTexDimCube
                                                                                            : kTexDim2D;
        // Units follow the order of discovery: with two textures already in `params`, the next
        // sampler gets unit 2. The same table applied to an empty set therefore gives the same
        // units each time.
        const int unit = static_cast<int>(params.GetTextureParams().size());
        // glUniform1i acts on the current program, so the caller must have made this one current.
        if (setSamplerUnits)
            gl().Uniform1i(location, unit);
        params.AddTextureParam(name.c_str(), unit, -1, dimension, usage);
        break;
    }
    default:
        break; // 2x2 matrices and the rest have no engine property type
    }
}

void QueryUniformBlocks(GLuint program, GlslUniformTable& table)
{
    const GlesEntryPoints& entryPoints = GetGlesEntryPoints();
    // These functions are missing on contexts without uniform buffers; the table then simply has
    // no blocks.
    if (entryPoints.glGetActiveUniformBlockiv == nullptr || entryPoints.glGetActiveUniformBlockName == nullptr)
        return;
    GLint blocks = 0;
    gl().GetProgramiv(program, GL_ACTIVE_UNIFORM_BLOCKS, &blocks);
    for (GLint block = 0; block < blocks; ++block)
    {
        char name[1024] = {};
        GLsizei length = 0;
        entryPoints.glGetActiveUniformBlockName(program, static_cast<GLuint>(block), sizeof(name), &length, name);
        GLint size = 0;
        entryPoints.glGetActiveUniformBlockiv(program, static_cast<GLuint>(block), GL_UNIFORM_BLOCK_DATA_SIZE, &size);
        table.blocks.push_back({name, size, block});
        // Ties each block to the binding point of its own index, so block 2 reads the buffer bound
        // at point 2 and the stored index serves for both.
        if (entryPoints.glUniformBlockBinding != nullptr)
            entryPoints.glUniformBlockBinding(program, static_cast<GLuint>(block), static_cast<GLuint>(block));
    }
}

} // namespace

void SetCurrentGlProgramSlot(int* slot)
{
    g_CurrentProgramSlot = slot;
}

void UseProgramCached(GLuint program)
{
    if (g_CurrentProgramSlot != nullptr)
    {
        // The slot must hold what the driver really has. Code that calls glUseProgram directly
        // would make this test skip a change that is needed.
        if (*g_CurrentProgramSlot == static_cast<int>(program))
            return;
        *g_CurrentProgramSlot = static_cast<int>(program);
    }
    gl().UseProgram(program);
}

void ForgetCurrentGlProgram(GLuint program)
{
    // If program 7 is deleted and a new program is also named 7, a slot still holding 7 would
    // suppress the glUseProgram for the new one. -1 matches no real program, so the next use
    // reaches the driver.
    if (g_CurrentProgramSlot != nullptr && *g_CurrentProgramSlot == static_cast<int>(program))
        *g_CurrentProgramSlot = -1;
}

GlslUniformTable QueryGlslUniforms(GLuint program)
{
    GlslUniformTable table;
    if (GetGraphicsCaps().hasUniformBuffers)
    {
        // Set even when the program has no blocks. ApplyGlslUniforms can then tell "none found",
        // which clears old buffers, from "not asked", which leaves them.
        table.queriedBlocks = true;
        QueryUniformBlocks(program, table);
    }

    auto add = [&table](GLenum type, const std::string& name, int location, int constantBuffer)
    {
        GlslUniformTable::Entry entry;
        entry.type = type;
        entry.name = name;
        entry.location = location;
        entry.constantBuffer = constantBuffer;
        table.entries.push_back(std::move(entry));
    };
    GLint uniforms = 0;
    gl().GetProgramiv(program, GL_ACTIVE_UNIFORMS, &uniforms);
    for (GLint index = 0; index < uniforms; ++index)
    {
        char rawName[1024] = {};
        GLsizei length = 0;
        GLint size = 0;
        GLenum type = 0;
        gl().GetActiveUniform(program, static_cast<GLuint>(index), sizeof(rawName), &length, &size, &type, rawName);
        std::string glName(rawName, static_cast<size_t>(length));
        // Fog is set by ApplyGpuProgramGLES through locations of its own. As ordinary parameters
        // these two would also need a place in the packed values.
        if (glName == "_orvex_FogParams" || glName == "_orvex_FogColor")
            continue;
        // The engine name goes into the table, while glName is kept because the driver knows the
        // uniform by that name alone.
        const std::string name = MapGlesBuiltinUniform(glName);
        if (BeginsWith(name, "gl_"))
            continue;

        int location = gl().GetUniformLocation(program, glName.c_str());
        int constantBuffer = -1;
        // Members of a uniform block have no location. Their entry holds the byte offset within
        // the block in place of the location, and the block's index as its buffer; loose uniforms
        // keep a buffer of -1.
        if (location == -1)
        {
            const GlesEntryPoints& entryPoints = GetGlesEntryPoints();
            if (entryPoints.glGetActiveUniformsiv == nullptr)
                continue;
            const GLuint uniformIndex = static_cast<GLuint>(index);
            GLint offset = -1, block = -1;
            entryPoints.glGetActiveUniformsiv(program, 1, &uniformIndex, GL_UNIFORM_OFFSET, &offset);
            entryPoints.glGetActiveUniformsiv(program, 1, &uniformIndex, GL_UNIFORM_BLOCK_INDEX, &block);
            location = offset;
            constantBuffer = block;
        }

        bool endsInZero = false;
        if (!IsArrayUniformName(name.c_str(), static_cast<int>(name.size()), size, endsInZero))
        {
            add(type, name, location, constantBuffer);
            continue;
        }
        // Elements past the 99th are left out of the parameters, but the program itself is still
        // used.
        if (size > 99)
        {
            ErrorString("GLSL: array sizes larger than 99 not supported");
            size = 99;
        }
        // An array `_Colors[0]` of size 3 becomes the parameters `_Colors0`, `_Colors1` and
        // `_Colors2`, while the driver is asked for `_Colors[1]` and `_Colors[2]`.
        const std::string baseName = endsInZero ? name.substr(0, name.size() - 3) : name;
        const std::string glBase = EndsWith(glName, "[0]") ? glName.substr(0, glName.size() - 3) : glName;
        for (int element = 0; element < size; ++element)
        {
            const std::string elementName = baseName + std::to_string(element);
            // Element 0 has the location found above. Later elements of a loose array are looked
            // up by name, because GL does not promise that their locations are consecutive.
            int elementLocation = location;
            if (element > 0 && constantBuffer == -1)
                elementLocation =
                    gl().GetUniformLocation(program, (glBase + "[" + std::to_string(element) + "]").c_str());
            add(type, elementName, elementLocation, constantBuffer);
        }
        // The whole array, for a material that sets it as one float array.
        const bool floatElements = type == GL_FLOAT || type == GL_FLOAT_VEC2 || type == GL_FLOAT_VEC3 ||
                                   type == GL_FLOAT_VEC4 || type == GL_FLOAT_MAT4;
        // Added beside the single elements, not in place of them. Mat3 arrays are excluded because
        // the array upload takes any matrix as 16 floats. Built-ins, block members and arrays of
        // one element are reached through their element entries only.
        if (floatElements && size > 1 && constantBuffer == -1 && !FastPropertyName(baseName.c_str()).IsBuiltin())
        {
            GlslUniformTable::Entry whole;
            whole.wholeArray = true;
            whole.type = type;
            whole.name = baseName;
            whole.location = location;
            // One row tells the upload code to use the vector calls with `columns` as the width;
            // four rows select the matrix call.
            whole.rows = type == GL_FLOAT_MAT4 ? 4 : 1;
            whole.columns = type == GL_FLOAT_VEC2 ? 2 : type == GL_FLOAT_VEC3 ? 3 : type == GL_FLOAT ? 1 : 4;
            whole.size = size;
            table.entries.push_back(std::move(whole));
        }
    }
    return table;
}

void ApplyGlslUniforms(const GlslUniformTable& table, GpuProgramParameters& params, PropertyUsage* usage,
                       bool assignSamplers, bool setSamplerUnits)
{
    if (table.queriedBlocks)
    {
        // Only the buffers start afresh. Value and texture parameters are added to whatever
        // `params` already holds, so applying a table twice would list them twice.
        params.GetConstantBuffers().clear();
        for (const GlslUniformTable::Block& block : table.blocks)
        {
            params.AddConstantBuffer(FastPropertyName(block.name.c_str()), block.size, block.index);
            if (IsGfxDevice())
                GetRealGfxDevice()->SetConstantBufferInfo(FastPropertyName(block.name.c_str()).id, block.size);
        }
    }
    // Table order becomes parameter order, which decides the texture units.
    for (const GlslUniformTable::Entry& entry : table.entries)
    {
        if (entry.wholeArray)
            params.AddArrayParam(entry.location, entry.name.c_str(), entry.rows, entry.columns, entry.size, usage);
        else
            AddUniform(params, usage, entry.type, entry.name, entry.location, entry.constantBuffer, assignSamplers,
                       setSamplerUnits);
    }
}

void DiscoverProgramParameters(GLuint program, GpuProgramParameters& params, PropertyUsage* usage, bool assignSamplers)
{
    // Nothing is kept from the query, so each call asks the driver again. The program must be
    // current, because sampler units are always written on this path.
    ApplyGlslUniforms(QueryGlslUniforms(program), params, usage, assignSamplers, true);
}

void BindProgramAndDiscover(SharedGlslProgram& shared, GpuProgramParameters& params, PropertyUsage* usage)
{
    // The first user points the samplers at their units; the others add the
    // same parameters in the same order, so theirs are those units already.
    const bool first = shared.uniforms == nullptr;
    // The table doubles as the mark that the samplers are set, since sampler units are stored in
    // the GL program. Later users need neither the query nor the program made current.
    if (first)
    {
        UseProgramCached(shared.program);
        shared.uniforms = std::make_unique<GlslUniformTable>(QueryGlslUniforms(shared.program));
    }
    ApplyGlslUniforms(*shared.uniforms, params, usage, true, first);
    // Repeats the buffer sizes for the device, if there is one, whether the table is new or
    // reused.
    if (GfxDevice* device = GetRealGfxDevice())
        for (const auto& buffer : params.GetConstantBuffers())
            device->SetConstantBufferInfo(buffer.name.id, buffer.size);
}

bool BindGlesVertexAttributes(const std::string& vertexText, ChannelAssigns& channels, GLuint program, bool bindInGl)
{
    const int maxAttributes = GetGraphicsCaps().maxVertexAttribs;
    for (const FixedAttribute& attribute : kFixedAttributes)
    {
        // Use is decided by whether the name appears anywhere in the vertex text, not by asking
        // the compiler, because this has to run before the link.
        if (attribute.location < 0 || vertexText.find(attribute.name) == std::string::npos)
            continue;
        // Locations are fixed, so the highest one used matters and not how many are used. A shader
        // with TexCoord7 alone needs location 10 and fails on a device with 8 attributes. Channels
        // recorded before the failure remain.
        if (attribute.location >= maxAttributes)
        {
            ErrorString("Shader uses too many vertex attributes for this platform");
            return false;
        }
        if (bindInGl)
            gl().BindAttribLocation(program, static_cast<GLuint>(attribute.location), attribute.name);
        const int channel = GetShaderChannelFromName(attribute.channelName);
        // An attribute whose channel name is unknown keeps its GL location but gets no source.
        if (channel >= 0)
            channels.Bind(channel, attribute.target);
    }
    const size_t first = vertexText.find("TANGENT");
    // A single mention is not taken as use of the tangent; the word has to appear at least twice,
    // and `_glesTANGENT` counts as a mention.
    if (first != std::string::npos && vertexText.find("TANGENT", first + 1) != std::string::npos)
    {
        // The tangent borrows the first free texture coordinate target. If TexCoord and TexCoord1
        // are in use, target 7 is free and the tangent goes to location 5; with TexCoord2 used as
        // well, it moves to target 8 and location 6.
        for (int target = 7; target <= 11; ++target)
        {
            // Relies on the loop above having recorded the shader's own coordinates; run earlier,
            // this would take a target that one of them needs.
            if (channels.GetSourceForTarget(target) != -1)
                continue;
            if (target - 2 >= maxAttributes)
            {
                ErrorString("Shader uses too many vertex attributes for this platform");
                return false;
            }
            channels.Bind(kTangentChannel, target);
            if (bindInGl)
                gl().BindAttribLocation(program, static_cast<GLuint>(target - 2), "_glesTANGENT");
            // One target is enough; going on would feed the tangent into the remaining free ones
            // too.
            break;
        }
    }
    return true;
}

} // namespace Orvex
