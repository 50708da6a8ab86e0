/*
 * Turns per-patch counts of grass and small objects into vertex data or a mesh for one render mode
 * at a time. RefreshPrototypes first gives each layer a source mesh and moves its UVs into a
 * shared texture atlas, packing it itself or adopting one that PrepareAtlasFromPreload made
 * earlier. BuildPatchGeometry then walks the cells of a patch, draws positions from a generator
 * reseeded per cell and stamps the source mesh once per object; BuildPatchMesh wraps the result.
 * Building does not refresh by itself, so RefreshIfDirty has to run before it, and the patch
 * arrays must satisfy HasConsistentPatches.
 */
#include "engine/terrain/TerrainClassIDs.h"
#include "engine/terrain/DetailDatabase.h"

#include "engine/core/object/MathSerializeTraits.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/PerlinNoise.h"
#include "engine/base/math/QuaternionMath.h"
#include "engine/core/scene/GameObject.h"
#include "engine/gfx/GraphicsCaps.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/mesh/Mesh.h"
#include "engine/mesh/MeshFilter.h"
#include "engine/mesh/Renderer.h"
#include "engine/shaders/FastPropertyName.h"
#include "engine/shaders/assets/Material.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/internal/TerrainTextures.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/textures/Texture2D.h"
#include "engine/textures/TextureAtlas.h"
#include "engine/textures/TextureFormat.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>

namespace Orvex
{
namespace
{
constexpr int kWrapClamp = 1;

const std::uint8_t kDither[8][8] = {
    {1, 49, 13, 61, 4, 52, 16, 64},  {33, 17, 45, 29, 36, 20, 48, 32}, {9, 57, 5, 53, 12, 60, 8, 56},
    {41, 25, 37, 21, 44, 28, 40, 24}, {3, 51, 15, 63, 2, 50, 14, 62},  {35, 19, 47, 31, 34, 18, 46, 30},
    {11, 59, 7, 55, 10, 58, 6, 54},  {43, 27, 39, 23, 42, 26, 38, 22},
};

// Clamps before the cast, since converting an out-of-range float to a byte is undefined. Adding
// 0.5 rounds to nearest: 0.5 becomes 127.5, then 128.
std::uint8_t ToByte(float c)
{
    return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f);
}

// The layer's source mesh from its prototype; false leaves it empty.
bool BuildSourceMesh(DetailPrototype& prototype)
{
    // Starting from an empty source matters on a rebuild: UVs return to the 0 to 1 range of the
    // layer's own texture, and a layer that fails below keeps no old geometry.
    prototype.source.Clear();
    prototype.atlasTexture = nullptr;
    DetailSourceMesh& source = prototype.source;
    if (prototype.usePrototypeMesh)
    {
        GameObject* object = prototype.prototype.Get();
        if (object == nullptr)
            return false;
        // Exactly one material is accepted because a layer holds a single atlasTexture.
        auto* renderer = static_cast<Renderer*>(object->QueryComponentDerivedFrom(kRendererClassID));
        auto* filter = static_cast<MeshFilter*>(object->QueryComponentDerivedFrom(kMeshFilterClassID));
        if (renderer == nullptr || renderer->GetMaterialCount() != 1 || filter == nullptr)
            return false;
        Material* material = renderer->GetMaterial(0);
        Mesh* mesh = filter->GetSharedMesh();
        if (material == nullptr || mesh == nullptr || mesh->GetVertexCount() == 0)
            return false;
        const std::uint32_t count = mesh->GetVertexCount();
        const std::uint32_t channels = mesh->GetAvailableChannels();
        // Without UVs there would be nothing to remap into the atlas, so such a mesh is refused.
        if ((channels & (1u << kShaderChannelTexCoord0)) == 0)
            return false;
        source.vertices.resize(count);
        mesh->ExtractVertexArray(source.vertices.data());
        // White is the neutral vertex colour: it leaves the object's tint unchanged when the mesh
        // has no colours of its own.
        source.colors.assign(count, ColorRGBA32(255, 255, 255, 255));
        if (channels & (1u << kShaderChannelColor))
            mesh->ExtractColorArray32(source.colors.data());
        source.normals.assign(count, Vector3f(0, 1, 0));
        const VertexData& data = mesh->GetVertexData();
        // The normals are read straight from the vertex stream as three floats, so any other
        // channel format keeps the upward default.
        if ((channels & (1u << kShaderChannelNormal)) &&
            data.GetChannel(kShaderChannelNormal).format == kChannelFormatFloat)
        {
            const StrideIterator it = data.GetChannelIterator(kShaderChannelNormal);
            for (std::uint32_t i = 0; i < count; ++i)
                source.normals[i] = it.At<Vector3f>(i);
        }
        source.uvs.resize(count);
        mesh->ExtractUVArray(source.uvs.data(), 0);
        std::vector<std::uint32_t> triangles;
        mesh->GetTriangles(triangles);
        if (triangles.empty())
        {
            source.Clear();
            return false;
        }
        // Indices narrow to 16 bits here. A source with more vertices than
        // kDetailPatchVertexBudget gets no room in BuildPatchGeometry, so an index too large for
        // 16 bits is not emitted.
        source.triangles.assign(triangles.begin(), triangles.end());
        // Null when the material's main texture is absent or not a Texture2D; the layer still
        // counts as built.
        prototype.atlasTexture = dynamic_cast<Texture2D*>(material->GetTexture(FastPropertyName("_MainTex")));
        return true;
    }
    Texture2D* texture = prototype.prototypeTexture.Get();
    if (texture == nullptr)
        return false;
    // A unit quad with its origin at the middle of the bottom edge, so scaling it by width and
    // height keeps it standing on the ground. The corner order must match the corners array in
    // BuildPatchGeometry.
    source.vertices = {Vector3f(-0.5f, 0, 0), Vector3f(-0.5f, 1, 0), Vector3f(0.5f, 1, 0), Vector3f(0.5f, 0, 0)};
    // The bottom corners are darker and have alpha 0. The tint is multiplied in later, so that
    // alpha stays 0 at the foot whatever the layer's colours are.
    source.colors = {ColorRGBA32(160, 160, 160, 0), ColorRGBA32(255, 255, 255, 255), ColorRGBA32(255, 255, 255, 255),
                     ColorRGBA32(160, 160, 160, 0)};
    source.uvs = {Vector2f(0, 0), Vector2f(0, 1), Vector2f(1, 1), Vector2f(1, 0)};
    source.triangles = {0, 1, 2, 2, 3, 0};
    prototype.atlasTexture = texture;
    return true;
}
} // namespace

