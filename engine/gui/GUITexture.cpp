/*
 * Draws a texture as a tinted nine-slice into a rectangle given by the transform and a pixel
 * inset. The texture binding and its scale live in a property sheet that the element owns by
 * reference, replaces on a refresh and releases in its destructor. Rendering first compares the
 * texture with the size and mip limit cached earlier, rebuilds a stale sheet, sets up a pixel
 * projection and then passes the screen rect on to the grid drawing. Coordinates here run y up
 * from the bottom of the camera rect.
 */
#include "engine/gui/GUITexture.h"

#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gui/GUITextureDrawing.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/assets/MaterialProperties.h"
#include "engine/shaders/assets/Shader.h"
#include "engine/shaders/veltrace/PassRenderState.h"
#include "engine/shaders/veltrace/PropertySheet.h"
#include "engine/shaders/veltrace/RuntimeShader.h"
#include "engine/textures/Texture.h"
#include "engine/transfer/SerializeFlags.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
template <class TransferFunction>
void GUITexture::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.Transfer(m_Texture, "m_Texture", kMetaSettingsField);
    // The colour passes through a SavedColor and is converted back after the transfer, so one
    // function serves both directions: on reading, the assignment below is what brings the loaded
    // value into m_Color.
    SavedColor color(m_Color);
    transfer.Transfer(color, "m_Color", kMetaSettingsField);
    m_Color = color.ToColor();
    transfer.Transfer(m_PixelInset, "m_PixelInset");
    transfer.Transfer(m_LeftBorder, "m_LeftBorder");
    transfer.Transfer(m_RightBorder, "m_RightBorder");
    transfer.Transfer(m_TopBorder, "m_TopBorder");
    transfer.Transfer(m_BottomBorder, "m_BottomBorder");
}

ORVEX_IMPLEMENT_CLASS(GUITexture)

void GUITexture::Reset()
{
    Super::Reset();
    m_Color = {0.5f, 0.5f, 0.5f, 0.5f};
    m_PixelInset = {};
    m_LeftBorder = m_RightBorder = m_TopBorder = m_BottomBorder = 0;
}

GUITexture::~GUITexture()
{
    if (m_PropertySheet != nullptr)
        m_PropertySheet->Release();
}

void GUITexture::AwakeAfterLoad(AwakeFromLoadMode mode)
{
    Super::AwakeAfterLoad(mode);
    // The loaded fields are in place by now. The cached size is not filled here, so on a fresh
    // object it is still 0 by 0 and the first render of a texture with a real size rebuilds the
    // sheet once more.
    RefreshPropertySheet();
}

// Records what the sheet depends on, for the staleness test in RenderGUIElement. A texture without
// mips stores limit 0, so changing the global limit does not rebuild its sheet. Null leaves the
// cached size as it was.
void GUITexture::CacheTextureState(const Texture* texture)
{
    if (texture != nullptr)
    {
        m_CachedWidth = texture->GetDataWidth();
        m_CachedHeight = texture->GetDataHeight();
        m_CachedMipLimit = texture->HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    }
    else
        m_CachedMipLimit = Texture::GetMasterTextureLimit();
}

// With null the refresh returns early and the old sheet stays, but nothing is drawn, since
// RenderGUIElement stops at a null texture.
void GUITexture::SetTexture(Texture* texture)
{
    m_Texture = texture;
    CacheTextureState(texture);
    RefreshPropertySheet();
}

void GUITexture::SetColor(const ColorRGBAf& color)
{
    m_Color = color;
    RefreshPropertySheet();
}

// Without a texture the old sheet stays.
void GUITexture::RefreshPropertySheet()
{
    Shader* shader = GetGUITextureShader();
    Texture* texture = m_Texture.Get();
    if (texture == nullptr || shader == nullptr || shader->GetRuntimeShader() == nullptr)
        return;
    // The checks above come before this release, so an early return leaves the existing sheet
    // whole.
    if (m_PropertySheet != nullptr)
        m_PropertySheet->Release();
    m_PropertySheet = shader->CreatePropertySheet();
    static const FastPropertyName mainTex("_MainTex");
    // A padded texture is sampled over the part its data fills; anything else over the whole texture.
    const Vector2f padded = GetGUITexturePaddedScale(*texture);
    // For example, 100x64 data in a 128x64 device texture gives padded (0.78125, 1), which is then
    // multiplied by the texture's UV scale.
    m_SheetScale = padded.x != 1 || padded.y != 1
                       ? Vector2f(padded.x * texture->GetUVScaleX(), padded.y * texture->GetUVScaleY())
                       : Vector2f(1, 1);
    const Veltrace::TextureDesc desc = DescribeTexture(*texture);
    m_PropertySheet->SetTextureWithScaleOffset(mainTex.id, &desc, m_SheetScale.x, m_SheetScale.y, 0, 0);
    Veltrace::RuntimeShader& runtime = *shader->GetRuntimeShader();
    // The key is a hash of the sheet's values for the shader's state properties. The passes are
    // prepared under it here, and DrawSelf must give ApplyPass the same key and sheet.
    m_SheetStateKey = int(Veltrace::HashFloatProperties(runtime.stateProperties, m_PropertySheet));
    runtime.PreparePasses(m_SheetStateKey, m_PropertySheet);
}

