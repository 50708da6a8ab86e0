/*
 * Hands out render textures for short use and takes them back, tracking them by instance ID in a
 * list of released ones, a set of those in use and a set of those marked as kept. A request first
 * searches the released list for an exact match and makes a new texture only when none fits.
 * Release moves a texture back to the list with the current frame number, and GarbageCollect
 * advances that number and destroys what has waited too long. ReleaseAll destroys everything,
 * including textures still in use.
 */
#include "engine/render/TemporaryRenderTexturePool.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/textures/TextureFormat.h"

#include <cstdio>

namespace Orvex
{
namespace
{
TemporaryRenderTexturePool* g_Pool = nullptr;

// The pool stores IDs, not pointers, so a texture destroyed elsewhere shows up here as null
// instead of as a dangling pointer.
RenderTexture* Lookup(int instanceID)
{
    Object* object = InstanceIDToObjectNoLoad(instanceID);
    return object != nullptr && object->IsDerivedFrom(kRenderTextureClassID) ? static_cast<RenderTexture*>(object)
                                                                             : nullptr;
}

int DefaultFormat(bool hdr)
{
    if (!IsGfxDevice())
        return hdr ? kRTFormatARGBHalf : kRTFormatARGB32;
    return hdr ? GetGfxDevice()->GetDefaultHDRRTFormat() : GetGfxDevice()->GetDefaultRTFormat();
}

void Destroy(int instanceID)
{
    if (RenderTexture* rt = Lookup(instanceID))
        DestroySingleObject(rt);
}
} // namespace

RenderTexture* TemporaryRenderTexturePool::GetTemporary(int width, int height, int depthFormat, int colorFormat,
                                                        int flags, int readWrite, int antiAliasing)
{
    if (colorFormat == kRTFormatDefault)
        colorFormat = DefaultFormat(false);
    if (colorFormat == kRTFormatDefaultHDR)
        colorFormat = DefaultFormat(true);
    // Only readWrite 1 turns conversion off by itself; 0 and 2 act alike. Outside linear colour
    // space, or with the default HDR format, the result is false whatever was asked.
    const bool sRGB =
        readWrite != 1 && GetActiveColorSpace() == kColorSpaceLinear && colorFormat != DefaultFormat(true);
    const bool cube = (flags & kTempRTCube) != 0;
    const int dimension = cube ? kTexDimCube : kTexDim2D;
    if (width <= 0 || height <= 0)
    {
        if (cube)
            return nullptr;
        Camera* camera = GetRenderManager().GetCurrentCamera();
        if (camera == nullptr)
            return nullptr;
        // With a 1920x1080 camera rect, -2 by -2 gives 960x540, while 0 takes the full side.
        const RectInt rect = RectfToRectInt(camera->GetPixelRect());
        width = width < 0 ? rect.width / -width : rect.width;
        height = height < 0 ? rect.height / -height : rect.height;
    }
    if (cube && (!IsPowerOfTwo(width) || width != height))
        return nullptr;
    if (antiAliasing < 1 || antiAliasing > 8 || !IsPowerOfTwo(antiAliasing))
        return nullptr;
    const bool depthSurfaceFlag = (flags & kTempRTDepthSurfaceFlag) != 0;
    const bool forScript = (flags & kTempRTForScript) != 0;
    const bool kept = (flags & kTempRTKeptWhenUnused) != 0;
    const auto handOut = [this, kept](RenderTexture* rt)
    {
        // The kept mark follows the latest request, so a texture once kept loses it when it is
        // reused without the flag.
        m_InUse.insert(rt->GetInstanceID());
        if (kept)
            m_Kept.insert(rt->GetInstanceID());
        else
            m_Kept.erase(rt->GetInstanceID());
        return rt;
    };

    for (auto it = m_Free.begin(); it != m_Free.end(); ++it)
    {
        // Entries whose texture is gone are passed over here and stay listed until a later cleanup
        // removes them.
        RenderTexture* rt = Lookup(it->instanceID);
        if (rt == nullptr || rt->GetDepthFormat() != depthFormat || rt->GetColorFormat() != colorFormat ||
            rt->GetDimension() != dimension || rt->GetSRGBReadWrite() != sRGB ||
            rt->GetAntiAliasing() != antiAliasing || rt->GetDepthSurfaceFlag() != depthSurfaceFlag ||
            rt->GetWidth() != width || rt->GetHeight() != height)
            continue;
        m_Free.erase(it);
        // The previous user may have changed the sampling settings, and they are not part of the
        // match, so they are reset before reuse.
        rt->GetSettings() = GLTextureSettings{};
        rt->GetSettings().wrapMode = kTexWrapClamp;
        rt->GetSettings().aniso = 0;
        rt->ApplySettings();
        rt->SetCreatedFromScript(forScript);
        if (forScript)
            rt->DiscardContents();
        return handOut(rt);
    }

    // A kept texture that did not fit is not wanted any more.
    if (kept)
        DestroyFreeKept();
    ++m_CreatedCount;
    RenderTexture* rt = ProduceObject<RenderTexture>(kMemTexture);
    rt->Reset();
    rt->SetHideFlags(4);
    char name[32];
    std::snprintf(name, sizeof(name), "TempBuffer %d", m_CreatedCount);
    rt->SetName(name);
    rt->SetWidth(width);
    rt->SetHeight(height);
    rt->SetColorFormat(colorFormat);
    rt->SetDepthFormat(depthFormat);
    rt->SetDimension(dimension);
    rt->SetSRGBReadWrite(sRGB);
    rt->SetAntiAliasing(antiAliasing);
    rt->SetDepthSurfaceFlag(depthSurfaceFlag);
    rt->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return handOut(rt);
}

void TemporaryRenderTexturePool::DestroyFreeKept()
{
    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        // The erase both tests the mark and removes it. Kept textures still in use are not in the
        // free list, so they keep their mark.
        if (m_Kept.erase(it->instanceID) == 0)
        {
            ++it;
            continue;
        }
        Destroy(it->instanceID);
        it = m_Free.erase(it);
    }
}

