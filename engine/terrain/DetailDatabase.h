#pragma once

// Grass and small objects of a terrain: prototypes, and per patch of
// PatchSamples x PatchSamples cells the count of objects of each layer
// present. The record also carries the tree arrays when serialized.

#include "engine/base/math/Color.h"
#include "engine/base/math/Rect.h"
#include "engine/base/math/Vector2.h"
#include "engine/base/math/Vector3.h"
#include "engine/base/math/Vector4.h"
#include "engine/core/object/PPtr.h"
#include "engine/terrain/TerrainRandom.h"
#include "engine/shaders/assets/MaterialProperties.h"
#include "engine/terrain/internal/TerrainSerialize.h"

#include <cstdint>
#include <vector>

namespace Orvex
{
class GameObject;
class Heightmap;
class Mesh;
class TerrainData;
class Texture2D;
class TreeDatabase;

enum DetailRenderMode : int
{
    kDetailBillboard = 0, // grass quads that face the camera
    kDetailVertexLit = 1, // the prototype's mesh, lit
    kDetailGrass = 2,     // the prototype's mesh or a quad, waving
};

struct DetailPatch
{
    TerrainBounds bounds;
    std::vector<std::uint8_t> layerIndices;
    std::vector<std::uint8_t> numberOfObjects; // samples^2 counts per entry of layerIndices

    static const char* GetTypeString() { return "DetailPatch"; }
    static constexpr bool kMayContainReferences = false;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(bounds, "bounds");
        transfer.Transfer(layerIndices, "layerIndices");
        transfer.Align();
        transfer.Transfer(numberOfObjects, "numberOfObjects");
        transfer.Align();
    }
};

// The geometry one object of a layer is made from: a quad for grass, the
// prototype's mesh otherwise. Empty when the layer cannot be drawn.
struct DetailSourceMesh
{
    std::vector<Vector3f> vertices;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uvs;
    std::vector<ColorRGBA32> colors;
    std::vector<std::uint16_t> triangles;

    void Clear() { *this = DetailSourceMesh(); }
};

// Every object of one render mode in one patch, ready to become a mesh.
struct DetailPatchGeometry
{
    std::vector<Vector3f> positions;
    std::vector<Vector3f> normals;
    std::vector<Vector2f> uv0;
    std::vector<Vector2f> uv1;
    std::vector<ColorRGBA32> colors;
    std::vector<Vector4f> tangents; // billboards: the corner offsets
    std::vector<std::uint16_t> indices;
    float largestHeight = 0.0f;
    float largestHalfWidth = 0.0f;
};

constexpr int kDetailPatchVertexBudget = 50000;

struct DetailPrototype
{
    PPtr<GameObject> prototype;
    PPtr<Texture2D> prototypeTexture;
    float minWidth = 1.0f;
    float maxWidth = 2.0f;
    float minHeight = 1.0f;
    float maxHeight = 2.0f;
    float noiseSpread = 10.0f;
    float bendFactor = 1.0f;
    SavedColor healthyColor{ColorRGBAf{67.0f / 255.0f, 249.0f / 255.0f, 42.0f / 255.0f, 1.0f}};
    SavedColor dryColor{ColorRGBAf{205.0f / 255.0f, 188.0f / 255.0f, 26.0f / 255.0f, 1.0f}};
    float lightmapFactor = 1.0f;
    std::int32_t renderMode = kDetailGrass;
    std::int32_t usePrototypeMesh = 0;
    DetailSourceMesh source;             // runtime only
    Texture2D* atlasTexture = nullptr;   // the layer's texture in the atlas, runtime only

