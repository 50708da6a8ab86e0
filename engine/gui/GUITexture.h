#pragma once

// The GUI element that draws a texture into its screen rectangle: the rect
// follows the transform and a pixel inset, a colour tints it (0.5 grey shows
// the texture unchanged) and four pixel borders keep the texture's edges
// unstretched (a nine-slice quad). Drawn by a camera's GUILayer.

#include "engine/base/math/Color.h"
#include "engine/core/object/PPtr.h"
#include "engine/gui/GUIElement.h"

namespace Orvex
{
class Texture;

class GUITexture : public GUIElement
{
    ORVEX_OBJECT_CLASS(GUITexture, GUIElement, kGUITextureClassID)
public:
    GUITexture(MemoryLabel label, ObjectCreationMode mode) : GUIElement(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void Reset() override;
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void RenderGUIElement(const Rectf& cameraRect) override;
    Rectf GetScreenRect(const Rectf& cameraRect) override;

    void SetTexture(Texture* texture);
    Texture* GetTexture() const;
    void SetColor(const ColorRGBAf& color) { m_Color = color; }
    const ColorRGBAf& GetColor() const { return m_Color; }
    void SetPixelInset(const Rectf& inset) { m_PixelInset = inset; }
    const Rectf& GetPixelInset() const { return m_PixelInset; }
    void SetBorders(int left, int right, int top, int bottom);

private:
    // Draws the nine-slice over a y-up pixel rect.
    void DrawSelf(const Rectf& rect);

    int m_LeftBorder = 0;
    int m_RightBorder = 0;
    int m_TopBorder = 0;
    int m_BottomBorder = 0;
    PPtr<Texture> m_Texture;
    ColorRGBAf m_Color{0.5f, 0.5f, 0.5f, 0.5f};
    Rectf m_PixelInset;
};

} // namespace Orvex
