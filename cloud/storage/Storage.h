#pragma once

// The signed-in account's key-value data in the cloud. Every operation
// returns at once, runs its exchange on a detached worker and reports
// through exactly one callback (none when that callback is empty), run on
// the main thread inside tmv::Cloud::update. Callbacks get the caller's key,
// never the scoped one.
//
// Writes use optimistic concurrency: the last hash the service returned for
// a key is kept per account in an encrypted store and sent with the next
// write; a refused write (HTTP 409) reads the server's value and either
// lets a resolver merge and writes the result with "force" "true", or (the
// deprecated form) hands both values to the failure callback.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace tmv
{

class Identity;
class StorageImpl;

class Storage
{
public:
    enum Scope
    {
        Unscoped = 0,            // keys sent unchanged
        Client = 1,              // "[my]/[client]/" + escaped key
        DistributionChannel = 2, // "[my]/[client]/[distChannel]/" + escaped key
    };
    // The binding's name for the same values.
    using StorageScope = Scope;

    enum ErrorCode
    {
        BadRequest = 1,   // HTTP 400, or refused before sending
        NotFound = 2,     // HTTP 404
        Conflict = 3,     // HTTP 409
        OtherError = 4,   // any other status or an unreadable answer
        NetworkError = 5, // no HTTP answer
    };

    // 1 sends "SDKv1" (the bytes as they are); every other value "SDKv2"
    // (base64url of an LZMA blob).
    enum StorageUploadMode
    {
        Plain = 1,
        Compressed = 2,
    };

    using GetSuccess = std::function<void(const std::string& key, const std::string& value)>;
    using GetFailure = std::function<void(const std::string& key, ErrorCode error)>;
    using SetSuccess = std::function<void(const std::string& key)>;
    using SetFailure = std::function<void(const std::string& key, ErrorCode error)>;
    using ConflictResolver = std::function<std::string(const std::string& key, const std::string& localValue,
                                                       const std::string& serverValue)>;
    using SetFailureDeprecated = std::function<void(const std::string& key, ErrorCode error,
                                                    const std::string& localValue, const std::string& serverValue)>;
    using AccountsSuccess =
        std::function<void(const std::string& key, const std::map<std::string, std::string>& values)>;

    // Throws CloudServiceException "Storage::Storage: Invalid 'identity'
    // argument." for a null identity. The identity must outlive the object.
    Storage(Identity* identity, Scope scope);
    // Waits until the operations still running on their workers (of every
    // storage and assets client) have ended, at most `limitMs`; false when
    // some still run. They use the identity: its owner calls this before
    // the identity goes.
    static bool waitForRunningOperations(int limitMs);
    // Operations still running keep what they need alive.
    ~Storage();
    Storage(const Storage&) = delete;
    Storage& operator=(const Storage&) = delete;

    void get(const std::string& key, const GetSuccess& onSuccess, const GetFailure& onFailure);
    void set(const std::string& key, const std::string& value, const SetSuccess& onSuccess,
             const SetFailure& onFailure, const ConflictResolver& resolver, StorageUploadMode mode);
    // Deprecated form: a conflict hands both values to onFailure.
    void set(const std::string& key, const std::string& value, const SetSuccess& onSuccess,
             const SetFailureDeprecated& onFailure, StorageUploadMode mode);
    // One key of several accounts; accounts without a state are absent.
    void getFromAccounts(const std::vector<std::string>& accountIds, const std::string& key,
                         const AccountsSuccess& onSuccess, const GetFailure& onFailure);

private:
    std::shared_ptr<StorageImpl> m_impl;
};

} // namespace tmv
