/*
 * Registers the classes and callbacks that the render tests' objects need, through a global
 * GoogleTest environment.
 */
#include "engine/mesh/MeshModule.h"
#include "engine/mesh/tests/RenderTestSupport.h"
#include "engine/player/PlayerClasses.h"
#include "engine/render/RenderModule.h"
#include "engine/shaders/assets/ShadersModule.h"
#include "engine/text/TextModule.h"
#include "engine/textures/TexturesModule.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

// Being a static initialiser, this runs before main starts the tests. GoogleTest owns the
// environment and deletes it.
static auto* const g_Environment = ::testing::AddGlobalTestEnvironment(new Orvex::engine_test::EngineClassesEnvironment(
    {&Orvex::RegisterTexturesClasses, &Orvex::RegisterTextClasses, &Orvex::RegisterShadersClasses,
     &Orvex::RegisterRenderClasses, &Orvex::RegisterMeshClasses, &Orvex::render_test::RegisterRenderTestClasses,
     &Orvex::RegisterPlayerClassCallbacks}));