void TemporaryRenderTexturePool::Release(RenderTexture* rt)
{
    if (rt == nullptr)
        return;
    // A second release of the same texture also fails here, which keeps one texture from being
    // listed twice and handed to two users.
    if (m_InUse.erase(rt->GetInstanceID()) == 0)
    {
        ErrorStringObject("Attempting to release RenderTexture that were not gotten as a temp buffer",
                          rt->GetInstanceID());
        return;
    }
    m_Free.push_back(FreeEntry{m_Frame, rt->GetInstanceID()});
}

void TemporaryRenderTexturePool::GarbageCollect(int maxAge)
{
    ++m_Frame;
    for (auto it = m_Free.begin(); it != m_Free.end();)
    {
        // With maxAge 15, a texture released at frame 10 survives the call that reaches frame 25
        // and goes at frame 26.
        const int age = m_Frame - it->frame;
        // A kept one waits unless something else destroyed it.
        const bool waits = m_Kept.count(it->instanceID) != 0 && Lookup(it->instanceID) != nullptr;
        if ((age > maxAge || age < 0) && !waits)
        {
            m_Kept.erase(it->instanceID);
            Destroy(it->instanceID);
            it = m_Free.erase(it);
        }
        else
        {
            ++it;
        }
    }
}

void TemporaryRenderTexturePool::ReleaseAll()
{
    // A moved-from container has an unspecified state, so each member is cleared explicitly before
    // its textures are destroyed.
    const std::set<int32_t> inUse = std::move(m_InUse);
    m_InUse.clear();
    m_Kept.clear();
    for (int id : inUse)
        Destroy(id);
    const std::list<FreeEntry> free = std::move(m_Free);
    m_Free.clear();
    for (const FreeEntry& entry : free)
        Destroy(entry.instanceID);
}

void CreateTemporaryRenderTexturePool()
{
    if (g_Pool == nullptr)
        g_Pool = new TemporaryRenderTexturePool();
}

void DestroyTemporaryRenderTexturePool()
{
    // This frees only the ID containers; ReleaseAll is what destroys the textures.
    delete g_Pool;
    g_Pool = nullptr;
}

TemporaryRenderTexturePool* GetTemporaryRenderTexturePool()
{
    return g_Pool;
}

} // namespace Orvex
