// Internal calls of OrvexEngine.WWW: the managed request holds one reference
// to its native request until it is disposed or finalized.

#include "engine/base/Log.h"
#include "engine/scripting/InternalCallTable.h"
#include "engine/scripting/ScriptExceptions.h"
#include "engine/scripting/ScriptObjectHelpers.h"
#include "engine/scripting/ScriptingTypes.h"
#include "engine/scripting/ScriptingObjectPeer.h"
#include "engine/scripting/bindings/NativeHandleField.h"
#include "engine/scripting/bindings/WWWTextureFactory.h"
#include "engine/serialize/streaming/AssetBundle.h"
#include "engine/serialize/streaming/WWW.h"
#include "engine/serialize/streaming/WWWCached.h"

#include <cstring>
#include <string>
#include <vector>

namespace Orvex
{
namespace
{
// Connects a managed request object to its native WWW through a handle field inside the managed
// object. Either the constructor call or InitWWW fills that field, the accessors read it through
// this check, and DestroyWWW empties it, after which they raise. Cached and plain requests share
// the field, so accessors for raw data first ask which kind they have. Textures are made by a
// factory function registered from outside and held in one static pointer.
WWW* RequestOrRaise(ScriptingObjectPtr self)
{
    WWW* request = NativeHandleField<WWW>(self);
    if (request == nullptr)
        RaiseNullException("WWW class has already been disposed.");
    return request;
}

ScriptingStringPtr NullOrString(const std::string& text)
{
    // Scripts see null for an empty text, so a request without an error can be tested with a plain
    // null comparison.
    return text.empty() ? nullptr : CreateScriptingStringFromStdString(text);
}

// Cached requests hand out their result only as an asset bundle.
bool RefuseCachedData(WWW& request)
{
    if (request.GetRequestKind() != WWW::kCachedRequest)
        return false;
    // Logged, not raised: the script keeps running and the caller returns null.
    ErrorString("WWWCached data can only be accessed using the assetBundle property!");
    return true;
}

// Stays null until a factory is registered, so users must test it before calling.
WWWTextureFactory s_TextureFactory = nullptr;
} // namespace

void SetWWWTextureFactory(WWWTextureFactory factory)
{
    s_TextureFactory = factory;
}

WWWTextureFactory GetWWWTextureFactory()
{
    return s_TextureFactory;
}

// The request of WWW.LoadFromCacheOrDownload: the bundle from the cache, downloaded when it is not there.
ORVEX_INTERNAL_CALL void OrvexEngine_WWW__ctor(ScriptingObjectPtr self, ScriptingStringPtr url, std::int32_t version,
                                               std::uint32_t crc)
{
    // Overwrites the field without releasing an earlier request, so it must run on an object whose
    // field is still empty.
    NativeHandleField<WWW>(self) = new WWWCached(ScriptingStringToStdString(url), version, crc);
}

ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_WWW_get_assetBundle(ScriptingObjectPtr self)
{
    // Open to both request kinds: this is the one result a cached request gives out.
    return ScriptingWrapperFor(GetAssetBundleFromWWW(RequestOrRaise(self)));
}

// A new texture on every call.
ORVEX_INTERNAL_CALL ScriptingObjectPtr OrvexEngine_WWW_GetTexture(ScriptingObjectPtr self,
                                                                  MonoBoolean markNonReadable)
{
    WWW* request = RequestOrRaise(self);
    // The kind is tested first, so a cached request logs its error even when no factory is set.
    if (RefuseCachedData(*request) || s_TextureFactory == nullptr)
        return nullptr;
    // Data is fetched only once the poll reports the end. Before that the factory is still called,
    // with null and size 0, and supplies its placeholder.
    const std::uint8_t* data = request->PollDone() ? request->GetData() : nullptr;
    const size_t size = data != nullptr ? request->GetSize() : 0;
    return ScriptingWrapperFor(s_TextureFactory(data, size, markNonReadable != 0));
}

// Headers come as name, value pairs; a last name without a value is ignored.
// A null or empty body makes a GET.
ORVEX_INTERNAL_CALL void OrvexEngine_WWW_InitWWW(ScriptingObjectPtr self, ScriptingStringPtr url,
                                                 ScriptingArrayPtr postData, ScriptingArrayPtr headers)
{
    std::vector<std::string> pairs;
    const int headerCount = headers != nullptr ? GetScriptingArrayLength(headers) : 0;
    pairs.reserve(static_cast<size_t>(headerCount));
    // Names and values stay flat in one list: four elements make two headers, with names at 0 and
    // 2 and their values at 1 and 3.
    for (int i = 0; i < headerCount; ++i)
        pairs.push_back(ScriptingStringToStdString(
            reinterpret_cast<ScriptingStringPtr>(GetScriptingArrayObjectElement(headers, i))));
    const std::uint8_t* body = nullptr;
    // The length tells a missing body from an empty one: null postData passes -1, an empty array
    // 0, three bytes 3. The first two both come with a null body pointer.
    int bodyLength = -1;
    if (postData != nullptr)
    {
        bodyLength = GetScriptingArrayLength(postData);
        // An empty array has no element 0 whose address could be taken. The pointer leads into the
        // managed array itself; no copy is made here.
        body = bodyLength > 0 ? static_cast<const std::uint8_t*>(GetScriptingArrayElementAddress(postData, 0, 1))
                              : nullptr;
    }
    NativeHandleField<WWW>(self) = CreateScriptWWW(ScriptingStringToStdString(url), body, bodyLength, pairs);
}

ORVEX_INTERNAL_CALL void OrvexEngine_WWW_DestroyWWW(ScriptingObjectPtr self, MonoBoolean cancel)
{
    WWW* request = NativeHandleField<WWW>(self);
    // Cleared before the release so the object never holds a released pointer. The field is read
    // directly, not through RequestOrRaise, because finalizing after a dispose must not raise;
    // that second call passes null on.
    NativeHandleField<WWW>(self) = nullptr;
    DestroyScriptWWW(request, cancel != 0);
}

ORVEX_INTERNAL_CALL MonoBoolean OrvexEngine_WWW_get_isDone(ScriptingObjectPtr self)
{
    return RequestOrRaise(self)->IsDone();
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_WWW_get_error(ScriptingObjectPtr self)
{
    return NullOrString(RequestOrRaise(self)->GetError());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_WWW_get_url(ScriptingObjectPtr self)
{
    // Always a string, even when empty, unlike the error text.
    return CreateScriptingStringFromStdString(RequestOrRaise(self)->GetUrl());
}

ORVEX_INTERNAL_CALL ScriptingStringPtr OrvexEngine_WWW_get_responseHeadersString(ScriptingObjectPtr self)
{
    return CreateScriptingStringFromStdString(RequestOrRaise(self)->GetResponseHeaders());
}

// A new copy on every read: empty while the download runs.
ORVEX_INTERNAL_CALL ScriptingArrayPtr OrvexEngine_WWW_get_bytes(ScriptingObjectPtr self)
{
    WWW* request = RequestOrRaise(self);
    if (RefuseCachedData(*request))
        return nullptr;
    const std::uint8_t* data = nullptr;
    size_t size = 0;
    if (request->PollDone())
    {
        data = request->GetData();
        // Without data the size is forced to 0, so the array length and the copy below agree.
        size = data != nullptr ? request->GetSize() : 0;
    }
    ScriptingArrayPtr bytes = mono_array_new(mono_domain_get(), mono_get_byte_class(), size);
    // With size 0 the source may be null and the array has no first element, so the copy is
    // skipped.
    if (size != 0)
        std::memcpy(GetScriptingArrayElementAddress(bytes, 0, 1), data, size);
    return bytes;
}

} // namespace Orvex
