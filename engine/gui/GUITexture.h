#pragma once

// The GUI element that draws a texture into its screen rectangle: the rect
// follows the transform and a pixel inset, a colour tints it (0.5 grey shows
// the texture unchanged) and four pixel borders keep the texture's edges
// unstretched (a nine-slice quad). Drawn by a camera's GUILayer with the
// GUI-texture shader and the element's own property sheet: its texture with
// the padded-texture scale, rebuilt when the texture, its size or the global
// mip limit change.

#include "engine/base/math/Color.h"
#include "engine/base/math/Vector2.h"
#include "engine/core/object/PPtr.h"
#include "engine/gui/GUIElement.h"

namespace Orvex
{
class Texture;
namespace Veltrace
{
class PropertySheet;
}

class GUITexture : public GUIElement
{
    ORVEX_OBJECT_CLASS(GUITexture, GUIElement, kGUITextureClassID)
public:
    GUITexture(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}
    ~GUITexture() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    void SetColor(const ColorRGBAf& color);
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetBorders(int left, int right, int top, int bottom);

    // The element's sheet (null until it has a texture and the shader is there); its "_MainTex" scale.
    const Veltrace::PropertySheet* GetPropertySheet() const { return m_PropertySheet; }
    Vector2f GetSheetTextureScale() const { return m_SheetScale; }

private:
    // Draws the nine-slice over a y-up pixel rect.
    void DrawSelf(const Rectf& rect);
    void RefreshPropertySheet();
    void CacheTextureState(const Texture* texture);

    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset;

    Veltrace::PropertySheet* m_PropertySheet = nullptr;
    int m_SheetStateKey = 0;
    Vector2f m_SheetScale{1, 1};
    int m_CachedWidth = 0;
    int m_CachedHeight = 0;
    int m_CachedMipLimit = 0;
};

} // namespace Orvex
