#pragma once

// Starts the object model once per test program, with the core classes plus
// the ones a module adds, and stops it after the last test:
//
//   const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(
//       new engine_test::EngineClassesEnvironment({&RegisterPlayerClassCallbacks}));
//
// A module that needs more (a persistent manager, a data home) derives from
// the environment and extends SetUp and TearDown. Tests with their own main()
// call Orvex::StartObjectModel themselves.

#include "engine/core/object/ClassRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace Orvex
{
namespace engine_test
{

class EngineClassesEnvironment : public ::testing::Environment
{
public:
    // Each registration records the callbacks of some classes, as
    // RegisterCoreClassCallbacks does for the core ones (always registered first).
    explicit EngineClassesEnvironment(std::vector<ClassCallback> registrations = {});

    void SetUp() override;
    void TearDown() override;

private:
    std::vector<ClassCallback> m_Registrations;
};

} // namespace engine_test

} // namespace Orvex
