/*
 * Keeps a terrain's layers and alpha textures and blends them into the base map on the CPU.
 * BuildBaseMap makes one sampler per layer, gathers the alpha textures into one interleaved weight
 * array and passes both to BlendBaseMap, which writes the texels. A dirty flag decides whether
 * BuildBaseMapIfDirty has work to do. The loading thread runs the same build with lookups that do
 * not load and without the upload, which then needs a separate UploadBaseMap call.
 */
#include "engine/terrain/SplatDatabase.h"

#include "engine/base/Log.h"
#include "engine/gfx/TextureFormatCodes.h"
#include "engine/terrain/Heightmap.h"
#include "engine/terrain/TerrainData.h"
#include "engine/terrain/internal/TerrainTextures.h"
#include "engine/textures/PixelImage.h"
#include "engine/textures/Texture2D.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Orvex
{
namespace
{
constexpr int kWrapClamp = 1;

// Lower bound that MakeSampler puts on both sides of the mip level it reads: with 4, a 2 x 2 level
// gets a 4 x 4 texel array. Formats not listed get 1, which leaves the size alone.
int MinimumBlockSize(int format)
{
    if (format == 30 || format == 31)
        return 16;
    if (format == 32 || format == 33)
        return 8;
    if ((format >= 10 && format <= 12) || (format >= 34 && format <= 36) || (format >= 41 && format <= 47))
        return 4;
    return 1;
}
} // namespace

template <class TransferFunction>
void SplatDatabase::Transfer(TransferFunction& transfer)
{
    // The base map and its dirty flag are not transferred; the map is derived from these four
    // fields and can be rebuilt.
    transfer.Transfer(m_Splats, "m_Splats");
    transfer.Transfer(m_AlphaTextures, "m_AlphaTextures");
    transfer.Transfer(m_AlphamapResolution, "m_AlphamapResolution");
    transfer.Transfer(m_BaseMapResolution, "m_BaseMapResolution");
}

// The template body is visible only in this file, so each transfer type used elsewhere needs its
// instantiation here or linking fails.
template void SplatDatabase::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void SplatDatabase::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void SplatDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void SplatDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);

SplatDatabase::~SplatDatabase()
{
    // Only the base map is owned through a raw pointer; the layer and alpha textures are
    // references and are left alone.
    if (m_BaseMap != nullptr)
        DestroySingleObject(m_BaseMap);
}

int SplatDatabase::ContextID() const
{
    return m_Owner != nullptr ? m_Owner->GetInstanceID() : 0;
}

Texture2D* SplatDatabase::ResolveTexture(const PPtr<Texture2D>& reference) const
{
    // The cast yields null both for a missing object and for one that is not a Texture2D, so
    // callers test a single case.
    Object* object = m_OnLoadingThread ? InstanceIDToObjectNoLoadThreadSafe(reference.GetInstanceID())
                                       : static_cast<Object*>(reference.Get());
    return dynamic_cast<Texture2D*>(object);
}

Texture2D* SplatDatabase::AlphaTextureAt(int index) const
{
    if (index < 0 || index >= static_cast<int>(m_AlphaTextures.size()))
        return nullptr;
    return ResolveTexture(m_AlphaTextures[index]);
}

bool SplatDatabase::AllTexturesInMemory() const
{
    // Normal maps are not looked at, because the base map is blended from the colour textures
    // alone.
    for (const SplatPrototype& splat : m_Splats)
        if (InstanceIDToObjectNoLoadThreadSafe(splat.texture.GetInstanceID()) == nullptr)
            return false;
    for (const PPtr<Texture2D>& alpha : m_AlphaTextures)
        if (InstanceIDToObjectNoLoadThreadSafe(alpha.GetInstanceID()) == nullptr)
            return false;
    return true;
}

void SplatDatabase::BuildBaseMapOnLoadingThread()
{
    if (!AllTexturesInMemory())
        return;
    // Switches ResolveTexture to the lookup without loading for the length of the build. A
    // finished build clears the dirty flag even without upload, so BuildBaseMapIfDirty will not
    // upload this map later.
    m_OnLoadingThread = true;
    BuildBaseMap(false);
    m_OnLoadingThread = false;
}

