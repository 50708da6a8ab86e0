#pragma once

// The screens the application draws to: one connection per platform screen
// (SDL displays on the desktop; headless has one), the main one first. The
// manager follows screens connecting and disconnecting and tells scripts
// through the displays-updated notification. The main display's surface is
// the application controller's; an external screen gets a drawable of its
// own from the front end on first use and is presented after the main one.

#include "host/display/DisplaySurface.h"
#include "platform/uikit/Application.h"
#include "platform/uikit/InputEvents.h"

#include <memory>
#include <vector>

namespace Orvex
{
struct DisplayConnection
{
    platform::uikit::ScreenInfo screen;
    // The rendering size asked for; -1 x -1: the screen's own.
    int requestedWidth = -1;
    int requestedHeight = -1;
    // External screens: built by EnsureDisplayReady, null before.
    std::unique_ptr<platform::uikit::GlSurface> drawable;
    std::unique_ptr<DisplaySurface> surface;
    // A new rendering size applies after the next present.
    bool needRecreateSurface = false;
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

    // Where external drawables come from, and the main display's drawable
    // (made current again after building one).
    void AttachFrontEnd(platform::uikit::FrontEnd* frontEnd, platform::uikit::GlSurface* mainDrawable);
    // Builds an external screen's drawable and surface at its own size when
    // it has none; false when the screen is unknown or the front end cannot.
    bool EnsureDisplayReady(int screenId);
    // The drawable's size (building it first); false when it cannot be built.
    bool GetDisplaySystemSize(int screenId, int& width, int& height);
    // The main screen asks the screen manager; others rebuild after their next present.
    void SetDisplayRenderingResolution(int screenId, int width, int height);
    DisplaySurface* DisplayRenderingSurface(int screenId);
    // The application controller's surface, what the main display renders into.
    void SetMainSurface(DisplaySurface* surface) { m_MainSurface = surface; }
    // Hands scripts the connected screens' handles (their IDs), the main one first.
    void PublishDisplayList() const;
    // Every external screen with a surface shows its frame.
    void PresentAllButMain();

    void ScreenDidConnect(const platform::uikit::ScreenInfo& screen);
    void ScreenDidDisconnect(int screenId);
    void Apply(const platform::uikit::ScreenEvent& event);

private:
    explicit DisplayManager(const std::vector<platform::uikit::ScreenInfo>& screens);
    void RegisterScreen(const platform::uikit::ScreenInfo& screen);
    DisplayConnection* Find(int screenId);
    void RestoreMainContext();
    std::vector<DisplayConnection> m_Connections;
    platform::uikit::FrontEnd* m_FrontEnd = nullptr;
    platform::uikit::GlSurface* m_MainDrawable = nullptr;
    DisplaySurface* m_MainSurface = nullptr;
};

// For the scripting display API: the number of displays (1 before the manager exists).
int GetDisplayCount();

} // namespace Orvex
