#pragma once

// The texture through which a frame rendered below the screen's size is
// drawn onto the screen: it wraps the display surface's GL texture (which
// stays the surface's) under a device texture ID, with the rendered size
// and its texel size. Made on first use; the engine's object clean-up may
// destroy it, and the next use makes it again.

#include "engine/textures/Texture.h"

namespace Orvex
{
class LowerResBlitTexture : public Texture
{
public:
    LowerResBlitTexture(MemoryLabel label, ObjectCreationMode mode) : Texture(label, mode) {}

    // Points the texture at a GL texture of that size.
    void SetTarget(unsigned glTexture, int width, int height);

    int GetDimension() const override { return kTexDim2D; }
    bool ExtractImage(PixelImage&, int) const override { return false; }
    int GetDataWidth() const override { return m_Width; }
    int GetDataHeight() const override { return m_Height; }
    bool HasMipMap() const override { return false; }
    int CountMipmaps() const override { return 1; }
    // The GL texture's settings and life are the display surface's.
    void ApplySettings() override {}
    void UnloadFromDevice(bool) override {}
    void UploadToDevice() override {}

private:
    int m_Width = 0;
    int m_Height = 0;
};

LowerResBlitTexture& GetLowerResBlitTexture();

} // namespace Orvex
