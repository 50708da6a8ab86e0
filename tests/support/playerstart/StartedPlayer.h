#pragma once

// The player's start as the application delegate runs it, for tests that
// run the engine in-process: engine start over an application folder, a
// headless main surface, graphics, the first level; Stop terminates the
// engine. The test drives the clock (`clock`, seconds) and calls PlayerLoop.
// The script runtime starts once per process, so one start per executable.
// Also used by the benchmarks that run a level's frames in-process.

#include "platform/uikit/HeadlessFrontEnd.h"
#include "tests/support/engine/ScopedDataHome.h"

#include <memory>
#include <string>

namespace Orvex::host_test
{
class StartedPlayer
{
public:
    // False, with the reason, when the main surface cannot be made.
    bool Start(const std::string& applicationFolder, int width, int height, std::string* error);
    void Stop();

    static double clock;
    // The main surface while started, for tests that draw onto it.
    static platform::uikit::GlSurface* surface;

private:
    platform::uikit::HeadlessFrontEnd m_FrontEnd{platform::uikit::HeadlessOptions{}};
    std::unique_ptr<platform::uikit::GlSurface> m_Surface;
    std::unique_ptr<engine_test::ScopedDataHome> m_DataHome;
};

} // namespace Orvex::host_test
