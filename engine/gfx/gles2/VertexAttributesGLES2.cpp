/*
 * Points GL vertex attributes at a mesh's channels and issues indexed draws. A draw collects the
 * pointer, stride, size and type of each channel, then SetupVertexAttributes routes channels to
 * targets and targets to attribute indices. A file-wide mask with one bit per target records which
 * attribute arrays are enabled, which lets the main loop leave out needless enable and disable
 * calls. The mask has to match the GL state, so code that toggles arrays elsewhere must update it
 * or disable all arrays here.
 */
#include "engine/gfx/gles2/VertexAttributesGLES2.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlDispatch.h"
#include "engine/gfx/GpuProgram.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/VBO.h"
#include "engine/gfx/internal/GfxTicks.h"

namespace Orvex
{
namespace
{

uint32_t g_EnabledTargets = 0;

// The target a channel feeds when a program does not say otherwise.
const int kDefaultTargetOfChannel[kShaderChannelCount] = {1, 3, 2, 5, 6, 7};

// Targets 1 to 3 use attributes 0 to 2 and targets 5 to 12 use 3 to 10. Target 4 has no attribute
// of its own and must be skipped by callers, as it would land on 2, the attribute of target 3.
int AttributeOfTarget(int target)
{
    return target <= 3 ? target - 1 : target - 2;
}

} // namespace

uint32_t GetEnabledVertexAttributeTargets()
{
    return g_EnabledTargets;
}

// Changes the record only and makes no GL call; the arrays must already be in the state given.
void SetEnabledVertexAttributeTargets(uint32_t targets)
{
    g_EnabledTargets = targets;
}

GLenum GetGLPrimitiveMode(int topology)
{
    static const GLenum kModes[] = {GL_TRIANGLES, GL_TRIANGLE_STRIP, GL_TRIANGLES, GL_LINES, GL_LINE_STRIP, GL_POINTS};
    return topology >= 0 && topology <= kPrimitivePoints ? kModes[topology] : GL_TRIANGLES;
}

void SetupVertexAttributes(const ChannelAssigns& channels, const void* const pointers[kShaderChannelCount],
                           const uint32_t strides[kShaderChannelCount], const int dimensions[kShaderChannelCount],
                           const GLenum types[kShaderChannelCount], uint32_t missingChannels)
{
    // Channels without data lose their default target. If channel 2 is missing, target 2 is
    // cleared, and attribute 1 is disabled below if an earlier draw left it on.
    uint32_t targets = channels.GetTargetMap();
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
        if (missingChannels & (1u << channel))
            targets &= ~(1u << kDefaultTargetOfChannel[channel]);

    for (int target = 1; target <= 12; ++target)
    {
        if (target == 4)
            continue;
        const uint32_t bit = 1u << target;
        const GLuint attribute = static_cast<GLuint>(AttributeOfTarget(target));
        const bool wanted = (targets & bit) != 0;
        if (wanted)
        {
            const int channel = channels.GetSourceForTarget(target);
            if (channel < 0 || channel >= kShaderChannelCount)
            {
                // A target without a usable source channel must leave the mask too, since the mask
                // becomes the new record of enabled arrays.
                targets &= ~bit;
                if (g_EnabledTargets & bit)
                    gl().DisableVertexAttribArray(attribute);
                continue;
            }
            if (!(g_EnabledTargets & bit))
                gl().EnableVertexAttribArray(attribute);
            // Attribute 0 keeps its raw values. Attribute 1 is scaled, so a colour byte of 255
            // reaches the shader as 1.0. The others are scaled only when they hold signed bytes.
            const GLboolean normalized = attribute == 0   ? GL_FALSE
                                         : attribute == 1 ? GL_TRUE
                                                          : (types[channel] == GL_BYTE ? GL_TRUE : GL_FALSE);
            // GL reads the pointer as an offset if an array buffer is bound and as a client
            // address if not, so the buffer binding must be set before this function runs.
            gl().VertexAttribPointer(attribute, dimensions[channel], types[channel], normalized,
                                     static_cast<GLsizei>(strides[channel]), pointers[channel]);
        }
        else if (g_EnabledTargets & bit)
            gl().DisableVertexAttribArray(attribute);
    }
    // This has to precede the part below, which adds further bits to the new mask.
    g_EnabledTargets = targets;

    // Fixed-function texture coordinates generated from position or normal.
    GfxDevice* device = GetRealGfxDevice();
    if (device == nullptr)
        return;
    const uint32_t sources = channels.GetSourceMap();
    const int units = GetGraphicsCaps().maxTexImageUnits;
    for (int pass = 0; pass < 2; ++pass)
    {
        const int channel = pass == 0 ? kShaderChannelVertex : kShaderChannelNormal;
        const bool required = pass == 0 ? device->IsPositionRequiredForTexGen() : device->IsNormalRequiredForTexGen();
        if (!required || !(sources & (1u << channel)))
            continue;
        // Eight units at most, because unit 7 uses attribute 10, the last one that the main loop
        // can switch off again.
        for (int unit = 0; unit < units && unit < 8; ++unit)
        {
            const bool unitNeeds =
                pass == 0 ? device->IsPositionRequiredForTexGen(unit) : device->IsNormalRequiredForTexGen(unit);
            if (!unitNeeds)
                continue;
            // Unit 0 corresponds to target 5, hence attribute 3.
            const GLuint attribute = static_cast<GLuint>(3 + unit);
            gl().EnableVertexAttribArray(attribute);
            gl().VertexAttribPointer(attribute, dimensions[channel], types[channel], GL_FALSE,
                                     static_cast<GLsizei>(strides[channel]), pointers[channel]);
            // Adding 2 turns the attribute back into its target: attribute 3 sets bit 5. The next
            // draw can then disable the array if it no longer needs it.
            g_EnabledTargets |= 1u << (attribute + 2);
        }
    }
}

void DrawIndexedGLES2(const BufferedVBO& buffer, const StreamInfo streams[kMaxVertexStreams],
                      const ChannelInfo drawChannels[kShaderChannelCount], GLuint vertexBuffer, GLuint indexBuffer,
                      const ChannelAssigns& channels, const void* indices, uint32_t indexCount, int topology,
                      uint32_t vertexCount)
{
    // What remains after the loop are the channels the program reads but no stream supplies.
    uint32_t missing = channels.GetSourceMap();
    for (int stream = 0; stream < kMaxVertexStreams; ++stream)
        missing &= ~streams[stream].channelMask;

    GfxDevice& device = *GetRealGfxDevice();
    device.SetNextDrawVertexColor(channels.GetSourceForTarget(ChannelAssigns::kTargetColor) == kShaderChannelColor);
    gl().BindBuffer(GL_ELEMENT_ARRAY_BUFFER, indexBuffer);
    gl().BindBuffer(GL_ARRAY_BUFFER, vertexBuffer);

    const void* pointers[kShaderChannelCount];
    uint32_t strides[kShaderChannelCount];
    // With a vertex buffer the pointers are offsets into it; without one they are addresses in
    // client memory, which matches the array buffer binding of 0 made above.
    if (vertexBuffer != 0)
        buffer.GetChannelOffsetsAndStrides(pointers, strides);
    else
        buffer.GetChannelDataAndStrides(pointers, strides);

    int dimensions[kShaderChannelCount];
    GLenum types[kShaderChannelCount] = {};
    for (int channel = 0; channel < kShaderChannelCount; ++channel)
    {
        const ChannelInfo& info = drawChannels[channel];
        // A colour is four unsigned bytes, whatever dimension the channel states.
        dimensions[channel] = info.format == kChannelFormatColor ? 4 : info.dimension;
        switch (info.format)
        {
        case kChannelFormatFloat:
            types[channel] = GL_FLOAT;
            break;
        case kChannelFormatFloat16:
            // The enum comes from the caps because the OES extension and OpenGL ES 3.0 use
            // different values for half floats.
            types[channel] = GetGraphicsCaps().halfFloatType;
            break;
        case kChannelFormatColor:
            types[channel] = GL_UNSIGNED_BYTE;
            break;
        case kChannelFormatByte:
            types[channel] = GL_BYTE;
            break;
        default:
            // An unused channel has dimension 0 and may hold any format, so it raises no error.
            if (info.dimension != 0)
                ErrorString("Vertex channel has invalid type for GLES");
            break;
        }
    }
    SetupVertexAttributes(channels, pointers, strides, dimensions, types, missing);

    device.SetNextDrawTopology(topology);
    device.BeforeDrawCall(false);
    // The clock starts after the state setup, so drawTime covers the GL call and the bookkeeping
    // after it, not the work of BeforeDrawCall.
    const int64_t start = GetGfxTicks();
    // Indices are 16 bits wide, so a draw can reach vertices 0 to 65535. indices is an offset if
    // indexBuffer is not 0.
    gl().DrawElements(GetGLPrimitiveMode(topology), static_cast<GLsizei>(indexCount), GL_UNSIGNED_SHORT, indices);
    const int primitives = GetPrimitiveCount(static_cast<int>(indexCount), topology);
    device.GetFrameStats().AddDrawCall(primitives, static_cast<int>(vertexCount));
    device.GetFrameStats().GetCounters().drawTime += GetGfxTicks() - start;
}

void DisableAllVertexAttributes()
{
    // Goes over every attribute of the device instead of the mask, so arrays enabled without a
    // record are switched off as well.
    const int count = GetGraphicsCaps().maxVertexAttribs;
    for (int attribute = 0; attribute < count; ++attribute)
        gl().DisableVertexAttribArray(static_cast<GLuint>(attribute));
    g_EnabledTargets = 0;
}

} // namespace Orvex