// Ordered dithering makes the fraction lost by truncation appear in some cells and not in others.
// With e = 3 and density 0.5 the product is 1.5: cell (0, 0) adds about 0.008 and shows 1 object,
// cell (0, 1) adds about 0.758 and shows 2.
int DetailObjectsInCell(int cellX, int cellY, int e, float density, int fit)
{
    // The offset stays strictly between 0 and 1, so density 1 gives exactly min(e, fit) and
    // density 0 gives none.
    const float dither = (static_cast<float>(kDither[cellX & 7][cellY & 7]) - 0.5f) * 0.015625f;
    return static_cast<int>(density * static_cast<float>(std::min(e, fit)) + dither);
}

DetailDatabase::~DetailDatabase()
{
    // The database owns the atlas; pointers handed out by AtlasTexture end with it.
    if (m_Atlas != nullptr)
        DestroySingleObject(m_Atlas);
}

void DetailDatabase::RefreshIfDirty()
{
    if (m_PrototypesDirty)
        RefreshPrototypes();
}

namespace
{
// Rectangles are matched to layers by index. A rectangle with x 0.5 and width 0.25 sends u = 1 to
// 0.75. The UVs are changed in place, so this must run only once after each BuildSourceMesh, or
// the layer shrinks into its rectangle twice.
void RemapLayerUVs(std::vector<DetailPrototype>& prototypes, const std::vector<Rectf>& rects)
{
    for (size_t i = 0; i < prototypes.size() && i < rects.size(); ++i)
        for (Vector2f& uv : prototypes[i].source.uvs)
            uv = Vector2f(rects[i].x + rects[i].width * uv.x, rects[i].y + rects[i].height * uv.y);
}

// Packs the textures into the atlas; its sRGB flag is set when any texture has it.
bool PackAtlas(Texture2D& atlas, const std::vector<Texture2D*>& textures, bool upload, std::vector<Rectf>& rects)
{
    bool srgb = false;
    for (Texture2D* texture : textures)
        srgb = srgb || (texture != nullptr && texture->GetStoredColorSpace() == 1);
    atlas.SetStoredColorSpaceNoApply(srgb ? 1 : 0);
    // Limits the atlas side to 256 through 2048: a device limit of 8192 gives 2048, one of 1024
    // gives 1024.
    const int maxSize = std::min(2048, std::max(GetGraphicsCaps().maxTextureSize, 256));
    return !textures.empty() && PackTextures(atlas, maxSize, textures, rects, 0, upload, false);
}
} // namespace

