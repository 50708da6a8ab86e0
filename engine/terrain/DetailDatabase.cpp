#include "engine/terrain/DetailDatabase.h"

#include "engine/core/object/MathSerializeTraits.h"
#include "engine/core/scene/GameObject.h"
#include "engine/terrain/TreeDatabase.h"
#include "engine/textures/Texture2D.h"
#include "engine/transfer/BinaryReadTransfer.h"
#include "engine/transfer/BinaryWriteTransfer.h"
#include "engine/transfer/RemapPPtrTransfer.h"
#include "engine/transfer/TypeTreeTransfer.h"

namespace Orvex
{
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

template void DetailDatabase::Transfer<BinaryWriteTransfer>(BinaryWriteTransfer&);
template void DetailDatabase::Transfer<BinaryReadTransfer>(BinaryReadTransfer&);
template void DetailDatabase::Transfer<RemapPPtrTransfer>(RemapPPtrTransfer&);
template void DetailDatabase::Transfer<TypeTreeTransfer>(TypeTreeTransfer&);

void DetailDatabase::SetPatchLayout(int patchCount, int patchSamples)
{
    m_PatchCount = patchCount;
    m_PatchSamples = patchSamples;
    m_Patches.assign(static_cast<size_t>(patchCount) * patchCount, DetailPatch());
}

bool DetailDatabase::HasConsistentPatches() const
{
    if (m_PatchCount < 0 || m_PatchSamples < 0 || m_PatchSamples > 1024)
        return false;
    if (m_Patches.size() < static_cast<size_t>(m_PatchCount) * static_cast<size_t>(m_PatchCount))
        return false;
    const size_t cells = static_cast<size_t>(m_PatchSamples) * static_cast<size_t>(m_PatchSamples);
    for (const DetailPatch& patch : m_Patches)
        if (patch.numberOfObjects.size() < patch.layerIndices.size() * cells)
            return false;
    return true;
}

bool DetailDatabase::PatchIsEmpty(int x, int z) const
{
    return m_Patches[static_cast<size_t>(x) + static_cast<size_t>(z) * m_PatchCount].layerIndices.empty();
}

} // namespace Orvex
