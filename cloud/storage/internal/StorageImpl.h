#pragma once

// The storage service's workers, its key scoping and hash cache, and the
// two value encodings. Held through shared_ptr: every worker and posted
// follow-up keeps the implementation alive until it has finished.

#include "cloud/core/requests/CloudServiceException.h"
#include "cloud/storage/Storage.h"

#include <cstddef>
#include <memory>
#include <string>

namespace tmv
{

class StorageImpl : public std::enable_shared_from_this<StorageImpl>
{
public:
    // Largest value an "SDKv2" blob may declare; larger ones fail the read.
    static constexpr size_t MAX_DECODED_VALUE = size_t(16) << 20;

    StorageImpl(Identity* identity, Storage::Scope scope);

    void get(const std::string& key, const Storage::GetSuccess& onSuccess, const Storage::GetFailure& onFailure);
    void set(const std::string& key, const std::string& value, const Storage::SetSuccess& onSuccess,
             const Storage::SetFailure& onFailure, const Storage::ConflictResolver& resolver,
             Storage::StorageUploadMode mode);
    void set(const std::string& key, const std::string& value, const Storage::SetSuccess& onSuccess,
             const Storage::SetFailureDeprecated& onFailure, Storage::StorageUploadMode mode);
    void getFromAccounts(const std::vector<std::string>& accountIds, const std::string& key,
                         const Storage::AccountsSuccess& onSuccess, const Storage::GetFailure& onFailure);

    // One write; throws CloudServiceException.
    void sendKeyValue(const std::string& key, const std::string& value, bool force,
                      const Storage::SetSuccess& onSuccess, Storage::StorageUploadMode mode);
    static void invokeFailureCallback(const std::string& key, Storage::ErrorCode code,
                                      const Storage::SetFailure& onFailure);

    // Keys and hash cache; none of them throws.
    static std::string getScopePrefix(Storage::Scope scope);
    std::string getScopedKey(const std::string& key) const;
    static std::string getHashCacheName(Identity* identity);
    static std::string loadHash(const std::string& storeName, const std::string& scopedKey);
    static void saveHash(const std::string& storeName, const std::string& scopedKey, const std::string& hash);
    static void removeHash(const std::string& storeName, const std::string& scopedKey);

    // "SDKv1" passes the value unchanged; any other name means base64url of
    // an LZMA blob. decodeValue throws CloudServiceException (-2) for text
    // outside the alphabet or a blob that does not decode.
    static std::string encodeValue(const std::string& value, const std::string& encoding);
    static std::string decodeValue(const std::string& value, const std::string& encoding);

    static Storage::ErrorCode errorCodeOf(int code);

private:
    void conflictFollowUp(const std::string& key, const std::string& value, const Storage::SetSuccess& onSuccess,
                          const Storage::SetFailure& onFailure, const Storage::ConflictResolver& resolver,
                          Storage::StorageUploadMode mode);

    std::string m_scopePrefix;
    Identity* m_identity;
    bool m_scoped;
};

} // namespace tmv
