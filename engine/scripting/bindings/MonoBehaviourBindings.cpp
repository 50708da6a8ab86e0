// Internal calls of OrvexEngine.MonoBehaviour, Coroutine and ScriptableObject.

#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/behaviour/CallByName.h"
#include "engine/scripting/behaviour/Coroutine.h"
#include "engine/scripting/behaviour/MonoBehaviour.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/ObjectConversion.h"

#include <string>

namespace Orvex
{
namespace
{
// The receiver of a coroutine call: raises unless it is a live script component.
MonoBehaviour& CoroutineReceiver(ScriptingObjectPtr self, const char* refusal)
{
    // The untyped conversion keeps two failures apart: a null or dead reference raises the
    // NullReferenceException below, while a live object of another class gets the
    // ArgumentException with the caller's refusal. The typed form would answer null for both.
    Object* native = ScriptingObjectToObject(self);
    if (native == nullptr)
        RaiseNullExceptionForObject();
    // ScriptingObjectToObject tests the wrapper's instance ID, not the class or the ID of the
    // native object it returns, so both are tested here. The class test must stay ahead of the
    // static_cast, which checks nothing itself.
    if (native->GetInstanceID() == 0 || !native->IsDerivedFrom(kMonoBehaviourClassID))
        RaiseArgumentException("%s", refusal);
    return static_cast<MonoBehaviour&>(*native);
}

// The caller picks the text, so the exception names the operation the script tried.
constexpr const char* kStartRefusal = "Coroutines can only be started from a MonoBehaviour";
constexpr const char* kStopRefusal = "Coroutines can only be stopped on a MonoBehaviour";
} // namespace

// Constructing the managed object needs no native work: the receiver is ignored and nothing is
// bound here.
ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour__ctor(ScriptingObjectPtr)
{
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_Invoke(ScriptingObjectPtr self, ScriptingStringPtr methodName,
                                                          float time)
{
    // Invoke is InvokeRepeating with a repeat rate of 0: a time of 2 reaches InvokeDelayed as (2,
    // 0).
    InvokeDelayed(ScriptingObjectToObjectOrRaise<MonoBehaviour>(self), methodName, time, 0.0f);
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_InvokeRepeating(ScriptingObjectPtr self,
                                                                   ScriptingStringPtr methodName, float time,
                                                                   float repeatRate)
{
    // Both floats go on as given, without a range test here; a repeatRate of 0 makes exactly the
    // call Invoke makes.
    InvokeDelayed(ScriptingObjectToObjectOrRaise<MonoBehaviour>(self), methodName, time, repeatRate);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_MonoBehaviour_StartCoroutine_Auto(ScriptingObjectPtr self,
                                                                                     ScriptingObjectPtr routine)
{
    // Tested before the receiver, so a null routine raises its own exception even when self is
    // dead or of another class.
    ScriptingNullCheck(routine);
    return CoroutineReceiver(self, kStartRefusal).StartCoroutineFromEnumerator(routine);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_MonoBehaviour_StartCoroutine(ScriptingObjectPtr self,
                                                                                ScriptingStringPtr methodName,
                                                                                ScriptingObjectPtr value)
{
    // Both checks come before the name is copied, so neither can raise while the local std::string
    // is alive.
    ScriptingNullCheck(methodName);
    MonoBehaviour& behaviour = CoroutineReceiver(self, kStartRefusal);
    const std::string name = ScriptingStringToStdString(methodName);
    // The characters belong to the local string, so the pointer is valid only until this call
    // returns. The value is handed on untested, null included.
    return behaviour.StartCoroutineByName(name.c_str(), value);
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_StopCoroutine(ScriptingObjectPtr self, ScriptingStringPtr methodName)
{
    // Unlike the starting calls, this one uses the typed conversion: an object of another class
    // raises NullReferenceException here, not the ArgumentException with a refusal text.
    MonoBehaviour& behaviour = ScriptingObjectToObjectOrRaise<MonoBehaviour>(self);
    const std::string name = ScriptingStringToStdString(methodName);
    behaviour.StopCoroutineByName(name.c_str());
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_StopCoroutineViaEnumerator_Auto(ScriptingObjectPtr self,
                                                                                   ScriptingObjectPtr routine)
{
    ScriptingNullCheck(routine);
    CoroutineReceiver(self, kStopRefusal).StopCoroutineByEnumerator(routine);
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_StopCoroutine_Auto(ScriptingObjectPtr self,
                                                                      ScriptingObjectPtr routine)
{
    // The check applies to the native coroutine behind the handle, not to the handle, so a handle
    // that yields none raises before the receiver is looked at.
    Coroutine* coroutine = ScriptingNullCheck(CoroutineFromHandle(routine));
    CoroutineReceiver(self, kStopRefusal).StopCoroutine(coroutine);
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_StopAllCoroutines(ScriptingObjectPtr self)
{
    ScriptingObjectToObjectOrRaise<MonoBehaviour>(self).StopAllCoroutines();
}

ORVEX_INTERNAL_CALL void OrvexEngine_MonoBehaviour_set_useGUILayout(ScriptingObjectPtr self, MonoBoolean value)
{
    // MonoBoolean is an integer type; comparing with 0 turns any nonzero value into true.
    ScriptingObjectToObjectOrRaise<MonoBehaviour>(self).SetUseGUILayout(value != 0);
}

ORVEX_INTERNAL_CALL void OrvexEngine_Coroutine_ReleaseCoroutine(ScriptingObjectPtr self)
{
    // The receiver is a managed Coroutine, not an engine object, so it goes through its handle
    // instead of the instance ID conversion.
    ReleaseCoroutineFromHandle(CoroutineFromHandle(self));
}

ORVEX_INTERNAL_CALL void OrvexEngine_ScriptableObject_Internal_CreateScriptableObject(ScriptingObjectPtr self)
{
    // The managed instance already exists here and is handed over; CreateInstanceFromType below
    // starts from a type and returns the instance.
    CreateScriptableObjectFromNew(self);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_ScriptableObject_CreateInstanceFromType(ScriptingObjectPtr type)
{
    return CreateScriptableObjectFromType(type);
}

} // namespace Orvex
