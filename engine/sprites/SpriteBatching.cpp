/*
 * Splits a run of sprite renderer entries into groups that fit one dynamic batch and submits each
 * group to the graphics device. Counting comes first, because the device is told the index and
 * vertex totals before the first sprite is submitted. Each sprite then travels as a pointer to its
 * records plus a packed colour, which TransformSpriteIntoBatch unpacks and writes out in the
 * layout the pass wants. Installing puts the group splitter and the vertex writer into the
 * geometry service table; removal puts the null table's entries back.
 */
#include "engine/sprites/SpriteBatching.h"

#include "engine/base/math/VertexTransformKernels.h"
#include "engine/gfx/BatchRenderer.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/sprites/Sprite.h"

#include <cmath>
#include <cstring>
#include <vector>

namespace Orvex
{
namespace
{
constexpr uint32_t kSpriteVertexBytes = sizeof(SpriteVertex);
// Position, colour and first UV always; normal and tangent when the pass wants them.
constexpr uint32_t kSpriteAlwaysChannels = 0x0D;
constexpr uint32_t kSpriteOptionalChannels = 0x22;

// Gives null both for a renderer that does not offer SpriteBatchSource and for one whose sprite is
// missing, so callers handle the two cases alike.
Sprite* SpriteOf(const BatchInstance& node)
{
    const auto* source = dynamic_cast<const SpriteBatchSource*>(node.renderer);
    return source != nullptr ? source->GetSpriteForBatch() : nullptr;
}

uint8_t PackChannel(float c)
{
    // Written as a negated comparison because NaN fails every comparison; converting NaN or a
    // negative value to uint8_t would be undefined.
    if (!(c > 0.0f)) // NaN and negatives
        return 0;
    // Adding 0.5 rounds to nearest: 0.5 gives 127.5 + 0.5 = 128, and 1.0 gives 255.5, which
    // truncates to 255.
    return static_cast<uint8_t>(std::fmin(c, 1.0f) * 255.0f + 0.5f);
}

// The totals must equal the sum of GetSpriteBatchCounts over the same nodes, since they are
// announced before the loop. The loop therefore skips exactly the entries which that function
// counts as (0, 0).
void RenderDynamicBatch(const BatchInstance* nodes, int count, uint32_t indexTotal, uint32_t vertexTotal,
                        const ChannelAssigns& channels)
{
    if (indexTotal == 0)
        return;
    GfxDevice& device = *GetGfxDevice();
    const uint32_t mask = (channels.GetSourceMap() & kSpriteOptionalChannels) | kSpriteAlwaysChannels;
    if (!device.BeginStaticBatching(channels, mask, vertexTotal, indexTotal, kPrimitiveTriangles))
        return;
    for (int i = 0; i < count; ++i)
    {
        Sprite* sprite = SpriteOf(nodes[i]);
        if (sprite == nullptr || sprite->GetRenderData().indices.empty())
            continue;
        // Runs before the vertex pointer and sizes are taken, so that they describe the data as it
        // stands after the update.
        sprite->UpdateUVs();
        const SpriteRenderData& rd = sprite->GetRenderData();
        // Cannot be null here: SpriteOf has already made the same cast succeed for this node.
        const auto* source = dynamic_cast<const SpriteBatchSource*>(nodes[i].renderer);
        const SpriteBatchVertices vertices{rd.vertices.data(), GetPackedSpriteColor(source->GetSpriteColor())};
        device.DynamicBatchSprite(nodes[i].matrix, &vertices, static_cast<uint32_t>(rd.vertices.size()),
                                  rd.indices.data(), static_cast<uint32_t>(rd.indices.size()));
    }
    // The node matrices have gone into the batched vertices, so the batch is drawn with a neutral
    // scale. RenderSpriteRendererBatch puts the earlier value back when the whole run is done.
    device.SetInverseScale(1.0f);
    device.EndStaticBatching(0);
}

} // namespace

// Alpha is never converted, as it is coverage and not a colour. Opaque red (1, 0, 0, 1) packs to
// 0xFF0000FF in either colour space.
uint32_t GetPackedSpriteColor(const ColorRGBAf& color)
{
    float r = color.r, g = color.g, b = color.b;
    if (GetActiveColorSpace() == kColorSpaceLinear)
    {
        r = GammaToLinearSpace(r);
        g = GammaToLinearSpace(g);
        b = GammaToLinearSpace(b);
    }
    return uint32_t(PackChannel(r)) | uint32_t(PackChannel(g)) << 8 | uint32_t(PackChannel(b)) << 16 |
           uint32_t(PackChannel(color.a)) << 24;
}

void GetSpriteBatchCounts(const BatchInstance& node, uint32_t& indexCount, uint32_t& vertexCount)
{
    // Both outputs are cleared first, so a sprite with vertices but no indices still reports (0,
    // 0).
    indexCount = vertexCount = 0;
    const Sprite* sprite = SpriteOf(node);
    if (sprite == nullptr || sprite->GetRenderData().indices.empty())
        return;
    indexCount = static_cast<uint32_t>(sprite->GetRenderData().indices.size());
    vertexCount = static_cast<uint32_t>(sprite->GetRenderData().vertices.size());
}

// Fills groups greedily in entry order. With sprites of 1500, 400 and 300 indices, the first two
// make 1900; the third would reach 2200, above 2048, so the first two are drawn and the third
// opens a new group.
void RenderSpriteRendererBatch(const BatchInstance* nodes, int count, const ChannelAssigns& channels)
{
    GfxDevice& device = *GetGfxDevice();
    const float inverseScale = device.GetInverseScale().w;
    int start = 0;
    uint32_t indexTotal = 0, vertexTotal = 0;
    int i = 0;
    while (i < count)
    {
        if (SpriteOf(nodes[i]) == nullptr)
        {
            // The entry stays inside the current range without adding to the totals;
            // RenderDynamicBatch skips it again.
            ++i;
            continue;
        }
        uint32_t indices = 0, vertices = 0;
        GetSpriteBatchCounts(nodes[i], indices, vertices);
        // A batch's indices are 16 bits wide: its vertices must stay below 65,536 too.
        if (indexTotal + indices <= kMaxSpriteBatchIndices && vertexTotal + vertices <= kMaxSpriteBatchVertices)
        {
            indexTotal += indices;
            vertexTotal += vertices;
            ++i;
        }
        else if (i > start)
        {
            // Here i is not advanced: the next pass tests the same node against empty totals,
            // where it either fits or gets its own batch. If the range held only entries without a
            // mesh, indexTotal is 0 and the call draws nothing.
            RenderDynamicBatch(nodes + start, i - start, indexTotal, vertexTotal, channels);
            start = i; // this node starts the next group
            indexTotal = vertexTotal = 0;
        }
        else
        {
            // Too big for any batch: a batch of its own.
            RenderDynamicBatch(nodes + i, 1, indices, vertices, channels);
            // Start moves past the oversized node as well, so that it is not drawn a second time
            // with the next group.
            start = ++i;
        }
    }
    // Draws the last group, which no later node has pushed out.
    if (indexTotal != 0)
        RenderDynamicBatch(nodes + start, count - start, indexTotal, vertexTotal, channels);
    device.SetInverseScale(inverseScale);
}

void TransformSpriteIntoBatch(const void* sprite, uint8_t* destination, const Matrix4x4f& matrix, uint32_t vertexCount,
                              bool hasNormals, bool hasTangents)
{
    const auto& batch = *static_cast<const SpriteBatchVertices*>(sprite);
    if (vertexCount == 0 || batch.vertices == nullptr)
        return;
    const auto* in = static_cast<const uint8_t*>(batch.vertices);
    const uint8_t* end = in + size_t(vertexCount) * kSpriteVertexBytes;
    if (hasNormals && hasTangents)
        TransformQuadVerticesPNCUT(in, end, matrix, destination, batch.packedColor);
    else if (hasNormals)
        TransformQuadVerticesPNCU(in, end, matrix, destination, batch.packedColor);
    else if (!hasTangents)
        TransformQuadVerticesPCU(in, end, matrix, destination, batch.packedColor);
    else
    {
        // Tangents without normals: the full record with the normal left out.
        uint8_t full[52];
        // The full record is position 12, normal 12, colour 4, uv 8 and tangent 16 bytes, 52 in
        // all; without the normal it is 40. Each vertex goes through the scratch record, so the
        // destination never receives more than its 40 bytes.
        for (uint32_t v = 0; v < vertexCount; ++v)
        {
            const uint8_t* record = in + size_t(v) * kSpriteVertexBytes;
            TransformQuadVerticesPNCUT(record, record + kSpriteVertexBytes, matrix, full, batch.packedColor);
            uint8_t* out = destination + size_t(v) * 40;
            std::memcpy(out, full, 12);
            // Skips the normal at bytes 12 to 23 and copies colour, uv and tangent: 4 + 8 + 16 =
            // 28 bytes.
            std::memcpy(out + 12, full + 24, 28);
        }
    }
}

void InstallSpriteBatching()
{
    EditGeometryServices().transformSpriteIntoBatch = &TransformSpriteIntoBatch;
    EditGeometryServices().batchRenderersKind4 = &RenderSpriteRendererBatch;
}

// Restores only the two sprite slots from the null table, leaving the other services as they are.
void RemoveSpriteBatching()
{
    EditGeometryServices().transformSpriteIntoBatch = NullGeometryServices().transformSpriteIntoBatch;
    EditGeometryServices().batchRenderersKind4 = NullGeometryServices().batchRenderersKind4;
}

} // namespace Orvex