void DetailDatabase::RefreshPrototypes()
{
    std::vector<Texture2D*> textures;
    for (DetailPrototype& prototype : m_Prototypes)
    {
        // The result is not needed: a failed layer is left with an empty source, which
        // BuildPatchGeometry skips.
        BuildSourceMesh(prototype);
        // Pushed even when null, so that texture i, and later rectangle i, still belongs to
        // prototype i.
        textures.push_back(prototype.atlasTexture);
    }
    // Cleared whether or not the packing below succeeds, so RefreshIfDirty does not try again
    // until MarkPrototypesDirty is called.
    m_PrototypesDirty = false;
    if (m_Atlas != nullptr && m_AtlasPrepared)
    {
        // The prepared atlas is adopted once; a later refresh packs again into the same texture
        // object.
        m_AtlasPrepared = false;
        m_Atlas->SetHideFlags(kTerrainOwnedHideFlags);
        m_Atlas->SetWrapMode(kWrapClamp);
        // Uses the rectangles kept from the earlier pack, which line up with the layers only while
        // the preload list has one texture per layer in prototype order.
        RemapLayerUVs(m_Prototypes, m_PreloadRects);
        m_Atlas->AwakeAfterLoad(kAwakeDefault);
        return;
    }
    if (m_Atlas == nullptr)
    {
        m_Atlas = NewTerrainTexture(2, 2, kTexFormatARGB32, kTextureCreateMipMaps, kTerrainOwnedHideFlags);
        if (m_Atlas == nullptr)
            return;
        m_Atlas->SetWrapMode(kWrapClamp);
    }
    std::vector<Rectf> rects;
    if (PackAtlas(*m_Atlas, textures, true, rects))
        RemapLayerUVs(m_Prototypes, rects);
}

void DetailDatabase::PrepareAtlasFromPreload()
{
    // An existing atlas is left alone, so this has an effect only before the first refresh has
    // created one.
    if (m_PreloadTextureAtlasData.empty() || m_Atlas != nullptr)
        return;
    std::vector<Texture2D*> textures;
    for (const PPtr<Texture2D>& reference : m_PreloadTextureAtlasData)
    {
        auto* texture = dynamic_cast<Texture2D*>(InstanceIDToObjectNoLoadThreadSafe(reference.GetInstanceID()));
        if (texture == nullptr)
            return; // packed normally by the next prototype refresh
        textures.push_back(texture);
    }
    // Created only after all references resolved, so a missing texture leaves m_Atlas null.
    m_Atlas = NewTerrainTexture(2, 2, kTexFormatARGB32, kTextureCreateMipMaps, kTerrainOwnedHideFlags);
    // A failed pack leaves the atlas to the main thread's normal packing.
    if (m_Atlas == nullptr || !PackAtlas(*m_Atlas, textures, false, m_PreloadRects))
        return;
    if (!TextureFormatIsCompressed(m_Atlas->GetTextureFormat()))
        m_Atlas->RebuildMipMap();
    // Set last: each earlier exit leaves it false, which sends RefreshPrototypes down its normal
    // packing path.
    m_AtlasPrepared = true;
}

