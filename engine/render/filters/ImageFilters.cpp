/*
 * Keeps a camera's image filters in two sorted lists and passes the rendered image through them.
 * Prepare takes the frame's two textures from the pool, the camera draws, and Run is called for
 * the opaque list and then for the normal one. Between filters the image moves back and forth
 * between pooled textures. The opaque run leaves both member textures in place for the normal run,
 * which returns them. g_Chain is shared by all cameras and tells other code whether a callback is
 * running.
 */
#include "engine/render/filters/ImageFilters.h"

#include "engine/base/Log.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/TemporaryRenderTexturePool.h"
#include "engine/render/filters/GraphicsBlit.h"
#include "engine/shaders/ColorSpace.h"

#include <algorithm>

namespace Orvex
{
namespace
{
struct ChainState
{
    bool inside = false;
    RenderTexture* source = nullptr;
    RenderTexture* finalTarget = nullptr;
};
ChainState g_Chain;

bool DeviceSupportsRenderTextures()
{
    return IsGfxDevice() && GetGraphicsCaps().hasRenderToTexture;
}

// Accepts null and a missing pool, so cleanup can call it without checking.
void ReleaseTemporary(RenderTexture* rt)
{
    if (rt != nullptr)
    {
        if (TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool())
            pool->Release(rt);
    }
}

// Walks back from the end past larger indices, so equal ones keep the order they were added in: 2
// added to 1, 3 lands between them, and a second 3 goes after the first.
void Insert(std::vector<ImageFilter>& list, const ImageFilter& filter)
{
    auto it = list.end();
    while (it != list.begin() && (it - 1)->componentIndex > filter.componentIndex)
        --it;
    list.insert(it, filter);
}
} // namespace

bool IsInsideImageFilter()
{
    return g_Chain.inside;
}

// Reads the device without a check, so callers must make sure there is one, as Prepare does. The
// result is null when there is no pool.
RenderTexture* GetImageFilterTexture(bool depth, bool hdr, bool linear, int antiAliasing, bool halfWidth,
                                     bool halfHeight)
{
    TemporaryRenderTexturePool* pool = GetTemporaryRenderTexturePool();
    if (pool == nullptr)
        return nullptr;
    GfxDevice& device = *GetGfxDevice();
    const int format = hdr ? device.GetDefaultHDRRTFormat() : device.GetDefaultRTFormat();
    const int readWrite = (linear && !hdr) ? 2 : 1;
    // Depth is given as a stored format, not as bits: 2 is the one deeper than 16 bits. -1 asks
    // for the camera's size, -2 for half of it, separately for width and height.
    RenderTexture* rt = pool->GetTemporary(halfWidth ? -2 : -1, halfHeight ? -2 : -1, depth ? 2 : 0, format, 0,
                                           readWrite, antiAliasing);
    if (rt != nullptr)
        rt->CorrectVerticalTexelSize(true);
    return rt;
}

ImageFilters::~ImageFilters()
{
    ReleaseTextures();
}

void ImageFilters::Add(const ImageFilter& filter)
{
    Insert(filter.opaque ? m_Opaque : m_Normal, filter);
}

// Both lists are searched, so the caller need not know which one holds the filter; a filter added
// twice loses both records.
void ImageFilters::Remove(Object* object, ImageFilterCallback callback)
{
    for (auto* list : {&m_Opaque, &m_Normal})
        std::erase_if(*list, [&](const ImageFilter& f) { return f.object == object && f.callback == callback; });
}

void ImageFilters::Prepare(bool forceIntoTexture, bool hdr, int antiAliasing)
{
    if (!HasFilters() && !forceIntoTexture)
        return;
    if (!DeviceSupportsRenderTextures())
    {
        static bool logged = false;
        if (!logged)
            ErrorString("can't use image filters (npot-RT are not supported or RT are disabled completely)");
        logged = true;
        return;
    }
    // Textures still held from an earlier Prepare go back first, since the assignments below would
    // otherwise lose them.
    ReleaseTextures();
    const bool linear = GetActiveColorSpace() == kColorSpaceLinear;
    m_FirstTexture = GetImageFilterTexture(true, hdr, linear, antiAliasing, false, false);
    bool opaqueToLDR = false;
    // The second texture takes the opaque filters' result, so a single opaque filter that outputs
    // LDR is enough to make it LDR. It also has no depth, unlike the first, which receives the
    // geometry.
    for (const ImageFilter& filter : m_Opaque)
        opaqueToLDR = opaqueToLDR || filter.transformsToLDR;
    m_SecondTexture = GetImageFilterTexture(false, hdr && !opaqueToLDR, linear, antiAliasing, false, false);
}

RenderTexture* ImageFilters::GetTextureForCamera(bool forceIntoTexture, bool usingTextures) const
{
    // For a non-empty opaque list this is the same condition under which Run sends the opaque
    // result to the second texture, so the normal pass reads what the opaque pass wrote. Both must
    // change together and be given the same flags.
    if (!m_Opaque.empty() && (!m_Normal.empty() || forceIntoTexture) && (forceIntoTexture || !usingTextures))
        return m_SecondTexture;
    return m_FirstTexture;
}

void ImageFilters::Run(RenderTexture* finalTarget, bool forceIntoTexture, bool opaquePass, bool usingTextures, bool hdr)
{
    if (!DeviceSupportsRenderTextures())
        return;
    GfxDevice& device = *GetGfxDevice();
    // Scripts may enable, disable or destroy filters from inside a callback: the chain walks a copy and
    // skips the records that have left the list since.
    const std::vector<ImageFilter>& live = opaquePass ? m_Opaque : m_Normal;
    const std::vector<ImageFilter> list = live;
    const auto stillListed = [&live](const ImageFilter& filter)
    {
        return std::any_of(live.begin(), live.end(),
                           [&filter](const ImageFilter& other)
                           { return other.object == filter.object && other.callback == filter.callback; });
    };
    m_CurrentTarget = RenderTexture::GetActive();
    RenderTexture* source;
    if (opaquePass)
    {
        source = m_FirstTexture;
        if (forceIntoTexture || (!m_Normal.empty() && !usingTextures))
            finalTarget = m_SecondTexture;
    }
    else
        source = GetTextureForCamera(forceIntoTexture, usingTextures);

    // Saved and restored because a callback may render another camera, whose own Run overwrites
    // this state.
    const ChainState saved = g_Chain;
    g_Chain.source = source;
    g_Chain.finalTarget = finalTarget;

    std::vector<RenderTexture*> taken;
    RenderTexture* spare = nullptr;
    bool chainHDR = hdr;
    bool ran = false;
    for (size_t i = 0; i < list.size(); ++i)
    {
        const ImageFilter& filter = list[i];
        if (!stillListed(filter))
            continue;
        ran = true;
        RenderTexture* destination;
        // Records no longer listed do not count, so the last filter still listed gets the final
        // target even when removed ones follow it in the copy.
        if (std::none_of(list.begin() + i + 1, list.end(), stillListed))
            destination = finalTarget;
        else
        {
            // From HDR to LDR the spare has the wrong format, so it is dropped and an LDR one
            // taken. It stays in `taken` if it came from the pool here, so it is still released.
            if (filter.transformsToLDR && chainHDR)
            {
                spare = nullptr;
                chainHDR = false;
            }
            if (spare == nullptr)
            {
                spare =
                    GetImageFilterTexture(false, chainHDR, GetActiveColorSpace() == kColorSpaceLinear, 1, false, false);
                taken.push_back(spare);
            }
            destination = spare;
        }
        // The old contents of a texture target are given up, so a filter must not rely on them;
        // the back buffer is left out.
        if (destination != nullptr && destination->GetColorSurface() != nullptr &&
            !destination->GetColorSurface()->backBuffer)
            device.DiscardContents(destination->GetColorSurface());
        g_Chain.inside = true;
        filter.callback(filter.object, source, destination);
        g_Chain.inside = false;
        RenderTexture* previous = source;
        source = destination;
        g_Chain.source = source;
        // The callback may have changed the orientation of its source, which can become the next
        // destination.
        if (previous != nullptr)
            previous->CorrectVerticalTexelSize(true);
        // After the switch to LDR an HDR source has no further use and returns to the pool at
        // once; removing it from `taken` prevents a second release. Otherwise the source becomes
        // the spare: three plain filters go first texture to T, T to first texture, first texture
        // to final target, with one extra temporary.
        if (filter.transformsToLDR && hdr && previous != m_FirstTexture && previous != m_SecondTexture)
        {
            std::erase(taken, previous);
            ReleaseTemporary(previous);
            spare = nullptr;
        }
        else
            spare = previous;
    }
    // If no filter ran but the camera was forced into a texture, a plain blit brings the image to
    // its target.
    if (ran)
        m_CurrentTarget = finalTarget;
    else if (!opaquePass && forceIntoTexture)
    {
        Graphics::Blit(source, finalTarget);
        m_CurrentTarget = finalTarget;
    }
    for (RenderTexture* rt : taken)
    {
        if (rt != m_FirstTexture && rt != m_SecondTexture)
            ReleaseTemporary(rt);
    }
    if (!opaquePass)
    {
        // The second texture returns to the pool next, so the current target must not go on
        // pointing to it.
        if (m_CurrentTarget == m_SecondTexture)
            m_CurrentTarget = nullptr;
        ReleaseTextures();
    }
    // Setting a target from a script callback can turn sRGB writing on; later draws start with it
    // off.
    device.SetSRGBWrite(false);
    g_Chain = saved;
}

void ImageFilters::ReleaseTextures()
{
    ReleaseTemporary(m_FirstTexture);
    ReleaseTemporary(m_SecondTexture);
    m_FirstTexture = nullptr;
    m_SecondTexture = nullptr;
}

} // namespace Orvex
