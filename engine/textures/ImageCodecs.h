#pragma once

// PNG and JPEG bytes in memory into textures, and images back into PNG or
// JPEG bytes, through libpng and libjpeg. Texel rows are stored bottom
// first: decoders write the file's first row into the last texture row,
// encoders write the last texture row first.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Orvex
{
class PixelImage;
class Texture2D;

// Each fills the texture (re-initialised when its size or format differ:
// RGB24 for JPEG, ARGB32 for PNG); false on anything the library refuses.
bool DecodeJPEGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size);
bool DecodePNGIntoTexture(Texture2D& texture, const uint8_t* data, size_t size);

bool EncodeImagePNG(const PixelImage& image, std::vector<uint8_t>& output);
bool EncodeImagePNGToFile(const PixelImage& image, const std::string& path);
bool EncodeImageJPEG(const PixelImage& image, std::vector<uint8_t>& output, int quality);

// Growing an output buffer: double the capacity when that is enough, else exactly what is needed.
void GrowOutputBuffer(std::vector<uint8_t>& output, size_t needed);

} // namespace Orvex
