#pragma once

// The component through which graphics hand their geometry to the canvas:
// it keeps a copy of the vertices, a colour, a material and texture, and up
// to two registrations in its canvas's render list (the element itself and,
// for a mask, the element that ends the mask). Changes collect as dirty
// bits and reach the elements when the canvas flushes its registry before
// batching, so many changes in one frame cost one sync.

#include "engine/base/math/Color.h"
#include "engine/core/scene/Component.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasBatching.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class Material;
class Texture;

namespace UI
{
enum CanvasRendererDirtyBits : std::uint16_t
{
    kDirtyRect = 0x001,
    kDirtyMatrix = 0x002,
    kDirtyBounds = 0x004,
    kDirtyMaterial = 0x008,
    kDirtyMode = 0x010,
    kDirtyVertices = 0x020,
    kDirtyColor = 0x040,
    kDirtyInheritedAlpha = 0x080,
    kDirtyOrder = 0x100,
    kSyncWhenInactive = 0x200,
    kDirtyAllElementBits = 0x1FF,
};

class CanvasRenderer : public Orvex::Component
{
    ORVEX_OBJECT_CLASS(CanvasRenderer, Orvex::Component, kCanvasRendererClassID)
public:
    CanvasRenderer(MemoryLabel label, ObjectCreationMode mode) : Component(label, mode) {}
    ~CanvasRenderer() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    static void InitializeClass();

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;
    void CheckConsistency() override;

    void SetVertices(const UIVertex* vertices, int count);
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    // Either may be null. Makes the stencil-writing and stencil-clearing
    // variants of a new material, whether the renderer is a mask or not.
    void SetMaterial(Material* material, Texture* texture);
    int GetMaterial() const { return m_Material; }
    int GetMaskMaterial() const { return m_MaskMaterial; }
    int GetUnmaskMaterial() const { return m_UnmaskMaterial; }
    int GetTexture() const { return m_Texture; }
    void SetIsMask(bool mask);
    bool GetIsMask() const { return m_IsMask; }
    void Clear();

    // Called by a canvas collecting its renderers; the selector's bit 0x2
    // registers the element that ends a mask.
    Canvas* RegisterWithCanvas(Canvas* canvas, int selector);
    void SyncElements();
    void HandleChange(int mask);

    std::uint16_t GetDirtyFlags() const { return m_DirtyFlags; }
    Canvas* GetCanvas() const { return m_Canvas; }
    const RenderListHandle& GetMainHandle() const { return m_MainHandle; }
    const RenderListHandle& GetPopHandle() const { return m_PopHandle; }
    int GetAbsoluteDepth() const { return m_MainHandle.IsRegistered() ? m_MainHandle.absoluteDepth : -1; }
    int GetVertexCount() const { return static_cast<int>(m_Vertices.size()); }

private:
    void MarkDirty(std::uint16_t bits);
    Canvas* FindCanvas() const;
    void SetRecollectUpwards(Canvas* canvas);
    void OnTransformChanged(MessageData& data);
    void OnCanvasGroupChanged();
    void DestroyMaterialVariants();
    void MakeMaterialVariants(Material& material);

    std::vector<UIVertex> m_Vertices;
    ColorRGBAf m_Color{1.0f, 1.0f, 1.0f, 1.0f};
    int m_Material = 0;
    int m_MaskMaterial = 0;   // owned variant that writes the mask's stencil bit
    int m_UnmaskMaterial = 0; // owned variant that clears it again
    int m_Texture = 0;
    std::uint16_t m_DirtyFlags = 0;
    bool m_IsMask = false;
    Canvas* m_Canvas = nullptr;
    RenderListHandle m_MainHandle;
    RenderListHandle m_PopHandle;
};

} // namespace UI

} // namespace Orvex
