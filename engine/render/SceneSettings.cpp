/*
 * Owns one occlusion tome obtained from the kit and carries it through serialization as raw bytes.
 * Writing asks the kit for the bytes of the loaded tome; reading hands them to LoadOcclusionData,
 * which replaces the tome. The bytes are not kept here, so the tome is the source for the next
 * write.
 */
#include "engine/render/SceneSettings.h"

#include "engine/base/Log.h"
#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/core/scene/Component.h"

namespace Orvex
{
SceneSettings::SceneSettings(MemoryLabel label, ObjectCreationMode mode) : LevelGameManager(label, mode)
{
}

SceneSettings::~SceneSettings()
{
    ReleaseTome();
}

void SceneSettings::ReleaseTome()
{
    if (m_Tome != nullptr)
        GetOcclusionKit().ReleaseTome(m_Tome);
    m_Tome = nullptr;
}

void SceneSettings::LoadOcclusionData(const std::vector<uint8_t>& bytes)
{
    // Released before the checks, so empty, unloadable or deprecated bytes all leave m_Tome null
    // instead of keeping the former tome.
    ReleaseTome();
    if (bytes.empty())
        return;
    IOcclusionKit& kit = GetOcclusionKit();
    IOcclusionKit::Tome* tome = kit.LoadTome(bytes.data(), bytes.size());
    if (tome != nullptr && kit.IsDeprecatedTome(*tome))
    {
        WarningString(
            "Loading deprecated Occlusion Culling is not supported. Please rebake the occlusion culling data.");
        kit.ReleaseTome(tome);
        tome = nullptr;
    }
    m_Tome = tome;
}

template <class TransferFunction>
void SceneSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(1);
    std::vector<uint8_t> bytes;
    if constexpr (!TransferFunction::kIsReading)
    {
        if (m_Tome != nullptr)
            bytes = GetOcclusionKit().GetTomeBytes(*m_Tome);
    }
    transfer.Transfer(bytes, "m_PVSData");
    transfer.Align();
    if constexpr (TransferFunction::kIsReading)
        LoadOcclusionData(bytes);
    // Transferred whatever became of the tome: a refused one still leaves both arrays filled.
    transfer.Transfer(m_PVSObjectsArray, "m_PVSObjectsArray");
    transfer.Transfer(m_PVSPortalsArray, "m_PVSPortalsArray");
}

ORVEX_IMPLEMENT_CLASS(SceneSettings)

SceneSettings* GetSceneSettings()
{
    return GetManager<SceneSettings>(kSceneSettingsManager);
}

} // namespace Orvex
