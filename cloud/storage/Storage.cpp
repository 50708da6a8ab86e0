#include "cloud/storage/Storage.h"

#include "cloud/core/requests/Body.h"
#include "cloud/core/requests/HalveryRequest.h"
#include "cloud/core/requests/NetworkAccessProxy.h"
#include "cloud/framework/lang/Log.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/storage/StorageJsonParser.h"
#include "cloud/storage/internal/Posting.h"
#include "cloud/storage/internal/StorageImpl.h"

namespace tmv
{

using detail::postToMain;
using detail::runDetached;

namespace
{

const Identity::AccessTokenRetrievalMode MODE = Identity::RequireOwnToken;

// Posts the failure callback with the code of the exception.
void postFailure(const Storage::GetFailure& onFailure, const std::string& key, Storage::ErrorCode code)
{
    if (onFailure)
        postToMain([onFailure, key, code] { onFailure(key, code); });
}

} // namespace

// --- the public handle

Storage::Storage(Identity* identity, Scope scope)
{
    if (identity == nullptr)
        throw CloudServiceException("Storage::Storage: Invalid 'identity' argument.");
    m_impl = std::make_shared<StorageImpl>(identity, scope);
}

Storage::~Storage() = default;

bool Storage::waitForRunningOperations(int limitMs)
{
    return detail::waitForDetachedWorkers(std::chrono::milliseconds(limitMs));
}

void Storage::get(const std::string& key, const GetSuccess& onSuccess, const GetFailure& onFailure)
{
    runDetached([impl = m_impl, key, onSuccess, onFailure] { impl->get(key, onSuccess, onFailure); });
}

void Storage::set(const std::string& key, const std::string& value, const SetSuccess& onSuccess,
                  const SetFailure& onFailure, const ConflictResolver& resolver, StorageUploadMode mode)
{
    runDetached([impl = m_impl, key, value, onSuccess, onFailure, resolver, mode]
                { impl->set(key, value, onSuccess, onFailure, resolver, mode); });
}

void Storage::set(const std::string& key, const std::string& value, const SetSuccess& onSuccess,
                  const SetFailureDeprecated& onFailure, StorageUploadMode mode)
{
    runDetached([impl = m_impl, key, value, onSuccess, onFailure, mode]
                { impl->set(key, value, onSuccess, onFailure, mode); });
}

void Storage::getFromAccounts(const std::vector<std::string>& accountIds, const std::string& key,
                              const AccountsSuccess& onSuccess, const GetFailure& onFailure)
{
    runDetached([impl = m_impl, accountIds, key, onSuccess, onFailure]
                { impl->getFromAccounts(accountIds, key, onSuccess, onFailure); });
}

// --- the workers

StorageImpl::StorageImpl(Identity* identity, Storage::Scope scope)
    : m_scopePrefix(getScopePrefix(scope)), m_identity(identity), m_scoped(scope != Storage::Unscoped)
{
}

Storage::ErrorCode StorageImpl::errorCodeOf(int code)
{
    switch (code)
    {
    case -1:
        return Storage::NetworkError;
    case 400:
        return Storage::BadRequest;
    case 404:
        return Storage::NotFound;
    case 409:
        return Storage::Conflict;
    default:
        return Storage::OtherError;
    }
}

void StorageImpl::get(const std::string& key, const Storage::GetSuccess& onSuccess,
                      const Storage::GetFailure& onFailure)
{
    if (key.empty())
    {
        postFailure(onFailure, key, Storage::BadRequest);
        return;
    }
    try
    {
        const std::string scopedKey = getScopedKey(key);
        StorageRequest request("state");
        request.addParameter({"key", scopedKey});
        const net::HttpResponse response =
            executeAuthorizedGet(CloudNetworkAccessProxy::getInstance(), *m_identity, request, MODE);
        if (response.status != 200)
        {
            postFailure(onFailure, key, Storage::OtherError);
            return;
        }
        const auto [hash, value] = StorageJsonParser::toHashAndValue(response.body);
        saveHash(getHashCacheName(m_identity), scopedKey, hash);
        if (onSuccess)
        {
            const std::string decoded = decodeValue(value, StorageJsonParser::toEncoding(response.body));
            postToMain([onSuccess, key, decoded] { onSuccess(key, decoded); });
        }
    }
    catch (const CloudServiceException& e)
    {
        postFailure(onFailure, key, errorCodeOf(e.getCode()));
    }
}

void StorageImpl::sendKeyValue(const std::string& key, const std::string& value, bool force,
                               const Storage::SetSuccess& onSuccess, Storage::StorageUploadMode mode)
{
    const std::string storeName = getHashCacheName(m_identity);
    const std::string encoding = mode == Storage::Plain ? "SDKv1" : "SDKv2";
    const std::string scopedKey = getScopedKey(key);
    const std::string hash = loadHash(storeName, scopedKey);

    ParameterList fields;
    addFormParameter(fields, "key", scopedKey);
    addFormParameter(fields, "value", encodeValue(value, encoding));
    addFormParameter(fields, "encoding", encoding);
    addFormParameter(fields, "hash", hash);
    addFormParameter(fields, "force", force ? "true" : "false");
    StorageRequest request("state");
    request.setBody(FormDataBody(fields));
    const net::HttpResponse response =
        executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *m_identity, request, MODE);
    if (response.status != 200)
        throw CloudServiceException(response.body, response.status);
    saveHash(storeName, scopedKey, StorageJsonParser::toHash(response.body));
    if (onSuccess)
        postToMain([onSuccess, key] { onSuccess(key); });
}

