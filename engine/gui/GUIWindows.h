#pragma once

// Floating GUI windows. A window call in OnGUI only records the window (rect,
// title, function, skin, style, the GUI colours and matrix at the call); the
// begin and end steps around the behaviours' OnGUI calls then order, focus,
// hit-test, drag and run them, each function in its own clip and control-ID
// list. One modal window at most lives outside the ordered array: it is hit
// first, drawn last and swallows mouse input for everything behind it.

#include "engine/base/math/Color.h"
#include "engine/base/math/Matrix4x4.h"
#include "engine/base/math/Rect.h"
#include "engine/gui/GUIContent.h"
#include "engine/gui/GUIState.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Orvex
{
struct GUIStyle;

struct GUIWindowRecord
{
    int id = 0;
    ControlIDList idList;
    Rectf rect;
    int depth = -1; // smaller is further in front
    NativeGUIContent title;
    bool used = false;
    bool moved = false;
    bool forceRect = false;
    // Held script objects (released after every pass but layout) and the native style behind the style object.
    std::uint32_t function = 0;
    std::uint32_t skin = 0;
    std::uint32_t styleHandle = 0;
    GUIStyle* style = nullptr;
    ColorRGBAf color, backgroundColor, contentColor;
    Matrix4x4f matrix;
    bool enabled = true;

    void ReleaseScripts();
};

class GUIWindowList
{
public:
    std::vector<std::unique_ptr<GUIWindowRecord>> windows; // front first once sorted
    int focusedID = -1;
    bool orderDirty = false;
    GUIWindowRecord* current = nullptr;
    std::unique_ptr<GUIWindowRecord> modal;

    GUIWindowRecord* Find(int id);
    void SortWindows();
    void ReleaseWindowScripts();
};

// What a window call hands over besides ID and rect; the handles become the record's.
struct GUIWindowCall
{
    std::uint32_t function = 0;
    std::uint32_t skin = 0;
    std::uint32_t styleHandle = 0;
    GUIStyle* style = nullptr;
    bool forceRect = false;
    bool modal = false;
};

Rectf DoGUIWindow(GUIState& state, int id, const Rectf& clientRect, const NativeGUIContent& title,
                  const GUIWindowCall& call);
void BeginGUIWindows(GUIState& state, bool clipSetup, bool ignoreModal);
void EndGUIWindows(GUIState& state, bool ignoreModal);
void RepaintGUIModalWindow(GUIState& state);
void CallGUIWindow(GUIState& state, GUIWindowRecord& window);
void DragGUIWindow(GUIState& state, const Rectf& dragRect);
void BringGUIWindowToFront(GUIState& state, int id);
void BringGUIWindowToBack(GUIState& state, int id);
void FocusGUIWindow(GUIState& state, int id);
void MoveGUIWindow(GUIState& state, int id, const Rectf& rect);
Rectf GetGUIWindowRect(GUIState& state, int id);
GUIWindowRecord* GetFocusedGUIWindow(GUIState& state);
GUIWindowRecord* FindGUIWindowUnderMouse(GUIState& state);
bool HasGUIModalWindow(const GUIState& state);

} // namespace Orvex
