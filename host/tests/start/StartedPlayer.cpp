/*
 * Boots a whole engine for a test, with the clock source set before initialisation and the display
 * surface before graphics; Stop ends the engine before it releases either.
 */
#include "host/tests/start/StartedPlayer.h"

#include "engine/base/TimeSinceStartup.h"
#include "host/EngineStart.h"
#include "host/RegistrationTables.h"

#include <gtest/gtest.h>

namespace Orvex::host_test
{
double StartedPlayer::clock = 0;

namespace
{
double ReadClock()
{
    return StartedPlayer::clock;
}
} // namespace

void StartedPlayer::Start(const std::string& applicationFolder, int width, int height)
{
    m_DataHome = std::make_unique<engine_test::ScopedDataHome>();
    SetTimeSinceStartupSource(&ReadClock);
    PreInitializeEngine(0, nullptr);
    RegisterScriptModules();
    BootEngineWithoutGraphics(applicationFolder);
    std::string error;
    m_Surface = m_FrontEnd.CreateMainSurface(width, height, 3, &error);
    // A failed ASSERT returns only from Start, so the caller carries on without graphics or a
    // level.
    ASSERT_NE(m_Surface, nullptr) << error;
    SetMainDisplaySurface(m_Surface.get());
    BootEngineGraphics(nullptr);
    LoadFirstLevel();
}

void StartedPlayer::Stop()
{
    TerminateEngine();
    // Cleared before the reset, so the display is not left pointing at a destroyed surface.
    SetMainDisplaySurface(nullptr);
    m_Surface.reset();
    SetTimeSinceStartupSource(nullptr);
    m_DataHome.reset();
}

} // namespace Orvex::host_test
