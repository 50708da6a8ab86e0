#pragma once

// Test helper: a real OpenGL ES 3 context (Mesa) with a graphics device and
// the texture device hooks filled by direct GL calls, recording every
// upload; plus read-back of device textures through a framebuffer.

#include "engine/textures/TextureDevice.h"
#include "platform/egl/GlesContext.h"

#include <gtest/gtest.h>

#include <GLES3/gl3.h>

#include <map>
#include <memory>
#include <thread>
#include <vector>

namespace Orvex
{
struct RecordedUpload
{
    TextureID texture;
    int width;
    int height;
    int format;
    int mipCount;
    std::thread::id thread;
};

class GlTextureDevice
{
public:
    // False (the caller skips) when EGL cannot give an ES 3 context.
    bool Start(std::string* error);
    void Stop();

    std::vector<RecordedUpload> uploads;
    std::map<TextureID, GLuint> names;

    // RGBA bytes of a level of a 2D texture, a cube face or a volume slice.
    std::vector<uint8_t> Read2D(TextureID texture, int width, int height, int level = 0);
    std::vector<uint8_t> ReadCubeFace(TextureID texture, int face, int size);
    std::vector<uint8_t> ReadSlice(TextureID texture, int layer, int width, int height);
    // Draws a texture (of any internal format) with texelFetch into an RGBA8 target and reads it back.
    std::vector<uint8_t> DrawAndRead(GLuint glTexture, int width, int height);

    static GlTextureDevice* Current();

private:
    GLuint NameFor(TextureID texture);
    std::vector<uint8_t> ReadAttached(int width, int height);

    std::unique_ptr<platform::egl::GlesContext> m_Context;
    GLuint m_Program = 0;
};

} // namespace Orvex
