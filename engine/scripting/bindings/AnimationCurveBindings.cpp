// Internal calls of OrvexEngine.AnimationCurve: a float curve owned by the
// managed object through its first field (also the record the script field
// transfer gives a wrapper it fills), freed by the object's finaliser.

#include "engine/scripting/bindings/AnimationCurveBindings.h"

#include "engine/base/math/AnimationCurveEditing.h"
#include "engine/base/math/AnimationCurve.h"
#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/bindings/NativeHandleField.h"

#include <mono/metadata/appdomain.h>
#include <mono/metadata/object.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace Orvex
{
namespace
{
// Goes up when Init allocates a curve and down when Cleanup frees one.
int g_LiveCurves = 0;
using Key = Keyframe<float>;
// Keys are copied whole to and from managed arrays with sizeof(Key) as the element stride, so 4
// floats of 4 bytes must fill the struct exactly. An added field would shift each element after
// the first.
static_assert(sizeof(Key) == 16, "managed Keyframe is four floats");

// OrvexEngine.Keyframe as a plain record for returning by value.
struct ScriptingKeyframe
{
    float time, value, inSlope, outSlope;
};

// Covers both a null object and one whose curve was never made or is already freed. The code after
// the raise relies on it not returning.
AnimationCurveFloat& CurveOrRaise(ScriptingObjectPtr self)
{
    AnimationCurveFloat* curve = self != nullptr ? NativeHandleField<AnimationCurveFloat>(self) : nullptr;
    if (curve == nullptr)
        RaiseNullException("GetRef");
    return *curve;
}

// With 3 keys, indices 0 to 2 pass and 3 or -1 raises. A missing curve passes here if the index is
// not negative; the CurveOrRaise call that follows in the callers then reports it.
void CheckIndex(ScriptingObjectPtr self, int index, const char* call)
{
    const AnimationCurveFloat* curve = self != nullptr ? NativeHandleField<AnimationCurveFloat>(self) : nullptr;
    if (index < 0 || (curve != nullptr && index >= curve->GetKeyCount()))
        RaiseIndexOutOfRangeException("%s", call);
}

std::vector<Key> KeysOf(const AnimationCurveFloat& curve)
{
    std::vector<Key> keys;
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        keys.push_back(curve.GetKey(i));
    return keys;
}

// Takes the keys by value so that it can sort its own copy. Keys with equal times may end up in
// either order, since std::sort is not stable.
void AssignSorted(AnimationCurveFloat& curve, std::vector<Key> keys)
{
    std::sort(keys.begin(), keys.end(), [](const Key& a, const Key& b) { return a.time < b.time; });
    curve.Assign(keys.data(), keys.data() + keys.size());
    // The cache must be dropped after the keys are replaced, or evaluation could still use data
    // from the old ones.
    curve.InvalidateCache();
}

// Script wrap modes: 2 loop, 4 ping-pong, anything else clamps (read back as 8).
void SetKeysFromArray(AnimationCurveFloat& curve, ScriptingArrayPtr array)
{
    // Stays empty for a null array, so assigning null removes all keys from the curve.
    std::vector<Key> keys;
    if (array != nullptr)
    {
        const int count = GetScriptingArrayLength(array);
        // The address of element 0 is asked for only when there is one; an empty array gives a
        // null range of length 0.
        const Key* first = count > 0 ? static_cast<const Key*>(GetScriptingArrayElementAddress(array, 0, sizeof(Key)))
                                     : nullptr;
        keys.assign(first, first + count);
    }
    AssignSorted(curve, std::move(keys));
}
} // namespace

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_Init(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    // A reference to the managed object's field, so the assignment below stores the new pointer in
    // the object itself.
    AnimationCurveFloat*& curve = NativeHandleField<AnimationCurveFloat>(self);
    // A second Init on the same object keeps its curve, which avoids leaking the first one and
    // counting twice.
    if (curve == nullptr)
    {
        curve = new AnimationCurveFloat();
        ++g_LiveCurves;
    }
    // Null leaves the keys alone here, unlike in SetKeys, where it clears them.
    if (keys != nullptr)
        SetKeysFromArray(*curve, keys);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_Cleanup(ScriptingObjectPtr self)
{
    AnimationCurveFloat*& curve = NativeHandleField<AnimationCurveFloat>(self);
    // A repeated call finds null and leaves the count unchanged; deleting null does nothing.
    if (curve != nullptr)
        --g_LiveCurves;
    delete curve;
    // Cleared so that later calls raise through CurveOrRaise instead of using freed memory.
    curve = nullptr;
}

int GetLiveScriptCurveCount()
{
    return g_LiveCurves;
}

ORVEX_INTERNAL_CALL float OrvexEngine_AnimationCurve_Evaluate(ScriptingObjectPtr self, float time)
{
    return CurveOrRaise(self).Evaluate(time);
}

// The script gives only time and value here, and the smoothing helper takes care of the tangents.
// The overload below inserts a complete key with the tangents it carries.
ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationCurve_AddKey(ScriptingObjectPtr self, float time, float value)
{
    return AddKeySmoothed(CurveOrRaise(self), time, value);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationCurve_INTERNAL_CALL_AddKey_Internal(ScriptingObjectPtr self,
                                                                                         const Key* key)
{
    return CurveOrRaise(self).InsertKey(*key);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationCurve_INTERNAL_CALL_MoveKey(ScriptingObjectPtr self,
                                                                                 std::int32_t index, const Key* key)
{
    // The index is checked before the curve is fetched, so a bad index is reported under the
    // script's method name.
    CheckIndex(self, index, "MoveKey");
    return MoveKeyAtIndex(CurveOrRaise(self), index, *key);
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_RemoveKey(ScriptingObjectPtr self, std::int32_t index)
{
    CheckIndex(self, index, "RemoveKey");
    AnimationCurveFloat& curve = CurveOrRaise(self);
    // Removal works on a copy that is assigned back. The order is kept, so no sort is needed: keys
    // at times 0, 1, 2 without index 1 become 0, 2.
    std::vector<Key> keys = KeysOf(curve);
    // The index is in range by now: CheckIndex has compared it with the key count, and a missing
    // curve has raised.
    keys.erase(keys.begin() + index);
    curve.Assign(keys.data(), keys.data() + keys.size());
    curve.InvalidateCache();
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationCurve_get_length(ScriptingObjectPtr self)
{
    return CurveOrRaise(self).GetKeyCount();
}

// Replaces the whole key set; the array may be unsorted.
ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_SetKeys(ScriptingObjectPtr self, ScriptingArrayPtr keys)
{
    SetKeysFromArray(CurveOrRaise(self), keys);
}

ORVEX_INTERNAL_CALL ScriptingKeyframe OrvexEngine_AnimationCurve_GetKey_Internal(ScriptingObjectPtr self,
                                                                                  std::int32_t index)
{
    CheckIndex(self, index, "GetKey");
    const Key& key = CurveOrRaise(self).GetKey(index);
    return {key.time, key.value, key.inSlope, key.outSlope};
}

// Returns a snapshot: changing the array does not touch the curve until it is passed to SetKeys. A
// curve without keys gives an empty array.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_AnimationCurve_GetKeys(ScriptingObjectPtr self)
{
    const AnimationCurveFloat& curve = CurveOrRaise(self);
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    MonoArray* array = mono_array_new(mono_domain_get(), common->Class(kCommonKeyframe),
                                      static_cast<uintptr_t>(curve.GetKeyCount()));
    for (int i = 0; i < curve.GetKeyCount(); ++i)
        *static_cast<Key*>(GetScriptingArrayElementAddress(array, i, sizeof(Key))) = curve.GetKey(i);
    return array;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_SmoothTangents(ScriptingObjectPtr self, std::int32_t index,
                                                                  float weight)
{
    CheckIndex(self, index, "SmoothTangents");
    SmoothTangentsAtKey(CurveOrRaise(self), index, weight);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationCurve_get_preWrapMode(ScriptingObjectPtr self)
{
    return CurveOrRaise(self).GetPreWrapMode();
}

// The mode goes to the curve as given, so values other than those it knows are for the curve to
// handle.
ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_set_preWrapMode(ScriptingObjectPtr self, std::int32_t mode)
{
    CurveOrRaise(self).SetPreWrapMode(mode);
}

ORVEX_INTERNAL_CALL std::int32_t OrvexEngine_AnimationCurve_get_postWrapMode(ScriptingObjectPtr self)
{
    return CurveOrRaise(self).GetPostWrapMode();
}

ORVEX_INTERNAL_CALL void OrvexEngine_AnimationCurve_set_postWrapMode(ScriptingObjectPtr self, std::int32_t mode)
{
    CurveOrRaise(self).SetPostWrapMode(mode);
}

} // namespace Orvex