Texture2D* SplatDatabase::NewAlphaTexture(float r, float g, float b, float a)
{
    Texture2D* texture =
        NewTerrainTexture(m_AlphamapResolution, m_AlphamapResolution, kTexFormatARGB32, kTextureCreateMipMaps, 0);
    if (texture == nullptr)
        return nullptr;
    texture->SetWrapMode(kWrapClamp);
    // Adding 0.5 rounds to the nearest byte: 0.5 becomes 127.5 + 0.5 = 128. The clamp keeps values
    // outside 0 to 1 from leaving the byte range.
    const auto byte = [](float c) { return static_cast<std::uint8_t>(std::clamp(c, 0.0f, 1.0f) * 255.0f + 0.5f); };
    PixelImage image;
    if (!texture->GetImageReference(image, 0, 0))
    {
        ErrorString("Unable to retrieve image reference");
        return texture;
    }
    // Alpha comes first to match the ARGB32 byte order of the texture created above.
    const std::uint8_t texel[4] = {byte(a), byte(r), byte(g), byte(b)};
    for (int y = 0; y < image.GetHeight(); ++y)
    {
        std::uint8_t* row = image.GetRowPtr(y);
        for (int x = 0; x < image.GetWidth(); ++x)
            std::memcpy(row + 4 * x, texel, 4);
    }
    texture->RebuildMipMap();
    texture->SetName(("SplatAlpha " + std::to_string(m_AlphaTextures.size())).c_str());
    return texture;
}

void SplatDatabase::RepairAlphaTextures(int loadMode)
{
    if (loadMode & kAwakeFromLoadingThread)
        return;
    // Four layers share a map, rounded up: 5 layers need (5 + 3) / 4 = 2 maps. Only entries
    // already in the list are replaced; the list is not extended.
    const int n = (static_cast<int>(m_Splats.size()) + 3) / 4;
    for (int i = 0; i < n && i < static_cast<int>(m_AlphaTextures.size()); ++i)
    {
        if (m_AlphaTextures[i].Get() != nullptr)
            continue;
        // The first map starts with red at full, which gives layer 0 the whole weight;
        // replacements for later maps add nothing.
        Texture2D* texture = NewAlphaTexture(i == 0 ? 1.0f : 0.0f, 0, 0, 0);
        m_AlphaTextures[i].SetInstanceID(texture != nullptr ? texture->GetInstanceID() : 0);
    }
    m_BaseMapDirty = true;
}

void SplatDatabase::GatherSplatWeights(std::vector<std::uint8_t>& weights)
{
    const int textures = static_cast<int>(m_AlphaTextures.size());
    for (int i = 0; i < textures; ++i)
    {
        Texture2D* texture = AlphaTextureAt(i);
        if (texture == nullptr)
        {
            ErrorStringObject(LogFormat("splatdatabase alphamap %d is null", i).c_str(), ContextID());
            continue;
        }
        if (texture->GetDataWidth() == m_AlphamapResolution)
            continue;
        // A map without pixels is judged invalid below; its width says nothing.
        if (i == 0 && texture->GetDataWidth() > 0)
        {
            WarningStringObject(LogFormat("splatdatabase alphamap %d texture size doesn't match alphamap resolution "
                                          "setting: please resave the terrain asset.",
                                          i)
                                    .c_str(),
                                ContextID());
            // Map 0 decides the resolution, and later maps are compared with the new value. With a
            // setting of 512 and a 256 wide map 0, R becomes 256, and a 512 wide map 1 is reported
            // and contributes no weights.
            m_AlphamapResolution = texture->GetDataWidth();
        }
        else
        {
            ErrorStringObject(
                LogFormat("splatdatabase alphamap %d texture size doesn't match to other alphamap textures.", i)
                    .c_str(),
                ContextID());
        }
    }
    const int n = static_cast<int>(m_Splats.size());
    const size_t r = static_cast<size_t>(std::max(m_AlphamapResolution, 0));
    // Weights are interleaved, n bytes per alphamap texel. Starting from zero covers layers that
    // have no map behind them.
    weights.assign(static_cast<size_t>(n) * r * r, 0);
    std::vector<std::uint8_t> texels(r * r * 4);
    for (int m = 0; m < textures && 4 * m < n; ++m)
    {
        Texture2D* texture = AlphaTextureAt(m);
        // Only a map of exactly R x R is read: anything else would run past its end.
        if (texture == nullptr || texture->GetDataWidth() != static_cast<int>(r) ||
            texture->GetDataHeight() != static_cast<int>(r) || !texture->ExtractLevelRGBA32(0, texels.data()))
        {
            ErrorStringObject(LogFormat("splatdatabase alphamap %d is invalid", m).c_str(), ContextID());
            // The texel array is reused for each map; without clearing it, these layers would take
            // over the weights of the map before.
            std::fill(texels.begin(), texels.end(), 0);
        }
        // The last map may be partly used: with 5 layers, map 1 supplies only its first channel,
        // to layer 4.
        const int channels = std::min(4, n - 4 * m);
        for (size_t p = 0; p < r * r; ++p)
            for (int c = 0; c < channels; ++c)
                weights[p * n + 4 * m + c] = texels[4 * p + c];
    }
}

