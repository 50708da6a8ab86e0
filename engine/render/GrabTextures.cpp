/*
 * Copies the current camera's picture into pooled render textures and publishes each as a global
 * shader texture with a matching projection. A static registry remembers the textures taken: one
 * slot for the unnamed grab, replaced at each use, and a list of named ones, whose first grab is
 * reused until the registry is emptied. ReleaseGrabTextures therefore has to run between cameras,
 * or a later camera would read an earlier one's image. When the pool itself goes away,
 * ForgetGrabTextures drops the pointers instead.
 */
#include "engine/render/GrabTextures.h"

#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/shaders/veltrace/PropertySheet.h"

#include <utility>
#include <vector>

namespace Orvex
{
namespace
{
struct GrabRegistry
{
    RenderTexture* defaultTexture = nullptr;
    // Property name id and texture; each id occurs once, because ApplyGrabPass adds an entry only
    // after its search finds none.
    std::vector<std::pair<int, RenderTexture*>> named;
};

GrabRegistry& Registry()
{
    static GrabRegistry registry;
    return registry;
}

void Release(RenderTexture* texture)
{
    if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool(); pool != nullptr && texture != nullptr)
        pool->Release(texture);
}

// Clip space to texture space: x and z from [-1, 1] to [0, 1]; y the same way up when grabbed rows start at
// the bottom as on screen (OpenGL conventions), else flipped.
Matrix4x4f ScreenTextureMatrix(const GfxDevice& device)
{
    Matrix4x4f s;
    s.SetIdentity();
    s.Get(0, 0) = 0.5f;
    // A clip y of 1 gives 0.5 * 1 + 0.5 = 1 with the positive factor and 0 with the negative one.
    s.Get(1, 1) = (device.GetInvertProjectionMatrix() || device.UsesOpenGLTextureCoords()) ? 0.5f : -0.5f;
    s.Get(2, 2) = 0.5f;
    // The offsets sit in the w column, so they are scaled by w and still come out as 0.5 after the
    // perspective divide.
    s.Get(0, 3) = s.Get(1, 3) = s.Get(2, 3) = 0.5f;
    return s;
}

RenderTexture* TakeGrabTexture(Camera& camera, int width, int height)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    RenderTexture* texture = pool->GetTemporary(width, height, kDepthFormat24,
                                                camera.GetHDR() ? kRTFormatDefaultHDR : kRTFormatDefault, 0, 0, 1);
    // A texture whose creation fails goes back to the pool here, as the caller gets null and could
    // not return it.
    if (texture != nullptr && !texture->IsCreated() && !texture->Create())
    {
        pool->Release(texture);
        return nullptr;
    }
    return texture;
}
} // namespace

void ApplyGrabPass(int textureNameID)
{
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (camera == nullptr || !IsGfxDevice())
        return;
    // What the camera draws into: the active render texture whole, or its rectangle of the screen.
    RectInt area{0, 0, 0, 0};
    if (RenderTexture* active = RenderTexture::GetActive())
        area = RectInt{0, 0, active->GetWidth(), active->GetHeight()};
    else
    {
        const Rectf rect = camera->GetPixelRect();
        // Adding 0.5 before the cast rounds to the nearest pixel: 99.6 becomes 100, 99.4 becomes
        // 99.
        area = RectInt{static_cast<int>(rect.x + 0.5f), static_cast<int>(rect.y + 0.5f),
                       static_cast<int>(rect.width + 0.5f), static_cast<int>(rect.height + 0.5f)};
    }
    if (area.width <= 0 || area.height <= 0)
        return;

    GrabRegistry& registry = Registry();
    RenderTexture* texture = nullptr;
    bool grab = true;
    int name = textureNameID;
    if (textureNameID == -1)
    {
        name = FastPropertyName("_GrabTexture").id;
        // The previous unnamed texture goes back before a new one is taken, so at most one is held
        // at a time.
        Release(registry.defaultTexture);
        registry.defaultTexture = texture = TakeGrabTexture(*camera, area.width, area.height);
    }
    else
    {
        for (const auto& [entryName, entryTexture] : registry.named)
        {
            if (entryName == textureNameID)
            {
                texture = entryTexture;
                // The copy made by the earlier pass is kept; the global texture and its matrix are
                // still set again below.
                grab = false;
            }
        }
        if (texture == nullptr)
        {
            texture = TakeGrabTexture(*camera, area.width, area.height);
            if (texture != nullptr)
                registry.named.emplace_back(textureNameID, texture);
        }
    }
    if (texture == nullptr)
        return;
    if (grab)
        GetGfxDevice()->GrabIntoRenderTexture(texture->GetColorSurface(), area.x, area.y, area.width, area.height);
    const Veltrace::TextureDesc desc = DescribeTexture(*texture);
    Veltrace::PropertySheet& global = Veltrace::GetGlobalPropertySheet();
    global.SetTextureWithScaleOffset(name, &desc, 1, 1, 0, 0);
    // Passes without programs sample it at the screen position of what they draw (eye-linear texgen).
    const Matrix4x4f projected = ScreenTextureMatrix(*GetGfxDevice()) * camera->GetProjectionMatrix();
    global.SetTextureTransform(name, projected.GetPtr(), kTexGenEyeLinear);
}

void ReleaseGrabTextures()
{
    GrabRegistry& registry = Registry();
    Release(registry.defaultTexture);
    registry.defaultTexture = nullptr;
    for (const auto& entry : registry.named)
        Release(entry.second);
    registry.named.clear();
}

void ForgetGrabTextures()
{
    Registry().defaultTexture = nullptr;
    Registry().named.clear();
}

int GetGrabTextureCount()
{
    const GrabRegistry& registry = Registry();
    return static_cast<int>(registry.named.size()) + (registry.defaultTexture != nullptr ? 1 : 0);
}

} // namespace Orvex
