#pragma once

// The placed lens flares and, per flare camera (a camera whose game object
// has a FlareLayer), a brightness per flare that fades in while the flare is
// in view and unblocked, and out otherwise. Cameras draw the flares over
// their scene.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"

#include <cstdint>
#include <map>
#include <vector>

namespace Orvex
{
class Camera;
class Flare;
class TimeManager;

struct FlareRecord
{
    ColorRGBAf color{0, 0, 0, 0};
    // A direction for directional flares, else a world position.
    Vector3f position{0, 0, 0};
    int flareInstanceID = 0;
    uint32_t layerMask = 0xFFFFFFFFu;
    uint32_t ignoreLayers = 0xFFFFFFFFu;
    float brightness = 0.0f;
    float fadeSpeed = 3.0f;
    bool directional = false;
    bool used = true;
};

// One flare vertex: position, colour and texture coordinate, in that order.
struct FlareVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

// Writes four vertices per element of the flare seen at the view-space
// point, at the given brightness and light colour; answers the count.
int BuildFlareQuads(Flare& flare, const Vector3f& viewPoint, float brightness, const ColorRGBAf& lightColor,
                    float fogAttenuation, FlareVertex* out);

class FlareManager
{
public:
    int AddFlare();
    void UpdateFlare(int slot, const Flare* flare, const Vector3f& position, bool directional, float brightness,
                     const ColorRGBAf& color, float fadeSpeed, uint32_t layerMask, uint32_t ignoreLayers);
    void RemoveFlare(int slot);
    // Cameras by instance ID.
    void AddCamera(int cameraID);
    void RemoveCamera(int cameraID);

    // Steps the brightness of every flare for the camera; fade steps scale
    // with the frame time while the world plays, else they are per frame.
    void UpdateVisibility(Camera& camera, bool worldPlaying, float deltaTime);
    // The frame's step: the world plays by the global mode flag; the frame
    // time is the time manager's (none: 0).
    void UpdateVisibilityForFrame(Camera& camera, const TimeManager* time);
    // Fades and draws the flares over the camera being rendered.
    void RenderFlares();

    const std::vector<FlareRecord>& GetFlares() const { return m_Flares; }
    // -1 for a camera without a brightness array.
    float GetBrightness(const Camera& camera, int slot) const;

private:
    std::vector<FlareRecord> m_Flares;
    std::map<int, std::vector<float>> m_CameraBrightness;
};

FlareManager& GetFlareManager();

} // namespace Orvex
