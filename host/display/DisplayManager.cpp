/*
 * Keeps the list of connected screens, with the main one at index 0, and the single manager that
 * owns it. An external connection starts as a bare record; its drawable and surface are built when
 * its system size is queried or its rendering size set, and presenting skips those still without.
 * A new rendering size for an external screen is first recorded and takes effect in
 * PresentAllButMain, after the frame is shown. AttachFrontEnd has to come before an external
 * surface can be built, and work on external drawables ends by making the main drawable current
 * again.
 */
#include "host/display/DisplayManager.h"

#include "engine/base/Log.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptingInvocation.h"
#include "host/display/EngineHostInterface.h"
#include "host/messages/DeferredScriptNotifications.h"
#include "host/start/EngineStart.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstdint>
#include <string>

namespace Orvex
{
namespace
{
// Owned here: created by Initialize, deleted by Destroy and null outside that span.
DisplayManager* g_Manager = nullptr;
}

// The first screen listed becomes the main one. With the fallback below the list is never empty,
// which MainDisplay relies on when it takes the front element.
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
    // Set before the calls below, so that code they run finds the manager and GetDisplayCount
    // gives the real number instead of 1.
    g_Manager = new DisplayManager(screens);
    NotifyDisplaysUpdated();
    g_Manager->PublishDisplayList();
}

DisplayManager* DisplayManager::Instance()
{
    return g_Manager;
}

void DisplayManager::Destroy()
{
    // Each connection's members are destroyed in reverse order of declaration, so a surface goes
    // while the drawable its destructor uses still exists.
    delete g_Manager;
    g_Manager = nullptr;
}

void DisplayManager::RegisterScreen(const platform::uikit::ScreenInfo& screen)
{
    // An ID already in the list is ignored, so a repeated connect event keeps the existing surface
    // and requested size. The push_back may move the connections, so pointers from Display or Find
    // must not be held across it.
    if (Display(screen.id) == nullptr)
        m_Connections.push_back({screen, -1, -1, nullptr, nullptr, false});
}

const DisplayConnection* DisplayManager::Display(int screenId) const
{
    for (const DisplayConnection& connection : m_Connections)
        if (connection.screen.id == screenId)
            return &connection;
    return nullptr;
}

DisplayConnection* DisplayManager::Find(int screenId)
{
    for (DisplayConnection& connection : m_Connections)
        if (connection.screen.id == screenId)
            return &connection;
    return nullptr;
}

void DisplayManager::RequestRenderingResolution(int screenId, int width, int height)
{
    if (DisplayConnection* connection = Find(screenId))
    {
        // Both sizes count or neither does: a request of 1280 x 0 is stored as -1 x -1, which the
        // surface takes as the drawable's own size.
        connection->requestedWidth = width > 0 && height > 0 ? width : -1;
        connection->requestedHeight = width > 0 && height > 0 ? height : -1;
        connection->needRecreateSurface = true;
    }
}

void DisplayManager::AttachFrontEnd(platform::uikit::FrontEnd* frontEnd, platform::uikit::GlSurface* mainDrawable)
{
    // Both pointers are borrowed and must stay valid while the manager uses them. Without a main
    // drawable, RestoreMainContext does nothing.
    m_FrontEnd = frontEnd;
    m_MainDrawable = mainDrawable;
}

void DisplayManager::RestoreMainContext()
{
    if (m_MainDrawable != nullptr)
        m_MainDrawable->MakeCurrent();
}

bool DisplayManager::EnsureDisplayReady(int screenId)
{
    DisplayConnection* connection = Find(screenId);
    if (connection == nullptr)
        return false;
    // The main display counts as ready without a surface in its connection, because its surface is
    // set through SetMainSurface.
    if (connection == &m_Connections.front() || connection->surface != nullptr)
        return true;
    if (m_FrontEnd == nullptr)
        return false;
    // The external context asks for the main drawable's OpenGL ES version, or for 3 when no main
    // drawable is attached.
    const int api = m_MainDrawable != nullptr ? m_MainDrawable->ApiVersion() : 3;
    std::string error;
    connection->drawable = m_FrontEnd->CreateScreenSurface(connection->screen, api, &error);
    if (connection->drawable == nullptr)
    {
        ErrorString(("Could not create the surface of display " + std::to_string(screenId) + ": " + error).c_str());
        // Creation may have left another context current, so the main one is restored on this path
        // too.
        RestoreMainContext();
        return false;
    }
    connection->surface = std::make_unique<DisplaySurface>(*connection->drawable);
    {
        // The inner scope ends before RestoreMainContext runs, so the switch's own return to an
        // earlier surface cannot undo it.
        ScopedContextSwitch context(*connection->drawable);
        // A size requested before the surface existed is not used here: needRecreateSurface is
        // still set, and PresentAllButMain applies it after the first frame.
        RenderingSurfaceParams params;
        params.use24bitDepth = GetUse24BitDepthBuffer();
        connection->surface->Configure(params, connection->drawable->ApiVersion());
    }
    // Building an external surface must not leave the device drawing into it.
    RestoreMainContext();
    return true;
}

