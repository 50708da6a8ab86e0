/*
 * Keeps one slot per placed flare and a parallel brightness array per camera, and turns the
 * visible flares into textured quads. The owner of a flare takes a slot with AddFlare, fills it
 * with UpdateFlare and gives it back with RemoveFlare; AddCamera has to run before a camera fades
 * or draws anything. RenderFlares first steps the current camera's fades, then draws one batch per
 * flare from the brightness just computed. A slot number indexes m_Flares and each camera's array
 * alike, so they grow together and never shrink.
 */
#include "engine/render/lighting/FlareManager.h"

#include "engine/core/GlobalModeFlag.h"
#include "engine/core/object/Object.h"
#include "engine/gfx/DynamicVBO.h"
#include "engine/gfx/GfxDevice.h"
#include "engine/gfx/VertexData.h"
#include "engine/player/InstalledInterfaces.h"
#include "engine/player/TimeManager.h"
#include "engine/render/Camera.h"
#include "engine/render/DeviceMatrices.h"
#include "engine/render/RenderManager.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/lighting/Flare.h"
#include "engine/render/lighting/RenderSettings.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/textures/Texture.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
// Three position floats, four colour bytes and two texture floats give 12 + 4 + 8 = 24 bytes.
// Padding would shift every vertex after the first.
static_assert(sizeof(FlareVertex) == 24, "the quads are written straight into the device's buffer");

constexpr uint32_t kFlareChannels =
    (1u << kShaderChannelVertex) | (1u << kShaderChannelColor) | (1u << kShaderChannelTexCoord0);

// Clamps before scaling, since a bright light's colour above 1 would not fit the byte: 1.5 gives
// 255, 0.5 gives 128.
uint8_t ToByte(float value)
{
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Strict on all four edges and blind to depth, so callers test v.z themselves.
bool InViewport(const Vector3f& v)
{
    return v.x > 0.0f && v.x < 1.0f && v.y > 0.0f && v.y < 1.0f;
}

// 1 when nothing blocks the line from the camera to the flare.
float Unblocked(const Vector3f& origin, const Vector3f& direction, float distance, uint32_t layers)
{
    IRaycast* raycast = GetRaycastInterface();
    // Without a raycast interface nothing can block, so the flare counts as visible.
    if (raycast == nullptr)
        return 1.0f;
    RaycastSingleHit hit;
    return raycast->Raycast(origin, direction, distance, layers, hit) ? 0.0f : 1.0f;
}
} // namespace

int BuildFlareQuads(Flare& flare, const Vector3f& p, float brightness, const ColorRGBAf& light, float fogAttenuation,
                    FlareVertex* out)
{
    const float hx = flare.GetHalfTexelX();
    const float hy = flare.GetHalfTexelY();
    // A flare at the centre of the view has no direction to turn towards; (1, 0) stands in, and
    // the division by zero is avoided.
    float dx = 1.0f;
    float dy = 0.0f;
    const float lengthSquared = p.x * p.x + p.y * p.y;
    if (lengthSquared > 0.00001f)
    {
        const float length = std::sqrt(lengthSquared);
        dx = p.x / length;
        dy = p.y / length;
    }
    const float b = flare.GetUseFog() ? brightness * (1.0f - fogAttenuation) : brightness;
    const int layout = flare.GetTextureLayout();
    int written = 0;
    for (const FlareElement& element : flare.GetElements())
    {
        const FlareImageRect rect = GetFlareImageRect(layout, element.m_ImageIndex);
        // The half-texel inset keeps filtering from pulling in the neighbouring image. Images 0 to
        // 2 of layout 1 keep their lower edges unshifted.
        const bool keepLowerEdges = layout == 1 && element.m_ImageIndex <= 2;
        const float u0 = keepLowerEdges ? rect.u0 : rect.u0 + hx;
        const float v0 = keepLowerEdges ? rect.v0 : rect.v0 + hy;
        const float u1 = rect.u1 - hx;
        const float v1 = rect.v1 - hy;
        // Scaling by depth cancels the perspective division, so an element looks equally large at
        // any distance. In front of the camera p.z is negative, and so is size: m_Size 10 at p.z
        // -50 gives -5, which puts the first corner at the upper right. The texture coordinates
        // below are assigned for that.
        float size = element.m_Size * p.z * 0.01f;
        if (element.m_Zoom)
            size *= b;
        // Elements sit on the line from the flare through the centre of the view: position 0 is on
        // the flare, 1 at the centre, 2 mirrored on the far side.
        const float cx = (1.0f - element.m_Position) * p.x;
        const float cy = (1.0f - element.m_Position) * p.y;
        // A turned element has a corner pointing along (dx, dy). That corner lies 1.4 * size from
        // the middle, about the half-diagonal of the upright square, so both kinds come out
        // equally large.
        const float sx = element.m_Rotate ? dx * size * 1.4f : size;
        const float sy = element.m_Rotate ? dy * size * 1.4f : size;
        ColorRGBAf c = element.m_Color;
        // With the light's colour, m_Fade decides whether b dims the element; without it, b always
        // does.
        if (element.m_UseLightColor)
        {
            c = ColorRGBAf{c.r * light.r, c.g * light.g, c.b * light.b, c.a * light.a};
            if (element.m_Fade)
                c = ColorRGBAf{c.r * b, c.g * b, c.b * b, c.a * b};
        }
        else
            c = ColorRGBAf{c.r * b, c.g * b, c.b * b, c.a * b};
        const ColorRGBA32 color{ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)};
        out[written++] = {{cx - sx, cy - sy, p.z}, color, u1, 1.0f - v0};
        out[written++] = {{cx + sy, cy - sx, p.z}, color, u0, 1.0f - v0};
        out[written++] = {{cx + sx, cy + sy, p.z}, color, u0, 1.0f - v1};
        out[written++] = {{cx - sy, cy + sx, p.z}, color, u1, 1.0f - v1};
    }
    return written;
}

