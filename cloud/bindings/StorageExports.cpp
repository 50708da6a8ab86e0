// The storage family: one client per scope made from the SDK identity on
// first use, nine trampolines into the scripts' callbacks. Without an
// identity service the requests do nothing.

#include "cloud/bindings/HalveryBridge.h"
#include "cloud/bindings/HalveryExports.h"
#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/framework/util/JSON.h"
#include "cloud/identity/HalveryIdentity.h"
#include "cloud/storage/Storage.h"

#include <cstdlib>
#include <map>
#include <memory>

namespace
{

struct StorageCallbacks
{
    HalveryStorageGetSuccess getSuccess = nullptr;
    HalveryStorageGetError getError = nullptr;
    HalveryStorageSetSuccessDeprecated setSuccessDeprecated = nullptr;
    HalveryStorageSetErrorDeprecated setErrorDeprecated = nullptr;
    HalveryStorageSetSuccess setSuccess = nullptr;
    HalveryStorageSetFailure setFailure = nullptr;
    HalveryStorageSetConflict setConflict = nullptr;
    HalveryStorageAccountsSuccess accountsSuccess = nullptr;
    HalveryStorageGetError accountsError = nullptr;
};

StorageCallbacks g_callbacks;
std::map<int32_t, std::unique_ptr<tmv::Storage>> g_clients;

tmv::Storage* clientFor(int32_t scope)
{
    auto found = g_clients.find(scope);
    if (found != g_clients.end())
        return found->second.get();
    tmv::HalveryIdentity* identity = Halvery::Orvex::bridgeIdentity();
    if (!identity)
        return nullptr;
    try
    {
        auto client = std::make_unique<tmv::Storage>(identity->getIdentity(), static_cast<tmv::Storage::Scope>(scope));
        return g_clients.emplace(scope, std::move(client)).first->second.get();
    }
    catch (const tmv::CloudServiceException&)
    {
        return nullptr;
    }
}

tmv::Storage::StorageUploadMode modeOf(int32_t mode)
{
    return static_cast<tmv::Storage::StorageUploadMode>(mode);
}

} // namespace

extern "C" {

void _halvery_storage_setCallbacks(HalveryStorageGetSuccess getSuccess, HalveryStorageGetError getError,
                                   HalveryStorageSetSuccessDeprecated setSuccessDeprecated,
                                   HalveryStorageSetErrorDeprecated setErrorDeprecated,
                                   HalveryStorageSetSuccess setSuccess, HalveryStorageSetFailure setFailure,
                                   HalveryStorageSetConflict setConflict, HalveryStorageAccountsSuccess accountsSuccess,
                                   HalveryStorageGetError accountsError)
{
    g_callbacks = StorageCallbacks{getSuccess, getError,   setSuccessDeprecated, setErrorDeprecated, setSuccess,
                                   setFailure, setConflict, accountsSuccess,      accountsError};
}

void _halvery_storage_get(int32_t scope, const char* key, intptr_t successHandle, intptr_t errorHandle)
{
    tmv::Storage* client = clientFor(scope);
    if (!client)
        return;
    client->get(
        key,
        [successHandle, errorHandle](const std::string& k, const std::string& value)
        {
            if (g_callbacks.getSuccess)
                g_callbacks.getSuccess(k.c_str(), value.c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](const std::string& k, tmv::Storage::ErrorCode error)
        {
            if (g_callbacks.getError)
                g_callbacks.getError(k.c_str(), error, successHandle, errorHandle);
        });
}

void _halvery_storage_set_deprecated(int32_t scope, const char* key, const char* value, intptr_t successHandle,
                                     intptr_t errorHandle, int32_t uploadMode)
{
    tmv::Storage* client = clientFor(scope);
    if (!client)
        return;
    client->set(
        key, value,
        [successHandle, errorHandle](const std::string& k)
        {
            if (g_callbacks.setSuccessDeprecated)
                g_callbacks.setSuccessDeprecated(k.c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](const std::string& k, tmv::Storage::ErrorCode error, const std::string& local,
                                     const std::string& server)
        {
            if (g_callbacks.setErrorDeprecated)
                g_callbacks.setErrorDeprecated(k.c_str(), error, local.c_str(), server.c_str(), successHandle,
                                               errorHandle);
        },
        modeOf(uploadMode));
}

void _halvery_storage_set(int32_t scope, const char* key, const char* value, intptr_t successHandle,
                          intptr_t failureHandle, intptr_t conflictHandle, int32_t uploadMode)
{
    tmv::Storage* client = clientFor(scope);
    if (!client)
        return;
    client->set(
        key, value,
        [=](const std::string& k)
        {
            if (g_callbacks.setSuccess)
                g_callbacks.setSuccess(k.c_str(), successHandle, failureHandle, conflictHandle);
        },
        [=](const std::string& k, tmv::Storage::ErrorCode error)
        {
            if (g_callbacks.setFailure)
                g_callbacks.setFailure(k.c_str(), error, successHandle, failureHandle, conflictHandle);
        },
        [conflictHandle](const std::string& k, const std::string& local, const std::string& server)
        {
            // Without a script resolver the device's value wins.
            if (!g_callbacks.setConflict)
                return local;
            char* resolved = g_callbacks.setConflict(k.c_str(), local.c_str(), server.c_str(), conflictHandle);
            std::string text = resolved ? resolved : local;
            std::free(resolved);
            return text;
        },
        modeOf(uploadMode));
}

void _halvery_storage_get_by_accountId(int32_t scope, const char* accountIdsJson, const char* key,
                                       intptr_t successHandle, intptr_t errorHandle)
{
    tmv::Storage* client = clientFor(scope);
    if (!client)
        return;
    std::vector<std::string> ids;
    Halvery::Orvex::jsonArrayToStringVector(accountIdsJson, ids);
    client->getFromAccounts(
        ids, key,
        [successHandle, errorHandle](const std::string& k, const std::map<std::string, std::string>& values)
        {
            if (!g_callbacks.accountsSuccess)
                return;
            util::JSON object = values.empty() ? util::JSON(util::JSON::ObjectType()) : util::JSON(values);
            g_callbacks.accountsSuccess(k.c_str(), object.toString().c_str(), successHandle, errorHandle);
        },
        [successHandle, errorHandle](const std::string& k, tmv::Storage::ErrorCode error)
        {
            if (g_callbacks.accountsError)
                g_callbacks.accountsError(k.c_str(), error, successHandle, errorHandle);
        });
}

void _halvery_storage_destroy()
{
    // Requests still running keep their client's state alive.
    g_clients.clear();
}

} // extern "C"