bool DisplayManager::GetDisplaySystemSize(int screenId, int& width, int& height)
{
    if (!EnsureDisplayReady(screenId))
        return false;
    // Find cannot return null here, since EnsureDisplayReady fails for an unknown ID. A connection
    // that is ready but has no drawable is the main display.
    const DisplayConnection& connection = *Find(screenId);
    if (connection.drawable == nullptr)
    {
        width = m_MainDrawable != nullptr ? m_MainDrawable->Width() : connection.screen.width;
        height = m_MainDrawable != nullptr ? m_MainDrawable->Height() : connection.screen.height;
        return true;
    }
    width = connection.drawable->Width();
    height = connection.drawable->Height();
    return true;
}

void DisplayManager::SetDisplayRenderingResolution(int screenId, int width, int height)
{
    // For an external screen this builds the surface first, so the request below has something to
    // resize.
    if (!EnsureDisplayReady(screenId))
        return;
    if (screenId == MainDisplay().screen.id)
        RequestMainRenderingResolution(static_cast<unsigned>(width), static_cast<unsigned>(height));
    else
        RequestRenderingResolution(screenId, width, height);
}

DisplaySurface* DisplayManager::DisplayRenderingSurface(int screenId)
{
    DisplayConnection* connection = Find(screenId);
    // An unknown ID gives a null connection, which cannot equal the address of the front element,
    // so the surface is not read through null.
    if (connection == &m_Connections.front() && connection->surface == nullptr)
        return m_MainSurface;
    return connection != nullptr ? connection->surface.get() : nullptr;
}

void DisplayManager::PublishDisplayList() const
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    // Does nothing when the scripting classes or the method are not there.
    ScriptingMethod* method = common != nullptr ? common->Method(kCommonRecreateDisplayList) : nullptr;
    if (method == nullptr)
        return;
    MonoArray* handles = mono_array_new(mono_domain_get(), mono_get_intptr_class(), m_Connections.size());
    // A handle is the screen ID widened to pointer size: screens 1 and 3 are handed over as the
    // array {1, 3}, in list order.
    for (std::size_t i = 0; i < m_Connections.size(); ++i)
        mono_array_set(handles, std::intptr_t, i, static_cast<std::intptr_t>(m_Connections[i].screen.id));
    ScriptingInvocation invocation(method);
    invocation.Arguments().AddArray(reinterpret_cast<ScriptingArrayPtr>(handles));
    invocation.Invoke();
}

void DisplayManager::PresentAllButMain()
{
    // Starts at 1 because index 0 is the main display, which is presented elsewhere.
    for (std::size_t i = 1; i < m_Connections.size(); ++i)
    {
        DisplayConnection& connection = m_Connections[i];
        if (connection.surface == nullptr)
            continue;
        {
            ScopedContextSwitch context(*connection.drawable);
            connection.surface->Present();
            if (connection.needRecreateSurface)
            {
                // Starts from the current parameters, so only the target size changes and the
                // depth setting is kept. It comes after Present because Configure deletes the
                // buffers that hold the frame just drawn.
                RenderingSurfaceParams params = connection.surface->Params();
                params.targetWidth = connection.requestedWidth;
                params.targetHeight = connection.requestedHeight;
                connection.surface->Configure(params, connection.drawable->ApiVersion());
                connection.needRecreateSurface = false;
            }
        }
        RestoreMainContext();
    }
}

void DisplayManager::ScreenDidConnect(const platform::uikit::ScreenInfo& screen)
{
    RegisterScreen(screen);
    UpdateEngineDisplayList();
}

void DisplayManager::ScreenDidDisconnect(int screenId)
{
    // The main screen stays: it is the device's own.
    if (screenId == MainDisplay().screen.id)
        return;
    const auto removed =
        std::erase_if(m_Connections, [&](const DisplayConnection& c) { return c.screen.id == screenId; });
    // The erased connection may have owned the current context, so the main one is made current
    // before the engine is told of the new list.
    if (removed > 0)
        RestoreMainContext();
    if (removed > 0)
        UpdateEngineDisplayList();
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
