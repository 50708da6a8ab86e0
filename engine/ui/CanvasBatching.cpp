/*
 * Builds a canvas's batches in one pass: BuildBatches sorts copies of the drawn elements,
 * GroupDrawCalls cuts the sorted list into runs, and FillBatchMesh writes vertices, indices and
 * submeshes for the runs that fit one batch. The stages must run in that order, because draw calls
 * point into the sorted copies, which must stay alive and unmoved until the batches are filled.
 * Elements in turn point at vertices they do not own. The only state kept between builds is the
 * colour space, read while a batch is filled.
 */
#include "engine/ui/CanvasBatching.h"

#include "engine/base/Log.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace UI
{
namespace
{
constexpr int kGroupSize = 16;
int gColorSpace = 0; // main thread only

Rectf Union(const Rectf& a, const Rectf& b)
{
    const float x = std::min(a.x, b.x);
    const float y = std::min(a.y, b.y);
    const float right = std::max(a.x + a.width, b.x + b.width);
    const float top = std::max(a.y + a.height, b.y + b.height);
    return Rectf{x, y, right - x, top - y};
}

// A placeholder counts as drawn without vertices or material, so that it keeps its place in the
// draw order for the nested canvas.
bool IsDrawn(const CanvasRenderElement& e)
{
    return (e.vertexCount != 0 && e.material != 0) || e.nestedCanvasPlaceholder;
}

std::uint8_t ToByte(float value)
{
    return static_cast<std::uint8_t>(std::clamp(value, 0.0f, 1.0f) * 255.0f + 0.5f);
}

void WriteBox(const CanvasBounds& box, Vector3f& center, Vector3f& extents)
{
    // An empty box still holds infinities, and averaging them would give NaN, so it is written as
    // zeros.
    if (box.IsEmpty())
    {
        center = extents = Vector3f(0, 0, 0);
        return;
    }
    center = (box.min + box.max) * 0.5f;
    extents = (box.max - box.min) * 0.5f;
}

// Vertices of one element into canvas space, tinted.
void WriteElement(const CanvasRenderElement& e, float alphaFactor, bool linear, UIVertex* out, CanvasBounds& callBox,
                  CanvasBounds& batchBox)
{
    float tint[3] = {e.color.r, e.color.g, e.color.b};
    // Tint and vertex colour are converted separately and multiplied afterwards, so the product is
    // formed in linear space. Alpha is never converted.
    if (linear)
    {
        for (float& c : tint)
            c = CanvasBatcher::GammaToLinear(c);
    }
    const float elementAlpha = alphaFactor * e.color.a * e.inheritedAlpha;
    const Matrix4x4f& m = e.rendererToCanvas;
    const Vector3f xAxis(m.m_Data[0], m.m_Data[1], m.m_Data[2]);
    const float length = std::sqrt(xAxis.x * xAxis.x + xAxis.y * xAxis.y + xAxis.z * xAxis.z);
    // Undoes the matrix scale on normals and tangents, taking the first axis as the scale for the
    // whole matrix: a uniform scale of 2 gives 0.5. A near-zero axis falls back to 1 to avoid
    // dividing by zero.
    const float normalScale = length > 1e-6f ? 1.0f / length : 1.0f;
    for (int v = 0; v < e.vertexCount; ++v)
    {
        const UIVertex& in = e.vertices[v];
        UIVertex& o = out[v];
        o.position = m.MultiplyPoint3(in.position);
        o.normal = m.MultiplyVector3(in.normal) * normalScale;
        const Vector3f t = m.MultiplyVector3(Vector3f(in.tangent.x, in.tangent.y, in.tangent.z)) * normalScale;
        // The tangent's w is carried over unchanged, since only its direction is transformed.
        o.tangent = Vector4f{t.x, t.y, t.z, in.tangent.w};
        o.uv0 = in.uv0;
        o.uv1 = in.uv1;
        float rgb[3] = {in.color.r / 255.0f, in.color.g / 255.0f, in.color.b / 255.0f};
        for (int c = 0; c < 3; ++c)
        {
            if (linear)
                rgb[c] = CanvasBatcher::GammaToLinear(rgb[c]);
            o.color[c] = ToByte(tint[c] * rgb[c]);
        }
        o.color.a = ToByte(elementAlpha * (in.color.a / 255.0f));
        callBox.Encapsulate(o.position);
        batchBox.Encapsulate(o.position);
    }
}
} // namespace

void CanvasBounds::Encapsulate(const Vector3f& p)
{
    min = Vector3f(std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z));
    max = Vector3f(std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z));
}