bool DetailDatabase::BuildPatchGeometry(int px, int pz, const Heightmap& heightmap, int mode, float density,
                                        DetailPatchGeometry& out)
{
    // Reset first, so a false return for a bad patch position leaves the caller with empty arrays
    // rather than those of a former patch.
    out = DetailPatchGeometry();
    if (m_PatchCount <= 0 || m_PatchSamples < 1 || px < 0 || pz < 0 || px >= m_PatchCount || pz >= m_PatchCount)
        return false;
    // Patches are stored with x running fastest: with 4 patches per side, patch (1, 2) is entry 9.
    const DetailPatch& patch = m_Patches[static_cast<size_t>(px) + static_cast<size_t>(pz) * m_PatchCount];
    const int samples = m_PatchSamples;
    const int cells = samples * samples;
    // Cells along one side of the whole terrain; below it serves as the divisor that turns cell
    // numbers into 0 to 1 coordinates.
    const float n = static_cast<float>(m_PatchCount * samples);
    const Vector3f size = heightmap.TerrainSize();
    // One pass: the vertex budget makes the counting pass of a two-pass build
    // the same walk, so the arrays simply grow.
    for (size_t k = 0; k < patch.layerIndices.size(); ++k)
    {
        const int layer = patch.layerIndices[k];
        // A stored index past the prototypes names no layer: skip it rather than read past the list.
        if (layer >= static_cast<int>(m_Prototypes.size()))
            continue;
        const DetailPrototype& prototype = m_Prototypes[layer];
        const DetailSourceMesh& source = prototype.source;
        if (prototype.renderMode != mode || source.vertices.empty())
            continue;
        const int sourceVertices = static_cast<int>(source.vertices.size());
        for (int y = 0; y < samples; ++y)
            for (int x = 0; x < samples; ++x)
            {
                // k is the layer's position in this patch's list, not its prototype number. With 8
                // samples, k = 1, y = 2 and x = 3 give 64 + 16 + 3 = 83.
                const int cell = static_cast<int>(k) * cells + y * samples + x;
                const int e = patch.numberOfObjects[cell];
                if (e == 0)
                    continue;
                // The seed depends on the patch, the layer's slot and the cell, so skipped cells
                // or a changed density do not shift the objects of other cells. Changing the
                // formula or the layer order moves the grass. The generator is a shared member, so
                // concurrent builds on one database would disturb each other.
                m_Random.SetSeed(static_cast<std::uint32_t>((px * m_PatchCount + pz) * 1013 + cell));
                // Whole objects that still fit: with 49990 vertices used and a quad of 4, 10 / 4
                // gives 2. With density at most 1 the total stays within 50000, which is what lets
                // the 16-bit indices below hold every vertex number.
                const int fit = (kDetailPatchVertexBudget - static_cast<int>(out.positions.size())) / sourceVertices;
                const int count = DetailObjectsInCell(x, y, e, density, fit);
                for (int object = 0; object < count; ++object)
                {
                    // Draw order is part of the result: two draws for position here, then a third
                    // for rotation in the mesh modes. An extra draw would move the following
                    // objects in the cell.
                    const float f1 = m_Random.GetFloat(), f2 = m_Random.GetFloat();
                    // Patch origin, plus cell, plus a random offset within the cell. For 4 patches
                    // of 8 samples, px = 2 and x = 3 give u from 0.59375 up to 0.625.
                    const float u = static_cast<float>(px) / m_PatchCount + x / n + f1 / n;
                    const float v = static_cast<float>(pz) / m_PatchCount + y / n + f2 / n;
                    const Vector3f p(size.x * u, heightmap.InterpolateHeight(u, v), size.z * v);
                    // Rescales noise from -0.69 through 0.793 to 0 through 1. The same t drives
                    // colour and size, so a value near 1 gives both the healthy colour and the
                    // largest size. It is not clamped here; ToByte limits the colours.
                    const float t = (PerlinNoise2D(prototype.noiseSpread * p.x, prototype.noiseSpread * p.z) + 0.69f) /
                                    1.483f;
                    const ColorRGBA32 tint(
                        ToByte(prototype.healthyColor.r * t + prototype.dryColor.r * (1 - t)),
                        ToByte(prototype.healthyColor.g * t + prototype.dryColor.g * (1 - t)),
                        ToByte(prototype.healthyColor.b * t + prototype.dryColor.b * (1 - t)),
                        ToByte(prototype.healthyColor.a * t + prototype.dryColor.a * (1 - t)));
                    // Taken before this object's positions are added, so it is the number of its
                    // first vertex.
                    const std::uint16_t first = static_cast<std::uint16_t>(out.positions.size());
                    for (int i = 0; i < sourceVertices; ++i)
                    {
                        out.uv1.push_back(Vector2f(u, v));
                        ColorRGBA32 c;
                        // Adding 1 to the tint makes 255 neutral: 256 * 200 >> 8 is 200, while a
                        // tint of 127 gives 128 * 200 >> 8 = 100.
                        for (int ch = 0; ch < 4; ++ch)
                            c[ch] = static_cast<std::uint8_t>(((tint[ch] + 1) * source.colors[i][ch]) >> 8);
                        out.colors.push_back(c);
                        out.uv0.push_back(source.uvs[i]);
                    }
                    if (mode == kDetailBillboard)
                    {
                        const float h = prototype.minHeight + (prototype.maxHeight - prototype.minHeight) * t;
                        // Half the interpolated width: for widths 1 to 2 and t = 0.5 it is 0.75.
                        const float hw = 0.5f * prototype.minWidth + 0.5f * (prototype.maxWidth - prototype.minWidth) * t;
                        const Vector4f corners[4] = {Vector4f(-hw, 0, 0, 0), Vector4f(-hw, h, 0, 0),
                                                     Vector4f(hw, h, 0, 0), Vector4f(hw, 0, 0, 0)};
                        const Vector3f normal = heightmap.InterpolateNormal(u, v);
                        // All vertices share the ground point, and the corner offset travels in
                        // the tangent. Vertices past the fourth, possible when the source is a
                        // mesh, get a zero offset.
                        for (int i = 0; i < sourceVertices; ++i)
                        {
                            out.positions.push_back(p);
                            out.tangents.push_back(i < 4 ? corners[i] : Vector4f(0, 0, 0, 0));
                            out.normals.push_back(normal);
                        }
                        out.largestHeight = std::max(out.largestHeight, h);
                        out.largestHalfWidth = std::max(out.largestHalfWidth, hw);
                    }
                    else
                    {
                        const float angle = m_Random.GetFloat() * 6.28319f;
                        // A turn about the vertical axis; quaternions take half the angle.
                        const Quaternionf q(0, std::sin(angle / 2), 0, std::cos(angle / 2));
                        const float w = (1 - t) * prototype.minWidth + t * prototype.maxWidth;
                        const float h = (1 - t) * prototype.minHeight + t * prototype.maxHeight;
                        Matrix4x4f placement;
                        placement.SetTRS(p, q, Vector3f(w, h, w));
                        Matrix4x4f rotation;
                        // Normals use a matrix without the scale, so unequal width and height do
                        // not bend them.
                        QuaternionToMatrix(q, rotation);
                        const Vector3f ground = heightmap.InterpolateNormal(u, v);
                        for (int i = 0; i < sourceVertices; ++i)
                        {
                            out.positions.push_back(placement.MultiplyPoint3(source.vertices[i]));
                            const Vector3f sourceNormal = i < static_cast<int>(source.normals.size())
                                                              ? source.normals[i]
                                                              : Vector3f(0, 1, 0);
                            // Grass takes the terrain's normal so that it is lit like the ground
                            // under it; the lit mesh keeps its own turned normals.
                            out.normals.push_back(mode == kDetailGrass ? ground
                                                                       : rotation.MultiplyVector3(sourceNormal));
                        }
                    }
                    for (std::uint16_t index : source.triangles)
                        out.indices.push_back(static_cast<std::uint16_t>(first + index));
                }
            }
    }
    return !out.positions.empty() && !out.indices.empty();
}

