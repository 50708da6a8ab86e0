#pragma once

// The scene's halos: soft discs around lights, all drawn in one strip per
// camera when the render loops reach queue 3000.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Vector3.h"
#include "engine/core/managers/GameManager.h"
#include "engine/render/RenderManager.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
struct HaloRecord
{
    Vector3f position{0, 0, 0};
    ColorRGBA32 color{0, 0, 0, 255};
    float size = 1.0f;
    int32_t handle = 0;
    uint32_t layerMask = 1;
};

// One strip vertex: position, colour and texture coordinate, in that order.
struct HaloVertex
{
    Vector3f position;
    ColorRGBA32 color;
    float u, v;
};

constexpr int kHaloVerticesPerHalo = 21;
constexpr int kMaxHalosPerDraw = 3120;
constexpr int kHaloRenderQueue = 3000;

// Writes the strip of every halo in front of the camera whose layer the
// camera sees, in order, looking at the first kMaxHalosPerDraw records only;
// answers the halos written (kHaloVerticesPerHalo vertices each).
int BuildHaloStrip(const std::vector<HaloRecord>& halos, const Matrix4x4f& worldToCamera, uint32_t cullingMask,
                   HaloVertex* out);

class HaloManager : public LevelGameManager, public Renderable
{
    ORVEX_OBJECT_CLASS(HaloManager, LevelGameManager, kHaloManagerClassID)
public:
    HaloManager(MemoryLabel label, ObjectCreationMode mode);
    ~HaloManager() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    int Add();
    void Update(int handle, const Vector3f& position, const ColorRGBA32& color, float size, uint32_t layerMask);
    void Remove(int handle);
    const std::vector<HaloRecord>& GetHalos() const { return m_Halos; }

    void RenderRenderable(const CullResults& results) override;

private:
    std::vector<HaloRecord> m_Halos;
    bool m_HookRegistered = false;
};

// The loaded level's halo manager, or null.
HaloManager* GetHaloManager();

} // namespace Orvex
