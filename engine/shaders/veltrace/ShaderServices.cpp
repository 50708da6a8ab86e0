/*
 * Holds the process-wide service table, render loop state and current shader name as
 * function-local statics, each built on first use and handed out by reference, so a caller's
 * change is seen by later callers.
 */
#include "engine/shaders/veltrace/ShaderServices.h"

#include "engine/shaders/veltrace/ParseTree.h"
#include "engine/shaders/veltrace/TextureStages.h"

#include <memory>

namespace Orvex::Veltrace
{
namespace
{
// Adapts the service signature; the default combiners ignore the sheet and both flags.
uintptr_t CreateCombiners(int stageCount, const TextureStage* stages, const PropertySheet*, bool, bool)
{
    return CreateStageCombiners(stageCount, stages);
}

ShaderServices MakeDefaults()
{
    // Only the combiner entries get defaults, so callers must test the other pointers for null.
    ShaderServices services;
    services.createTextureCombiners = &CreateCombiners;
    services.setTextureCombiners = &SetStageCombiners;
    services.deleteTextureCombiners = &DeleteStageCombiners;
    return services;
}

std::string& CurrentName()
{
    static std::string name;
    return name;
}
} // namespace

ShaderServices& GetShaderServices()
{
    static ShaderServices services = MakeDefaults();
    return services;
}

RenderLoopState& GetRenderLoopState()
{
    static RenderLoopState state;
    return state;
}

const std::string& GetCurrentShaderName()
{
    return CurrentName();
}

void SetCurrentShaderName(const std::string& name)
{
    CurrentName() = name;
}

} // namespace Orvex::Veltrace