Mesh* DetailDatabase::BuildPatchMesh(int px, int pz, const Heightmap& heightmap, int mode, float density)
{
    DetailPatchGeometry geometry;
    // Geometry comes first, so no mesh object is created for a patch with nothing to draw.
    if (!BuildPatchGeometry(px, pz, heightmap, mode, density, geometry))
        return nullptr;
    Mesh* mesh = ProduceObject<Mesh>();
    if (mesh == nullptr)
        return nullptr;
    mesh->Reset();
    mesh->AwakeAfterLoad(kAwakeCreatedOrCloned);
    mesh->SetHideFlags(kTerrainOwnedHideFlags);
    const std::uint32_t count = static_cast<std::uint32_t>(geometry.positions.size());
    mesh->SetVertices(geometry.positions.data(), count);
    mesh->SetNormals(geometry.normals.data(), count);
    mesh->SetColors32(geometry.colors.data(), count);
    mesh->SetUV(0, geometry.uv0.data(), count);
    mesh->SetUV(1, geometry.uv1.data(), count);
    // Tangents are filled only in billboard mode; in the other modes the array is empty and could
    // not supply count entries.
    if (mode == kDetailBillboard)
        mesh->SetTangents(geometry.tangents.data(), count);
    std::vector<std::uint32_t> indices(geometry.indices.begin(), geometry.indices.end());
    mesh->SetIndicesFromInt32(indices.data(), static_cast<std::uint32_t>(indices.size()), 0, 0);
    mesh->RecalculateBounds();
    if (mode == kDetailBillboard)
    {
        // Billboard vertices all sit on their ground point; the shader spreads them.
        AABB bounds = mesh->GetBounds();
        const float r = std::max(geometry.largestHalfWidth, geometry.largestHeight);
        // The extent is half the size, so half the height goes here and half moves the centre:
        // with height 2 and half width 1, the bottom stays in place, the top rises by 2 and each
        // side grows by 2. This must follow RecalculateBounds, which sees only the ground points.
        bounds.m_Extent += Vector3f(r, geometry.largestHeight * 0.5f, r);
        bounds.m_Center.y += geometry.largestHeight * 0.5f;
        mesh->SetBounds(bounds);
    }
    return mesh;
}

