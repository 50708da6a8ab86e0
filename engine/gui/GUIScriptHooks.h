#pragma once

// The managed entry points the native GUI calls. The GUI module's start fills
// them with calls into the script runtime; empty entries are skipped, so the
// native state runs from C++ alone (tests, tools).

#include <cstdint>

namespace Orvex
{
struct GUIWindowRecord;

struct GUIScriptHooks
{
    // Event.Internal_MakeMasterEventCurrent: points the state at the managed master event's record.
    void (*makeMasterEventCurrent)() = nullptr;
    // GUI.CallWindowDelegate for a window; an exception goes through
    // GUIUtility.EndGUIFromException and is logged when that answers false.
    void (*callWindowDelegate)(GUIWindowRecord& window) = nullptr;
    // Drops a window's hold on a script object (function, skin or style).
    void (*releaseScriptHandle)(std::uint32_t handle) = nullptr;
    // Mirrors the OnGUI depth on the managed side, whose every GUI call checks it.
    void (*onGUIDepthChanged)(int depth) = nullptr;
};
GUIScriptHooks& GetGUIScriptHooks();

} // namespace Orvex
