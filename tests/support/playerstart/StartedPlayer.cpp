/*
 * Runs the player's start and shutdown in one process, with engine time read from a static that
 * the test sets. Start installs the data home and clock before any engine code runs, and makes the
 * surface between the boot without graphics and the boot of graphics, which needs it.
 */
#include "tests/support/playerstart/StartedPlayer.h"

#include "engine/base/TimeSinceStartup.h"
#include "host/start/EngineStart.h"
#include "host/start/RegistrationTables.h"

namespace Orvex::host_test
{
double StartedPlayer::clock = 0;
platform::uikit::GlSurface* StartedPlayer::surface = nullptr;

namespace
{
double ReadClock()
{
    return StartedPlayer::clock;
}
} // namespace

bool StartedPlayer::Start(const std::string& applicationFolder, int width, int height, std::string* error)
{
    m_DataHome = std::make_unique<engine_test::ScopedDataHome>();
    SetTimeSinceStartupSource(&ReadClock);
    PreInitializeEngine(0, nullptr);
    RegisterScriptModules();
    BootEngineWithoutGraphics(applicationFolder);
    m_Surface = m_FrontEnd.CreateMainSurface(width, height, 3, error);
    if (m_Surface == nullptr)
        return false;
    SetMainDisplaySurface(m_Surface.get());
    surface = m_Surface.get();
    BootEngineGraphics(nullptr);
    LoadFirstLevel();
    return true;
}

void StartedPlayer::Stop()
{
    // The engine ends first, while its surface, clock and data home still exist; the shared
    // pointers are cleared before the surface is freed.
    TerminateEngine();
    SetMainDisplaySurface(nullptr);
    surface = nullptr;
    m_Surface.reset();
    SetTimeSinceStartupSource(nullptr);
    m_DataHome.reset();
}

} // namespace Orvex::host_test
