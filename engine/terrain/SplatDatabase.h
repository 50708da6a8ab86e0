#pragma once

// The texture layers of a terrain: per layer a texture with its tiling, and
// alpha textures whose four channels weight four consecutive layers. The
// base map blends every layer into one colour texture for distant patches;
// it is owned here and built in 16.16 fixed point.

#include "engine/base/math/Vector2.h"
#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class TerrainData;
class Texture2D;

struct SplatPrototype
{
    PPtr<Texture2D> texture;
    PPtr<Texture2D> normalMap;
    Vector2f tileSize{15.0f, 15.0f};
    Vector2f tileOffset{0.0f, 0.0f};

    static const char* GetTypeString() { return "SplatPrototype"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(texture, "texture");
        transfer.Transfer(normalMap, "normalMap");
        transfer.Transfer(tileSize, "tileSize");
        transfer.Transfer(tileOffset, "tileOffset");
    }
};

// One layer's texels as the base-map blend walks them, coordinates in 16.16.
struct SplatLayerSampler
{
    std::uint32_t maskU = 0, maskV = 0;
    std::int32_t stepU = 0, stepV = 0;
    std::int32_t startU = 0;
    std::uint32_t u = 0, v = 0;
    std::int32_t rowOffset = 0;
    std::int32_t stride = 1;
    std::vector<std::uint32_t> texels{0xFFFFFFFFu}; // RGBA bytes; one white texel by default
};

// Blends size x size base-map texels (RGBA bytes as 32-bit words) from the
// layers' samplers and the weights (layers bytes per alphamap texel).
void BlendBaseMap(int size, int alphamapResolution, int layers, const std::uint8_t* weights,
                  std::vector<SplatLayerSampler>& samplers, std::uint32_t* out);

class SplatDatabase
{
public:
    explicit SplatDatabase(TerrainData* owner) : m_Owner(owner) {}
    ~SplatDatabase();
    SplatDatabase(const SplatDatabase&) = delete;
    SplatDatabase& operator=(const SplatDatabase&) = delete;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "SplatDatabase"; }

    void RepairAlphaTextures(int loadMode);
    void BuildBaseMap(bool upload);
    // Loading thread: builds the base map without upload when every layer and
    // alpha texture is already in memory (looked up without loading); else
    // the map stays dirty and the main thread builds it.
    void BuildBaseMapOnLoadingThread();
    bool BuildBaseMapIfDirty();
    void UploadBaseMap();
    // n x R x R weight bytes (n layers, R the alphamap resolution after validation).
    void GatherSplatWeights(std::vector<std::uint8_t>& weights);
    Texture2D* NewAlphaTexture(float r, float g, float b, float a);
    Texture2D* AlphaTextureAt(int index) const;
    Texture2D* BaseMapTexture() const { return m_BaseMap; }

    std::vector<SplatPrototype>& GetSplats() { return m_Splats; }
    const std::vector<SplatPrototype>& GetSplats() const { return m_Splats; }
    std::vector<PPtr<Texture2D>>& GetAlphaTextures() { return m_AlphaTextures; }
    int GetAlphamapResolution() const { return m_AlphamapResolution; }
    int GetBaseMapResolution() const { return m_BaseMapResolution; }
    void SetResolutions(int alphamap, int baseMap)
    {
        m_AlphamapResolution = alphamap;
        m_BaseMapResolution = baseMap;
    }
    bool IsBaseMapDirty() const { return m_BaseMapDirty; }
    void SetBaseMapDirty() { m_BaseMapDirty = true; }

private:
    int ContextID() const;
    Texture2D* ResolveTexture(const PPtr<Texture2D>& reference) const;
    bool AllTexturesInMemory() const;
    SplatLayerSampler MakeSampler(int layer, int baseSize);

    std::vector<SplatPrototype> m_Splats;
    std::vector<PPtr<Texture2D>> m_AlphaTextures;
    Texture2D* m_BaseMap = nullptr;
    TerrainData* m_Owner;
    std::int32_t m_AlphamapResolution = 512;
    std::int32_t m_BaseMapResolution = 512;
    bool m_BaseMapDirty = true;
    bool m_OnLoadingThread = false; // resolve textures without loading them
};

} // namespace Orvex
