#pragma once

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/particles/ParticleBuffer.h"

#include <cstdint>

namespace Orvex
{
class ChannelAssigns;
class DynamicVBO;

// One corner of a particle quad (the dynamic buffer's position, normal,
// colour, uv0 and tangent channels).
struct ParticleQuadVertex
{
    Vector3f position;
    Vector3f normal;
    ColorRGBA32 color;
    float uv[2];
    float tangent[4];
};
static_assert(sizeof(ParticleQuadVertex) == 52);

enum ParticleRenderMode : int32_t
{
    kParticleBillboard = 0,
    kParticleStretchedBillboard = 1,
    kParticleHorizontalBillboard = 2,
    kParticleVerticalBillboard = 3,
    kParticleMeshParticles = 4,
};

// Values fixed once per draw.
struct ParticleDrawParams
{
    int32_t renderMode = kParticleBillboard;
    Matrix4x4f modelView;   // view * particle-to-world
    Matrix4x4f inverseView; // affine inverse of the view matrix
    float maxSizeSlope = 0.0f;
    float maxSizeOffset = 1e30f;
    float cornerNormalWeight = 0.0f;
    Vector3f flatNormal;
    Vector3f axisX;
    Vector3f axisY;
    Vector3f cameraVelocityView;
    float cameraVelocityScale = 0.0f;
    float velocityScale = 0.0f;
    float lengthScale = 2.0f;
    // Texture sheet: tiles across and down; frames come from the render data.
    bool hasSheetFrames = false;
    int32_t tilesX = 1;
    int32_t tilesY = 1;
};

// Fills the per-draw values from the view matrix, the render mode and the
// normal direction (1 faces the camera, 0 bends the normals to the corners).
void SetupParticleDrawParams(ParticleDrawParams& params, const Matrix4x4f& view, const Matrix4x4f& particleToWorld,
                             int renderMode, float normalDirection);

// Four vertices per particle of [first, end), written in order to out.
void GenerateParticleQuads(ParticleQuadVertex* out, const ParticleDrawParams& params, const ParticleBuffer& buffer,
                           const ParticleRenderData& renderData, uint32_t first, uint32_t end);

// Quads drawn from the dynamic buffer: at most this many particles per chunk.
constexpr uint32_t kMaxParticlesPerQuadBatch = 5333;
// A refused chunk is asked for again this many times before the system is
// skipped for the frame.
constexpr int kQuadChunkAttempts = 3;
// The quads' vertex channels: position, normal, colour, uv0 and tangent.
constexpr uint32_t kParticleQuadChannelMask = 47;

// Draws the particles [0, count) as view-space quads in batches of at most
// kMaxParticlesPerQuadBatch; setView(identity) before each draw and
// setView(viewMatrix) after it. Answers the number of draws; a chunk refused
// kQuadChunkAttempts times skips the rest with an error.
using SetViewMatrixFunction = void (*)(const Matrix4x4f& view, void* userData);
int DrawParticleQuads(DynamicVBO& vbo, const ChannelAssigns& channels, const Matrix4x4f& viewMatrix,
                      SetViewMatrixFunction setView, void* userData, const ParticleDrawParams& params,
                      const ParticleBuffer& buffer, const ParticleRenderData& renderData);

} // namespace Orvex
