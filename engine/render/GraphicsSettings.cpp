/*
 * Reads and writes the always-included shader list after the base class's data, marked as version
 * 2, and finds the settings object through its slot among the managers.
 */
#include "engine/render/GraphicsSettings.h"

#include "engine/core/managers/ManagerContext.h"
#include "engine/core/object/ClassImplementation.h"
#include "engine/shaders/assets/Shader.h"

namespace Orvex
{
template <class TransferFunction>
void GraphicsSettings::Transfer(TransferFunction& transfer)
{
    Super::Transfer(transfer);
    transfer.SetVersion(2);
    transfer.Transfer(m_AlwaysIncludedShaders, "m_AlwaysIncludedShaders");
}

ORVEX_IMPLEMENT_CLASS(GraphicsSettings)

GraphicsSettings* GetGraphicsSettings()
{
    return GetManager<GraphicsSettings>(kGraphicsSettingsManager);
}

} // namespace Orvex
