#pragma once

// A camera's post-processing chain: components that implement
// "OnRenderImage" registered as filters. With filters the camera renders
// into temporary textures; Run then passes the image through each filter in
// component order (opaque-marked ones right after the opaque geometry), the
// last one writing into the camera's real target.

#include <vector>

namespace Orvex
{
class Object;
class RenderTexture;

using ImageFilterCallback = void (*)(Object* object, RenderTexture* source, RenderTexture* destination);

struct ImageFilter
{
    Object* object = nullptr;
    ImageFilterCallback callback = nullptr;
    bool transformsToLDR = false; // "ImageEffectTransformsToLDR"
    bool opaque = false;          // "ImageEffectOpaque"
    int componentIndex = 0;       // position among its game object's components
};

class ImageFilters
{
public:
    ~ImageFilters();

    void Add(const ImageFilter& filter);
    void Remove(Object* object, ImageFilterCallback callback);
    bool HasFilters() const { return !m_Opaque.empty() || !m_Normal.empty(); }
    const std::vector<ImageFilter>& GetNormal() const { return m_Normal; }
    const std::vector<ImageFilter>& GetOpaque() const { return m_Opaque; }

    // Takes the chain's temporaries for this frame (none without filters and forceIntoTexture).
    void Prepare(bool forceIntoTexture, bool hdr, int antiAliasing);
    // The texture the camera renders into, or null for its own target.
    RenderTexture* GetTextureForCamera(bool forceIntoTexture, bool usingTextures) const;
    void Run(RenderTexture* finalTarget, bool forceIntoTexture, bool opaquePass, bool usingTextures, bool hdr);

    RenderTexture* GetFirstTexture() const { return m_FirstTexture; }
    RenderTexture* GetSecondTexture() const { return m_SecondTexture; }
    RenderTexture* GetCurrentTarget() const { return m_CurrentTarget; }

private:
    void ReleaseTextures();

    std::vector<ImageFilter> m_Opaque;
    std::vector<ImageFilter> m_Normal;
    RenderTexture* m_FirstTexture = nullptr;
    RenderTexture* m_SecondTexture = nullptr;
    RenderTexture* m_CurrentTarget = nullptr;
};

// True while a filter callback runs (blits inside it see the chain).
bool IsInsideImageFilter();
// A temporary of the current camera's size (half size when asked), right side up.
RenderTexture* GetImageFilterTexture(bool depth, bool hdr, bool linear, int antiAliasing, bool halfWidth,
                                     bool halfHeight);

} // namespace Orvex
