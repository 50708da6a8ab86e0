#pragma once

// Starts the object model for a test program: the core classes plus the ones
// a module adds, the class callbacks, the manager slots and the message
// registry; and stops it again. Tests with their own main() call the two
// functions; the others register the environment once per process:
//
//   const auto* const gEnvironment = ::testing::AddGlobalTestEnvironment(
//       new engine_test::EngineClassesEnvironment({&RegisterPlayerClassCallbacks}));
//
// A module that needs more (a persistent manager, a data home) derives from
// the environment and extends SetUp and TearDown.

#include "engine/core/object/ClassRegistry.h"

#include <gtest/gtest.h>

#include <vector>

namespace engine_test
{

// Each registration records the callbacks of some classes, as
// RegisterCoreClassCallbacks does for the core ones.
using ClassRegistrations = std::vector<ClassCallback>;

void StartEngineClasses(const ClassRegistrations& registrations);
void StopEngineClasses();

class EngineClassesEnvironment : public ::testing::Environment
{
public:
    explicit EngineClassesEnvironment(ClassRegistrations registrations = {})
        : m_Registrations(std::move(registrations))
    {
    }

    void SetUp() override { StartEngineClasses(m_Registrations); }
    void TearDown() override { StopEngineClasses(); }

private:
    ClassRegistrations m_Registrations;
};

} // namespace engine_test
