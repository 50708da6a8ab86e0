#include "engine/shaders/veltrace/ShaderServices.h"

#include "engine/shaders/veltrace/ParseTree.h"

#include <memory>

namespace Orvex::Veltrace
{
namespace
{
// Stands in until the device's fixed-function generator takes the stages:
// a stage layout the shader code can describe is accepted.
struct StandInCombiners
{
    int stageCount;
};

uintptr_t CreateStandInCombiners(int stageCount, const TextureStage*, const PropertySheet*, bool, bool)
{
    if (stageCount < 0 || stageCount > 8)
        return 0;
    return reinterpret_cast<uintptr_t>(new StandInCombiners{stageCount});
}

void SetStandInCombiners(uintptr_t, const PropertySheet*)
{
}

void DeleteStandInCombiners(uintptr_t& combiners)
{
    delete reinterpret_cast<StandInCombiners*>(combiners);
    combiners = 0;
}

ShaderServices MakeDefaults()
{
    ShaderServices services;
    services.createTextureCombiners = &CreateStandInCombiners;
    services.setTextureCombiners = &SetStandInCombiners;
    services.deleteTextureCombiners = &DeleteStandInCombiners;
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
