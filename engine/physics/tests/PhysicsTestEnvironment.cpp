/*
 * Hands GoogleTest a global environment with the class registrations these tests need.
 */
#include "engine/physics/tests/support/PhysicsTestSupport.h"
#include "engine/player/PlayerClasses.h"
#include "tests/support/engine/EngineClassesEnvironment.h"

namespace Orvex::physics_test
{
namespace
{
// GoogleTest takes ownership of the environment.
const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(
    new engine_test::EngineClassesEnvironment({&RegisterPlayerClassCallbacks, &RegisterTestClasses}));
} // namespace
} // namespace Orvex::physics_test
