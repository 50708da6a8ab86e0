/*
 * Takes queued input and repaints through the GUI receivers, both script and native. DoGUIEvent
 * loads the keyboard focus, runs receivers without layout at once, then gives the others a layout
 * pass that also records their depth. RunInput goes through that sorted list from the lowest depth
 * until the event is used, while RunRepaint goes the other way so the lowest depth is drawn last,
 * on top. Windows take their turn at the boundary of depth 1. Focus and the used mouse flag carry
 * over from one event to the next.
 */
#include "engine/gui/GUIManager.h"

#include "engine/gui/GUIWindows.h"
#include "engine/gui/InputEventQueue.h"
#include "engine/gui/internal/ScriptGUIReceivers.h"
#include "engine/player/InputManager.h"
#include "engine/player/TimeManager.h"

#include <algorithm>

namespace Orvex
{
namespace
{
GUIManager* s_Manager = nullptr;

// Either character moves the focus; the direction comes from the Shift flag, not from which of the
// two arrived.
constexpr int kTab = 9;
constexpr int kBackTab = 25;

bool Used(const GUIState& state)
{
    return state.Event().type == GUIInputEvent::kConsumed;
}

bool Run(const GUIReceiver& receiver, int layout)
{
    return receiver.call(receiver.object, layout, 0);
}
} // namespace

void BeginGUIReceiverCall(ControlIDList& list)
{
    GUIState& state = GetGUIState();
    state.clip.BeginOnGUI(state.Event());
    state.BeginOnGUI(list);
}

void EndGUIReceiverCall(bool threw)
{
    GUIState& state = GetGUIState();
    if (threw)
    {
        // An exception can leave clips open, so the stack is dropped without the balance check
        // that clip.EndOnGUI makes.
        state.clip.Clear();
        state.EndOnGUI();
        return;
    }
    state.EndOnGUI();
    state.clip.EndOnGUI(state.Event());
}

bool IsCurrentGUIEventUsed()
{
    // Asked through the pointer so the question can be put while no GUI state exists.
    const GUIState* state = GetGUIStatePtr();
    return state != nullptr && Used(*state);
}

void GUIManager::AddNativeReceiver(const GUIReceiver& receiver)
{
    // Adding an object again replaces its entry and moves it to the end.
    RemoveNativeReceiver(receiver.object);
    m_NativeReceivers.push_back(receiver);
}

void GUIManager::RemoveNativeReceiver(void* object)
{
    std::erase_if(m_NativeReceivers, [&](const GUIReceiver& r) { return r.object == object; });
}

// Returned as a separate list, so a receiver that registers or leaves during an event does not
// disturb the loop over it. Script receivers come first.
std::vector<GUIReceiver> GUIManager::CollectReceivers() const
{
    std::vector<GUIReceiver> receivers;
    CollectScriptGUIReceivers(receivers);
    receivers.insert(receivers.end(), m_NativeReceivers.begin(), m_NativeReceivers.end());
    return receivers;
}

void GUIManager::RecordInputEventTime(const GUIInputEvent& event)
{
    if (event.type != GUIInputEvent::kButtonPress && event.type != GUIInputEvent::kButtonRelease &&
        event.type != GUIInputEvent::kKeyPressed)
        return;
    if (const TimeManager* time = GetTimeManager())
        m_LastInputTime = float(time->GetRealtimeSinceStartup());
}

void GUIManager::RunLayout(GUIState& state, const std::vector<GUIReceiver>& layoutReceivers)
{
    GUIInputEvent& event = state.Event();
    // The same event goes out again for real after this pass, so its type is put back at the end.
    const int savedType = event.type;
    event.type = GUIInputEvent::kLayoutPass;
    const bool ignoreModal = !HasGUIModalWindow(state);
    BeginGUIWindows(state, true, ignoreModal);
    for (const GUIReceiver& receiver : layoutReceivers)
    {
        Run(receiver, 1);
        // The depth is read straight after the call, before the next receiver can change it.
        m_Sorted.push_back({state.depth, receiver});
    }
    // The receivers' calls are over here, so the windows get a clip stack of their own.
    state.clip.BeginOnGUI(state.Event());
    EndGUIWindows(state, ignoreModal);
    state.clip.EndOnGUI(state.Event());
    // Receivers of equal depth stay in the order they were collected.
    std::stable_sort(m_Sorted.begin(), m_Sorted.end(),
                     [](const SortedReceiver& a, const SortedReceiver& b) { return a.depth < b.depth; });
    state.Event().type = savedType;
}

void GUIManager::RunInput(GUIState& state)
{
    const bool modal = HasGUIModalWindow(state);
    // The one call the windows run around.
    std::size_t windowsAt = m_Sorted.size() - 1;
    // Depths -1, 0, 1, 2 give index 2, the first of depth 1 or more; with none, the last index
    // stays. A modal window moves it to 0, ahead of the others. The list must not be empty, or
    // size() - 1 would wrap; DoGUIEvent checks that.
    if (!modal)
        for (std::size_t i = 0; i < m_Sorted.size(); ++i)
            if (m_Sorted[i].depth >= 1)
            {
                windowsAt = i;
                break;
            }
    if (modal)
        windowsAt = 0;
    for (std::size_t i = 0; i < m_Sorted.size(); ++i)
    {
        if (i == windowsAt)
            BeginGUIWindows(state, true, !modal);
        const bool used = Run(m_Sorted[i].receiver, 1);
        // Comes before the break, so the windows begun above are ended even when the receiver used
        // the event.
        if (i == windowsAt)
            EndGUIWindows(state, !modal);
        if (used || Used(state))
            break;
    }
}

void GUIManager::RunRepaint(GUIState& state)
{
    const bool modal = HasGUIModalWindow(state);
    state.mouseUsed = 0;
    m_MouseUsed = false;
    BeginGUIWindows(state, true, !modal);
    bool windowsDrawn = false;
    auto drawWindows = [&]
    {
        state.clip.BeginOnGUI(state.Event());
        EndGUIWindows(state, !modal);
        state.clip.EndOnGUI(state.Event());
        windowsDrawn = true;
    };
    for (std::size_t n = m_Sorted.size(); n-- > 0;)
    {
        Run(m_Sorted[n].receiver, 1);
        // Index n has just been drawn and n - 1 is next. For depths -1, 0, 1, 2 the order is 2, 1,
        // windows, 0, -1; if no depth reaches 1, the windows follow the first receiver drawn.
        if (!windowsDrawn && (n == 0 || m_Sorted[n - 1].depth < 1))
            drawWindows();
    }
    // Asked again because the calls above may have opened or closed the modal window. It is drawn
    // after everything else.
    if (HasGUIModalWindow(state))
    {
        state.clip.BeginOnGUI(state.Event());
        RepaintGUIModalWindow(state);
        state.clip.EndOnGUI(state.Event());
    }
}

void GUIManager::DoGUIEvent(GUIInputEvent& event, bool frontToBack)
{
    GUIState& state = GetGUIState();
    state.SetEvent(event);
    m_Focus.LoadInto(state);
    const std::vector<GUIReceiver> receivers = CollectReceivers();
    if (receivers.empty())
    {
        m_MouseUsed = false;
        m_Focus.StoreFrom(state);
        event.type = state.Event().type;
        return;
    }
    int tab = 0;
    const GUIInputEvent& current = state.Event();
    // Kept now because current is a reference, and its type turns to kConsumed once a receiver
    // uses the event.
    const int type = current.type;
    if (current.type == GUIInputEvent::kKeyPressed && (current.character == kTab || current.character == kBackTab))
        tab = (current.modifiers & GUIInputEvent::kShiftFlag) != 0 ? -1 : 1;

    std::vector<GUIReceiver> layoutReceivers;
    bool usedEarly = false;
    // Receivers without layout run in collection order, whatever their depth. Once one reports the
    // event as used, the rest of them are skipped, but the layout list is still filled and laid
    // out.
    for (const GUIReceiver& receiver : receivers)
    {
        if (receiver.usesLayout)
            layoutReceivers.push_back(receiver);
        else if (!usedEarly && Run(receiver, 0))
            usedEarly = true;
    }
    m_Sorted.clear();
    if (!layoutReceivers.empty())
        RunLayout(state, layoutReceivers);

    const bool repaint = state.Event().type == GUIInputEvent::kRepaintPass;
    if (!repaint)
    {
        state.mouseUsed = m_MouseUsed ? 1 : 0;
        if (!usedEarly && !m_Sorted.empty())
            RunInput(state);
        const bool used = Used(state) || usedEarly;
        // A press that nothing used takes the keyboard focus away from the control that had it.
        if (type == GUIInputEvent::kButtonPress && !used)
            state.keyboardControl = 0;
        if ((type == GUIInputEvent::kButtonPress || type == GUIInputEvent::kButtonRelease) && used)
            state.mouseUsed = 1;
        frontToBack = true;
    }
    else
        RunRepaint(state);
    (void)frontToBack;

    // Tab moves the focus only if the event was not consumed, so a control can keep the key for
    // itself. A focused window limits the cycle to its own controls.
    if (tab != 0 && !Used(state) && !m_Sorted.empty())
    {
        std::vector<ControlIDList*> lists;
        if (GUIWindowRecord* focused = GetFocusedGUIWindow(state))
            lists.push_back(&focused->idList);
        else
            for (const SortedReceiver& sorted : m_Sorted)
                lists.push_back(&sorted.receiver.idList(sorted.receiver.object));
        state.CycleKeyboardFocus(lists, tab);
    }
    m_Focus.StoreFrom(state);
    m_Focus.ReleaseWindowScripts();
    m_MouseUsed = state.mouseUsed != 0;
    // The caller learns the outcome from the type alone: ProcessGUIInputEvents looks for
    // kConsumed.
    event.type = state.Event().type;
}

void InitGUIManager()
{
    if (s_Manager == nullptr)
        s_Manager = new GUIManager;
    CreateGUIState();
}

void CleanupGUIManager()
{
    DestroyGUIState();
    delete s_Manager;
    s_Manager = nullptr;
}

GUIManager* GetGUIManager()
{
    return s_Manager;
}

void ProcessGUIInputEvents()
{
    GUIManager* manager = GetGUIManager();
    if (manager == nullptr)
        return;
    InputEventQueue& queue = GetInputEventQueue();
    // Taken before the loop skips pointer moves, so the next repaint uses the newest event's mouse
    // position.
    if (queue.GetCount() > 0)
        manager->LastEvent() = queue.At(queue.GetCount() - 1);
    std::vector<int> used;
    for (int i = 0; i < queue.GetCount(); ++i)
    {
        GUIInputEvent event = queue.At(i);
        if (event.type == GUIInputEvent::kPointerMoved)
            continue;
        manager->RecordInputEventTime(event);
        manager->DoGUIEvent(event, true);
        if (event.type == GUIInputEvent::kConsumed)
            used.push_back(i);
    }
    // Erased from the highest index down, so the remaining ones stay valid: for 1 and 3, erasing 1
    // first would move 3 to 2.
    for (auto it = used.rbegin(); it != used.rend(); ++it)
        queue.EraseAt(*it);
}

void SendGUIRepaintEvent()
{
    GUIManager* manager = GetGUIManager();
    if (manager == nullptr)
        return;
    if (InputManager* input = GetInputManager())
        input->SetTextFieldInput(false);
    // A repaint has no input of its own; it borrows the last event's values and replaces the type
    // in a copy.
    GUIInputEvent event = manager->LastEvent();
    event.type = GUIInputEvent::kRepaintPass;
    manager->DoGUIEvent(event, false);
}

} // namespace Orvex
