#pragma once

// Raw pixel routines over a data pointer, a size and a TextureFormat: single
// pixels, bilinear samples and rectangles, shared by Texture2D and Texture3D.
// Coordinates outside the image follow the wrap mode where noted.

#include "engine/base/math/Color.h"

#include <cstdint>

namespace Orvex
{
struct ImageData
{
    uint8_t* data = nullptr;
    int width = 0;
    int height = 0;
    int format = 0;
};

uint8_t FloatToByte(float value);

void SetImagePixel(const ImageData& image, int x, int y, int wrapMode, const ColorRGBAf& color);
ColorRGBA32 GetImagePixel(const ImageData& image, int x, int y, int wrapMode);
ColorRGBAf GetImagePixelBilinear(const ImageData& image, float u, float v, int wrapMode);
bool GetImagePixels(const ImageData& image, int x, int y, int width, int height, ColorRGBAf* destination);
bool SetImagePixels(const ImageData& image, int x, int y, int width, int height, int arraySize,
                    const ColorRGBAf* colors);

} // namespace Orvex
