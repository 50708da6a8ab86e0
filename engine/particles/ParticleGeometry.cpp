/*
 * Turns simulated particles into view-space quads and draws them through the dynamic vertex
 * buffer. SetupParticleDrawParams derives the per-draw matrices, axes and normal weights;
 * GenerateParticleQuads reads them to write four vertices per particle, and DrawParticleQuads
 * repeats that one batch at a time. Because the corner positions are already in view space, the
 * draws run under an identity view matrix, while the normals are carried back through the inverse
 * view matrix. The size limit, camera velocity, stretch scales and sheet fields must be filled in
 * by the caller, as the setup leaves them untouched.
 */
#include "engine/particles/ParticleGeometry.h"

#include "engine/base/Log.h"
#include "engine/gfx/DynamicVBO.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
Vector3f Apply3(const Matrix4x4f& m, const Vector3f& v)
{
    return m.MultiplyVector3(v);
}

// A length of 1e-05 or less gives the zero vector instead of a division by almost nothing.
Vector3f NormalizedOrZero(const Vector3f& v)
{
    const float l = Magnitude(v);
    return l > 1e-05f ? v / l : Vector3f(0, 0, 0);
}

// The position is in view space, but the normal has already been taken back out of it.
struct Corner
{
    Vector3f position;
    Vector3f normal;
};

// Corner texture coordinates of one sheet frame, in vertex order.
struct FrameUV
{
    float uv[4][2];
};

FrameUV SheetFrameUV(uint32_t frame, int tilesX, float invX, float invY)
{
    const uint32_t tx = static_cast<uint32_t>(tilesX);
    // Frame 0 is the top left tile, since v grows upwards. On a 4 by 2 sheet frame 5 is column 1,
    // row 1, so u runs from 0.25 to 0.5 and v from 0 to 0.5.
    const uint32_t column = frame - (frame / tx) * tx, row = frame / tx;
    const float u0 = invX * static_cast<float>(column);
    const float u1 = invX + u0;
    const float vBottom = (1.0f - invY) - invY * static_cast<float>(row);
    const float vTop = invY + vBottom;
    return FrameUV{{{u0, vTop}, {u1, vTop}, {u1, vBottom}, {u0, vBottom}}};
}

void WriteQuad(ParticleQuadVertex* out, const Corner (&c)[4], ColorRGBA32 colour, const FrameUV& current,
               const FrameUV& next, float blend)
{
    for (int k = 0; k < 4; ++k)
    {
        ParticleQuadVertex& v = out[k];
        v.position = c[k].position;
        v.normal = c[k].normal;
        v.color = colour;
        v.uv[0] = current.uv[k][0];
        v.uv[1] = current.uv[k][1];
        // The tangent channel carries no tangent here: x and y are the next frame's coordinates
        // and z is the blend towards them.
        v.tangent[0] = next.uv[k][0];
        v.tangent[1] = next.uv[k][1];
        v.tangent[2] = blend;
        v.tangent[3] = 0.0f;
    }
}
} // namespace

void SetupParticleDrawParams(ParticleDrawParams& params, const Matrix4x4f& view, const Matrix4x4f& particleToWorld,
                             int renderMode, float normalDirection)
{
    params.renderMode = renderMode;
    params.modelView = view;
    params.modelView *= particleToWorld;
    Matrix4x4f::InvertAffine(view, params.inverseView);
    const float theta = normalDirection * 90.0f * 0.017453292f;
    // At normalDirection 1 theta is 90 degrees, so the corner part vanishes and the sine for
    // flatNormal is 1; at 0 it is the reverse. Billboard corner directions are sqrt(2) long, which
    // the factor 0.7071 cancels.
    params.cornerNormalWeight = (renderMode == kParticleBillboard ? 0.70710677f : 1.0f) * std::cos(theta);
    if (renderMode == kParticleVerticalBillboard)
    {
        const Vector3f a(view[8], 0.0f, view[10]);
        const Vector3f a0 = NormalizedOrZero(Vector3f(a.z, 0.0f, -a.x));
        params.axisX = Apply3(view, a0);
        params.axisY = Apply3(view, Vector3f(0, 1, 0));
    }
    else
    {
        params.axisX = Apply3(view, Vector3f(-1, 0, 0));
        params.axisY = Apply3(view, Vector3f(0, 0, 1));
    }
    Vector3f facing(0, 0, 1);
    if (renderMode == kParticleHorizontalBillboard || renderMode == kParticleVerticalBillboard)
        facing = Apply3(view, NormalizedOrZero(Cross(params.axisX, params.axisY)));
    params.flatNormal = Apply3(params.inverseView, facing * std::sin(theta));
}