// One body serves reading, writing, reference remapping and type description, so the field order
// stays the same in each. The tree arrays live in m_Trees, which must be set before this runs. The
// dirty flag is not touched, so loading into an already refreshed database needs
// MarkPrototypesDirty.
template <class TransferFunction>
void DetailDatabase::Transfer(TransferFunction& transfer)
{
    transfer.Transfer(m_Patches, "m_Patches");
    transfer.Transfer(m_Prototypes, "m_DetailPrototypes");
    transfer.Transfer(m_PatchCount, "m_PatchCount");
    transfer.Transfer(m_PatchSamples, "m_PatchSamples");
    transfer.Transfer(m_RandomRotations, "m_RandomRotations");
    transfer.Transfer(wavingGrassTint, "WavingGrassTint");
    transfer.Transfer(wavingGrassStrength, "m_WavingGrassStrength");
    transfer.Transfer(wavingGrassAmount, "m_WavingGrassAmount");
    transfer.Transfer(wavingGrassSpeed, "m_WavingGrassSpeed");
    transfer.Transfer(m_Trees->GetInstances(), "m_TreeInstances");
    transfer.Transfer(m_Trees->GetPrototypes(), "m_TreePrototypes");
    transfer.Transfer(m_PreloadTextureAtlasData, "m_PreloadTextureAtlasData");
}

// The template body is visible only here, so each transfer type used elsewhere needs its own
// instantiation line, or linking fails.
template void DetailDatabase::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void DetailDatabase::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void DetailDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void DetailDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);

// Discards all existing patches and their counts; the new ones list no layers. Prototypes and the
// atlas are kept.
void DetailDatabase::SetPatchLayout(int patchCount, int patchSamples)
{
    m_PatchCount = patchCount;
    m_PatchSamples = patchSamples;
    m_Patches.assign(static_cast<size_t>(patchCount) * patchCount, DetailPatch());
}

bool DetailDatabase::HasConsistentPatches() const
{
    // The limit of 1024 keeps samples squared at 1048576 or less, well within the int arithmetic
    // of BuildPatchGeometry.
    if (m_PatchCount < 0 || m_PatchSamples < 0 || m_PatchSamples > 1024)
        return false;
    if (m_Patches.size() < static_cast<size_t>(m_PatchCount) * static_cast<size_t>(m_PatchCount))
        return false;
    const size_t cells = static_cast<size_t>(m_PatchSamples) * static_cast<size_t>(m_PatchSamples);
    // Each listed layer needs a full block of counts: 2 layers at 8 samples need 128. Surplus
    // entries are accepted. Layer numbers are not compared with the prototypes here;
    // BuildPatchGeometry skips unknown ones.
    for (const DetailPatch& patch : m_Patches)
        if (patch.numberOfObjects.size() < patch.layerIndices.size() * cells)
            return false;
    return true;
}

// True only when no layer is listed; a patch whose listed counts are all zero is not empty by this
// test, yet yields no geometry. The caller must keep x and z within 0 and the patch count minus 1.
bool DetailDatabase::PatchIsEmpty(int x, int z) const
{
    return m_Patches[static_cast<size_t>(x) + static_cast<size_t>(z) * m_PatchCount].layerIndices.empty();
}

} // namespace Orvex
