// Internal calls of OrvexEngine.AssetBundle, AssetBundleCreateRequest,
// Caching and TextAsset: bundles created from bytes in memory, objects loaded
// from them at once or in the background, the bundle cache's cleaning and
// the stored text and bytes of text assets.

#include "engine/scripting/CommonScriptingClasses.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/MonoManager.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptingMethod.h"
#include "engine/scripting/TextAsset.h"
#include "engine/scripting/behaviour/ScriptObjects.h"
#include "engine/scripting/bindings/AsyncOperationWrapper.h"
#include "engine/scripting/bindings/ObjectConversion.h"
#include "engine/scripting/internal/ScriptingRegistries.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/AssetBundleCreateRequest.h"
#include "engine/serialize/streaming/BundleCache.h"
#include "engine/serialize/streaming/LevelLoading.h"
#include "engine/serialize/streaming/PreloadManager.h"

#include <mono/metadata/class.h>
#include <mono/metadata/object.h>

#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Null when the table of common classes is not set up, so callers can run into a missing class and
// must allow for it.
ScriptingClassPtr CommonClass(CommonScriptingSlot index)
{
    CommonScriptingClasses* common = GetCommonScriptingClassesPtr();
    return common != nullptr ? common->Class(index) : nullptr;
}

// A new wrapper of the common class, holding the operation (and the caller's reference).
ScriptingObjectPtr WrapOperationAs(CommonScriptingSlot commonClass, AsyncOperation* operation)
{
    ScriptingClassPtr klass = CommonClass(commonClass);
    ScriptingObjectPtr wrapper = klass != nullptr ? ScriptingInstantiateObject(klass) : nullptr;
    if (wrapper == nullptr)
    {
        // The wrapper was to take over the caller's reference. With no wrapper to hold it, the
        // reference is dropped here, or the operation would never be freed.
        operation->Release();
        return nullptr;
    }
    // mono_field_set_value wants the address of the value for a value-type field, hence the local
    // copy of the pointer.
    void* pointer = operation;
    mono_field_set_value(wrapper, mono_class_get_field_from_name(klass, "m_Ptr"), &pointer);
    return wrapper;
}

// For a field of reference type Mono takes the object itself, not the address of a variable
// holding it, so this must not be used for value-type fields such as m_Ptr.
void SetReferenceField(ScriptingObjectPtr object, const char* name, void* value)
{
    mono_field_set_value(object, mono_class_get_field_from_name(mono_object_get_class(object), name), value);
}

// The managed class of a System.Type, raising for a null type.
ScriptingClassPtr RequestedClass(ScriptingObjectPtr type)
{
    // Raising does not return, so the code below can count on a type. A type that cannot be
    // resolved is a different case and gives null.
    if (type == nullptr)
        RaiseNullException("(null)");
    MonoManager* mono = GetMonoManagerPtr();
    return mono != nullptr ? mono->GetTypeRegistry().GetTypeFromSystemType(type) : nullptr;
}

// The wrapper of the object when its managed class is the requested one.
ScriptingObjectPtr WrapperOfClass(Object* object, ScriptingClassPtr requested)
{
    // An object of another class gives null instead of a wrapper the script could not cast;
    // subclasses of the requested class pass.
    ScriptingObjectPtr wrapper = object != nullptr ? ScriptingWrapperFor(object) : nullptr;
    return wrapper != nullptr && ScriptingClassIsSubclassOf(mono_object_get_class(wrapper), requested) ? wrapper
                                                                                                        : nullptr;
}

// A negative ID means the managed class has no native class of its own. The search then widens to
// the base object class, and WrapperOfClass narrows the result again by managed class.
int NativeClassOf(ScriptingClassPtr requested)
{
    const int classID = ClassIDForScriptClass(requested);
    return classID < 0 ? kObjectClassID : classID;
}
} // namespace