void GenerateParticleQuads(ParticleQuadVertex* out, const ParticleDrawParams& params, const ParticleBuffer& buffer,
                           const ParticleRenderData& renderData, uint32_t first, uint32_t end)
{
    const float w = params.cornerNormalWeight;
    auto plus = [&](const Vector3f& d) { return params.flatNormal + Apply3(params.inverseView, d * w); };
    auto minus = [&](const Vector3f& d) { return params.flatNormal - Apply3(params.inverseView, d * w); };
    static const FrameUV kWholeTexture{{{0, 1}, {1, 1}, {1, 0}, {0, 0}}};
    // Only sheetFrame has its length checked; the size and color arrays are read unchecked and
    // must hold at least end entries.
    const bool sheet =
        params.hasSheetFrames && renderData.sheetFrame.size() >= end && params.tilesX > 0 && params.tilesY > 0;
    const float tileCount = static_cast<float>(params.tilesX * params.tilesY);
    // Computed even when no sheet is used, so the tile counts are raised to 1 to keep the division
    // defined.
    const float invX = 1.0f / static_cast<float>(std::max(params.tilesX, 1));
    const float invY = 1.0f / static_cast<float>(std::max(params.tilesY, 1));
    for (uint32_t i = first; i < end; ++i, out += 4)
    {
        const Vector3f P = params.modelView.MultiplyPoint3(buffer.position[i]);
        // The limit is linear in view depth: slope -0.5 and offset 0 at P.z = -10 cap the size at
        // 5. The default slope 0 and offset 1e30 leave sizes alone.
        const float limit = params.maxSizeSlope * P.z + params.maxSizeOffset;
        const float size = limit < renderData.size[i] ? limit : renderData.size[i];
        const float h = size * 0.5f;
        Corner c[4];
        switch (params.renderMode)
        {
        case kParticleStretchedBillboard:
        {
            const Vector3f U = Apply3(params.modelView, buffer.velocity[i] + buffer.animatedVelocity[i]) -
                               params.cameraVelocityView * params.cameraVelocityScale;
            Vector3f T = P;
            float sx = 1.0f, sy = 0.0f;
            const float u2 = Dot(U, U);
            // Without noticeable motion T stays at P, so the quad has no length and covers no
            // area.
            if (u2 > 1e-05f)
            {
                // The tail lies behind P along the motion. Speed 4, velocityScale 0.5, lengthScale
                // 2 and size 1 put it 4 * (0.5 + 0.25 * 2) = 4 units away.
                T = P - U * (params.velocityScale + (1.0f / std::sqrt(u2)) * (params.lengthScale * renderData.size[i]));
                // The eye is the origin of view space, so this is the normal of the plane through
                // eye, tail and head. Its x and y are perpendicular to the streak on screen, which
                // is where the width has to go.
                const Vector3f n = Cross(T, P);
                const float nl = n.x * n.x + n.y * n.y;
                sx = nl > 0.0f ? n.x / std::sqrt(nl) : 0.0f;
                sy = nl > 0.0f ? n.y / std::sqrt(nl) : 0.0f;
            }
            const Vector3f d(sx, sy, 0.0f);
            c[0] = {Vector3f(P.x + h * sx, P.y + h * sy, P.z), plus(d)};
            c[1] = {Vector3f(T.x + h * sx, T.y + h * sy, T.z), plus(d)};
            c[2] = {Vector3f(T.x - h * sx, T.y - h * sy, T.z), minus(d)};
            c[3] = {Vector3f(P.x - h * sx, P.y - h * sy, P.z), minus(d)};
            break;
        }
        case kParticleHorizontalBillboard:
        case kParticleVerticalBillboard:
        {
            // The added 45 degrees turn the two axes into the diagonal directions of the corners.
            const float a = buffer.rotation[i] + 0.7853981852531433f;
            const float ca = std::cos(a), sa = std::sin(a);
            const Vector3f d1 = params.axisY * sa + params.axisX * ca;
            const Vector3f d2 = params.axisY * ca - params.axisX * sa;
            c[0] = {P + d1 * h, plus(d1)};
            c[1] = {P + d2 * h, plus(d2)};
            c[2] = {P - d1 * h, minus(d1)};
            c[3] = {P - d2 * h, minus(d2)};
            break;
        }
        default:
        {
            const float co = std::cos(buffer.rotation[i]), si = std::sin(buffer.rotation[i]);
            // At rotation 0 these are (-1, 1) and (1, 1), so h is half the side length.
            const Vector3f d0(si - co, si + co, 0.0f), d1(si + co, co - si, 0.0f);
            c[0] = {P + d0 * h, plus(d0)};
            c[1] = {P + d1 * h, plus(d1)};
            c[2] = {P - d0 * h, minus(d0)};
            c[3] = {P - d1 * h, minus(d1)};
            break;
        }
        }
        if (!sheet)
        {
            WriteQuad(out, c, renderData.color[i], kWholeTexture, kWholeTexture, 0.0f);
            continue;
        }
        // With 16 tiles a position of 0.40625 gives f = 6.5: frame 6 blended halfway into frame 7.
        const float f = tileCount * renderData.sheetFrame[i];
        const uint32_t k = f > 0.0f ? static_cast<uint32_t>(f) : 0u;
        WriteQuad(out, c, renderData.color[i], SheetFrameUV(k, params.tilesX, invX, invY),
                  SheetFrameUV(k + 1, params.tilesX, invX, invY), f - static_cast<float>(k));
    }
}

