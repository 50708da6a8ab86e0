// Internal calls of OrvexEngine.Animation and OrvexEngine.AnimationState.

#include "engine/animation/legacy/Animation.h"
#include "engine/animation/legacy/AnimationClip.h"
#include "engine/animation/legacy/bindings/AnimationScriptObjects.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <cstdint>

namespace Orvex
{
namespace
{
// Resolves the script object to its native component or raises, so the calls below use the
// reference without a null test. It runs before the name or clip argument is converted, so a bad
// self is reported first.
Animation& Self(ScriptingObjectPtr self)
{
    return ScriptingObjectToObjectOrRaise<Animation>(self);
}

// Returns a string of its own, which as a temporary lives until the native call it is passed to
// has returned.
std::string Text(ScriptingStringPtr text)
{
    return ScriptingStringToStdString(text);
}

// Six floats in a row, 24 bytes. The managed side passes a pointer to its own struct, so order and
// size must stay equal to that struct's layout.
struct ScriptingBoundsRecord // OrvexEngine.Bounds: centre and extents
{
    float center[3];
    float extents[3];
};
} // namespace

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Animation_get_clip(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(Self(self).GetClip());
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_set_clip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    // The conversion here is the non-raising one, unlike in AddClip and RemoveClip, so this
    // binding does not itself insist on a clip.
    Self(self).SetClip(ScriptingObjectToObject<AnimationClip>(clip));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_get_playAutomatically(ScriptingObjectPtr self)
{
    return Self(self).GetPlayAutomatically();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_set_playAutomatically(ScriptingObjectPtr self, MonoBoolean value)
{
    // Managed booleans arrive as a byte; comparing with 0 turns any nonzero value into true.
    Self(self).SetPlayAutomatically(value != 0);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animation_get_wrapMode(ScriptingObjectPtr self)
{
    return Self(self).GetWrapMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_set_wrapMode(ScriptingObjectPtr self, std::int32_t mode)
{
    // The mode crosses as a bare integer and is not range checked here. The same holds for the
    // play and queue modes further down.
    Self(self).SetWrapModeAll(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_INTERNAL_CALL_Stop(ScriptingObjectPtr self)
{
    Self(self).StopAll();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_Internal_StopByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Self(self).StopByName(Text(name));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_Internal_RewindByName(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Self(self).RewindByName(Text(name));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_INTERNAL_CALL_Rewind(ScriptingObjectPtr self)
{
    Self(self).RewindAll();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_INTERNAL_CALL_Sample(ScriptingObjectPtr self)
{
    Self(self).SampleNow();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_get_isPlaying(ScriptingObjectPtr self)
{
    return Self(self).IsPlayingAny();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_IsPlaying(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    return Self(self).IsPlayingName(Text(name));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_Play(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                          std::int32_t mode)
{
    // The native result goes back to the script, so a caller can tell whether the request was
    // taken.
    return Self(self).PlayByName(Text(name), mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_CrossFade(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                        float fadeLength, std::int32_t mode)
{
    Self(self).CrossFadeByName(Text(name), fadeLength, mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_Blend(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                    float targetWeight, float fadeLength)
{
    Self(self).BlendByName(Text(name), targetWeight, fadeLength);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Animation_CrossFadeQueued(ScriptingObjectPtr self,
                                                                             ScriptingStringPtr name, float fadeLength,
                                                                             std::int32_t queue, std::int32_t mode)
{
    // A null state becomes a null script object. Otherwise the script gets the one object tied to
    // that state, so asking for the state later gives the same object as long as it is alive.
    return ScriptObjectForState(Self(self).QueueByName(Text(name), fadeLength, queue, mode));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Animation_PlayQueued(ScriptingObjectPtr self,
                                                                        ScriptingStringPtr name, std::int32_t queue,
                                                                        std::int32_t mode)
{
    // Shares QueueByName with CrossFadeQueued and differs just in the fade length of 0.
    return ScriptObjectForState(Self(self).QueueByName(Text(name), 0, queue, mode));
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_AddClip(ScriptingObjectPtr self, ScriptingObjectPtr clip,
                                                      ScriptingStringPtr name, std::int32_t firstFrame,
                                                      std::int32_t lastFrame, MonoBoolean addLoopFrame)
{
    // Both objects are resolved before anything is added. Keeping them in separate statements
    // fixes the order: the component is checked first, then the clip, and a failure in either
    // leaves the component unchanged.
    Animation& animation = Self(self);
    AnimationClip& native = ScriptingObjectToObjectOrRaise<AnimationClip>(clip);
    animation.AddClip(native, Text(name), firstFrame, lastFrame, addLoopFrame != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_RemoveClip(ScriptingObjectPtr self, ScriptingObjectPtr clip)
{
    Animation& animation = Self(self);
    // Removes by clip object; RemoveClip2 is the variant that takes a name.
    animation.RemoveClipObject(ScriptingObjectToObjectOrRaise<AnimationClip>(clip));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animation_GetClipCount(ScriptingObjectPtr self)
{
    return Self(self).GetClipCount();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_RemoveClip2(ScriptingObjectPtr self, ScriptingStringPtr name)
{
    Self(self).RemoveClipByName(Text(name));
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_PlayDefaultAnimation(ScriptingObjectPtr self, std::int32_t mode)
{
    // Takes no name: which clip counts as the default is decided by the component, and the result
    // is handed back as in Play.
    return Self(self).PlayDefault(mode);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_INTERNAL_CALL_SyncLayer(ScriptingObjectPtr self, std::int32_t layer)
{
    Self(self).SyncLayer(layer);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Animation_GetState(ScriptingObjectPtr self,
                                                                      ScriptingStringPtr name)
{
    // FindState's result may be null, and the script then receives null rather than an exception,
    // unlike an index out of range in GetStateAtIndex.
    return ScriptObjectForState(Self(self).FindState(Text(name)));
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_Animation_GetStateAtIndex(ScriptingObjectPtr self,
                                                                             std::int32_t index)
{
    Animation& animation = Self(self);
    // With 3 states the indices 0 to 2 pass, while -1 and 3 raise. The check has to come before
    // GetStateAt, and it relies on the raise not returning.
    if (index < 0 || index >= animation.GetStateCount())
        RaiseOrvexException("Animation State out of bounds!");
    return ScriptObjectForState(animation.GetStateAt(index));
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animation_GetStateCount(ScriptingObjectPtr self)
{
    return Self(self).GetStateCount();
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_get_animatePhysics(ScriptingObjectPtr self)
{
    return Self(self).GetAnimatePhysics();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_set_animatePhysics(ScriptingObjectPtr self, MonoBoolean value)
{
    Self(self).SetAnimatePhysics(value != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Animation_get_animateOnlyIfVisible(ScriptingObjectPtr self)
{
    // A boolean view of the culling type in which only 1 reads as true. A type of 2 reads as
    // false.
    return Self(self).GetCullingType() == 1;
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_set_animateOnlyIfVisible(ScriptingObjectPtr self, MonoBoolean value)
{
    // Writes the same field as set_cullingType. With type 2 stored, reading false and writing it
    // back leaves 0, so the two properties should not be mixed carelessly.
    Self(self).SetCullingType(value != 0 ? 1 : 0);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_Animation_get_cullingType(ScriptingObjectPtr self)
{
    return Self(self).GetCullingType();
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_set_cullingType(ScriptingObjectPtr self, std::int32_t type)
{
    Self(self).SetCullingType(type);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_INTERNAL_get_localBounds(ScriptingObjectPtr self,
                                                                       ScriptingBoundsRecord* out)
{
    // The returned reference is not used; the call is there for the exception it raises on a bad
    // self, before the output record is written.
    Self(self);
    *out = ScriptingBoundsRecord{};
}

ORVEX_INTERNAL_CALL void OrvexEngine_Animation_INTERNAL_set_localBounds(ScriptingObjectPtr self,
                                                                       const ScriptingBoundsRecord*)
{
    Self(self);
}

// --- AnimationState

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_AnimationState_get_enabled(ScriptingObjectPtr self)
{
    // State calls resolve self through the pointer kept in the script object. Once the native
    // state has died and cleared that pointer, they raise instead of reading freed memory.
    return StateOrRaise(self).IsEnabled();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationState_set_enabled(ScriptingObjectPtr self, MonoBoolean value)
{
    // The native state is changed in place, so other holders of the same script object see the new
    // value at once.
    StateOrRaise(self).SetEnabled(value != 0);
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationState_get_weight(ScriptingObjectPtr self)
{
    return StateOrRaise(self).GetWeight();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationState_set_weight(ScriptingObjectPtr self, float weight)
{
    StateOrRaise(self).SetWeight(weight, false);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationState_get_wrapMode(ScriptingObjectPtr self)
{
    return StateOrRaise(self).GetWrapMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationState_set_wrapMode(ScriptingObjectPtr self, std::int32_t mode)
{
    StateOrRaise(self).SetWrapMode(mode);
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationState_get_time(ScriptingObjectPtr self)
{
    // The script property is a float. If the native time has more precision, it is lost here, and
    // reading the time and setting it back may move the state slightly.
    return static_cast<float>(StateOrRaise(self).GetTime());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationState_set_time(ScriptingObjectPtr self, float time)
{
    StateOrRaise(self).SetTime(time);
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationState_get_speed(ScriptingObjectPtr self)
{
    // Passed through as stored, with no clamping in either direction; the setter takes zero and
    // negative speeds as they come.
    return StateOrRaise(self).GetSpeed();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationState_set_speed(ScriptingObjectPtr self, float speed)
{
    StateOrRaise(self).SetSpeed(speed);
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationState_get_length(ScriptingObjectPtr self)
{
    return StateOrRaise(self).GetClipRange().second;
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AnimationState_get_clip(ScriptingObjectPtr self)
{
    // Gives the script the wrapper of the clip asset itself, not a copy made for this state.
    return ScriptingWrapperFor(StateOrRaise(self).GetClip());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_AnimationState_get_name(ScriptingObjectPtr self)
{
    // The name is passed as a C string, so it would end at an embedded zero byte. The script gets
    // a managed string of its own, which later renames do not alter.
    return CreateScriptingStringEntry(StateOrRaise(self).GetName().c_str());
}

} // namespace Orvex
