/*
 * Reads one pixel through OpenGL ES and widens its four bytes to ints.
 */
#include "GfxTestContext.h"

#include <GLES2/gl2.h>

namespace Orvex
{
std::vector<int> GfxDeviceTest::ReadPixel(int x, int y) const
{
    unsigned char pixel[4] = {};
    glReadPixels(x, y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    return {pixel[0], pixel[1], pixel[2], pixel[3]};
}

} // namespace Orvex
