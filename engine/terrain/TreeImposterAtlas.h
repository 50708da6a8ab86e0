#pragma once

// The pictures distant trees are drawn with: every tree prototype rendered,
// from the viewing camera's pitch and heading, into one vertical strip of a
// shared render texture. The strips are rendered again only when the camera
// has turned by a tenth of a degree or more.

#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Rect.h"

#include <vector>

namespace Orvex
{
class Camera;
class GameObject;
class RenderTexture;
class TreeDatabase;

constexpr int kImposterStripHeight = 256;
constexpr int kImposterMaxWidth = 2048;

// Texture width and strip rectangles for prototypes of the given aspects.
void LayoutImposterStrips(const std::vector<float>& aspects, int& width, std::vector<Rectf>& rects);
// The pitch term and pitch fade the billboard shader reads, from a pitch in radians.
void ImposterPitchParameters(float pitch, float& term, float& fade);
// Whether a camera at (pitch, heading) needs the strips rendered again.
bool ImposterViewChanged(float cachedPitch, float cachedHeading, float pitch, float heading);

class TreeImposterAtlas
{
public:
    explicit TreeImposterAtlas(TreeDatabase& trees);
    ~TreeImposterAtlas();
    TreeImposterAtlas(const TreeImposterAtlas&) = delete;
    TreeImposterAtlas& operator=(const TreeImposterAtlas&) = delete;

    // Renders the strips again when the camera turned; true when the texture was replaced.
    bool UpdateImposters(Camera& camera);
    void PitchParameters(float& term, float& fade) const { ImposterPitchParameters(m_Pitch, term, fade); }

    RenderTexture* GetTexture() const { return m_Texture; }
    const std::vector<Rectf>& GetRects() const { return m_Rects; }
    const Matrix4x4f& GetViewMatrix() const { return m_ViewMatrix; }
    int GetWidth() const { return m_Width; }
    int GetRenderCount() const { return m_RenderCount; }

private:
    RenderTexture* CreateTexture();
    void RenderPrototype(int index);

    TreeDatabase& m_Trees;
    std::vector<Rectf> m_Rects;
    GameObject* m_CameraObject = nullptr;
    Camera* m_Camera = nullptr;
    RenderTexture* m_Texture = nullptr;
    float m_Pitch;
    float m_Heading;
    int m_Width = 0;
    int m_RenderCount = 0;
    Matrix4x4f m_ViewMatrix;
};

} // namespace Orvex
