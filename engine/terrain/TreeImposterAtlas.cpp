/*
 * Draws every tree prototype into its own strip of one render texture, using a hidden camera that
 * copies the viewing camera's pitch and heading. The constructor fixes the strip layout from the
 * prototype aspects, then makes the texture and the camera. Each update compares the new angles
 * with the cached ones and, if they differ enough, clears the whole texture once and draws the
 * strips over it one by one. The free functions hold the arithmetic and need no graphics objects.
 */
#include "engine/terrain/TerrainClassIDs.h"
#include "engine/terrain/TreeImposterAtlas.h"

#include "engine/base/math/QuaternionMath.h"
#include "engine/core/scene/AddComponent.h"
#include "engine/core/scene/DestroyRules.h"
#include "engine/core/scene/GameObject.h"
#include "engine/core/scene/Transform.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshDrawing.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderTexture.h"
#include "engine/shaders/ColorSpace.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/terrain/TreeDatabase.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace Orvex
{
namespace
{
constexpr int kClearSolidColorFlag = 2;
constexpr int kClearNothingFlag = 4;
constexpr int kImposterRenderFlags = 10; // set the render target, keep what the render set up
constexpr float kTurnThreshold = 0.00174533f;
constexpr float kPi = 3.14159265f;

// Brings an angle into (-pi, pi]. fmod keeps the sign and leaves less than a full turn, so one
// correction is enough.
float WrapAngle(float a)
{
    a = std::fmod(a, 2 * kPi);
    if (a > kPi)
        a -= 2 * kPi;
    else if (a <= -kPi)
        a += 2 * kPi;
    return a;
}
} // namespace

// Each strip asks for 256 texels times its aspect, capped at 1, plus one. The total goes to the
// nearer power of two, the upper one on a tie, and is capped at kImposterMaxWidth. Aspects 0.5 and
// 0.5 give 258, which is 2 above 256 and 254 below 512, so the width is 256. No aspects give width
// 0 and no rectangles.
void LayoutImposterStrips(const std::vector<float>& aspects, int& width, std::vector<Rectf>& rects)
{
    float sum = 0.0f;
    for (float aspect : aspects)
        sum += kImposterStripHeight * std::min(aspect, 1.0f) + 1.0f;
    const unsigned total = static_cast<unsigned>(sum + 0.5f);
    unsigned p = 0;
    if (total > 0)
    {
        p = 1;
        while (p < total)
            p <<= 1;
    }
    width = static_cast<int>(p != 0 && total - p / 2 < p - total ? p / 2 : p);
    width = std::min(width, kImposterMaxWidth);
    rects.clear();
    const float e = width > 0 ? 1.0f / static_cast<float>(width) : 0.0f;
    float s = 0.0f;
    for (float aspect : aspects)
    {
        const float l = kImposterStripHeight * std::min(aspect, 1.0f) / sum;
        // Strips share the texture in proportion, and each is inset by one texel on both sides so
        // that filtering does not pick up its neighbour. In a 256 texel texture, a strip with a
        // 0.496 share at the left edge covers about 0.004 to 0.492.
        rects.push_back(Rectf{s + e, 0.0f, l - 2 * e, 1.0f});
        s += l;
    }
}

void ImposterPitchParameters(float pitch, float& term, float& fade)
{
    float g = pitch * 180.0f / kPi;
    // A downward or upward tilt may arrive as a full-circle angle: 350 degrees becomes -10, which
    // the absolute values below treat like 10.
    if (g > 90.0f)
        g -= 360.0f;
    term = 1.0f - std::cos(g * kPi / 180.0f);
    fade = 0.0f;
    if (std::fabs(g) >= 40.0f)
    {
        // Smoothstep from 40 to 90 degrees: at 65, k is 0.5 and the fade 0.5. Below about 50
        // degrees the 0.1 floor takes over.
        const float k = std::clamp((std::fabs(g) - 40.0f) / 50.0f, 0.0f, 1.0f);
        fade = 3 * k * k - 2 * k * k * k;
    }
    fade = std::max(fade, 0.1f);
}

bool ImposterViewChanged(float cachedPitch, float cachedHeading, float pitch, float heading)
{
    // The cache starts at infinity, and this test turns that into a first render. Without it the
    // differences would become NaN, both comparisons would be false and nothing would be drawn.
    if (!std::isfinite(cachedPitch) || !std::isfinite(cachedHeading))
        return true;
    // Wrapping makes 359.97 and 0.02 degrees differ by 0.05, not by almost a full turn.
    return std::fabs(WrapAngle(pitch - cachedPitch)) >= kTurnThreshold ||
           std::fabs(WrapAngle(heading - cachedHeading)) >= kTurnThreshold;
}

TreeImposterAtlas::TreeImposterAtlas(TreeDatabase& trees)
    : m_Trees(trees), m_Pitch(std::numeric_limits<float>::infinity()),
      m_Heading(std::numeric_limits<float>::infinity())
{
    std::vector<float> aspects;
    for (const auto& prototype : trees.GetPrototypeData())
        aspects.push_back(prototype->aspect);
    // The layout must come before CreateTexture, which reads m_Width. Rectangles and width are not
    // computed again later, so changed prototypes need a new atlas.
    LayoutImposterStrips(aspects, m_Width, m_Rects);
    m_Texture = CreateTexture();
    GameObject& object = CreateGameObjectWithHideFlags("Imposter Camera", true, kTerrainOwnedHideFlags, "Camera",
                                                       nullptr);
    m_CameraObject = &object;
    m_Camera = object.QueryComponent<Camera>();
    if (m_Camera == nullptr)
        return;
    m_Camera->SetHideFlags(kTerrainOwnedHideFlags);
    if (m_Texture != nullptr)
        m_Camera->SetTargetTextureID(m_Texture->GetInstanceID());
    m_Camera->SetClearFlags(kClearSolidColorFlag);
    m_Camera->SetBackgroundColor(ColorRGBAf{0.2f, 0.2f, 0.2f, 0.0f});
    m_Camera->SetOrthographic(true);
    // An empty culling mask keeps scene objects out of the strips, as the trees are drawn by hand.
    // The camera is disabled so that it renders just when UpdateImposters asks.
    m_Camera->SetCullingMask(0);
    m_Camera->SetEnabled(false);
}

TreeImposterAtlas::~TreeImposterAtlas()
{
    // The camera goes first because it still targets the texture.
    if (m_CameraObject != nullptr)
        DestroyObjectHighLevel(m_CameraObject);
    if (m_Texture != nullptr)
        DestroySingleObject(m_Texture);
}

RenderTexture* TreeImposterAtlas::CreateTexture()
{
    RenderTexture* texture = ProduceObject<RenderTexture>();
    if (texture == nullptr)
        return nullptr;
    texture->Reset();
    texture->SetHideFlags(kTerrainDontSaveHideFlags);
    texture->SetName("Tree Imposter Texture");
    texture->SetWidth(m_Width);
    texture->SetHeight(kImposterStripHeight);
    texture->SetColorFormat(0);
    texture->SetDepthFormat(1);
    texture->SetSRGBReadWrite(GetActiveColorSpace() == kColorSpaceLinear);
    texture->SetMipMap(false);
    texture->AwakeAfterLoad(kAwakeCreatedOrCloned);
    return texture;
}

bool TreeImposterAtlas::UpdateImposters(Camera& camera)
{
    if (m_Camera == nullptr || m_Texture == nullptr || m_Width == 0)
        return false;
    bool replaced = false;
    const bool linear = GetActiveColorSpace() == kColorSpaceLinear;
    // The sRGB flag is set when the texture is made, so a change of colour space needs a new one.
    // The camera is pointed at the replacement before the old texture is destroyed, and the true
    // result tells the caller that its texture pointer is stale.
    if (m_Texture->GetSRGBReadWrite() != linear)
    {
        RenderTexture* old = m_Texture;
        m_Texture = CreateTexture();
        m_Camera->SetTargetTextureID(m_Texture != nullptr ? m_Texture->GetInstanceID() : 0);
        DestroySingleObject(old);
        replaced = true;
        if (m_Texture == nullptr)
            return true;
    }
    Vector3f euler;
    const Transform* viewing = camera.QueryTransform();
    if (viewing == nullptr || !QuaternionToEuler(euler, viewing->GetRotation()))
        return replaced;
    const float pitch = euler.x, heading = euler.y;
    // A texture that is not created yet is filled even if the camera has not turned.
    if (m_Texture->IsCreated() && !ImposterViewChanged(m_Pitch, m_Heading, pitch, heading))
        return replaced;
    m_Pitch = pitch;
    m_Heading = heading;
    Transform* transform = m_Camera->QueryTransform();
    // Radians become degrees here, and roll is dropped, so rolling the viewing camera does not
    // tilt the pictures.
    transform->SetLocalEulerAngles(Vector3f(pitch * 57.295776f, heading * 57.295776f, 0.0f));
    m_ViewMatrix = m_Camera->GetWorldToCameraMatrix();
    Camera* current = GetRenderManager().GetCurrentCamera();
    m_Camera->SetNormalizedViewportRect(Rectf{0, 0, 1, 1});
    m_Camera->SetClearFlags(kClearSolidColorFlag);
    // With the full viewport, this render clears all strips and the gaps between them; it must
    // precede the loop, whose renders clear nothing.
    m_Camera->StandaloneRender(kImposterRenderFlags, nullptr, "");
    for (int i = 0; i < static_cast<int>(m_Rects.size()); ++i)
        RenderPrototype(i);
    GetRenderManager().SetCurrentCamera(current);
    ++m_RenderCount;
    return replaced;
}

void TreeImposterAtlas::RenderPrototype(int index)
{
    const auto& prototypes = m_Trees.GetPrototypeData();
    if (index >= static_cast<int>(prototypes.size()))
        return;
    const TreePrototypeData& data = *prototypes[index];
    Mesh* mesh = data.mesh.Get();
    if (data.billboardMaterials.empty() || mesh == nullptr)
        return;
    Transform* transform = m_Camera->QueryTransform();
    // Starts at the tree's vertical middle, then backs away along the view direction set by
    // UpdateImposters. With top 9, height 10 and width 6, that is y = 4 and 32 units back. The
    // projection is orthographic, so the distance does not change the picture's size.
    transform->SetPosition(Vector3f(0, data.top - data.height / 2, 0));
    transform->SetPosition(transform->GetPosition() + transform->TransformDirection(
                                                          Vector3f(0, 0, -2 * (data.height + data.width))));
    m_Camera->SetClearFlags(kClearNothingFlag);
    m_Camera->SetNormalizedViewportRect(m_Rects[index]);
    m_Camera->SetAspect(std::min(data.aspect, 1.0f));
    // The view is as tall as the larger dimension, so the tree fits either way: 10 high and 6 wide
    // gives a 10 by 6 view, 10 high and 12 wide gives 12 by 12.
    m_Camera->SetOrthographicSize(0.5f * std::max(data.height, data.width));
    // Draws no objects itself; it sets up the target, viewport and matrices that the direct mesh
    // draws below rely on.
    m_Camera->StandaloneRender(kImposterRenderFlags, nullptr, "");
    static const FastPropertyName color("_Color"), halfOverCutoff("_HalfOverCutoff"), bend("_TerrainEngineBendTree");
    Matrix4x4f identity;
    identity.SetIdentity();
    for (size_t j = 0; j < data.billboardMaterials.size(); ++j)
    {
        Material* material = data.billboardMaterials[j];
        if (material == nullptr)
            continue;
        material->SetColor(color, data.colors[j]);
        material->SetFloat(halfOverCutoff, data.inverseAlphaCutoff[j]);
        // An identity bend matrix leaves the tree unbent in its picture.
        material->SetMatrix(bend, identity.GetPtr());
        // Material j draws submesh j; a pass that yields no channels is skipped.
        for (int pass = 0; pass < material->GetPassCount(); ++pass)
            if (const ChannelAssigns* channels = material->SetPass(pass))
                DrawMeshNowWithMatrix(*channels, *mesh, identity, static_cast<int>(j));
    }
}

} // namespace Orvex
