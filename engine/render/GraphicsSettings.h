#pragma once

// The build's graphics settings: the shaders the player keeps available
// whether or not a material of a loaded scene refers to them. As a global
// manager it is a root of unused-asset collection, so the listed shaders
// stay loaded for the whole run.

#include "engine/core/managers/GameManager.h"
#include "engine/core/object/PPtr.h"

#include <vector>

namespace Orvex
{
class Shader;

class GraphicsSettings : public GlobalGameManager
{
    ORVEX_OBJECT_CLASS(GraphicsSettings, GlobalGameManager, kGraphicsSettingsClassID)
public:
    GraphicsSettings(MemoryLabel label, ObjectCreationMode mode) : GlobalGameManager(label, mode) {}

    template <class TransferFunction>
    void Transfer(TransferFunction& transfer);

    const std::vector<PPtr<Shader>>& GetAlwaysIncludedShaders() const { return m_AlwaysIncludedShaders; }
    void SetAlwaysIncludedShaders(const std::vector<PPtr<Shader>>& shaders) { m_AlwaysIncludedShaders = shaders; }

private:
    std::vector<PPtr<Shader>> m_AlwaysIncludedShaders;
};

// The loaded settings, or null.
GraphicsSettings* GetGraphicsSettings();

} // namespace Orvex
