/*
 * Uploads frames into two textures by turns, so the one handed out last is not overwritten by the
 * next upload. Initialize must come before the first sample, and Uninitialize frees the pair.
 */
#include "host/movies/VideoSampling.h"

#include "host/display/DisplaySurface.h"

#include <GLES2/gl2.h>

#include <utility>

namespace Orvex
{

// Overwrites the record without deleting old names, so a record in use must go through
// UninitializeVideoSampling first.
void InitializeVideoSampling(CMVideoSampling* sampling)
{
    *sampling = CMVideoSampling{};
    glGenTextures(2, sampling->glTex);
    ORVEX_CHECK_GL();
}

void UninitializeVideoSampling(CMVideoSampling* sampling)
{
    sampling->cvTextureCacheTexture = nullptr;
    sampling->cvTextureCache = nullptr;
    // The names are zeroed after deletion, so a second call does nothing.
    if (sampling->glTex[0] != 0)
    {
        glDeleteTextures(2, sampling->glTex);
        ORVEX_CHECK_GL();
        sampling->glTex[0] = sampling->glTex[1] = 0;
    }
}

unsigned SampleVideoBuffer(CMVideoSampling* sampling, const std::uint8_t* rgba, int width, int height)
{
    const unsigned result = sampling->glTex[1];
    if (result == 0 || rgba == nullptr || width <= 0 || height <= 0)
        return 0;
    glBindTexture(GL_TEXTURE_2D, result);
    ORVEX_CHECK_GL();
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Rows go up top row first: texture row 0 is the picture's top row, as
    // the device's decoder hands them over.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    ORVEX_CHECK_GL();
    // With names {5, 6} the first frame goes into 6 and leaves {6, 5}; the next goes into 5.
    std::swap(sampling->glTex[0], sampling->glTex[1]);
    // The default minifying filter needs mipmaps, which are not made here, and OpenGL ES 2 needs
    // edge clamping for sizes that are not powers of two.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    ORVEX_CHECK_GL();
    glBindTexture(GL_TEXTURE_2D, 0);
    ORVEX_CHECK_GL();
    return result;
}

unsigned LastSampledVideoTexture(const CMVideoSampling* sampling)
{
    return sampling->glTex[0];
}

} // namespace Orvex