Texture* GUITexture::GetTexture() const
{
    return m_Texture.Get();
}

void GUITexture::SetBorders(int left, int right, int top, int bottom)
{
    m_LeftBorder = left;
    m_RightBorder = right;
    m_TopBorder = top;
    m_BottomBorder = bottom;
}

// Position and scale are fractions of the camera rect, while the inset is in pixels. With an
// 800x600 camera, position (0.5, 0.5), scale (0.25, 0.5) and inset (10, 20, 30, 40), x is 310 and
// right is 540, y is 170 and top is 510, so the result is (310, 170, 230, 340). A scale of zero
// leaves just the inset's size.
Rectf GUITexture::GetScreenRect(const Rectf& cameraRect)
{
    const Transform* transform = GetGameObject().QueryTransform();
    const Vector3f p = transform != nullptr ? transform->GetPosition() : Vector3f(0, 0, 0);
    const Vector3f s = transform != nullptr ? transform->GetWorldScaleLossy() : Vector3f(1, 1, 1);
    const float w = cameraRect.width, h = cameraRect.height;
    const Rectf& inset = m_PixelInset;
    const float x = w * (p.x - s.x / 2) + inset.x;
    const float right = w * (p.x + s.x / 2) + inset.x + inset.width;
    const float y = h * (p.y - s.y / 2) + inset.y;
    const float top = h * (p.y + s.y / 2) + inset.y + inset.height;
    return {x, y, right - x, top - y};
}

void GUITexture::RenderGUIElement(const Rectf& cameraRect)
{
    Texture* texture = m_Texture.Get();
    if (texture == nullptr || !IsGfxDevice())
        return;
    // Has to be worked out as in CacheTextureState, or the comparison below would rebuild the
    // sheet on every render.
    const int mipLimit = texture->HasMipMap() ? Texture::GetMasterTextureLimit() : 0;
    // The null test also retries an element whose shader was not there at the last refresh.
    if (m_PropertySheet == nullptr || texture->GetDataWidth() != m_CachedWidth ||
        texture->GetDataHeight() != m_CachedHeight || mipLimit != m_CachedMipLimit)
    {
        CacheTextureState(texture);
        RefreshPropertySheet();
    }
    DeviceMatrixScope matrices;
    Matrix4x4f projection;
    // One unit is one pixel, with the origin at the camera rect's corner, which is the space
    // GetScreenRect answers in.
    projection.SetOrtho(0, cameraRect.width, 0, cameraRect.height, -1, 100);
    Matrix4x4f identity;
    identity.SetIdentity();
    GfxDevice& device = *GetGfxDevice();
    device.SetProjectionMatrix(projection);
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    DrawSelf(GetScreenRect(cameraRect));
}

// The texture is used without a null test, so the caller must have made it. The sheet can still be
// null here when the shader is missing, and then nothing is drawn.
void GUITexture::DrawSelf(const Rectf& rect)
{
    Texture* texture = m_Texture.Get();
    Shader* shader = GetGUITextureShader();
    if (shader == nullptr || m_PropertySheet == nullptr)
        return;

    const GUIPixelRect p = SnapGUIRect(rect);
    const float w = float(texture->GetDataWidth()), h = float(texture->GetDataHeight());
    // Columns left to right, rows bottom to top (y up); inner rows on whole pixels.
    const float xs[4] = {p.xMin, p.xMin + float(m_LeftBorder), p.xMax - float(m_RightBorder), p.xMax};
    // Borders are divided by the data size, so a border texel covers one pixel: a border of 16 on
    // a 64 wide texture puts the inner columns at 0.25 and 0.75.
    const float us[4] = {0, float(m_LeftBorder) / w, 1 - float(m_RightBorder) / w, 1};
    const float ys[4] = {p.yMin, std::trunc(p.yMin + float(m_BottomBorder)), std::trunc(p.yMax - float(m_TopBorder)),
                         p.yMax};
    const float vs[4] = {0, float(m_BottomBorder) / h, 1 - float(m_TopBorder) / h, 1};
    // Clamped first, because converting a float outside the byte range is undefined. Adding 0.5
    // rounds to nearest: 0.5 becomes 128.
    const auto channel = [](float v) { return std::uint8_t(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    const ColorRGBA32 color(channel(m_Color.r), channel(m_Color.g), channel(m_Color.b), channel(m_Color.a));
    // Always the nine cells: with zero borders the inner ones are empty.
    const int subShader = shader->GetActiveSubShaderIndex();
    DrawGUIQuadGrid(
        shader->GetPassCount(),
        [&](int pass) { return shader->ApplyPass(subShader, pass, m_SheetStateKey, m_PropertySheet) != nullptr; }, xs,
        us, ys, vs, true, color);
}

} // namespace Orvex
