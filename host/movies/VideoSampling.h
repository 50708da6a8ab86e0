#pragma once

// Decoded video frames into OpenGL ES textures. There is no texture cache on
// this platform, so frames are uploaded into a pair of ordinary textures used
// alternately: glTex[0] always names the texture with the latest frame while
// the other one takes the next upload. The context that made the textures
// must be current for every call.

#include <cstdint>

namespace Orvex
{
struct CMVideoSampling
{
    void* cvTextureCache = nullptr;        // always none here
    void* cvTextureCacheTexture = nullptr; // always none here
    unsigned glTex[2] = {0, 0};
};

// Clears the record and makes the two textures.
void InitializeVideoSampling(CMVideoSampling* sampling);
// Deletes the textures and clears the names.
void UninitializeVideoSampling(CMVideoSampling* sampling);
// Uploads a frame (width x height, RGBA, top row first) and answers the GL
// name of the texture that now holds it; 0 when the record has no textures.
unsigned SampleVideoBuffer(CMVideoSampling* sampling, const std::uint8_t* rgba, int width, int height);
// The texture with the latest frame; 0 before InitializeVideoSampling.
unsigned LastSampledVideoTexture(const CMVideoSampling* sampling);

} // namespace Orvex
