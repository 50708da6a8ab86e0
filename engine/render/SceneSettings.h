#pragma once

// The level's baked occlusion data: the kit's tome loaded from "m_PVSData"
// and the renderers and portals its object and gate numbers stand for.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"
#include "engine/render/OcclusionKit.h"

#include <vector>

namespace Orvex
{
class Component;

class SceneSettings : public LevelGameManager
{
    ORVEX_OBJECT_CLASS(SceneSettings, LevelGameManager, kSceneSettingsClassID)
public:
    SceneSettings(MemoryLabel label, ObjectCreationMode mode);
    ~SceneSettings() override;

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    // Null without occlusion data.
    const IOcclusionKit::Tome* GetTome() const { return m_Tome; }
    // Replaces the tome (released first); deprecated data is refused with a warning.
    void LoadOcclusionData(const std::vector<uint8_t>& bytes);
    const std::vector<PPtr<Component>>& GetPVSObjects() const { return m_PVSObjectsArray; }

private:
    void ReleaseTome();

    IOcclusionKit::Tome* m_Tome = nullptr;
    std::vector<PPtr<Component>> m_PVSObjectsArray;
    std::vector<PPtr<Object>> m_PVSPortalsArray;
};

// The loaded level's settings, or null.
SceneSettings* GetSceneSettings();

} // namespace Orvex
