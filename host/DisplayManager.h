#pragma once

// The screens the application draws to: one connection per platform screen
// (SDL displays on the desktop; headless has one), the main one first. The
// manager follows screens connecting and disconnecting and tells scripts
// through the displays-updated notification. The main display's surface is
// the application controller's; drawing to external screens is not built.

#include "platform/uikit/InputEvents.h"

#include <vector>

namespace Orvex
{
struct DisplayConnection
{
    platform::uikit::ScreenInfo screen;
    // The rendering size asked for; -1 x -1: the screen's own.
    int requestedWidth = -1;
    int requestedHeight = -1;
};

class DisplayManager
{
public:
    // Creates the one manager from the screens now connected; a second call reports an error.
    static void Initialize(const std::vector<platform::uikit::ScreenInfo>& screens);
    static DisplayManager* Instance();
    static void Destroy();

    int DisplayCount() const { return static_cast<int>(m_Connections.size()); }
    const DisplayConnection& MainDisplay() const { return m_Connections.front(); }
    const DisplayConnection* Display(int screenId) const;
    bool DisplayAvailable(int screenId) const { return Display(screenId) != nullptr; }
    // A size of 0 or less follows the screen's own size.
    void RequestRenderingResolution(int screenId, int width, int height);

    void ScreenDidConnect(const platform::uikit::ScreenInfo& screen);
    void ScreenDidDisconnect(int screenId);
    void Apply(const platform::uikit::ScreenEvent& event);

private:
    explicit DisplayManager(const std::vector<platform::uikit::ScreenInfo>& screens);
    void RegisterScreen(const platform::uikit::ScreenInfo& screen);
    std::vector<DisplayConnection> m_Connections;
};

// For the scripting display API: the number of displays (1 before the manager exists).
int GetDisplayCount();

} // namespace Orvex