int DrawParticleQuads(DynamicVBO& vbo, const ChannelAssigns& channels, const Matrix4x4f& viewMatrix,
                      SetViewMatrixFunction setView, void* userData, const ParticleDrawParams& params,
                      const ParticleBuffer& buffer, const ParticleRenderData& renderData)
{
    Matrix4x4f identity;
    identity.SetIdentity();
    const uint32_t count = buffer.GetParticleCount();
    int draws = 0;
    // 12000 particles make batches of 5333, 5333 and 1334. With no particles neither the buffer
    // nor the view is touched.
    for (uint32_t start = 0; start < count; start += kMaxParticlesPerQuadBatch)
    {
        const uint32_t n = std::min(kMaxParticlesPerQuadBatch, count - start);
        void* vertices = nullptr;
        void* indices = nullptr;
        bool granted = false;
        for (int attempt = 0; attempt < kQuadChunkAttempts && !granted; ++attempt)
            granted = vbo.GetChunk(kParticleQuadChannelMask, 4 * n, 0, kDynamicChunkQuads, &vertices, &indices);
        if (!granted)
        {
            // Asking again without end would hang the frame; skip this system instead.
            ErrorString("Particle system skipped this frame: the dynamic vertex buffer refused its geometry");
            // Batches already drawn stay on screen, and the view was restored after each of them,
            // so there is nothing to undo.
            return draws;
        }
        GenerateParticleQuads(static_cast<ParticleQuadVertex*>(vertices), params, buffer, renderData, start, start + n);
        vbo.ReleaseChunk(4 * n, 0);
        setView(identity, userData);
        vbo.DrawChunk(channels);
        setView(viewMatrix, userData);
        ++draws;
    }
    return draws;
}

} // namespace Orvex
