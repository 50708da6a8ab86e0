#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

// The object model with the texture classes the post plug-in decodes into.
static auto* const g_Environment = ::testing::AddGlobalTestEnvironment(
    new Orvex::engine_test::EngineClassesEnvironment({&Orvex::RegisterTexturesClasses}));