SplatLayerSampler SplatDatabase::MakeSampler(int layer, int baseSize)
{
    SplatLayerSampler sampler;
    const SplatPrototype& splat = m_Splats[layer];
    Texture2D* texture = ResolveTexture(splat.texture);
    if (texture == nullptr)
    {
        ErrorStringObject(LogFormat("Terrain splat %d is null.", layer).c_str(), ContextID());
        // The default sampler has zero masks and one white texel, so a missing texture blends as
        // plain white under its weight.
        return sampler;
    }
    const Vector3f size = m_Owner->GetHeightmap().TerrainSize();
    const float tx = size.x / splat.tileSize.x, tz = size.z / splat.tileSize.y;
    const int w = texture->GetDataWidth(), h = texture->GetDataHeight();
    // Base-map texels per texture repeat. A 1500 wide terrain with tiles of 15 has tx = 100, and a
    // 512 base map gives int(5.12) = 5. A 256 x 256 texture then has 65536 / 25 = 2621 texels per
    // base texel, half of log2 is about 5.7, and level 5 (8 x 8) is read.
    const int nx = std::max(1, static_cast<int>(static_cast<float>(baseSize) / tx));
    const int nz = std::max(1, static_cast<int>(static_cast<float>(baseSize) / tz));
    int level = static_cast<int>(0.5f * std::log2(static_cast<float>((static_cast<long long>(w) * h) / (nx * nz))));
    level = std::clamp(level, 0, std::max(texture->CountMipmaps() - 1, 0));
    const int minimum = MinimumBlockSize(texture->GetTextureFormat());
    const int mw = std::max(w >> level, minimum), mh = std::max(h >> level, minimum);
    sampler.texels.assign(static_cast<size_t>(mw) * mh, 0);
    if (!texture->ExtractLevelRGBA32(level, reinterpret_cast<std::uint8_t*>(sampler.texels.data())))
    {
        std::fill(sampler.texels.begin(), sampler.texels.end(), 0);
        ErrorStringObject("Failed to get pixels of splat texture", ContextID());
    }
    // Size minus one in 16.16, so a bitwise and wraps a coordinate into the texture. This equals a
    // modulo only for power-of-two sizes.
    sampler.maskU = (static_cast<std::uint32_t>(mw) << 16) - 1;
    sampler.maskV = (static_cast<std::uint32_t>(mh) << 16) - 1;
    sampler.stride = mw;
    // Texels advanced per base-map texel: 100 repeats of 8 texels over 512 give 1.5625, stored as
    // 102400.
    sampler.stepU = static_cast<std::int32_t>(tx * mw / baseSize * 65536.0f);
    sampler.stepV = static_cast<std::int32_t>(tz * mh / baseSize * 65536.0f);
    // The terrain size cancels out, leaving offset / tile size * width: an offset of 7.5 with
    // tiles of 15 and 8 texels starts at texel 4. U is kept as a start value because each row
    // begins again from it, while v only moves forward.
    sampler.startU = static_cast<std::int32_t>(tx * (splat.tileOffset.x / size.x) * mw * 65536.0f);
    const std::int32_t startV = static_cast<std::int32_t>(tz * (splat.tileOffset.y / size.z) * mh * 65536.0f);
    sampler.v = static_cast<std::uint32_t>(startV + sampler.stepV / 2) & sampler.maskV;
    return sampler;
}

