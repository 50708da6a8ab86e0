// The two debug shapes every device draws through immediate mode.

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"

namespace Orvex
{
namespace
{

// size is half the edge: 0.5 around the origin puts the corners at -0.5 and 0.5. Quads are sent
// without indices, so each face repeats its four corners, 24 vertices in all.
void CubeShape(GfxDevice& device, float x, float y, float z, float size)
{
    // Corner signs of the six faces, four corners each.
    static const signed char kCorners[24][3] = {
        {1, -1, -1},  {-1, -1, -1}, {-1, 1, -1}, {1, 1, -1},  {-1, -1, 1}, {1, -1, 1},  {1, 1, 1},  {-1, 1, 1},
        {-1, 1, -1},  {-1, -1, -1}, {-1, -1, 1}, {-1, 1, 1},  {1, -1, -1}, {1, 1, -1},  {1, 1, 1},  {1, -1, 1},
        {-1, -1, -1}, {1, -1, -1},  {1, -1, 1},  {-1, -1, 1}, {1, 1, -1},  {-1, 1, -1}, {-1, 1, 1}, {1, 1, 1},
    };
    device.ImmediateBegin(kPrimitiveQuads);
    device.ImmediateNormal(0, 0, 0);
    for (const auto& corner : kCorners)
        device.ImmediateVertex(x + corner[0] * size, y + corner[1] * size, z + corner[2] * size);
    device.ImmediateEnd();
}

// Sends 12 faces * 3 triangles * 3 corners = 108 vertices between one begin and end.
void DodecahedronShape(GfxDevice& device, float x, float y, float z, float size)
{
    // Unit-length directions from the centre to the corners. kFaces names them by row, so
    // reordering rows here means renumbering it too.
    static const float kDirections[20][3] = {
        {0.607f, 0.0f, 0.795f},      {0.188f, 0.577f, 0.795f},  {-0.491f, 0.357f, 0.795f},   {-0.491f, -0.357f, 0.795f},
        {0.188f, -0.577f, 0.795f},   {0.982f, 0.0f, 0.188f},    {0.795f, 0.577f, -0.188f},   {0.304f, 0.934f, 0.188f},
        {-0.304f, 0.934f, -0.188f},  {-0.795f, 0.577f, 0.188f}, {-0.982f, 0.0f, -0.188f},    {-0.795f, -0.577f, 0.188f},
        {-0.304f, -0.934f, -0.188f}, {0.304f, -0.934f, 0.188f}, {0.795f, -0.577f, -0.188f},  {0.491f, 0.357f, -0.795f},
        {-0.188f, 0.577f, -0.795f},  {-0.607f, 0.0f, -0.795f},  {-0.188f, -0.577f, -0.795f}, {0.491f, -0.357f, -0.795f},
    };
    // The twelve pentagons, corners in order around each face.
    static const unsigned char kFaces[12][5] = {
        {0, 1, 2, 3, 4},      {0, 5, 6, 7, 1},      {1, 7, 8, 9, 2},    {2, 9, 10, 11, 3},
        {3, 11, 12, 13, 4},   {4, 13, 14, 5, 0},    {15, 16, 8, 7, 6},  {16, 17, 10, 9, 8},
        {17, 18, 12, 11, 10}, {18, 19, 14, 13, 12}, {19, 15, 6, 5, 14}, {19, 18, 17, 16, 15},
    };
    // Puts the faces, not the corners, at distance size from the centre: the first face has z
    // 0.795, and 0.795 * 1.258408 is about 1. The cube's faces lie at the same distance.
    const float scale = size * 1.258408f;
    device.ImmediateBegin(kPrimitiveTriangles);
    device.ImmediateNormal(0, 0, 0);
    for (const auto& face : kFaces)
        for (int triangle = 0; triangle < 3; ++triangle)
            for (int corner : {0, triangle + 1, triangle + 2})
            {
                // The triangles fan out from the face's first corner: {0, 5, 6, 7, 1} gives 0-5-6,
                // 0-6-7 and 0-7-1.
                const float* d = kDirections[face[corner]];
                device.ImmediateVertex(x + d[0] * scale, y + d[1] * scale, z + d[2] * scale);
            }
    device.ImmediateEnd();
}

} // namespace

// An unknown kind reports an error and sends no vertices.
void GfxDevice::ImmediateShape(float x, float y, float z, float size, int kind)
{
    if (kind == 0)
        CubeShape(*this, x, y, z, size);
    else if (kind == 1)
        DodecahedronShape(*this, x, y, z, size);
    else
        ErrorString("Unknown ImmediateShape");
}

} // namespace Orvex
