#pragma once

// The converter functions BuildBlitConverter chooses from, and the pixel
// word access they share.

#include "engine/textures/Blitter.h"

#include <cstring>

namespace Orvex
{
inline uint32_t ReadPixelWord(const uint8_t* p, int bytes)
{
    switch (bytes)
    {
    case 1:
        return p[0];
    case 2:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8;
    case 3:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16;
    default:
        return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    }
}

inline void WritePixelWord(uint8_t* p, int bytes, uint32_t v)
{
    for (int i = 0; i < bytes; ++i)
        p[i] = static_cast<uint8_t>(v >> (8 * i));
}

// The luminance weight tables, filled on the first blit.
void InitializeLuminanceTables();

void BlitCopyPixelsNearest(const BlitConverter& converter, const BlitRowJob& job);
void BlitConvertColor(const BlitConverter& converter, const BlitRowJob& job);
void BlitConvertColorNearest(const BlitConverter& converter, const BlitRowJob& job);
void BlitConvertIntensity(const BlitConverter& converter, const BlitRowJob& job);
void BlitConvertIntensityNearest(const BlitConverter& converter, const BlitRowJob& job);
void BlitBilinear(const BlitConverter& converter, const BlitRowJob& job);

} // namespace Orvex
