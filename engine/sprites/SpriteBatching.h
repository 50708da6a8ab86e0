#pragma once

// Batched drawing of runs of sprite renderers (renderer kind 4) that the
// renderer batch list collects: their sprites' meshes are transformed on the
// CPU, tinted with each renderer's colour, into dynamic batches of at most
// 2048 indices. A sprite too big for a batch is drawn as a batch of its own.
// Main thread only.

#include "engine/base/math/Color.h"
#include "engine/gfx/GeometryServices.h"

#include <cstdint>

namespace Orvex
{
class ChannelAssigns;
class Sprite;
struct BatchInstance;

constexpr uint32_t kMaxSpriteBatchIndices = 2048;
constexpr uint32_t kMaxSpriteBatchVertices = 0x10000;

// What the sprite batching needs of a renderer of kind 4, besides being in
// the batch list. Entries whose renderer does not offer it are passed over.
class SpriteBatchSource
{
public:
    // Null when the renderer's sprite reference does not resolve.
    virtual Sprite* GetSpriteForBatch() const = 0;
    virtual ColorRGBAf GetSpriteColor() const = 0;

protected:
    ~SpriteBatchSource() = default;
};

// What travels to the device for one sprite of a batch.
struct SpriteBatchVertices
{
    const void* vertices; // 20-byte records: position (3 floats), uv (2 floats)
    uint32_t packedColor;
};

// Draws a run of two or more sprite renderer entries.
void RenderSpriteRendererBatch(const BatchInstance* nodes, int count, const ChannelAssigns& channels);
// Index and vertex counts of an entry's sprite; (0, 0) without one or without indices.
void GetSpriteBatchCounts(const BatchInstance& node, uint32_t& indexCount, uint32_t& vertexCount);
// The colour as four bytes r, g, b, a from the low byte up; r, g and b are
// taken to linear space first when the active colour space is linear.
uint32_t GetPackedSpriteColor(const ColorRGBAf& color);
// Writes a sprite's vertices transformed by `matrix`: position, [normal],
// colour, uv, [tangent].
void TransformSpriteIntoBatch(const void* sprite, uint8_t* destination, const Matrix4x4f& matrix, uint32_t vertexCount,
                              bool hasNormals, bool hasTangents);

// Fill and withdraw the device's sprite batching slots (the sprites module's start and shutdown).
void InstallSpriteBatching();
void RemoveSpriteBatching();

} // namespace Orvex