// --- OrvexEngine.AssetBundle

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AssetBundle_CreateFromMemory(ScriptingArrayPtr binary)
{
    // A null array is answered with null, not with an exception.
    if (binary == nullptr)
        return nullptr;
    // Element size 1 and index 0 give the address of the first byte of the managed array.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(mono_array_addr_with_size(binary, 1, 0));
    AssetBundleCreateRequest* request = CreateAssetBundleFromMemory(bytes, mono_array_length(binary));
    return WrapOperationAs(kCommonAssetBundleCreateRequest, request);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AssetBundle_get_mainAsset(ScriptingObjectPtr self)
{
    return ScriptingWrapperFor(ScriptingObjectToObjectOrRaise<AssetBundle>(self).GetMainAsset());
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AssetBundle_Load(ScriptingObjectPtr self, ScriptingStringPtr name,
                                                                    ScriptingObjectPtr type)
{
    // The type is examined before the bundle, so a null type raises first even when the bundle is
    // invalid too.
    ScriptingClassPtr requested = RequestedClass(type);
    AssetBundle& bundle = ScriptingObjectToObjectOrRaise<AssetBundle>(self);
    if (requested == nullptr)
        return nullptr;
    // The native class only narrows the lookup; the managed class decides whether the object found
    // is returned.
    Object* object = bundle.LoadAsset(ScriptingStringToStdString(name), NativeClassOf(requested));
    return WrapperOfClass(object, requested);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AssetBundle_LoadAsync(ScriptingObjectPtr self,
                                                                         ScriptingStringPtr name,
                                                                         ScriptingObjectPtr type)
{
    AssetBundle& bundle = ScriptingObjectToObjectOrRaise<AssetBundle>(self);
    ScriptingObjectPtr request =
        WrapOperationAs(kCommonAssetBundleRequest, bundle.LoadAssetAsync(ScriptingStringToStdString(name)));
    if (request == nullptr)
        return nullptr;
    // The load itself is given just the name. Bundle, path and type are stored in the managed
    // request, which also keeps them reachable for the garbage collector while the request lives.
    ScriptingObjectPtr managedBundle = ScriptingWrapperFor(ScriptingObjectToObject<AssetBundle>(self));
    SetReferenceField(request, "m_AssetBundle", managedBundle);
    SetReferenceField(request, "m_Path", name);
    SetReferenceField(request, "m_Type", type);
    return request;
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_AssetBundle_LoadAll(ScriptingObjectPtr self, ScriptingObjectPtr type)
{
    ScriptingClassPtr requested = RequestedClass(type);
    AssetBundle& bundle = ScriptingObjectToObjectOrRaise<AssetBundle>(self);
    // Both calls that can raise for a bad argument come before the vectors, because raising
    // unwinds past this frame.
    std::vector<ScriptingObjectPtr> wrappers;
    if (requested != nullptr)
    {
        std::vector<Object*> objects;
        bundle.LoadAllAssets(NativeClassOf(requested), objects);
        for (Object* object : objects)
            if (ScriptingObjectPtr wrapper = WrapperOfClass(object, requested))
                wrappers.push_back(wrapper);
    }
    // The array is made after filtering because its length is fixed: five loaded objects, two of
    // them of another class, give length 3. Its element type is the common engine object class,
    // not the requested one, and an unresolved type gives an empty array.
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), CommonClass(kCommonEngineObject), wrappers.size());
    // mono_array_setref stores through the collector's write barrier, which a plain assignment
    // into the array would bypass.
    for (std::size_t i = 0; i < wrappers.size(); ++i)
        mono_array_setref(array, i, wrappers[i]);
    return array;
}

ORVEX_INTERNAL_CALL void OrvexEngine_AssetBundle_Unload(ScriptingObjectPtr self, MonoBoolean unloadAllLoadedObjects)
{
    UnloadAssetBundle(&ScriptingObjectToObjectOrRaise<AssetBundle>(self), unloadAllLoadedObjects != 0);
}

// --- OrvexEngine.AssetBundleCreateRequest

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_AssetBundleCreateRequest_get_assetBundle(ScriptingObjectPtr self)
{
    // The wrapper holds an untyped pointer and the cast is unchecked, so it relies on the wrapper
    // having been made for a create request, as CreateFromMemory does.
    auto* request = static_cast<AssetBundleCreateRequest*>(AsyncOperationOfWrapper(self));
    if (request == nullptr)
        RaiseNullException("GetRef");
    // The request gives an instance ID, not a pointer, so the bundle is looked up anew on each
    // call.
    return ScriptingWrapperFor(PPtr<AssetBundle>::FromInstanceID(request->GetAssetBundleInstanceID()).Get());
}

ORVEX_INTERNAL_CALL void OrvexEngine_AssetBundleCreateRequest_DisableCompatibilityChecks(ScriptingObjectPtr self)
{
    auto* request = static_cast<AssetBundleCreateRequest*>(AsyncOperationOfWrapper(self));
    if (request == nullptr)
        RaiseNullException("GetRef");
    request->DisableCompatibilityChecks();
}

// --- OrvexEngine.Caching

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_Caching_CleanCache()
{
    // False both when there is no current cache and when cleaning reports failure.
    BundleCache* cache = GetCachingManager().GetCurrentCache();
    return cache != nullptr && cache->Clean() ? 1 : 0;
}

// --- OrvexEngine.TextAsset

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_TextAsset_get_text(ScriptingObjectPtr self)
{
    const std::string& stored = ScriptingObjectToObjectOrRaise<TextAsset>(self).GetScript();
    // Going through c_str() ends the text at the first zero byte: stored bytes "ab", 0, "cd" give
    // "ab", while get_bytes returns all five.
    return CreateScriptingStringFromStdString(std::string(stored.c_str()));
}

ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_TextAsset_get_bytes(ScriptingObjectPtr self)
{
    const std::string& stored = ScriptingObjectToObjectOrRaise<TextAsset>(self).GetScript();
    ScriptingArrayPtr array = mono_array_new(mono_domain_get(), mono_get_byte_class(), stored.size());
    // An empty asset gives an array of length zero, not null; there is no first element to copy
    // to, so the copy is skipped.
    if (!stored.empty())
        std::memcpy(mono_array_addr_with_size(array, 1, 0), stored.data(), stored.size());
    return array;
}

} // namespace Orvex
