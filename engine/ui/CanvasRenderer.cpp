/*
 * Setters store new values on the component and collect dirty bits, while the canvas's registry
 * remembers which renderers have changes waiting. When a canvas collects its renderers,
 * RegisterWithCanvas adds one element for the renderer and, for a mask, a second one that closes
 * it. SyncElements then copies the dirty parts into those elements and tells the list to rebuild
 * its batches. Changes of parent, order or mask state instead set the list's recollect flag,
 * because they alter which elements exist or where they stand.
 */
#include "engine/ui/CanvasRenderer.h"

#include "engine/core/messages/EngineMessages.h"
#include "engine/core/messages/MessageHandler.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/shaders/assets/Material.h"
#include "engine/textures/Texture.h"
#include "engine/core/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/UIMessages.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace UI
{
namespace
{
constexpr int kMaterialVariantHideFlags = 13;

// All eight corners are transformed because a rotation can make any of them the new minimum or
// maximum. The bits of corner choose the side per axis: 5 takes max x, min y and max z. Depth is
// dropped from the result.
Rectf TransformedRect(const CanvasBounds& bounds, const Matrix4x4f& m)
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
} // namespace

template <class TransferFunction>
void CanvasRenderer::Transfer(TransferFunction& transfer)
{
    // Vertices, colour, material and texture are not stored with the object, so they have to be
    // set again after loading.
    Super::Transfer(transfer);
}

ORVEX_IMPLEMENT_CLASS(CanvasRenderer)

void CanvasRenderer::InitializeClass()
{
    RegisterMessageHandler<CanvasRenderer, &CanvasRenderer::OnTransformChanged>(kTransformChanged, kMessageInt);
    RegisterMessageHandler<CanvasRenderer, &CanvasRenderer::OnCanvasGroupChanged>(kCanvasGroupChanged);
}

CanvasRenderer::~CanvasRenderer()
{
    // The list holds pointers to these handles, which are members of this object, so they must
    // leave it before the memory goes.
    if (m_MainHandle.list)
        m_MainHandle.list->RemoveHandle(m_MainHandle);
    if (m_PopHandle.list)
        m_PopHandle.list->RemoveHandle(m_PopHandle);
    m_Vertices.clear();
    DestroyMaterialVariants();
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->registry.Forget(m_Canvas, this);
}

// Finds the nearest canvas, starting with the renderer's own object. A transform without a game
// object is stepped over and does not end the search.
Canvas* CanvasRenderer::FindCanvas() const
{
    GameObject* gameObject = GetGameObjectPtr();
    for (Transform* t = gameObject ? gameObject->QueryTransform() : nullptr; t != nullptr; t = t->GetParent())
    {
        GameObject* owner = t->GetGameObjectPtr();
        if (Component* c = owner ? owner->QueryComponentExactClassID(kCanvasClassID) : nullptr)
            return static_cast<Canvas*>(c);
    }
    return nullptr;
}

// Bits add up until SyncElements clears them. The renderer is entered under the current m_Canvas,
// so that field must be right before this is called.
void CanvasRenderer::MarkDirty(std::uint16_t bits)
{
    m_DirtyFlags |= bits;
    if (CanvasManager* manager = GetCanvasManagerPtr())
        manager->registry.MarkDirty(m_Canvas, this);
}

void CanvasRenderer::SetRecollectUpwards(Canvas* canvas)
{
    for (Canvas* c = canvas; c != nullptr; c = c->GetParentCanvas())
    {
        c->GetRenderList().recollect = true;
        // A canvas whose list is empty may have no placeholder in its parent, so the parent has to
        // collect again too. The climb ends at the first canvas that already has elements, after
        // marking it.
        if (!c->GetRenderList().elements.empty())
            break;
    }
}

void CanvasRenderer::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // A renderer that is already registered keeps its canvas here, and an inactive one does not
    // look for a canvas yet.
    if (!IsActiveInHierarchy() || m_MainHandle.IsRegistered() || (mode & 1))
        return;
    m_Canvas = FindCanvas();
    SetRecollectUpwards(m_Canvas);
}

void CanvasRenderer::CheckConsistency()
{
    Super::CheckConsistency();
    if (m_MainHandle.list)
        m_MainHandle.list->recollect = true;
}

void CanvasRenderer::SetVertices(const UIVertex* vertices, int count)
{
    // A negative count is treated as zero. Elements point straight into m_Vertices, which this
    // assignment may move, so the vertices bit must go with every change of the array.
    count = std::max(0, count);
    m_Vertices.assign(vertices, vertices + count);
    MarkDirty(kDirtyRect | kDirtyBounds | kDirtyVertices);
}

void CanvasRenderer::SetColor(const ColorRGBAf& color)
{
    if (color.r == m_Color.r && color.g == m_Color.g && color.b == m_Color.b && color.a == m_Color.a)
        return;
    m_Color = color;
    MarkDirty(kDirtyColor);
}

