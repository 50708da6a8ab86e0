/*
 * Backs the engine's texture hooks with direct GL ES 3 calls, so that tests can upload through the
 * engine and read the texels back. Start brings up the context, the entry points and the graphics
 * device before it installs the hooks; Stop undoes this while the context still exists. The hooks
 * are plain functions that find the running device through g_Current and share its map from
 * TextureID to GL name. The read functions attach a texture to a temporary framebuffer, while
 * DrawAndRead samples it in a shader and so also serves compressed formats, which cannot be
 * attached.
 */
#include "GlTextureDevice.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GlEntryPoints.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/TextureDecompression.h"
#include "engine/textures/TextureFormat.h"

#include <algorithm>

namespace Orvex
{
namespace
{
// The hooks dereference this without a null check, so they may be installed only while it is set.
// There is one slot, so one device can run at a time.
GlTextureDevice* g_Current = nullptr;

GLenum NativeCompressedFormat(int format)
{
    switch (format)
    {
    // ETC1 shares the ETC2 token because ETC2 decoders read valid ETC1 blocks unchanged.
    case kTexFormatETC_RGB4:
    case kTexFormatETC2_RGB:
        return GL_COMPRESSED_RGB8_ETC2;
    case kTexFormatETC2_RGBA1:
        return GL_COMPRESSED_RGB8_PUNCHTHROUGH_ALPHA1_ETC2;
    case kTexFormatETC2_RGBA8:
        return GL_COMPRESSED_RGBA8_ETC2_EAC;
    default:
        // Zero tells UploadLevel to convert the level to RGBA on the CPU.
        return 0;
    }
}

// One level as RGBA bytes (or native blocks) onto `target`.
void UploadLevel(GLenum target, int level, const uint8_t* data, int width, int height, int format)
{
    if (const GLenum native = NativeCompressedFormat(format))
    {
        glCompressedTexImage2D(target, level, native, width, height, 0, ComputeImageSize(width, height, format), data);
        return;
    }
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4 + 64);
    if (TextureFormatIsCompressed(format))
    {
        // The decoder's output is rounded up to whole 4x4 blocks: a width of 6 gives 8. The rows
        // are therefore rw pixels apart and are copied one by one into the tightly packed upload
        // buffer.
        const int rw = (width + 3) / 4 * 4;
        const int rh = (height + 3) / 4 * 4;
        std::vector<uint8_t> block(static_cast<size_t>(std::max(rw, 16)) * std::max(rh, 16) * 4);
        DecompressNativeTextureFormat(format, width, height, data, rw, rh, block.data());
        for (int y = 0; y < height; ++y)
            std::copy_n(block.data() + static_cast<size_t>(y) * rw * 4, width * 4, rgba.data() + y * width * 4);
    }
    else
    {
        // Both images wrap existing memory, and the blit converts from the source format to
        // RGBA32. The const_cast is needed because PixelImage takes a non-const pointer.
        PixelImage destination(width, height, width * 4, kTexFormatRGBA32, rgba.data());
        destination.BlitImage(
            PixelImage(width, height, ComputeRowBytes(width, format), format, const_cast<uint8_t*>(data)));
    }
    glTexImage2D(target, level, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
}

void Upload2D(const TextureUpload2D& upload)
{
    GlTextureDevice& device = *GlTextureDevice::Current();
    // Logs the full size and mip count, before any levels are skipped, and the thread on which the
    // hook ran.
    device.uploads.push_back(
        {upload.texture, upload.width, upload.height, upload.format, upload.mipCount, std::this_thread::get_id()});
    // Uses count first, as operator[] would insert an entry for an unknown texture. A later upload
    // to the same ID reuses its GL name.
    glBindTexture(GL_TEXTURE_2D, device.names.count(upload.texture) ? device.names[upload.texture] : 0);
    if (!device.names.count(upload.texture))
    {
        GLuint name = 0;
        glGenTextures(1, &name);
        device.names[upload.texture] = name;
        glBindTexture(GL_TEXTURE_2D, name);
    }
    for (int level = upload.skipMipLevels; level < upload.mipCount; ++level)
    {
        // Clamped to 1 because the shorter side runs out first: 8x2 at level 2 is 2x1, not 2x0.
        const int w = std::max(upload.width >> level, 1);
        const int h = std::max(upload.height >> level, 1);
        // The data holds the whole chain, so the offset uses the source level while the GL level
        // starts again at 0. For 64x64 with 7 levels and 2 skipped, the 16x16 level becomes GL
        // level 0 and the last GL level is 7 - 1 - 2 = 4.
        UploadLevel(GL_TEXTURE_2D, level - upload.skipMipLevels,
                    upload.data + ComputeMipChainSize(upload.width, upload.height, upload.format, level), w, h,
                    upload.format);
    }
    // Without this limit a chain that stops before 1x1 would be incomplete under mipmap filtering.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, upload.mipCount - 1 - upload.skipMipLevels);
}

void UploadCube(const TextureUploadCube& upload)
{
    GlTextureDevice& device = *GlTextureDevice::Current();
    device.uploads.push_back(
        {upload.texture, upload.size, upload.size, upload.format, upload.mipCount, std::this_thread::get_id()});
    // A new texture gets an entry of 0, a name glGenTextures never returns. As this is a
    // reference, the generated name lands directly in the map.
    GLuint& name = device.names[upload.texture];
    if (!name)
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_CUBE_MAP, name);
    for (int face = 0; face < 6; ++face)
    {
        for (int level = 0; level < upload.mipCount; ++level)
        {
            const int s = std::max(upload.size >> level, 1);
            // Faces lie faceDataSize bytes apart, each with its own mip chain. The GL face targets
            // are consecutive, in the order +X, -X, +Y, -Y, +Z, -Z.
            UploadLevel(GL_TEXTURE_CUBE_MAP_POSITIVE_X + face, level,
                        upload.data + static_cast<size_t>(face) * upload.faceDataSize +
                            ComputeMipChainSize(upload.size, upload.size, upload.format, level),
                        s, s, upload.format);
        }
    }
}

void Upload3D(const TextureUpload3D& upload)
{
    GlTextureDevice& device = *GlTextureDevice::Current();
    device.uploads.push_back(
        {upload.texture, upload.width, upload.height, upload.format, upload.mipCount, std::this_thread::get_id()});
    GLuint& name = device.names[upload.texture];
    if (!name)
        glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_3D, name);
    size_t offset = 0;
    const int bpp = TextureFormatBytesPerPixel(upload.format);
    for (int level = 0; level < upload.mipCount; ++level)
    {
        const int w = std::max(upload.width >> level, 1);
        const int h = std::max(upload.height >> level, 1);
        const int d = std::max(upload.depth >> level, 1);
        std::vector<uint8_t> rgba(static_cast<size_t>(w) * h * d * 4);
        // The slices are stacked into one image of h * d rows, so a single 2D blit converts the
        // volume: 4x4x2 is treated as 4x8. This relies on packed, uncompressed source rows of w *
        // bpp bytes.
        PixelImage destination(w, h * d, w * 4, kTexFormatRGBA32, rgba.data());
        destination.BlitImage(PixelImage(w, h * d, w * bpp, upload.format, const_cast<uint8_t*>(upload.data + offset)));
        glTexImage3D(GL_TEXTURE_3D, level, GL_RGBA8, w, h, d, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        offset += static_cast<size_t>(w) * h * d * bpp;
    }
}

void Delete(TextureID texture)
{
    GlTextureDevice& device = *GlTextureDevice::Current();
    // An ID without a GL name is ignored. Erasing the entry lets a later upload with the same ID
    // start with a fresh name.
    if (auto it = device.names.find(texture); it != device.names.end())
    {
        glDeleteTextures(1, &it->second);
        device.names.erase(it);
    }
}

bool Readback(PixelImage& image, int left, int bottom, int width, int height, int destinationX, int destinationY)
{
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    // Reads from whichever framebuffer is bound, bottom row first.
    glReadPixels(left, bottom, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    PixelImage source(width, height, width * 4, kTexFormatRGBA32, rgba.data());
    image.BlitAt(destinationX, destinationY, source);
    return true;
}

} // namespace

GlTextureDevice* GlTextureDevice::Current()
{
    return g_Current;
}

bool GlTextureDevice::Start(std::string* error)
{
    platform::egl::GlesContextOptions options;
    options.apiVersion = 3;
    options.width = 64;
    options.height = 64;
    m_Context = platform::egl::GlesContext::Create(options, error);
    if (!m_Context || m_Context->ApiVersion() != 3)
        return false;
    // The context must be current before entry points are loaded and the graphics device is
    // created, as GL calls act on the current context.
    m_Context->MakeCurrent();
    SetGLProcAddressLoader(&platform::egl::GetProcAddress);
    if (!CreateGraphicsDevice(3))
        return false;
    // Set before the hooks go in, so that none of them can find a null device.
    g_Current = this;
    TextureDeviceHooks hooks;
    hooks.uploadTexture2D = &Upload2D;
    hooks.uploadTextureCube = &UploadCube;
    hooks.uploadTexture3D = &Upload3D;
    hooks.deleteTexture = &Delete;
    hooks.readbackImage = &Readback;
    SetTextureDeviceHooks(&hooks);
    return true;
}

void GlTextureDevice::Stop()
{
    // The hooks go first, so that no engine call reaches the names while they are being deleted.
    // GL objects must follow before m_Context is reset. The checks below also let Stop run after a
    // failed Start. The uploads log is not cleared.
    SetTextureDeviceHooks(nullptr);
    for (auto& [id, name] : names)
        glDeleteTextures(1, &name);
    names.clear();
    if (m_Program)
        glDeleteProgram(m_Program);
    // A program belongs to its context; zero makes DrawAndRead build a new one after the next
    // Start.
    m_Program = 0;
    if (IsGfxDevice())
        DestroyGraphicsDevice();
    m_Context.reset();
    g_Current = nullptr;
}

GLuint GlTextureDevice::NameFor(TextureID texture)
{
    auto it = names.find(texture);
    return it == names.end() ? 0 : it->second;
}

std::vector<uint8_t> GlTextureDevice::ReadAttached(int width, int height)
{
    // Needs a complete framebuffer of at least this size. If the attachment is invalid,
    // glReadPixels only raises an error and the result stays all zeros.
    std::vector<uint8_t> rgba(static_cast<size_t>(width) * height * 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    return rgba;
}

std::vector<uint8_t> GlTextureDevice::Read2D(TextureID texture, int width, int height, int level)
{
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // The width and height passed in must be those of the chosen level, so level 1 of an 8x8
    // texture is read as 4x4.
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, NameFor(texture), level);
    std::vector<uint8_t> result = ReadAttached(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return result;
}

std::vector<uint8_t> GlTextureDevice::ReadCubeFace(TextureID texture, int face, int size)
{
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                           NameFor(texture), 0);
    std::vector<uint8_t> result = ReadAttached(size, size);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return result;
}

std::vector<uint8_t> GlTextureDevice::ReadSlice(TextureID texture, int layer, int width, int height)
{
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    // A volume is attached one slice at a time; layer counts slices of level 0.
    glFramebufferTextureLayer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, NameFor(texture), 0, layer);
    std::vector<uint8_t> result = ReadAttached(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    return result;
}

std::vector<uint8_t> GlTextureDevice::DrawAndRead(GLuint glTexture, int width, int height)
{
    // Built on first use and kept until Stop.
    if (!m_Program)
    {
        // The corners come from gl_VertexID, so no vertex buffer is needed. ES requires the
        // version directive on the first line.
        const char* vs = "#version 300 es\n"
                         "const vec2 p[4] = vec2[4](vec2(-1.0,-1.0), vec2(1.0,-1.0), vec2(-1.0,1.0), vec2(1.0,1.0));\n"
                         "void main() { gl_Position = vec4(p[gl_VertexID], 0.0, 1.0); }\n";
        // The target is as large as the texture, so the fragment at (x + 0.5, y + 0.5) fetches
        // exactly texel (x, y), with no filtering.
        const char* fs = "#version 300 es\nprecision highp float;\nuniform highp sampler2D tex;\n"
                         "out vec4 color;\n"
                         "void main() { color = texelFetch(tex, ivec2(gl_FragCoord.xy), 0); }\n";
        auto compile = [](GLenum type, const char* source)
        {
            GLuint shader = glCreateShader(type);
            glShaderSource(shader, 1, &source, nullptr);
            glCompileShader(shader);
            return shader;
        };
        m_Program = glCreateProgram();
        glAttachShader(m_Program, compile(GL_VERTEX_SHADER, vs));
        glAttachShader(m_Program, compile(GL_FRAGMENT_SHADER, fs));
        glLinkProgram(m_Program);
    }
    GLuint target = 0;
    glGenTextures(1, &target);
    glBindTexture(GL_TEXTURE_2D, target);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    GLuint fbo = 0;
    glGenFramebuffers(1, &fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target, 0);
    glViewport(0, 0, width, height);
    // State left on by earlier drawing could blend, reject or cull the quad and change the pixels.
    glDisable(GL_BLEND);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glUseProgram(m_Program);
    // The sampler reads unit 0, so that unit must be active before the source is bound.
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, glTexture);
    glUniform1i(glGetUniformLocation(m_Program, "tex"), 0);
    glDrawArrays(GL_TRIANGLE_STRIP, 0, 4);
    std::vector<uint8_t> result = ReadAttached(width, height);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glDeleteFramebuffers(1, &fbo);
    glDeleteTextures(1, &target);
    return result;
}

} // namespace Orvex