// Takes the first free slot or appends one. Its brightness is zeroed for each camera, so the
// newcomer fades in from nothing instead of inheriting the previous flare's value. A reused record
// holds its old fields until UpdateFlare overwrites them.
int FlareManager::AddFlare()
{
    for (size_t slot = 0; slot < m_Flares.size(); ++slot)
    {
        if (m_Flares[slot].used)
            continue;
        m_Flares[slot].used = true;
        for (auto& [camera, brightness] : m_CameraBrightness)
            brightness[slot] = 0.0f;
        return static_cast<int>(slot);
    }
    m_Flares.emplace_back();
    for (auto& [camera, brightness] : m_CameraBrightness)
        brightness.push_back(0.0f);
    return static_cast<int>(m_Flares.size() - 1);
}

void FlareManager::UpdateFlare(int slot, const Flare* flare, const Vector3f& position, bool directional,
                               float brightness, const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask,
                               uint32_t ignoreLayers)
{
    if (slot < 0 || slot >= static_cast<int>(m_Flares.size()))
        return;
    FlareRecord& record = m_Flares[slot];
    // The ID is kept rather than the pointer: RenderFlares looks the object up on each draw and
    // skips the slot when the lookup gives null.
    record.flareInstanceID = flare != nullptr ? flare->GetInstanceID() : 0;
    record.position = position;
    record.directional = directional;
    record.brightness = brightness;
    record.color = color;
    record.fadeSpeed = fadeSpeed;
    record.layerMask = layerMask;
    record.ignoreLayers = ignoreLayers;
}

// Only marks the slot free. Erasing it would shift the later slots, whose numbers callers still
// hold.
void FlareManager::RemoveFlare(int slot)
{
    if (slot >= 0 && slot < static_cast<int>(m_Flares.size()))
        m_Flares[slot].used = false;
}

void FlareManager::AddCamera(int cameraID)
{
    // All flares start dark; calling this again for a known camera restarts its fades.
    m_CameraBrightness[cameraID].assign(m_Flares.size(), 0.0f);
}

void FlareManager::RemoveCamera(int cameraID)
{
    m_CameraBrightness.erase(cameraID);
}

float FlareManager::GetBrightness(const Camera& camera, int slot) const
{
    auto found = m_CameraBrightness.find(camera.GetInstanceID());
    if (found == m_CameraBrightness.end() || slot < 0 || slot >= static_cast<int>(found->second.size()))
        return -1.0f;
    return found->second[slot];
}

void FlareManager::UpdateVisibility(Camera& camera, bool worldPlaying, float deltaTime)
{
    auto found = m_CameraBrightness.find(camera.GetInstanceID());
    if (found == m_CameraBrightness.end())
        return;
    std::vector<float>& brightness = found->second;
    const Vector3f origin = camera.GetPosition();
    for (size_t slot = 0; slot < m_Flares.size() && slot < brightness.size(); ++slot)
    {
        const FlareRecord& record = m_Flares[slot];
        // A fresh record has both masks at 0xFFFFFFFF, which leaves 0 here, so it stays dark until
        // UpdateFlare sets other masks.
        if (!record.used || (record.layerMask & ~record.ignoreLayers) == 0)
            continue;
        // With a fade speed of 3 and a frame of 0.02 s a flare gains 0.06 per step and loses 0.03,
        // so it needs 17 steps to appear and 34 to vanish. In a world that is not playing, speed 3
        // completes either fade in one step.
        const float in = worldPlaying ? record.fadeSpeed * deltaTime : record.fadeSpeed;
        const float out = in * 0.5f;
        const uint32_t layers = ~record.ignoreLayers;
        float target = 0.0f;
        if (record.directional)
        {
            const Vector3f v = camera.WorldToViewportPoint(origin + record.position);
            if (v.z > 0.0f && InViewport(v))
                target = Unblocked(origin, -record.position, 10000.0f, layers);
        }
        else
        {
            // Points behind the camera project into the viewport mirrored.
            const Vector3f v = camera.WorldToViewportPoint(record.position);
            if (v.z > 0.0f && v.z < camera.GetFar() && InViewport(v))
            {
                const Vector3f toFlare = record.position - origin;
                const float distance = Magnitude(toFlare);
                // The ray ends at the flare, so things behind it do not count. At distance 0 there
                // is no direction to trace.
                target = distance > 0.0f ? Unblocked(origin, toFlare / distance, distance, layers) : 1.0f;
            }
        }
        float& b = brightness[slot];
        // The target is 0 or 1, so the clamps also stop a step from overshooting it.
        if (target > b)
            b = std::min(1.0f, b + in);
        else if (target < b)
            b = std::max(0.0f, b - out);
    }
}