// The variants are kept by instance ID. One that no longer resolves to an object is just
// forgotten, and both IDs end at 0.
void CanvasRenderer::DestroyMaterialVariants()
{
    for (int* variant : {&m_MaskMaterial, &m_UnmaskMaterial})
    {
        if (Material* material = PPtr<Material>::FromInstanceID(*variant).Get())
            DestroyObjectHighLevel(material);
        *variant = 0;
    }
}

void CanvasRenderer::SetMaterial(Material* material, Texture* texture)
{
    const int newMaterial = material ? material->GetInstanceID() : 0;
    const int newTexture = texture ? texture->GetInstanceID() : 0;
    const bool changed = newMaterial != m_Material || newTexture != m_Texture;
    // A change of texture alone keeps the variants. They are rebuilt when the material's ID
    // differs, so setting the same material again does not pick up a stencil value changed since.
    if (newMaterial != m_Material)
    {
        m_Material = newMaterial;
        DestroyMaterialVariants();
        if (material != nullptr)
            MakeMaterialVariants(*material);
    }
    m_Texture = newTexture;
    if (changed)
        MarkDirty(kDirtyMaterial);
}

void CanvasRenderer::MakeMaterialVariants(Material& material)
{
    static const FastPropertyName kStencil("_Stencil"), kStencilOp("_StencilOp"),
        kStencilReadMask("_StencilReadMask"), kStencilWriteMask("_StencilWriteMask"), kColorMask("_ColorMask");
    const bool hasStencil = material.HasProperty(kStencil);
    const int v = hasStencil ? static_cast<int>(material.GetFloat(kStencil)) : 0;
    // The mask's own bit: the lowest one above the bits of the masks it sits in.
    int b = 1;
    // Material stencil 0 gives bit 1, 1 gives 2, and 3 gives 4. The upper limit stops the shift
    // before it would overflow an int.
    while (b <= v && b < (1 << 30))
        b <<= 1;

    Material* mask = Material::CreateMaterialCopy(material, kMaterialVariantHideFlags);
    if (mask->HasProperty(kStencilOp))
        mask->SetFloat(kStencilOp, 2.0f); // replace
    // The test looks at the outer masks' bits alone, since this mask's own bit is not written yet.
    // For v = 1 and b = 2 the read mask is 1, the write mask 2 and the reference 3.
    if (hasStencil && mask->HasProperty(kStencilReadMask))
        mask->SetFloat(kStencilReadMask, static_cast<float>(v));
    // Writing is limited to the own bit, so the outer masks' bits survive.
    if (hasStencil && mask->HasProperty(kStencilWriteMask))
        mask->SetFloat(kStencilWriteMask, static_cast<float>(b));
    if (hasStencil)
        mask->SetFloat(kStencil, static_cast<float>(v | b));
    m_MaskMaterial = mask->GetInstanceID();

    Material* unmask = Material::CreateMaterialCopy(material, kMaterialVariantHideFlags);
    // Zero combined with write mask b clears just this mask's bit, and colour mask 0 keeps the
    // closing element invisible. Its read mask v | b takes in the own bit as well as the outer
    // ones.
    unmask->SetFloat(kStencilOp, 1.0f); // zero
    unmask->SetFloat(kColorMask, 0.0f);
    if (hasStencil && unmask->HasProperty(kStencilReadMask))
        unmask->SetFloat(kStencilReadMask, static_cast<float>(v | b));
    if (hasStencil && unmask->HasProperty(kStencilWriteMask))
        unmask->SetFloat(kStencilWriteMask, static_cast<float>(b));
    if (hasStencil)
        unmask->SetFloat(kStencil, static_cast<float>(v | b));
    m_UnmaskMaterial = unmask->GetInstanceID();
}

void CanvasRenderer::SetIsMask(bool mask)
{
    if (mask == m_IsMask)
        return;
    m_IsMask = mask;
    // Becoming a mask adds a closing element and ceasing to be one removes it, so the list must be
    // collected again; updating the element's mode would not be enough.
    HandleChange(kSiblingOrderChanged);
}

void CanvasRenderer::Clear()
{
    SetVertices(nullptr, 0);
    SetColor(ColorRGBAf{1.0f, 1.0f, 1.0f, 1.0f});
    SetMaterial(nullptr, nullptr);
    // Lets SyncElements run even when the object is inactive, so the elements do not keep the old
    // geometry and material.
    MarkDirty(kSyncWhenInactive);
}

// Registers nothing unless the nearest canvas is the one asking. The returned canvas, possibly
// null or a nested one, tells CollectRenderers whether a placeholder is needed.
Canvas* CanvasRenderer::RegisterWithCanvas(Canvas* canvas, int selector)
{
    m_Canvas = FindCanvas();
    if (m_Canvas == nullptr || m_Canvas != canvas)
        return m_Canvas;
    canvas->GetRenderList().AddElement((selector & 0x2) ? m_PopHandle : m_MainHandle);
    // The added element holds none of this renderer's data yet, so every part has to be copied at
    // the next sync.
    MarkDirty(kDirtyAllElementBits);
    return canvas;
}

