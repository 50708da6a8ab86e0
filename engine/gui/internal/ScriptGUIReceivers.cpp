/*
 * Presents script behaviours as GUI receivers and keeps a control ID list for each in an opaque
 * slot of the behaviour. The list is made on first use, by the receiver or by the begin hook,
 * whichever comes first, and is deleted through the release hook.
 */
#include "engine/gui/internal/ScriptGUIReceivers.h"

#include "engine/gui/GUIManager.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"

namespace Orvex
{
namespace
{
// The slot is taken by reference so that a new list is stored in its owner and found again. The
// cast is unchecked: a slot may hold only null or such a list.
ControlIDList& ListOf(void*& slot)
{
    if (slot == nullptr)
        slot = new ControlIDList;
    return *static_cast<ControlIDList*>(slot);
}

bool CallDoGUI(void* object, int layout, int skinMode)
{
    return static_cast<MonoBehaviour*>(object)->DoGUI(layout, skinMode);
}

ControlIDList& BehaviourList(void* object)
{
    return ListOf(static_cast<MonoBehaviour*>(object)->GetGUIObjectState());
}
} // namespace

void CollectScriptGUIReceivers(std::vector<GUIReceiver>& out)
{
    IntrusiveList<Behaviour>& list = GetScriptGUIBehaviours();
    for (ListNode<Behaviour>* node = list.First(); node != nullptr; node = list.Next(*node))
    {
        auto* behaviour = static_cast<MonoBehaviour*>(node->GetOwner());
        GUIReceiver receiver;
        receiver.object = behaviour;
        receiver.call = &CallDoGUI;
        receiver.idList = &BehaviourList;
        receiver.usesLayout = behaviour->GetUseGUILayout();
        out.push_back(receiver);
    }
}

void InstallScriptGUIHooks()
{
    MonoBehaviourGUIHooks& hooks = GetMonoBehaviourGUIHooks();
    // Without a GUI state neither hook does anything, and no list is made.
    hooks.beginOnGUI = [](void*& slot)
    {
        if (GetGUIStatePtr() != nullptr)
            BeginGUIReceiverCall(ListOf(slot));
    };
    hooks.endOnGUI = [](bool threw)
    {
        if (GetGUIStatePtr() != nullptr)
            EndGUIReceiverCall(threw);
    };
    hooks.eventUsed = &IsCurrentGUIEventUsed;
    hooks.releaseObjectState = [](void* slot) { delete static_cast<ControlIDList*>(slot); };
}

void RemoveScriptGUIHooks()
{
    GetMonoBehaviourGUIHooks() = {};
}

} // namespace Orvex