void FlareManager::UpdateVisibilityForFrame(Camera& camera, const TimeManager* time)
{
    // Without a time manager the fades of a playing world stand still, as each step is 0.
    UpdateVisibility(camera, GetGlobalModeFlag() == 1, time != nullptr ? time->GetDeltaTime() : 0.0f);
}

void FlareManager::RenderFlares()
{
    // Without flares the material is not looked up: a missing shader would be searched for every frame.
    if (m_Flares.empty())
        return;
    Material* material = GetRenderMaterial("Hidden/Internal-Flare");
    Camera* camera = GetRenderManager().GetCurrentCamera();
    if (material == nullptr || camera == nullptr)
        return;
    auto found = m_CameraBrightness.find(camera->GetInstanceID());
    if (found == m_CameraBrightness.end())
        return;
    // Each call is one fade step for this camera. The step changes values only, not the map or the
    // array's length, so found stays valid.
    UpdateVisibilityForFrame(*camera, GetTimeManager());
    const std::vector<float>& brightness = found->second;

    GfxDevice& device = *GetGfxDevice();
    DeviceMatrixScope matrices;
    Matrix4x4f identity;
    identity.SetIdentity();
    // BuildFlareQuads answers view-space positions; with any other view or world matrix they would
    // be transformed twice.
    device.SetViewMatrix(identity);
    device.SetWorldMatrix(identity);
    const Matrix4x4f& worldToCamera = camera->GetWorldToCameraMatrix();
    const RenderSettings* settings = GetRenderSettings();
    const Texture* lastTexture = nullptr;
    const ChannelAssigns* channels = nullptr;
    for (size_t slot = 0; slot < m_Flares.size() && slot < brightness.size(); ++slot)
    {
        const FlareRecord& record = m_Flares[slot];
        if (!record.used || brightness[slot] <= 0.0f || record.flareInstanceID == 0)
            continue;
        Object* object = InstanceIDToObject(record.flareInstanceID);
        if (object == nullptr || !object->IsDerivedFrom(kFlareClassID))
            continue;
        Flare* flare = static_cast<Flare*>(object);
        const Texture* texture = flare->GetTexture();
        if (texture == nullptr)
            continue;
        // A direction has no distance of its own, so twice the near distance is used: with near at
        // 0.3, a unit direction ends 0.6 from the camera. As elements scale with depth, this does
        // not change their apparent size.
        const Vector3f point = record.directional
                                   ? -worldToCamera.MultiplyVector3(record.position) * (2.0f * camera->GetNear())
                                   : worldToCamera.MultiplyPoint3(record.position);
        // The texture is set before SetPass so that the pass picks it up. Following flares with
        // the same texture reuse the result, including a null one, which skips them too.
        if (texture != lastTexture)
        {
            static const FastPropertyName flareTexture("_FlareTexture");
            SetGlobalShaderTexture(flareTexture, *texture);
            channels = material->SetPass(0);
            lastTexture = texture;
        }
        if (channels == nullptr)
            continue;
        DynamicVBO& vbo = device.GetDynamicVBO();
        const int maxVertices = static_cast<int>(flare->GetElements().size()) * 4;
        void* vertices = nullptr;
        void* indices = nullptr;
        if (maxVertices == 0 ||
            !vbo.GetChunk(kFlareChannels, maxVertices, 0, kDynamicChunkQuads, &vertices, &indices))
            continue;
        const float fog = settings != nullptr ? settings->GetFogDensityAttenuation(point.z) : 0.0f;
        // The camera's fade and the flare's own brightness multiply: half faded in at brightness
        // 0.8 draws at 0.4.
        const int written = BuildFlareQuads(*flare, point, brightness[slot] * record.brightness, record.color, fog,
                                            static_cast<FlareVertex*>(vertices));
        vbo.ReleaseChunk(written, 0);
        vbo.DrawChunk(*channels);
    }
}

FlareManager& GetFlareManager()
{
    static FlareManager manager;
    return manager;
}

} // namespace Orvex
