#pragma once

// A script call stored in a clip at a clip time, and the firing of one event
// on the script components of a game object: the method of the event's name
// is called with no argument or with the one argument its parameter list
// asks for (float, int, string, enum, engine object or the event itself).

#include "engine/core/object/PPtr.h"

#include <cstdint>
#include <string>

namespace Orvex
{
class AnimationState;
class Component;

struct AnimationEvent
{
    float time = 0;                   // clip time, seconds
    std::string functionName;         // the script method called
    std::string data;                 // string argument
    PPtr<Object> objectReferenceParameter;
    float floatParameter = 0;
    std::int32_t intParameter = 0;    // also the argument of enum parameters
    std::int32_t messageOptions = 0;  // stored only
    AnimationState* stateSender = nullptr; // set during one call, never serialized

    static const char* GetTypeString() { return "AnimationEvent"; }
    static constexpr bool kMayContainReferences = true;
    template <class TransferFunction>
    void Transfer(TransferFunction& transfer)
    {
        transfer.Transfer(time, "time");
        transfer.Transfer(functionName, "functionName");
        transfer.Transfer(data, "data");
        transfer.Transfer(objectReferenceParameter, "objectReferenceParameter", 1);
        transfer.Transfer(floatParameter, "floatParameter");
        transfer.Transfer(intParameter, "intParameter");
        transfer.Transfer(messageOptions, "messageOptions");
    }
};

// Fires the event on every script component of the target's game object.
// False only when that game object is not active in the hierarchy.
bool FireAnimationEvent(AnimationEvent& event, AnimationState* state, Component& target);

// The managed event object handed to the call that runs now, or null.
void* GetCurrentAnimationEventObject();

} // namespace Orvex