void StorageImpl::invokeFailureCallback(const std::string& key, Storage::ErrorCode code,
                                        const Storage::SetFailure& onFailure)
{
    postFailure(onFailure, key, code);
}

void StorageImpl::set(const std::string& key, const std::string& value, const Storage::SetSuccess& onSuccess,
                      const Storage::SetFailure& onFailure, const Storage::ConflictResolver& resolver,
                      Storage::StorageUploadMode mode)
{
    if (key.empty() || value.empty())
    {
        invokeFailureCallback(key, Storage::BadRequest, onFailure);
        return;
    }
    try
    {
        sendKeyValue(key, value, false, onSuccess, mode);
    }
    catch (const CloudServiceException& e)
    {
        if (e.getCode() == 409 && resolver)
        {
            std::shared_ptr<StorageImpl> self = shared_from_this();
            postToMain([self, key, value, onSuccess, onFailure, resolver, mode]
                       { self->conflictFollowUp(key, value, onSuccess, onFailure, resolver, mode); });
            return;
        }
        invokeFailureCallback(key, errorCodeOf(e.getCode()), onFailure);
    }
}

void StorageImpl::conflictFollowUp(const std::string& key, const std::string& value,
                                   const Storage::SetSuccess& onSuccess, const Storage::SetFailure& onFailure,
                                   const Storage::ConflictResolver& resolver, Storage::StorageUploadMode mode)
{
    std::shared_ptr<StorageImpl> self = shared_from_this();
    // Runs the resolver and the forced write, reporting what fails.
    auto resolveAndWrite = [self, key, value, onSuccess, onFailure, resolver, mode](const std::string& server, bool gone)
    {
        try
        {
            const std::string merged = resolver(key, value, server);
            if (merged.empty() && gone)
            {
                removeHash(getHashCacheName(self->m_identity), self->getScopedKey(key));
                if (onSuccess)
                    onSuccess(key);
                return;
            }
            self->sendKeyValue(key, merged, true, onSuccess, mode);
        }
        catch (const CloudServiceException& e)
        {
            invokeFailureCallback(key, errorCodeOf(e.getCode()), onFailure);
        }
        catch (const std::runtime_error&)
        {
            invokeFailureCallback(key, Storage::OtherError, onFailure);
        }
    };
    get(
        key, [resolveAndWrite](const std::string&, const std::string& server) { resolveAndWrite(server, false); },
        [resolveAndWrite, onFailure](const std::string& failedKey, Storage::ErrorCode code)
        {
            if (code == Storage::NotFound)
                resolveAndWrite("", true);
            else
                invokeFailureCallback(failedKey, code, onFailure);
        });
}

void StorageImpl::set(const std::string& key, const std::string& value, const Storage::SetSuccess& onSuccess,
                      const Storage::SetFailureDeprecated& onFailure, Storage::StorageUploadMode mode)
{
    if (key.empty() || value.empty())
    {
        if (onFailure)
            postToMain([onFailure, key, value] { onFailure(key, Storage::BadRequest, value, ""); });
        return;
    }
    try
    {
        sendKeyValue(key, value, false, onSuccess, mode);
    }
    catch (const CloudServiceException& e)
    {
        if (!onFailure)
            return;
        if (e.getCode() != 409)
        {
            const Storage::ErrorCode code = errorCodeOf(e.getCode());
            postToMain([onFailure, key, value, code] { onFailure(key, code, value, ""); });
            return;
        }
        std::shared_ptr<StorageImpl> self = shared_from_this();
        postToMain(
            [self, key, value, onFailure]
            {
                self->get(
                    key, [onFailure, value](const std::string& k, const std::string& server)
                    { onFailure(k, Storage::Conflict, value, server); },
                    [onFailure, value](const std::string& k, Storage::ErrorCode code)
                    { onFailure(k, code, value, ""); });
            });
    }
}

void StorageImpl::getFromAccounts(const std::vector<std::string>& accountIds, const std::string& key,
                                  const Storage::AccountsSuccess& onSuccess, const Storage::GetFailure& onFailure)
{
    lang::log::log("", "cloud/storage/Storage", "getFromAccounts", __LINE__, lang::log::INFO,
                   "getFromAccounts: accountIds size : %ld", static_cast<long>(accountIds.size()));
    if (accountIds.empty() || key.empty())
    {
        postFailure(onFailure, key, Storage::BadRequest);
        return;
    }
    try
    {
        util::JSON body;
        util::JSON::ArrayType ids;
        for (const std::string& id : accountIds)
            ids.emplace_back(id);
        body["accountIds"] = ids;
        body["keys"] = util::JSON::ArrayType{util::JSON(getScopedKey(key))};
        StorageRequest request("states/query");
        request.setBody(JsonBody(body));
        const net::HttpResponse response =
            executeAuthorizedSend(CloudNetworkAccessProxy::getInstance(), *m_identity, request, MODE);
        if (response.status != 200)
        {
            postFailure(onFailure, key, Storage::OtherError);
            return;
        }
        if (!onSuccess)
            return;
        std::map<std::string, std::string> values;
        for (const auto& [account, state] : StorageJsonParser::toAccountStates(response.body))
            values[account] = decodeValue(state.value, state.encoding);
        postToMain([onSuccess, key, values] { onSuccess(key, values); });
    }
    catch (const CloudServiceException& e)
    {
        postFailure(onFailure, key, errorCodeOf(e.getCode()));
    }
}

} // namespace tmv
