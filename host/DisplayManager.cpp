/*
 * Keeps the list of connected screens behind one global manager that Initialize creates and
 * Destroy deletes. The first entry is the main display: new screens are appended and the first is
 * not removed, so MainDisplay has an entry to return. Connect and disconnect events arrive through
 * Apply, change the list and notify scripts. Screens are matched by id throughout.
 */
#include "host/DisplayManager.h"

#include "engine/base/Log.h"
#include "host/DeferredScriptNotifications.h"

#include <algorithm>

namespace Orvex
{
namespace
{
DisplayManager* g_Manager = nullptr;
}

DisplayManager::DisplayManager(const std::vector<platform::uikit::ScreenInfo>& screens)
{
    for (const platform::uikit::ScreenInfo& screen : screens)
        RegisterScreen(screen);
    // A device always has its own screen, even when none was listed.
    if (m_Connections.empty())
        RegisterScreen({1, 0, 0, 1.0f});
}

void DisplayManager::Initialize(const std::vector<platform::uikit::ScreenInfo>& screens)
{
    if (g_Manager != nullptr)
    {
        ErrorString("[DisplayManager Initialize] called after creating handler");
        return;
    }
    g_Manager = new DisplayManager(screens);
}

DisplayManager* DisplayManager::Instance()
{
    return g_Manager;
}

void DisplayManager::Destroy()
{
    delete g_Manager;
    g_Manager = nullptr;
}

void DisplayManager::RegisterScreen(const platform::uikit::ScreenInfo& screen)
{
    // An id already listed keeps its first entry, with its ScreenInfo and requested size, so ids
    // stay unique.
    if (Display(screen.id) == nullptr)
        m_Connections.push_back({screen, -1, -1});
}

// The pointer goes into m_Connections, so a later connect or disconnect can invalidate it.
const DisplayConnection* DisplayManager::Display(int screenId) const
{
    for (const DisplayConnection& connection : m_Connections)
        if (connection.screen.id == screenId)
            return &connection;
    return nullptr;
}

void DisplayManager::RequestRenderingResolution(int screenId, int width, int height)
{
    for (DisplayConnection& connection : m_Connections)
    {
        if (connection.screen.id != screenId)
            continue;
        // Both sides must be positive or neither counts: 1280 x 0 is stored as -1 x -1, not 1280 x
        // -1.
        connection.requestedWidth = width > 0 && height > 0 ? width : -1;
        connection.requestedHeight = width > 0 && height > 0 ? height : -1;
    }
}

void DisplayManager::ScreenDidConnect(const platform::uikit::ScreenInfo& screen)
{
    RegisterScreen(screen);
    NotifyDisplaysUpdated();
}

void DisplayManager::ScreenDidDisconnect(int screenId)
{
    // The main screen stays: it is the device's own.
    if (screenId == MainDisplay().screen.id)
        return;
    const auto removed =
        std::erase_if(m_Connections, [&](const DisplayConnection& c) { return c.screen.id == screenId; });
    // An unknown id removes nothing and so sends no notification.
    if (removed > 0)
        NotifyDisplaysUpdated();
}

void DisplayManager::Apply(const platform::uikit::ScreenEvent& event)
{
    if (event.connected)
        ScreenDidConnect(event.screen);
    else
        ScreenDidDisconnect(event.screen.id);
}

int GetDisplayCount()
{
    return g_Manager != nullptr ? g_Manager->DisplayCount() : 1;
}

} // namespace Orvex
