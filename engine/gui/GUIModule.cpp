/*
 * Plugs the GUI into the rest of the engine by storing its functions in the tables of the engine
 * core, player loop, renderer and scripting, and takes them out again. Start only fills the
 * tables: the GUI manager comes into being when createGUIManager is called. Emulated mouse input
 * goes through a shared queue, which the sink pushes to and the loop's clear step empties.
 * Shutdown undoes the steps of the start in reverse order.
 */
#include "engine/gui/GUIModule.h"

#include "engine/core/object/ClassRegistry.h"
#include "engine/gui/GUIElement.h"
#include "engine/gui/GUIManager.h"
#include "engine/gui/GUIStyleScriptFields.h"
#include "engine/gui/GUITexture.h"
#include "engine/gui/InputEventQueue.h"
#include "engine/gui/internal/GUIDeviceDrawing.h"
#include "engine/gui/internal/ScriptGUICalls.h"
#include "engine/gui/internal/ScriptGUIReceivers.h"
#include "engine/player/EngineLifecycle.h"
#include "engine/player/GUIMouseEvents.h"
#include "engine/player/PlayerLoopHooks.h"
#include "engine/render/RenderHooks.h"
#include "engine/scripting/InternalCallTable.h"

namespace Orvex
{
// Generated from api/gui (tools/icallgen).
std::span<const InternalCallEntry> GetGUIInternalCalls();

void RegisterGUIClasses()
{
    RegisterClassWithCallbacks<GUIElement>();
    // GUILayer is the one class of the three that brings callbacks of its own, a set-up and a
    // clean-up; the slot between them stays empty.
    RegisterClassWithCallbacks<GUILayer>(&GUILayer::InitializeClass, nullptr, &GUILayer::CleanupClass);
    RegisterClassWithCallbacks<GUITexture>();
}

void StartGUIModule()
{
    AddModuleClassRegistration(&RegisterGUIClasses);
    EngineServiceHooks& engine = GetEngineServiceHooks();
    engine.createGUIManager = &InitGUIManager;
    engine.destroyGUIManager = &CleanupGUIManager;
    GetGUIMouseEventSources().appendEvent = [](const GUIInputEvent& event) { GetInputEventQueue().Push(event); };
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.dispatchGUIEvents = &ProcessGUIInputEvents;
    loop.guiRepaint = &SendGUIRepaintEvent;
    loop.clearGUIEvents = [] { GetInputEventQueue().Clear(); };
    InstallScriptGUIHooks();
    InstallScriptGUICalls();
    InstallScriptGUIStyleFields();
    // Every call is short and waits for no other thread; they run for every control in every pass.
    AddFastInternalCallTable(GetGUIInternalCalls());
    GetRenderHooks().renderGUILayer = &RenderCameraGUILayer;
    InstallGUIDeviceDrawing();
}

void ShutdownGUIModule()
{
    RemoveGUIDeviceDrawing();
    GetRenderHooks().renderGUILayer = nullptr;
    RemoveInternalCallTable(GetGUIInternalCalls());
    RemoveScriptGUIStyleFields();
    RemoveScriptGUICalls();
    RemoveScriptGUIHooks();
    PlayerLoopHooks& loop = GetPlayerLoopHooks();
    loop.dispatchGUIEvents = nullptr;
    loop.guiRepaint = nullptr;
    loop.clearGUIEvents = nullptr;
    GetGUIMouseEventSources().appendEvent = nullptr;
    EngineServiceHooks& engine = GetEngineServiceHooks();
    engine.createGUIManager = nullptr;
    engine.destroyGUIManager = nullptr;
    // Emptied only after the event sink above is gone, so the sink can't add an event behind the
    // clear.
    GetInputEventQueue().Clear();
    RemoveModuleClassRegistration(&RegisterGUIClasses);
}

} // namespace Orvex