void BlendBaseMap(int size, int alphamapResolution, int layers, const std::uint8_t* weights,
                  std::vector<SplatLayerSampler>& samplers, std::uint32_t* out)
{
    // Weights are picked without filtering. With 512 weights over 1024 texels the step is 32768,
    // so x = 3 reads column 98304 >> 16 = 1. Rounding the step down keeps the last column and row
    // below the resolution.
    const std::uint32_t alphaStep = (static_cast<std::uint32_t>(alphamapResolution) << 16) / size;
    const std::uint32_t r = static_cast<std::uint32_t>(alphamapResolution);
    for (int y = 0; y < size; ++y)
    {
        const std::uint32_t rowPos = static_cast<std::uint32_t>(y) * alphaStep;
        for (SplatLayerSampler& s : samplers)
        {
            // Half a step is added to sample the middle of the base-map texel. The walk changes
            // the samplers, v included, so a second blend needs fresh ones.
            s.u = static_cast<std::uint32_t>(s.startU + s.stepU / 2) & s.maskU;
            s.rowOffset = s.stride * static_cast<std::int32_t>(s.v >> 16);
        }
        for (int x = 0; x < size; ++x)
        {
            const std::uint32_t colPos = static_cast<std::uint32_t>(x) * alphaStep;
            const size_t k = (static_cast<size_t>(rowPos >> 16) * r + (colPos >> 16)) * layers;
            std::uint32_t sum = 0;
            for (int l = 0; l < layers; ++l)
            {
                SplatLayerSampler& s = samplers[l];
                const std::uint32_t w = weights[k + l];
                const std::uint32_t t = s.texels[static_cast<size_t>(s.rowOffset) + (s.u >> 16)];
                s.u = (s.u + static_cast<std::uint32_t>(s.stepU)) & s.maskU;
                // Three channels are scaled and added inside one packed word. The weights of a
                // texel must not total more than 256, or a channel could carry into the next. Full
                // weight on 255 gives 65025 >> 8 = 254, and the top byte receives nothing.
                sum += ((w * (t & 0xFF)) >> 8) | (((w * ((t >> 8) & 0xFF)) >> 8) << 8) |
                       (((w * ((t >> 16) & 0xFF)) >> 8) << 16);
            }
            out[static_cast<size_t>(y) * size + x] = sum;
        }
        for (SplatLayerSampler& s : samplers)
            s.v = (s.v + static_cast<std::uint32_t>(s.stepV)) & s.maskV;
    }
}

void SplatDatabase::BuildBaseMap(bool upload)
{
    const int size = std::max(m_BaseMapResolution, 1);
    if (m_BaseMap == nullptr)
    {
        m_BaseMap = NewTerrainTexture(size, size, kTexFormatRGBA32, kTextureCreateMipMaps | kTextureCreateKeepData,
                                      kTerrainOwnedHideFlags);
        if (m_BaseMap == nullptr)
            return;
    }
    else if (m_BaseMap->GetDataWidth() != size || m_BaseMap->GetDataHeight() != size ||
             m_BaseMap->GetTextureFormat() != kTexFormatRGBA32 || !m_BaseMap->HasMipMap())
    {
        m_BaseMap->Resize(size, size, kTexFormatRGBA32, true);
    }
    const int layers = static_cast<int>(m_Splats.size());
    std::vector<SplatLayerSampler> samplers;
    bool srgb = false;
    for (int i = 0; i < layers; ++i)
    {
        samplers.push_back(MakeSampler(i, size));
        // A single layer with stored colour space 1 is enough to mark the whole base map that way.
        if (const Texture2D* t = ResolveTexture(m_Splats[i].texture))
            srgb = srgb || t->GetStoredColorSpace() == 1;
    }
    m_BaseMap->SetStoredColorSpaceNoApply(srgb ? 1 : 0);
    std::vector<std::uint8_t> weights;
    GatherSplatWeights(weights);
    // Maps judged invalid gave no weights: their layers weigh nothing.
    const int alphamapResolution = std::max(m_AlphamapResolution, 1);
    weights.resize(static_cast<size_t>(layers) * alphamapResolution * alphamapResolution, 0);
    std::uint8_t* pixels = m_BaseMap->GetRawImageData();
    if (pixels != nullptr)
    {
        // With no layers the blend would sum to zero, so the map is filled with white instead.
        if (layers == 0)
            std::memset(pixels, 0xFF, static_cast<size_t>(size) * size * 4);
        else
            BlendBaseMap(size, alphamapResolution, layers, weights.data(), samplers,
                         reinterpret_cast<std::uint32_t*>(pixels));
        m_BaseMap->RebuildMipMap();
    }
    if (upload)
        UploadBaseMap();
    // Not reached when the texture could not be created, so the map stays dirty and a later call
    // tries again.
    m_BaseMapDirty = false;
}

bool SplatDatabase::BuildBaseMapIfDirty()
{
    if (!m_BaseMapDirty)
        return false;
    // The return value tells that a build was run, not that a base map now exists.
    BuildBaseMap(true);
    return true;
}

void SplatDatabase::UploadBaseMap()
{
    if (m_BaseMap == nullptr)
        return;
    // Flags and wrap mode are set here for both paths, since a map built on the loading thread has
    // skipped this step.
    m_BaseMap->SetHideFlags(kTerrainOwnedHideFlags);
    m_BaseMap->SetWrapMode(kWrapClamp);
    m_BaseMap->AwakeAfterLoad(kAwakeDefault);
}

} // namespace Orvex
