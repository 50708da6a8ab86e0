#pragma once

// The OpenGL sized formats the OpenGL ES 3.0 device makes render surfaces
// with: for render-texture formats, for depth textures and depth render
// buffers, the (format, type) pair glTexImage2D needs to allocate a sized
// format without data, and the format of the display's colour buffer.
// Pure mappings, apart from the bit-count queries of the last.

#include <GLES3/gl3.h>

namespace Orvex
{
// 0 for the depth and shadow-map formats (1 and 3); GL_RGBA8 above 19.
GLenum GetColorRenderTextureFormatGLES3(int renderTextureFormat);
// Depth codes: 0 none, 1 16-bit, 2 24-bit.
GLenum GetDepthTextureFormatGLES3(int depthFormat);
GLenum GetDepthRenderbufferFormatGLES3(int depthFormat);
// (0, 0) for a format that is not a sized one listed.
void GetTexImageFormatAndType(GLenum internalFormat, GLenum& outFormat, GLenum& outType);
// From the bit counts of the bound framebuffer; 0 when none matches.
GLenum GetBackBufferColorFormat();
// The same from given bit counts.
GLenum GetColorFormatForBits(int red, int green, int blue, int alpha);

} // namespace Orvex
