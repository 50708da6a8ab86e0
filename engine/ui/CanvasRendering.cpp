// The per-frame side of a canvas: collecting its renderers into the render
// list, numbering them, rebuilding batches when the list changed, and
// drawing them over the frame (overlay) or handing them to the cameras.

#include "engine/base/Log.h"
#include "engine/core/object/PPtr.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VBO.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshIntermediateRenderer.h"
#include "engine/player/ScreenManager.h"
#include "engine/render/Camera.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/textures/Texture.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasRenderer.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <unordered_set>

namespace Orvex
{
namespace UI
{
namespace
{
constexpr int kBatchMeshHideFlags = 13;

// Damaged data can leave a transform of the hierarchy without its game
// object: it and what hangs under it are left out of the walk (the rest of
// the frame finds renderers through their game objects), reported once, not
// at every recollection.
void ReportTransformWithoutGameObject(const Transform& transform)
{
    static std::unordered_set<int> reported;
    if (!reported.insert(transform.GetInstanceID()).second)
        return;
    const std::string message =
        "Canvas: " + transform.GetClassName() + " has no game object; it is left out of the canvas's renderers";
    ErrorStringObject(message.c_str(), transform.GetInstanceID());
}

// Lists an object's renderers before those of its children, and children in sibling order. This
// becomes the element order, and the mask handling in CollectRenderers depends on a mask coming
// before what it covers. Renderers below nested canvases are included here and sorted out later by
// their canvas.
void GatherRenderers(Transform& transform, std::vector<CanvasRenderer*>& out)
{
    GameObject* owner = transform.GetGameObjectPtr();
    if (owner == nullptr)
    {
        ReportTransformWithoutGameObject(transform);
        return;
    }
    for (int i = 0; i < owner->GetComponentCount(); ++i)
    {
        Component* component = owner->GetComponentAtIndex(i);
        if (component && component->GetClassID() == kCanvasRendererClassID)
            out.push_back(static_cast<CanvasRenderer*>(component));
    }
    for (int i = 0; i < transform.GetChildrenCount(); ++i)
    {
        if (Transform* child = transform.GetChild(i))
            GatherRenderers(*child, out);
    }
}

// Transforms all eight corners and keeps the x and y range, so the rectangle also encloses a
// rotated box.
Rectf BoxToRect(const CanvasBounds& bounds, const Matrix4x4f& m)
{
    CanvasBounds out;
    for (int corner = 0; corner < 8; ++corner)
    {
        const Vector3f p((corner & 1) ? bounds.max.x : bounds.min.x, (corner & 2) ? bounds.max.y : bounds.min.y,
                         (corner & 4) ? bounds.max.z : bounds.min.z);
        out.Encapsulate(m.MultiplyPoint3(p));
    }
    return Rectf{out.min.x, out.min.y, out.max.x - out.min.x, out.max.y - out.min.y};
}

// Slots that stand for nested canvases count too, since they occupy a place in materials. A canvas
// that holds nothing but a nested one can therefore have a total above zero.
int SubMeshTotal(const CanvasBatchMap& batches)
{
    int total = 0;
    for (const auto& [index, batch] : batches)
        total += static_cast<int>(batch.materials.size());
    return total;
}

// Copies a batch's vertices and submeshes into its mesh, making the mesh on first use.
void UploadBatchMesh(CanvasBatch& batch)
{
    if (!batch.hasMesh)
        return;
    // The mesh stays with the batch and is refilled on later uploads; DestroyBatchMeshes releases
    // it.
    if (batch.mesh == nullptr)
    {
        batch.mesh = ProduceObject<Mesh>();
        batch.mesh->Reset();
        batch.mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
        batch.mesh->SetHideFlags(kBatchMeshHideFlags);
        batch.mesh->SetName("BatchedMesh");
    }
    Mesh& mesh = *batch.mesh;
    mesh.Clear(false);
    const auto count = static_cast<std::uint32_t>(batch.vertices.size());
    // The batch stores whole vertices, while the mesh takes one array per channel, so they are
    // split up here.
    std::vector<Vector3f> positions(count), normals(count);
    std::vector<ColorRGBA32> colors(count);
    std::vector<Vector2f> uv0(count), uv1(count);
    std::vector<Vector4f> tangents(count);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        const UIVertex& v = batch.vertices[i];
        positions[i] = v.position;
        normals[i] = v.normal;
        colors[i] = v.color;
        uv0[i] = v.uv0;
        uv1[i] = v.uv1;
        tangents[i] = v.tangent;
    }
    mesh.SetVertices(positions.data(), count);
    mesh.SetNormals(normals.data(), count);
    mesh.SetColors32(colors.data(), count);
    mesh.SetUV(0, uv0.data(), count);
    mesh.SetUV(1, uv1.data(), count);
    mesh.SetTangents(tangents.data(), count);
    // The submesh count has to be set before the indices are filled in. Submesh i belongs to
    // materials[i] and textures[i], and both drawing paths rely on that match.
    mesh.SetSubMeshCount(static_cast<std::uint32_t>(batch.subMeshes.size()), false);
    for (std::size_t i = 0; i < batch.subMeshes.size(); ++i)
    {
        const CanvasSubMesh& sub = batch.subMeshes[i];
        // firstIndex counts 16-bit indices, not bytes. An empty index array gives a null pointer
        // rather than an offset from nothing.
        const std::uint16_t* data = batch.indices.empty() ? nullptr : batch.indices.data() + sub.firstIndex;
        mesh.SetIndices(data, static_cast<std::uint32_t>(sub.indexCount), static_cast<std::uint32_t>(i),
                        kTopologyTriangles, kIndices16Bit);
    }
    mesh.SetBounds(AABB(batch.center, batch.extents));
}

Material* MaterialOf(int instanceID)
{
    return PPtr<Material>::FromInstanceID(instanceID).Get();
}

// Draws one submesh with every pass of the material that runs always.
void DrawBatchSubMesh(CanvasBatch& batch, int index)
{
    // The batch holds IDs, so a material destroyed since the batch was built resolves to null and
    // the submesh is skipped.
    Material* material = MaterialOf(batch.materials[index]);
    if (material == nullptr || batch.mesh == nullptr || index >= static_cast<int>(batch.mesh->GetSubMeshCount()))
        return;
    static const FastPropertyName kMainTex("_MainTex");
    Texture* bound = PPtr<Texture>::FromInstanceID(batch.textures[index]).Get();
    // The material may be shared with other submeshes, so its own texture is remembered and put
    // back after the passes. With no batch texture the material is left untouched.
    Texture* previous = bound ? material->GetTexture(kMainTex) : nullptr;
    if (bound)
        material->SetTexture(kMainTex, bound);
    Shader* shader = material->GetShader();
    Veltrace::RuntimeShader* runtime = shader ? shader->GetRuntimeShader() : nullptr;
    const int subShader = shader ? shader->GetActiveSubShaderIndex() : 0;
    VBO* vbo = batch.mesh->GetSharedVBO(kChannelMaskAll & batch.mesh->GetAvailableChannels());
    const SubMesh& sub = batch.mesh->GetSubMesh(static_cast<std::uint32_t>(index));
    // Without a vertex buffer no pass runs, but the loop is left normally, so the texture is still
    // restored below.
    for (int pass = 0; vbo && pass < material->GetPassCount(); ++pass)
    {
        // Passes for other light modes are skipped. Where the runtime shader has no entry for the
        // pass, the check does not apply and the pass is tried.
        if (runtime && subShader < static_cast<int>(runtime->subShaders.size()) &&
            pass < static_cast<int>(runtime->subShaders[subShader]->passes.size()) &&
            runtime->subShaders[subShader]->passes[pass]->ComputeLightMode() != Veltrace::kLightModeAlways)
            continue;
        if (const ChannelAssigns* channels = material->SetPass(pass, subShader))
            vbo->DrawVBO(*channels, sub.firstByte, sub.indexCount, sub.topology, sub.firstVertex, sub.vertexCount);
    }
    if (bound)
        material->SetTexture(kMainTex, previous);
}

// Maps the screen's pixels to clip space after applying the root canvas's world matrix. That is
// why DrawOverlay sets identity view and world matrices. On a 1920 by 1080 screen the world point
// (960, 540) lands in the centre.
Matrix4x4f OverlayProjection(Canvas& canvas)
{
    const ScreenManager& screen = GetScreenManager();
    Matrix4x4f ortho;
    ortho.SetOrtho(0, static_cast<float>(screen.GetWidth()), 0, static_cast<float>(screen.GetHeight()), -1000, 1000);
    return ortho * canvas.GetRootCanvas().GetGameObject().QueryTransform()->GetLocalToWorldMatrix();
}

// Gives the nearest canvas, itself included, that overrides sorting, or else the topmost one.
Canvas& SortingCanvasOf(Canvas& canvas)
{
    Canvas* s = &canvas;
    while (!s->GetOverrideSorting() && s->GetParentCanvas() != nullptr)
        s = s->GetParentCanvas();
    return *s;
}
} // namespace

void DestroyBatchMeshes(CanvasBatchMap& batches)
{
    for (auto& [index, batch] : batches)
    {
        if (batch.mesh)
            DestroySingleObject(batch.mesh);
        // The map entries remain, and the null pointer makes the next upload create a new mesh.
        batch.mesh = nullptr;
    }
}

// A canvas that is not listed gets the list's size, one past the last position: with three
// canvases that is 3.
int CanvasManager::GetRenderOrder(const Canvas* canvas) const
{
    auto it = std::find(canvases.begin(), canvases.end(), canvas);
    return static_cast<int>(it - canvases.begin());
}

float Canvas::CalculateInheritedCanvasAlpha()
{
    Transform* own = GetGameObject().QueryTransform();
    if (m_ParentCanvas == nullptr)
        return CalculateInheritedAlpha(own, nullptr, 1.0f);
    // The parent's transform ends this walk without being counted, and the parent's own call
    // starts there, so no group is applied twice. Groups of 0.5 on the nested canvas and 0.5 on
    // its parent give 0.25. A group that ignores its parents also cuts off the parent canvas's
    // alpha.
    return CalculateInheritedAlpha(own, m_ParentCanvas->GetGameObject().QueryTransform(),
                                   m_ParentCanvas->CalculateInheritedCanvasAlpha());
}

void Canvas::AppendPlaceholder(Canvas& nested)
{
    CanvasRenderElement element;
    element.nestedCanvasPlaceholder = true;
    element.rendererToCanvas = nested.m_RenderList.worldToCanvas *
                               nested.GetGameObject().QueryTransform()->GetLocalToWorldMatrix();
    if (RectTransform* r = nested.GetRectTransform())
    {
        const Rectf rect = r->GetRect();
        // A rectangle may have a negative size: x 10 with width -4 must give the range 6 to 10, or
        // the box would be inside out.
        element.localBounds.min = Vector3f(std::min(rect.x, rect.x + rect.width), std::min(rect.y, rect.y + rect.height), 0);
        element.localBounds.max = Vector3f(std::max(rect.x, rect.x + rect.width), std::max(rect.y, rect.y + rect.height), 0);
        element.canvasRect = BoxToRect(element.localBounds, element.rendererToCanvas);
    }
    // Only the element list grows; no handle is added. NumberHandles finds nested canvases by the
    // gap this leaves in the element indices.
    m_RenderList.elements.push_back(element);
}

void Canvas::CollectRenderers()
{
    if (!m_RenderList.recollect)
        return;
    std::vector<CanvasRenderer*> renderers;
    GatherRenderers(*GetGameObject().QueryTransform(), renderers);
    m_RenderList.ResetRegistrations();
    // -1 means no placeholder yet. It must be reset before the loop, which reads it to add at most
    // one per child.
    for (Canvas* child : m_ChildCanvases)
        child->m_PlaceholderRank = -1.0f;

    std::vector<CanvasRenderer*> masks;
    int nestedCount = 0;
    for (CanvasRenderer* r : renderers)
    {
        Transform* own = r->GetGameObject().QueryTransform();
        // Masks form a stack, innermost last. Before a renderer is added, each mask whose subtree
        // has been left gets its closing element. With mask A, its child B and A's sibling C the
        // order is A, B, close A, C. A different renderer on the mask's own object counts as
        // outside.
        while (!masks.empty() && masks.back() != r)
        {
            Transform* maskTransform = masks.back()->GetGameObject().QueryTransform();
            if (own != maskTransform && own->IsChildOf(*maskTransform))
                break;
            masks.back()->RegisterWithCanvas(this, 2);
            masks.pop_back();
        }
        int selector = 0;
        if (r->GetIsMask())
        {
            // Masks of nested canvases land on the stack too. Their register calls add nothing to
            // this list, because RegisterWithCanvas refuses a canvas that is not their nearest.
            masks.push_back(r);
            selector = 1;
        }
        Canvas* c = r->RegisterWithCanvas(this, selector);
        if (c == nullptr || c == this)
            continue;
        // A renderer may belong to a canvas several levels down. It is represented by the direct
        // child of this canvas on the way there, which places its own nested canvases itself.
        while (c->m_ParentCanvas != nullptr && c->m_ParentCanvas != this)
            c = c->m_ParentCanvas;
        if (c->m_ParentCanvas == this && c->m_PlaceholderRank == -1.0f)
        {
            AppendPlaceholder(*c);
            c->m_PlaceholderRank = static_cast<float>(nestedCount++);
        }
    }
    // Masks that reach to the end of the hierarchy are still open here and need their closing
    // elements, innermost first.
    while (!masks.empty())
    {
        masks.back()->RegisterWithCanvas(this, 2);
        masks.pop_back();
    }
    // Sorting needs the ranks assigned above, and the numbering walks the children in sorted
    // order, so these two calls cannot be swapped or moved up.
    SortChildCanvases();
    AssignAbsoluteDepths();
    m_RenderList.elementsChanged = true;
    m_RenderList.recollect = false;
}

void Canvas::SortChildCanvases()
{
    // Compares sorting layer (not in overlay mode), then sorting order, then placeholder rank.
    // Children without a placeholder go behind those with one, and equal ones keep their order.
    // Three children with orders 0, 0, 1 and ranks 1, 0, -1 end as second, first, third.
    std::stable_sort(m_ChildCanvases.begin(), m_ChildCanvases.end(), [](Canvas* a, Canvas* b) {
        if (a->GetRenderMode() != kRenderModeOverlay && a->m_SortingLayerValue != b->m_SortingLayerValue)
            return a->m_SortingLayerValue < b->m_SortingLayerValue;
        if (a->m_SortingOrder != b->m_SortingOrder)
            return a->m_SortingOrder < b->m_SortingOrder;
        if (a->m_PlaceholderRank == -1.0f)
            return false;
        if (b->m_PlaceholderRank == -1.0f)
            return true;
        return a->m_PlaceholderRank < b->m_PlaceholderRank;
    });
}

// Numbers elements in drawing order, going into a child canvas wherever the element indices show a
// gap. With handles at 0, 1 and 3 and one child holding two renderers, this canvas gets 0, 1 and 4
// and the child 2 and 3.
void Canvas::NumberHandles(int& counter)
{
    std::size_t k = 0;
    int j = 0;
    for (RenderListHandle* handle : m_RenderList.handles)
    {
        if (handle == nullptr)
        {
            ++j;
            continue;
        }
        while (j < handle->elementIndex && k < m_ChildCanvases.size())
        {
            m_ChildCanvases[k++]->NumberHandles(counter);
            ++j;
        }
        handle->absoluteDepth = counter++;
        ++j;
    }
    // Children without a gap before a handle, such as those whose placeholder comes last, are
    // numbered at the end.
    for (; k < m_ChildCanvases.size(); ++k)
        m_ChildCanvases[k]->NumberHandles(counter);
}

// Added or removed elements shift the numbers of everything behind them, in parent canvases too.
// The count therefore starts again at 0 from the topmost canvas, or from the nearest one that
// overrides sorting.
void Canvas::AssignAbsoluteDepths()
{
    Canvas* s = this;
    while (s->m_ParentCanvas != nullptr && !s->m_OverrideSorting)
        s = s->m_ParentCanvas;
    int counter = 0;
    s->NumberHandles(counter);
}

// Brings the batches up to date and tells whether there is a submesh to draw. The order matters:
// collecting marks new registrations dirty, flushing the registry writes them into the elements,
// and batching reads the result.
bool Canvas::Prepare()
{
    const float alpha = CalculateInheritedCanvasAlpha();
    CollectRenderers();
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->registry.FlushCanvas(this);
    if (m_RenderList.elementsChanged)
    {
        CanvasBatcher::SetColorSpace(GetActiveColorSpace());
        // A canvas with no opacity left hands over no elements, so nothing invisible is batched.
        const int count = alpha > 0.0f ? static_cast<int>(m_RenderList.elements.size()) : 0;
        CanvasBatcher::BuildBatches(m_RenderList.elements.data(), count, alpha, m_Batches);
        for (auto& [index, batch] : m_Batches)
            UploadBatchMesh(batch);
        m_RenderList.elementsChanged = false;
        // The bounds of this canvas and its ancestors include these batches, so cached boxes are
        // out of date now.
        MarkBoundsDirtyUpwards();
    }
    return SubMeshTotal(m_Batches) > 0;
}

void Canvas::DrawOverlay()
{
    const bool has = Prepare();
    if (!has && m_ChildCanvases.empty())
        return;
    GfxDevice& device = *GetGfxDevice();
    device.SetSRGBWrite(GetActiveColorSpace() == 1);
    if (!has)
    {
        for (Canvas* child : m_ChildCanvases)
            child->DrawOverlay();
    }
    else
    {
        std::size_t cursor = 0;
        for (auto& [index, batch] : m_Batches)
        {
            for (std::size_t i = 0; i < batch.materials.size(); ++i)
            {
                // A nested slot stands for the next child in sorted order; the slot does not say
                // which one. Slots and m_ChildCanvases must therefore keep the same order.
                if (batch.nested[i] && cursor < m_ChildCanvases.size())
                {
                    m_ChildCanvases[cursor++]->DrawOverlay();
                    continue;
                }
                // The matrices are set for every submesh because a nested canvas drawn in between
                // leaves its own on the device.
                m_OverlayProjection = OverlayProjection(*this);
                Matrix4x4f identity;
                identity.SetIdentity();
                device.SetProjectionMatrix(m_OverlayProjection);
                device.SetViewMatrix(identity);
                device.SetWorldMatrix(identity);
                DrawBatchSubMesh(batch, static_cast<int>(i));
            }
        }
    }
    device.SetSRGBWrite(false);
}

void Canvas::EmitRenderers(Camera* camera, std::uint16_t& counter, bool refit)
{
    // Refitting comes before Prepare so that the batches are built from the updated rectangle.
    if (refit)
        UpdateCanvasRectTransform(true);
    const bool has = Prepare();
    if (!has && m_ChildCanvases.empty())
        return;
    if (!has)
    {
        // With no submeshes of its own the canvas still passes the shared counter on, so its
        // children continue the numbering.
        for (Canvas* child : m_ChildCanvases)
            child->EmitRenderers(camera, counter, refit);
        return;
    }
    const int layer = static_cast<int>(GetGameObject().GetLayer());
    const Matrix4x4f m = GetRootCanvas().GetGameObject().QueryTransform()->GetLocalToWorldMatrix();
    Vector3f center, extents;
    // Every submesh gets the root canvas's matrix and whole bounds, so their distances do not
    // differ. The rising counter passed along with them tells them apart.
    GetRootCanvas().GetCanvasBounds(center, extents);
    Canvas& sorting = SortingCanvasOf(*this);
    // The sorting order fills the upper 16 bits and the layer value the lower 16, so the order
    // decides first: order 2 with layer 3 gives 0x00020003. The unsigned cast keeps a negative
    // layer from spilling into the upper half; -1 becomes 0xFFFF.
    const int sortingKey = (static_cast<int>(sorting.m_SortingOrder) << 16) |
                           static_cast<std::uint16_t>(sorting.m_SortingLayerValue);
    std::size_t cursor = 0;
    for (auto& [index, batch] : m_Batches)
    {
        for (std::size_t i = 0; i < batch.materials.size(); ++i)
        {
            if (batch.nested[i] && cursor < m_ChildCanvases.size())
            {
                m_ChildCanvases[cursor++]->EmitRenderers(camera, counter, refit);
                continue;
            }
            // Raised before use, so the first submesh of a pass gets 1. Nested canvases emitted
            // between two submeshes take the numbers in between.
            ++counter;
            MeshIntermediateRenderer* renderer = CreateMeshIntermediateRendererWithDistanceSortingOrder(
                m, batch.mesh, AABB(center, extents), PPtr<Material>::FromInstanceID(batch.materials[i]), layer, false, false,
                static_cast<int>(i), camera, counter);
            // The texture is attached to this renderer through a property block, leaving the
            // shared material as it is. A swap and restore as in DrawBatchSubMesh would not do,
            // since the renderer is handed over here and not drawn on the spot.
            if (renderer && batch.textures[i] != 0)
            {
                if (Texture* texture = PPtr<Texture>::FromInstanceID(batch.textures[i]).Get())
                {
                    CustomPropertyBlock block;
                    block.AddTexture(FastPropertyName("_MainTex"), texture->GetDimension(),
                                     static_cast<std::int32_t>(texture->GetTextureID()));
                    renderer->SetPropertyBlock(block);
                }
            }
            if (renderer)
                renderer->SetSortingKey(static_cast<std::uint32_t>(sortingKey));
        }
    }
}

void Canvas::GetCanvasBounds(Vector3f& center, Vector3f& extents)
{
    if (m_BoundsDirty)
    {
        CanvasBounds box;
        for (const auto& [index, batch] : m_Batches)
        {
            // A batch without a mesh adds a zero-sized box, which pulls the origin into the
            // bounds. An empty child canvas has the same effect below.
            const Vector3f c = batch.mesh ? batch.center : Vector3f(0, 0, 0);
            const Vector3f e = batch.mesh ? batch.extents : Vector3f(0, 0, 0);
            box.Encapsulate(c - e);
            box.Encapsulate(c + e);
        }
        for (Canvas* child : m_ChildCanvases)
        {
            Vector3f c, e;
            child->GetCanvasBounds(c, e);
            box.Encapsulate(c - e);
            box.Encapsulate(c + e);
        }
        m_Bounds = box;
        m_BoundsDirty = false;
    }
    if (m_Bounds.IsEmpty())
    {
        center = extents = Vector3f(0, 0, 0);
        return;
    }
    // A box from (0, 0) to (100, 40) gives centre (50, 20) and extents (50, 20), which are half
    // sizes.
    center = (m_Bounds.min + m_Bounds.max) * 0.5f;
    extents = (m_Bounds.max - m_Bounds.min) * 0.5f;
}

} // namespace UI

} // namespace Orvex
