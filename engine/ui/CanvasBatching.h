#pragma once

// Turns a canvas's render list into as few draw calls as the overlap of its
// elements allows: each element gets a depth from the earlier elements it
// overlaps, elements sort by depth, material, texture and hierarchy order,
// runs with one material and texture merge into a draw call, and draw calls
// pack into batches of at most 65,535 vertices, written already in canvas
// space and tinted. Overlap tests go through a bounding rectangle per group
// of 16 elements first; everything runs on the main thread.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"

#include <cstdint>
#include <limits>
#include <map>
#include <vector>

namespace Orvex
{
class Mesh;

namespace UI
{
// One vertex as graphics produce it and as the batch mesh stores it
// (interleaved in this order: 60 bytes).
struct UIVertex
{
    Vector3f position;  // 12 bytes
    Vector3f normal;    // 12
    ColorRGBA32 color;  // 4: r, g, b, a bytes
    Vector2f uv0;       // 8
    Vector2f uv1;       // 8
    Vector4f tangent;   // 16
};

enum CanvasElementMode : int
{
    kNormalElement = 0,
    kMaskPush = 1,
    kMaskPop = 2,
};

inline constexpr float kCanvasInfinity = std::numeric_limits<float>::infinity();

struct CanvasBounds
{
    Vector3f min{kCanvasInfinity, kCanvasInfinity, kCanvasInfinity};
    Vector3f max{-kCanvasInfinity, -kCanvasInfinity, -kCanvasInfinity};

    bool IsEmpty() const { return min.x > max.x; }
    void Encapsulate(const Vector3f& p);
};

inline Matrix4x4f IdentityMatrix()
{
    Matrix4x4f m;
    m.SetIdentity();
    return m;
}

// One drawable entry of a canvas's render list.
struct CanvasRenderElement
{
    int material = 0;  // instance ID; 0 = none
    int texture = 0;   // instance ID bound as "_MainTex"; 0 = none
    int orderIndex = 0;
    Matrix4x4f rendererToCanvas = IdentityMatrix();
    CanvasBounds localBounds;
    Rectf canvasRect;
    ColorRGBAf color{1.0f, 1.0f, 1.0f, 1.0f};
    float inheritedAlpha = 1.0f;
    const UIVertex* vertices = nullptr; // the renderer's copy, not owned
    int vertexCount = 0;
    int mode = kNormalElement;
    bool nestedCanvasPlaceholder = false;
};

struct ElementSortKey
{
    int depth;        // -1 = not drawn
    int elementIndex; // position in the unsorted list
    int orderIndex;
    int material;
    int texture;
};

struct CanvasDrawCall
{
    int vertexCount = 0;
    const CanvasRenderElement* first = nullptr;
    int elementCount = 0;
    bool batchable = true; // false only for a nested-canvas placeholder
};

struct CanvasSubMesh
{
    int firstIndex = 0;
    int indexCount = 0;
    int firstVertex = 0;
    int vertexCount = 0;
    Vector3f center;
    Vector3f extents;
};

// What a canvas draws for one batch index: one submesh per draw call.
struct CanvasBatch
{
    std::vector<int> materials;
    std::vector<int> textures;         // texture instance ID bound per submesh; 0 = the material's own
    std::vector<std::uint8_t> nested;  // 1 = draw the next nested canvas here
    bool hasMesh = false;
    Mesh* mesh = nullptr; // made by the canvas when it uploads the batch; owned by the batch
    std::vector<UIVertex> vertices;
    std::vector<std::uint16_t> indices;
    std::vector<CanvasSubMesh> subMeshes;
    Vector3f center;
    Vector3f extents;
};

using CanvasBatchMap = std::map<std::uint32_t, CanvasBatch>;

constexpr int kMaxCanvasBatchVertices = 65535;

namespace CanvasBatcher
{
// Active colour space: gamma 0, linear 1.
void SetColorSpace(int colorSpace);

void BuildBatches(const CanvasRenderElement* elements, int count, float canvasAlpha, CanvasBatchMap& batches);
void ClearBatches(CanvasBatchMap& batches);

void ComputeBatchDepths(const CanvasRenderElement* elements, int count, ElementSortKey* keys);
bool CompareSortKeys(const ElementSortKey& a, const ElementSortKey& b);
// Drawn elements in draw order; returns how many.
int SortElements(const CanvasRenderElement* elements, int count, std::vector<CanvasRenderElement>& sorted);
std::vector<CanvasDrawCall> GroupDrawCalls(const CanvasRenderElement* sorted, int count);
void FillBatchMesh(const CanvasDrawCall* drawCalls, int count, CanvasBatch& batch, float canvasAlpha);

bool RectsOverlap(const Rectf& a, const Rectf& b);
// The canvas alpha as the byte the tint uses.
std::uint8_t AlphaToByte(float alpha);
float GammaToLinear(float c);
} // namespace CanvasBatcher

} // namespace UI

} // namespace Orvex