namespace CanvasBatcher
{
// Only stores the value; batches that are already filled keep their colours until they are built
// again.
void SetColorSpace(int colorSpace)
{
    gColorSpace = colorSpace;
}

// Edges count as overlap because the comparisons are strict: rectangles covering x 0 to 10 and 10
// to 20 overlap if their y ranges also meet.
bool RectsOverlap(const Rectf& a, const Rectf& b)
{
    return !(a.x + a.width < b.x || b.x + b.width < a.x || a.y + a.height < b.y || b.y + b.height < a.y);
}

std::uint8_t AlphaToByte(float alpha)
{
    float scaled = alpha * 255.0f + 0.5f;
    if (scaled < 0.0f)
        scaled -= 1.0f;
    return static_cast<std::uint8_t>(static_cast<std::int32_t>(scaled) & 0xFF);
}

float GammaToLinear(float c)
{
    if (c <= 0.04045f)
        return c / 12.92f;
    if (c < 1.0f)
        return std::pow((c + 0.055f) / 1.055f, 2.4f);
    return std::pow(c, 2.4f);
}

// Sets a depth just high enough to keep overlapping elements in order. Say A uses material 1, B
// uses material 2 and overlaps A, and C uses material 1 and overlaps only B: the depths are 0, 1
// and 2. A later element with A's material and texture that overlaps only A stays at 0 and can
// merge with A.
void ComputeBatchDepths(const CanvasRenderElement* elements, int count, ElementSortKey* keys)
{
    std::vector<Rectf> groups((count + kGroupSize - 1) / kGroupSize);
    for (int i = 0; i < count; ++i)
    {
        const CanvasRenderElement& e = elements[i];
        keys[i] = ElementSortKey{-1, i, e.orderIndex, e.material, e.texture};
        const int group = i / kGroupSize;
        // The group rectangle grows as elements arrive, and undrawn ones widen it too. That can
        // only cost extra tests, since each pair is still checked on its own below.
        groups[group] = (i % kGroupSize == 0) ? e.canvasRect : Union(groups[group], e.canvasRect);
        if (!IsDrawn(e))
            continue;
        int depth = 0;
        for (int g = 0; g <= group; ++g)
        {
            if (!RectsOverlap(groups[g], e.canvasRect))
                continue;
            // Stops at i in the element's own group, so only earlier elements are compared and
            // their depths are already final.
            const int end = std::min(i, (g + 1) * kGroupSize);
            for (int j = g * kGroupSize; j < end; ++j)
            {
                if (keys[j].depth == -1 || !RectsOverlap(elements[j].canvasRect, e.canvasRect))
                    continue;
                const bool same = elements[j].material == e.material && elements[j].texture == e.texture;
                depth = std::max(depth, same ? keys[j].depth : keys[j].depth + 1);
            }
        }
        keys[i].depth = depth;
    }
}

bool CompareSortKeys(const ElementSortKey& a, const ElementSortKey& b)
{
    if (a.depth != b.depth)
        return a.depth < b.depth;
    if (a.material != b.material)
        return a.material < b.material;
    if (a.texture != b.texture)
        return a.texture < b.texture;
    // std::sort is not stable, so this last key is what keeps hierarchy order among elements that
    // otherwise tie.
    return a.orderIndex < b.orderIndex;
}

int SortElements(const CanvasRenderElement* elements, int count, std::vector<CanvasRenderElement>& sorted)
{
    std::vector<ElementSortKey> keys(count);
    ComputeBatchDepths(elements, count, keys.data());
    std::sort(keys.begin(), keys.end(), &CompareSortKeys);
    sorted.clear();
    for (const ElementSortKey& key : keys)
    {
        if (key.depth != -1)
            sorted.push_back(elements[key.elementIndex]);
    }
    return static_cast<int>(sorted.size());
}

std::vector<CanvasDrawCall> GroupDrawCalls(const CanvasRenderElement* sorted, int count)
{
    std::vector<CanvasDrawCall> calls;
    for (int i = 0; i < count;)
    {
        CanvasDrawCall call;
        // Points into the caller's array, so that array must not be resized or freed while the
        // calls are in use.
        call.first = &sorted[i];
        if (sorted[i].nestedCanvasPlaceholder)
        {
            call.elementCount = 1;
            call.batchable = false;
        }
        else
        {
            // The first test always succeeds for element i itself, so a run has at least one
            // element and the outer loop advances. Runs are not split at the vertex limit.
            int j = i;
            while (j < count && !sorted[j].nestedCanvasPlaceholder && sorted[j].material == sorted[i].material &&
                   sorted[j].texture == sorted[i].texture)
                call.vertexCount += sorted[j++].vertexCount;
            call.elementCount = j - i;
        }
        i += call.elementCount;
        calls.push_back(call);
    }
    return calls;
}

void FillBatchMesh(const CanvasDrawCall* drawCalls, int count, CanvasBatch& batch, float canvasAlpha)
{
    int total = 0;
    for (int i = 0; i < count; ++i)
        total += drawCalls[i].vertexCount;
    if (total > kMaxCanvasBatchVertices)
    {
        ErrorStringFormat("Canvas element contains more than %d vertices. This is not supported",
                          kMaxCanvasBatchVertices);
    }
    else
    {
        batch.vertices.assign(total, UIVertex{});
        batch.subMeshes.assign(count, CanvasSubMesh{});
        // The canvas alpha is rounded to a byte before it is used, so 0.5 tints as 128/255.
        const float alphaFactor = AlphaToByte(canvasAlpha) / 255.0f;
        const bool linear = gColorSpace == 1;
        CanvasBounds batchBox;
        int written = 0;
        int quads = 0;
        for (int i = 0; i < count; ++i)
        {
            const CanvasDrawCall& call = drawCalls[i];
            CanvasSubMesh& sub = batch.subMeshes[i];
            // Four vertices make one quad of six indices, so element vertex counts need to be
            // multiples of four for indices and vertices to line up. A placeholder still takes a
            // submesh, with no indices, which keeps submesh i matched to draw call i.
            sub.firstIndex = quads * 6;
            sub.indexCount = (call.vertexCount / 4) * 6;
            quads += call.vertexCount / 4;
            if (!call.batchable)
                continue;
            CanvasBounds callBox;
            for (int k = 0; k < call.elementCount; ++k)
            {
                const CanvasRenderElement& e = call.first[k];
                if (e.vertexCount <= 0)
                    continue;
                WriteElement(e, alphaFactor, linear, &batch.vertices[written], callBox, batchBox);
                written += e.vertexCount;
            }
            WriteBox(callBox, sub.center, sub.extents);
        }
        batch.indices.resize(static_cast<std::size_t>(quads) * 6);
        for (int q = 0; q < quads; ++q)
        {
            // Quad 1 becomes 4, 5, 6, 6, 7, 4. The vertex limit checked above keeps these values
            // within 16 bits.
            const auto b = static_cast<std::uint16_t>(4 * q);
            const std::uint16_t quad[6] = {b, std::uint16_t(b + 1), std::uint16_t(b + 2),
                                           std::uint16_t(b + 2), std::uint16_t(b + 3), b};
            std::copy(quad, quad + 6, batch.indices.begin() + q * 6);
        }
        for (CanvasSubMesh& sub : batch.subMeshes)
        {
            // An empty range has no smallest or largest index to dereference. Otherwise, an
            // 8-vertex call after a 4-vertex one has indices 4 to 11, giving firstVertex 4 and
            // vertexCount 8.
            if (sub.indexCount == 0)
                continue;
            const auto range = std::minmax_element(batch.indices.begin() + sub.firstIndex,
                                                   batch.indices.begin() + sub.firstIndex + sub.indexCount);
            sub.firstVertex = *range.first;
            sub.vertexCount = *range.second - *range.first + 1;
        }
        WriteBox(batchBox, batch.center, batch.extents);
    }
    batch.materials.assign(count, 0);
    batch.textures.assign(count, 0);
    batch.nested.assign(count, 0);
    for (int i = 0; i < count; ++i)
    {
        if (drawCalls[i].batchable)
        {
            batch.materials[i] = drawCalls[i].first->material;
            batch.textures[i] = drawCalls[i].first->texture;
        }
        else
            batch.nested[i] = 1;
    }
}

// Keeps the map entries and their mesh pointers and resets only the contents, so a batch index
// that is not refilled is left with hasMesh false.
void ClearBatches(CanvasBatchMap& batches)
{
    for (auto& [index, batch] : batches)
    {
        batch.hasMesh = false;
        batch.vertices.clear();
        batch.indices.clear();
        batch.subMeshes.clear();
        batch.materials.clear();
        batch.textures.clear();
        batch.nested.clear();
        batch.center = batch.extents = Vector3f(0, 0, 0);
    }
}

void BuildBatches(const CanvasRenderElement* elements, int count, float canvasAlpha, CanvasBatchMap& batches)
{
    ClearBatches(batches);
    std::vector<CanvasRenderElement> sorted;
    const int drawn = SortElements(elements, count, sorted);
    const std::vector<CanvasDrawCall> calls = GroupDrawCalls(sorted.data(), drawn);
    // Set even when nothing is drawn, so entry 0 exists after each build.
    batches[0].hasMesh = true;
    const int callCount = static_cast<int>(calls.size());
    int sum = 0;
    std::uint32_t b = 0;
    int first = 0;
    for (int i = 0; i < callCount; ++i)
    {
        // Packs calls greedily in draw order: 40000, 20000 and 10000 vertices put the first two in
        // batch 0 and the third in batch 1. A single call above the limit ends up alone in its
        // batch, where FillBatchMesh logs the error.
        if (sum + calls[i].vertexCount > kMaxCanvasBatchVertices)
        {
            FillBatchMesh(calls.data() + first, i - first, batches[b], canvasAlpha);
            batches[++b].hasMesh = true;
            first = i;
            sum = calls[i].vertexCount;
        }
        else
            sum += calls[i].vertexCount;
    }
    // The loop fills a batch only when the next call does not fit, so the last group is still
    // waiting here.
    if (callCount > 0)
        FillBatchMesh(calls.data() + first, callCount - first, batches[b], canvasAlpha);
}

} // namespace CanvasBatcher

} // namespace UI

} // namespace Orvex
