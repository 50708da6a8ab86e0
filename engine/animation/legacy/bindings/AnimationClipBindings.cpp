// Internal calls of OrvexEngine.AnimationClip and OrvexEngine.AnimationEvent.

#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/bindings/AnimationScriptObjects.h"
#include "engine/base/Log.h"
#include "engine/core/object/ClassIDs.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingMethod.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <cstdint>
#include <cstring>

namespace Orvex
{
namespace
{
// Resolves the script object to its native clip or raises, so the calls below can use the
// reference directly.
AnimationClip& Clip(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<AnimationClip>(self);
}

// Read and written through a pointer to the managed struct, so the centre must stay first and both
// vectors must stay three plain floats.
struct ScriptingBoundsRecord // OrvexEngine.Bounds: centre and extents
{
    Vector3f center;
    Vector3f extents;
};

// Two cases raise the same exception: a null script object, and a live one whose record pointer is
// null, as after Destroy. The object is tested first because reading the field needs a real
// object.
AnimationEvent& EventOrRaise(ScriptingObjectPtr self)
{
    AnimationEvent* event = self != nullptr ? NativeHandleField<AnimationEvent>(self) : nullptr;
    if (event == nullptr)
        RaiseNullException("GetRef");
    return *event;
}

// Answers false while the table of common classes or the wanted slot is missing, so early callers
// get "not a subclass" instead of a crash.
bool IsSubclass(ScriptingClassPtr klass, CommonScriptingSlot slot)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr && common->Class(slot) != nullptr && ScriptingClassIsSubclassOf(klass, common->Class(slot));
}

// The engine class of a script type: script components and scriptable
// objects are 114, other engine classes their own ID; -1 outside Object.
int ClassIDOfType(ScriptingClassPtr klass)
{
    if (!IsSubclass(klass, kCommonEngineObject))
        return -1;
    // Must come before the name search below. A script class could bear the name of an engine
    // class, and would then be given that class's ID.
    if (IsSubclass(klass, kCommonMonoBehaviour) || IsSubclass(klass, kCommonScriptableObject))
        return kMonoBehaviourClassID;
    // Starts at the class itself and moves to its parents, so the nearest name known to the engine
    // wins. A class with an unknown name takes the ID of its closest known base.
    for (ScriptingClassPtr k = klass; k != nullptr; k = ScriptingClassGetParent(k))
    {
        const int id = Object::StringToClassID(ScriptingClassGetName(k));
        if (id >= 0)
            return id;
    }
    return -1;
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_Internal_CreateAnimationClip(ScriptingObjectPtr self)
{
    // The order matters: the clip is reset and tied to its script object before the awake step, so
    // that step already meets a clip in its reset state with its wrapper in place.
    auto* clip = ProduceObject<AnimationClip>();
    clip->Reset();
    ConnectScriptingWrapper(self, clip);
    clip->AwakeAfterLoad(kAwakeCreatedOrCloned);
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationClip_get_length(ScriptingObjectPtr self)
{
    return Clip(self).GetLength();
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationClip_get_startTime(ScriptingObjectPtr self)
{
    // Start and stop are the two ends of one native range, so they always describe the same clip
    // extent unless the clip is changed between the two calls.
    return Clip(self).GetTimeRange().first;
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationClip_get_stopTime(ScriptingObjectPtr self)
{
    return Clip(self).GetTimeRange().second;
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationClip_get_frameRate(ScriptingObjectPtr self)
{
    return Clip(self).GetSampleRate();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_set_frameRate(ScriptingObjectPtr self, float rate)
{
    Clip(self).SetSampleRate(rate);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_SetCurve(ScriptingObjectPtr self, ScriptingStringPtr path,
                                                           ScriptingObjectPtr type, ScriptingStringPtr property,
                                                           ScriptingObjectPtr curve)
{
    MonoManager* manager = GetMonoManagerPtr();
    // A missing manager is reported under the same name as a null type, since the type cannot be
    // resolved without it.
    if (type == nullptr || manager == nullptr)
        RaiseNullException("type");
    ScriptingClassPtr klass = manager->GetTypeRegistry().GetTypeFromSystemType(type);
    // A type that cannot be resolved, or lies outside the engine's Object classes, goes on as -1.
    // It is not refused here; SetCurve receives that value.
    const int classID = klass != nullptr ? ClassIDOfType(klass) : -1;
    PPtr<MonoScript> script;
    // All script classes share one class ID, so the script asset is needed to tell them apart. For
    // other classes the reference stays empty.
    if (classID == kMonoBehaviourClassID)
    {
        MonoScript* found = manager->FindScriptByClass(klass);
        if (found == nullptr)
        {
            // Logged, not raised: the calling script carries on and the clip keeps its curves as
            // they were.
            ErrorString("The script class couldn't be found");
            return;
        }
        script = found;
    }
    // The clip is resolved after the type, so with both invalid the type is what gets reported.
    AnimationClip& clip = Clip(self);
    // A null curve is allowed and reaches SetCurve as a null pointer, as does a curve object whose
    // native pointer is null.
    const AnimationCurveFloat* native = curve != nullptr ? NativeHandleField<AnimationCurveFloat>(curve) : nullptr;
    clip.SetCurve(ScriptingStringToStdString(path), classID, script, ScriptingStringToStdString(property), native);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_INTERNAL_CALL_EnsureQuaternionContinuity(ScriptingObjectPtr self)
{
    Clip(self).EnsureQuaternionContinuity();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_INTERNAL_CALL_ClearCurves(ScriptingObjectPtr self)
{
    Clip(self).ClearCurves();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationClip_get_wrapMode(ScriptingObjectPtr self)
{
    return Clip(self).GetWrapMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_set_wrapMode(ScriptingObjectPtr self, std::int32_t mode)
{
    Clip(self).SetWrapMode(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_AddEvent(ScriptingObjectPtr self, ScriptingObjectPtr event)
{
    AnimationClip& clip = Clip(self);
    // An event object without a native record is treated like a null event, so AddEvent is never
    // given a null record.
    AnimationEvent* record = event != nullptr ? NativeHandleField<AnimationEvent>(event) : nullptr;
    if (record == nullptr)
        RaiseNullException("(null)");
    clip.AddEvent(*record);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_INTERNAL_get_localBounds(ScriptingObjectPtr self,
                                                                           ScriptingBoundsRecord* out)
{
    const ClipBounds& bounds = Clip(self).GetBounds();
    *out = {bounds.m_Center, bounds.m_Extent};
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationClip_INTERNAL_set_localBounds(ScriptingObjectPtr self,
                                                                           const ScriptingBoundsRecord* in)
{
    // The reference leads into the clip's own bounds, so the two assignments are the whole update.
    // No other clip method is told about the change.
    ClipBounds& bounds = Clip(self).GetBounds();
    bounds.m_Center = in->center;
    bounds.m_Extent = in->extents;
}

// --- AnimationEvent

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_Create(ScriptingObjectPtr self)
{
    // The script object now owns this record, through the pointer in its field, until Destroy
    // deletes it.
    NativeHandleField<AnimationEvent>(self) = new AnimationEvent();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_Destroy(ScriptingObjectPtr self)
{
    // Objects the engine handed to an event call point at a clip's record
    // only during the call and are null afterwards.
    AnimationEvent*& record = NativeHandleField<AnimationEvent>(self);
    // Deleting null does nothing, so this is also fine for objects whose pointer was already
    // cleared.
    delete record;
    // The local is a reference to the managed field, so this clears the field itself. A second
    // Destroy then has nothing to delete, and later property calls raise through EventOrRaise.
    record = nullptr;
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationEvent_get_time(ScriptingObjectPtr self)
{
    return EventOrRaise(self).time;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_set_time(ScriptingObjectPtr self, float time)
{
    // Changes just the record behind this script object.
    EventOrRaise(self).time = time;
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_AnimationEvent_get_functionName(ScriptingObjectPtr self)
{
    return CreateScriptingStringEntry(EventOrRaise(self).functionName.c_str());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_set_functionName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    // The text is stored as native memory of the record, so it does not depend on the managed
    // string staying alive.
    EventOrRaise(self).functionName = ScriptingStringToStdString(name);
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_AnimationEvent_get_stringParameter(ScriptingObjectPtr self)
{
    // The script's string parameter is kept in the record's data member. It is passed as a C
    // string and so ends at the first zero byte.
    return CreateScriptingStringEntry(EventOrRaise(self).data.c_str());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_set_stringParameter(ScriptingObjectPtr self,
                                                                       ScriptingStringPtr text)
{
    EventOrRaise(self).data = ScriptingStringToStdString(text);
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationEvent_get_floatParameter(ScriptingObjectPtr self)
{
    return EventOrRaise(self).floatParameter;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_set_floatParameter(ScriptingObjectPtr self, float value)
{
    EventOrRaise(self).floatParameter = value;
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationEvent_get_intParameter(ScriptingObjectPtr self)
{
    return EventOrRaise(self).intParameter;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_set_intParameter(ScriptingObjectPtr self, std::int32_t value)
{
    EventOrRaise(self).intParameter = value;
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AnimationEvent_get_objectReferenceParameter(ScriptingObjectPtr self)
{
    // The record holds a reference that is resolved on each read, so the result reflects what it
    // leads to now, not when it was set.
    return ScriptingWrapperFor(EventOrRaise(self).objectReferenceParameter.Get());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationEvent_set_objectReferenceParameter(ScriptingObjectPtr self,
                                                                                ScriptingObjectPtr object)
{
    // Uses the non-raising conversion, since an event need not carry an object.
    EventOrRaise(self).objectReferenceParameter = ScriptingObjectToObject(object);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AnimationEvent_get_animationState(ScriptingObjectPtr self)
{
    // Without a sending state the script gets null. With one, it gets the same object that
    // Animation.GetState would return for it.
    return ScriptObjectForState(EventOrRaise(self).stateSender);
}

} // namespace Orvex
