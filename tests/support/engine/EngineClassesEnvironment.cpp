/*
 * Keeps a list of class registrations, starts the object model with it in SetUp and stops the
 * model in TearDown.
 */
#include "tests/support/engine/EngineClassesEnvironment.h"

#include "engine/core/CoreClasses.h"
#include "engine/core/ObjectModelStart.h"

namespace Orvex
{
namespace engine_test
{

EngineClassesEnvironment::EngineClassesEnvironment(std::vector<ClassCallback> registrations)
    : m_Registrations(std::move(registrations))
{
    // Inserted at the front, so {A, B} becomes {core, A, B}.
    m_Registrations.insert(m_Registrations.begin(), &RegisterCoreClassCallbacks);
}

void EngineClassesEnvironment::SetUp()
{
    Orvex::StartObjectModel(m_Registrations);
}

void EngineClassesEnvironment::TearDown()
{
    Orvex::StopObjectModel();
}

} // namespace engine_test

} // namespace Orvex