    static const char* GetTypeString() { return "DetailPrototype"; }
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.SetVersion(2);
        transfer.Transfer(prototype, "prototype");
        transfer.Transfer(prototypeTexture, "prototypeTexture");
        transfer.Transfer(minWidth, "minWidth");
        transfer.Transfer(maxWidth, "maxWidth");
        transfer.Transfer(minHeight, "minHeight");
        transfer.Transfer(maxHeight, "maxHeight");
        transfer.Transfer(noiseSpread, "noiseSpread");
        transfer.Transfer(bendFactor, "bendFactor");
        transfer.Transfer(healthyColor, "healthyColor");
        transfer.Transfer(dryColor, "dryColor");
        transfer.Transfer(lightmapFactor, "lightmapFactor");
        transfer.Transfer(renderMode, "renderMode");
        transfer.Transfer(usePrototypeMesh, "usePrototypeMesh");
    }
};

class DetailDatabase
{
public:
    DetailDatabase(TerrainData* owner, TreeDatabase* trees) : m_Owner(owner), m_Trees(trees) {}
    ~DetailDatabase();
    DetailDatabase(const DetailDatabase&) = delete;
    DetailDatabase& operator=(const DetailDatabase&) = delete;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);
    static const char* GetTypeString() { return "DetailDatabase"; }

    // Every patch holds its layers' counts; a loaded asset that fails this is refused.
    bool HasConsistentPatches() const;
    bool PatchIsEmpty(int x, int z) const;
    void MarkPrototypesDirty() { m_PrototypesDirty = true; }
    bool ArePrototypesDirty() const { return m_PrototypesDirty; }
    void RefreshIfDirty();
    // Rebuilds every layer's source mesh and packs the layer textures into the atlas.
    void RefreshPrototypes();
    // Loading thread: packs the preload textures (one per layer) into a new
    // atlas without upload when all of them are in memory; the next
    // RefreshPrototypes adopts and uploads it instead of packing again.
    void PrepareAtlasFromPreload();
    Texture2D* AtlasTexture() const { return m_Atlas; }
    bool HasPreparedAtlas() const { return m_AtlasPrepared; }
    std::vector<PPtr<Texture2D>>& GetPreloadTextures() { return m_PreloadTextureAtlasData; }

    // The objects of one render mode in patch (x, z) at a density in [0, 1];
    // false when there are none. Each cell reseeds the generator, so a patch
    // always grows the same objects.
    bool BuildPatchGeometry(int x, int z, const Heightmap& heightmap, int mode, float density,
                            DetailPatchGeometry& out);
    // The same as a mesh owned by the caller (hide flags 13), or null.
    Mesh* BuildPatchMesh(int x, int z, const Heightmap& heightmap, int mode, float density);

    std::vector<DetailPatch>& GetPatches() { return m_Patches; }
    std::vector<DetailPrototype>& GetPrototypes() { return m_Prototypes; }
    const std::vector<DetailPatch>& GetPatches() const { return m_Patches; }
    int GetPatchCount() const { return m_PatchCount; }
    int GetPatchSamples() const { return m_PatchSamples; }
    void SetPatchLayout(int patchCount, int patchSamples);

    SavedColor wavingGrassTint{ColorRGBAf{0.7f, 0.6f, 0.5f, 0.0f}};
    float wavingGrassStrength = 0.5f;
    float wavingGrassAmount = 0.5f;
    float wavingGrassSpeed = 0.5f;

private:
    bool m_PrototypesDirty = true;
    std::vector<DetailPatch> m_Patches;
    std::vector<DetailPrototype> m_Prototypes;
    TerrainData* m_Owner;
    TreeDatabase* m_Trees;
    std::int32_t m_PatchCount = 0;
    std::int32_t m_PatchSamples = 8;
    std::vector<Vector3f> m_RandomRotations;
    TerrainRandom m_Random{0};
    std::vector<PPtr<Texture2D>> m_PreloadTextureAtlasData;
    std::vector<Rectf> m_PreloadRects;
    Texture2D* m_Atlas = nullptr;
    bool m_AtlasPrepared = false; // packed on the loading thread, not yet uploaded
};

// The number of objects a cell with count byte e shows at density d, with
// room left for `fit` more objects in the patch mesh.
int DetailObjectsInCell(int cellX, int cellY, int e, float density, int fit);

} // namespace Orvex
