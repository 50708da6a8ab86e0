#pragma once

// Draws a picture of the host's own (the launch image, a movie frame) over
// the bound framebuffer with a few raw OpenGL ES calls, outside the graphics
// device: the viewport is filled with a background colour and the picture
// drawn into a rectangle of it. Works on OpenGL ES 2 and 3 contexts. The
// graphics device, when there is one, is told its cached state is stale.
// GL objects are made on first use in the current context.

#include "engine/base/math/Color.h"

#include <cstdint>

namespace Orvex
{
// Pixels of the viewport, origin at the bottom left.
struct SurfaceRect
{
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const SurfaceRect&) const = default;
};

class SurfaceImagePainter
{
public:
    SurfaceImagePainter() = default;
    ~SurfaceImagePainter();
    SurfaceImagePainter(const SurfaceImagePainter&) = delete;
    SurfaceImagePainter& operator=(const SurfaceImagePainter&) = delete;

    // Fills the viewport (width x height) with the background, then draws
    // rgba (four bytes a pixel, top row first) into target. Null pixels or
    // an empty picture: only the fill. False when the GL objects could not
    // be made.
    bool Draw(const std::uint8_t* rgba, int imageWidth, int imageHeight, const SurfaceRect& target, int viewportWidth,
              int viewportHeight, const ColorRGBAf& background);
    // Draws rgba into target over what the viewport holds, blended by its alpha.
    bool DrawOver(const std::uint8_t* rgba, int imageWidth, int imageHeight, const SurfaceRect& target,
                  int viewportWidth, int viewportHeight);
    // Draws an already uploaded texture (bottom row first, as GL stores it).
    bool DrawTexture(unsigned texture, const SurfaceRect& target, int viewportWidth, int viewportHeight,
                     const ColorRGBAf& background);
    // Deletes the GL objects; the context they were made in must be current.
    void Release();

private:
    bool EnsureObjects();
    bool Upload(const std::uint8_t* rgba, int imageWidth, int imageHeight);
    // The background fill, then the target (within the viewport) cleared to colour.
    void FillRect(const SurfaceRect& target, const ColorRGBAf& colour, int viewportWidth, int viewportHeight,
                  const ColorRGBAf& background);
    // Without a background nothing is cleared and the picture is blended.
    void DrawQuad(unsigned texture, const SurfaceRect& target, int viewportWidth, int viewportHeight, bool flipRows,
                  const ColorRGBAf* background);

    unsigned m_Program = 0;
    unsigned m_Buffer = 0;
    unsigned m_Texture = 0;
    int m_FlipLocation = -1;
};

} // namespace Orvex