void CanvasRenderer::HandleChange(int mask)
{
    CanvasManager* manager = GetCanvasManagerPtr();
    if (mask & kParentChanged)
    {
        // Must come before m_Canvas is replaced, because the renderer is entered in the registry
        // under the old canvas.
        if (manager)
            manager->registry.Forget(m_Canvas, this);
        m_Canvas = FindCanvas();
        if (m_Canvas)
        {
            // The list being left still contains this renderer and has to be collected again to
            // drop it.
            if (m_MainHandle.list && m_MainHandle.list != &m_Canvas->GetRenderList())
                m_MainHandle.list->recollect = true;
            SetRecollectUpwards(m_Canvas);
        }
        else if (m_MainHandle.list)
            m_MainHandle.list->recollect = true;
    }
    if ((mask & kSiblingOrderChanged) && m_MainHandle.list)
        m_MainHandle.list->recollect = true;
    if ((mask & (kPositionChanged | kRotationChanged | kScaleChanged)) && m_Canvas &&
        m_Canvas->GetRenderMode() != kRenderModeWorld && m_Canvas->GetPixelPerfect())
    {
        MessageData empty;
        GetGameObject().SendMessageAny(kRectTransformDimensionsChange, empty);
    }
    // A pending recollection registers this renderer again and marks all element bits, so marking
    // them here would be wasted.
    if (m_MainHandle.list && m_MainHandle.list->recollect)
        return;
    MarkDirty(kDirtyRect | kDirtyMatrix | kDirtyMode | kDirtyInheritedAlpha | kDirtyOrder);
}

void CanvasRenderer::OnTransformChanged(MessageData& data)
{
    HandleChange(static_cast<int>(data.data));
}

void CanvasRenderer::OnCanvasGroupChanged()
{
    MarkDirty(kDirtyInheritedAlpha);
}

void CanvasRenderer::SyncElements()
{
    RenderListHandle* targets[2] = {m_MainHandle.IsRegistered() ? &m_MainHandle : nullptr,
                                    m_PopHandle.IsRegistered() ? &m_PopHandle : nullptr};
    // Both early returns leave the bits set, so the changes wait until the renderer is registered
    // and active.
    if (m_DirtyFlags == 0 || (targets[0] == nullptr && targets[1] == nullptr))
        return;
    GameObject* gameObject = GetGameObjectPtr();
    if ((gameObject == nullptr || !gameObject->IsActiveInHierarchy()) && (m_DirtyFlags & kSyncWhenInactive) == 0)
        return;
    const std::uint16_t bits = m_DirtyFlags;
    // The walk stops before the canvas's own transform, because groups from there upwards come in
    // through the alpha that Canvas::Prepare gives the batcher. Including them here would apply
    // them twice. The value is worked out once for both elements.
    const float inheritedAlpha =
        (bits & kDirtyInheritedAlpha)
            ? CalculateInheritedAlpha(gameObject ? gameObject->QueryTransform() : nullptr,
                                      m_Canvas ? m_Canvas->GetGameObject().QueryTransform() : nullptr, 1.0f)
            : 1.0f;
    for (RenderListHandle* handle : targets)
    {
        if (handle == nullptr)
            continue;
        CanvasRenderList& list = *handle->list;
        CanvasRenderElement& e = list.elements[handle->elementIndex];
        const bool pop = handle == &m_PopHandle;
        // The closing element also gets the main element's index, which ties the two together.
        if (bits & kDirtyOrder)
            e.orderIndex = m_MainHandle.elementIndex;
        if ((bits & kDirtyMatrix) && gameObject)
        {
            e.rendererToCanvas = list.worldToCanvas * gameObject->QueryTransform()->GetLocalToWorldMatrix();
        }
        if (bits & kDirtyVertices)
        {
            e.vertices = m_Vertices.data();
            e.vertexCount = static_cast<int>(m_Vertices.size());
        }
        // The steps in this loop build on each other: bounds read the vertices set above, and the
        // rectangle needs both bounds and matrix. Moving one up would make it use values from the
        // previous sync.
        if (bits & kDirtyBounds)
        {
            e.localBounds = CanvasBounds{};
            for (int v = 0; v < e.vertexCount; ++v)
                e.localBounds.Encapsulate(e.vertices[v].position);
        }
        if (bits & kDirtyRect)
            e.canvasRect = e.localBounds.IsEmpty() ? Rectf{} : TransformedRect(e.localBounds, e.rendererToCanvas);
        if (bits & kDirtyMode)
            e.mode = pop ? kMaskPop : (m_IsMask ? kMaskPush : kNormalElement);
        if (bits & kDirtyColor)
            e.color = m_Color;
        if (bits & kDirtyInheritedAlpha)
            e.inheritedAlpha = inheritedAlpha;
        if (bits & kDirtyMaterial)
        {
            // Chosen by the element's mode, so the mode must be written first. When the material
            // bit comes alone, the mode of an earlier sync still holds.
            e.material = e.mode == kMaskPop ? m_UnmaskMaterial : (e.mode == kMaskPush ? m_MaskMaterial : m_Material);
            e.texture = m_Texture;
        }
        list.elementsChanged = true;
    }
    m_DirtyFlags = 0;
}

} // namespace UI

} // namespace Orvex
