#pragma once

// The scene's baked lightmaps and its light probe set. Renderers name a
// lightmap by index; the loops look the index up here to bind the textures.
// The device texture IDs of each lightmap's three textures are kept in a
// table rebuilt whenever the lightmaps change.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"
#include "engine/gfx/GfxDeviceTypes.h"

#include <array>
#include <vector>

namespace Orvex
{
class Texture2D;

// Only the class name of the light probe set matters here: the settings keep the reference.
struct LightProbesReference
{
    static const char* GetClassStringStatic() { return "LightProbes"; }
    static constexpr int kClassID = -1; // no light probe class in this build
};

struct LightmapData
{
    PPtr<Texture2D> m_Lightmap;
    PPtr<Texture2D> m_IndirectLightmap;
    PPtr<Texture2D> m_ThirdLightmap; // neither serialized nor set by scripts

    static const char* GetTypeString() { return "LightmapData"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
};

enum LightmapsMode
{
    kLightmapsSingle = 0,
    kLightmapsDual = 1,
    kLightmapsDirectional = 2,
};

class LightmapSettings : public LevelGameManager
{
    ORVEX_OBJECT_CLASS(LightmapSettings, LevelGameManager, kLightmapSettingsClassID)
public:
    // At most this many lightmaps are held.
    static constexpr int kMaxLightmaps = 254;

    LightmapSettings(MemoryLabel label, ObjectCreationMode mode);
    ~LightmapSettings() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    void AwakeAfterLoad(AwakeFromLoadMode mode) override;

    void SetLightmaps(const std::vector<LightmapData>& lightmaps);
    // Past the limit only the lightmaps that fit are added, with an error.
    void AppendLightmaps(const std::vector<LightmapData>& lightmaps);
    const std::vector<LightmapData>& GetLightmaps() const { return m_Lightmaps; }
    // Three device texture IDs per lightmap (0 for none).
    const std::vector<std::array<TextureID, 3>>& GetLightmapTextures() const { return m_TextureIDs; }
    int GetLightmapsMode() const { return m_LightmapsMode; }
    void SetLightmapsMode(int mode) { m_LightmapsMode = mode; }
    void SetUseDualLightmapsInForward(bool use) { m_UseDualLightmapsInForward = use; }
    bool UseDualLightmapsInForward() const { return m_LightmapsMode == kLightmapsDual && m_UseDualLightmapsInForward; }
    int GetLightProbesInstanceID() const { return m_LightProbes.GetInstanceID(); }

private:
    void RebuildTextureIDs();

    std::vector<std::array<TextureID, 3>> m_TextureIDs;
    PPtr<LightProbesReference> m_LightProbes;
    std::vector<LightmapData> m_Lightmaps;
    int32_t m_LightmapsMode = kLightmapsDual;
    int32_t m_BakedColorSpace = 0;
    bool m_UseDualLightmapsInForward = false;
};

// The scene's settings (manager slot 20); null before a level's managers exist.
LightmapSettings* GetLightmapSettings();

class AwakeFromLoadQueue;
class Object;
// An added level's settings: its lightmaps go after the current ones and the
// level's renderers (and terrains) have their indices shifted to match.
void MergeLoadedLightmaps(Object& loadedSettings, const AwakeFromLoadQueue& queue);
void ShiftLoadedLightmapIndices(const AwakeFromLoadQueue& queue);

// Lightmap keywords, textures and scale-offset of one renderer; false (and
// the "off" keywords) when the index names no lightmap with a texture.
bool SetupObjectLightmaps(const LightmapSettings& settings, int lightmapIndex, const Vector4f& scaleOffset,
                          bool setMatrix);

} // namespace Orvex
